#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

class THttpTransport;
struct THttpAnswer;

// The libcurl side of THttpTransport is a module of its own, libquillstep_http.so, loaded at the
// first call: starting the program then loads neither libcurl nor its TLS, Kerberos and LDAP
// libraries. The module exports one function, HttpModuleEntry, returning its THttpModule.

inline constexpr char HttpModuleFileName[] = "libquillstep_http.so";
inline constexpr char HttpModuleEntry[] = "QuillstepHttpModule";
// Raised whenever THttpTransport, THttpAnswer or THttpModule change, so that a module of another
// build is refused instead of called.
inline constexpr int HttpModuleVersion = 2;

struct THttpModule
{
    int version = HttpModuleVersion;
    // THttpTransport::Post; an exception it raises comes back in failure instead of crossing the
    // module's boundary.
    void (*post)(const THttpTransport &transport, const QString &url, const QByteArray &body,
                 const QList<QByteArray> &headers, THttpAnswer &answer, std::exception_ptr &failure) noexcept;
    // THttpTransport::Get, likewise.
    void (*get)(const THttpTransport &transport, const QString &url, const QList<QByteArray> &headers,
                THttpAnswer &answer, std::exception_ptr &failure) noexcept;
    // IsSameServerRedirect.
    bool (*sameServerRedirect)(const QString &from, const QString &to) noexcept;
};

using THttpModuleEntry = const THttpModule *(*)();

// The folders the module is looked for in, in order: the program's own folder, the installed
// copy's module folder (lib/quillstep beside bin/) and the build folder.
QStringList DefaultHttpModuleSearchPaths();

// Replaces the folders searched and forgets a module found before, so that the next call looks
// again (a module already loaded stays in memory). For tests.
void SetHttpModuleSearchPaths(const QStringList &folders);
