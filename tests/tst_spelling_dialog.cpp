// The spelling dialog, the interactive check over the editor (answered through the real dialog)
// and the continuous check's underline.

#include "gui/edit/SpellEditor.h"
#include "gui/edit/SpellingDialog.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A dictionary folder with one dictionary, "test".
class TestDictionary
{
public:
    // The file is closed when the constructor ends, so the words are on disk before a test can use
    // path(). The part of the file name before the first dot is the name the tests open.
    explicit TestDictionary(const QByteArray &words)
    {
        QFile file(dir.filePath(u"test.1-0-0.dic"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write(words);
    }
    QString path() const { return dir.path(); }

private:
    // Deletes the folder when destroyed, so tests declare the dictionary before the EditorSetup
    // that is given its path.
    QTemporaryDir dir;
};

// The escapes are the UTF-8 bytes of "café" and "naïve". A hex escape takes in every hex digit
// that follows, so a letter from a to f directly after one would need a split literal.
const QByteArray Words =
    "hello\r\nworld\r\nthe\r\nagain\r\na\r\ncomment\r\ndon't\r\ncaf\xC3\xA9\r\nna\xC3\xAFve\r\n";

// Answers the spelling dialog whenever it is shown modally: each showing takes the next step
// (which must close the dialog); a showing without a step left is cancelled and remembered.
class DialogDriver : public QObject
{
public:
    using Step = std::function<void(TfrmSpelling &)>;

    // A modal dialog runs its own event loop, which still delivers this timer. That lets the
    // driver answer dialogs while the test itself is blocked inside actSpellCheckExecute.
    explicit DialogDriver(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(5);
    }

    // One entry per answered showing, including one that had no step left.
    QStringList asked;
    QStringList selections; // the editor's selected text while each word was asked
    bool unexpected = false;
    // Not owned. While it is null, selections stays empty.
    QsciScintilla *editor = nullptr;

private:
    void Poll()
    {
        // The cast gives null both when no modal widget is open and when it is some other kind of
        // dialog, so the timer simply tries again.
        auto *dialog = qobject_cast<TfrmSpelling *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Recorded before the step runs, because the step closes the dialog and the check then
        // moves on.
        asked.append(dialog->txtSpell->text());
        if (editor)
            selections.append(editor->selectedText());
        // Cancelling ends the check, so a surplus question shows up as a failed comparison instead
        // of a test that hangs.
        if (m_steps.isEmpty()) {
            unexpected = true;
            dialog->btnCancel->click();
            return;
        }
        // The step leaves the list before it runs, so a later tick cannot repeat it. If it left
        // the dialog open, the next tick would record the same word again and use up another step.
        m_steps.takeFirst()(*dialog);
    }

    QList<Step> m_steps;
    QTimer m_timer;
};

// Takes a pointer to member because the dialog does not exist yet when the steps are listed; the
// button is looked up in whichever dialog is showing.
DialogDriver::Step Click(QPushButton *TfrmSpelling::*button)
{
    return [button](TfrmSpelling &d) { (d.*button)->click(); };
}

// The text is captured by value, as the step runs long after this call has returned. The field is
// filled before the click, since Change is refused while it is empty.
DialogDriver::Step ChangeTo(const QString &text)
{
    return [text](TfrmSpelling &d) {
        d.txtChangeTo->setText(text);
        d.btnChange->click();
    };
}

// Members are built in this order and destroyed in reverse. spellEditor refers to spellcheck, so
// it has to come after it, and as the last member it goes first, while the checker and the editor
// still exist.
struct EditorSetup
{
    QsciScintilla editor;
    QsciLexerHTML lexer;
    TSpellChecker spellcheck;
    TSpellEditor spellEditor{spellcheck};

    EditorSetup(const QString &dictionaryPath, const QString &text)
    {
        // UTF-8 mode is set before the text, so that a character such as "é" is stored as UTF-8
        // bytes.
        editor.setUtf8(true);
        editor.setLexer(&lexer);
        editor.setWrapMode(QsciScintilla::WrapWord);
        editor.setText(text);
        // Only the paths are set here. No dictionary is open until a test calls
        // OpenDictionaryByName, and noDictionary and enablingRule depend on that.
        spellcheck.DictionaryPath = dictionaryPath;
        spellcheck.UserDirectory = dictionaryPath;
        spellEditor.SetEditor(&editor);
    }
};

// Each part probes one rule. "zzqx" and "badd" are attribute values and "nbsp" an entity, all to
// be skipped, while "cmment" in an HTML comment is to be checked. "Café" differs from the
// dictionary only in case, "mp3" holds a digit and "don't" an apostrophe. "wrold" occurs twice so
// that Ignore All has a second occurrence to pass over.
const QString Entry = u"<p class=\"zzqx\">Caf\u00E9 na\u00EFvve Helo wrold, <b>teh</b> wrold again.</p>\r\n"
                      u"<!-- a cmment -->\r\n"
                      u"&nbsp;<img alt=\"badd\" src=\"x.png\"> Quillstep mp3 don't\r\n"_s;

} // namespace

// The tests share no state: each builds its own dialog or editor and dictionary folder. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class TestSpellingDialog : public QObject
{
    Q_OBJECT

private slots:
    void dialogControls();
    void showWord_data();
    void showWord();
    void buttons_data();
    void buttons();
    void changeNeedsText();
    void suggestionLineIsCopied();
    void checkThroughDialog();
    void endingTheCheck_data();
    void endingTheCheck();
    void noDictionary();
    void enablingRule();
    void continuousCheck();
    void continuousCheckFollowsTheView();
    void marksFollowEdits_data();
    void marksFollowEdits();
    void placedClearOfTheWord_data();
    void placedClearOfTheWord();
    void placedClearOfTheWordInTheEditor_data();
    void placedClearOfTheWordInTheEditor();
};

void TestSpellingDialog::dialogControls()
{
    TfrmSpelling dialog;
    QCOMPARE(dialog.windowTitle(), u"Spelling"_s);
    // The same value as Ignore, so buttons() overwrites it before testing that button.
    QCOMPARE(dialog.SpellAction, 0);
    QVERIFY(dialog.txtSpell->isReadOnly());
    QVERIFY(dialog.btnIgnore->isDefault());
    QCOMPARE(dialog.btnIgnore->text(), u"&Ignore"_s);
    // The letters after the ampersands here and in the labels below are I, G, H, A, C, N, S and T.
    // They are all different, so each Alt shortcut reaches a single control.
    QCOMPARE(dialog.btnIgnoreAll->text(), u"I&gnore All"_s);
    QCOMPARE(dialog.btnChange->text(), u"C&hange"_s);
    QCOMPARE(dialog.btnAdd->text(), u"&Add"_s);
    QCOMPARE(dialog.btnCancel->text(), u"&Cancel"_s);
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    // Sorted so that the order in which the labels were created does not matter. The comparison
    // covers the whole list, so an extra label fails too.
    labels.sort();
    QCOMPARE(labels, (QStringList{u"&Not In Dictionary:"_s, u"&Suggestions:"_s, u"Change &To:"_s}));
    // The accessible name carries no ampersand, unlike the label's text.
    QCOMPARE(dialog.txtChangeTo->accessibleName(), u"Change To:"_s);
}

void TestSpellingDialog::showWord_data()
{
    QTest::addColumn<QStringList>("suggestions");
    QTest::addColumn<QString>("changeTo");
    QTest::newRow("suggestions") << QStringList{u"Hello"_s, u"Help"_s, u"Hell"_s} << u"Hello"_s;
    QTest::newRow("none: the word itself") << QStringList() << u"Helo"_s;
}

void TestSpellingDialog::showWord()
{
    QFETCH(QStringList, suggestions);
    QFETCH(QString, changeTo);
    TfrmSpelling dialog;
    // Four suggestions come first, so that a list that was added to instead of replaced would show
    // leftovers after the second call.
    dialog.ShowWord(u"Previous"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    dialog.ShowWord(u"Helo"_s, suggestions);
    QCOMPARE(dialog.txtSpell->text(), u"Helo"_s);
    QCOMPARE(dialog.txtChangeTo->text(), changeTo);
    QStringList shown;
    for (int i = 0; i < dialog.lstSuggestions->count(); ++i)
        shown.append(dialog.lstSuggestions->item(i)->text());
    QCOMPARE(shown, suggestions);
}

// The action codes are 0 for Ignore, 1 for Ignore All, 2 for Change, 3 for Add and -1 for Cancel.
// Only the -1 rows end as Rejected; the keyboard and window-frame rows must give the same pair as
// the button they stand for.
void TestSpellingDialog::buttons_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("Ignore") << u"ignore"_s << 0 << int(QDialog::Accepted);
    QTest::newRow("Ignore All") << u"ignoreall"_s << 1 << int(QDialog::Accepted);
    QTest::newRow("Change") << u"change"_s << 2 << int(QDialog::Accepted);
    QTest::newRow("Add") << u"add"_s << 3 << int(QDialog::Accepted);
    QTest::newRow("Cancel") << u"cancel"_s << -1 << int(QDialog::Rejected);
    QTest::newRow("Enter is Ignore") << u"enter"_s << 0 << int(QDialog::Accepted);
    QTest::newRow("Escape is Cancel") << u"escape"_s << -1 << int(QDialog::Rejected);
    QTest::newRow("window close button is Cancel") << u"close"_s << -1 << int(QDialog::Rejected);
}

void TestSpellingDialog::buttons()
{
    QFETCH(QString, how);
    QFETCH(int, action);
    QFETCH(int, result);
    TfrmSpelling dialog;
    dialog.ShowWord(u"Helo"_s, {u"Hello"_s});
    // 99 is none of the action codes. Ignore reports 0, which is also the starting value, so
    // without this a button that stored nothing would pass.
    dialog.SpellAction = 99;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Enter is sent to the correction field, where Change might be expected; it still has to
    // trigger the default button, Ignore. The final branch serves the "close" row.
    if (how == u"ignore")
        dialog.btnIgnore->click();
    else if (how == u"ignoreall")
        dialog.btnIgnoreAll->click();
    else if (how == u"change")
        dialog.btnChange->click();
    else if (how == u"add")
        dialog.btnAdd->click();
    else if (how == u"cancel")
        dialog.btnCancel->click();
    else if (how == u"enter")
        QTest::keyClick(dialog.txtChangeTo, Qt::Key_Return);
    else if (how == u"escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QCOMPARE(dialog.SpellAction, action);
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
}

void TestSpellingDialog::changeNeedsText()
{
    TfrmSpelling dialog;
    QStringList messages;
    // Collects the message text so that the refusal can be compared word for word.
    dialog.OnMessage = [&](const QString &text) { messages.append(text); };
    dialog.ShowWord(u"Helo"_s, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Needed because ShowWord, given no suggestions, puts the word itself in the field.
    dialog.txtChangeTo->clear();
    dialog.btnChange->click();
    QCOMPARE(messages, QStringList{u"You must enter correction text."_s});
    QVERIFY(dialog.isVisible());
    // Still 0, not 2: a refused Change must not leave its code behind, and the dialog stays open
    // on the same word.
    QCOMPARE(dialog.SpellAction, 0);
    QCOMPARE(dialog.txtSpell->text(), u"Helo"_s);
    // The same dialog has to accept a correction after the refusal.
    dialog.txtChangeTo->setText(u"Hello"_s);
    dialog.btnChange->click();
    QCOMPARE(dialog.SpellAction, 2);
    QVERIFY(!dialog.isVisible());
}

void TestSpellingDialog::suggestionLineIsCopied()
{
    TfrmSpelling dialog;
    dialog.ShowWord(u"Helo"_s, {u"Hello"_s, u"Help"_s});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidgetItem *second = dialog.lstSuggestions->item(1);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget.
    QTest::mouseClick(dialog.lstSuggestions->viewport(), Qt::LeftButton, {},
                      dialog.lstSuggestions->visualItemRect(second).center());
    QCOMPARE(dialog.txtChangeTo->text(), u"Help"_s);
    // Row 1 is current after the click, so this is a real change of row, made without the mouse.
    // The field has to follow the current row, not just clicks.
    dialog.lstSuggestions->setCurrentRow(0);
    QCOMPARE(dialog.txtChangeTo->text(), u"Hello"_s);
}

void TestSpellingDialog::checkThroughDialog()
{
    TestDictionary dictionary(Words);
    EditorSetup setup(dictionary.path(), Entry);
    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));
    setup.spellcheck.SetOptions(DefaultSpellOptions);

    QStringList helloSuggestions;
    // Held by pointer so that it can be destroyed before the second check. The six steps answer
    // the six expected questions in order; the second occurrence of "wrold" needs none, because
    // Ignore All covers it.
    auto driver = std::make_unique<DialogDriver>(QList<DialogDriver::Step>{
        ChangeTo(u"na\u00EFve"_s),
        [&](TfrmSpelling &d) {
            for (int i = 0; i < d.lstSuggestions->count(); ++i)
                helloSuggestions.append(d.lstSuggestions->item(i)->text());
            d.btnChange->click(); // the first suggestion, as offered
        },
        Click(&TfrmSpelling::btnIgnoreAll),
        Click(&TfrmSpelling::btnIgnore),
        ChangeTo(u"comment"_s),
        Click(&TfrmSpelling::btnAdd),
    });
    driver->editor = &setup.editor;
    QStringList messages;
    // Returns only when the check is over; the steps above run inside this call.
    actSpellCheckExecute(&setup.editor, setup.spellEditor,
                         [&](const QString &text) { messages.append(text); });

    // Words in tags, attribute values and entities are never asked about; neither are words
    // with digits (flag on) or known words in any letter case.
    QCOMPARE(driver->asked,
             (QStringList{u"na\u00EFvve"_s, u"Helo"_s, u"wrold"_s, u"teh"_s, u"cmment"_s, u"Quillstep"_s}));
    // The editor has each word selected while the dialog asks about it.
    QCOMPARE(driver->selections, driver->asked);
    QVERIFY(!driver->unexpected);
    // Stops the old driver's timer. With no steps left, it could otherwise cancel the dialog of
    // the second check before the new driver answers. Its results must be read before this line.
    driver.reset();
    QVERIFY(messages.isEmpty());
    QVERIFY(!helloSuggestions.isEmpty());
    QCOMPARE(helloSuggestions.constFirst(), u"Hello"_s);
    // Only the three changed words differ from Entry. "wrold", "teh" and "Quillstep" were ignored
    // or added, which leaves the text alone.
    QCOMPARE(setup.editor.text(),
             u"<p class=\"zzqx\">Caf\u00E9 na\u00EFve Hello wrold, <b>teh</b> wrold again.</p>\r\n"
             u"<!-- a comment -->\r\n"
             u"&nbsp;<img alt=\"badd\" src=\"x.png\"> Quillstep mp3 don't\r\n"_s);
    QVERIFY(setup.spellcheck.Modified());
    // Added as "Quillstep" but looked up in lower case, so the added word is known in other letter
    // cases too.
    QVERIFY(!setup.spellcheck.IsUnknownWord(u"quillstep"_s));
    QVERIFY(setup.spellEditor.OnCheckWord == nullptr);              // handed back after the run
    QVERIFY(setup.editor.findChildren<TfrmSpelling *>().isEmpty()); // freed after the run

    // The next check: added and ignored-all words stay excused, an ignored one is asked again.
    DialogDriver again({Click(&TfrmSpelling::btnIgnore)});
    actSpellCheckExecute(&setup.editor, setup.spellEditor);
    // "wrold" is excused by Ignore All and "Quillstep" by Add, and the corrected words are now in
    // the dictionary. That leaves "teh", which was ignored just once.
    QCOMPARE(again.asked, QStringList{u"teh"_s});
    QVERIFY(!again.unexpected);
}

void TestSpellingDialog::endingTheCheck_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"cancel"_s;
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("window close button") << u"close"_s;
}

