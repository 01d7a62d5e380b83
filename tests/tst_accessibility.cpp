// Keyboard use and what assistive tools read: Tab out of the editor, the menus' shortcuts, the
// mnemonics of every dialog and the accessible names of the main window, the options dialog and
// the post dialog (offscreen).
#include "core/common/Translations.h"
#include "core/store/PostHistory.h"
#include "gui/edit/FindReplace.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/EntryPage.h"
#include "gui/main/HistoryWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PublishWindow.h"
#include "gui/options/OptionsContext.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"

#include "TestSeams.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A main window in a temporary program folder that asks nothing of anyone.
struct Window
{
    QTemporaryDir dir;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window;

    Window()
    {
        window = std::make_unique<TfrmQuillstep>(dir.path(), RecordingSeams(prompts, credentials));
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
    }
};

// The options dialog's side of the main window.
struct OptionsData
{
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    TAddressBook addressBook;
    AppSettings settings;
    QStringList styleSheet;
    TSpellFlags spelling;
    RecordingPrompts prompts;
    TOptionsContext context{accounts, addressBook, settings, styleSheet, spelling, prompts};
};

// The path of an action in the menus ("&Blog/E&xit"), for messages.
struct MenuCommand
{
    QString path;
    QAction *action = nullptr;
};

void CollectCommands(const QList<QAction *> &actions, const QString &prefix, QList<MenuCommand> &commands)
{
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString path = prefix + action->text();
        commands.append({path, action});
        if (QMenu *menu = action->menu())
            CollectCommands(menu->actions(), path + u'/', commands);
    }
}

// The edit commands whose keys the editor takes for its own commands of the same kind.
QStringList EditorsOwnCommands()
{
    return {u"EditUndo1"_s, u"EditRedo1"_s,  u"EditCut1"_s,
            u"EditCopy1"_s, u"EditPaste1"_s, u"EditSelectAll1"_s};
}

QList<MenuCommand> MenuCommands(TfrmQuillstep &window)
{
    QList<MenuCommand> commands;
    CollectCommands(window.menuBar()->actions(), {}, commands);
    return commands;
}

// The text a control's mnemonic sits in; null when the control carries none of its own.
QString MnemonicText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->buddy() ? label->text() : QString();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->isCheckable() ? group->title() : QString();
    if (qobject_cast<QPushButton *>(widget) || qobject_cast<QCheckBox *>(widget) ||
        qobject_cast<QRadioButton *>(widget))
        return static_cast<QAbstractButton *>(widget)->text();
    return {};
}

// The controls that take their key together: the pages of a tab control apart, each with the
// controls outside the tab control.
QList<QList<QWidget *>> KeyScopes(QWidget *window)
{
    QList<QWidget *> shared;
    QList<QList<QWidget *>> pages;
    QList<QWidget *> pageRoots;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            pageRoots.append(tabs->widget(i));
            pages.append(QList<QWidget *>());
        }
    }
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (MnemonicText(widget).isNull() || widget->isHidden())
            continue;
        int page = -1;
        for (int i = 0; i < pageRoots.size(); ++i) {
            if (pageRoots[i]->isAncestorOf(widget))
                page = i;
        }
        if (page < 0)
            shared.append(widget);
        else
            pages[page].append(widget);
    }
    if (pages.isEmpty())
        return {shared};
    for (QList<QWidget *> &page : pages)
        page += shared;
    return pages;
}

QString Describe(QWidget *widget)
{
    return u"%1 \"%2\" (%3)"_s.arg(QString::fromLatin1(widget->metaObject()->className()),
                                   MnemonicText(widget), widget->objectName());
}

// What is wrong with the mnemonics of a window: controls without one and keys used twice on one page.
QStringList MnemonicFaults(QWidget *window)
{
    QStringList faults;
    for (const QList<QWidget *> &scope : KeyScopes(window)) {
        QHash<QKeySequence, QWidget *> taken;
        for (QWidget *widget : scope) {
            const QKeySequence key = QKeySequence::mnemonic(MnemonicText(widget));
            if (key.isEmpty()) {
                faults.append(u"no mnemonic: "_s + Describe(widget));
                continue;
            }
            if (QWidget *other = taken.value(key); other && other != widget) {
                const QString fault =
                    u"%1 on both %2 and %3"_s.arg(key.toString(), Describe(other), Describe(widget));
                if (!faults.contains(fault))
                    faults.append(fault);
            }
            taken.insert(key, widget);
        }
    }
    faults.removeDuplicates();
    return faults;
}

