#pragma once

// Reading XML-RPC answers into result values.

#include "XmlRpcTypes.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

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

    IRpcResult GetResult() const { return FResult; }

    // Rewrites empty string and value elements to "[NULL]" before reading. Empty values are read
    // as empty strings anyway; kept for the servers that send "</nil>" or "</null>" inside them.
    bool FixEmptyValues = false;

    // The replacements FixEmptyValues makes, in their order, without regard to letter case.
    static QByteArray MarkEmptyValues(const QByteArray &answer);

private:
    using Container = std::variant<IRpcStruct, IRpcArray>;

    IRpcResult ReadDocument(const QByteArray *bytes, const QString *text);
    void StartTag(const QString &tag);
    void EndTag(const QString &tag);
    void TakeValue(const QString &tag, const QString &text);
    void Attach(const Container &container);
    QString PopName();
    Container PopContainer();

    IRpcResult FResult;
    IRpcResult FReading;
    std::vector<Container> FContainers;
    std::vector<QString> FNames;
    // Size of the name stack when each open member began; its unused names go when it ends.
    std::vector<size_t> FMemberMarks;
    QString FLastTag;
    QString FText;
};
