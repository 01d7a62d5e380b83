#pragma once

// For the fuzz targets of readers that take an XML-RPC answer: the input read as an answer, as
// the program reads it, with and without the rewriting of empty values. An answer that cannot be
// read raises one of the reader's documented errors, which is not a fault.

#include "core/common/Exceptions.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Calls check(result) with each result the input reads as.
template <typename Check> void ForEachReadAnswer(const uint8_t *data, size_t size, Check &&check)
{
    const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool fixEmptyValues : {false, true}) {
        TRpcClientParser parser;
        parser.FixEmptyValues = fixEmptyValues;
        IRpcResult result;
        try {
            result = parser.Parse(answer);
        } catch (const EXmlRpcError &) {
        } catch (const EConvertError &) {
        } catch (const EListError &) {
        }
        if (result)
            check(*result);
    }
}
