// Fuzz target: the scan of a blog's page for its EditURI link, fed any page. What it finds is
// empty or an absolute http or https address with a host, and a page without the word EditURI
// gives nothing (the page's own address never stands in for a missing link).

#include "FuzzTarget.h"

#include "core/publish/EndpointDiscovery.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page =
        QString::fromUtf8(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString pageUrl = u"http://blog.example/journal/"_s;
    const QString found = FindEditUri(page, pageUrl);
    if (!page.contains(u"editur"_s, Qt::CaseInsensitive))
        FUZZ_CHECK(found.isEmpty());
    if (found.isEmpty())
        return 0;
    const QUrl url(found);
    const QString scheme = url.scheme();
    FUZZ_CHECK(url.isValid());
    FUZZ_CHECK(scheme == u"http"_s || scheme == u"https"_s);
    FUZZ_CHECK(!url.host().isEmpty());
    return 0;
}