void TestSpellingDialog::endingTheCheck()
{
    QFETCH(QString, how);
    TestDictionary dictionary(Words);
    EditorSetup setup(dictionary.path(), u"Helo wrold, teh wrold"_s);
    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));
    // The first step makes a change and the second ends the check in the way the row names. If
    // ending only skipped the word, "teh" would be asked next and set unexpected.
    DialogDriver driver({
        ChangeTo(u"Hello"_s),
        [how](TfrmSpelling &d) {
            if (how == u"cancel")
                d.btnCancel->click();
            else if (how == u"escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        },
    });
    actSpellCheckExecute(&setup.editor, setup.spellEditor);
    QCOMPARE(driver.asked, (QStringList{u"Helo"_s, u"wrold"_s}));
    QVERIFY(!driver.unexpected);
    QCOMPARE(setup.editor.text(), u"Hello wrold, teh wrold"_s); // the change made before stays
}

void TestSpellingDialog::noDictionary()
{
    TestDictionary dictionary(Words);
    EditorSetup setup(dictionary.path(), u"Helo wrold"_s);
    // A driver without steps cancels any dialog that does appear, so a wrong result fails instead
    // of blocking the test.
    DialogDriver driver({});
    QStringList messages;
    actSpellCheckExecute(&setup.editor, setup.spellEditor,
                         [&](const QString &text) { messages.append(text); });
    QCOMPARE(messages, QStringList{u"No dictionary is loaded."_s});
    QVERIFY(driver.asked.isEmpty());
}

// Goes through the four combinations of dictionary and text; only having both enables the check.
void TestSpellingDialog::enablingRule()
{
    TestDictionary dictionary(Words);
    EditorSetup setup(dictionary.path(), QString());
    QVERIFY(!setup.spellEditor.CanCheck()); // no dictionary, no text
    setup.editor.setText(u"text"_s);
    QVERIFY(!setup.spellEditor.CanCheck()); // text but no dictionary
    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));
    QVERIFY(setup.spellEditor.CanCheck());
    setup.editor.clear();
    QVERIFY(!setup.spellEditor.CanCheck()); // dictionary but empty editor
}

