#pragma once

#include "core/store/PostHistory.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// Picks posted copies of an entry, as "Post Blog" picks blogs: one ticked row per copy (blog,
// account, how it stands), and the button that starts the run or Cancel.
class TfrmCopies : public QDialog
{
    Q_OBJECT

public:
    // caption: the window title; action: the caption of the button that starts the run.
    TfrmCopies(QWidget *parent, const QString &caption, const QString &action);

    // One row per copy, every one ticked.
    void SetCopies(const std::vector<TPostCopy> &copies);
    // The ticked copies, in the order given.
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
