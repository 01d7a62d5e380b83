#pragma once

// Finding an account's host, port and path from the address of its blog: the blog's page is
// fetched, then the RSD document its EditURI link names, and the Blogger interface is picked from
// it. The fetches go through the program's HTTP transport, with the proxy of the settings and the
// limits of every call, each on a worker thread while the window goes on handling events.

#include "core/publish/EndpointDiscovery.h"
#include "core/store/ConfigurationFile.h"

#include <QString>

#include <atomic>
#include <functional>

struct TEndpointSearch
{
    const AppSettings &settings;
    // File of trusted root certificates for https; empty: the system's.
    QString rootCertFile;
    // When it turns true the fetch on the wire ends and the search gives up.
    const std::atomic<bool> *stopRequested = nullptr;
    // Told what the search is doing ("Fetching http://..."); may be empty.
    std::function<void(const QString &step)> progress;
};

// The address as typed ("example.org/blog", "https://example.org/") as a web address: http when
// it names no scheme. Empty when it is not an http or https address with a host.
QString BlogPageAddress(const QString &typed);

// The Blogger interface of the blog at that address, or an error that says which step failed:
// the address, the page, its EditURI link, the RSD document or the interfaces it lists.
TBloggerEndpoint FindBloggerEndpoint(const QString &address, const TEndpointSearch &search);
