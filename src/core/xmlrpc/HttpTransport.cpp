#include "core/xmlrpc/HttpTransport.h"

#include "core/common/ProgramModule.h"
#include "core/xmlrpc/HttpModule.h"

using namespace Qt::StringLiterals;

namespace {

TProgramModule<THttpModule> &httpModule()
{
    static TProgramModule<THttpModule> module(
        HttpModuleFileName, HttpModuleEntry, u"The network module"_s, [](const THttpModule &table) {
            return table.version == HttpModuleVersion && table.post && table.get && table.sameServerRedirect;
        });
    return module;
}

} // namespace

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
    call(*module, answer, error);
    if (error)
        std::rethrow_exception(error);
    return answer;
}

} // namespace

THttpAnswer THttpTransport::Post(const QString &url, const QByteArray &body,
                                 const QList<QByteArray> &headers) const
{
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
