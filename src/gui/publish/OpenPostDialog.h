#pragma once

#include "core/publish/BlogInterface.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TBlog;
class UserPrompts;

// Blog > Open from Blog: a blog to pick (its name and account) and its recent posts, read again
// whenever another blog is picked, one row each (title, date, published or draft), with Open and
// Cancel.
class TfrmOpenPost : public QDialog
{
    Q_OBJECT

public:
    // prompts: where the error box of a handler that failed goes.
    TfrmOpenPost(QWidget *parent, UserPrompts &prompts);

    // Reads a blog's recent posts; nullopt when they could not be read (the reader says why).
    std::function<std::optional<std::vector<TBlogPost>>(TBlog &blog)> readPosts;

    // The blogs to pick from with the names they are shown by ("Blog in Account"); the first one
    // is picked and its posts read.
    void SetBlogs(const std::vector<TBlog *> &blogs, const QStringList &names);
    // Picks a blog by its row and reads its posts.
    void ShowPostsOf(int blogRow);
    // Whether the posts of the picked blog were read.
    bool PostsRead() const { return m_posts.has_value(); }

    // The picked blog; null when there is none.
    TBlog *ChosenBlog() const;
    // The selected post; null when none is selected.
    const TBlogPost *ChosenPost() const;

    QLabel *lblBlog = nullptr;
    QComboBox *cbBlog = nullptr;
    QLabel *lblPosts = nullptr;
    QTreeWidget *postTree = nullptr;
    QPushButton *btnOpen = nullptr;   // the default button; enabled while a post is selected
    QPushButton *btnCancel = nullptr; // also Esc

private:
    void UpdateOpen();

    UserPrompts &m_prompts;
    std::vector<TBlog *> m_blogs;
    std::optional<std::vector<TBlogPost>> m_posts;
    bool m_reading = false;
};

// How a post of a blog is listed: its title ("(no title)" without one), its date and whether it
// is published.
QStringList PostRow(const TBlogPost &post);
