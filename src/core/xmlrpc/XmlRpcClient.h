#pragma once

// Reading XML-RPC answers into result values.

#include "core/xmlrpc/XmlRpcTypes.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct TTextPattern;

// The errors reading an answer gives (its fault texts and the messages it raises), in English as
// they are kept; for showing them translated (TranslatedByPatterns).
std::span<const TTextPattern> AnswerReadingTexts();

// Turns the text of an XML-RPC answer into a result: a plain value, an array, a struct or an error.
// Tolerant: elements are recognised by name in any letter case; the grammar is not checked.
class TRpcClientParser
{
public:
    TRpcClientParser() = default;
    virtual ~TRpcClientParser();

    // Reads one answer from its raw bytes (decoded by the encoding the document declares) and
    // returns the new result, which GetResult() also holds until the next Parse.
    // An empty answer gives error 600, one without "xml" error 601, a fault document the server's
    // fault. A document that is not well-formed, or a value that does not convert, raises
    // (EXmlRpcError, EConvertError or EListError); nothing is handed out then and GetResult() is empty.
    IRpcResult Parse(const QByteArray &answer);
    // The same for an answer that is already text; a declared encoding is not applied.
    IRpcResult Parse(const QString &answer);

    IRpcResult GetResult() const { return m_result; }

    // Rewrites empty string and value elements to "[NULL]" before reading. Empty values are read
    // as empty strings anyway; kept for the servers that send "</nil>" or "</null>" inside them.
    bool FixEmptyValues = false;

    // The replacements FixEmptyValues makes, in their order, without regard to letter case.
    static QByteArray MarkEmptyValues(const QByteArray &answer);

private:
    using Container = std::variant<IRpcStruct, IRpcArray>;

    IRpcResult ReadDocument(const QByteArray *bytes, const QString *text);
    // Runs the XML tokenizer over the bytes, feeding StartTag, EndTag and the text of open elements.
    // encoding: the encoding to read the bytes in regardless of their declaration, or null.
    void Tokenize(QByteArrayView bytes, const char *encoding, qsizetype skippedLines);
    static void OnStartElement(void *reader, const char *name, const char **attributes);
    static void OnEndElement(void *reader, const char *name);
    static void OnCharacters(void *reader, const char *text, int size);
    void StartTag(const QString &tag);
    void EndTag(const QString &tag);
    void TakeValue(const QString &tag, const QString &text);
    void Attach(const Container &container);
    void CloseFault();
    QString PopName();
    Container PopContainer();

    IRpcResult m_result;
    IRpcResult m_reading;
    std::vector<Container> m_containers;
    std::vector<QString> m_names;
    // Size of the name stack when each open member began; its unused names go when it ends.
    std::vector<size_t> m_memberMarks;
    QString m_lastTag;
    // How many fault elements are open; the outermost one decides the result when it closes.
    int m_faultDepth = 0;
    // UTF-8 text of the open element.
    std::string m_text;
    // While tokenizing: the tokenizer, the first exception a handler raised, and the name of a
    // declared encoding the tokenizer does not know itself.
    void *m_xml = nullptr;
    std::exception_ptr m_failure;
    QByteArray m_foreignEncoding;
};

// ---------------------------------------------------------------------------------------------
// The HTTP caller.

#include "core/xmlrpc/HttpTransport.h"

#include <functional>

// Sends a method call to a blog server's XML-RPC endpoint with one HTTP POST and reads the answer.
// HTTP status errors, broken connections, https without trusted roots to check the server with and
// a call stopped at its total time or answer size limit come back as error results (the status
// code, or -1 with the client's message), and so does a redirect to another server (its status
// code and where it pointed), which is not followed: the request carries the password. Any other
// transport failure raises EHttpError.
class TRpcCaller : public TRpcClientParser
{
public:
    QString Host;
    qint32 Port = 80;
    // Proxy; an empty host means a direct connection.
    QString ProxyHost;
    qint32 ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPassword;
    // https instead of http, with the file of trusted root certificates (empty: the system's)
    // and an optional client certificate and key.
    bool UseSsl = false;
    QString SslRootCertFile;
    QString SslCertFile;
    QString SslKeyFile;
    // Endpoint path, appended unchanged to host and port, such as "/api/".
    QString Path;
    // Send ProxyUser and ProxyPassword as Basic credentials with every request; off sends none.
    bool ProxyBasicAuth = false;
    // Connect, stall and total time limits of each call, and the largest answer body read;
    // running into one gives an error result with code -1.
    THttpTimeouts Timeouts;
    qint64 MaxAnswerBytes = DefaultMaxAnswerBytes;
    // Called repeatedly while a call is on the wire, on the thread that runs the transfer.
    std::function<void()> OnProgress;
    // When set and it turns true, the call on the wire ends within a tenth of a second as an
    // error result with code -1 and StoppedByUserText.
    const std::atomic<bool> *StopRequested = nullptr;
    // Runs the HTTP transfer of each call (the work handed to it) and returns once it is done;
    // empty: in place. Encoding the request and reading the answer stay on the calling thread.
    std::function<void(const std::function<void()> &work)> RunTransfer;

    // Posts the call's request document and returns the answer; the call is emptied afterwards.
    IRpcResult Execute(const IRpcFunction &method);
    // Posts a request document and reads the answer.
    IRpcResult ExecuteXml(const QString &request);
    // One POST; the answer bytes, or the caller's own fault document for a status or
    // connection failure.
    QByteArray PostRequest(const QString &request);
    // The endpoint address built from UseSsl, Host, Port and Path.
    QString Url() const;
};