void TestSpellingDialog::continuousCheck()
{
    TestDictionary dictionary(Words);
    EditorSetup setup(dictionary.path(), Entry);
    // Short enough for the fixed wait of 200 ms further down to span several typing pauses.
    setup.spellEditor.TypingDelayMs = 50;
    // Large enough to show the whole entry, since the continuous check covers just the part on
    // screen.
    setup.editor.resize(900, 400);
    setup.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup.editor));

    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));
    setup.spellcheck.SetOptions(DefaultSpellOptions);
    // "wrold" is listed twice: marks are kept per occurrence, in text order.
    const QStringList expected{u"na\u00EFvve"_s, u"Helo"_s,   u"wrold"_s,    u"teh"_s,
                               u"wrold"_s,       u"cmment"_s, u"Quillstep"_s};
    // Retries until the lists match, because the check runs later from the event loop.
    QTRY_COMPARE(setup.spellEditor.MarkedWords(), expected);

    // Typing at the end: the new word is underlined once typing pauses.
    setup.editor.setFocus();
    // The entry ends with a line break, so the typed word starts on a line of its own. The space
    // after it completes the word.
    setup.editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(&setup.editor, u"zyzzx "_s);
    QTRY_COMPARE(setup.spellEditor.MarkedWords(), expected + QStringList{u"zyzzx"_s});

    // Added and ignored words lose their underline everywhere on screen.
    setup.spellcheck.AddWord(u"ZYZZX"_s);
    setup.spellcheck.IgnoreWord(u"wrold"_s);
    QTRY_COMPARE(setup.spellEditor.MarkedWords(),
                 (QStringList{u"na\u00EFvve"_s, u"Helo"_s, u"teh"_s, u"cmment"_s, u"Quillstep"_s}));

    // Words in a tag never are; a tag typed around a word takes its underline away.
    setup.editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(&setup.editor, u"<a href=\"qqqq\">"_s);
    // A fixed wait, because the checks below are for something absent: a retrying check would
    // succeed at once, before the typed text had been examined.
    QTest::qWait(200);
    QVERIFY(!setup.spellEditor.MarkedWords().contains(u"qqqq"_s));
    QVERIFY(!setup.spellEditor.MarkedWords().contains(u"href"_s));

    // The automatic check switched off: no underline left.
    setup.spellcheck.SetOptions(DefaultSpellOptions & ~TSpellCheckOptions(sscoAutoSpellCheck));
    QTRY_VERIFY(setup.spellEditor.MarkedWords().isEmpty());
    setup.spellcheck.SetOptions(DefaultSpellOptions);
    QTRY_VERIFY(!setup.spellEditor.MarkedWords().isEmpty());
}

