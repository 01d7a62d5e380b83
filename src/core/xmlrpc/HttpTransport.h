#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <span>

#include <atomic>
#include <functional>
#include <stdexcept>

// A transport failure that is neither an HTTP status, a broken connection nor a call stopped at
// one of its limits: a connection closed before the answer was complete, an answer header too
// large to read, an unreadable client certificate or key, a progress hook that threw.
class EHttpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A host name or address as it goes into a web address: an IPv6 address in brackets ("::1" gives
// "[::1]"); anything else, and an address already in brackets, as it is.
inline QString HostInAddress(const QString &host)
{
    if (host.contains(u':') && !host.startsWith(u'['))
        return u'[' + host + u']';
    return host;
}

// What one POST came back with.
struct THttpAnswer
{
    enum class Outcome
    {
        Success,           // a status in the 200 range; body holds the answer
        StatusError,       // a status outside the 200 range arrived (possibly before curl gave up)
        ConnectionFailure, // refused, unknown host, reset, certificate rejected or no trusted roots
                           // to check it with, timed out; or the network module could not be loaded
        RefusedRedirect,   // a redirect to another server, not followed; redirectUrl says where
        Stopped            // the answer passed the size limit, the call its total time limit, or
                           // the user stopped it; errorMessage says which
    };

    Outcome outcome = Outcome::Success;
    int statusCode = 0;   // the last status received, 0 when none arrived
    QString statusLine;   // such as "HTTP/1.1 404 Not Found", without the line break
    QByteArray body;      // the answer body after transfer decoding
    QString errorMessage; // libcurl's message for a connection failure, ours for a stopped call
    QString redirectUrl;  // the address a refused redirect pointed to
    QString url;          // the address the answer came from, after the redirects followed
};

// Whether a redirect from one address to another stays with the same server, so that the request
// (and the password in it) may follow: the same host, and either the same scheme and port or an
// upgrade from http to https on port 443 or on the same port. Never from https to http. False
// when the network module cannot be loaded.
bool IsSameServerRedirect(const QString &from, const QString &to);

// How long one call may wait, in seconds. A connection not made within connectSeconds, or a
// transfer in which nothing is sent or received for stallSeconds once the request starts going
// out (a server that accepts and never answers, or stops in the middle), ends the call as a
// connection failure. A call not finished within totalSeconds, redirects included, is stopped
// however much still moves (a server that drips its answer a byte at a time). With the defaults a
// dead server is given up within a minute and any call within two.
struct THttpTimeouts
{
    int connectSeconds = 20;
    int stallSeconds = 30;
    int totalSeconds = 120;
};

// The largest answer body a call reads, in bytes: far above any real answer (the blog list of an
// account with 10,000 blogs is about 3 MB), low enough that a server cannot fill the memory.
inline constexpr qint64 DefaultMaxAnswerBytes = qint64(64) * 1024 * 1024;

// The message of a call the user stopped.
inline constexpr char StoppedByUserText[] = "The call was stopped";

struct TTextPattern;

// The failures the transport and its module hand out, in English as they are kept; for showing
// them translated (TranslatedByPatterns).
std::span<const TTextPattern> TransportFailureTexts();

// One HTTP POST with libcurl's easy interface: a fresh handle per call, redirects to the same
// server (IsSameServerRedirect) followed with the POST and its body kept, an optional proxy with
// Basic credentials, and https with a trusted-roots file and an optional client certificate.
// Knows nothing of XML. The libcurl code is the module libquillstep_http.so, loaded at the first
// call (HttpModule.h); without it every call ends as a connection failure that names the module.
class THttpTransport
{
public:
    // Proxy; an empty host means no proxy (and no proxy from the environment either).
    QString proxyHost;
    int proxyPort = 0;
    // When on, every request carries the proxy user and password as Basic credentials;
    // when off, no credentials are sent at all.
    bool proxyBasicAuth = false;
    QString proxyUser;
    QString proxyPassword;

    // https: the file of trusted root certificates (empty: the system's), the client
    // certificate and its key (empty: none).
    QString caFile;
    QString certFile;
    QString keyFile;

    THttpTimeouts timeouts;
    // An answer body larger than this stops the call as soon as it passes it.
    qint64 maxAnswerBytes = DefaultMaxAnswerBytes;

    // The User-Agent header sent.
    QByteArray userAgent = QByteArrayLiteral("Quillstep/" QUILLSTEP_VERSION);

    // Called repeatedly while a transfer runs, so a window can repaint. An exception thrown
    // here stops the transfer and leaves Post.
    std::function<void()> onProgress;

    // When set and it turns true (from any thread), the transfer ends within a tenth of a second
    // as a stopped call (StoppedByUserText).
    const std::atomic<bool> *stopRequested = nullptr;

    // POSTs body to url with the given header lines ("Name: value"; "Name:" removes a header
    // libcurl would add). Statuses, connection failures, refused redirects and calls stopped at a
    // limit come back in the answer; any other failure raises EHttpError.
    THttpAnswer Post(const QString &url, const QByteArray &body, const QList<QByteArray> &headers) const;
    // GETs a public page. Nothing secret goes with it, so a redirect to any http or https address
    // is followed (up to 15); otherwise as Post.
    THttpAnswer Get(const QString &url, const QList<QByteArray> &headers = {}) const;
};
