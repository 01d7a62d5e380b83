/*
 * Checks that markup commands change the right text in a Scintilla editor and leave the selection
 * where the user expects it. A data row gives a text and a selection in QString positions; the
 * helpers turn these into the byte positions Scintilla works with, the command is looked up by its
 * action name and applied, and text and selection are compared. The text must be loaded before the
 * selection is set, since positions refer to it. A plain QsciScintilla gets HTML, while
 * TBlogEditor carries a format that decides between HTML and Markdown.
 */
#include "gui/edit/MarkupCommands.h"
#include "gui/widgets/BlogEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The editor as the main window sets it up: CR LF line ends.
std::unique_ptr<QsciScintilla> MakeEditor(const QString &text)
{
    auto editor = std::make_unique<QsciScintilla>();
    editor->setEolMode(QsciScintilla::EolWindows);
    editor->setText(text);
    // setEolMode governs only line ends entered later, so text already loaded is converted
    // separately. Rows should be written with CR LF from the start: a lone LF would grow to two
    // characters here and shift every position after it.
    editor->convertEols(QsciScintilla::EolWindows);
    return editor;
}

// Byte position of a character position, worked out from the text itself, so that the tests do
// not rely on the conversions under test.
long BytePos(const QString &text, int charPos)
{
    // Counts UTF-16 units in and UTF-8 bytes out: é is one unit and two bytes, an emoji two units
    // and four bytes. In "héllo wörld\r\nçà cat" position 16 has four accented letters before it,
    // which gives byte 20. A position between the two halves of an emoji has no meaningful byte
    // position.
    return long(text.left(charPos).toUtf8().size());
}

void SelectByBytes(QsciScintilla *editor, const QString &text, int anchor, int caret)
{
    // The anchor may lie after the caret, which makes a selection drawn from right to left. The
    // text passed in must equal the editor's content, or the bytes are counted on the wrong
    // string.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, BytePos(text, anchor), BytePos(text, caret));
}

