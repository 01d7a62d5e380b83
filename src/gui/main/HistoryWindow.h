#pragma once

#include <QDialog>
#include <QString>

#include <functional>

struct TEntry;
struct TPostCopy;

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TPostHistory;

// How the list names an entry: its title, or else the beginning of its first line of text without
// markup, or "(no title)" when it has neither.
QString HistoryCaption(const TEntry &entry);

// Blog > History: the posted entries, newest first, each with its copies (blog, account, when,
// draft or published, failed with its error, deleted), and a search over title and text. Entries
// are fetched a page at a time as the list is scrolled, so a long history opens at once. Open
// and Post Again to Failed Blogs act on the current entry through the window's signals. Reload
// after a run shows what it recorded and keeps the current entry.
class TfrmHistory : public QDialog
{
    Q_OBJECT

public:
    TfrmHistory(TPostHistory &history, QWidget *parent);

    // Entries fetched per page.
    static constexpr int PageSize = 100;

    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTreeWidget *entryTree = nullptr; // entries at the top level, their copies below
    QPushButton *btnOpen = nullptr;
    QPushButton *btnPostFailed = nullptr;
    QPushButton *btnClose = nullptr;

    // The first page for the search text, the list emptied first; the current entry stays current
    // when it is on that page.
    void Reload();
    // The next page, when there is one.
    void FetchMore();
    // The history's id of the entry of the current row (or of the current copy's entry); 0: none.
    qint64 CurrentEntryId() const;

    // Whether Post Again to Failed Blogs has something to post for an entry; unset: any entry.
    std::function<bool(qint64 entryId)> canPostAgain;
    // The name a copy's account is shown by (its current name); unset: the name it was posted with.
    std::function<QString(const TPostCopy &copy)> accountNameOf;

signals:
    void openRequested(qint64 entryId);
    void postFailedRequested(qint64 entryId);

private:
    void FillCopies(QTreeWidgetItem *entryItem);
    void UpdateButtons();

    TPostHistory &m_history;
    QTimer *m_searchDelay = nullptr;
    QString m_search;
    int m_fetched = 0;
    bool m_more = false;
};