// from is included and to is not; both are byte positions, equal to characters here as the text is
// ASCII. "hello" is 0-5, "wrold" 6-11, "teh" 12-15 and "world" 16-21. Equal values insert, and an
// empty replacement deletes.
void TestSpellingDialog::marksFollowEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("marked");
    const QString text = u"hello wrold teh world"_s;
    QTest::newRow("unchanged") << text << 0 << 0 << QString() << QStringList{u"wrold"_s, u"teh"_s};
    QTest::newRow("a misspelt word grows")
        << text << 15 << 15 << u"x"_s << QStringList{u"wrold"_s, u"tehx"_s};
    QTest::newRow("a misspelt word corrected") << text << 6 << 11 << u"world"_s << QStringList{u"teh"_s};
    QTest::newRow("a correct word misspelt")
        << text << 0 << 5 << u"helo"_s << QStringList{u"helo"_s, u"wrold"_s, u"teh"_s};
    // Removes the space at 11, so two marked words become the single word "wroldteh".
    QTest::newRow("two misspelt words joined") << text << 11 << 12 << QString() << QStringList{u"wroldteh"_s};
    QTest::newRow("a misspelt word split")
        << text << 8 << 8 << u" "_s << QStringList{u"wr"_s, u"old"_s, u"teh"_s};
    // Leaves "t", which gets no mark although the dictionary does not contain it.
    QTest::newRow("a misspelt word shrinks") << text << 13 << 15 << QString() << QStringList{u"wrold"_s};
    QTest::newRow("all replaced") << text << 0 << 21 << u"qqq the zzz"_s << QStringList{u"qqq"_s, u"zzz"_s};
}

