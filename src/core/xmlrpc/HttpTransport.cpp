#include "core/xmlrpc/HttpTransport.h"

#include "core/common/ProgramModule.h"
#include "core/xmlrpc/HttpModule.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct TModuleState
{
    std::mutex lock;
    QStringList searchPaths = DefaultHttpModuleSearchPaths();
    const THttpModule *module = nullptr;
};

TModuleState &moduleState()
{
    static TModuleState state;
    return state;
}

// The module, loaded on the first call from whichever thread makes it; nullptr with the reason in
// failure when none of the folders holds a usable one. A module once found stays loaded.
const THttpModule *loadModule(QString &failure)
{
    TModuleState &state = moduleState();
    const std::lock_guard guard(state.lock);
    if (state.module)
        return state.module;
    const THttpModule *found = nullptr;
    const auto accept = [&found](QFunctionPointer entry) {
        const THttpModule *module = reinterpret_cast<THttpModuleEntry>(entry)();
        if (!module || module->version != HttpModuleVersion || !module->post || !module->get ||
            !module->sameServerRedirect)
            return false;
        found = module;
        return true;
    };
    if (LoadProgramModule(state.searchPaths, QString::fromLatin1(HttpModuleFileName), HttpModuleEntry, accept,
                          u"The network module"_s, failure))
        state.module = found;
    return state.module;
}

} // namespace

QStringList DefaultHttpModuleSearchPaths()
{
    return DefaultModuleSearchPaths();
}

void SetHttpModuleSearchPaths(const QStringList &folders)
{
    TModuleState &state = moduleState();
    const std::lock_guard guard(state.lock);
    state.searchPaths = folders;
    state.module = nullptr;
}

bool IsSameServerRedirect(const QString &from, const QString &to)
{
    QString failure;
    const THttpModule *module = loadModule(failure);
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
    const THttpModule *module = loadModule(failure);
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
