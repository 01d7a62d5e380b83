#pragma once

// Finding a blog's interface from the address of its home page: the page names its RSD
// (Really Simple Discovery) document in a <link rel="EditURI"> element, and that document lists
// the interfaces the blog offers. These are the text steps only; fetching the page and the
// document is the caller's.

#include "core/store/BloggerAccount.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One interface of a blog as its RSD document lists it.
struct TRsdApi
{
    QString name; // "Blogger", "MetaWeblog", "Atom", ...
    bool preferred = false;
    QString apiLink; // the interface's address
    QString blogId;
};

// What a blog's RSD document says.
struct TRsdDocument
{
    QString engineName;
    QString homePageLink;
    std::vector<TRsdApi> apis; // in document order
    QString error;             // why the document could not be read; empty when it was

    bool Ok() const { return error.isEmpty(); }
};

// Where the program reaches a blog's interface: an account's host, port, path and interface.
struct TBloggerEndpoint
{
    QString host; // an IPv6 address in brackets, as it goes into an address ("[::1]")
    int port = 0;
    QString path;        // with its query, as it goes into the address ("/xmlrpc.php", "/?remote=yes")
    bool secure = false; // https
    QString blogId;      // the blog's id as the document gives it, may be empty
    BlogInterface blogInterface = BlogInterface::Blogger;
    QString error; // why no endpoint could be chosen; empty when one was

    bool Ok() const { return error.isEmpty(); }
};

// The address of the RSD document that a blog's home page names in <link rel="EditURI" href="...">,
// made absolute against the page's address (and a <base href> of the page); empty when the page
// names none. Attribute order, quoting and letter case are free, rel may hold several words, and
// character references in the href are decoded. Links inside comments and links that are not
// http or https addresses are passed over.
QString FindEditUri(const QString &html, const QString &pageUrl);

// Reads an RSD 1.0 document. A document that is not well-formed XML or whose root element is not
// <rsd> gives an error text. Relative interface addresses are made absolute against rsdUrl when
// it is given.
TRsdDocument ReadRsd(const QByteArray &xml, const QString &rsdUrl = {});

// The name of an interface as the program shows it: "Blogger", "MetaWeblog", "WordPress".
QString InterfaceCaption(BlogInterface blogInterface);

// The interface the program speaks for an RSD interface name, in any letter case and spacing
// (Movable Type is spoken as MetaWeblog); nothing for the others.
std::optional<BlogInterface> SpokenInterface(const QString &rsdName);

// The richest of the interfaces: WordPress, then MetaWeblog, then Blogger. Blogger when empty.
BlogInterface BestInterface(const std::vector<BlogInterface> &offered);

// The interfaces an endpoint offers, from the method names it lists (system.listMethods or
// mt.supportedMethods), in the order Blogger, MetaWeblog, WordPress.
std::vector<BlogInterface> InterfacesOfMethods(const QStringList &methods);

// An interface's address as host, port (80 for http, 443 for https unless the address gives one)
// and path with its query, or the reason it cannot be an account's (not a web address, port 0).
TBloggerEndpoint EndpointAt(const QString &apiLink);

// The interface the program uses among the blog's interfaces: the one marked preferred when the
// program speaks it, else the richest one offered (WordPress, then MetaWeblog or MovableType, then
// Blogger), in document order within each. Without one the error names what the blog offers.
TBloggerEndpoint ChooseEndpoint(const std::vector<TRsdApi> &apis);
