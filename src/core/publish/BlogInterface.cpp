/*
 * Builds the XML-RPC calls that post to, change and list a blog, and reads the servers' answers
 * back into the program's types. Three stateless implementations of one interface cover Blogger,
 * MetaWeblog and WordPress, and the account decides which one InterfaceOf hands out. RenderCopy
 * turns an entry into a TPostContent, which NewPostCall or EditPostCall of the same interface then
 * packs into parameters. Nothing here sends a call. The functions that read answers get the answer
 * without the interface, so where the protocols differ they tell them apart by the members they
 * find.
 */
#include "core/publish/BlogInterface.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/ApplicationKey.h"
#include "core/publish/Markdown.h"
#include "core/publish/Rendering.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// ---- helpers the interfaces share -------------------------------------------------------------

// The program's key, the first parameter of the Blogger methods (ApplicationKey() of Publisher.h).
QString ApplicationKey()
{
    return QString::fromUtf8(QUILLSTEP_APPLICATION_KEY_TEXT);
}

// Parameters of an XML-RPC call are positional: the server knows them by their place, not by a
// name. The order of the Add calls in each method that uses this is therefore part of the protocol
// and must not be rearranged.
IRpcFunction Call(const QString &method)
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(method);
    return call;
}

// Appends two parameters at the current place, so where a caller puts this line matters: after the
// blog id in blogger.newPost, but first of all in wp.getUsersBlogs.
void AddLogin(TRpcFunction &call, const TBlogLogin &login)
{
    call.AddString(login.username);
    call.AddString(login.password);
}

// Keeps the order of the texts and their duplicates. An empty list would give an empty array,
// which is why the callers test for that first and leave the member out instead.
IRpcArray StringArray(const QStringList &texts)
{
    auto array = std::make_shared<TRpcArray>();
    for (const QString &text : texts)
        array->AddString(text);
    return array;
}

// The struct of an uploaded file, as both upload methods take it.
IRpcStruct FileStruct(const TUploadedFile &file)
{
    // Each call makes a new struct, so TWordPressInterface::UploadCall can add its own member to
    // it without changing what MetaWeblog sends.
    auto fields = std::make_shared<TRpcStruct>();
    fields->AddString(u"name"_s, file.name);
    fields->AddString(u"type"_s, file.type);
    fields->AddBase64(u"bits"_s, file.bits);
    return fields;
}

// The title as its own field: the account's prefix and suffix go around it, except the "<title>"
// wrapping, which only marks a title inside the content of the Blogger interface.
QString TitleField(const tbloggeraccount &account, const QString &title)
{
    // An empty title stays empty, so the prefix and suffix alone never make one up. With title
    // support on, prefix "[" and suffix "]", the title "News" becomes "[News]". The title wrapping
    // is left out only when both halves match exactly.
    if (title.isEmpty() || account.titleSupport < 1 ||
        (account.titlePrefix == u"<title>"_s && account.titleSufix == u"</title>"_s))
        return title;
    return account.titlePrefix + title + account.titleSufix;
}

// The rendering of the interfaces with a title field: the title apart, the body split at the first
// cut section, mood and music placed as on every account.
struct TFieldRendering
{
    // The content holds just the part before the cut. The rest waits in split, because each
    // interface has its own place for it: a separate member in MetaWeblog, a marker inside the
    // content in WordPress.
    TPostContent post;
    TMoreSplit split;
};

// The text comes from body, which RenderCopy has already converted and expanded. entry supplies
// the other fields, and its own body must not be used here.
TFieldRendering RenderWithFields(const TEntry &entry, const QString &body, const tbloggeraccount &account)
{
    TFieldRendering result;
    result.split = SplitAtFirstCut(body);
    // Only the text before the cut is passed in, so split.more stays outside the account's
    // formatting and is added later just as the split left it.
    const TFormattedParts parts =
        account.FormatParts(entry.title, result.split.before, entry.mood, entry.music);
    TPostContent &post = result.post;
    post.title = TitleField(account, parts.title);
    post.content = parts.body;
    // Copied unchanged, empty values included: leaving out what is empty is up to PostStruct and
    // ContentStruct. The date is still in the entry's own zone and is converted there as well.
    post.categories = entry.categories;
    post.tags = entry.tags;
    post.excerpt = entry.excerpt;
    post.publishDate = entry.publishDate;
    return result;
}

