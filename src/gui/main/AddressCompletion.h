#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class TBlogEditor;

// The editor's completion list for address-book tags. It shows itemList (the names) and
// inserts the matching line of insertList ("<ab-" + name + ">") in place of the word being
// typed. It opens shortly after "-" is typed, or at once on Ctrl+Space; as the user types on,
// it narrows to the entries whose insert text starts with the word typed so far (letter case
// ignored). Tab or Enter completes, so does one of "()[]. ", which is then typed after it.
class TCompletionProposal : public QObject
{
    Q_OBJECT

public:
    static constexpr int ListId = 1;

    TCompletionProposal(TBlogEditor *editor, QObject *parent = nullptr);

    QStringList itemList;
    QStringList insertList;
    QString endOfTokenChars = QStringLiteral("()[]. ");
    int triggerDelayMs = 300;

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
    void OnCharAdded(int ch);
    void OnTextChanged();
    void OnListActivated(int id, const QString &text);

    TBlogEditor *m_editor;
    QTimer m_trigger;
    bool m_completing = false;
    int m_tokenStart = -1;
    QList<int> m_shown; // indexes into the lists of the entries shown
};