// The objects of a window's accessibility tree with no name, each as its role, path and widget.
void CollectUnnamed(QAccessibleInterface *node, const QString &path, QStringList &unnamed, int depth = 0)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    // Popups (menus, a drop-down list's list) are named when they open, and Qt's own hidden pieces
    // (a tool bar's overflow button) are never shown; other hidden controls are checked too, so
    // that the pages behind other tabs and the bands shown later count.
    QObject *object = node->object();
    auto *widget = qobject_cast<QWidget *>(object);
    const bool popup =
        widget && (widget->isWindow() || (widget->window() && widget->window()->windowType() == Qt::Popup));
    if (node->state().invisible && object &&
        (popup || object->objectName().startsWith(u"qt_"_s) || object->inherits("QComboBoxListView")))
        return;
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    // Separators and scroll bars are not read out on their own, nor are the plain panes Qt puts
    // inside its own widgets (a scroll area's viewport, say).
    const bool inner =
        object && object->objectName().startsWith(u"qt_"_s) &&
        (role == QAccessible::Client || role == QAccessible::Pane || role == QAccessible::Grouping);
    // A tool bar's separator is a plain client to Qt.
    const bool separator = object && object->inherits("QToolBarSeparator");
    // A label is read by its text; while it has none (a run's step before the first), it says nothing.
    const bool label = role == QAccessible::StaticText;
    const bool silent =
        label || role == QAccessible::Separator || role == QAccessible::ScrollBar || inner || separator;
    QString where = path;
    if (object)
        where += u'/' + QString::fromLatin1(object->metaObject()->className()) + u':' + object->objectName();
    if (name.trimmed().isEmpty() && !silent)
        unnamed.append(u"role %1 at %2"_s.arg(int(role), 0, 16).arg(where));
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), where, unnamed, depth + 1);
}

