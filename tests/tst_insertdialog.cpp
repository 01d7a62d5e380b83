#include "gui/edit/InsertDialog.h"
#include "gui/edit/MarkupCommands.h"
#include "gui/widgets/BlogEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Scintilla counts positions in UTF-8 bytes, while the test rows count characters. In "ça va",
// character 3 is byte 4, because ç takes two bytes.
long BytePos(const QString &text, int charPos)
{
    return long(text.left(charPos).toUtf8().size());
}

// Types text key by key; QTest::keyClicks takes only ASCII.
void Type(QWidget *widget, const QString &text)
{
    // The key code is left unknown because the line edit takes its input from the event's text,
    // which works for characters such as é too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What the dialog showed when it opened.
struct Shown
{
    // Filled while the dialog is open, since the tests get control back only after it has closed.
    QString caption, group, label1, label2, url, text;
    QString urlName, textName; // accessible names
    bool modal = false, defaultButton = false;
    QSize size, minimumSize, maximumSize;
    QWidget *parent = nullptr;
};

// Runs the real dialog modally; once it is up, records what it shows, types into the fields
// whose texts are given (others keep what they offer) and presses Enter or Escape.
InsertDialogRunner TypeAndClose(Shown *shown, std::optional<QString> url, std::optional<QString> text,
                                bool accept)
{
    // The lambda copies its captures, including the pointer shown, so the Shown object must live
    // until the runner has finished.
    return [=](TfrmInsert &dialog) {
        // exec() blocks, so the work is queued first and runs once the dialog's event loop starts.
        // Capturing the dialog by reference is fine because exec() does not return before this
        // callback has closed it.
        QTimer::singleShot(0, &dialog, [=, &dialog] {
            *shown = {dialog.windowTitle(),
                      dialog.gbInsertLink->title(),
                      dialog.Label1->text(),
                      dialog.Label2->text(),
                      dialog.txtURL->text(),
                      dialog.txttxt->text(),
                      QAccessible::queryAccessibleInterface(dialog.txtURL)->text(QAccessible::Name),
                      QAccessible::queryAccessibleInterface(dialog.txttxt)->text(QAccessible::Name),
                      dialog.isModal(),
                      dialog.Button1->isDefault(),
                      dialog.size(),
                      dialog.minimumSize(),
                      dialog.maximumSize(),
                      dialog.parentWidget()};
            // An absent value leaves the field alone, whereas an empty string clears it.
            if (url) {
                // With everything selected, the first typed character replaces the old content.
                dialog.txtURL->selectAll();
                Type(dialog.txtURL, *url);
                // Typing an empty string sends no keys and would leave the selected text in place,
                // so Delete removes it.
                if (url->isEmpty())
                    QTest::keyClick(dialog.txtURL, Qt::Key_Delete);
            }
            if (text) {
                dialog.txttxt->selectAll();
                Type(dialog.txttxt, *text);
                if (text->isEmpty())
                    QTest::keyClick(dialog.txttxt, Qt::Key_Delete);
            }
            // The key goes to the URL field, not to a button, so Enter has to reach the default
            // button and Escape the dialog itself.
            QTest::keyClick(dialog.txtURL, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        return dialog.exec();
    };
}

} // namespace

class TestInsertDialog : public QObject
{
    Q_OBJECT

private slots:
    // Positions anchor and caret refer to the text before the command, selStart and selEnd to the
    // text after it. For a link, the link text should end up selected; for an image, whatever was
    // selected before.
    void insert_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<std::optional<QString>>("linkText");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");

        using S = std::optional<QString>;
        // An empty optional: the field keeps what the dialog offers.
        const S keep;
        // The selection starts after "click " (6), the opening quote of href (9 more), the address
        // (9) and its closing two characters: 6 + 9 + 9 + 2 = 26. The four letters of "here" end
        // it at 30.
        QTest::newRow("link on selection, text as offered")
            << false << u"click here now"_s << 6 << 10 << S(u"page.html"_s) << keep << true << u"here"_s
            << u"click <a href=\"page.html\">here</a> now"_s << 26 << 30;
        QTest::newRow("link without selection, typed text")
            << false << u"see "_s << 4 << 4 << S(u"http://x"_s) << S(u"docs"_s) << true << QString()
            << u"see <a href=\"http://x\">docs</a>"_s << 23 << 27;
        // With no text, the tag pair stays empty and the caret lands between its halves: 1 + 9 + 7
        // + 2 = 19, start and end alike.
        QTest::newRow("link without selection, empty text")
            << false << u"ab"_s << 1 << 1 << keep << keep << true << QString()
            << u"a<a href=\"http://\"></a>b"_s << 19 << 19;
        QTest::newRow("link with changed text")
            << false << u"a here b"_s << 2 << 6 << S(u"u"_s) << S(u"there"_s) << true << u"here"_s
            << u"a <a href=\"u\">there</a> b"_s << 14 << 19;
        QTest::newRow("link text emptied") << false << u"a here b"_s << 2 << 6 << S(u"u"_s) << S(QString())
                                           << true << u"here"_s << u"a <a href=\"u\"></a> b"_s << 14 << 14;
        // The line break is two characters, so the selected text is four long and must survive the
        // single-line text field unchanged: 12 + 4 = 16.
        QTest::newRow("link over a line break") << false << u"a\r\nb"_s << 0 << 4 << S(u"u"_s) << keep << true
                                                << u"a\r\nb"_s << u"<a href=\"u\">a\r\nb</a>"_s << 12 << 16;
        // The anchor lies behind the caret, so the selection runs backwards. The expected 20 is in
        // characters; in bytes the same place would be 22, as ç and é take two each.
        QTest::newRow("link with non-ascii text")
            << false << u"ça va"_s << 5 << 3 << S(u"é.html"_s) << keep << true << u"va"_s
            << u"ça <a href=\"é.html\">va</a>"_s << 20 << 22;
        // Quotes, angle brackets and ampersands go into the markup exactly as typed.
        QTest::newRow("link not escaped")
            << false << u""_s << 0 << 0 << S(u"a\"b"_s) << S(u"<i>&</i>"_s) << true << QString()
            << u"<a href=\"a\"b\"><i>&</i></a>"_s << 14 << 22;
        QTest::newRow("link cancelled") << false << u"click here now"_s << 6 << 10 << S(u"page.html"_s)
                                        << S(u"x"_s) << false << u"here"_s << u"click here now"_s << 6 << 10;
        // The caret ends up behind the whole tag: 1 + 10 + 10 + 7 + 5 + 2 = 35.
        QTest::newRow("image without selection")
            << true << u"ab"_s << 1 << 1 << S(u"pics/p.png"_s) << S(u"photo"_s) << true << QString()
            << u"a<img src=\"pics/p.png\" alt=\"photo\">b"_s << 35 << 35;
        // The selected word is neither replaced nor offered as ALT text. The tag goes in front of
        // it, and the word stays selected, moved from 4 to 28.
        QTest::newRow("image before selection")
            << true << u"the cat"_s << 4 << 7 << S(u"c.png"_s) << keep << true << QString()
            << u"the <img src=\"c.png\" alt=\"\">cat"_s << 28 << 31;
        QTest::newRow("image cancelled") << true << u"the cat"_s << 4 << 7 << S(u"c.png"_s) << S(u"x"_s)
                                         << false << QString() << u"the cat"_s << 4 << 7;
    }

    void insert()
    {
        QFETCH(bool, image);
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(std::optional<QString>, url);
        QFETCH(std::optional<QString>, linkText);
        QFETCH(bool, accept);
        QFETCH(QString, offered);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);

        QWidget window;
        auto *editor = new QsciScintilla(&window);
        // Matches the CRLF used in the row with a line break.
        editor->setEolMode(QsciScintilla::EolWindows);
        editor->setText(text);
        window.show();
        // Takes the anchor first and the caret second, so rows can also select backwards.
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, BytePos(text, anchor), BytePos(text, caret));

        Shown shown;
        const InsertDialogRunner run = TypeAndClose(&shown, url, linkText, accept);
        if (image)
            formatImageExecute(editor, &window, run);
        else
            formatLinkExecute(editor, &window, run);

        // The offered text was recorded before any typing, so it shows what the command put into
        // the field from the selection.
        QCOMPARE(shown.text, offered);
        QCOMPARE(shown.url, u"http://"_s);
        QCOMPARE(shown.parent, &window);
        QCOMPARE(editor->text(), expected);
        QCOMPARE(SelStart(editor), selStart);
        QCOMPARE(SelEnd(editor), selEnd);
        // Checks that the positions and the selected text agree, which would fail if characters
        // and bytes were mixed up.
        QCOMPARE(editor->selectedText(), expected.mid(selStart, selEnd - selStart));
        // Nothing of the dialog is left behind.
        QCOMPARE(window.findChildren<TfrmInsert *>().size(), 0);
    }

    // In a Markdown entry a link is [text](address) and a picture ![text](address).
    void insertInMarkdown_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::newRow("link on a selection") << false << u"click here now"_s << 6 << 10 << u"page.html"_s
                                             << u"click [here](page.html) now"_s << 7 << 11;
        QTest::newRow("picture") << true << u"ab"_s << 1 << 1 << u"p.png"_s << u"a![](p.png)b"_s << 11 << 11;
        QTest::newRow("link to an address with a space and parentheses")
            << false << u"x"_s << 0 << 1 << u"a b(c).html"_s << u"[x](<a b(c).html>)"_s << 1 << 2;
    }

    void insertInMarkdown()
    {
        QFETCH(bool, image);
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);

        QWidget window;
        auto *editor = new TBlogEditor(&window);
        editor->SetFormat(EntryFormat::Markdown);
        editor->setText(text);
        window.show();
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, BytePos(text, anchor), BytePos(text, caret));
        Shown shown;
        const InsertDialogRunner run = TypeAndClose(&shown, url, std::nullopt, true);
        if (image)
            formatImageExecute(editor, &window, run);
        else
            formatLinkExecute(editor, &window, run);
        QCOMPARE(editor->text(), expected);
        QCOMPARE(SelStart(editor), selStart);
        QCOMPARE(SelEnd(editor), selEnd);
    }

    void dialogTexts_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("link") << false
                              << QStringList{u"Insert Link"_s, u"Insert Link"_s, u"&URL:"_s, u"&Text:"_s};
        QTest::newRow("image") << true
                               << QStringList{u"Insert Image"_s, u"Insert Image"_s, u"Image &URL:"_s,
                                              u"ALT &Text:"_s};
    }

    void dialogTexts()
    {
        QFETCH(bool, image);
        QFETCH(QStringList, texts);

        QWidget window;
        auto *editor = new QsciScintilla(&window);
        window.show();
        Shown shown;
        const InsertDialogRunner run = TypeAndClose(&shown, {}, {}, false);
        if (image)
            formatImageExecute(editor, &window, run);
        else
            formatLinkExecute(editor, &window, run);

        QCOMPARE((QStringList{shown.caption, shown.group, shown.label1, shown.label2}), texts);
        // The fields are named by their labels (without the mnemonic's mark).
        QCOMPARE(shown.urlName, QString(texts[2]).remove(u'&'));
        QCOMPARE(shown.textName, QString(texts[3]).remove(u'&'));
        QVERIFY(shown.modal);
        QVERIFY(shown.defaultButton);
        // A fixed dialog border, at least the designed 330 x 124.
        QCOMPARE(shown.minimumSize, shown.maximumSize);
        QCOMPARE(shown.size, shown.minimumSize);
        QVERIFY(shown.size.width() >= 330 && shown.size.height() >= 124);
    }

    void designTexts()
    {
        TfrmInsert dialog;
        QCOMPARE(dialog.windowTitle(), u"Insert Link"_s);
        QCOMPARE(dialog.gbInsertLink->title(), u"Insert Link  "_s);
        QCOMPARE(dialog.txtURL->text(), u"http://"_s);
        QCOMPARE(dialog.txttxt->text(), QString());
        QCOMPARE(dialog.Button1->text(), u"&Insert"_s);
        QCOMPARE(dialog.btnCancel->text(), u"&Cancel"_s);
        QCOMPARE(dialog.Label1->buddy(), dialog.txtURL);
        QCOMPARE(dialog.Label2->buddy(), dialog.txttxt);
    }
};

// Widgets need a full QApplication, which this macro creates when the widgets module is in use.
QTEST_MAIN(TestInsertDialog)
#include "tst_insertdialog.moc"
