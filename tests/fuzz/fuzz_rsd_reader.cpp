// Fuzz target: the reader of a blog's RSD document and the choice of the interface an account
// uses, fed any document. A document is read or refused with a reason, never both; a chosen
// endpoint is one an account can call: a host (an IPv6 address in its brackets), a port from 1 to
// 65535, a path from the root, and an address built from them that names the same host and port.

#include "FuzzTarget.h"

#include "core/publish/EndpointDiscovery.h"
#include "core/publish/EndpointFinder.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TRsdDocument document = ReadRsd(xml, u"http://blog.example/rsd.xml"_s);
    if (!document.Ok()) {
        FUZZ_CHECK(document.apis.empty());
        return 0;
    }
    const TBloggerEndpoint endpoint = ChooseEndpoint(document.apis);
    FUZZ_CHECK(endpoint.Ok() != !endpoint.error.isEmpty());
    if (!endpoint.Ok()) {
        FUZZ_CHECK(endpoint.host.isEmpty() && endpoint.port == 0);
        return 0;
    }
    FUZZ_CHECK(!endpoint.host.isEmpty());
    FUZZ_CHECK(!endpoint.host.contains(u':') ||
               (endpoint.host.startsWith(u'[') && endpoint.host.endsWith(u']')));
    FUZZ_CHECK(endpoint.port >= 1 && endpoint.port <= 65535);
    FUZZ_CHECK(endpoint.path.startsWith(u'/'));

    // The address the account's calls go to, read back.
    const QUrl url(AccountEndpointAddress(endpoint.host, endpoint.port, endpoint.path));
    FUZZ_CHECK(url.isValid());
    FUZZ_CHECK(url.port(url.scheme() == u"https"_s ? 443 : 80) == endpoint.port);
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(u':'))
        host = u'[' + host + u']';
    FUZZ_CHECK(host == endpoint.host);
    return 0;
}
