#include "xmlrpc/HttpTransport.h"

#include <QStringDecoder>

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>

namespace {

// Redirects followed before giving up.
constexpr long MaxRedirects = 15;

struct CurlHandleDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

struct CurlListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// State shared with the C callbacks of one transfer.
struct Transfer
{
    QByteArray body;
    QByteArray statusLine;
    const std::function<void()> *onProgress = nullptr;
    std::exception_ptr hookError;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    transfer->body.append(data, qsizetype(size * count));
    return size * count;
}

// Keeps the last status line: redirects, interim 1xx answers and a proxy's CONNECT answer each
// bring their own, and the last one belongs to the final answer.
size_t readHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/"))
        transfer->statusLine = line;
    return size * count;
}

int reportProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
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
    case CURLE_OPERATION_TIMEDOUT: // the connect or the stall limit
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

} // namespace

THttpAnswer THttpTransport::Post(const QString &url, const QByteArray &body,
                                 const QList<QByteArray> &headers) const
{
    initCurlOnce();
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    if (!handle)
        throw EHttpError("The HTTP client could not be created");
    CURL *curl = handle.get();

    Transfer transfer;
    transfer.onProgress = &onProgress;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // curl_easy_setopt copies string options, so these locals only need to outlive the calls.
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());

    // A dead server must not hold the window for ever.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeouts.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(timeouts.stallSeconds));

    // The body; curl derives Content-Length from its size.
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());

    // Redirects keep the method and the body, whatever the status code.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(curl, CURLOPT_POSTREDIR, long(CURL_REDIR_POST_ALL));

    std::unique_ptr<curl_slist, CurlListDeleter> headerList;
    for (const QByteArray &header : headers) {
        curl_slist *appended = curl_slist_append(headerList.get(), header.constData());
        if (!appended)
            throw EHttpError("The HTTP client could not be created");
        headerList.release();
        headerList.reset(appended);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    // Without a proxy of our own, an http_proxy variable must not reroute the call either.
    const QByteArray proxyHostBytes = proxyHost.toUtf8();
    const QByteArray proxyUserBytes = proxyUser.toUtf8();
    const QByteArray proxyPasswordBytes = proxyPassword.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXY, proxyHostBytes.constData());
    if (!proxyHost.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxyPort));
        // A no_proxy variable must not bypass the configured proxy.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
        if (proxyBasicAuth) {
            // Basic alone is sent with the first request instead of waiting for a 407.
            curl_easy_setopt(curl, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUserBytes.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPasswordBytes.constData());
        }
    }

    // Certificate checks stay on; these only choose what is trusted and what we present.
    const QByteArray caBytes = caFile.toLocal8Bit();
    const QByteArray certBytes = certFile.toLocal8Bit();
    const QByteArray keyBytes = keyFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBytes.constData());
    if (!certFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_SSLCERT, certBytes.constData());
    if (!keyFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_SSLKEY, keyBytes.constData());

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(curl);
    if (transfer.hookError)
        std::rethrow_exception(transfer.hookError);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status == 0)
        curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &status);

    THttpAnswer answer;
    answer.statusCode = int(status);
    answer.statusLine = decodeHeaderText(transfer.statusLine);
    answer.body = std::move(transfer.body);
    const bool successStatus = status >= 200 && status <= 299;

    // A status that arrived counts even when curl failed afterwards: a proxy may answer 407
    // and reset the connection while the body is still being sent.
    if (status != 0 && !successStatus) {
        answer.outcome = THttpAnswer::Outcome::StatusError;
        return answer;
    }
    if (result == CURLE_OK) {
        answer.outcome = THttpAnswer::Outcome::Success;
        return answer;
    }

    const QString message = errorBuffer[0] != '\0' ? QString::fromUtf8(errorBuffer)
                                                   : QString::fromUtf8(curl_easy_strerror(result));
    if (!isConnectionFailure(result))
        throw EHttpError(message.toStdString());
    answer.outcome = THttpAnswer::Outcome::ConnectionFailure;
    answer.errorMessage = message;
    return answer;
}
