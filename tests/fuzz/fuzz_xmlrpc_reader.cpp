// Fuzz target: the XML-RPC answer reader, fed raw answer bytes as a server could send them.
// Reading may fail only with the reader's own exceptions; whatever it returns must be usable:
// every value readable with the getter of its kind and every array or struct writable again.

#include "FuzzTarget.h"

#include "core/xmlrpc/XmlRpcClient.h"

#include <QByteArray>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Reads every value of the result with the getter of its kind, and writes every container it
// meets, without recursion (answers may nest very deeply).
void UseResult(const TRpcResult &result)
{
    std::vector<const TRpcCustomItem *> pending{&result};
    bool wroteTop = false;
    while (!pending.empty()) {
        const TRpcCustomItem &item = *pending.back();
        pending.pop_back();
        switch (item.GetKind()) {
        case rvString:
            (void)item.GetString();
            break;
        case rvInteger:
            (void)item.GetInteger();
            break;
        case rvDouble:
            (void)item.GetDouble();
            break;
        case rvBoolean:
            (void)item.GetBoolean();
            break;
        case rvDateTime:
            FUZZ_CHECK(item.GetDateTime().isValid());
            break;
        case rvBase64:
            (void)item.GetBase64();
            break;
        case rvError:
            (void)result.GetErrorCode();
            (void)result.GetErrorMessage();
            break;
        case rvArray: {
            const IRpcArray array = item.GetArray();
            FUZZ_CHECK(array != nullptr);
            if (!wroteTop) // the outermost container's text holds everything inside it
                FUZZ_CHECK(array->GetXml().endsWith(u"</value>\r\n"_s));
            wroteTop = true;
            for (qsizetype i = 0; i < array->GetCount(); ++i)
                pending.push_back(array->GetItem(i));
            break;
        }
        case rvStruct: {
            const IRpcStruct members = item.GetStruct();
            FUZZ_CHECK(members != nullptr);
            if (!wroteTop)
                FUZZ_CHECK(members->GetXml().endsWith(u"</value>\r\n"_s));
            wroteTop = true;
            for (const auto &[key, member] : members->GetKeyList()) {
                FUZZ_CHECK(members->KeyExists(key));
                pending.push_back(member);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Reads one answer; returns whether it was read (the documented exceptions are a failed reading).
bool ReadAnswer(TRpcClientParser &parser, const QByteArray &answer, bool asText)
{
    try {
        const IRpcResult result = asText ? parser.Parse(QString::fromUtf8(answer)) : parser.Parse(answer);
        FUZZ_CHECK(result != nullptr);
        FUZZ_CHECK(parser.GetResult() == result);
        UseResult(*result);
        return true;
    } catch (const EXmlRpcError &) {
    } catch (const EConvertError &) {
    } catch (const EListError &) {
    }
    FUZZ_CHECK(parser.GetResult() == nullptr); // nothing half-read is handed out
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    TRpcClientParser parser;
    ReadAnswer(parser, answer, false);
    ReadAnswer(parser, answer, true);
    parser.FixEmptyValues = true;
    ReadAnswer(parser, answer, false);

    // Whatever the answer left behind, the same reader reads the next answer correctly.
    parser.FixEmptyValues = false;
    const QByteArray next = "<?xml version=\"1.0\"?><methodResponse><params><param><value><array><data>"
                            "<value><struct><member><name>blogid</name><value><int>7</int></value></member>"
                            "</struct></value></data></array></value></param></params></methodResponse>";
    FUZZ_CHECK(ReadAnswer(parser, next, false));
    const IRpcResult result = parser.GetResult();
    FUZZ_CHECK(result->IsArray() && result->GetArray()->GetCount() == 1);
    FUZZ_CHECK(result->GetArray()->GetItem(0)->GetStruct()->GetByKey(u"blogid"_s)->GetInteger() == 7);
    return 0;
}
