// The libcurl side of THttpTransport, built as the module libquillstep_http.so (see HttpModule.h).
#include "core/xmlrpc/HttpModule.h"
#include "core/xmlrpc/HttpTransport.h"

#include <QStringDecoder>

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// Redirects followed before giving up.
constexpr long MaxRedirects = 15;

struct TCurlHandleDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

struct TCurlMultiDeleter
{
    void operator()(CURLM *handle) const { curl_multi_cleanup(handle); }
};

struct TCurlListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

struct TCurlUrlDeleter
{
    void operator()(CURLU *url) const { curl_url_cleanup(url); }
};

// The statuses whose Location is followed, each with the same POST and body.
bool isFollowedRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Scheme, host and port (the scheme's default when none is written) of an address, as libcurl
// reads it, in lower case; nothing when libcurl cannot read it.
struct TServerAddress
{
    QByteArray scheme;
    QByteArray host;
    QByteArray port;
};

std::optional<TServerAddress> serverOf(const QString &url)
{
    std::unique_ptr<CURLU, TCurlUrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.toUtf8().constData(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&parsed](CURLUPart which, unsigned int flags) -> std::optional<QByteArray> {
        char *text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, flags) != CURLUE_OK)
            return std::nullopt;
        QByteArray value = QByteArray(text).toLower();
        curl_free(text);
        return value;
    };
    const std::optional<QByteArray> scheme = part(CURLUPART_SCHEME, 0);
    const std::optional<QByteArray> host = part(CURLUPART_HOST, 0);
    const std::optional<QByteArray> port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port)
        return std::nullopt;
    return TServerAddress{*scheme, *host, *port};
}

// State shared with the C callbacks of one transfer.
struct TTransfer
{
    QByteArray body;
    QByteArray statusLine;
    bool headerComplete = false; // the blank line after the last status line's headers arrived
    const std::function<void()> *onProgress = nullptr;
    std::exception_ptr hookError;
    qint64 maxBody = 0;
    bool tooLarge = false; // the body would have grown past maxBody
    std::chrono::steady_clock::time_point deadline;
    bool tooLong = false; // the deadline passed before the call was done
    // The stall limit, counted here: libcurl's own low-speed check averages the last five seconds,
    // so after a request body went out it waits about that much longer than the limit.
    CURL *curl = nullptr;
    std::chrono::seconds stallLimit{0};
    curl_off_t moved = -1; // bytes sent and received when last seen
    std::chrono::steady_clock::time_point lastMoved;
    bool stalled = false; // nothing moved for stallLimit once the request began to go out
    const std::atomic<bool> *stopRequested = nullptr;
    bool stoppedByUser = false;
};

// How long one wait for the sockets may last before the stop flag is read again.
constexpr int StopPollMilliseconds = 100;

// Runs the transfer of an easy handle through a multi handle, so that the stop flag is read every
// StopPollMilliseconds however quiet the server is (libcurl's own progress calls may be a second
// apart). The easy handle is ready for another transfer afterwards.
CURLcode performStoppable(CURLM *multi, CURL *curl, TTransfer &transfer)
{
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1; running > 0;) {
        if (transfer.stopRequested && transfer.stopRequested->load()) {
            transfer.stoppedByUser = true;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0 && curl_multi_poll(multi, nullptr, 0, StopPollMilliseconds, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    int pending = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &pending))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            result = message->data.result;
    curl_multi_remove_handle(multi, curl);
    return result;
}

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<TTransfer *>(user);
    const size_t bytes = size * count;
    if (qint64(bytes) > transfer->maxBody - transfer->body.size()) {
        // A short count stops the transfer; nothing more of this answer is kept.
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

// Keeps the last status line: redirects, interim 1xx answers and a proxy's CONNECT answer each
// bring their own, and the last one belongs to the final answer.
size_t readHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<TTransfer *>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        transfer->statusLine = line;
        transfer->headerComplete = false;
    } else if (line.isEmpty()) {
        transfer->headerComplete = true;
    }
    return size * count;
}

int reportProgress(void *user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto *transfer = static_cast<TTransfer *>(user);
    // Called at least once a second whatever the server does, so the total time limit holds
    // even against a server that keeps sending a little.
    const auto now = std::chrono::steady_clock::now();
    if (now >= transfer->deadline) {
        transfer->tooLong = true;
        return 1;
    }
    // The time without data starts once the connection is made and the request begins to go out,
    // the same for a POST and a GET; the connection has its own limit.
    curl_off_t requestStart = 0;
    if (curl_easy_getinfo(transfer->curl, CURLINFO_PRETRANSFER_TIME_T, &requestStart) == CURLE_OK &&
        requestStart > 0) {
        if (received + sent != transfer->moved) {
            transfer->moved = received + sent;
            transfer->lastMoved = now;
        } else if (now - transfer->lastMoved >= transfer->stallLimit) {
            transfer->stalled = true;
            return 1;
        }
    }
    if (!transfer->onProgress || !*transfer->onProgress)
        return 0;
    try {
        (*transfer->onProgress)();
    } catch (...) {
        // Exceptions must not unwind through libcurl; rethrown once the transfer has stopped.
        transfer->hookError = std::current_exception();
        return 1;
    }
    return 0;
}

