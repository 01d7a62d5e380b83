/*
 * Lets the user pick a blog and one of its recent posts. SetBlogs fills the combo box and hands
 * row 0 to ShowPostsOf, which a pick in the box also calls; that clears the list, runs the
 * readPosts callback and adds one row per post. Combo rows follow m_blogs and tree rows follow
 * m_posts, so ChosenBlog and ChosenPost turn a row number back into a record. Set readPosts before
 * calling SetBlogs, which reads at once.
 */
#include "gui/publish/OpenPostDialog.h"

#include "core/store/BloggerAccount.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/ScreenFit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The cells come in the order of the tree's columns. An invalid date leaves its cell empty; a
// valid one is shown in local time.
QStringList PostRow(const TBlogPost &post)
{
    const QString title = post.entry.title.isEmpty()
                              ? QCoreApplication::translate("TfrmOpenPost", "(no title)")
                              : post.entry.title;
    const QDateTime date = post.entry.publishDate;
    const QString when =
        date.isValid() ? QLocale().toString(date.toLocalTime(), QLocale::ShortFormat) : QString();
    return {title, when,
            post.published ? QCoreApplication::translate("TfrmOpenPost", "published")
                           : QCoreApplication::translate("TfrmOpenPost", "draft")};
}

TfrmOpenPost::TfrmOpenPost(QWidget *parent, UserPrompts &prompts) : QDialog(parent), m_prompts(prompts)
{
    setObjectName(u"frmOpenPost"_s);
    setWindowTitle(tr("Open from Blog"));
    resize(460, 320);
    KeepOnScreen(this);

    lblBlog = new QLabel(tr("&Blog:"), this);
    cbBlog = new QComboBox(this);
    cbBlog->setObjectName(u"cbBlog"_s);
    cbBlog->setAccessibleName(tr("Blog"));
    lblBlog->setBuddy(cbBlog);

    lblPosts = new QLabel(tr("&Recent posts:"), this);
    postTree = new QTreeWidget(this);
    postTree->setObjectName(u"postTree"_s);
    postTree->setAccessibleName(tr("Recent posts"));
    lblPosts->setBuddy(postTree);
    postTree->setRootIsDecorated(false);
    postTree->setHeaderLabels({tr("Title"), tr("Date"), tr("State")});
    postTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    postTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    postTree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // A stretched last section would override the ResizeToContents set for the State column.
    postTree->header()->setStretchLastSection(false);

    auto *buttons = new QDialogButtonBox(this);
    btnOpen = buttons->addButton(tr("&Open"), QDialogButtonBox::AcceptRole);
    btnOpen->setObjectName(u"btnOpen"_s);
    btnOpen->setDefault(true);
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setText(tr("&Cancel"));
    btnCancel->setObjectName(u"btnCancel"_s);
    // ChosenPost is asked again here, so the dialog is accepted only while there is a post to
    // return.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (ChosenPost())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // activated fires for the user's picks only, so the setCurrentIndex in ShowPostsOf does not
    // start a second read. Picking the blog already shown reads it again.
    connect(cbBlog, &QComboBox::activated, this,
            [this](int row) { RunGuarded(m_prompts, this, [this, row] { ShowPostsOf(row); }); });
    connect(postTree, &QTreeWidget::itemSelectionChanged, this, &TfrmOpenPost::UpdateOpen);
    connect(postTree, &QTreeWidget::itemActivated, this, [this] {
        if (ChosenPost())
            accept();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBlog);
    layout->addWidget(cbBlog);
    layout->addWidget(lblPosts);
    layout->addWidget(postTree);
    layout->addWidget(buttons);
    UpdateOpen();
}

// names must run parallel to blogs, as a combo row is used as an index into m_blogs. Only the
// pointers are kept, so the blogs must outlive their use here.
void TfrmOpenPost::SetBlogs(const std::vector<TBlog *> &blogs, const QStringList &names)
{
    m_blogs = blogs;
    cbBlog->clear();
    cbBlog->addItems(names);
    if (!m_blogs.empty())
        ShowPostsOf(0);
}

void TfrmOpenPost::ShowPostsOf(int blogRow)
{
    // Reading lets events flow: a second pick meanwhile waits for this one.
    if (m_reading || blogRow < 0 || size_t(blogRow) >= m_blogs.size())
        return;
    m_reading = true;
    cbBlog->setCurrentIndex(blogRow);
    postTree->clear();
    // From here on, pointers handed out earlier by ChosenPost are no longer valid.
    m_posts.reset();
    cbBlog->setEnabled(false);
    // m_reading is already set, so ChosenPost gives null and Open is disabled during the read.
    UpdateOpen();
    {
        // The blog can be picked again once the reading has ended, however it ends.
        struct TReading
        {
            TfrmOpenPost &dialog;
            ~TReading()
            {
                dialog.m_reading = false;
                dialog.cbBlog->setEnabled(true);
            }
        } reading{*this};
        // Without a reader m_posts stays nullopt, which is shown as a failed read. If the reader
        // throws, the code below is skipped and the list stays empty.
        if (readPosts)
            m_posts = readPosts(*m_blogs[size_t(blogRow)]);
    }
    if (!m_posts)
        lblPosts->setText(tr("&Recent posts: could not be read"));
    else if (m_posts->empty())
        lblPosts->setText(tr("&Recent posts: none"));
    else
        lblPosts->setText(tr("&Recent posts:"));

    if (m_posts) {
        // Rows must stay in the order of m_posts; sorting the tree would make ChosenPost return
        // the wrong post.
        for (const TBlogPost &post : *m_posts) {
            auto *item = new QTreeWidgetItem(postTree, PostRow(post));
            item->setToolTip(0, item->text(0));
        }
        if (postTree->topLevelItemCount() > 0)
            postTree->setCurrentItem(postTree->topLevelItem(0));
    }
    UpdateOpen();
}

// An empty combo box has index -1, which gives null.
TBlog *TfrmOpenPost::ChosenBlog() const
{
    const int row = cbBlog->currentIndex();
    return row >= 0 && size_t(row) < m_blogs.size() ? m_blogs[size_t(row)] : nullptr;
}

// The result points into m_posts and holds only until the next read. An item can be current
// without being selected, hence both tests.
const TBlogPost *TfrmOpenPost::ChosenPost() const
{
    if (!m_posts || m_reading)
        return nullptr;
    QTreeWidgetItem *item = postTree->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    const int row = postTree->indexOfTopLevelItem(item);
    return row >= 0 && size_t(row) < m_posts->size() ? &(*m_posts)[size_t(row)] : nullptr;
}

void TfrmOpenPost::UpdateOpen()
{
    btnOpen->setEnabled(ChosenPost() != nullptr);
}
