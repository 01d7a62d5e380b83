#include "core/xmlrpc/HttpTransport.h"

#include "core/xmlrpc/HttpModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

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

QString programFolder()
{
    // Calls may come before an application object exists (tools, benchmarks).
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(u"/proc/self/exe"_s).canonicalPath();
}

// The module, loaded on the first call from whichever thread makes it; nullptr with the reason in
// failure when none of the folders holds a usable one. A module once found stays loaded.
const THttpModule *loadModule(QString &failure)
{
    TModuleState &state = moduleState();
    const std::lock_guard guard(state.lock);
    if (state.module)
        return state.module;
    const QString fileName = QString::fromLatin1(HttpModuleFileName);
    QStringList failures;
    for (const QString &folder : std::as_const(state.searchPaths)) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        const auto entry = reinterpret_cast<THttpModuleEntry>(library.resolve(HttpModuleEntry));
        if (!entry) {
            failures << library.errorString();
            continue;
        }
        const THttpModule *module = entry();
        if (!module || module->version != HttpModuleVersion || !module->post || !module->get ||
            !module->sameServerRedirect) {
            failures << u"%1 belongs to another version of the program"_s.arg(path);
            continue;
        }
        state.module = module;
        return module;
    }
    failure = u"The network module %1 could not be loaded"_s.arg(fileName);
    if (failures.isEmpty())
        failure += u" (looked for in: %1)"_s.arg(state.searchPaths.join(u", "_s));
    else
        failure += u" ("_s + failures.join(u"; "_s) + u')';
    return nullptr;
}

} // namespace

QStringList DefaultHttpModuleSearchPaths()
{
    const QString folder = programFolder();
    QStringList paths;
    if (!folder.isEmpty()) {
        paths << folder;
#ifdef QUILLSTEP_HTTP_MODULE_INSTALL_DIR
        // Relative to the installed program, e.g. bin/../lib/quillstep.
        paths << QDir::cleanPath(folder + u'/' + QStringLiteral(QUILLSTEP_HTTP_MODULE_INSTALL_DIR));
#endif
    }
#ifdef QUILLSTEP_HTTP_MODULE_BUILD_DIR
    paths << QStringLiteral(QUILLSTEP_HTTP_MODULE_BUILD_DIR);
#endif
    paths.removeDuplicates();
    return paths;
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

THttpAnswer THttpTransport::Post(const QString &url, const QByteArray &body,
                                 const QList<QByteArray> &headers) const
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
    module->post(*this, url, body, headers, answer, error);
    if (error)
        std::rethrow_exception(error);
    return answer;
}

THttpAnswer THttpTransport::Get(const QString &url, const QList<QByteArray> &headers) const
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
    module->get(*this, url, headers, answer, error);
    if (error)
        std::rethrow_exception(error);
    return answer;
}
