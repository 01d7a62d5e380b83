// The editor's completion list for address-book tags on its own: which names it offers for the
// word before the caret, in which order, over small and large books.
#include "gui/main/AddressCompletion.h"
#include "gui/widgets/BlogEditor.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What the list offers, worked out the plain way: every entry whose insert text starts with the
// word (letter case ignored), in the book's order; of many, the first ones the list shows.
QStringList Expected(const QStringList &names, const QString &word)
{
    QStringList result;
    for (const QString &name : names) {
        if ((u"<ab-"_s + name + u'>').startsWith(word, Qt::CaseInsensitive))
            result.append(name);
    }
    return result.mid(0, TCompletionProposal::MaxShown);
}

void Fill(TCompletionProposal &completion, const QStringList &names)
{
    completion.itemList.clear();
    completion.insertList.clear();
    for (const QString &name : names) {
        completion.itemList.append(name);
        completion.insertList.append(u"<ab-"_s + name + u'>');
    }
}

// Types the word at the end of a line and opens the list for it.
QStringList Offered(TBlogEditor &editor, TCompletionProposal &completion, const QString &word)
{
    completion.Cancel();
    editor.setText(u"Met with "_s + word);
    editor.setCursorPosition(0, int(editor.text().size()));
    completion.Execute();
    return completion.IsShown() ? completion.ShownItems() : QStringList{};
}

// A large book: names made of a few syllables, in no particular order, some in capitals, some
// with letters beyond ASCII, some repeated.
QStringList LargeBook(int count)
{
    const QStringList parts = {u"an"_s, u"Bo"_s, u"ce"_s, u"Dé"_s, u"el"_s, u"FR"_s, u"gü"_s, u"ha"_s};
    QRandomGenerator random(11);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        const int length = 1 + random.bounded(4);
        for (int p = 0; p < length; ++p)
            name += parts.at(random.bounded(int(parts.size())));
        names.append(name + QString::number(random.bounded(50)));
    }
    return names;
}

// The popup window of the editor's list that is up, if any.
QListWidget *ShownPopup(TBlogEditor &editor)
{
    for (QListWidget *list : editor.findChildren<QListWidget *>()) {
        if (list->isVisible())
            return list;
    }
    return nullptr;
}

// Shows the editor at a size that holds a few lines, with the focus; false when it never showed.
bool ShowFocused(TBlogEditor &editor)
{
    editor.resize(500, 300);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return false;
    editor.setFocus();
    return true;
}

long CurrentRow(TBlogEditor &editor)
{
    return editor.SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENT);
}

} // namespace