// Dates travel in UTC; the XML-RPC date has no zone of its own.
QDateTime InUtc(const QDateTime &when)
{
    // Converts the moment and does not just relabel it: 14:00 at two hours ahead of UTC is sent as
    // 12:00. DateOf is the counterpart for reading.
    return when.toUTC();
}

// ---- Blogger ------------------------------------------------------------------------------------

// The documented interface: the program's key first, the title (when the account has title support)
// inside the content, cut sections as lj-cut markup.
class TBloggerInterface final : public IBlogInterface
{
public:
    TCarriedFields Fields() const override { return {}; }

    // Fills in the content alone. Categories, tags, excerpt and date are not taken from the entry,
    // since the Blogger calls below have a single text parameter for the whole post.
    TPostContent Render(const TEntry &entry, const QString &body,
                        const tbloggeraccount &account) const override
    {
        TPostContent post;
        // The cut tags are converted first, so FormatEntry puts the title, mood and music around a
        // body that already has its final cut markup.
        post.content = account.FormatEntry(entry.title, ConvertCutTags(body), entry.mood, entry.music);
        return post;
    }

    IRpcFunction BlogListCall(const TBlogLogin &login) const override
    {
        IRpcFunction call = Call(u"blogger.getUsersBlogs"_s);
        call->AddString(ApplicationKey());
        AddLogin(*call, login);
        return call;
    }

    IRpcFunction NewPostCall(const QString &blogId, const TBlogLogin &login, const TPostContent &post,
                             bool publish) const override
    {
        IRpcFunction call = Call(u"blogger.newPost"_s);
        call->AddString(ApplicationKey());
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddString(post.content);
        call->AddBoolean(publish);
        return call;
    }

    // The blog id goes unused: blogger.editPost finds the post by its own id, which stands where
    // blogger.newPost has the blog id.
    IRpcFunction EditPostCall(const QString &, const QString &postId, const TBlogLogin &login,
                              const TPostContent &post, bool publish) const override
    {
        IRpcFunction call = Call(u"blogger.editPost"_s);
        call->AddString(ApplicationKey());
        call->AddString(postId);
        AddLogin(*call, login);
        call->AddString(post.content);
        call->AddBoolean(publish);
        return call;
    }

    IRpcFunction DeletePostCall(const QString &, const QString &postId, const TBlogLogin &login,
                                bool publish) const override
    {
        return BloggerDeleteCall(postId, login, publish);
    }

    // A null call means that this interface has no such request. The same goes for the next two
    // methods, so a caller has to test the result before it fills in or sends anything.
    IRpcFunction CategoriesCall(const QString &, const TBlogLogin &) const override { return nullptr; }

    IRpcFunction RecentPostsCall(const QString &, const TBlogLogin &, int) const override { return nullptr; }

    IRpcFunction UploadCall(const QString &, const TBlogLogin &, const TUploadedFile &) const override
    {
        return nullptr;
    }

    // Static and public because TMetaWeblogInterface deletes its posts through the same Blogger
    // method and needs no object for it.
    static IRpcFunction BloggerDeleteCall(const QString &postId, const TBlogLogin &login, bool publish)
    {
        IRpcFunction call = Call(u"blogger.deletePost"_s);
        call->AddString(ApplicationKey());
        call->AddString(postId);
        AddLogin(*call, login);
        call->AddBoolean(publish);
        return call;
    }
};

// ---- MetaWeblog with the Movable Type extensions ----------------------------------------------------

class TMetaWeblogInterface final : public IBlogInterface
{
public:
    // The values are matched by position to the members of TCarriedFields, so a change in their
    // order or number there has to be followed here and in TWordPressInterface.
    TCarriedFields Fields() const override { return {true, true, true, true, true, true}; }

    TPostContent Render(const TEntry &entry, const QString &body,
                        const tbloggeraccount &account) const override
    {
        TFieldRendering rendering = RenderWithFields(entry, body, account);
        // The text after the cut travels in a member of its own. The caption of the cut is not
        // sent, as that member holds text only; ReadMetaWeblogPost accordingly restores the cut
        // without a caption.
        rendering.post.moreText = rendering.split.more;
        return rendering.post;
    }

