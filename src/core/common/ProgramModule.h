#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <utility>

// Parts of the program that pull in large libraries (libcurl, the keyring's) are modules loaded at
// their first use, so that starting the program loads none of those libraries.

// The folders a module is looked for in, in order: the program's own folder, the installed copy's
// module folder relative to the program (the configured library folder's quillstep/ beside bin/,
// then lib/quillstep beside bin/) and the build folder.
QStringList DefaultModuleSearchPaths();

// Looks for fileName in folders, in order, and resolves entryName in each file found; accept gets
// the entry function and says whether it belongs to this build of the program (it calls the entry
// and checks the version of what it returns). True at the first accepted one, which stays loaded;
// false otherwise, with the reason in failure, "<what> <fileName> could not be loaded (...)".
bool LoadProgramModule(const QStringList &folders, const QString &fileName, const char *entryName,
                       const std::function<bool(QFunctionPointer entry)> &accept, const QString &what,
                       QString &failure);

// One module of the program, loaded on the first call from whichever thread makes it, from the
// folders set last (DefaultModuleSearchPaths at first). TModule is the table the module's entry
// function returns; usable says whether the table belongs to this build of the program.
template <typename TModule> class TProgramModule
{
public:
    using TEntry = const TModule *(*)();

    TProgramModule(const char *fileName, const char *entryName, QString what, bool (*usable)(const TModule &))
        : m_fileName(QString::fromLatin1(fileName)), m_entryName(entryName), m_what(std::move(what)),
          m_usable(usable)
    {
    }

    // The module; nullptr with the reason in failure when none of the folders holds a usable one.
    // A module once found stays loaded.
    const TModule *Load(QString &failure)
    {
        const std::lock_guard guard(m_lock);
        if (m_module)
            return m_module;
        const TModule *found = nullptr;
        const auto accept = [this, &found](QFunctionPointer entry) {
            const TModule *module = reinterpret_cast<TEntry>(entry)();
            if (!module || !m_usable(*module))
                return false;
            found = module;
            return true;
        };
        if (LoadProgramModule(m_searchPaths, m_fileName, m_entryName, accept, m_what, failure))
            m_module = found;
        return m_module;
    }

    // Replaces the folders searched and forgets a module found before, so that the next call looks
    // again (a module already loaded stays in memory). For tests.
    void SetSearchPaths(const QStringList &folders)
    {
        const std::lock_guard guard(m_lock);
        m_searchPaths = folders;
        m_module = nullptr;
    }

private:
    std::mutex m_lock;
    const QString m_fileName;
    const char *const m_entryName;
    const QString m_what;
    bool (*const m_usable)(const TModule &);
    QStringList m_searchPaths = DefaultModuleSearchPaths();
    const TModule *m_module = nullptr;
};
