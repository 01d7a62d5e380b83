/*
 * Runs the interactive spell check through one modal dialog that is reused from word to word. The
 * checker calls a handler installed for the run; the handler moves the dialog clear of the
 * selected word, fills it and blocks until the user answers. The answer travels as a number in
 * SpellAction together with the "Change To" text, both read once the dialog has closed. The
 * checker's own handlers are put back when the run ends.
 */
#include "gui/edit/SpellingDialog.h"

#include "gui/widgets/ScreenFit.h"

#include "gui/edit/SpellEditor.h"

#include <algorithm>

#include <Qsci/qsciscintilla.h>

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Pixels between the word's line and the dialog.
constexpr int WordGap = 4;

// The selected text of the editor (the word being asked about) as a rectangle on the screen, one
// line high; the whole width of its lines when it is wrapped over more than one.
QRect SelectionOnScreen(QsciScintilla &editor)
{
    const long start = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    const auto x = [&](long position) {
        return int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
    };
    const auto y = [&](long position) {
        return int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
    };
    const long line = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const int lineHeight = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
    // QRect's corner points are inclusive, hence the - 1: with y 40 and a line height of 16 the
    // bottom is 55 and the height 16.
    QRect word(QPoint(x(start), y(start)), QPoint(x(end), y(start) + lineHeight - 1));
    // Different y values mean the word wraps, so its start and end x no longer bound it. Starts at
    // y 40 and 56 with 16-pixel lines give a full-width rectangle 32 high.
    if (y(end) != y(start))
        word = QRect(0, y(start), editor.viewport()->width(), y(end) + lineHeight - y(start));
    // The end can lie left of the start, as in right-to-left text; the edges are then swapped so
    // that the width is not negative.
    word = word.normalized();
    return {editor.viewport()->mapToGlobal(word.topLeft()), word.size()};
}

} // namespace

QPoint SpellingDialogPosition(const QSize &frameSize, const QRect &word, const QRect &screen)
{
    // bottom() is the last row inside the word, so + 1 is the first row under it: a word at top
    // 900, 20 high, has bottom 919 and gives 924.
    const int below = word.bottom() + 1 + WordGap;
    const int above = word.top() - WordGap - frameSize.height();
    int top = below;
    // With that word, a frame 260 high and a screen of rows 0 to 1079, 924 + 260 = 1184 passes
    // 1080, so the window goes above, at 900 - 4 - 260 = 636. If neither side fits, the roomier
    // one is taken and the clamp below may then cover the word.
    if (below + frameSize.height() > screen.bottom() + 1) {
        const bool fitsAbove = above >= screen.top();
        const bool moreRoomAbove = word.top() - screen.top() > screen.bottom() - word.bottom();
        if (fitsAbove || moreRoomAbove)
            top = above;
    }
    // The far edge is applied first and the near edge last, so a window larger than the screen
    // keeps its top left corner visible. For example, left 1800 with width 380 on a 1920-pixel
    // screen becomes 1540.
    const auto keepOn = [](int start, int length, int first, int size) {
        return std::max(first, std::min(start, first + size - length));
    };
    return {keepOn(word.left(), frameSize.width(), screen.left(), screen.width()),
            keepOn(top, frameSize.height(), screen.top(), screen.height())};
}

TfrmSpelling::TfrmSpelling(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Spelling"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtSpell = new QLineEdit(this);
    txtSpell->setReadOnly(true);
    txtChangeTo = new QLineEdit(this);
    lstSuggestions = new QListWidget(this);
    btnIgnore = new QPushButton(tr("&Ignore"), this);
    btnIgnoreAll = new QPushButton(tr("I&gnore All"), this);
    btnChange = new QPushButton(tr("C&hange"), this);
    btnAdd = new QPushButton(tr("&Add"), this);
    btnCancel = new QPushButton(tr("&Cancel"), this);
    // Ignore is the default button for Enter. An auto-default button would take that role over
    // when it gets the focus, so the others have it switched off.
    btnIgnore->setDefault(true);
    for (QPushButton *button : {btnIgnoreAll, btnChange, btnAdd, btnCancel})
        button->setAutoDefault(false);

    auto *lblSpell = new QLabel(tr("&Not In Dictionary:"), this);
    auto *lblChangeTo = new QLabel(tr("Change &To:"), this);
    auto *lblSuggestions = new QLabel(tr("&Suggestions:"), this);
    lblSpell->setBuddy(txtSpell);
    lblChangeTo->setBuddy(txtChangeTo);
    lblSuggestions->setBuddy(lstSuggestions);
    // The accessible names reuse the label texts without the shortcut marks: "Change &To:" is read
    // as "Change To:". remove() edits in place, so it works on a copy.
    txtSpell->setAccessibleName(QString(lblSpell->text()).remove(u'&'));
    txtChangeTo->setAccessibleName(QString(lblChangeTo->text()).remove(u'&'));
    lstSuggestions->setAccessibleName(QString(lblSuggestions->text()).remove(u'&'));

    auto *fields = new QVBoxLayout;
    fields->addWidget(lblSpell);
    fields->addWidget(txtSpell);
    fields->addWidget(lblChangeTo);
    fields->addWidget(txtChangeTo);
    fields->addWidget(lblSuggestions);
    fields->addWidget(lstSuggestions, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addSpacing(lblSpell->sizeHint().height());
    for (QPushButton *button : {btnIgnore, btnIgnoreAll, btnChange, btnAdd})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto *layout = new QGridLayout(this);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(buttons, 0, 1);
    resize(380, 260);
    KeepOnScreen(this);

    connect(btnIgnore, &QPushButton::clicked, this, &TfrmSpelling::btnIgnoreClick);
    connect(btnIgnoreAll, &QPushButton::clicked, this, &TfrmSpelling::btnIgnoreAllClick);
    connect(btnChange, &QPushButton::clicked, this, &TfrmSpelling::btnChangeClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSpelling::btnAddClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSpelling::btnCancelClick);
    // Both signals are needed: the row change covers the keyboard, while a click on the row that
    // is already current changes no row but must still copy its text again.
    connect(lstSuggestions, &QListWidget::itemClicked, this, &TfrmSpelling::lstSuggestionsClick);
    connect(lstSuggestions, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            lstSuggestionsClick();
    });
}