    IRpcFunction BlogListCall(const TBlogLogin &login) const override
    {
        // The blogs are listed through the Blogger method, with the program's key as first
        // parameter. The temporary object may go at once, as the returned call is a shared pointer
        // that does not depend on it.
        return TBloggerInterface().BlogListCall(login);
    }

    IRpcFunction NewPostCall(const QString &blogId, const TBlogLogin &login, const TPostContent &post,
                             bool publish) const override
    {
        IRpcFunction call = Call(u"metaWeblog.newPost"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddStruct(PostStruct(post));
        call->AddBoolean(publish);
        return call;
    }

    // As in the Blogger interface, the post id alone names the post, and the blog id is ignored.
    IRpcFunction EditPostCall(const QString &, const QString &postId, const TBlogLogin &login,
                              const TPostContent &post, bool publish) const override
    {
        IRpcFunction call = Call(u"metaWeblog.editPost"_s);
        call->AddString(postId);
        AddLogin(*call, login);
        call->AddStruct(PostStruct(post));
        call->AddBoolean(publish);
        return call;
    }

    IRpcFunction DeletePostCall(const QString &, const QString &postId, const TBlogLogin &login,
                                bool publish) const override
    {
        return TBloggerInterface::BloggerDeleteCall(postId, login, publish);
    }

    IRpcFunction UploadCall(const QString &blogId, const TBlogLogin &login,
                            const TUploadedFile &file) const override
    {
        IRpcFunction call = Call(u"metaWeblog.newMediaObject"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddStruct(FileStruct(file));
        return call;
    }

    IRpcFunction CategoriesCall(const QString &blogId, const TBlogLogin &login) const override
    {
        IRpcFunction call = Call(u"metaWeblog.getCategories"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        return call;
    }

    IRpcFunction RecentPostsCall(const QString &blogId, const TBlogLogin &login, int count) const override
    {
        IRpcFunction call = Call(u"metaWeblog.getRecentPosts"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddInteger(count);
        return call;
    }

private:
    // Members left empty are not sent, so that an edit keeps what the blog holds for them.
    static IRpcStruct PostStruct(const TPostContent &post)
    {
        auto fields = std::make_shared<TRpcStruct>();
        // Title and description are added without a test, so an edit can also empty them. The
        // members below are different: clearing the tags in an entry, for example, sends no tags
        // at all.
        fields->AddString(u"title"_s, post.title);
        fields->AddString(u"description"_s, post.content);
        if (!post.moreText.isEmpty())
            fields->AddString(u"mt_text_more"_s, post.moreText);
        if (!post.categories.isEmpty())
            fields->AddArray(u"categories"_s, StringArray(post.categories));
        // The tags go out as one text: "red" and "blue" become "red,blue". ReadMetaWeblogPost
        // splits at the commas again, so a tag that contains a comma comes back as two.
        if (!post.tags.isEmpty())
            fields->AddString(u"mt_keywords"_s, post.tags.join(u','));
        if (!post.excerpt.isEmpty())
            fields->AddString(u"mt_excerpt"_s, post.excerpt);
        // The same UTC time goes into both members. On the way back ReadMetaWeblogPost prefers
        // date_created_gmt and turns to dateCreated only when the first gives no date. Without a
        // valid date neither is sent.
        if (post.publishDate.isValid()) {
            fields->AddDateTime(u"dateCreated"_s, InUtc(post.publishDate));
            fields->AddDateTime(u"date_created_gmt"_s, InUtc(post.publishDate));
        }
        return fields;
    }
};

// ---- WordPress ------------------------------------------------------------------------------------

class TWordPressInterface final : public IBlogInterface
{
public:
    TCarriedFields Fields() const override { return {true, true, true, true, true, true}; }

    TPostContent Render(const TEntry &entry, const QString &body,
                        const tbloggeraccount &account) const override
    {
        TFieldRendering rendering = RenderWithFields(entry, body, account);
        // Tests the split itself and not its texts, so a cut without a caption still gets its
        // marker. Without a cut the content stays as RenderWithFields left it.
        if (rendering.split.split) {
            // The caption goes into the marker comment, which must not end early.
            QString caption = rendering.split.caption;
            // One pass is not enough: "----" becomes "--" first and "-" only in the second round.
            // Each round shortens the caption, so the loop ends.
            while (caption.contains(u"--"_s))
                caption.replace(u"--"_s, u"-"_s);
            // With the caption "Read on" the comment reads "more Read on"; without one it is just
            // "more", with no space after it. The pattern in ReadWordPressPost relies on this
            // form, with at most one separating space taken off before the caption.
            rendering.post.content += u"<!--more"_s + (caption.isEmpty() ? QString() : u' ' + caption) +
                                      u"-->"_s + rendering.split.more;
        }
        return rendering.post;
    }

    IRpcFunction BlogListCall(const TBlogLogin &login) const override
    {
        IRpcFunction call = Call(u"wp.getUsersBlogs"_s);
        AddLogin(*call, login);
        return call;
    }

    // There is no parameter for publish here; ContentStruct turns it into the post_status member.
    IRpcFunction NewPostCall(const QString &blogId, const TBlogLogin &login, const TPostContent &post,
                             bool publish) const override
    {
        IRpcFunction call = Call(u"wp.newPost"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddStruct(ContentStruct(post, publish));
        return call;
    }

    // The post id comes after the login, unlike in blogger.editPost and metaWeblog.editPost, where
    // it comes before. This call also needs the blog id in front.
    IRpcFunction EditPostCall(const QString &blogId, const QString &postId, const TBlogLogin &login,
                              const TPostContent &post, bool publish) const override
    {
        IRpcFunction call = Call(u"wp.editPost"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddString(postId);
        call->AddStruct(ContentStruct(post, publish));
        return call;
    }

    // The publish flag is ignored because wp.deletePost has no parameter for it.
    IRpcFunction DeletePostCall(const QString &blogId, const QString &postId, const TBlogLogin &login,
                                bool) const override
    {
        IRpcFunction call = Call(u"wp.deletePost"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddString(postId);
        return call;
    }

    IRpcFunction UploadCall(const QString &blogId, const TBlogLogin &login,
                            const TUploadedFile &file) const override
    {
        IRpcFunction call = Call(u"wp.uploadFile"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        IRpcStruct fields = FileStruct(file);
        // A file of the same name stays: the new one gets a name of its own.
        fields->AddBoolean(u"overwrite"_s, false);
        call->AddStruct(fields);
        return call;
    }

    IRpcFunction CategoriesCall(const QString &blogId, const TBlogLogin &login) const override
    {
        IRpcFunction call = Call(u"wp.getTerms"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        // Names the taxonomy to list. Without it the call would not say which terms are wanted;
        // tags are a taxonomy of their own, post_tag, and are not asked for.
        call->AddString(u"category"_s);
        return call;
    }

    IRpcFunction RecentPostsCall(const QString &blogId, const TBlogLogin &login, int count) const override
    {
        IRpcFunction call = Call(u"wp.getPosts"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        // The count goes into a filter struct, where metaWeblog.getRecentPosts takes it as a plain
        // integer.
        auto filter = std::make_shared<TRpcStruct>();
        filter->AddInteger(u"number"_s, count);
        call->AddStruct(filter);
        return call;
    }

private:
    // A published post with a date ahead is scheduled by WordPress itself ("future"). Members left
    // empty are not sent, so that an edit keeps what the blog holds for them.
    static IRpcStruct ContentStruct(const TPostContent &post, bool publish)
    {
        auto fields = std::make_shared<TRpcStruct>();
        // Title, content and status are part of every call. An edit with publish off therefore
        // sends "draft" even for a post that is already out.
        fields->AddString(u"post_title"_s, post.title);
        fields->AddString(u"post_content"_s, post.content);
        fields->AddString(u"post_status"_s, publish ? u"publish"_s : u"draft"_s);
        if (post.publishDate.isValid())
            fields->AddDateTime(u"post_date_gmt"_s, InUtc(post.publishDate));
        if (!post.excerpt.isEmpty())
            fields->AddString(u"post_excerpt"_s, post.excerpt);
        // terms_names takes the terms by name, grouped by taxonomy. The outer test keeps an empty
        // struct from being sent, the inner ones an empty list: an entry with tags but no
        // categories sends post_tag alone.
        if (!post.categories.isEmpty() || !post.tags.isEmpty()) {
            auto terms = std::make_shared<TRpcStruct>();
            if (!post.categories.isEmpty())
                terms->AddArray(u"category"_s, StringArray(post.categories));
            if (!post.tags.isEmpty())
                terms->AddArray(u"post_tag"_s, StringArray(post.tags));
            fields->AddStruct(u"terms_names"_s, terms);
        }
        return fields;
    }
};

// ---- reading posts ------------------------------------------------------------------------------

const TRpcStructItem *Member(const IRpcStruct &fields, const QString &key)
{
    // Looks for the key first, so a missing member gives null and the readers can treat it as
    // optional. The struct itself must not be null; the callers test that before they get here.
    return fields->KeyExists(key) ? fields->GetByKey(key) : nullptr;
}

// A text member; an integer is read as its digits (post ids), anything else as empty.
QString TextOf(const IRpcStruct &fields, const QString &key)
{
    // A missing member, an empty text and a member of another kind all come out as an empty
    // string, so callers cannot tell them apart. An id sent as the integer 42 and one sent as the
    // text "42" both give "42".
    const TRpcStructItem *item = Member(fields, key);
    if (!item)
        return {};
    if (item->IsString())
        return item->GetString();
    if (item->IsInteger())
        return QString::number(item->GetInteger());
    return {};
}

// A date member, read as UTC; WordPress sends 00000000T00:00:00 for a draft without a date.
QDateTime DateOf(const IRpcStruct &fields, const QString &key)
{
    const TRpcStructItem *item = Member(fields, key);
    if (!item || !item->IsDateTime())
        return {};
    QDateTime when = item->GetDateTime();
    // A date before the year 1000 counts as no date even if it is formally valid. Callers see an
    // invalid QDateTime in both cases and need just one test.
    if (!when.isValid() || when.date().year() < 1000)
        return {};
    // Sets the zone without moving the clock: 12:00 stays 12:00 and is now UTC. A conversion with
    // toUTC would shift the time by the offset of whatever zone the parsed value had.
    when.setTimeSpec(Qt::UTC);
    return when;
}

// A missing member, one that is not an array and a null array all give an empty list. Items that
// are not text or are empty are skipped one by one, so a single odd item does not cost the others.
QStringList TextsOf(const IRpcStruct &fields, const QString &key)
{
    QStringList texts;
    const TRpcStructItem *item = Member(fields, key);
    if (!item || !item->IsArray() || !item->GetArray())
        return texts;
    const IRpcArray list = item->GetArray();
    for (qsizetype index = 0; index < list->GetCount(); ++index) {
        const TRpcArrayItem *text = list->GetItem(index);
        if (text && text->IsString() && !text->GetString().isEmpty())
            texts << text->GetString();
    }
    return texts;
}

// The text after the cut as the editor writes it.
QString WithCut(const QString &before, const QString &caption, const QString &more)
{
    // Without a caption the opening tag gets no text attribute at all, rather than an empty one.
    // The closing tag goes at the very end, so everything after the cut belongs to the section.
    const QString opening = caption.isEmpty() ? u"<cut>"_s : u"<cut text=\""_s + caption + u"\">"_s;
    return before + opening + more + u"</cut>"_s;
}

// Reads back the members that PostStruct writes, plus postid and post_status from the server.
// Whatever is missing stays empty, and ReadRecentPosts drops a post that has no id.
TBlogPost ReadMetaWeblogPost(const IRpcStruct &fields)
{
    TBlogPost post;
    post.postId = TextOf(fields, u"postid"_s);
    TEntry &entry = post.entry;
    entry.title = TextOf(fields, u"title"_s);
    entry.body = TextOf(fields, u"description"_s);
    // Only a second part with text in it makes a cut; otherwise an ordinary post would come back
    // with an empty cut section at its end.
    if (const QString more = TextOf(fields, u"mt_text_more"_s); !more.isEmpty())
        entry.body = WithCut(entry.body, QString(), more);
    entry.categories = TextsOf(fields, u"categories"_s);
    // The pieces are trimmed and tested again, as skipping empty parts does not catch blanks:
    // "red, ,blue" splits into three pieces, of which the middle one is a space, and gives the
    // tags "red" and "blue".
    for (const QString &tag : TextOf(fields, u"mt_keywords"_s).split(u',', Qt::SkipEmptyParts))
        if (const QString word = tag.trimmed(); !word.isEmpty())
            entry.tags << word;
    entry.excerpt = TextOf(fields, u"mt_excerpt"_s);
    entry.publishDate = DateOf(fields, u"date_created_gmt"_s);
    if (!entry.publishDate.isValid())
        entry.publishDate = DateOf(fields, u"dateCreated"_s);
    // Servers without a status member hold only published posts in this list.
    const QString status = TextOf(fields, u"post_status"_s);
    // A scheduled post, "future", counts as published, since it was sent with the publish flag on.
    // Other statuses, such as "draft", do not.
    post.published = status.isEmpty() || status == u"publish"_s || status == u"future"_s;
    return post;
}

TBlogPost ReadWordPressPost(const IRpcStruct &fields)
{
    TBlogPost post;
    post.postId = TextOf(fields, u"post_id"_s);
    TEntry &entry = post.entry;
    entry.title = TextOf(fields, u"post_title"_s);
    entry.body = TextOf(fields, u"post_content"_s);
    // The lazy group ends at the first end of the comment, so the caption cannot swallow text up
    // to a later one. The option lets a caption run over a line break. Being static, the pattern
    // is built once.
    static const QRegularExpression marker(u"<!--more ?(.*?)-->"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    // Only the first marker becomes a cut; later ones stay in the text after it. The arguments are
    // taken from the old body before the assignment, so the positions of the match still fit.
    if (const QRegularExpressionMatch cut = marker.match(entry.body); cut.hasMatch())
        entry.body = WithCut(entry.body.left(cut.capturedStart()), cut.captured(1).trimmed(),
                             entry.body.mid(cut.capturedEnd()));
    // Categories and tags arrive in one array of structs, each naming its taxonomy. Terms of other
    // taxonomies are passed over, and so are items without a name.
    if (const TRpcStructItem *terms = Member(fields, u"terms"_s);
        terms && terms->IsArray() && terms->GetArray()) {
        const IRpcArray list = terms->GetArray();
        for (qsizetype index = 0; index < list->GetCount(); ++index) {
            const TRpcArrayItem *term = list->GetItem(index);
            if (!term || !term->IsStruct() || !term->GetStruct())
                continue;
            const QString taxonomy = TextOf(term->GetStruct(), u"taxonomy"_s);
            // The names come with HTML entities and are decoded for the editor. When they are
            // matched against the blog's list again, MatchCategories compares with the decoded
            // spelling too and so still finds them.
            const QString name = DecodeHtmlEntities(TextOf(term->GetStruct(), u"name"_s));
            if (name.isEmpty())
                continue;
            if (taxonomy == u"category"_s)
                entry.categories << name;
            else if (taxonomy == u"post_tag"_s)
                entry.tags << name;
        }
    }
    entry.excerpt = TextOf(fields, u"post_excerpt"_s);
    entry.publishDate = DateOf(fields, u"post_date_gmt"_s);
    const QString status = TextOf(fields, u"post_status"_s);
    // Here an empty status means not published, unlike in ReadMetaWeblogPost, where some servers
    // send none.
    post.published = status == u"publish"_s || status == u"future"_s;
    return post;
}

} // namespace

// The objects live until the program ends, so the reference can be kept. They hold no data of an
// account, which is why all accounts can share them and each call is given its login anew.
const IBlogInterface &InterfaceOf(const tbloggeraccount &account)
{
    static const TBloggerInterface blogger;
    static const TMetaWeblogInterface metaWeblog;
    static const TWordPressInterface wordPress;
    switch (account.blogInterface) {
    case BlogInterface::MetaWeblog:
        return metaWeblog;
    case BlogInterface::WordPress:
        return wordPress;
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    // With no default label, the compiler can warn when a new interface is not handled here.
    case BlogInterface::Blogger:
        break;
    }
    return blogger;
}

TPostContent RenderCopy(const TEntry &entry, const tbloggeraccount &account, const TAddressBook &addressBook)
{
    // A Markdown entry becomes HTML here, once, for the posting run, updates and the copy preview.
    return InterfaceOf(account).Render(
        entry, ExpandAddressBookTags(BodyAsHtml(entry), account.host, addressBook), account);
}

TCarriedFields FieldsOf(const tbloggeraccount &account)
{
    return InterfaceOf(account).Fields();
}

// Puts an answer into a short text to show: simple values as the XML-RPC element of their type,
// structs and arrays only by their size.
QString AnswerText(const TRpcResult &answer)
{
    constexpr qsizetype Shown = 60;
    const auto element = [](const char *name, const QString &text) {
        // A text of 60 characters is shown whole; one of 75 is cut to its first 60, with three
        // dots added. Base64 answers go through here as well, so a large one cannot flood the
        // message.
        const QString shown = text.size() > Shown ? text.first(Shown) + QStringLiteral("...") : text;
        // Both values are filled in by one arg call, so a percent sign with a digit in the
        // server's text is not taken for a placeholder.
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), shown);
    };
    switch (answer.GetKind()) {
    case rvString:
        return element("string", answer.GetRawString());
    case rvInteger:
        return element("int", QString::number(answer.GetInteger()));
    case rvBoolean:
        return element("boolean", answer.GetBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
    case rvDouble:
        return element("double", QString::number(answer.GetDouble()));
    case rvDateTime:
        return element("dateTime.iso8601", answer.GetDateTime().toString(Qt::ISODate));
    case rvBase64:
        return element("base64", answer.GetBase64Text());
    case rvStruct: {
        // A null struct counts as one without members. One member has a wording of its own because
        // its noun is singular; the arrays below do the same.
        const qsizetype members = answer.GetStruct() ? answer.GetStruct()->GetCount() : 0;
        // Kept in the history in English; TranslatedReason shows it translated.
        return members == 1 ? QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "a struct of 1 member"))
                            : QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "a struct of %1 members"))
                                  .arg(members);
    }
    case rvArray: {
        const qsizetype values = answer.GetArray() ? answer.GetArray()->GetCount() : 0;
        return values == 1
                   ? QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "an array of 1 value"))
                   : QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "an array of %1 values")).arg(values);
    }
    default:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "no value"));
    }
}

