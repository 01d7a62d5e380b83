// Fuzz target: an endpoint's answer to the list of its methods (system.listMethods,
// mt.supportedMethods), read as Check and Find from Address read it. Reading never throws; every
// name is a text of the list, and every interface found is offered once, in the order Blogger,
// MetaWeblog, WordPress, for a posting method the list names.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/publish/EndpointDiscovery.h"
#include "core/publish/EndpointFinder.h"
#include "core/xmlrpc/XmlRpcClient.h"

using namespace Qt::StringLiterals;

namespace {

void CheckMethods(const TRpcResult &result)
{
    const QStringList names = ReadMethodNames(result);
    if (!result.IsArray() || !result.GetArray()) {
        FUZZ_CHECK(names.isEmpty());
        return;
    }
    FUZZ_CHECK(names.size() <= result.GetArray()->GetCount());
    const std::vector<BlogInterface> offered = InterfacesOfMethods(names);
    FUZZ_CHECK(offered.size() <= 3);
    for (size_t index = 1; index < offered.size(); ++index)
        FUZZ_CHECK(int(offered[index - 1]) < int(offered[index]));
    for (const BlogInterface blogInterface : offered) {
        const QString posting = blogInterface == BlogInterface::WordPress    ? u"wp.newPost"_s
                                : blogInterface == BlogInterface::MetaWeblog ? u"metaWeblog.newPost"_s
                                                                             : u"blogger.newPost"_s;
        FUZZ_CHECK(names.contains(posting, Qt::CaseInsensitive));
    }
    (void)BestInterface(offered);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckMethods(result); });
    return 0;
}
