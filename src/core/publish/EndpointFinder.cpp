/*
 * Turns an address as typed into a Blogger endpoint through a chain in which each step feeds the
 * next: the address is put in full form, the page fetched, its RSD link read, that document
 * fetched and parsed, and one interface picked. The first step that fails ends the search with an
 * endpoint holding only the reason. Both fetches share one transport and run through Fetch, which
 * reports failure by filling a string.
 */
#include "core/publish/EndpointFinder.h"

#include "core/common/BackgroundWork.h"
#include "core/xmlrpc/HttpTransport.h"

#include <QRegularExpression>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Ok() tests for an empty error, so the reason given here must not be empty.
TBloggerEndpoint Failure(const QString &why)
{
    TBloggerEndpoint endpoint;
    endpoint.error = why;
    return endpoint;
}

THttpTransport TransportFor(const TEndpointSearch &search)
{
    THttpTransport transport;
    transport.caFile = search.rootCertFile;
    transport.stopRequested = search.stopRequested;
    const AppSettings &settings = search.settings;
    if (settings.proxyUse) {
        transport.proxyHost = settings.proxyHost;
        transport.proxyPort = settings.proxyPort;
        transport.proxyBasicAuth = settings.basicAuthUse;
        transport.proxyUser = settings.basicAuthUsername;
        transport.proxyPassword = settings.basicAuthPassword;
    }
    return transport;
}

// One GET on a worker thread; the answer, or the reason it failed in `failure`.
THttpAnswer Fetch(const THttpTransport &transport, const QString &url, const QByteArray &accept,
                  QString &failure)
{
    // On success `failure` is left as it was, so the caller has to pass it in empty.
    THttpAnswer answer;
    try {
        RunWhileEventsFlow([&] { answer = transport.Get(url, {"Accept: " + accept}); });
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        return answer;
    }
    switch (answer.outcome) {
    case THttpAnswer::Outcome::Success:
        break;
    case THttpAnswer::Outcome::StatusError:
        // The status line is preferred; without one the bare code stands in, as in "the server
        // answered 404".
        failure = u"the server answered "_s +
                  (answer.statusLine.isEmpty() ? QString::number(answer.statusCode) : answer.statusLine);
        break;
    case THttpAnswer::Outcome::RefusedRedirect:
        failure = u"it was redirected to "_s + answer.redirectUrl;
        break;
    case THttpAnswer::Outcome::ConnectionFailure:
    case THttpAnswer::Outcome::Stopped:
        failure = answer.errorMessage;
        break;
    }
    // The caller resolves relative links against answer.url, so it must not stay empty.
    if (answer.url.isEmpty())
        answer.url = url;
    return answer;
}

} // namespace

QString BlogPageAddress(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // "name:" before anything but a port number is a scheme of its own ("mailto:me@blog.example"),
    // which must not be read as a user name in front of a host.
    static const QRegularExpression otherScheme(u"^[A-Za-z][A-Za-z0-9+.-]*:(?!//)(?![0-9])"_s);
    if (otherScheme.match(text).hasMatch())
        return {};
    if (!text.contains(u"://"_s))
        text.prepend(u"http://"_s);
    // Strict mode refuses a malformed address where the tolerant default would try to repair it.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http"_s && scheme != u"https"_s))
        return {};
    // Full encoding leaves plain ASCII: a space in the path becomes "%20".
    return url.toString(QUrl::FullyEncoded);
}

TBloggerEndpoint FindBloggerEndpoint(const QString &address, const TEndpointSearch &search)
{
    const QString pageUrl = BlogPageAddress(address);
    if (pageUrl.isEmpty())
        return Failure(u"\"%1\" is not the web address of a blog"_s.arg(address.trimmed()));
    const auto tell = [&search](const QString &step) {
        if (search.progress)
            search.progress(step);
    };
    const THttpTransport transport = TransportFor(search);

    tell(u"Fetching "_s + pageUrl);
    // One string serves both fetches; it is still empty at the second because a failed first one
    // returns.
    QString failure;
    const THttpAnswer page = Fetch(transport, pageUrl, "text/html, */*", failure);
    if (!failure.isEmpty())
        return Failure(u"The blog's page %1 could not be fetched: %2"_s.arg(pageUrl, failure));

    // The link element is ASCII in any encoding a blog's page is written in.
    const QString rsdUrl = FindEditUri(QString::fromUtf8(page.body), page.url);
    if (rsdUrl.isEmpty())
        return Failure(
            u"The page %1 does not say where the blog's interfaces are (it has no EditURI link)"_s.arg(
                page.url));

    tell(u"Fetching "_s + rsdUrl);
    const THttpAnswer rsd = Fetch(transport, rsdUrl, "application/rsd+xml, text/xml, */*", failure);
    if (!failure.isEmpty())
        return Failure(u"The blog's list of interfaces %1 could not be fetched: %2"_s.arg(rsdUrl, failure));
    // Relative interface addresses are resolved against the address in the answer, which can
    // differ from rsdUrl.
    const TRsdDocument document = ReadRsd(rsd.body, rsd.url);
    if (!document.Ok())
        return Failure(
            u"The blog's list of interfaces %1 could not be read: %2"_s.arg(rsdUrl, document.error));
    return ChooseBloggerEndpoint(document.apis);
}