// After each pause the underlines are exactly the misspelt words on screen, whatever the edit
// made of the words underlined before.
void TestSpellingDialog::marksFollowEdits()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, replacement);
    QFETCH(QStringList, marked);
    TestDictionary dictionary(Words);
    EditorSetup setup(dictionary.path(), before);
    setup.editor.resize(600, 300);
    setup.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup.editor));
    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));
    setup.spellcheck.SetOptions(DefaultSpellOptions);
    // Called directly, so the result can be compared at once without waiting for the typing delay.
    setup.spellEditor.CheckVisible();
    // Each row has to start from text with these two marks, or this fails before the edit is made.
    QCOMPARE(setup.spellEditor.MarkedWords(), (QStringList{u"wrold"_s, u"teh"_s}));

    const QByteArray bytes = replacement.toUtf8();
    // Edits through Scintilla's target range, which leaves the caret and selection out of it. The
    // byte count is passed explicitly, so an empty replacement is a plain deletion.
    setup.editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
    setup.editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(bytes.size()),
                               bytes.constData());
    setup.spellEditor.CheckVisible();
    QCOMPARE(setup.spellEditor.MarkedWords(), marked);
    // A second pass over the same text changes nothing.
    setup.spellEditor.CheckVisible();
    QCOMPARE(setup.spellEditor.MarkedWords(), marked);
}

