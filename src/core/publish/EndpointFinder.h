#pragma once

// Finding an account's host, port, path and interface from the address of its blog: the blog's
// page is fetched, then the RSD document its EditURI link names, and the interface is picked from
// it. An address that is the interface's own is asked what it offers instead. The fetches go through the
// program's HTTP transport, with the proxy of the settings and the limits of every call, each on a worker
// thread while the window goes on handling events.

#include "core/publish/EndpointDiscovery.h"
#include "core/store/ConfigurationFile.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QString>
#include <QStringList>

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

// The interface of the blog at that address, or an error that says which step failed: the
// address, the page, its EditURI link, the RSD document or the interfaces it lists. When the page
// is not one with an EditURI link, the address is tried as the XML-RPC endpoint itself.
TBloggerEndpoint FindEndpoint(const QString &address, const TEndpointSearch &search);

// What an XML-RPC endpoint says it offers.
struct TEndpointOffer
{
    // Whether it answered XML-RPC at all (a fault counts: it is an XML-RPC answer).
    bool answered = false;
    // Whether it listed its methods (system.listMethods, else mt.supportedMethods).
    bool listed = false;
    std::vector<BlogInterface> interfaces; // in the order Blogger, MetaWeblog, WordPress
    QString error;                         // why it could not be asked; empty when it answered
};

// The address an account's calls go to: https on port 443, http on every other port.
QString AccountEndpointAddress(const QString &host, int port, const QString &path);

// The method names of an endpoint's answer to system.listMethods or mt.supportedMethods: the
// texts of an array, other values passed over; empty when the answer is no array. Never throws.
QStringList ReadMethodNames(const TRpcResult &answer);

// Asks the endpoint at that address (http or https) for its methods, on a worker thread while
// the window goes on handling events.
TEndpointOffer AskEndpointOffer(const QString &endpointUrl, const TEndpointSearch &search);
