/*
 * Puts the pictures a post names by file address onto a blog and makes the post name them by the
 * blog's addresses. The img elements of the content, the more text and the excerpt are searched,
 * the files are read through TPictureReads, whose lock lets several blogs' threads share it, and
 * UploadPictures fills a map from file address to blog address. Contents are told apart by their
 * SHA-256 hash, so the same bytes are sent once in a call. The post is rewritten only when the map
 * is complete; a failure or a stop leaves it as it was.
 */
#include "core/publish/PictureUploads.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/FailureReasons.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression &ImgElement()
{
    static const QRegularExpression element(u"<img\\b[^>]*>"_s, QRegularExpression::CaseInsensitiveOption);
    return element;
}

// The src attribute in an img element: group 2 (double quotes) or 3 (single quotes) or 4 (bare).
const QRegularExpression &SrcAttribute()
{
    // The blank required before src keeps data-src from being taken for it. Just one of groups 2
    // to 4 takes part in a match.
    static const QRegularExpression src(u"\\ssrc\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    return src;
}

struct TSrcSpan
{
    qsizetype start = -1; // in the element
    qsizetype length = 0;
    QString value;
};

TSrcSpan SrcOf(const QString &element)
{
    const QRegularExpressionMatch match = SrcAttribute().match(element);
    if (!match.hasMatch())
        return {};
    // A group that took no part has the start -1; testing the start and not the text lets an empty
    // src count as found.
    for (int group = 2; group <= 4; ++group)
        if (match.capturedStart(group) >= 0)
            return {match.capturedStart(group), match.capturedLength(group), match.captured(group)};
    return {};
}

// The file a src names when it is a file URL (character references read first); empty otherwise.
QString FileOfAddress(const QString &address)
{
    const QUrl url(DecodeHtmlEntities(address).trimmed());
    if (!url.isValid() || !url.isLocalFile())
        return {};
    return url.toLocalFile();
}

// The result is never null: a failure is told by a filled error, which must be tested before the
// bytes, hash or type are used.
std::shared_ptr<const TLocalPicture> ReadPicture(const QString &path)
{
    auto picture = std::make_shared<TLocalPicture>();
    picture->path = path;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        picture->error =
            QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the picture file %1 does not exist"))
                .arg(path);
        return picture;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        picture->error =
            QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the picture file %1 cannot be read: %2"))
                .arg(path, file.errorString());
        return picture;
    }
    picture->bytes = file.readAll();
    // readAll returns what it got before a read error, so the error is asked for afterwards and
    // partial bytes are dropped.
    if (file.error() != QFileDevice::NoError) {
        picture->bytes.clear();
        picture->error =
            QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the picture file %1 cannot be read: %2"))
                .arg(path, file.errorString());
        return picture;
    }
    picture->hash =
        QString::fromLatin1(QCryptographicHash::hash(picture->bytes, QCryptographicHash::Sha256).toHex());
    static const QMimeDatabase types;
    picture->type = types.mimeTypeForFileNameAndData(path, picture->bytes).name();
    return picture;
}

} // namespace

// A failed read is kept like a good one: a file that turns up later stays "does not exist" until
// Clear is called. Pictures handed out before a Clear live on through their shared pointers.
std::shared_ptr<const TLocalPicture> TPictureReads::Read(const QString &path)
{
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_read.find(path); found != m_read.end())
            return found->second;
    }
    // Read outside the lock: another blog's thread may read another file meanwhile. Two threads
    // asking for the same file at once read it twice and keep the first.
    std::shared_ptr<const TLocalPicture> picture = ReadPicture(path);
    const std::lock_guard lock(m_mutex);
    return m_read.emplace(path, std::move(picture)).first->second;
}

void TPictureReads::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_read.clear();
}

// Gives the addresses as written in the HTML, character references included, each once and in
// order of appearance. WithPictureAddresses looks them up in that same form, so a decoded address
// might not be found.
QStringList LocalPictureAddresses(const QString &html)
{
    QStringList addresses;
    QRegularExpressionMatchIterator elements = ImgElement().globalMatch(html);
    while (elements.hasNext()) {
        const TSrcSpan src = SrcOf(elements.next().captured(0));
        if (src.start >= 0 && !FileOfAddress(src.value).isEmpty() && !addresses.contains(src.value))
            addresses << src.value;
    }
    return addresses;
}

// Replaces the src values that are keys of the map and leaves other elements alone; an empty value
// in the map removes the whole img element.
QString WithPictureAddresses(const QString &html, const QHash<QString, QString> &addresses)
{
    QString text;
    qsizetype done = 0;
    QRegularExpressionMatchIterator elements = ImgElement().globalMatch(html);
    while (elements.hasNext()) {
        const QRegularExpressionMatch element = elements.next();
        const QString tag = element.captured(0);
        const TSrcSpan src = SrcOf(tag);
        if (src.start < 0 || !addresses.contains(src.value))
            continue;
        text += QStringView(html).mid(done, element.capturedStart(0) - done);
        const QString address = addresses.value(src.value);
        // For a src value that starts at 10 and is 13 long, left(10) and mid(23) keep the rest of
        // the element and its quotes. The new address is escaped because it goes into an
        // attribute.
        if (!address.isEmpty())
            text += tag.left(src.start) + address.toHtmlEscaped() + tag.mid(src.start + src.length);
        done = element.capturedEnd(0);
    }
    if (done == 0)
        return html;
    text += QStringView(html).mid(done);
    return text;
}

// Looks at the same three texts as UploadPictures, so false means that call would return at once
// without touching the post.
bool HasLocalPictures(const TPostContent &post)
{
    return !LocalPictureAddresses(post.content).isEmpty() ||
           !LocalPictureAddresses(post.moreText).isEmpty() || !LocalPictureAddresses(post.excerpt).isEmpty();
}

