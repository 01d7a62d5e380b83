#include "gui/publish/PostTargets.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/BlogInterface.h"
#include "gui/publish/PostDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int BlogRole = Qt::UserRole;
// The blog's account leaves a typed title out of what it sends.
constexpr int TitleDroppedRole = Qt::UserRole + 1;
// On a blog node: its account carries categories and the blog's list is known (the nodes below it
// are its categories). On a category node: the blog's spelling of its name.
constexpr int CategoryListRole = Qt::UserRole + 2;
constexpr int CategoryRole = Qt::UserRole + 3;
// The blog's account takes no uploads: the entry's pictures of the disk cannot go with it.
constexpr int PicturesRefusedRole = Qt::UserRole + 4;

QVariant BlogData(TBlog *blog)
{
    // Stored as a plain integer; BlogFromData must ask for the same type.
    return QVariant::fromValue(reinterpret_cast<quintptr>(blog));
}

TBlog *BlogFromData(const QVariant &data)
{
    // An unset variant yields 0 and so null, which is what account nodes and cleared menu items
    // give.
    return reinterpret_cast<TBlog *>(data.value<quintptr>());
}

// A menu caption shows "&" only when it is doubled; a single one would mark a mnemonic.
QString MenuCaption(const QString &text)
{
    // For example, "News & Views" becomes "News && Views".
    QString caption = text;
    return caption.replace(u'&', u"&&"_s);
}

} // namespace

TPostTargets::TPostTargets(TfrmBlogs &dialog, QMenu &postMenu, QMenu &postAndPublishMenu, QObject *parent)
    : QObject(parent), m_dialog(dialog), m_postMenu(postMenu), m_postAndPublishMenu(postAndPublishMenu)
{
    // A ticked blog opens, so that its categories show. Nothing here can throw.
    connect(m_dialog.blogtree, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem *node, int column) {
        if (column == 0 && node->data(0, CategoryListRole).toBool() && node->childCount() > 0 &&
            node->checkState(0) == Qt::Checked)
            node->setExpanded(true);
    });
}

void TPostTargets::BeginUpdate()
{
    m_dialog.blogtree->setUpdatesEnabled(false);
}

void TPostTargets::EndUpdate()
{
    m_dialog.blogtree->setUpdatesEnabled(true);
}

void TPostTargets::AddAccount(const tbloggeraccount &account)
{
    auto *node = new QTreeWidgetItem(m_dialog.blogtree, {account.name});
    // Checking an account node checks or unchecks all of its blogs.
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    node->setCheckState(0, Qt::Unchecked);
    // The picture functions are consulted while nodes and items are made, so they must be set
    // before filling; onBlogItem is looked up at each click.
    if (servicePicture)
        node->setIcon(0, servicePicture(account.type));
    m_lastAccount = node;
}

