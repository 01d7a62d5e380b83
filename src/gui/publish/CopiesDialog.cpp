#include "gui/publish/CopiesDialog.h"

#include "core/common/HtmlEntities.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString CopyState(const TPostCopy &copy)
{
    switch (copy.status) {
    case TCopyStatus::Posted:
        return copy.published ? u"published"_s : u"draft"_s;
    case TCopyStatus::Failed:
        return u"failed: "_s + copy.error;
    case TCopyStatus::Deleted:
        return u"deleted"_s;
    }
    return {};
}

TfrmCopies::TfrmCopies(QWidget *parent, const QString &caption, const QString &action) : QDialog(parent)
{
    setObjectName(u"frmCopies"_s);
    setWindowTitle(caption);
    resize(420, 300);

    lblCopies = new QLabel(u"&Copies:"_s, this);
    copyTree = new QTreeWidget(this);
    copyTree->setObjectName(u"copyTree"_s);
    copyTree->setAccessibleName(u"Copies"_s);
    lblCopies->setBuddy(copyTree);
    copyTree->setRootIsDecorated(false);
    copyTree->setHeaderLabels({u"Blog"_s, u"Account"_s, u"State"_s});
    // Every column as wide as its longest text, so a failure reason is shown whole (the list
    // scrolls sideways when it is long).
    copyTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    copyTree->header()->setStretchLastSection(false);
    copyTree->setTextElideMode(Qt::ElideNone);

    auto *buttons = new QDialogButtonBox(this);
    btnRun = buttons->addButton(action, QDialogButtonBox::AcceptRole);
    btnRun->setObjectName(u"btnRun"_s);
    btnRun->setDefault(true);
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(u"btnCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCopies);
    layout->addWidget(copyTree);
    layout->addWidget(buttons);
}

void TfrmCopies::SetCopies(const std::vector<TPostCopy> &copies)
{
    m_copies = copies;
    copyTree->clear();
    for (const TPostCopy &copy : copies) {
        auto *item = new QTreeWidgetItem(
            copyTree, {DecodeHtmlEntities(copy.blogName), copy.accountName, CopyState(copy)});
        item->setToolTip(2, CopyState(copy));
        item->setCheckState(0, Qt::Checked);
    }
}

std::vector<TPostCopy> TfrmCopies::CheckedCopies() const
{
    std::vector<TPostCopy> checked;
    for (int row = 0; row < copyTree->topLevelItemCount() && size_t(row) < m_copies.size(); ++row)
        if (copyTree->topLevelItem(row)->checkState(0) == Qt::Checked)
            checked.push_back(m_copies[size_t(row)]);
    return checked;
}