TUploadResult UploadPictures(TPostContent &post, const TPictureUploadRun &run)
{
    TUploadResult result;
    QStringList addresses = LocalPictureAddresses(post.content);
    for (const QString &text : {post.moreText, post.excerpt})
        for (const QString &address : LocalPictureAddresses(text))
            if (!addresses.contains(address))
                addresses << address;
    if (addresses.isEmpty())
        return result;

    QHash<QString, QString> blogAddresses; // file address in the copy -> the blog's address
    const auto rewrite = [&] {
        post.content = WithPictureAddresses(post.content, blogAddresses);
        post.moreText = WithPictureAddresses(post.moreText, blogAddresses);
        post.excerpt = WithPictureAddresses(post.excerpt, blogAddresses);
    };
    // An empty address in the map makes WithPictureAddresses drop the element; no file is read on
    // this path.
    if (run.leaveOut) {
        for (const QString &address : addresses)
            blogAddresses.insert(address, QString());
        rewrite();
        run.log(
            QCoreApplication::translate("TPublisher", "Posting to %1 without its pictures").arg(run.target),
            0, TLogColour::Red);
        return result;
    }

    const auto failed = [&](const QString &name, const QString &why) {
        run.log(QCoreApplication::translate("TPublisher", "Unable to upload picture: %1 to blog: %2")
                    .arg(name, run.target),
                0, TLogColour::Red);
        result.outcome = TUploadOutcome::Failed;
        result.error =
            QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the picture %1 was not uploaded: %2"))
                .arg(name, why);
        return result;
    };
    QHash<QString, QString> byHash; // uploaded in this call, for files of the same content
    for (const QString &address : addresses) {
        const QString path = FileOfAddress(address);
        const QString name = QFileInfo(path).fileName();
        const std::shared_ptr<const TLocalPicture> picture = run.reads.Read(path);
        // The held pictures are looked up by address only when the file cannot be read. A readable
        // file goes by its content, so a changed picture is uploaded anew.
        if (!picture->error.isEmpty() && run.held) {
            // A file gone since the blog took it: the copy keeps the picture the blog holds.
            if (const QString kept = run.held->bySource.value(address); !kept.isEmpty()) {
                run.log(QCoreApplication::translate("TPublisher", "%1; %2 keeps the picture it holds: %3")
                            .arg(picture->error, run.target, kept),
                        1, TLogColour::Black);
                blogAddresses.insert(address, kept);
                continue;
            }
        }
        // The error already names the file, so it is recorded as it is and not wrapped by
        // failed().
        if (!picture->error.isEmpty()) {
            run.log(QCoreApplication::translate("TPublisher", "Unable to upload picture: %1 to blog: %2")
                        .arg(name, run.target),
                    0, TLogColour::Red);
            result.outcome = TUploadOutcome::Failed;
            result.error = picture->error;
            return result;
        }
        // This call's uploads are asked first, then what the blog holds. If a.png and b.png have
        // the same bytes, b.png gets the address of a.png without a second call, and is neither
        // counted nor reported as uploaded.
        QString held = byHash.value(picture->hash);
        if (held.isEmpty() && run.held)
            held = run.held->byHash.value(picture->hash);
        if (!held.isEmpty()) {
            blogAddresses.insert(address, held);
            continue;
        }
        // Asked only when a call is needed, so a post whose pictures are all held is finished even
        // after a stop.
        if (run.stopRequested && *run.stopRequested) {
            result.outcome = TUploadOutcome::Stopped;
            return result;
        }
        run.log(
            QCoreApplication::translate("TPublisher", "Uploading picture: %1 to %2").arg(name, run.target),
            10, TLogColour::Black);
        const IRpcFunction call =
            run.blogInterface.UploadCall(run.blogId, run.login, {name, picture->type, picture->bytes});
        if (!call)
            return failed(name,
                          QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the blog takes no pictures")));
        IRpcResult answer;
        try {
            answer = run.caller.Execute(call);
        } catch (const std::exception &unreadable) {
            // An answer that cannot be read fails this blog's copy alone.
            return failed(name, QString::fromUtf8(unreadable.what()));
        }
        result.lastAnswer = answer;
        // An error that comes while a stop is asked for counts as the stop and not as a failure of
        // the blog; a good answer is still used.
        if (answer->IsError() && run.stopRequested && *run.stopRequested) {
            result.outcome = TUploadOutcome::Stopped;
            return result;
        }
        if (answer->IsError()) {
            // The log keeps the fault as it came; the copy records it in words.
            run.log(QString::number(answer->GetErrorCode()) + u' ' + answer->GetErrorMessage(), 1,
                    TLogColour::Red);
            return failed(name, FailureReason(answer->GetErrorCode(), answer->GetErrorMessage()));
        }
        const std::optional<TUploadAnswer> uploaded = ReadUploadAnswer(*answer);
        if (!uploaded)
            return failed(name,
                          QString::fromUtf8(
                              QT_TRANSLATE_NOOP("TPublisher",
                                                "the server answered %1 instead of the picture's address"))
                              .arg(AnswerText(*answer)));
        ++result.uploaded;
        byHash.insert(picture->hash, uploaded->url);
        blogAddresses.insert(address, uploaded->url);
        run.log(QCoreApplication::translate("TPublisher", "Uploaded picture: %1 to %2 as %3")
                    .arg(name, run.target, uploaded->url),
                10, TLogColour::Black);
        // Told after each upload, so the pictures sent before a later one fails are known although
        // the post stays unchanged.
        if (run.uploaded)
            run.uploaded({run.account, run.blogId, picture->hash, uploaded->url, address});
    }
    rewrite();
    return result;
}
