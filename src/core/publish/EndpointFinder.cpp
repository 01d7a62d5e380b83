/*
 * Finds a blog's endpoint over the network, starting from an address as a user typed it.
 * FindEndpoint cleans the address, fetches the page, follows its EditURI link to the RSD document
 * and lets ChooseEndpoint pick from it. When the page answers with an error status or has no such
 * link, the same address is asked over XML-RPC whether it is the interface itself. Requests go
 * through Fetch, which turns each outcome other than success into a reason, and those reasons end
 * up in the error text of the result. The search object supplies the proxy and certificate
 * settings, the stop flag and the progress callback.
 */
#include "core/publish/EndpointFinder.h"

#include "core/common/BackgroundWork.h"
#include "core/xmlrpc/HttpTransport.h"
#include "core/xmlrpc/XmlRpcClient.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Ok() goes by the error text alone, so `why` must not be empty or the result would count as an
// endpoint found.
TBloggerEndpoint Failure(const QString &why)
{
    TBloggerEndpoint endpoint;
    endpoint.error = why;
    return endpoint;
}

// Without proxyUse the proxy fields keep the transport's defaults. With it, user and password are
// copied either way, and proxyBasicAuth carries whether basic authentication is on.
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

// One GET (or a POST of `body` when it is not null) on a worker thread; the answer, or the reason
// it failed in `failure`.
THttpAnswer Fetch(const THttpTransport &transport, const QString &url, const QByteArray &accept,
                  QString &failure, const QByteArray &body = {})
{
    THttpAnswer answer;
    try {
        // The work writes to `answer` by reference, so this relies on RunWhileEventsFlow returning
        // only when the request is over. A null body means GET; an empty body that is not null is
        // still posted.
        RunWhileEventsFlow([&] {
            if (body.isNull())
                answer = transport.Get(url, {"Accept: " + accept});
            else
                answer =
                    transport.Post(url, body, {"Accept: " + accept, "Content-Type: text/xml", "Expect:"});
        });
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        return answer;
    }
    // Success leaves `failure` as it was, and callers test it to tell the outcome, so they must
    // pass in an empty string.
    switch (answer.outcome) {
    case THttpAnswer::Outcome::Success:
        break;
    case THttpAnswer::Outcome::StatusError:
        failure =
            QCoreApplication::translate("TEndpointFinder", "the server answered %1")
                .arg(answer.statusLine.isEmpty() ? QString::number(answer.statusCode) : answer.statusLine);
        break;
    case THttpAnswer::Outcome::RefusedRedirect:
        failure =
            QCoreApplication::translate("TEndpointFinder", "it was redirected to %1").arg(answer.redirectUrl);
        break;
    case THttpAnswer::Outcome::ConnectionFailure:
    case THttpAnswer::Outcome::Stopped:
        failure = answer.errorMessage;
        break;
    }
    // Callers resolve relative links against this address, so the requested one stands in when the
    // transport gives none.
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
    // Strict mode rejects malformed input, such as a "%" without two hex digits after it, where
    // the default mode would try to repair it.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http"_s && scheme != u"https"_s))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

namespace {

// One call without parameters; the answer when it was XML-RPC, null otherwise (with the reason).
IRpcResult CallWithoutParameters(const THttpTransport &transport, const QString &url, const QString &method,
                                 QString &failure)
{
    TRpcFunction call;
    call.SetMethodName(method);
    const THttpAnswer answer = Fetch(transport, url, "text/xml, */*", failure, call.GetRequestXml().toUtf8());
    if (!failure.isEmpty())
        return nullptr;
    try {
        TRpcClientParser parser;
        IRpcResult result = parser.Parse(answer.body);
        // 600 and 601 are the reader's own: an empty answer, or one that is not XML.
        if (result && result->IsError() && (result->GetErrorCode() == 600 || result->GetErrorCode() == 601)) {
            failure = QCoreApplication::translate("TEndpointFinder", "its answer is not XML-RPC");
            return nullptr;
        }
        // A fault sent by the server is returned like any other answer: it shows that XML-RPC is
        // spoken there. The caller tells it apart with IsError.
        return result;
    } catch (const std::exception &) {
        failure = QCoreApplication::translate("TEndpointFinder", "its answer is not XML-RPC");
        return nullptr;
    }
}

} // namespace

// The port alone decides on TLS: 443 turns it on, any other number leaves it off.
QString AccountEndpointAddress(const QString &host, int port, const QString &path)
{
    TRpcCaller caller;
    caller.Host = host;
    caller.Port = port;
    caller.Path = path;
    caller.UseSsl = port == 443;
    return caller.Url();
}

// An answer that is not an array gives an empty list, and items that are not strings are passed
// over: "wp.newPost", 7, "blogger.newPost" gives two names.
QStringList ReadMethodNames(const TRpcResult &answer)
{
    QStringList names;
    if (!answer.IsArray() || !answer.GetArray())
        return names;
    const IRpcArray array = answer.GetArray();
    for (qsizetype i = 0; i < array->GetCount(); ++i)
        if (const TRpcArrayItem *item = array->GetItem(i); item && item->IsString())
            names << item->GetString();
    return names;
}

TEndpointOffer AskEndpointOffer(const QString &endpointUrl, const TEndpointSearch &search)
{
    TEndpointOffer offer;
    const THttpTransport transport = TransportFor(search);
    const auto tell = [&search](const QString &step) {
        if (search.progress)
            search.progress(step);
    };
    // The second method is asked only when the first one brought a fault; a list, even an empty
    // one, ends the loop.
    for (const QString &method : {u"system.listMethods"_s, u"mt.supportedMethods"_s}) {
        tell(QCoreApplication::translate("TEndpointFinder", "Asking %1 what it offers").arg(endpointUrl));
        // Declared inside the loop so that each call starts with an empty reason, as Fetch needs.
        QString failure;
        const IRpcResult result = CallWithoutParameters(transport, endpointUrl, method, failure);
        if (!result) {
            // Nothing that is not XML-RPC gets a second question.
            offer.error = failure;
            return offer;
        }
        // `answered` and `listed` are separate facts: a fault sets only the first. It stays set
        // even if the second question then fails, so the address still counts as an interface.
        offer.answered = true;
        if (!result->IsError()) {
            offer.listed = true;
            offer.interfaces = InterfacesOfMethods(ReadMethodNames(*result));
            return offer;
        }
    }
    // Reached when both methods brought faults: answered, nothing listed and no interfaces, which
    // TryAsEndpoint turns into Blogger.
    return offer;
}

namespace {

// The address tried as the interface itself: its endpoint when it answers XML-RPC, with the
// richest interface it lists (Blogger when it lists none it speaks, or does not list its methods).
TBloggerEndpoint TryAsEndpoint(const QString &url, const TEndpointSearch &search, const QString &pageFailure)
{
    const TEndpointOffer offer = AskEndpointOffer(url, search);
    // The message opens with why the page led nowhere, so the user sees both failed attempts.
    if (!offer.answered)
        return Failure(pageFailure + u"; as the blog's interface itself it does not answer either: "_s +
                       offer.error);
    TBloggerEndpoint endpoint = EndpointAt(url);
    if (!endpoint.Ok())
        return endpoint;
    // The blog id stays empty on this path, since there is no RSD document to give one.
    endpoint.blogInterface = BestInterface(offer.interfaces);
    return endpoint;
}

} // namespace

TBloggerEndpoint FindEndpoint(const QString &address, const TEndpointSearch &search)
{
    const QString pageUrl = BlogPageAddress(address);
    if (pageUrl.isEmpty())
        return Failure(u"\"%1\" is not the web address of a blog"_s.arg(address.trimmed()));
    // Checked before any request is made. port() is -1 when the address names none, so only a
    // written 0 is caught.
    if (QUrl(pageUrl).port() == 0)
        return Failure(
            QCoreApplication::translate("TEndpointFinder", "%1 names port 0, which no server listens on")
                .arg(pageUrl));
    const auto tell = [&search](const QString &step) {
        if (search.progress)
            search.progress(step);
    };
    const THttpTransport transport = TransportFor(search);

    tell(QCoreApplication::translate("TEndpointFinder", "Fetching %1").arg(pageUrl));
    QString failure;
    const THttpAnswer page = Fetch(transport, pageUrl, "text/html, */*", failure);
    // Read after the fetch, so a stop requested while it ran also prevents the second attempt
    // below.
    const bool stopped = search.stopRequested && *search.stopRequested;
    if (!failure.isEmpty()) {
        const QString why =
            QCoreApplication::translate("TEndpointFinder", "The blog's page %1 could not be fetched: %2")
                .arg(pageUrl, failure);
        // An endpoint often refuses a GET ("405 Method Not Allowed"); one that cannot be reached
        // at all is not asked again.
        if (stopped || page.outcome != THttpAnswer::Outcome::StatusError)
            return Failure(why);
        return TryAsEndpoint(pageUrl, search, why);
    }

    // The link element is ASCII in any encoding a blog's page is written in.
    const QString rsdUrl = FindEditUri(QString::fromUtf8(page.body), page.url);
    // From here on page.url is used instead of pageUrl, so the address asked is the one the page's
    // answer is recorded under.
    if (rsdUrl.isEmpty())
        return TryAsEndpoint(
            page.url, search,
            QCoreApplication::translate(
                "TEndpointFinder",
                "The page %1 does not say where the blog's interfaces are (it has no EditURI link)")
                .arg(page.url));

    tell(QCoreApplication::translate("TEndpointFinder", "Fetching %1").arg(rsdUrl));
    // `failure` can be used again because it is known to be empty at this point. From here a
    // failure is final: a page that names an RSD document is not tried as an interface itself.
    const THttpAnswer rsd = Fetch(transport, rsdUrl, "application/rsd+xml, text/xml, */*", failure);
    if (!failure.isEmpty())
        return Failure(QCoreApplication::translate(
                           "TEndpointFinder", "The blog's list of interfaces %1 could not be fetched: %2")
                           .arg(rsdUrl, failure));
    // rsd.url is the base for relative interface addresses in the document.
    const TRsdDocument document = ReadRsd(rsd.body, rsd.url);
    if (!document.Ok())
        return Failure(QCoreApplication::translate("TEndpointFinder",
                                                   "The blog's list of interfaces %1 could not be read: %2")
                           .arg(rsdUrl, document.error));
    return ChooseEndpoint(document.apis);
}
