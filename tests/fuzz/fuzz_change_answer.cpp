// Fuzz target: a blog's answer to an edit or a delete (blogger.editPost, metaWeblog.editPost,
// wp.editPost, blogger.deletePost, wp.deletePost), read as Update and Delete read it. Reading never
// throws; only true is a change made, only false a refusal, a fault is a fault, and the failure
// reason that quotes any other answer never throws. A fault's reason reads the same from the error
// as a run records it, and a refused connection's names the host and port of its text.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/publish/BlogInterface.h"
#include "core/publish/FailureReasons.h"
#include "core/xmlrpc/XmlRpcClient.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

void CheckFaultReason(int code, const QString &message)
{
    const QString reason = FailureReason(code, message);
    FUZZ_CHECK(!reason.isEmpty());
    FUZZ_CHECK(FailureReasonOfRecord(QString::number(code) + u' ' + message) == reason);
    static const QRegularExpression connect(u"^Failed to connect to (\\S+) port ([0-9]+)"_s);
    if (const QRegularExpressionMatch refused = connect.match(message);
        code == -1 && refused.hasMatch() && !RefusesLogin(code, message))
        FUZZ_CHECK(reason == u"could not connect to "_s + refused.captured(1) + u':' + refused.captured(2));
}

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
        CheckFaultReason(result.GetErrorCode(), result.GetErrorMessage());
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