void TestSpellingDialog::continuousCheckFollowsTheView()
{
    TestDictionary dictionary(Words);
    QString text = u"Helo again\r\n"_s;
    // Thousands of correct lines keep the first and last words from being on screen together in a
    // 300-pixel editor.
    for (int i = 0; i < 3000; ++i)
        text += u"hello world again, the world\r\n"_s;
    text += u"wrold\r\n"_s;
    EditorSetup setup(dictionary.path(), text);
    setup.editor.resize(600, 300);
    setup.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup.editor));
    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));

    // Only the part on screen is checked...
    QTRY_COMPARE(setup.spellEditor.MarkedWords(), QStringList{u"Helo"_s});
    // ...and the rest once it is scrolled into view.
    setup.editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    // "Helo" keeps its mark after scrolling out of view, so a pass over the visible part leaves
    // marks elsewhere alone.
    QTRY_COMPARE(setup.spellEditor.MarkedWords(), (QStringList{u"Helo"_s, u"wrold"_s}));

    // The whole text on request.
    setup.spellcheck.IgnoreWord(u"helo"_s);
    // The view is at the end, so it takes a check of the full range to reach "Helo" at the top and
    // clear its mark.
    setup.spellEditor.CheckRange(0, setup.editor.length());
    QCOMPARE(setup.spellEditor.MarkedWords(), QStringList{u"wrold"_s});
}

// Worked for a frame of 380x290. A word at y 100 ends at 116 and leaves 684 pixels below, which is
// enough. One at y 700 leaves 84, so the dialog goes above. On the second screen 500 + 16 + 290 is
// 806, past 768, so it goes above as well. In the 400-pixel screen a word at y 180 has 180 pixels
// above and 204 below, so neither side fits.
void TestSpellingDialog::placedClearOfTheWord_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("word");
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("left"); // -1: the word's left edge
    const QRect screen(0, 0, 1280, 800);
    QTest::newRow("room below") << screen << QRect(100, 100, 40, 16) << u"below"_s << -1;
    QTest::newRow("word in the middle") << screen << QRect(600, 392, 40, 16) << u"below"_s << -1;
    QTest::newRow("near the bottom") << screen << QRect(100, 700, 40, 16) << u"above"_s << -1;
    QTest::newRow("on the last line") << screen << QRect(100, 784, 40, 16) << u"above"_s << -1;
    QTest::newRow("near the right edge") << screen << QRect(1250, 100, 28, 16) << u"below"_s << 1280 - 380;
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << QRect(2200, 500, 40, 16) << u"above"_s
                                   << 1280 + 1024 - 380;
    QTest::newRow("screen with a panel on top")
        << QRect(0, 32, 1280, 768) << QRect(10, 40, 40, 16) << u"below"_s << -1;
    QTest::newRow("screen too small: kept on it")
        << QRect(0, 0, 800, 400) << QRect(10, 180, 40, 16) << u"on screen"_s << -1;
}