// Header text is ASCII in practice; a reason phrase outside it is taken as UTF-8 when it is
// valid UTF-8 and as ISO-8859-1 (HTTP's historical charset) otherwise.
QString decodeHeaderText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// A size limit in the units people read: "64 MB", "512 KB" or "1000 bytes".
QString sizeText(qint64 bytes)
{
    constexpr qint64 KiB = 1024;
    if (bytes > 0 && bytes % (KiB * KiB) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (KiB * KiB));
    if (bytes > 0 && bytes % KiB == 0)
        return QStringLiteral("%1 KB").arg(bytes / KiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

bool isConnectionFailure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: // no trusted roots to check the server with (no CA store)
    case CURLE_OPERATION_TIMEDOUT: // the connect limit
        return true;
    default:
        return false;
    }
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool sameServerRedirect(const QString &from, const QString &to)
{
    const std::optional<TServerAddress> origin = serverOf(from);
    const std::optional<TServerAddress> target = serverOf(to);
    if (!origin || !target || origin->host != target->host)
        return false;
    if (origin->scheme != "http" && origin->scheme != "https")
        return false;
    if (target->scheme == origin->scheme)
        return target->port == origin->port;
    return origin->scheme == "http" && target->scheme == "https" &&
           (target->port == "443" || target->port == origin->port);
}

// One transfer: a POST of *body, or a GET when body is null.
THttpAnswer performCall(const THttpTransport &transport, const QString &url, const QByteArray *body,
                        const QList<QByteArray> &headers)
{
    const THttpTimeouts &timeouts = transport.timeouts;
    const qint64 maxAnswerBytes = transport.maxAnswerBytes;
    initCurlOnce();
    std::unique_ptr<CURL, TCurlHandleDeleter> handle(curl_easy_init());
    if (!handle)
        throw EHttpError("The HTTP client could not be created");
    CURL *curl = handle.get();
    std::unique_ptr<CURLM, TCurlMultiDeleter> multi(curl_multi_init());
    if (!multi)
        throw EHttpError("The HTTP client could not be created");

    TTransfer transfer;
    transfer.stopRequested = transport.stopRequested;
    transfer.onProgress = &transport.onProgress;
    transfer.maxBody = maxAnswerBytes;
    transfer.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeouts.totalSeconds);
    transfer.curl = curl;
    transfer.stallLimit = std::chrono::seconds(timeouts.stallSeconds);
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // curl_easy_setopt copies string options, so these locals only need to outlive the calls.
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, transport.userAgent.constData());

    // A dead server must not hold the window for ever. The time without data is checked in
    // reportProgress rather than by libcurl's low-speed limit (see TTransfer).
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeouts.connectSeconds));
    // An answer that declares a length over the limit is refused before its body is read; one
    // without a declared length (chunked) is stopped by writeBody once it passes the limit.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxAnswerBytes));

    // The body; curl derives Content-Length from its size.
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    // Redirects are followed below, not by libcurl, so that each new address is checked first.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);

    std::unique_ptr<curl_slist, TCurlListDeleter> headerList;
    for (const QByteArray &header : headers) {
        curl_slist *appended = curl_slist_append(headerList.get(), header.constData());
        if (!appended)
            throw EHttpError("The HTTP client could not be created");
        headerList.release();
        headerList.reset(appended);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    // Without a proxy of our own, an http_proxy variable must not reroute the call either.
    const QByteArray proxyHostBytes = HostInAddress(transport.proxyHost).toUtf8();
    const QByteArray proxyUserBytes = transport.proxyUser.toUtf8();
    const QByteArray proxyPasswordBytes = transport.proxyPassword.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXY, proxyHostBytes.constData());
    if (!transport.proxyHost.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(transport.proxyPort));
        // A no_proxy variable must not bypass the configured proxy.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
        if (transport.proxyBasicAuth) {
            // Basic alone is sent with the first request instead of waiting for a 407.
            curl_easy_setopt(curl, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUserBytes.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPasswordBytes.constData());
        }
    }

    // Certificate checks stay on; these only choose what is trusted and what we present.
    const QByteArray caBytes = transport.caFile.toLocal8Bit();
    const QByteArray certBytes = transport.certFile.toLocal8Bit();
    const QByteArray keyBytes = transport.keyFile.toLocal8Bit();
    if (!transport.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBytes.constData());
    if (!transport.certFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_SSLCERT, certBytes.constData());
    if (!transport.keyFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_SSLKEY, keyBytes.constData());

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    // The body carries the password, so a redirect is followed only to the same server, with the
    // same POST and body whatever its status; one to anywhere else ends the call.
    QByteArray currentUrl = urlBytes;
    CURLcode result = CURLE_OK;
    long status = 0;
    for (long followed = 0;; ++followed) {
        transfer.body.clear();
        transfer.statusLine.clear();
        transfer.headerComplete = false;
        transfer.moved = -1;
        errorBuffer[0] = '\0';
        result = performStoppable(multi.get(), curl, transfer);
        if (transfer.hookError)
            std::rethrow_exception(transfer.hookError);
        status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

        char *location = nullptr;
        if (result != CURLE_OK || !isFollowedRedirect(status) ||
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            break;
        // After too many, the last redirect is the answer: a status error.
        if (followed == MaxRedirects)
            break;
        const QByteArray nextUrl(location);
        // A GET carries nothing secret and may follow the page wherever it moved.
        if (body && !sameServerRedirect(QString::fromUtf8(currentUrl), QString::fromUtf8(nextUrl))) {
            THttpAnswer answer;
            answer.outcome = THttpAnswer::Outcome::RefusedRedirect;
            answer.statusCode = int(status);
            answer.statusLine = decodeHeaderText(transfer.statusLine);
            answer.redirectUrl = QString::fromUtf8(nextUrl);
            return answer;
        }
        currentUrl = nextUrl;
        curl_easy_setopt(curl, CURLOPT_URL, currentUrl.constData());
    }

    if (status == 0)
        curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &status);

    THttpAnswer answer;
    answer.statusCode = int(status);
    answer.statusLine = decodeHeaderText(transfer.statusLine);
    answer.body = std::move(transfer.body);
    answer.url = QString::fromUtf8(currentUrl);
    const bool successStatus = status >= 200 && status <= 299;

    const auto stopped = [&answer](const QString &why) {
        answer.outcome = THttpAnswer::Outcome::Stopped;
        answer.body = QByteArray();
        answer.errorMessage = why;
        return answer;
    };
    if (transfer.stoppedByUser)
        return stopped(QString::fromUtf8(StoppedByUserText));
    // A status that arrived counts even when curl failed afterwards: a proxy may answer 407
    // and reset the connection while the body is still being sent.
    if (status != 0 && !successStatus) {
        answer.outcome = THttpAnswer::Outcome::StatusError;
        return answer;
    }
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return stopped(QStringLiteral("The answer from the server is larger than %1; the call was stopped")
                           .arg(sizeText(maxAnswerBytes)));
    if (transfer.tooLong)
        return stopped(
            QStringLiteral("The server did not finish its answer within %1 seconds; the call was stopped")
                .arg(timeouts.totalSeconds));
    if (transfer.stalled) {
        answer.outcome = THttpAnswer::Outcome::ConnectionFailure;
        answer.errorMessage =
            QStringLiteral("Operation too slow: nothing was sent or received for %1 seconds")
                .arg(timeouts.stallSeconds);
        return answer;
    }
    if (result == CURLE_OK) {
        answer.outcome = THttpAnswer::Outcome::Success;
        return answer;
    }

    QString message = errorBuffer[0] != '\0' ? QString::fromUtf8(errorBuffer)
                                             : QString::fromUtf8(curl_easy_strerror(result));
    // libcurl refuses a header line longer than CURL_MAX_HTTP_HEADER with a bare "Out of memory".
    if (result == CURLE_OUT_OF_MEMORY && !transfer.headerComplete)
        message =
            QStringLiteral("The server's answer has a header too large to read (a header line over %1 KB)")
                .arg(CURL_MAX_HTTP_HEADER / 1024);
    if (!isConnectionFailure(result))
        throw EHttpError(message.toStdString());
    answer.outcome = THttpAnswer::Outcome::ConnectionFailure;
    answer.errorMessage = message;
    return answer;
}

void postCaught(const THttpTransport &transport, const QString &url, const QByteArray &body,
                const QList<QByteArray> &headers, THttpAnswer &answer, std::exception_ptr &failure) noexcept
{
    try {
        answer = performCall(transport, url, &body, headers);
    } catch (...) {
        failure = std::current_exception();
    }
}

void getCaught(const THttpTransport &transport, const QString &url, const QList<QByteArray> &headers,
               THttpAnswer &answer, std::exception_ptr &failure) noexcept
{
    try {
        answer = performCall(transport, url, nullptr, headers);
    } catch (...) {
        failure = std::current_exception();
    }
}

bool sameServerRedirectCaught(const QString &from, const QString &to) noexcept
{
    try {
        return sameServerRedirect(from, to);
    } catch (...) {
        return false;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT const THttpModule *QuillstepHttpModule()
{
    static const THttpModule module{HttpModuleVersion, postCaught, getCaught, sameServerRedirectCaught};
    return &module;
}