QStringList Unnamed(QWidget *window)
{
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), {}, unnamed);
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void tabLeavesTheEditor()
    {
        Window w;
        TfrmQuillstep &window = *w.window;
        window.txtBlog->setFocus();
        QTRY_VERIFY(window.txtBlog->hasFocus());
        QTest::keyClicks(window.txtBlog, u"ab"_s);
        QTest::keyClick(window.txtBlog, Qt::Key_Tab);
        QVERIFY(!window.txtBlog->hasFocus());
        QCOMPARE(window.txtBlog->text(), u"ab"_s);

        // Shift+Tab from the editor goes back to the control before it.
        window.txtBlog->setFocus();
        QTRY_VERIFY(window.txtBlog->hasFocus());
        QTest::keyClick(window.txtBlog, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!window.txtBlog->hasFocus());
        QCOMPARE(window.txtBlog->text(), u"ab"_s);

        // Ctrl+Tab indents as Tab did; Ctrl+Shift+Tab takes it back.
        window.txtBlog->setFocus();
        QTRY_VERIFY(window.txtBlog->hasFocus());
        window.txtBlog->setCursorPosition(0, 0);
        QTest::keyClick(window.txtBlog, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(window.txtBlog->hasFocus());
        QCOMPARE(window.txtBlog->text(), QString(8, u' ') + u"ab"_s);
        QTest::keyClick(window.txtBlog, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.txtBlog->text(), u"ab"_s);
    }

    void focusGoesThroughTheEntryInOrder()
    {
        Window w;
        TfrmQuillstep &window = *w.window;
        window.actEntryFields->trigger(); // the band of entry fields, below the editor
        const TEntryFieldControls &fields = window.findChild<TEntryPage *>()->Fields();
        QVERIFY(fields.txtCategories);
        const QList<QWidget *> expected{window.tbAlignment, window.tbPost,        window.tbPandP,
                                        window.txtTitle,    window.txtMood,       window.txtMusic,
                                        window.btnMusic,    window.txtBlog,       fields.txtCategories,
                                        fields.txtTags,     fields.chkPublishDate};
        window.tbAlignment->setFocus();
        QTRY_VERIFY(window.tbAlignment->hasFocus());
        QList<QWidget *> order{QApplication::focusWidget()};
        while (order.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget());
        }
        QCOMPARE(order, expected);
        // Shift+Tab goes the same way back.
        for (qsizetype i = expected.size() - 1; i > 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), expected[i - 1]);
        }
    }

    void menuShortcutsRunTheirItems_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QKeySequence>("key");
        Window w;
        int rows = 0;
        for (const MenuCommand &command : MenuCommands(*w.window)) {
            for (const QKeySequence &key : command.action->shortcuts()) {
                QTest::newRow(qPrintable(command.path + u' ' + key.toString())) << command.path << key;
                ++rows;
            }
        }
        QVERIFY(rows >= 20);
    }
    void menuShortcutsRunTheirItems()
    {
        QFETCH(QString, path);
        QFETCH(QKeySequence, key);
        Window w;
        TfrmQuillstep &window = *w.window;
        QAction *action = nullptr;
        for (const MenuCommand &command : MenuCommands(window)) {
            // What the item runs is left out: the test asks only whether the key reaches it.
            QObject::disconnect(command.action, &QAction::triggered, nullptr, nullptr);
            if (command.path == path)
                action = command.action;
        }
        QVERIFY(action);
        window.txtBlog->setText(u"some text"_s);
        // The editor runs its own undo, redo, cut, copy, paste and select all on their keys (see
        // editKeysInTheEditorDoWhatTheirItemsDo); every other key reaches the window's command.
        const bool editorsOwn = EditorsOwnCommands().contains(action->objectName());
        QWidget *tabs = window.pcTabs->tabBar();
        for (QWidget *focus : {static_cast<QWidget *>(window.txtBlog), tabs}) {
            if (focus == window.txtBlog && editorsOwn)
                continue;
            focus->setFocus();
            QTRY_VERIFY(focus->hasFocus());
            window.txtBlog->selectAll();
            QCoreApplication::processEvents();
            // Commands that are off at this moment (Stop outside a run) are put on for the key.
            action->setEnabled(true);
            action->setVisible(true);
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keySequence(focus, key);
            QVERIFY2(triggered.count() == 1, qPrintable(u"focus on "_s + focus->objectName()));
        }
    }

    void editKeysInTheEditorDoWhatTheirItemsDo()
    {
        Window w;
        TfrmQuillstep &window = *w.window;
        TBlogEditor *editor = window.txtBlog;
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        auto press = [editor](QAction *action) {
            QVERIFY(!action->shortcut().isEmpty());
            QTest::keySequence(editor, action->shortcut());
        };
        editor->setText(u"one two"_s);
        press(window.EditSelectAll1);
        QCOMPARE(editor->selectedText(), u"one two"_s);
        press(window.EditCopy1);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"one two"_s);
        press(window.EditCut1);
        QCOMPARE(editor->text(), QString());
        QGuiApplication::clipboard()->setText(u"pasted"_s);
        press(window.EditPaste1);
        QCOMPARE(editor->text(), u"pasted"_s);
        press(window.EditUndo1);
        QCOMPARE(editor->text(), QString());
        press(window.EditRedo1);
        QCOMPARE(editor->text(), u"pasted"_s);
    }

    void exitQuitsWithCtrlQ()
    {
        Window w;
        QCOMPARE(w.window->FileExit1->shortcut(), QKeySequence(u"Ctrl+Q"_s));
        w.window->txtBlog->setFocus();
        QTRY_VERIFY(w.window->txtBlog->hasFocus());
        QTest::keyClick(w.window->txtBlog, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w.window->isVisible());
    }

    void everyDialogControlHasItsOwnMnemonic_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("make");
        // Kept for the whole run: the dialogs made from the rows refer to them.
        static auto *options = new OptionsData;
        static auto *folder = new QTemporaryDir;
        static auto *history = new TPostHistory(folder->path());
        static auto *prompts = new RecordingPrompts;
        static auto *editor = new QsciScintilla;
        QTest::newRow("options") << std::function<QWidget *()>(
            [] { return new TfrmOptions(options->context); });
        QTest::newRow("post") << std::function<QWidget *()>([] { return new TfrmBlogs; });
        QTest::newRow("copies") << std::function<QWidget *()>(
            [] { return new TfrmCopies(nullptr, u"Update Posted Copies"_s, u"&Update"_s); });
        QTest::newRow("open from blog")
            << std::function<QWidget *()>([] { return new TfrmOpenPost(nullptr, *prompts); });
        QTest::newRow("insert") << std::function<QWidget *()>([] { return new TfrmInsert; });
        QTest::newRow("find and replace")
            << std::function<QWidget *()>([] { return new TfrmFindReplace(*editor); });
        QTest::newRow("spelling") << std::function<QWidget *()>([] { return new TfrmSpelling; });
        QTest::newRow("history") << std::function<QWidget *()>(
            [] { return new TfrmHistory(*history, nullptr); });
    }
    void everyDialogControlHasItsOwnMnemonic()
    {
        QFETCH(std::function<QWidget *()>, make);
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        const QStringList faults = MnemonicFaults(dialog.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The German texts keep a mnemonic on every control, each key once in a dialog.
    void everyDialogControlHasItsOwnMnemonicInGerman_data() { everyDialogControlHasItsOwnMnemonic_data(); }
    void everyDialogControlHasItsOwnMnemonicInGerman()
    {
        QFETCH(std::function<QWidget *()>, make);
        const QList<QTranslator *> german =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        const QStringList faults = MnemonicFaults(dialog.get());
        dialog.reset();
        qDeleteAll(german);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The editing and posting dialogs read in German under a German locale.
    void dialogsReadInGerman_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("make");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        static auto *prompts = new RecordingPrompts;
        static auto *editor = new QsciScintilla;
        QTest::newRow("post") << std::function<QWidget *()>([] { return new TfrmBlogs; })
                              << u"Blog-Eintrag senden"_s << u"&Senden"_s;
        QTest::newRow("copies") << std::function<QWidget *()>([] {
            return new TfrmCopies(nullptr, u"Kopien"_s, u"&Aktualisieren"_s);
        }) << u"Kopien"_s << u"Abbre&chen"_s;
        QTest::newRow("open from blog")
            << std::function<QWidget *()>([] { return new TfrmOpenPost(nullptr, *prompts); })
            << u"Aus Blog öffnen"_s << u"Ö&ffnen"_s;
        QTest::newRow("insert") << std::function<QWidget *()>([] { return new TfrmInsert; })
                                << u"Verweis einfügen"_s << u"&Einfügen"_s;
        QTest::newRow("find and replace")
            << std::function<QWidget *()>([] { return new TfrmFindReplace(*editor); })
            << u"Suchen und Ersetzen"_s << u"Alle e&rsetzen"_s;
        QTest::newRow("spelling") << std::function<QWidget *()>([] { return new TfrmSpelling; })
                                  << u"Rechtschreibung"_s << u"Alle i&gnorieren"_s;
    }
    void dialogsReadInGerman()
    {
        QFETCH(std::function<QWidget *()>, make);
        QFETCH(QString, title);
        QFETCH(QString, button);
        const QList<QTranslator *> german =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        std::unique_ptr<QWidget> dialog(make());
        QStringList buttons;
        for (const QPushButton *push : dialog->findChildren<QPushButton *>())
            buttons << push->text();
        const QString shownTitle = dialog->windowTitle();
        dialog.reset();
        qDeleteAll(german);
        QCOMPARE(shownTitle, title);
        QVERIFY2(buttons.contains(button), qPrintable(buttons.join(u", "_s)));
        // Without the translators the same dialog is English again.
        std::unique_ptr<QWidget> english(make());
        for (const QPushButton *push : english->findChildren<QPushButton *>())
            QVERIFY(push->text() != button);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("make");
        static auto *options = new OptionsData; // the dialog refers to it
        QTest::newRow("options") << std::function<QWidget *()>(
            [] { return new TfrmOptions(options->context); });
        QTest::newRow("post") << std::function<QWidget *()>([] { return new TfrmBlogs; });
    }
    void everyControlHasAName()
    {
        QFETCH(std::function<QWidget *()>, make);
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QStringList unnamed = Unnamed(dialog.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void everyMainWindowControlHasAName()
    {
        Window w;
        QStringList unnamed = Unnamed(w.window.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // During a run the status bar shows its step and progress as well.
        w.window->publishing->BeginBusy();
        unnamed = Unnamed(w.window.get());
        w.window->publishing->EndBusy();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        QVERIFY(w.window->findChild<QProgressBar *>());
    }

    // Right-to-left letters in the editor. Beside left-to-right letters in the same text they are
    // drawn; alone on a line the editor library draws them blank on this platform, and between
    // two tags over the closing tag (the README says so). Should the library learn it, the expected failure
    // turns into a pass and this test fails, to have the README brought up to date.
    void rightToLeftLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("Hebrew, then Latin") << u"\u05E9\u05DC\u05D5\u05DD abc"_s << true;
        QTest::newRow("Latin, then Arabic") << u"abc \u0645\u0631\u062D\u0628\u0627"_s << true;
        QTest::newRow("Arabic, then Latin") << u"\u0645\u0631\u062D\u0628\u0627 abc"_s << true;
        QTest::newRow("Hebrew in a tag") << u"<p>\u05E9\u05DC\u05D5\u05DD</p>"_s << false;
        QTest::newRow("Hebrew alone") << u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"_s << false;
        QTest::newRow("Arabic alone") << u"\u0645\u0631\u062D\u0628\u0627"_s << false;
    }
    void rightToLeftLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, drawn);
        QWidget window;
        auto *editor = new TBlogEditor(&window);
        editor->resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first line is the one looked at; the caret stays out of the way on the second.
        editor->setText(line + u"\r\nx"_s);
        editor->setCursorPosition(1, 1);
        QCoreApplication::processEvents();
        const QImage image = editor->viewport()->grab().toImage();
        const int lineHeight = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L));
        int left = image.width(), right = -1;
        for (int y = 0; y < lineHeight && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        // The ink reaches across most of the width the line's letters take.
        const int width = QFontMetrics(editor->font()).horizontalAdvance(line);
        if (!drawn)
            QEXPECT_FAIL("", "the editor library draws right-to-left letters styled apart wrongly", Continue);
        QVERIFY2(right - left >= width * 3 / 4,
                 qPrintable(u"ink from %1 to %2 of %3"_s.arg(left).arg(right).arg(width)));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