// Types text key by key; QTest::keyClicks takes only ASCII.
void Type(QWidget *widget, const QString &text)
{
    // Goes by UTF-16 unit, so a character outside the basic plane would arrive as two separate
    // halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestMarkup : public QObject
{
    Q_OBJECT

private slots:
    void wrap_data()
    {
        // Anchor and caret are positions in text, in the order the user set them. selStart and
        // selEnd are positions in expected, with the smaller first.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");

        const QString digits = u"0123456789abcdef"_s;
        // The caret moves by the length of the opening tag: 10 + 3 = 13, between the two tags.
        QTest::newRow("bold at caret")
            << digits << 10 << 10 << QStringList{u"formatBold"_s} << u"0123456789<b></b>abcdef"_s << 13 << 13;
        QTest::newRow("italic word") << u"the cat sat"_s << 4 << 7 << QStringList{u"formatItalic"_s}
                                     << u"the <i>cat</i> sat"_s << 7 << 10;
        // After the first wrap the word alone is selected, at 7 to 10, so the second pair goes
        // inside the first and the selection moves on to 10 to 13.
        QTest::newRow("bold twice") << u"the cat sat"_s << 4 << 7
                                    << QStringList{u"formatBold"_s, u"formatBold"_s}
                                    << u"the <b><b>cat</b></b> sat"_s << 10 << 13;
        // The selection ends at 8 because CR LF counts as two: 3 + 2 + 3. The opening div is 18
        // characters long, which gives 18 to 26.
        QTest::newRow("left over two lines")
            << u"one\r\ntwo\r\nthree"_s << 0 << 8 << QStringList{u"alineLeft"_s}
            << u"<div align=\"left\">one\r\ntwo</div>\r\nthree"_s << 18 << 26;
        // The opening includes a line break: <ul>, CR LF and <li> make 4 + 2 + 4 = 10 characters.
        QTest::newRow("bullet points") << u"milk"_s << 0 << 4 << QStringList{u"formatBullet"_s}
                                       << u"<ul>\r\n<li>milk</li>\r\n</ul>"_s << 10 << 14;
        QTest::newRow("numbered list") << u"x milk"_s << 2 << 6 << QStringList{u"formatList"_s}
                                       << u"x <ol>\r\n<li>milk</li>\r\n</ol>"_s << 12 << 16;
        QTest::newRow("underline") << u"ab"_s << 0 << 2 << QStringList{u"formatUnderline"_s} << u"<u>ab</u>"_s
                                   << 3 << 5;
        QTest::newRow("center") << u"ab"_s << 0 << 2 << QStringList{u"alineCenter"_s}
                                << u"<center>ab</center>"_s << 8 << 10;
        QTest::newRow("right") << u"ab"_s << 1 << 1 << QStringList{u"alineRight"_s}
                               << u"a<div align=\"right\"></div>b"_s << 20 << 20;
        QTest::newRow("justify") << u"ab"_s << 0 << 1 << QStringList{u"alineJustify"_s}
                                 << u"<div align=\"justify\">a</div>b"_s << 21 << 22;
        QTest::newRow("heading 3") << u"Title"_s << 0 << 5 << QStringList{u"header3"_s} << u"<H3>Title</H3>"_s
                                   << 4 << 9;
        // The capital H belongs to this action's name, as the command table test also shows.
        QTest::newRow("heading 6") << u"T"_s << 0 << 1 << QStringList{u"Header6"_s} << u"<H6>T</H6>"_s << 4
                                   << 5;
        QTest::newRow("heading 8") << u"T"_s << 1 << 1 << QStringList{u"header8"_s} << u"T<H8></H8>"_s << 5
                                   << 5;
        // Selected from right to left: the same result as from left to right.
        QTest::newRow("backwards selection") << u"the cat sat"_s << 7 << 4 << QStringList{u"formatBold"_s}
                                             << u"the <b>cat</b> sat"_s << 7 << 10;
        // Positions count characters, not the editor's UTF-8 bytes; a line break counts as two.
        QTest::newRow("non-ascii before selection")
            << u"héllo wörld\r\nçà cat"_s << 16 << 19 << QStringList{u"formatItalic"_s}
            << u"héllo wörld\r\nçà <i>cat</i>"_s << 19 << 22;
        QTest::newRow("non-ascii selected")
            << u"Grüße 😀 x"_s << 0 << 8 << QStringList{u"formatBold"_s} << u"<b>Grüße 😀</b> x"_s << 3 << 11;
        // The opening is 18 units but 21 bytes long, so a selection moved by the wrong measure
        // would miss the x.
        QTest::newRow("non-ascii in opening")
            << u"x"_s << 0 << 1 << QStringList{u"custom"_s} << u"<span title=\"é😀\">x</span>"_s << 18 << 19;
        QTest::newRow("empty editor") << QString() << 0 << 0 << QStringList{u"formatBullet"_s}
                                      << u"<ul>\r\n<li></li>\r\n</ul>"_s << 10 << 10;
    }

    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QStringList, actions);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);

        auto editor = MakeEditor(text);
        SelectByBytes(editor.get(), text, anchor, caret);
        // Checked before any command runs, so that a faulty conversion shows up here and not as a
        // faulty wrap. Start and end are ordered even when the selection was made backwards.
        QCOMPARE(SelStart(editor.get()), std::min(anchor, caret));
        QCOMPARE(SelEnd(editor.get()), std::max(anchor, caret));

        for (const QString &action : actions) {
            // The name custom is not in the command table; it marks the row that calls
            // WrapSelection directly, with an opening no table command has.
            if (action == u"custom"_s) {
                WrapSelection(editor.get(), u"<span title=\"é😀\">"_s, u"</span>"_s);
                continue;
            }
            const TMarkupCommand *command = FindMarkupCommand(action);
            // An unknown action gives a null pointer, and QVERIFY2 leaves the test before it is
            // dereferenced.
            QVERIFY2(command, qPrintable(action));
            ApplyMarkupCommand(editor.get(), *command);
        }

        QCOMPARE(editor->text(), expected);
        QCOMPARE(SelStart(editor.get()), selStart);
        QCOMPARE(SelEnd(editor.get()), selEnd);
        // Only the wrapped text may be selected, without its tags. For a bare caret both sides are
        // empty.
        QCOMPARE(editor->selectedText(), expected.mid(selStart, selEnd - selStart));
        // The editor's own byte positions agree with the character positions.
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
                 BytePos(expected, selStart));
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND), BytePos(expected, selEnd));
    }

    // In a Markdown entry the commands with a Markdown form put it in; the others keep their HTML.
    void markdownForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");

        // Inline forms keep the selection on the words, moved by the length of the opening marker:
        // 2 to 5 becomes 4 to 7 after two asterisks.
        QTest::newRow("bold on a selection")
            << u"a big cat"_s << 2 << 5 << u"formatBold"_s << u"a **big** cat"_s << 4 << 7;
        QTest::newRow("bold at the caret") << u"ab"_s << 1 << 1 << u"formatBold"_s << u"a****b"_s << 3 << 3;
        QTest::newRow("italic") << u"a big cat"_s << 6 << 9 << u"formatItalic"_s << u"a big *cat*"_s << 7
                                << 10;
        QTest::newRow("underline keeps its HTML")
            << u"a big cat"_s << 2 << 5 << u"formatUnderline"_s << u"a <u>big</u> cat"_s << 5 << 8;
        QTest::newRow("alignment keeps its HTML")
            << u"x"_s << 0 << 1 << u"alineCenter"_s << u"<center>x</center>"_s << 8 << 9;
        // A bare caret stays at the same letter: 9 plus the two characters of the bullet is 11.
        QTest::newRow("bullets on the caret's line")
            << u"one\r\ntwo words\r\nthree"_s << 9 << 9 << u"formatBullet"_s
            << u"one\r\n- two words\r\nthree"_s << 11 << 11;
        // A selection is widened to the start of its first line, while its end stays at the same
        // letter. Here 1 becomes 0, and 7 moves past two bullets of two characters to 11.
        QTest::newRow("bullets on every selected line")
            << u"one\r\ntwo\r\nthree"_s << 1 << 7 << u"formatBullet"_s << u"- one\r\n- two\r\nthree"_s << 0
            << 11;
        // The selection ends at 5, the start of the second line, which gets no bullet. Its new end
        // is that of the first line: 3 characters plus the bullet's 2.
        QTest::newRow("a selection ending at a line start leaves that line")
            << u"one\r\ntwo\r\nthree"_s << 0 << 5 << u"formatBullet"_s << u"- one\r\ntwo\r\nthree"_s << 0
            << 5;
        // Three markers of three characters each move the end from 7 to 16.
        QTest::newRow("numbered list counts up")
            << u"a\r\nb\r\nc"_s << 0 << 7 << u"formatList"_s << u"1. a\r\n2. b\r\n3. c"_s << 0 << 16;
        QTest::newRow("numbered list on an empty line")
            << QString() << 0 << 0 << u"formatList"_s << u"1. "_s << 3 << 3;
        QTest::newRow("heading 1") << u"Title"_s << 2 << 2 << u"header1"_s << u"# Title"_s << 4 << 4;
        QTest::newRow("heading 6, spelled with a capital")
            << u"x\r\nTitle"_s << 3 << 8 << u"Header6"_s << u"x\r\n###### Title"_s << 3 << 15;
        // Markdown has six heading levels, so levels 7 and 8 have only their HTML.
        QTest::newRow("heading 7 keeps its HTML")
            << u"T"_s << 0 << 1 << u"header7"_s << u"<H7>T</H7>"_s << 4 << 5;
        QTest::newRow("non-ASCII line") << u"\u00e9t\u00e9 \U0001F600"_s << 1 << 1 << u"formatBullet"_s
                                        << u"- \u00e9t\u00e9 \U0001F600"_s << 3 << 3;
    }

    void markdownForms()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);

        TBlogEditor editor;
        // The format is a property of the editor, not of the command: the same command object is
        // applied below after the switch to HTML and gives the other form.
        editor.SetFormat(EntryFormat::Markdown);
        editor.setText(text);
        SelectByBytes(&editor, text, anchor, caret);
        const TMarkupCommand *command = FindMarkupCommand(action);
        QVERIFY2(command, qPrintable(action));
        ApplyMarkupCommand(&editor, *command);
        QCOMPARE(editor.text(), expected);
        QCOMPARE(SelStart(&editor), selStart);
        QCOMPARE(SelEnd(&editor), selEnd);

        // The same command in an HTML entry puts in its HTML.
        editor.SetFormat(EntryFormat::Html);
        // Reloading the text undoes the first command, so the row's positions are valid again; the
        // selection then has to be set anew. Only the opening is looked for, as the exact HTML
        // results are the business of the wrap rows.
        editor.setText(text);
        SelectByBytes(&editor, text, anchor, caret);
        ApplyMarkupCommand(&editor, *command);
        QVERIFY(editor.text().contains(command->opening));
    }

    // An address that would not survive bare in a Markdown link is put in angle brackets.
    void markdownDestination_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("destination");
        QTest::newRow("plain") << u"http://example.org/a?b=1&c"_s << u"http://example.org/a?b=1&c"_s;
        QTest::newRow("space") << u"my page.html"_s << u"<my page.html>"_s;
        QTest::newRow("parenthesis") << u"wiki/A_(b)"_s << u"<wiki/A_(b)>"_s;
        QTest::newRow("angle brackets and backslash") << u"a<b>\\ c"_s << u"<a\\<b\\>\\\\ c>"_s;
        // An empty address stays empty and does not become a pair of angle brackets.
        QTest::newRow("empty") << QString() << QString();
    }

    void markdownDestination()
    {
        QFETCH(QString, address);
        QFETCH(QString, destination);
        QCOMPARE(MarkdownDestination(address), destination);
    }

    // With nothing selected the caret ends between the tags, so typing goes inside them.
    void typingAfterEmptyWrap()
    {
        auto editor = MakeEditor(u"ab"_s);
        SelectByBytes(editor.get(), u"ab"_s, 1, 1);
        // The caret moves from 1 to 4, just after <b>. The two-byte ü then has to leave it in the
        // right place for the exclamation mark.
        WrapInTag(editor.get(), u"b"_s);
        Type(editor.get(), u"ü!"_s);
        QCOMPARE(editor->text(), u"a<b>ü!</b>b"_s);
    }

    // The command table: every action of the Format menu, with its texts.
    void commandTable()
    {
        QStringList names;
        for (const TMarkupCommand &command : MarkupCommands())
            names << command.action;
        // The comparison covers order as well as names, so moving a command within the table also
        // fails here.
        QCOMPARE(names,
                 (QStringList{u"formatBold"_s, u"formatItalic"_s, u"formatUnderline"_s, u"formatBullet"_s,
                              u"formatList"_s, u"alineLeft"_s, u"alineCenter"_s, u"alineRight"_s,
                              u"alineJustify"_s, u"header1"_s, u"header2"_s, u"header3"_s, u"header4"_s,
                              u"header5"_s, u"Header6"_s, u"header7"_s, u"header8"_s}));
        // The list check above ends the test on a mismatch, so header7 is known to be in the table
        // when the returned pointer is used.
        QCOMPARE(FindMarkupCommand(u"header7"_s)->opening, u"<H7>"_s);
        QCOMPARE(FindMarkupCommand(u"header7"_s)->closing, u"</H7>"_s);
        QCOMPARE(HeadingCommand(2).opening, u"<H2>"_s);
        // A name outside the table yields null, which callers have to check for.
        QVERIFY(!FindMarkupCommand(u"formatLink"_s));
    }

    // The command works on the editor it is given, wherever the focus is.
    void focusElsewhere()
    {
        // The window owns both children and deletes them when it goes out of scope, so neither
        // needs deleting here.
        QWidget window;
        auto *title = new QLineEdit(u"title"_s, &window);
        auto *editor = new QsciScintilla(&window);
        editor->setText(u"cat"_s);
        window.show();
        title->setFocus();
        // Gives the focused field a selection of its own: a command that followed the focus would
        // wrap title instead of cat. Selecting in the editor afterwards goes through a Scintilla
        // message and does not ask for the focus.
        title->selectAll();
        SelectByBytes(editor, u"cat"_s, 0, 3);
        WrapInTag(editor, u"b"_s);
        QCOMPARE(editor->text(), u"<b>cat</b>"_s);
        QCOMPARE(title->text(), u"title"_s);
    }
};

// Creates a full QApplication, which the editor and the other widgets need before they can be
// constructed.
QTEST_MAIN(TestMarkup)
#include "tst_markup.moc"
