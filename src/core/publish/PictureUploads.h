#pragma once

// The pictures of the disk an entry refers to, uploaded to each blog of a run before its post: each
// file is read once per run, each picture (by its content) is uploaded once per blog, and the
// rendered copy refers to the blog's own address for it. The entry itself keeps its file addresses.

#include "core/common/LogColour.h"
#include "core/publish/BlogInterface.h"
#include "core/store/PostHistory.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class TRpcCaller;

// One picture file as a run read it.
struct TLocalPicture
{
    QString path;
    QByteArray bytes;
    QString hash;  // SHA-256 of the bytes, in hex
    QString type;  // MIME type, from the content and the name
    QString error; // why it could not be read; empty when it was read
};

// The picture files a run has read, by path; the blogs of a run share them. Safe to use from
// several threads.
class TPictureReads
{
public:
    // The file, read at its first use since the last Clear.
    std::shared_ptr<const TLocalPicture> Read(const QString &path);
    void Clear();

private:
    std::mutex m_mutex;
    std::map<QString, std::shared_ptr<const TLocalPicture>> m_read;
};

// The addresses of the local pictures in a rendered text: the src of each img that is a file URL,
// once each, in their order. Other addresses are not picture files of the disk.
QStringList LocalPictureAddresses(const QString &html);
// The text with the src of each img replaced where `addresses` maps it (file address to the
// blog's address); with an empty address, the img element is left out.
QString WithPictureAddresses(const QString &html, const QHash<QString, QString> &addresses);
// The post's texts that go to the blog (content, text after the cut, excerpt) refer to local pictures.
bool HasLocalPictures(const TPostContent &post);

// Where the upload of one blog's pictures writes its log lines (the run's log, or a sink that keeps
// them in order for a run of several blogs at once).
using TUploadLog = std::function<void(const QString &message, int level, TLogColour colour)>;

// The pictures a blog holds by the history, read before its uploads start (the uploads may run
// where the history is not used): its address by content hash, and by the file address the entry
// named (the picture taken last from that file).
struct TPicturesHeld
{
    QHash<QString, QString> byHash;
    QHash<QString, QString> bySource;
};

// One picture a blog took, for the history.
struct TUploadedPicture
{
    TAccountIdentity account;
    QString blogId;
    QString hash;
    QString address;
    QString source;
};

// What uploading one blog's pictures needs.
struct TPictureUploadRun
{
    TRpcCaller &caller; // pointed at the blog's account already
    const IBlogInterface &blogInterface;
    QString blogId;
    QString target; // "Blog in Account", for the log
    TBlogLogin login;
    TAccountIdentity account;
    const TPicturesHeld *held; // what the blog holds already; null: nothing known
    // Told of each upload as soon as it succeeds (on the uploading thread); may be empty.
    std::function<void(const TUploadedPicture &picture)> uploaded;
    TPictureReads &reads;
    TUploadLog log;
    const std::atomic<bool> *stopRequested = nullptr;
    // The blog takes no uploads and the user chose to post without the pictures.
    bool leaveOut = false;
};

enum class TUploadOutcome
{
    Done,    // every picture is at the blog (or there were none); the post refers to them
    Failed,  // a file could not be read or an upload failed: `error` says why, nothing was posted
    Stopped, // the user stopped the run during an upload
};

struct TUploadResult
{
    TUploadOutcome outcome = TUploadOutcome::Done;
    QString error;
    int uploaded = 0; // files sent in this call
    // The blog's answer to the last upload (null: none was sent), for what it says of the login.
    IRpcResult lastAnswer;
};

// Uploads the local pictures of `post` the blog does not hold yet (by content hash, as `held` says)
// and rewrites their addresses in `post`. Each upload that succeeds is told to `uploaded` at once,
// so that the history keeps it even when the post fails later, and the picture is not sent again.
TUploadResult UploadPictures(TPostContent &post, const TPictureUploadRun &run);
