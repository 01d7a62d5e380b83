// The entry editor on its own: what typing and input methods put into it.
#include "gui/widgets/BlogEditor.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString GrinningFace = QString::fromUcs4(U"\U0001F600");

// Sends one key press and release whose text is text, as a keyboard layout or compose key does.
void TypeText(QWidget *target, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

class TestBlogEditor : public QObject
{
    Q_OBJECT

private slots:
    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain letter") << u"a"_s;
        QTest::newRow("accented letter") << u"é"_s;
        QTest::newRow("emoji") << GrinningFace;
        QTest::newRow("emoji with skin tone") << QString::fromUcs4(U"\U0001F44D\U0001F3FD");
        QTest::newRow("musical symbol") << QString::fromUcs4(U"\U0001D11E");
        QTest::newRow("ideograph beyond the basic plane") << QString::fromUcs4(U"\U00020BB7");
    }

    // Every character a key press carries arrives in the editor, also one that needs a surrogate pair.
    void typedCharacters()
    {
        QFETCH(QString, typed);
        TBlogEditor editor;
        editor.setText(u"ab"_s);
        editor.setCursorPosition(0, 1);
        TypeText(&editor, typed);
        QCOMPARE(editor.text(), u"a"_s + typed + u"b"_s);
        // The caret stands after the whole character, so the next one follows it.
        TypeText(&editor, u"x"_s);
        QCOMPARE(editor.text(), u"a"_s + typed + u"xb"_s);
    }

    // Typed as the test library types: plain keys around one that carries an emoji.
    void keyClicks()
    {
        TBlogEditor editor;
        QTest::keyClicks(&editor, u"hi "_s);
        QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, GrinningFace, Qt::NoModifier);
        QTest::keyClicks(&editor, u"!"_s);
        QCOMPARE(editor.text(), u"hi "_s + GrinningFace + u"!"_s);
    }

    // Some keyboards send the two halves of a surrogate pair as two key presses.
    void surrogateHalvesInTwoKeyPresses()
    {
        TBlogEditor editor;
        TypeText(&editor, GrinningFace.left(1));
        TypeText(&editor, GrinningFace.mid(1));
        TypeText(&editor, u"x"_s);
        QCOMPARE(editor.text(), GrinningFace + u"x"_s);
        // A half left alone is no character and is not stored; what follows it still arrives.
        TypeText(&editor, GrinningFace.left(1));
        TypeText(&editor, u"y"_s);
        QCOMPARE(editor.text(), GrinningFace + u"xy"_s);
    }

    // A typed character replaces the selection, like any other.
    void typedEmojiReplacesTheSelection()
    {
        TBlogEditor editor;
        editor.setText(u"one two"_s);
        editor.setSelection(0, 4, 0, 7);
        TypeText(&editor, GrinningFace);
        QCOMPARE(editor.text(), u"one "_s + GrinningFace);
    }

    void inputMethodCommit_data()
    {
        QTest::addColumn<QString>("commit");
        QTest::newRow("emoji") << GrinningFace;
        QTest::newRow("two emoji and text") << GrinningFace + u" ok "_s + QString::fromUcs4(U"\U0001F389");
        QTest::newRow("basic plane") << u"日本"_s;
    }

    // What an input method (an emoji picker, a compose window) commits arrives whole.
    void inputMethodCommit()
    {
        QFETCH(QString, commit);
        TBlogEditor editor;
        editor.setText(u"ab"_s);
        editor.setCursorPosition(0, 1);
        QInputMethodEvent event;
        event.setCommitString(commit);
        QApplication::sendEvent(&editor, &event);
        QCOMPARE(editor.text(), u"a"_s + commit + u"b"_s);
        TypeText(&editor, u"x"_s);
        QCOMPARE(editor.text(), u"a"_s + commit + u"xb"_s);
    }

    // An input method that shows the character while it is being chosen, then commits it.
    void inputMethodPreeditThenCommit()
    {
        TBlogEditor editor;
        editor.setText(u"ab"_s);
        editor.setCursorPosition(0, 1);
        QInputMethodEvent preedit(GrinningFace, {});
        QApplication::sendEvent(&editor, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(GrinningFace);
        QApplication::sendEvent(&editor, &commit);
        QCOMPARE(editor.text(), u"a"_s + GrinningFace + u"b"_s);
    }

    // Keys that carry no printable text still reach the editor's own commands.
    void commandKeysStillWork()
    {
        TBlogEditor editor;
        QTest::keyClicks(&editor, u"ab"_s);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QCOMPARE(editor.text(), u"a"_s);
        TypeText(&editor, GrinningFace);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QCOMPARE(editor.text(), u"a"_s);
    }

    void pastedText_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("wrap");
        QTest::newRow("short, the paste command") << 3 << false << int(QsciScintilla::WrapWord);
        QTest::newRow("long, the paste command") << 20000 << false << int(QsciScintilla::WrapWord);
        QTest::newRow("long, Ctrl+V") << 20000 << true << int(QsciScintilla::WrapWord);
        QTest::newRow("long, wrapped at any character")
            << 20000 << false << int(QsciScintilla::WrapCharacter);
        QTest::newRow("long, no wrap") << 20000 << false << int(QsciScintilla::WrapNone);
    }

    // A pasted text, long or short, replaces the selection whole; the caret stands after it, the
    // editor keeps its wrap, and one undo takes the paste back.
    void pastedText()
    {
        QFETCH(int, lines);
        QFETCH(bool, byKey);
        QFETCH(int, wrap);
        QString pasted;
        for (int i = 0; i < lines; ++i)
            pasted +=
                u"<p>Line %1 of a pasted entry, long enough to be wrapped in a narrow editor.</p>\r\n"_s.arg(
                    i);
        QVERIFY(lines < 100 || pasted.size() >= TBlogEditor::LongPasteChars);
        QApplication::clipboard()->setText(pasted);

        TBlogEditor editor;
        editor.setWrapMode(QsciScintilla::WrapMode(wrap));
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setText(u"before [old] after"_s);
        editor.setSelection(0, 7, 0, 12);
        if (byKey)
            QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        else
            editor.paste();
        QCOMPARE(editor.text(), u"before "_s + pasted + u" after"_s);
        QCOMPARE(int(editor.wrapMode()), wrap);
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 long(u"before "_s.size() + pasted.toUtf8().size()));
        QTest::qWait(50);
        editor.undo();
        QCOMPARE(editor.text(), u"before [old] after"_s);
    }
};

QTEST_MAIN(TestBlogEditor)
#include "tst_blogeditor.moc"
