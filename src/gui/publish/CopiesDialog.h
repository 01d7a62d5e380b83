#pragma once

#include "core/store/PostHistory.h"

#include <QDialog>

#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// The categories to tick under a copy's row: its blog's list (in the blog's spelling) and the
// names ticked at first.
struct TCopyCategories
{
    QStringList blogCategories;
    QStringList ticked;
};

// Picks posted copies of an entry, as "Post Blog" picks blogs: one ticked row per copy (blog,
// account, how it stands), and the button that starts the run or Cancel.
class TfrmCopies : public QDialog
{
    Q_OBJECT

public:
    // caption: the window title; action: the caption of the button that starts the run.
    TfrmCopies(QWidget *parent, const QString &caption, const QString &action);

    // One row per copy, every one ticked. With `categories` (one per copy; nullopt or missing: none
    // for that copy), a tick node for each category under the copy's row; their ticks leave the
    // copy's own tick alone.
    void SetCopies(const std::vector<TPostCopy> &copies,
                   const std::vector<std::optional<TCopyCategories>> &categories = {});
    // The ticked copies, in the order given; a copy shown with categories carries the ticked ones.
    std::vector<TPostCopy> CheckedCopies() const;

    QLabel *lblCopies = nullptr;
    QTreeWidget *copyTree = nullptr;
    QPushButton *btnRun = nullptr;    // the default button
    QPushButton *btnCancel = nullptr; // also Esc

private:
    std::vector<TPostCopy> m_copies;
};

// How a copy stands, for the lists that show copies: "published", "draft", "failed: why", "deleted".
QString CopyState(const TPostCopy &copy);
