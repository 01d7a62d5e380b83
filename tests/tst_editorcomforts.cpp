// Find and Replace, the word count, zoom, recent drafts, the title mark and a draft opened at
// start, on the main window (offscreen) with a temporary program folder.
#include "core/common/TextFile.h"
#include "core/common/Translations.h"
#include "gui/edit/FindReplace.h"
#include "gui/main/EditorComforts.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/BlogEditor.h"

#include "TestFiles.h"
#include "TestSeams.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

namespace {

// One main window with its own program folder and with prompts that are recorded, not shown.
// Members are destroyed in reverse order, so the window goes first and can still write to the
// folder and reach the prompts; keep it declared last.
struct Fixture
{
    QTemporaryDir dir;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window;

    QString path(const QString &name) const { return dir.filePath(name); }
    // A second call after stop() opens a new window on the same folder, which is how tests see
    // what is kept between runs. Call stop() first: the new window is built before the assignment
    // destroys an old one, which would then write its files too late. References to the old window
    // are dead after stop().
    TfrmQuillstep &start()
    {
        window = std::make_unique<TfrmQuillstep>(dir.path(), RecordingSeams(prompts, credentials));
        return *window;
    }
    // Destroys the window, which writes the stored files.
    void stop() { window.reset(); }
    // Puts the name where the dialog's answer would go and runs the accept handler, so no file
    // dialog opens. The name is taken inside the temporary folder.
    void saveAs(const QString &name)
    {
        window->saveDialogFileName = path(name);
        window->FileSaveAs1Accept();
    }
    // Works like saveAs() for the Open dialog, but takes a full path.
    void open(const QString &fileName)
    {
        window->openDialogFileName = fileName;
        window->FileOpen1Accept();
    }
};

// Writes a draft file with a title, an empty mood and an empty music line, which have to come
// before the body.
void WriteDraft(const QString &fileName, const QByteArray &body)
{
    WriteBytes(fileName, "Title\r\n\r\n\r\n" + body);
}

// Opens the dialog through its action, as a menu click would. FindDialog() gives null until the
// dialog is first needed, so the action has to run before it is asked for.
TfrmFindReplace &OpenFind(TfrmQuillstep &w, bool replacing)
{
    (replacing ? w.comforts->actReplace : w.comforts->actFind)->trigger();
    TfrmFindReplace *dialog = w.comforts->FindDialog();
    Q_ASSERT(dialog);
    return *dialog;
}

// Reads flags as a sum of the Flags values: 5 ticks match case (1) and regular expression (4) and
// clears whole word (2). The bits tested here must stay in step with that enum.
void SetSearch(TfrmFindReplace &d, const QString &find, const QString &replacement, int flags)
{
    d.txtFind->setText(find);
    d.txtReplace->setText(replacement);
    d.chkMatchCase->setChecked(flags & 1);
    d.chkWholeWord->setChecked(flags & 2);
    d.chkRegularExpression->setChecked(flags & 4);
}

// The selection as [start, end) in characters of the editor's text.
QPair<int, int> Selection(TBlogEditor *editor)
{
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // QScintilla reports -1 for the positions when nothing is selected.
    if (lineFrom < 0)
        return {-1, -1};
    const QString text = editor->text();
    const auto offset = [&](int line, int index) {
        // Editor positions count UTF-8 bytes, while the tests count QString characters. Cutting
        // the bytes at the position and decoding them converts one to the other: in "é one" the
        // "o" is at byte 3 but at character 2.
        const long position = editor->positionFromLineIndex(line, index);
        return int(QString::fromUtf8(text.toUtf8().left(position)).size());
    };
    return {offset(lineFrom, indexFrom), offset(lineTo, indexTo)};
}

// The menu is filled when it is about to show, so the signal is sent by hand to refresh it. The
// "No recent drafts" item carries no data and is passed over, which gives an empty list.
QStringList RecentMenuPaths(TfrmQuillstep &w)
{
    emit w.comforts->mnuRecentDrafts->aboutToShow();
    QStringList paths;
    for (QAction *item : w.comforts->mnuRecentDrafts->actions())
        if (item->data().isValid())
            paths << item->data().toString();
    return paths;
}

// Bits that can be joined with |, as SetSearch() expects. The rows cast them to int because the
// column is declared as int, and QFETCH needs the same type.
enum Flags
{
    Plain = 0,
    Case = 1,
    Word = 2,
    Regex = 4
};

} // namespace