// Throws where the readers further down skip an item or return nullopt, so the caller has to be
// ready for EXmlRpcError.
TListedBlog ReadListedBlog(const TRpcArrayItem &item)
{
    const IRpcStruct fields = item.GetStruct();
    if (!fields)
        throw EXmlRpcError(u"Item is not a struct type"_s);
    TListedBlog blog;
    blog.url = fields->GetByKey(u"url"_s)->GetString();
    blog.blogName = fields->GetByKey(u"blogName"_s)->GetString();
    const TRpcStructItem *blogid = fields->GetByKey(u"blogid"_s);
    // Servers send the id as text or as an integer. It is kept as text either way, 7 as "7",
    // because the calls pass it on with AddString.
    blog.blogid = blogid->IsInteger() ? QString::number(blogid->GetInteger()) : blogid->GetString();
    return blog;
}

// Returns nullopt when the answer holds no id: a blank text, no value, or a struct or array that
// is null or empty. IsError is not looked at here, so a fault is not told apart from the other
// answers.
std::optional<TNewPostId> ReadNewPostId(const TRpcResult &answer)
{
    const bool noPostId =
        (answer.IsString() && answer.GetRawString().trimmed().isEmpty()) || answer.GetKind() == rvNone ||
        (answer.IsStruct() && (!answer.GetStruct() || answer.GetStruct()->GetCount() == 0)) ||
        (answer.IsArray() && (!answer.GetArray() || answer.GetArray()->GetCount() == 0));
    if (noPostId)
        return std::nullopt;
    // Many servers send the id as an integer, which is as good as a text.
    if (answer.IsInteger()) {
        const QString digits = QString::number(answer.GetInteger());
        // For an integer the raw and the read form are the same digits; for a text they are taken
        // separately below.
        return TNewPostId{digits, digits};
    }
    return TNewPostId{answer.GetRawString(), answer.GetString()};
}

