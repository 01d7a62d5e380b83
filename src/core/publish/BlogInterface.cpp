#include "core/publish/BlogInterface.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/ApplicationKey.h"
#include "core/publish/Rendering.h"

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

IRpcFunction Call(const QString &method)
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(method);
    return call;
}

void AddLogin(TRpcFunction &call, const TBlogLogin &login)
{
    call.AddString(login.username);
    call.AddString(login.password);
}

IRpcArray StringArray(const QStringList &texts)
{
    auto array = std::make_shared<TRpcArray>();
    for (const QString &text : texts)
        array->AddString(text);
    return array;
}

// The title as its own field: the account's prefix and suffix go around it, except the "<title>"
// wrapping, which only marks a title inside the content of the Blogger interface.
QString TitleField(const tbloggeraccount &account, const QString &title)
{
    if (title.isEmpty() || account.titleSupport < 1 ||
        (account.titlePrefix == u"<title>"_s && account.titleSufix == u"</title>"_s))
        return title;
    return account.titlePrefix + title + account.titleSufix;
}

// The rendering of the interfaces with a title field: the title apart, the body split at the first
// cut section, mood and music placed as on every account.
struct TFieldRendering
{
    TPostContent post;
    TMoreSplit split;
};

TFieldRendering RenderWithFields(const TEntry &entry, const QString &body, const tbloggeraccount &account)
{
    TFieldRendering result;
    result.split = SplitAtFirstCut(body);
    const TFormattedParts parts =
        account.FormatParts(entry.title, result.split.before, entry.mood, entry.music);
    TPostContent &post = result.post;
    post.title = TitleField(account, parts.title);
    post.content = parts.body;
    post.categories = entry.categories;
    post.tags = entry.tags;
    post.excerpt = entry.excerpt;
    post.publishDate = entry.publishDate;
    return result;
}

// Dates travel in UTC; the XML-RPC date has no zone of its own.
QDateTime InUtc(const QDateTime &when)
{
    return when.toUTC();
}

// ---- Blogger ------------------------------------------------------------------------------------

// The documented interface: the program's key first, the title (when the account has title support)
// inside the content, cut sections as lj-cut markup.
class TBloggerInterface final : public IBlogInterface
{
public:
    TCarriedFields Fields() const override { return {}; }

    TPostContent Render(const TEntry &entry, const QString &body,
                        const tbloggeraccount &account) const override
    {
        TPostContent post;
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

    IRpcFunction CategoriesCall(const QString &, const TBlogLogin &) const override { return nullptr; }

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
    TCarriedFields Fields() const override { return {true, true, true, true, true}; }

    TPostContent Render(const TEntry &entry, const QString &body,
                        const tbloggeraccount &account) const override
    {
        TFieldRendering rendering = RenderWithFields(entry, body, account);
        rendering.post.moreText = rendering.split.more;
        return rendering.post;
    }

    IRpcFunction BlogListCall(const TBlogLogin &login) const override
    {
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

    IRpcFunction CategoriesCall(const QString &blogId, const TBlogLogin &login) const override
    {
        IRpcFunction call = Call(u"metaWeblog.getCategories"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        return call;
    }

private:
    // Members left empty are not sent, so that an edit keeps what the blog holds for them.
    static IRpcStruct PostStruct(const TPostContent &post)
    {
        auto fields = std::make_shared<TRpcStruct>();
        fields->AddString(u"title"_s, post.title);
        fields->AddString(u"description"_s, post.content);
        if (!post.moreText.isEmpty())
            fields->AddString(u"mt_text_more"_s, post.moreText);
        if (!post.categories.isEmpty())
            fields->AddArray(u"categories"_s, StringArray(post.categories));
        if (!post.tags.isEmpty())
            fields->AddString(u"mt_keywords"_s, post.tags.join(u','));
        if (!post.excerpt.isEmpty())
            fields->AddString(u"mt_excerpt"_s, post.excerpt);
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
    TCarriedFields Fields() const override { return {true, true, true, true, true}; }

    TPostContent Render(const TEntry &entry, const QString &body,
                        const tbloggeraccount &account) const override
    {
        TFieldRendering rendering = RenderWithFields(entry, body, account);
        if (rendering.split.split) {
            // The caption goes into the marker comment, which must not end early.
            QString caption = rendering.split.caption;
            while (caption.contains(u"--"_s))
                caption.replace(u"--"_s, u"-"_s);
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

    IRpcFunction NewPostCall(const QString &blogId, const TBlogLogin &login, const TPostContent &post,
                             bool publish) const override
    {
        IRpcFunction call = Call(u"wp.newPost"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddStruct(ContentStruct(post, publish));
        return call;
    }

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

    IRpcFunction DeletePostCall(const QString &blogId, const QString &postId, const TBlogLogin &login,
                                bool) const override
    {
        IRpcFunction call = Call(u"wp.deletePost"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddString(postId);
        return call;
    }

    IRpcFunction CategoriesCall(const QString &blogId, const TBlogLogin &login) const override
    {
        IRpcFunction call = Call(u"wp.getTerms"_s);
        call->AddString(blogId);
        AddLogin(*call, login);
        call->AddString(u"category"_s);
        return call;
    }

private:
    // A published post with a date ahead is scheduled by WordPress itself ("future"). Members left
    // empty are not sent, so that an edit keeps what the blog holds for them.
    static IRpcStruct ContentStruct(const TPostContent &post, bool publish)
    {
        auto fields = std::make_shared<TRpcStruct>();
        fields->AddString(u"post_title"_s, post.title);
        fields->AddString(u"post_content"_s, post.content);
        fields->AddString(u"post_status"_s, publish ? u"publish"_s : u"draft"_s);
        if (post.publishDate.isValid())
            fields->AddDateTime(u"post_date_gmt"_s, InUtc(post.publishDate));
        if (!post.excerpt.isEmpty())
            fields->AddString(u"post_excerpt"_s, post.excerpt);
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

} // namespace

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
    case BlogInterface::Blogger:
        break;
    }
    return blogger;
}

TCarriedFields FieldsOf(const tbloggeraccount &account)
{
    return InterfaceOf(account).Fields();
}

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