void TfrmSpelling::ShowWord(const QString &word, const QStringList &suggestions)
{
    // Refilling the list can move the current row; the flag keeps such moves from being taken for
    // the user's picks.
    m_filling = true;
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    lstSuggestions->setCurrentRow(-1);
    m_filling = false;
    txtSpell->setText(word);
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.constFirst());
}

// Takes 0 for Ignore, 1 for Ignore All, 2 for Change, 3 for Add and -1 for Cancel. The code is
// stored before done() ends the modal loop, because the caller reads SpellAction rather than the
// dialog result.
void TfrmSpelling::Choose(int action)
{
    SpellAction = action;
    done(action == -1 ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmSpelling::btnIgnoreClick()
{
    Choose(0);
}

void TfrmSpelling::btnIgnoreAllClick()
{
    Choose(1);
}

void TfrmSpelling::btnChangeClick()
{
    if (txtChangeTo->text().isEmpty()) {
        const QString text = tr("You must enter correction text.");

        if (OnMessage)
            OnMessage(text);
        else
            QMessageBox::information(this, QGuiApplication::applicationDisplayName(), text);
        // The dialog stays open on the same word, with SpellAction untouched.
        return;
    }
    Choose(2);
}

void TfrmSpelling::btnAddClick()
{
    Choose(3);
}

void TfrmSpelling::btnCancelClick()
{
    Choose(-1);
}

// Without this override, closing would leave the previous word's code in SpellAction, and a Change
// would be reported again. Choose ends in done(), not reject(), so there is no recursion.
void TfrmSpelling::reject()
{
    // Escape and the window's close button end the check like "Cancel".
    Choose(-1);
}

void TfrmSpelling::PlaceClearOf(const QRect &word)
{
    const QScreen *wordScreen = QGuiApplication::screenAt(word.center());
    // screenAt() gives null when the word's centre lies on no screen; the dialog's own screen then
    // stands in.
    if (!wordScreen)
        wordScreen = screen();
    if (!wordScreen)
        return;
    // Before it is first shown the window's frame is not known: allow for a title bar.
    const int decoration = std::max(frameGeometry().height() - geometry().height(),
                                    style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const QSize frameSize = size().expandedTo(minimumSizeHint()) + QSize(0, decoration);
    // move() positions the frame, not the client area, which is why the title bar was added to the
    // height.
    move(SpellingDialogPosition(frameSize, word, wordScreen->availableGeometry()));
}

void TfrmSpelling::lstSuggestionsClick()
{
    if (const QListWidgetItem *item = lstSuggestions->currentItem())
        txtChangeTo->setText(item->text());
}

// exec() blocks until a choice is made. The "Change To" text is handed back whatever the action,
// Cancel included.
void spellcheckCheckWord(TfrmSpelling &dialog, const QString &word, const QStringList &suggestions,
                         QString &correctWord, int &action)
{
    dialog.ShowWord(word, suggestions);
    dialog.exec();
    action = dialog.SpellAction;
    correctWord = dialog.txtChangeTo->text();
}

void actSpellCheckExecute(QWidget *owner, TSpellEditor &spellEditor,
                          const std::function<void(const QString &)> &message)
{
    // The owner may delete its child dialog while a modal loop runs; the QPointer then turns null
    // instead of dangling.
    const QPointer<TfrmSpelling> dialog = new TfrmSpelling(owner);
    dialog->OnMessage = message;

    // The check-word event and the message go to this run's dialog, and back afterwards.
    struct TRestore
    {
        // The old handlers are copied here, before they are replaced below, and restored by the
        // destructor however the function is left. If the owner has already deleted the dialog,
        // the delete acts on null and does nothing.
        TSpellEditor &editor;
        TSpellEditor::TCheckWordEvent event = editor.OnCheckWord;
        std::function<void(const QString &)> message = editor.OnMessage;
        const QPointer<TfrmSpelling> &dialog;
        ~TRestore()
        {
            editor.OnCheckWord = event;
            editor.OnMessage = message;
            delete dialog.data();
        }
    } restore{spellEditor, spellEditor.OnCheckWord, spellEditor.OnMessage, dialog};

    spellEditor.OnCheckWord = [dialog, &spellEditor](const QString &word, const QStringList &suggestions,
                                                     QString &correctWord, int &action) {
        // With the dialog gone nobody can answer, so the check is told to cancel.
        if (!dialog) {
            action = -1;
            return;
        }
        if (QsciScintilla *editor = spellEditor.Editor())
            dialog->PlaceClearOf(SelectionOnScreen(*editor));
        spellcheckCheckWord(*dialog, word, suggestions, correctWord, action);
    };
    // Without a message function the editor keeps the one it had, while the dialog falls back to
    // its message box.
    if (message)
        spellEditor.OnMessage = message;
    spellEditor.CheckEditor();
}