class TestAddressCompletion : public QObject
{
    Q_OBJECT

private slots:
    void offersTheEntriesStartingWithTheWord_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("word");
        const QStringList book = {u"bob"_s,  u"Alice"_s, u"bobby"_s, u"ALBERT"_s, u"Émile"_s, u"émilie"_s,
                                  u"Ölaf"_s, u"al"_s,    u"bob"_s,   u"zoë"_s,    u"b-b"_s,   u"Bo Peep"_s};
        QTest::newRow("the tag's start: every entry") << book << u"<ab-"_s;
        QTest::newRow("one letter, either case") << book << u"<ab-A"_s;
        QTest::newRow("lower case word, capital names") << book << u"<ab-al"_s;
        QTest::newRow("a whole name is also a prefix of longer ones") << book << u"<ab-bob"_s;
        QTest::newRow("a name twice") << book << u"<ab-BOB"_s;
        QTest::newRow("accented capital typed small") << book << u"<ab-émil"_s;
        QTest::newRow("accented small typed capital") << book << u"<ab-ÉMILIE"_s;
        QTest::newRow("umlaut") << book << u"<ab-öla"_s;
        QTest::newRow("the closing bracket") << book << u"<ab-al>"_s;
        QTest::newRow("a hyphen in the name") << book << u"<ab-b-"_s;
        QTest::newRow("nothing matches") << book << u"<ab-q"_s;
        QTest::newRow("past the last name") << book << u"<ab-zz"_s;
        QTest::newRow("a word before the tag") << book << u"<a"_s;
        QTest::newRow("another word") << book << u"xyz"_s;
        QTest::newRow("an empty book") << QStringList{} << u"<ab-"_s;
        const QStringList large = LargeBook(100000);
        for (const QString &word : {u"<ab-"_s, u"<ab-an"_s, u"<ab-BOce"_s, u"<ab-dé"_s, u"<ab-DÉel1"_s,
                                    u"<ab-frgüha"_s, u"<ab-hahaha"_s, u"<ab-anbocedé4"_s})
            QTest::newRow(qPrintable(u"100,000 names, "_s + word)) << large << word;
    }
    void offersTheEntriesStartingWithTheWord()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, word);
        TBlogEditor editor;
        TCompletionProposal completion(&editor);
        Fill(completion, names);
        QCOMPARE(Offered(editor, completion, word), Expected(names, word));
    }

    // A long list shows its first rows; typing on brings the later matches into it.
    void aLongListShowsItsFirstMatches()
    {
        QStringList names;
        for (int i = 0; i < 3 * TCompletionProposal::MaxShown; ++i)
            names.append(u"name%1"_s.arg(i, 4, 10, QChar(u'0')));
        names.append(u"zed"_s);
        TBlogEditor editor;
        TCompletionProposal completion(&editor);
        Fill(completion, names);
        const QStringList all = Offered(editor, completion, u"<ab-"_s);
        QCOMPARE(all.size(), TCompletionProposal::MaxShown);
        QCOMPARE(all.first(), u"name0000"_s);
        QCOMPARE(all.last(), names.at(TCompletionProposal::MaxShown - 1));
        QCOMPARE(Offered(editor, completion, u"<ab-name07"_s).first(), u"name0700"_s);
        QCOMPARE(Offered(editor, completion, u"<ab-z"_s), QStringList{u"zed"_s});
    }

    // The book changes while the window is open (the address book is edited): the list offers
    // the new names from then on.
    void followsTheBookWhenItChanges()
    {
        TBlogEditor editor;
        TCompletionProposal completion(&editor);
        Fill(completion, {u"anna"_s, u"bert"_s});
        QCOMPARE(Offered(editor, completion, u"<ab-"_s), (QStringList{u"anna"_s, u"bert"_s}));

        Fill(completion, {u"carl"_s, u"Anton"_s, u"anna"_s});
        QCOMPARE(Offered(editor, completion, u"<ab-an"_s), (QStringList{u"Anton"_s, u"anna"_s}));

        completion.itemList.append(u"andrea"_s);
        completion.insertList.append(u"<ab-andrea>"_s);
        QCOMPARE(Offered(editor, completion, u"<ab-an"_s), (QStringList{u"Anton"_s, u"anna"_s, u"andrea"_s}));

        completion.itemList[0] = u"anders"_s;
        completion.insertList[0] = u"<ab-anders>"_s;
        QCOMPARE(Offered(editor, completion, u"<ab-an"_s),
                 (QStringList{u"anders"_s, u"Anton"_s, u"anna"_s, u"andrea"_s}));

        completion.itemList.clear();
        completion.insertList.clear();
        QCOMPARE(Offered(editor, completion, u"<ab-"_s), QStringList{});
    }

    // Completing inserts the tag of the entry chosen among those shown, over a large book too.
    void completesWithTheChosenEntry()
    {
        TBlogEditor editor;
        TCompletionProposal completion(&editor);
        const QStringList names = LargeBook(100000);
        Fill(completion, names);
        const QStringList offered = Offered(editor, completion, u"<ab-DéFR"_s);
        QVERIFY(offered.size() > 2);
        completion.CompleteWithShown(2);
        QCOMPARE(editor.text(), u"Met with <ab-"_s + offered.at(2) + u'>');
        QVERIFY(!completion.IsShown());
    }

    // Typing on while the names offered stay the same keeps the list that is up (showing a list
    // makes a new popup window) with its first name chosen, as a list shown anew has it, also
    // after the user moved down in it; a word that narrows the names shows the new ones, and
    // completing takes the name chosen.
    void keepsTheListWhileTheNamesStayTheSame()
    {
        TBlogEditor editor;
        QVERIFY(ShowFocused(editor));
        TCompletionProposal completion(&editor);
        Fill(completion, {u"bob"_s, u"friend01"_s, u"frieda"_s, u"friend02"_s});
        editor.setText(u"Met with <ab-"_s);
        editor.setCursorPosition(0, int(editor.text().size()));
        completion.Execute();
        QVERIFY(editor.isListActive());
        QCOMPARE(completion.ShownItems().size(), 4);

        QTest::keyClick(&editor, Qt::Key_F);
        const QStringList friends = {u"friend01"_s, u"frieda"_s, u"friend02"_s};
        QTRY_COMPARE(completion.ShownItems(), friends);
        const QPointer<QListWidget> popup = ShownPopup(editor);
        QVERIFY(popup);
        QCOMPARE(CurrentRow(editor), 0L);
        for (const Qt::Key key : {Qt::Key_R, Qt::Key_I, Qt::Key_E}) {
            QTest::keyClick(&editor, Qt::Key_Down);
            QCOMPARE(CurrentRow(editor), 1L);
            QTest::keyClick(&editor, key);
            QTest::qWait(20);
            QVERIFY(editor.isListActive());
            QCOMPARE(completion.ShownItems(), friends);
            QVERIFY(popup);
            QCOMPARE(ShownPopup(editor), popup.data());
            QCOMPARE(CurrentRow(editor), 0L);
        }

        QTest::keyClick(&editor, Qt::Key_N);
        QTRY_COMPARE(completion.ShownItems(), (QStringList{u"friend01"_s, u"friend02"_s}));
        QTRY_VERIFY(!popup);
        QVERIFY(editor.isListActive());
        QCOMPARE(CurrentRow(editor), 0L);
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_D);
        QTest::qWait(20);
        QCOMPARE(CurrentRow(editor), 0L);
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTRY_COMPARE(editor.text(), u"Met with <ab-friend02>"_s);
        QVERIFY(!completion.IsShown());
    }

    // A "-" followed by typing that leaves its word before the pause opens nothing at the pause:
    // a list then would offer names for another word, after a space the whole book. Typing that
    // stays in the word opens it.
    void opensOnlyForTheWordOfTheHyphen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("on in the word")
            << u"<ab-bo"_s << true << QStringList{u"Bob"_s, u"bobby"_s, u"boris"_s};
        QTest::newRow("past a space") << u"<ab-bob> and "_s << false << QStringList{};
        QTest::newRow("past a full stop") << u"<ab-x."_s << false << QStringList{};
        QTest::newRow("into a new word") << u"<ab- <ab"_s << false << QStringList{};
        QTest::newRow("a hyphen in the new word")
            << u"<ab-x <ab-"_s << true << QStringList{u"alice"_s, u"Bob"_s, u"bobby"_s, u"boris"_s};
    }
    void opensOnlyForTheWordOfTheHyphen()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(QStringList, offered);
        TBlogEditor editor;
        QVERIFY(ShowFocused(editor));
        TCompletionProposal completion(&editor);
        Fill(completion, {u"alice"_s, u"Bob"_s, u"bobby"_s, u"boris"_s});
        // Long enough that the keys typed in one go all come before it ends.
        completion.triggerDelayMs = 1000;
        editor.setText(u"Met with "_s);
        editor.setCursorPosition(0, 9);
        QElapsedTimer typing;
        typing.start();
        QTest::keyClicks(&editor, typed);
        if (typing.elapsed() >= completion.triggerDelayMs)
            QSKIP("the machine took longer than the delay to type the keys");
        QVERIFY(!completion.IsShown());
        QTest::qWait(completion.triggerDelayMs + 200);
        QCOMPARE(completion.IsShown(), opens);
        QCOMPARE(completion.ShownItems(), offered);
        QCOMPARE(editor.text(), u"Met with "_s + typed);
    }

    // After "-" the list waits for a pause in the typing: keys that keep coming, each sooner than
    // the delay after the one before, put it off even when the "-" itself is longer ago; once the
    // typing stops it opens for the word typed so far.
    void opensOnceTheTypingPauses()
    {
        TBlogEditor editor;
        QVERIFY(ShowFocused(editor));
        TCompletionProposal completion(&editor);
        const QStringList names = {u"alice"_s, u"Bob"_s, u"bobby"_s, u"boris"_s};
        Fill(completion, names);
        completion.triggerDelayMs = 300;
        // A busy machine may leave more than the delay between two keys; then this try cannot
        // tell, and the next one types again.
        for (int attempt = 0; attempt < 5; ++attempt) {
            completion.Cancel();
            editor.setText(u"Met with "_s);
            editor.setCursorPosition(0, 9);
            QTest::keyClicks(&editor, u"<ab-"_s);
            QElapsedTimer sinceHyphen, sinceKey;
            sinceHyphen.start();
            sinceKey.start();
            qint64 longestGap = 0;
            bool shownWhileTyping = false;
            for (int i = 0; sinceHyphen.elapsed() < 2 * completion.triggerDelayMs; i = (i + 1) % 2) {
                QTest::qWait(20);
                longestGap = std::max(longestGap, sinceKey.restart());
                // Type on and take it back again.
                if (i == 0)
                    QTest::keyClick(&editor, Qt::Key_B);
                else
                    QTest::keyClick(&editor, Qt::Key_Backspace);
                shownWhileTyping = shownWhileTyping || completion.IsShown() || editor.isListActive();
            }
            if (longestGap >= completion.triggerDelayMs)
                continue;
            QVERIFY(!shownWhileTyping);
            QVERIFY(!completion.IsShown());
            QTRY_VERIFY(completion.IsShown());
            // The word is "<ab-" or "<ab-b", as the typing stopped.
            QCOMPARE(completion.ShownItems(), Expected(names, editor.text().mid(9)));
            return;
        }
        QSKIP("the machine left more than the delay between two keys in every try");
    }
};

QTEST_MAIN(TestAddressCompletion)
#include "tst_addresscompletion.moc"