// Only the url is required: without it, or with a blank one, there is nothing to link to and the
// result is nullopt. id, file and type may be missing and are then empty; an id sent as an integer
// is read as its digits.
std::optional<TUploadAnswer> ReadUploadAnswer(const TRpcResult &answer)
{
    if (answer.IsError() || !answer.IsStruct() || !answer.GetStruct())
        return std::nullopt;
    const IRpcStruct fields = answer.GetStruct();
    TUploadAnswer read;
    const TRpcStructItem *url = Member(fields, u"url"_s);
    if (!url || !url->IsString())
        return std::nullopt;
    read.url = url->GetString().trimmed();
    if (read.url.isEmpty())
        return std::nullopt;
    read.id = TextOf(fields, u"id"_s);
    read.file = TextOf(fields, u"file"_s);
    read.type = TextOf(fields, u"type"_s);
    return read;
}

ChangeAnswer ReadChangeAnswer(const TRpcResult &answer)
{
    // The fault is tested first, so that it cannot be reported as one of the other outcomes.
    if (answer.IsError())
        return ChangeAnswer::Fault;
    if (!answer.IsBoolean())
        return ChangeAnswer::NotABoolean;
    return answer.GetBoolean() ? ChangeAnswer::Made : ChangeAnswer::Refused;
}

