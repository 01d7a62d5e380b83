/*
 * Lists the copies of a post with a tick box for each and, where given, the blog's categories as
 * tickable nodes below it. SetCopies stores the copies and builds one top-level row for each, in
 * the same order; CheckedCopies later matches rows to stored copies by position, so the rows must
 * not be sorted or moved in between. The dialog only accepts or rejects, and the caller reads the
 * choice from CheckedCopies.
 */
#include "gui/publish/CopiesDialog.h"

#include "gui/widgets/ScreenFit.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/FailureReasons.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A free function has no tr of its own, so it names the dialog's translation context itself. Only
// a posted copy is told apart as published or draft. A status outside the three cases gives an
// empty text.
QString CopyState(const TPostCopy &copy)
{
    switch (copy.status) {
    case TCopyStatus::Posted:
        return copy.published ? QCoreApplication::translate("TfrmCopies", "published")
                              : QCoreApplication::translate("TfrmCopies", "draft");
    case TCopyStatus::Failed:
        // The history keeps the reason in English; a fixed one is shown translated.
        return QCoreApplication::translate("TfrmCopies", "failed: %1").arg(TranslatedReason(copy.error));

    case TCopyStatus::Deleted:
        return QCoreApplication::translate("TfrmCopies", "deleted");
    }
    return {};
}

TfrmCopies::TfrmCopies(QWidget *parent, const QString &caption, const QString &action) : QDialog(parent)
{
    setObjectName(u"frmCopies"_s);
    setWindowTitle(caption);
    resize(420, 300);
    KeepOnScreen(this);

    lblCopies = new QLabel(tr("&Copies:"), this);
    copyTree = new QTreeWidget(this);
    copyTree->setObjectName(u"copyTree"_s);
    copyTree->setAccessibleName(tr("Copies"));
    lblCopies->setBuddy(copyTree);
    copyTree->setRootIsDecorated(false);
    copyTree->setHeaderLabels({tr("Blog"), tr("Account"), tr("State")});
    // Every column as wide as its longest text, so a failure reason is shown whole (the list
    // scrolls sideways when it is long).
    copyTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last column would take the width left in the view instead of the width of its
    // text.
    copyTree->header()->setStretchLastSection(false);
    copyTree->setTextElideMode(Qt::ElideNone);

    auto *buttons = new QDialogButtonBox(this);
    btnRun = buttons->addButton(action, QDialogButtonBox::AcceptRole);
    btnRun->setObjectName(u"btnRun"_s);
    btnRun->setDefault(true);
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setText(tr("Ca&ncel"));

    btnCancel->setObjectName(u"btnCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCopies);
    layout->addWidget(copyTree);
    layout->addWidget(buttons);
}

namespace {

// On a category node: the blog's spelling of its name.
constexpr int CategoryRole = Qt::UserRole;

} // namespace

// The two lists go together by index, and `categories` may be the shorter one: with three copies
// and one entry, the second and third copy get no category nodes. An entry without a value has the
// same effect. A further call replaces the earlier rows.
void TfrmCopies::SetCopies(const std::vector<TPostCopy> &copies,
                           const std::vector<std::optional<TCopyCategories>> &categories)
{
    m_copies = copies;
    copyTree->clear();
    bool withCategories = false;
    for (size_t index = 0; index < copies.size(); ++index) {
        const TPostCopy &copy = copies[index];
        auto *item = new QTreeWidgetItem(
            copyTree, {DecodeHtmlEntities(copy.blogName), copy.accountName, CopyState(copy)});
        item->setToolTip(2, CopyState(copy));
        item->setCheckState(0, Qt::Checked);
        if (index >= categories.size() || !categories[index])
            continue;
        withCategories = true;
        // A ticked name the blog no longer lists keeps its node, so that it is not dropped unseen.
        QStringList names = categories[index]->blogCategories;
        for (const QString &name : categories[index]->ticked)
            if (!names.contains(name))
                names << name;
        // If the blog lists News and Travel while Travel and Food are ticked, the nodes are News
        // unticked, Travel ticked and Food ticked.
        for (const QString &name : names) {
            auto *category = new QTreeWidgetItem(item, {DecodeHtmlEntities(name)});
            category->setFlags(category->flags() | Qt::ItemNeverHasChildren);
            category->setCheckState(0,
                                    categories[index]->ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
            // The node shows the decoded name, so the blog's own spelling is kept beside it:
            // "R&amp;D" is shown as "R&D", but CheckedCopies has to return "R&amp;D".
            category->setData(0, CategoryRole, name);
        }
        item->setExpanded(true);
    }
    copyTree->setRootIsDecorated(withCategories);
}

std::vector<TPostCopy> TfrmCopies::CheckedCopies() const
{
    std::vector<TPostCopy> checked;
    for (int row = 0; row < copyTree->topLevelItemCount() && size_t(row) < m_copies.size(); ++row) {
        const QTreeWidgetItem *item = copyTree->topLevelItem(row);
        // The tick of a copy and those of its categories are independent: an unticked copy is left
        // out whatever is ticked below it.
        if (item->checkState(0) != Qt::Checked)
            continue;
        // Works on a duplicate, so m_copies stays as it was set and the method can be called again
        // after other ticks.
        TPostCopy copy = m_copies[size_t(row)];
        // A row without nodes keeps the categories its copy came with. A row with nodes gets
        // exactly the ticked ones, so unticking them all gives an empty list.
        if (item->childCount() > 0) {
            QStringList ticked;
            for (int index = 0; index < item->childCount(); ++index)
                if (item->child(index)->checkState(0) == Qt::Checked)
                    ticked << item->child(index)->data(0, CategoryRole).toString();
            copy.categories = ticked;
        }
        checked.push_back(copy);
    }
    return checked;
}
