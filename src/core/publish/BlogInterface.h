#pragma once

// The XML-RPC interface an account's endpoint speaks: which methods a run calls and how an entry's
// fields travel. Each interface is one small class behind IBlogInterface; the run, the history and
// the window ask only what an account's interface can carry (FieldsOf), never which one it is.

#include "core/store/BloggerAccount.h"
#include "core/store/Entry.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What an interface carries beside the content.
struct TCarriedFields
{
    bool title = false; // a title field of its own (Blogger puts a title into the content, if at all)
    bool categories = false;
    bool tags = false;
    bool excerpt = false;
    bool publishDate = false;
    bool pictures = false; // takes uploaded files (the pictures of the disk an entry refers to)
};

// The entry as one account's interface sends it.
struct TPostContent
{
    // Blogger: the whole rendered content, title line included. The others: the body without the
    // title line (WordPress: with the "more" marker and the text after it).
    QString content;
    QString title;    // the title field; empty on an interface without one
    QString moreText; // the text after the cut, where the interface sends it apart (MetaWeblog)
    QStringList categories;
    QStringList tags;
    QString excerpt;
    QDateTime publishDate; // invalid: when it is posted
};

// The login a call carries; the copy that is logged carries asterisks instead of the password.
struct TBlogLogin
{
    QString username;
    QString password;
};

// A file sent to a blog: its name there, its MIME type and its bytes.
struct TUploadedFile
{
    QString name;
    QString type;
    QByteArray bits;
};

class IBlogInterface
{
public:
    virtual ~IBlogInterface() = default;

    virtual TCarriedFields Fields() const = 0;
    // The entry for an account whose address-book tags are expanded in `body` already.
    virtual TPostContent Render(const TEntry &entry, const QString &body,
                                const tbloggeraccount &account) const = 0;

    // The calls of a run. The answers are read alike: an array of blog structs (blogid, blogName,
    // url), a post id (a string or an integer), and true for a change that was made.
    virtual IRpcFunction BlogListCall(const TBlogLogin &login) const = 0;
    virtual IRpcFunction NewPostCall(const QString &blogId, const TBlogLogin &login, const TPostContent &post,
                                     bool publish) const = 0;
    virtual IRpcFunction EditPostCall(const QString &blogId, const QString &postId, const TBlogLogin &login,
                                      const TPostContent &post, bool publish) const = 0;
    virtual IRpcFunction DeletePostCall(const QString &blogId, const QString &postId, const TBlogLogin &login,
                                        bool publish) const = 0;
    // The call that lists a blog's categories (read with ReadCategoryNames); null on an interface
    // without categories.
    virtual IRpcFunction CategoriesCall(const QString &blogId, const TBlogLogin &login) const = 0;
    // The call that lists a blog's `count` most recent posts (read with ReadRecentPosts); null on
    // the Blogger interface, whose posts come back as content without their fields.
    virtual IRpcFunction RecentPostsCall(const QString &blogId, const TBlogLogin &login, int count) const = 0;
    // The call that uploads one file to a blog (read with ReadUploadAnswer); null on the Blogger
    // interface, which takes no files.
    virtual IRpcFunction UploadCall(const QString &blogId, const TBlogLogin &login,
                                    const TUploadedFile &file) const = 0;
};

class TAddressBook;

// The interface an account speaks.
const IBlogInterface &InterfaceOf(const tbloggeraccount &account);
// The copy of the entry the account gets, as posting sends it: the address-book tags expanded for
// the account's host, then the entry rendered by its interface.
TPostContent RenderCopy(const TEntry &entry, const tbloggeraccount &account, const TAddressBook &addressBook);
// What the account's interface carries beside the content.
TCarriedFields FieldsOf(const tbloggeraccount &account);

// What a blog answered to UploadCall: the address it serves the file from, and on WordPress the
// attachment's id, file name and type (empty when not sent).
struct TUploadAnswer
{
    QString url;
    QString id;
    QString file;
    QString type;
};
// The answer to UploadCall, a struct with at least a non-empty "url" text (an "id" may come as an
// integer); nullopt for a fault or any other answer. Never throws.
std::optional<TUploadAnswer> ReadUploadAnswer(const TRpcResult &answer);

// A successful answer as a failure reason quotes it: its value in the element it came in, a long
// text cut short, a struct or an array by its size. Never throws.
QString AnswerText(const TRpcResult &answer);

// One blog of an answer to BlogListCall, an array of structs with blogid (a text or an integer),
// url and blogName. An item that is no such struct raises the reader's EXmlRpcError (a member
// missing or of another kind).
struct TListedBlog
{
    QString blogid;
    QString url;
    QString blogName;
};
TListedBlog ReadListedBlog(const TRpcArrayItem &item);

// The post id of a blog's answer to NewPostCall, a text or an integer: `kept` as it came (logged
// and recorded), `shown` with its character references read. nullopt when the answer holds no post
// id at all (an empty text, no value, an empty struct or array). Any other answer raises the
// reader's EXmlRpcError ("Item is not a string type").
struct TNewPostId
{
    QString kept;
    QString shown;
};
std::optional<TNewPostId> ReadNewPostId(const TRpcResult &answer);

// A blog's answer to EditPostCall or DeletePostCall: only true says the change was made, a plain
// false is a refusal without a fault. Never throws.
enum class ChangeAnswer
{
    Made,
    Refused,
    NotABoolean,
    Fault,
};
ChangeAnswer ReadChangeAnswer(const TRpcResult &answer);

// The category names of a blog's answer to CategoriesCall: an array of structs, each naming its
// category in "categoryName" (MetaWeblog) or "name" (WordPress terms). Items without a name are
// passed over; nullopt when the answer is no such array. Never throws.
std::optional<QStringList> ReadCategoryNames(const TRpcResult &answer);

// A post as a blog holds it: its fields as an entry (the text after a cut as a cut section), its
// id as text and whether it is published.
struct TBlogPost
{
    QString postId;
    bool published = true;
    TEntry entry;
};

// The posts of a blog's answer to RecentPostsCall: an array of post structs in the members of
// MetaWeblog (postid, title, description, mt_text_more, categories, mt_keywords, mt_excerpt,
// date_created_gmt or dateCreated, post_status) or of WordPress (post_id, post_title, post_content
// with its "more" marker, terms, post_excerpt, post_date_gmt, post_status). Missing members are
// left empty; items without a post id are passed over; nullopt when the answer is no such array.
// Never throws.
std::optional<std::vector<TBlogPost>> ReadRecentPosts(const TRpcResult &answer);

// The entry's categories matched by name, without regard to case and with the blog's names read
// with their HTML character references, to those a blog has: `kept` holds
// the blog's own spelling of each match (once), `missing` the entry's names the blog does not have.
struct TCategoryMatch
{
    QStringList kept;
    QStringList missing;
};
TCategoryMatch MatchCategories(const QStringList &wanted, const QStringList &blogCategories);