// Tests that need a window make their own Fixture, so text, settings and recent drafts do not
// carry over from one test or row to the next.
class TestEditorComforts : public QObject
{
    Q_OBJECT

private slots:
    void replaceAllIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("status");

        // The four flag choices find 4, 2, 3 and 1 matches in this text. Matching case drops "Cat"
        // and "CAT", whole word drops the end of "concat", and both together leave just the second
        // word.
        const QString cats = u"Cat cat CAT concat"_s;
        QTest::newRow("any case") << cats << u"cat"_s << int(Plain) << u"dog"_s << u"dog dog dog condog"_s
                                  << u"Replaced 4 matches of \"cat\""_s;
        QTest::newRow("match case") << cats << u"cat"_s << int(Case) << u"dog"_s << u"Cat dog CAT condog"_s
                                    << u"Replaced 2 matches of \"cat\""_s;
        QTest::newRow("whole word") << cats << u"cat"_s << int(Word) << u"dog"_s << u"dog dog dog concat"_s
                                    << u"Replaced 3 matches of \"cat\""_s;
        QTest::newRow("case and whole word") << cats << u"cat"_s << int(Case | Word) << u"dog"_s
                                             << u"Cat dog CAT concat"_s << u"Replaced 1 match of \"cat\""_s;
        // The groups are year, month and day, so "\3.\2.\1" turns 2024-01-05 into 05.01.2024. The
        // second line has no four-digit year and stays, as does its CR LF.
        QTest::newRow("regular expression with groups")
            << u"2024-01-05 and 1999-12-31\r\nnot 12-31"_s << u"(\\d{4})-(\\d\\d)-(\\d\\d)"_s << int(Regex)
            << u"\\3.\\2.\\1"_s << u"05.01.2024 and 31.12.1999\r\nnot 12-31"_s
            << u"Replaced 2 matches of \"(\\d{4})-(\\d\\d)-(\\d\\d)\""_s;
        // Ignoring case applies to expressions too, so "blue" finds "BLUE"; the next row turns
        // that off.
        QTest::newRow("regular expression, any case")
            << u"Red green BLUE"_s << u"gr[a-z]+|blue"_s << int(Regex) << u"x"_s << u"Red x x"_s
            << u"Replaced 2 matches of \"gr[a-z]+|blue\""_s;
        QTest::newRow("regular expression, match case")
            << u"Red green BLUE"_s << u"gr[a-z]+|blue"_s << int(Regex | Case) << u"x"_s << u"Red x BLUE"_s
            << u"Replaced 1 match of \"gr[a-z]+|blue\""_s;
        // The pattern "a*" also matches nothing at all, for example in front of "b". Such matches
        // are neither replaced nor counted, which leaves "aaa" and "aa".
        QTest::newRow("empty matches are passed over") << u"aaa b aa"_s << u"a*"_s << int(Regex) << u"-"_s
                                                       << u"- b -"_s << u"Replaced 2 matches of \"a*\""_s;
        // The search has to go on behind the inserted text. If it looked inside "aa" again, it
        // would find "a" without end.
        QTest::newRow("replacement holds the pattern")
            << u"a a"_s << u"a"_s << int(Plain) << u"aa"_s << u"aa aa"_s << u"Replaced 2 matches of \"a\""_s;
        // "GRÜSSE" stays, because "SS" is not taken as equal to "ß". The umlauts and U+1F600 have
        // different lengths in bytes and in characters, so offsets in the wrong unit would spoil
        // the text around a match.
        QTest::newRow("beyond ASCII")
            << u"Grüße, GRÜSSE, grüße \U0001F600"_s << u"grüße"_s << int(Plain) << u"Hallo \U0001F600"_s
            << u"Hallo \U0001F600, GRÜSSE, Hallo \U0001F600 \U0001F600"_s
            << u"Replaced 2 matches of \"grüße\""_s;
        QTest::newRow("not found") << cats << u"bird"_s << int(Plain) << u"x"_s << cats
                                   << u"\"bird\" was not found"_s;
        // The open group makes the expression unusable. The text stays as it is, and the status
        // line tells this case apart from a search without a match.
        QTest::newRow("not a valid expression") << cats << u"(cat"_s << int(Regex) << u"x"_s << cats
                                                << u"\"(cat\" is not a valid regular expression"_s;
    }

    void replaceAllIsOneUndoStep()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(int, flags);
        QFETCH(QString, replacement);
        QFETCH(QString, replaced);
        QFETCH(QString, status);
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtBlog->setText(text);
        TfrmFindReplace &d = OpenFind(w, true);
        // isVisibleTo() asks whether the button would show along with the dialog, so the answer
        // does not depend on the dialog being on screen.
        QVERIFY(d.btnReplaceAll->isVisibleTo(&d));
        SetSearch(d, find, replacement, flags);
        d.btnReplaceAll->click();
        QCOMPARE(w.txtBlog->text(), replaced);
        QCOMPARE(w.StatusText(), status);
        QVERIFY(f.prompts.messages.isEmpty());
        // A single undo has to bring back the whole text. If each replacement were a step of its
        // own, undoing "dog dog dog condog" once would take back just one of the four. Rows that
        // replace nothing have no step to undo.
        if (replaced != text) {
            w.txtBlog->undo();
            QCOMPARE(w.txtBlog->text(), text);
            w.txtBlog->redo();
            QCOMPARE(w.txtBlog->text(), replaced);
        }
    }

    void findNextAndPreviousGoOnFromTheOtherEnd()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtBlog->setText(u"one two One two one"_s);
        // Position 5 lies inside the first "two", so the first search forward finds "One" at 8 and
        // not the match at 0.
        w.txtBlog->setCursorPosition(0, 5);
        TfrmFindReplace &d = OpenFind(w, false);
        QVERIFY(!d.btnReplace->isVisibleTo(&d));
        QVERIFY(!d.txtReplace->isVisibleTo(&d));
        SetSearch(d, u"one"_s, {}, Plain);
        // The matches start at 0, 8 and 16. From 5 the search gives 8 and 16, goes round to 0 and
        // then reaches 8 again.
        const QList<QPair<int, int>> forward{{8, 11}, {16, 19}, {0, 3}, {8, 11}};
        QStringList statuses;
        for (const auto &expected : forward) {
            w.comforts->actFindNext->trigger();
            QCOMPARE(Selection(w.txtBlog), expected);
            statuses << w.StatusText();
        }
        // The third search is the one that passed the end, so it alone mentions going on from the
        // other end.
        QCOMPARE(statuses, (QStringList{u"Found \"one\""_s, u"Found \"one\""_s,
                                        u"Found \"one\" after going on from the other end of the entry"_s,
                                        u"Found \"one\""_s}));
        // Starts from the match at 8, the last one found going forward, so the second step back
        // passes the start and lands on 16.
        const QList<QPair<int, int>> backward{{0, 3}, {16, 19}, {8, 11}};
        for (const auto &expected : backward) {
            w.comforts->actFindPrevious->trigger();
            QCOMPARE(Selection(w.txtBlog), expected);
        }
        // With case matched, "One" at 8 no longer counts. Going back from it gives 0 and then,
        // round the start, 16.
        d.chkMatchCase->setChecked(true);
        w.comforts->actFindPrevious->trigger();
        QCOMPARE(Selection(w.txtBlog), (QPair<int, int>{0, 3}));
        w.comforts->actFindPrevious->trigger();
        QCOMPARE(Selection(w.txtBlog), (QPair<int, int>{16, 19}));

        // Not found: said in the status line, the selection stays, no box.
        d.txtFind->setText(u"three"_s);
        d.btnFindNext->click();
        QCOMPARE(w.StatusText(), u"\"three\" was not found"_s);
        QCOMPARE(Selection(w.txtBlog), (QPair<int, int>{16, 19}));
        QVERIFY(f.prompts.messages.isEmpty());
        QVERIFY(f.prompts.errors.isEmpty());
    }

    void findNextWithoutTextOpensFind()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QVERIFY(!w.comforts->FindDialog());
        w.txtBlog->setText(u"some words here"_s);
        w.txtBlog->setSelection(0, 5, 0, 10);
        w.comforts->actFindNext->trigger();
        QVERIFY(w.comforts->FindDialog());
        QVERIFY(w.comforts->FindDialog()->isVisible());
        // The selection is what it looks for.
        QCOMPARE(w.comforts->FindDialog()->txtFind->text(), u"words"_s);
    }

    void replaceOneAtATime()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtBlog->setText(u"a b a b"_s);
        // The search starts at the cursor, so this makes the "b" at 2 the first match.
        w.txtBlog->setCursorPosition(0, 0);
        TfrmFindReplace &d = OpenFind(w, true);
        SetSearch(d, u"b"_s, u"cc"_s, Plain);
        // The first press finds, each next one replaces the match and finds the next.
        d.btnReplace->click();
        QCOMPARE(w.txtBlog->text(), u"a b a b"_s);
        QCOMPARE(Selection(w.txtBlog), (QPair<int, int>{2, 3}));
        d.btnReplace->click();
        QCOMPARE(w.txtBlog->text(), u"a cc a b"_s);
        // The replacement is one character longer than the match, so the second "b" has moved from
        // 6 to 7.
        QCOMPARE(Selection(w.txtBlog), (QPair<int, int>{7, 8}));
        d.btnReplace->click();
        QCOMPARE(w.txtBlog->text(), u"a cc a cc"_s);
        // The last press still replaces its match; the status speaks of the search that follows,
        // which finds no further "b".
        QCOMPARE(w.StatusText(), u"\"b\" was not found"_s);
        QVERIFY(w.blogChanged);
    }

    void noReplacingWhileTheEntryIsLocked()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtBlog->setText(u"cat cat"_s);
        TfrmFindReplace &d = OpenFind(w, true);
        SetSearch(d, u"cat"_s, u"dog"_s, Plain);
        // Puts the entry in the state it has while it is being posted. Both replace buttons must
        // then leave the text alone and give the reason in the status line.
        w.entryPage.SetLocked(true);
        for (QPushButton *button : {d.btnReplace, d.btnReplaceAll}) {
            button->click();
            QCOMPARE(w.txtBlog->text(), u"cat cat"_s);
            QCOMPARE(w.StatusText(), u"The entry cannot be changed while it is being posted"_s);
        }
        // Finding still works.
        d.btnFindNext->click();
        QCOMPARE(w.StatusText(), u"Found \"cat\""_s);
        w.entryPage.SetLocked(false);
        // The dialog keeps its search text and replacement, so the same button works once the lock
        // is gone.
        d.btnReplaceAll->click();
        QCOMPARE(w.txtBlog->text(), u"dog dog"_s);
    }

    void shortcuts()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QCOMPARE(w.comforts->actFind->shortcut(), QKeySequence(u"Ctrl+F"_s));
        QCOMPARE(w.comforts->actReplace->shortcut(), QKeySequence(u"Ctrl+H"_s));
        QCOMPARE(w.comforts->actFindNext->shortcut(), QKeySequence(u"F3"_s));
        QCOMPARE(w.comforts->actFindPrevious->shortcut(), QKeySequence(u"Shift+F3"_s));
        // In "Ctrl++" the second plus is the key itself.
        QCOMPARE(w.comforts->actZoomIn->shortcut(), QKeySequence(u"Ctrl++"_s));
        QCOMPARE(w.comforts->actZoomOut->shortcut(), QKeySequence(u"Ctrl+-"_s));
        QCOMPARE(w.comforts->actZoomReset->shortcut(), QKeySequence(u"Ctrl+0"_s));
    }

    void countText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("characters");
        QTest::newRow("empty") << QString() << 0 << 0;
        // Two blanks, a tab and a blank are four characters but no word.
        QTest::newRow("blanks only") << u"  \t "_s << 0 << 4;
        QTest::newRow("one word") << u"word"_s << 1 << 4;
        // The lines hold 10, 3 and 4 characters, 17 in all, counting both blanks after "two". CR
        // LF, a lone CR and LF separate words but are not counted.
        QTest::newRow("line ends are no characters") << u"two  words\r\nand\rmore\n"_s << 4 << 17;
        // Tags are not taken out: "<b>bold</b>" is one word of 11 characters, and the blank and
        // "text" make 16.
        QTest::newRow("markup counts as it stands") << u"<b>bold</b> text"_s << 2 << 16;
        // Each U+1F600 counts as one character although QString stores it in two units, so the
        // count is 4 and not the string's size of 6.
        QTest::newRow("beyond the basic plane") << u"\U0001F600 \U0001F600x"_s << 2 << 4;
        // Both special blanks separate words, and each counts as a character like an ordinary
        // blank.
        QTest::newRow("no-break space and ideographic space") << u"a\u00A0b\u3000c"_s << 3 << 5;
    }

    void countText()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QFETCH(int, characters);
        const TTextCount count = CountText(text);
        QCOMPARE(count.words, words);
        QCOMPARE(count.characters, characters);
    }

    // The count line is one text per language, with the singular for one.
    void countLine_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("line");
        QTest::newRow("English, none") << u"C"_s << 0 << 0 << u"0 words, 0 characters"_s;
        QTest::newRow("English, one") << u"C"_s << 1 << 1 << u"1 word, 1 character"_s;
        QTest::newRow("English, many") << u"C"_s << 2 << 12 << u"2 words, 12 characters"_s;
        // "Zeichen" is the same for one and for many, so "Wort" and "Wörter" are what tell the two
        // German forms apart.
        QTest::newRow("German, one") << u"de_DE"_s << 1 << 1 << u"1 Wort, 1 Zeichen"_s;
        QTest::newRow("German, many") << u"de_DE"_s << 2 << 12 << u"2 W\u00f6rter, 12 Zeichen"_s;
    }

    void countLine()
    {
        QFETCH(QString, locale);
        QFETCH(int, words);
        QFETCH(int, characters);
        QFETCH(QString, line);
        // The line is built while the translators are installed, and they are deleted before the
        // comparison. Deleting a QTranslator takes it out of the application, and a failing
        // QCOMPARE returns at once, so the other order could leave German texts for later tests.
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(locale));
        const QString shown = TextCountLine({words, characters});
        qDeleteAll(installed);
        QCOMPARE(shown, line);
    }

    void countFollowsTyping()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QCOMPARE(w.comforts->lblTextCount->text(), u"0 words, 0 characters"_s);
        w.txtBlog->setText(u"Hello there"_s);
        // QTRY_COMPARE keeps the event loop running until the text matches or time runs out, so
        // the count may follow the change with a delay.
        QTRY_COMPARE(w.comforts->lblTextCount->text(), u"2 words, 11 characters"_s);
        w.txtBlog->setText(u"x"_s);
        QTRY_COMPARE(w.comforts->lblTextCount->text(), u"1 word, 1 character"_s);
        // Screen readers are given the same text as the label shows.
        QCOMPARE(w.comforts->lblTextCount->accessibleDescription(), u"1 word, 1 character"_s);
    }

    void zoomIsRemembered()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        // Goes through f.window on each call, because the window is replaced halfway through the
        // test and w then refers to a destroyed one.
        const auto zoom = [&] {
            return int(f.window->txtBlog->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
        };
        w.comforts->actZoomIn->trigger();
        w.comforts->actZoomIn->trigger();
        w.comforts->actZoomIn->trigger();
        w.comforts->actZoomOut->trigger();
        // Three steps in and one out leave a zoom of 2.
        QCOMPARE(zoom(), 2);
        // The editor's own zoom (Ctrl and the mouse wheel) is remembered as well.
        w.txtBlog->zoomIn();
        // This zoom did not come from the zoom actions, so the setting has to follow the editor
        // itself.
        QCOMPARE(w.settings.editorZoom, 3);
        w.txtBlog->zoomOut();
        QCOMPARE(w.settings.editorZoom, 2);
        f.stop();
        // The settings file is checked after stop(), because destroying the window writes it.
        QVERIFY(ReadBytes(f.path(u"quillstep.xml"_s)).contains("<editor zoom=\"2\"/>\r\n"));

        f.start();
        QCOMPARE(zoom(), 2);
        f.window->comforts->actZoomReset->trigger();
        QCOMPARE(zoom(), 0);
        f.stop();
        // A zoom of 0 is not stored: the whole editor element is left out.
        QVERIFY(!ReadBytes(f.path(u"quillstep.xml"_s)).contains("<editor"));
    }

    void titleNamesTheDraftAndMarksChanges()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QCOMPARE(w.windowTitle(), u"Quillstep"_s);
        w.txtBlog->setText(u"text"_s);
        QVERIFY(w.blogChanged);
        // Without a draft the title stays the program's name.
        QCOMPARE(w.windowTitle(), u"Quillstep"_s);
        // Saving gives the entry a file name and clears the change mark, so the title shows the
        // name without a star.
        f.saveAs(u"notes.blog"_s);
        QCOMPARE(w.windowTitle(), u"notes.blog \u2014 Quillstep"_s);
        // A change to the entry's title counts as a change just as one to the body does.
        w.txtTitle->setText(u"A title"_s);
        QCOMPARE(w.windowTitle(), u"notes.blog* \u2014 Quillstep"_s);
        w.fileSaveExecute();
        QCOMPARE(w.windowTitle(), u"notes.blog \u2014 Quillstep"_s);
        w.txtBlog->append(u" more"_s);
        QCOMPARE(w.windowTitle(), u"notes.blog* \u2014 Quillstep"_s);
        // The appended text is not saved, so New asks about it. The answer No gives the text up,
        // and the window title loses the draft's name.
        f.prompts.questionAnswers = {QMessageBox::No};
        w.New1Click();
        QCOMPARE(w.windowTitle(), u"Quillstep"_s);

        WriteDraft(f.path(u"other.blog"_s), "Body");
        f.open(f.path(u"other.blog"_s));
        // Filling the window from a file does not count as a change, so there is no star.
        QCOMPARE(w.windowTitle(), u"other.blog \u2014 Quillstep"_s);
    }

    void recentDraftsNewestFirst()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QVERIFY(w.mnuBlog->actions().contains(w.comforts->mnuRecentDrafts->menuAction()));
        emit w.comforts->mnuRecentDrafts->aboutToShow();
        // With no drafts to list, the menu holds one disabled item in place of an empty menu.
        QCOMPARE(w.comforts->mnuRecentDrafts->actions().size(), 1);
        QCOMPARE(w.comforts->mnuRecentDrafts->actions().at(0)->text(), u"No recent drafts"_s);
        QVERIFY(!w.comforts->mnuRecentDrafts->actions().at(0)->isEnabled());
        // Twelve saves are two more than the menu keeps. d11 down to d2 remain, newest first, and
        // d0 and d1 drop out.
        for (int i = 0; i < 12; ++i) {
            w.txtBlog->setText(u"entry %1"_s.arg(i));
            f.saveAs(u"d%1.blog"_s.arg(i));
        }
        QStringList expected;
        for (int i = 11; i >= 2; --i)
            expected << f.path(u"d%1.blog"_s.arg(i));
        QCOMPARE(RecentMenuPaths(w), expected);
        QCOMPARE(w.comforts->mnuRecentDrafts->actions().size(), 10);

        // Opening one moves it to the top.
        f.open(f.path(u"d5.blog"_s));
        // An opened draft moves instead of being listed twice, so the menu still has ten items.
        expected.removeAll(f.path(u"d5.blog"_s));
        expected.prepend(f.path(u"d5.blog"_s));
        QCOMPARE(RecentMenuPaths(w), expected);
        // The ampersand marks the key that picks the item: 1 for the first, and 0 for the tenth,
        // whose number is written "1&0".
        QCOMPARE(w.comforts->mnuRecentDrafts->actions().at(0)->text(), u"&1 "_s + f.path(u"d5.blog"_s));
        QCOMPARE(w.comforts->mnuRecentDrafts->actions().at(9)->text(), u"1&0 "_s + f.path(u"d2.blog"_s));

        // Choosing one opens it.
        w.comforts->mnuRecentDrafts->actions().at(3)->trigger();
        // The order is now d5, d11, d10, d9, so index 3 is d9, which was saved with the text
        // "entry 9".
        QCOMPARE(w.draftFileName, expected.at(3));
        QCOMPARE(w.txtBlog->text(), u"entry 9"_s);
        f.stop();

        // They are kept for the next run.
        f.start();
        // Choosing d9 moved it to the top before the window closed, and the next run has to show
        // that order. The new window is reached through f.window because w ended with the old one.
        expected.move(3, 0);
        QCOMPARE(RecentMenuPaths(*f.window), expected);
    }

    void missingRecentDraftIsDropped()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        f.saveAs(u"gone.blog"_s);
        f.saveAs(u"kept.blog"_s);
        QVERIFY(QFile::remove(f.path(u"gone.blog"_s)));
        // Opening another draft over this text would normally raise the save question. That no
        // question is recorded shows that the missing file is noticed first.
        w.txtBlog->setText(u"unsaved"_s);
        emit w.comforts->mnuRecentDrafts->aboutToShow();
        // The newest draft is on top, so index 1 is gone.blog, the first one saved.
        w.comforts->mnuRecentDrafts->actions().at(1)->trigger();
        QCOMPARE(w.StatusText(),
                 u"The draft %1 no longer exists; it was removed from the recent drafts"_s.arg(
                     f.path(u"gone.blog"_s)));
        QVERIFY(f.prompts.messages.isEmpty());
        QVERIFY(f.prompts.questions.isEmpty());
        QVERIFY(f.prompts.errors.isEmpty());
        QCOMPARE(w.txtBlog->text(), u"unsaved"_s);
        QCOMPARE(RecentMenuPaths(w), QStringList{f.path(u"kept.blog"_s)});
    }

    void recentDraftAsksAboutAChangedEntry()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtBlog->setText(u"saved"_s);
        f.saveAs(u"a.blog"_s);
        w.txtBlog->setText(u"changed"_s);
        emit w.comforts->mnuRecentDrafts->aboutToShow();
        w.comforts->mnuRecentDrafts->actions().at(0)->trigger(); // cancelled
        QCOMPARE(f.prompts.questions, QStringList{u"Blog has changed, do you want to save changes?"_s});
        QCOMPARE(w.txtBlog->text(), u"changed"_s);
        // The answer No gives up the changed text, so the draft is read from its file again and
        // the entry counts as unchanged.
        f.prompts.questionAnswers = {QMessageBox::No};
        w.comforts->mnuRecentDrafts->actions().at(0)->trigger();
        QCOMPARE(w.txtBlog->text(), u"saved"_s);
        QVERIFY(!w.blogChanged);
    }

    void fileNamedAtStart_data()
    {
        // Covers how a recovery copy and a file named at start get along. The columns give whether
        // a copy exists, the answers in order, the questions expected, the body shown at the end
        // and whether the named file was opened.
        QTest::addColumn<bool>("recoveryCopy");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("opened");
        const QString recover =
            u"An entry that was not saved was kept when the program last ended. Do you want to restore it?"_s;
        const QString save = u"Blog has changed, do you want to save changes?"_s;
        QTest::newRow("no recovery copy")
            << false << QList<QMessageBox::StandardButton>{} << QStringList{} << u"From the file"_s << true;
        QTest::newRow("recovery copy declined") << true << QList<QMessageBox::StandardButton>{QMessageBox::No}
                                                << QStringList{recover} << u"From the file"_s << true;
        // A restored entry counts as changed, so opening the named file over it asks the save
        // question. Here No drops the recovered text in favour of the file.
        QTest::newRow("recovery restored, then given up for the file")
            << true << QList{QMessageBox::Yes, QMessageBox::No} << QStringList{recover, save}
            << u"From the file"_s << true;
        // Cancel at the second question keeps the recovered text, and the entry has no draft file
        // name.
        QTest::newRow("recovery restored, the file cancelled")
            << true << QList{QMessageBox::Yes, QMessageBox::Cancel} << QStringList{recover, save}
            << u"Recovered"_s << false;
    }

    void fileNamedAtStart()
    {
        QFETCH(bool, recoveryCopy);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QString, body);
        QFETCH(bool, opened);
        Fixture f;
        // Both files are written before the window is made, because recovery.blog in the program
        // folder is what brings up the restore question.
        if (recoveryCopy)
            WriteDraft(f.path(u"recovery.blog"_s), "Recovered");
        WriteDraft(f.path(u"notes.blog"_s), "From the file");
        // The answers are queued before the window exists, so they are ready whether it asks while
        // being built or while opening the file.
        f.prompts.questionAnswers.assign(answers.begin(), answers.end());
        TfrmQuillstep &w = f.start();
        // A relative name is taken from the current folder.
        const QString previous = QDir::currentPath();
        // The file is named without a folder, so the current folder must be the temporary one
        // during the call. It is set back before the checks, since a failing QCOMPARE returns at
        // once and would leave the process in a folder about to be removed.
        QDir::setCurrent(f.dir.path());
        w.OpenStartFile(u"notes.blog"_s);
        QDir::setCurrent(previous);
        QCOMPARE(f.prompts.questions, questions);
        QCOMPARE(w.txtBlog->text(), body);
        // The name is kept as a full path, so it still holds after the current folder has changed
        // back.
        QCOMPARE(w.draftFileName, opened ? f.path(u"notes.blog"_s) : QString());
        QCOMPARE(w.windowTitle(), opened ? u"notes.blog \u2014 Quillstep"_s : u"Quillstep"_s);
    }

    void missingFileNamedAtStart()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.OpenStartFile(f.path(u"absent.blog"_s));
        // Asks for exactly one report and accepts it as an error or as a message. The missing file
        // must not become the current draft or enter the recent drafts.
        QCOMPARE(f.prompts.errors.size() + f.prompts.messages.size(), 1);
        QVERIFY(w.draftFileName.isEmpty());
        QVERIFY(RecentMenuPaths(w).isEmpty());
    }
};

// The windows need an application object that supports widgets, which QTEST_MAIN sets up and the
// variant without a GUI does not.
QTEST_MAIN(TestEditorComforts)
#include "tst_editorcomforts.moc"
