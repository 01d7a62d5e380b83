#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

class TBlogEditor;

// The editor's completion list for address-book tags. It shows itemList (the names) and
// inserts the matching line of insertList ("<ab-" + name + ">") in place of the word being
// typed. It opens after "-" is typed, once the typing pauses (triggerDelayMs since the last
// change of the text) while the caret is still in that word, or at once on Ctrl+Space; as the
// user types on,
// it narrows to the entries whose insert text starts with the word typed so far (letter case
// ignored). Tab or Enter completes, so does one of "()[]. ", which is then typed after it.
// Of a long list only the first MaxShown matches are shown (in book order): the editor's list
// lays out every row it holds, which takes longer than a keystroke may beyond a few hundred
// rows, and typing on narrows it to the rest.
class TCompletionProposal : public QObject
{
    Q_OBJECT

public:
    static constexpr int ListId = 1;
    static constexpr int MaxShown = 250;

    TCompletionProposal(TBlogEditor *editor, QObject *parent = nullptr);

    QStringList itemList;
    QStringList insertList;
    QString endOfTokenChars = QStringLiteral("()[]. ");
    int triggerDelayMs = 300;

    // Builds the search index of the lists now (after they were filled), so that the first
    // completion need not; it is also built when a completion finds the lists changed.
    void Prepare();
    // Opens the list for the word before the caret; nothing happens when no entry matches.
    void Execute();
    // Completes with the entry at this position of the shown list.
    void CompleteWithShown(int shownIndex);
    // Closes the list without completing.
    void Cancel();

    bool IsShown() const { return m_completing; }
    // The names currently offered, in list order.
    QStringList ShownItems() const;

private:
    // Start of the word before the caret (byte position) and the word itself.
    int TokenStart() const;
    QString Token(int start) const;
    void ShowMatches();
    // Indexes of the first `limit` entries whose insert text starts with the token (letter case
    // ignored), in list order.
    QList<int> Matches(const QString &token, int limit);
    void BuildIndex();
    void OnCharAdded(int ch);
    // The typing paused after a "-": opens the list while the caret is still in that word.
    void OnTypingPaused();
    void OnTextChanged();
    void OnListActivated(int id, const QString &text);

    TBlogEditor *m_editor;
    QTimer m_trigger;
    bool m_completing = false;
    int m_tokenStart = -1;
    int m_triggerTokenStart = -1; // the start of the word the "-" was typed in
    QList<int> m_shown;           // indexes into the lists of the entries shown
    QStringList m_shownNames;     // their names, as the list shows them
    // The insert texts case-folded and sorted, each with its index in the lists, so that the
    // entries starting with a word are one range found by binary search. Built again when the
    // insert texts are no longer the ones it was built from (the copy shares their data until
    // then) or the lists' common length changed.
    QStringList m_indexedInserts;
    std::vector<std::pair<QString, int>> m_index;
};
