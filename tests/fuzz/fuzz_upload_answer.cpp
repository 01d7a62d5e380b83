// Fuzz target: a blog's answer to an upload (metaWeblog.newMediaObject, wp.uploadFile), read as a
// run reads it. Reading never throws; an address is read only from a struct with a "url" text, is
// never empty and has no blanks around it; a fault or any other answer gives none, and the failure
// reason that quotes such an answer never throws.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/publish/BlogInterface.h"
#include "core/publish/FailureReasons.h"
#include "core/xmlrpc/XmlRpcClient.h"

namespace {

void CheckUpload(const TRpcResult &result)
{
    const std::optional<TUploadAnswer> read = ReadUploadAnswer(result);
    if (!read) {
        if (result.IsError())
            FUZZ_CHECK(!FailureReason(result.GetErrorCode(), result.GetErrorMessage()).isEmpty());
        else
            FUZZ_CHECK(!AnswerText(result).isEmpty());
        return;
    }
    FUZZ_CHECK(!result.IsError() && result.IsStruct());
    FUZZ_CHECK(!read->url.isEmpty());
    FUZZ_CHECK(read->url == read->url.trimmed());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckUpload(result); });
    return 0;
}
