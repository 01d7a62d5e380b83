/*
 * Messages are stored in std::runtime_error as UTF-8, which the Message getters decode again, so
 * non-ASCII text comes back unchanged through what().
 */
#include "core/common/Exceptions.h"

EXmlRpcError::EXmlRpcError(const QString &message) : std::runtime_error(message.toStdString()) {}
EConvertError::EConvertError(const QString &message) : std::runtime_error(message.toStdString()) {}
EListError::EListError(const QString &message) : std::runtime_error(message.toStdString()) {}

EListError EListError::OutOfBounds(qsizetype index)
{
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
