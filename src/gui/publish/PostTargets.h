#pragma once

#include "core/publish/Publisher.h"

#include <QIcon>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QTreeWidgetItem;
class TfrmBlogs;

// The post targets on screen: the check tree of the post dialog and the blog items of the "Post"
// and "Post and Publish" submenus. Nodes and items refer to TBlog records owned by the accounts.
class TPostTargets : public QObject, public IPostTargets
{
    Q_OBJECT

public:
    TPostTargets(TfrmBlogs &dialog, QMenu &postMenu, QMenu &postAndPublishMenu, QObject *parent = nullptr);

    // Picture of an account node (by service type) and of a submenu item (by menu picture index,
    // 24 + service type). Empty by default.
    std::function<QIcon(int type)> servicePicture;
    std::function<QIcon(int index)> menuPicture;
    // Run when a blog item of a submenu is clicked: the item (BlogOf gives its blog), and whether
    // it is an item of "Post and Publish".
    std::function<void(QAction *item, bool publish)> onBlogItem;
    // The title of the entry about to be posted; the post dialog marks the blogs that would not
    // receive it. None: no blog is marked.
    std::function<QString()> entryTitle;
    // The category and tag words of that entry: the categories of each blog start ticked by them
    // (matched by name), and a blog with none of them is marked when the entry has categories.
    std::function<QStringList()> entryCategories;
    std::function<QStringList()> entryTags;
    // Whether that entry refers to pictures of the disk: the blogs whose accounts take no uploads
    // are marked. None: no blog is marked for it.
    std::function<bool()> entryHasPictures;

    void BeginUpdate() override;
    void EndUpdate() override;
    void AddAccount(const tbloggeraccount &account) override;
    void AddBlog(TBlog *blog, const tbloggeraccount &account) override;
    void ExpandAccount() override;
    void ShowAccountFailure(const QString &reason) override;
    void Clear() override;
    bool TreeEmpty() const override;
    bool PostMenuEmpty() const override;
    bool ShowPostDialog() override;
    std::vector<TBlog *> CheckedBlogs() const override;
    std::optional<QStringList> ChosenCategories(const TBlog *blog) const override;

    // The blog a submenu item or a tree node refers to, or null.
    static TBlog *BlogOf(const QAction *item);
    static TBlog *BlogOf(const QTreeWidgetItem *node);

    // What a blog node says beside the blog's name when its account does not send the entry's title.
    static QString TitleNotSentMark();
    // What it says when the entry has categories and the blog has none of the entry's words.
    static QString NoCategoryMatchMark();
    // What it says when the entry has pictures of the disk and the blog's account takes no uploads.
    static QString PicturesNotTakenMark();

private:
    QAction *AddMenuItem(QMenu &menu, TBlog *blog, int type, bool publish);
    // Marks the blog nodes whose account drops a title, when there is one to drop, and those whose
    // categories hold none of the entry's words, when it has categories.
    void MarkBlogs(const QString &title, bool hasCategories, const QStringList &words);
    // Ticks each blog's categories that the words name, and only those.
    void TickCategories(const QStringList &words);

    TfrmBlogs &m_dialog;
    QMenu &m_postMenu;
    QMenu &m_postAndPublishMenu;
    QTreeWidgetItem *m_lastAccount = nullptr;
    std::vector<QAction *> m_items; // blog items of both submenus
    // The entry's words the category ticks were last set from; nullopt until the dialog is shown
    // over the blogs fetched last.
    std::optional<QStringList> m_ticksFrom;
};