// The dialog leaves the word's line uncovered, below it when there is room, and stays on the screen.
void TestSpellingDialog::placedClearOfTheWord()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, word);
    QFETCH(QString, side);
    QFETCH(int, left);
    // The expected left edges in the table, such as 1280 - 380, use this width; the two have to
    // change together.
    const QSize frame(380, 290);
    const QRect placed(SpellingDialogPosition(frame, word, screen), frame);
    QVERIFY2(screen.contains(placed), qPrintable(u"%1,%2"_s.arg(placed.x()).arg(placed.y())));
    QCOMPARE(placed.left(), left < 0 ? word.left() : left);
    // bottom() is the last row inside a rectangle, so the strict comparison means no shared row.
    // For the word at y 100 with height 16, the dialog's top must lie from 116 to 131. The "on
    // screen" row enters neither branch and is held only to the screen and the left edge.
    if (side == u"below") {
        QVERIFY(placed.top() > word.bottom());
        QVERIFY(placed.top() - word.bottom() <= word.height()); // close to the word
    } else if (side == u"above") {
        QVERIFY(placed.bottom() < word.top());
        QVERIFY(word.top() - placed.bottom() <= word.height());
    }
}

void TestSpellingDialog::placedClearOfTheWordInTheEditor_data()
{
    QTest::addColumn<int>("line");
    QTest::newRow("first line") << 0;
    QTest::newRow("middle of the editor") << 25;
    QTest::newRow("near the bottom of the editor") << 46;
}

// In a real check the dialog never covers the line of the word it asks about.
void TestSpellingDialog::placedClearOfTheWordInTheEditor()
{
    QFETCH(int, line);
    TestDictionary dictionary(Words);
    // The repeated line breaks put the words on the line with index line; "Helo" is the only one
    // to be asked about.
    EditorSetup setup(dictionary.path(), QString(u"\r\n"_s).repeated(line) + u"hello Helo world"_s);
    QVERIFY(setup.spellcheck.OpenDictionaryByName(u"test"_s));
    const QRect screen = setup.editor.screen()->availableGeometry();
    // The editor fills the screen, so a word low in the editor is also low on the screen, where
    // there is little room beneath it.
    setup.editor.setGeometry(screen);
    setup.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup.editor));

    QRect dialogFrame;
    QRect wordLine;
    // Everything is measured inside the step, while the dialog is open and the word is still
    // selected; the dialog is freed once the check ends.
    DialogDriver driver({[&](TfrmSpelling &d) {
        dialogFrame = d.frameGeometry();
        QsciScintilla &editor = setup.editor;
        const long start = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        // Gives y relative to the text area, which is why it is mapped to the screen below. The
        // message takes no first argument, hence the 0.
        const int y = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start));
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, long(line)));
        // Spans the full width of the viewport, so a dialog placed beside the word on the same
        // line counts as covering it.
        wordLine =
            QRect(editor.viewport()->mapToGlobal(QPoint(0, y)), QSize(editor.viewport()->width(), height));
        d.btnIgnore->click();
    }});
    actSpellCheckExecute(&setup.editor, setup.spellEditor);
    QCOMPARE(driver.asked, QStringList{u"Helo"_s});
    // An empty rectangle intersects nothing, so without this the next check would pass even if the
    // step had never measured anything.
    QVERIFY(!wordLine.isEmpty());
    QVERIFY2(!dialogFrame.intersects(wordLine),
             qPrintable(u"dialog at %1,%2 %3x%4, line at %5"_s.arg(dialogFrame.x())
                            .arg(dialogFrame.y())
                            .arg(dialogFrame.width())
                            .arg(dialogFrame.height())
                            .arg(wordLine.y())));
    QVERIFY(screen.contains(dialogFrame));
}

QTEST_MAIN(TestSpellingDialog)
#include "tst_spelling_dialog.moc"
