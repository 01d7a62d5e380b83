#pragma once

// Text conversions shared by the XML-RPC values, the request writer and the answer reader.
// Every number text here is independent of the locale.

#include "core/common/XmlEscaping.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// yyyymmddThh:mm:ss, 17 characters.
QString FormatIso8601(const QDateTime &value);
// Reads the fields at fixed positions; anything after position 16 is ignored. Raises EConvertError.
QDateTime ParseIso8601(const QString &text);

// Base64 with CR LF after every 76 characters that are followed by more.
QString EncodeBase64Lines(const QByteArray &bytes);
// Skips everything outside the base64 alphabet.
QByteArray DecodeBase64(const QString &text);

// Number texts of the documents: "-" for negatives, "." as decimal point.
QString FormatXmlRpcInteger(qint32 value);
// At most 15 significant digits, no trailing zeros, scientific ("E") below 0.00001 or above 15 digits.
QString FormatXmlRpcDouble(double value);
QString FormatXmlRpcBoolean(bool value);

// Conversions of value texts; each raises EConvertError with the program's conversion messages.
qint32 ParseXmlRpcInteger(const QString &text);
double ParseXmlRpcDouble(const QString &text);
// A number gives true when it is not zero; otherwise "true" or "false" in any letter case.
bool ParseXmlRpcBoolean(const QString &text);
