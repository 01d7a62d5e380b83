// Fuzz target: a blog's answer to an edit or a delete (blogger.editPost, metaWeblog.editPost,
// wp.editPost, blogger.deletePost, wp.deletePost), read as Update and Delete read it. Reading never
// throws; only true is a change made, only false a refusal, a fault is a fault, and the failure
// reason that quotes any other answer never throws.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/publish/BlogInterface.h"
#include "core/xmlrpc/XmlRpcClient.h"

namespace {

void CheckChange(const TRpcResult &result)
{
    switch (ReadChangeAnswer(result)) {
    case ChangeAnswer::Made:
        FUZZ_CHECK(result.IsBoolean() && result.GetBoolean());
        break;
    case ChangeAnswer::Refused:
        FUZZ_CHECK(result.IsBoolean() && !result.GetBoolean());
        break;
    case ChangeAnswer::Fault:
        FUZZ_CHECK(result.IsError());
        (void)result.GetErrorCode();
        (void)result.GetErrorMessage();
        break;
    case ChangeAnswer::NotABoolean:
        FUZZ_CHECK(!result.IsBoolean() && !result.IsError());
        FUZZ_CHECK(!AnswerText(result).isEmpty());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckChange(result); });
    return 0;
}