// nullopt means that the answer was no readable list, while an empty list means that no names were
// found in it. Callers should keep the two apart.
std::optional<QStringList> ReadCategoryNames(const TRpcResult &answer)
{
    if (answer.IsError() || !answer.IsArray() || !answer.GetArray())
        return std::nullopt;
    QStringList names;
    const IRpcArray list = answer.GetArray();
    for (qsizetype index = 0; index < list->GetCount(); ++index) {
        const TRpcArrayItem *item = list->GetItem(index);
        if (!item || !item->IsStruct() || !item->GetStruct())
            continue;
        const IRpcStruct fields = item->GetStruct();
        // metaWeblog.getCategories names the member categoryName, wp.getTerms names it name. The
        // first one that is a text decides, even if it is empty, and the break leaves only this
        // inner loop. The blog's spelling is kept undecoded, as MatchCategories has to give it
        // back unchanged.
        for (const QString &key : {u"categoryName"_s, u"name"_s}) {
            const TRpcStructItem *name = fields->KeyExists(key) ? fields->GetByKey(key) : nullptr;
            if (name && name->IsString()) {
                if (const QString text = name->GetString(); !text.isEmpty())
                    names << text;
                break;
            }
        }
    }
    return names;
}

std::optional<std::vector<TBlogPost>> ReadRecentPosts(const TRpcResult &answer)
{
    if (answer.IsError() || !answer.IsArray() || !answer.GetArray())
        return std::nullopt;
    std::vector<TBlogPost> posts;
    const IRpcArray list = answer.GetArray();
    for (qsizetype index = 0; index < list->GetCount(); ++index) {
        const TRpcArrayItem *item = list->GetItem(index);
        if (!item || !item->IsStruct() || !item->GetStruct())
            continue;
        const IRpcStruct fields = item->GetStruct();
        // The spelling of the id member tells the formats apart: post_id comes from WordPress,
        // postid from MetaWeblog. The test is made for each item.
        TBlogPost post =
            fields->KeyExists(u"post_id"_s) ? ReadWordPressPost(fields) : ReadMetaWeblogPost(fields);
        // A post without an id could be neither edited nor deleted later, so it is dropped. The
        // list can thus be shorter than the array in the answer.
        if (!post.postId.isEmpty())
            posts.push_back(std::move(post));
    }
    return posts;
}

// Sorts the wanted names into those the blog has, kept in the blog's own spelling, and those it
// lacks, kept as wanted. With "food", "Food" and "Travel" wanted and only "Food" on the blog, kept
// is "Food" once and missing is "Travel". Only kept is free of duplicates.
TCategoryMatch MatchCategories(const QStringList &wanted, const QStringList &blogCategories)
{
    TCategoryMatch match;
    for (const QString &name : wanted) {
        const auto found =
            std::find_if(blogCategories.begin(), blogCategories.end(), [&](const QString &own) {
                // WordPress names a category "Food &amp; Drink" and takes that spelling
                // back as it is.
                return own.compare(name, Qt::CaseInsensitive) == 0 ||
                       DecodeHtmlEntities(own).compare(name, Qt::CaseInsensitive) == 0;
            });
        if (found == blogCategories.end())
            match.missing << name;
        else if (!match.kept.contains(*found))
            match.kept << *found;
    }
    return match;
}