void TPostTargets::AddBlog(TBlog *blog, const tbloggeraccount &account)
{
    if (m_lastAccount) {
        auto *node = new QTreeWidgetItem(m_lastAccount, {DecodeHtmlEntities(blog->blogName)});
        node->setFlags((node->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
        node->setCheckState(0, Qt::Unchecked);
        node->setData(0, BlogRole, BlogData(blog));
        // The Blogger interface has no title field: with Title Support off the title goes nowhere.
        node->setData(0, TitleDroppedRole,
                      account.blogInterface == BlogInterface::Blogger &&
                          account.titleSupport < int(SupportLevel::InTheTitle));
        node->setData(0, PicturesRefusedRole, !FieldsOf(account).pictures);
        // Its categories to tick, each on its own; they leave the blog's own tick alone.
        if (FieldsOf(account).categories && blog->categoriesKnown) {
            node->setData(0, CategoryListRole, true);
            for (const QString &name : blog->categories) {
                auto *category = new QTreeWidgetItem(node, {DecodeHtmlEntities(name)});
                category->setFlags((category->flags() | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren) &
                                   ~Qt::ItemIsAutoTristate);
                category->setCheckState(0, Qt::Unchecked);
                category->setData(0, CategoryRole, name);
            }
        }
    }
    AddMenuItem(m_postMenu, blog, account.type, false);
    AddMenuItem(m_postAndPublishMenu, blog, account.type, true);
}

QAction *TPostTargets::AddMenuItem(QMenu &menu, TBlog *blog, int type, bool publish)
{
    const QString blogName = DecodeHtmlEntities(blog->blogName);
    QAction *item = menu.addAction(MenuCaption(blogName));
    item->setData(BlogData(blog));
    item->setStatusTip(publish ? tr("Posts and publishes the entry on %1").arg(blogName)
                               : tr("Posts the entry to %1").arg(blogName));
    if (menuPicture)
        item->setIcon(menuPicture(24 + type));
    connect(item, &QAction::triggered, this, [this, item, publish] {
        if (onBlogItem)
            onBlogItem(item, publish);
    });
    m_items.push_back(item);
    return item;
}

void TPostTargets::ExpandAccount()
{
    if (m_lastAccount)
        m_lastAccount->setExpanded(true);
}

void TPostTargets::ShowAccountFailure(const QString &reason)
{
    if (!m_lastAccount)
        return;
    m_lastAccount->setText(0, tr("%1: %2").arg(m_lastAccount->text(0), reason));

    m_lastAccount->setToolTip(0, m_lastAccount->text(0));
    if (m_lastAccount->childCount() == 0) {
        // Nothing to post to under it: no check box.
        m_lastAccount->setFlags(m_lastAccount->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate));
        m_lastAccount->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void TPostTargets::Clear()
{
    m_dialog.blogtree->clear();
    m_lastAccount = nullptr;
    m_ticksFrom.reset();
    // Only the blog items go; anything else in the submenus stays. A click that is still being
    // delivered must not meet a destroyed action, hence deleteLater.
    for (QAction *item : m_items) {
        m_postMenu.removeAction(item);
        m_postAndPublishMenu.removeAction(item);
        item->setData(QVariant());
        item->deleteLater();
    }
    m_items.clear();
}

bool TPostTargets::TreeEmpty() const
{
    return m_dialog.blogtree->topLevelItemCount() == 0;
}

bool TPostTargets::PostMenuEmpty() const
{
    // Counts every action in the submenu, so an entry other than a blog also makes it non-empty.
    return m_postMenu.actions().isEmpty();
}

QString TPostTargets::TitleNotSentMark()
{
    return tr("the title is not sent");
}

QString TPostTargets::NoCategoryMatchMark()
{
    return tr("no category matches");
}

QString TPostTargets::PicturesNotTakenMark()
{
    return tr("cannot take pictures: Blogger interface");
}

void TPostTargets::MarkBlogs(const QString &title, bool hasCategories, const QStringList &words)
{
    // The marks go into a second column, so that each node keeps its blog's name as its text; the
    // tree has that column only while a blog is marked. An account drops a title only on the
    // Blogger interface, which carries no categories: a blog has either of those marks at most,
    // and beside it the one for pictures it cannot take (Blogger again).
    QTreeWidget &tree = *m_dialog.blogtree;
    const bool hasTitle = !title.trimmed().isEmpty();
    const bool hasPictures = entryHasPictures && entryHasPictures();
    std::vector<std::pair<QTreeWidgetItem *, bool>> marked; // the node, and whether its title is dropped
    std::vector<QTreeWidgetItem *> withoutPictures;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (!node->parent() || !BlogOf(node))
            continue;
        if (hasTitle && node->data(0, TitleDroppedRole).toBool())
            marked.emplace_back(node, true);
        else if (hasCategories && node->data(0, CategoryListRole).toBool() &&
                 MatchCategories(words, BlogOf(node)->categories).kept.isEmpty())
            marked.emplace_back(node, false);
        if (hasPictures && node->data(0, PicturesRefusedRole).toBool())
            withoutPictures.push_back(node);
    }
    if (marked.empty() && withoutPictures.empty()) {
        if (tree.columnCount() > 1) {
            tree.setColumnCount(1);
            tree.header()->setSectionResizeMode(0, QHeaderView::Interactive);
        }
        return;
    }
    tree.setColumnCount(2);
    tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        (*it)->setText(1, QString());
    for (const auto &[node, titleDropped] : marked) {
        if (titleDropped) {
            node->setText(1, TitleNotSentMark());
            node->setToolTip(1, tr("This blog's account has Title Support off and no title field to send the "
                                   "title in."));
        } else {
            node->setText(1, NoCategoryMatchMark());
            node->setToolTip(1,
                             tr("None of this blog's categories has a name among the entry's categories and "
                                "tags."));
        }
    }
    for (QTreeWidgetItem *node : withoutPictures) {
        const QString before = node->text(1);
        node->setText(1,
                      before.isEmpty() ? PicturesNotTakenMark() : before + u"; "_s + PicturesNotTakenMark());
        const QString why =
            tr("This blog's account speaks the Blogger interface, which takes no uploaded pictures: "
               "at Post you choose to leave it out or to post it without the entry's pictures.");

        node->setToolTip(1, before.isEmpty() ? why : node->toolTip(1) + u"\n"_s + why);
    }
}

void TPostTargets::TickCategories(const QStringList &words)
{
    for (QTreeWidgetItemIterator it(m_dialog.blogtree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (!node->data(0, CategoryListRole).toBool() || !BlogOf(node))
            continue;
        const QStringList matched = MatchCategories(words, BlogOf(node)->categories).kept;
        for (int index = 0; index < node->childCount(); ++index) {
            QTreeWidgetItem *category = node->child(index);
            category->setCheckState(0, matched.contains(category->data(0, CategoryRole).toString())
                                           ? Qt::Checked
                                           : Qt::Unchecked);
        }
    }
}

bool TPostTargets::ShowPostDialog()
{
    const QStringList categories = entryCategories ? entryCategories() : QStringList();
    const QStringList words = categories + (entryTags ? entryTags() : QStringList());
    // The user's own ticks stay while the entry's words stay as they were when they were set; other
    // words tick the categories anew.
    if (m_ticksFrom != words) {
        TickCategories(words);
        m_ticksFrom = words;
    }
    MarkBlogs(entryTitle ? entryTitle() : QString(), !categories.isEmpty(), words);
    for (QTreeWidgetItemIterator it(m_dialog.blogtree); *it; ++it)
        if ((*it)->data(0, CategoryListRole).toBool() && (*it)->childCount() > 0 &&
            (*it)->checkState(0) == Qt::Checked)
            (*it)->setExpanded(true);
    return m_dialog.exec() == QDialog::Accepted;
}

std::vector<TBlog *> TPostTargets::CheckedBlogs() const
{
    std::vector<TBlog *> checked;
    // Walks the nodes from top to bottom, so the result follows the order in the tree.
    for (QTreeWidgetItemIterator it(m_dialog.blogtree); *it; ++it) {
        const QTreeWidgetItem *node = *it;
        TBlog *blog = BlogOf(node);
        // Account nodes have no parent and no blog, so a ticked account adds nothing itself; its
        // blogs are ticked along with it and are collected one by one.
        if (node->parent() && blog && node->checkState(0) == Qt::Checked)
            checked.push_back(blog);
    }
    return checked;
}

std::optional<QStringList> TPostTargets::ChosenCategories(const TBlog *blog) const
{
    if (!m_ticksFrom || !blog)
        return std::nullopt;
    for (QTreeWidgetItemIterator it(m_dialog.blogtree); *it; ++it) {
        const QTreeWidgetItem *node = *it;
        if (BlogOf(node) != blog || !node->data(0, CategoryListRole).toBool())
            continue;
        QStringList chosen;
        for (int index = 0; index < node->childCount(); ++index)
            if (node->child(index)->checkState(0) == Qt::Checked)
                chosen << node->child(index)->data(0, CategoryRole).toString();
        return chosen;
    }
    return std::nullopt;
}

TBlog *TPostTargets::BlogOf(const QAction *item)
{
    return item ? BlogFromData(item->data()) : nullptr;
}

TBlog *TPostTargets::BlogOf(const QTreeWidgetItem *node)
{
    return node ? BlogFromData(node->data(0, BlogRole)) : nullptr;
}
