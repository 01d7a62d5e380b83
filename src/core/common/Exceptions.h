#pragma once

// The exception types of the XML-RPC values and of text conversions. A stored file that cannot be
// read or written raises EFileError (FileError.h).

#include <QString>

#include <stdexcept>

// Misuse of a value: a getter of the wrong kind, a missing struct key.
class EXmlRpcError : public std::runtime_error
{
public:
    explicit EXmlRpcError(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// A text that does not convert to the number, boolean or date it should hold.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// A position outside a container, or a pop from an empty stack.
class EListError : public std::runtime_error
{
public:
    explicit EListError(const QString &message);
    static EListError OutOfBounds(qsizetype index);
    QString Message() const { return QString::fromUtf8(what()); }
};
