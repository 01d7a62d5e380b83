// The floor of the main window's start-up: the widgets its first frame shows, built from plain Qt
// and QScintilla parts with none of the program's own work (no stored files, commands, keyring,
// spelling or logging). The menu bar shows its five titles, the first band its buttons with
// themed pictures, the title and mood-and-music bands their fields, then the HTML editor, the
// three tabs and the status line. Whatever the program spends beyond this window is its own.
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QToolButton *MenuButton(QToolBar *band, const QString &caption, const QString &picture, bool withText)
{
    auto *button = new QToolButton(band);
    button->setIcon(QIcon::fromTheme(picture));
    button->setText(caption);
    button->setMenu(new QMenu(caption, button));
    button->setPopupMode(withText ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    if (withText)
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    band->addWidget(button);
    return button;
}

QWidget *EntryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bands = new QMainWindow(page);
    bands->setWindowFlags(Qt::Widget);
    layout->addWidget(bands);

    auto *buttons = new QToolBar(u"Formatting"_s, bands);
    buttons->setIconSize(QSize(16, 16));
    for (const QString &picture : {u"format-text-bold"_s, u"format-text-italic"_s, u"format-text-underline"_s,
                                   u"format-list-unordered"_s, u"format-list-ordered"_s})
        buttons->addAction(QIcon::fromTheme(picture), picture);
    MenuButton(buttons, u"Alignment"_s, u"format-justify-left"_s, false);
    buttons->addAction(QIcon::fromTheme(u"tools-check-spelling"_s), u"Spell Check"_s);
    buttons->addSeparator();
    MenuButton(buttons, u"Post"_s, u"mail-send"_s, true);
    MenuButton(buttons, u"Post and Publish"_s, u"document-send"_s, true);
    bands->addToolBar(buttons);

    auto *titleBand = new QToolBar(u"Title"_s, bands);
    titleBand->addWidget(new QLabel(u"Title "_s));
    titleBand->addWidget(new QLineEdit);
    bands->addToolBar(titleBand);
    bands->addToolBarBreak();

    auto *stuffBand = new QToolBar(u"Mood and Music"_s, bands);
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *mood = new QComboBox;
    mood->setEditable(true);
    mood->addItems({u"Angry"_s, u"Bored"_s, u"Concerned"_s, u"Confused"_s, u"Content"_s, u"Cool"_s,
                    u"Embarrassed"_s, u"Geeky"_s, u"Happy"_s, u"Quizical"_s, u"Sad"_s, u"Sarcastic"_s,
                    u"Sick"_s, u"Sleepy"_s, u"Surprised"_s, u"Wish"_s});
    mood->setEditText(QString());
    row->addWidget(new QLabel(u"Mood  "_s));
    row->addWidget(mood, 1);
    row->addWidget(new QLabel(u"  Music  "_s));
    row->addWidget(new QLineEdit, 2);
    auto *nowPlaying = new QToolButton;
    nowPlaying->setIcon(QIcon::fromTheme(u"audio-x-generic"_s));
    row->addWidget(nowPlaying);
    stuffBand->addWidget(panel);
    bands->addToolBar(stuffBand);

    auto *editor = new QsciScintilla;
    editor->setLexer(new QsciLexerHTML(editor));
    bands->setCentralWidget(editor);
    return page;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The generic desktop names the bare base theme; the program's pictures come from this one.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor"_s)
        QIcon::setThemeName(u"Adwaita"_s);

    QMainWindow window;
    window.setWindowTitle(u"Floor"_s);
    for (const QString &title : {u"&Blog"_s, u"&Format"_s, u"&Tools"_s, u"&Edit"_s, u"&Help"_s})
        window.menuBar()->addMenu(title);
    auto *tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    tabs->addTab(EntryPage(), QIcon::fromTheme(u"accessories-text-editor"_s), u"Blog Entry"_s);
    tabs->addTab(new QWidget, QIcon::fromTheme(u"document-print-preview"_s), u"Preview"_s);
    tabs->addTab(new QWidget, QIcon::fromTheme(u"text-x-generic"_s), u"Log Window"_s);
    window.setCentralWidget(tabs);
    window.statusBar()->addWidget(new QLabel, 1);
    window.resize(600, 409);
    window.show();
    return QApplication::exec();
}
