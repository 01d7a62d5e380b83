/*
 * Forwards HTTP calls to a network module that is loaded on demand, and brings its answers and
 * failures back to the caller. Post and Get pass through CallModule, which loads the module, lets
 * it fill an answer and raises again an exception it handed over. IsSameServerRedirect asks the
 * same module directly. They share the one loader object in httpModule(), so replacing the search
 * folders affects all of them.
 */
#include "core/xmlrpc/HttpTransport.h"

#include "core/common/ProgramModule.h"
#include "core/common/TextPatterns.h"
#include "core/xmlrpc/HttpModule.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

TProgramModule<THttpModule> &httpModule()
{
    // A function static is built at the first use, even when several threads arrive together.
    static TProgramModule<THttpModule> module(
        HttpModuleFileName, HttpModuleEntry, u"The network module"_s, [](const THttpModule &table) {
            // The version is compared first, so the pointers of a table with another layout are
            // not looked at. As all three pointers are checked here, the callers use them without
            // a null test.
            return table.version == HttpModuleVersion && table.post && table.get && table.sameServerRedirect;
        });
    return module;
}

} // namespace

std::span<const TTextPattern> TransportFailureTexts()
{
    // QT_TRANSLATE_NOOP marks the texts for the translation tools but leaves them in English. The
    // array is static because the returned span only points at it.
    static const TTextPattern texts[] = {
        {"THttpTransport", QT_TRANSLATE_NOOP("THttpTransport", "The call was stopped")},
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport",
                           "The answer from the server is larger than %1; the call was stopped")},
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport",
                           "The server did not finish its answer within %1 seconds; the call was stopped")},
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport",
                           "Operation too slow: nothing was sent or received for %1 seconds")},
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport", "The server's answer has a header too large to read "
                                             "(a header line over %1 KB)")},
        {"THttpTransport", QT_TRANSLATE_NOOP("THttpTransport", "The HTTP client could not be created")},
        // LoadProgramModule's failure, with what is "The network module".
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport",
                           "The network module %1 could not be loaded (looked for in: %2)")},
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport", "The network module %1 could not be loaded (%2)")},
        {"THttpTransport",
         QT_TRANSLATE_NOOP("THttpTransport", "%1 belongs to another version of the program")},
    };
    return texts;
}

QStringList DefaultHttpModuleSearchPaths()
{
    return DefaultModuleSearchPaths();
}

void SetHttpModuleSearchPaths(const QStringList &folders)
{
    httpModule().SetSearchPaths(folders);
}

bool IsSameServerRedirect(const QString &from, const QString &to)
{
    QString failure;
    // The reason for a failed load is dropped here, since the answer is just yes or no; CallModule
    // reports it.
    const THttpModule *module = httpModule().Load(failure);
    // Without the module nothing is sent anyway; no redirect is taken as the same server's.
    return module && module->sameServerRedirect(from, to);
}

namespace {

// Runs one call of the module on the transport: without the module, a connection failure that
// names it; an exception the module caught is raised here, on this side of its boundary.
template <typename Call> THttpAnswer CallModule(Call &&call)
{
    THttpAnswer answer;
    QString failure;
    const THttpModule *module = httpModule().Load(failure);
    if (!module) {
        answer.outcome = THttpAnswer::Outcome::ConnectionFailure;
        answer.errorMessage = failure;
        return answer;
    }
    std::exception_ptr error;
    // The call fills either the answer or the error. When an error is set, the answer is discarded
    // by the throw below.
    call(*module, answer, error);
    if (error)
        std::rethrow_exception(error);
    return answer;
}

} // namespace

THttpAnswer THttpTransport::Post(const QString &url, const QByteArray &body,
                                 const QList<QByteArray> &headers) const
{
    // The lambda captures by reference, which is enough because CallModule runs it before
    // returning. The transport itself goes along, so the module can read its proxy, certificate
    // and limit settings.
    return CallModule([&](const THttpModule &module, THttpAnswer &answer, std::exception_ptr &error) {
        module.post(*this, url, body, headers, answer, error);
    });
}

THttpAnswer THttpTransport::Get(const QString &url, const QList<QByteArray> &headers) const
{
    return CallModule([&](const THttpModule &module, THttpAnswer &answer, std::exception_ptr &error) {
        module.get(*this, url, headers, answer, error);
    });
}
