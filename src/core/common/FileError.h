#pragma once

#include <QCoreApplication>
#include <QString>

#include <stdexcept>

// A stored file could not be read or written. The message is the text shown to the user:
// "Cannot open file "<name>". <reason>" or "Cannot create file "<name>". <reason>".
class EFileError : public std::runtime_error
{
public:
    explicit EFileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    static EFileError CannotOpen(const QString &fileName, const QString &reason)
    {
        return EFileError(
            QCoreApplication::translate("EFileError", "Cannot open file \"%1\". %2").arg(fileName, reason));
    }
    static EFileError CannotCreate(const QString &fileName, const QString &reason)
    {
        return EFileError(
            QCoreApplication::translate("EFileError", "Cannot create file \"%1\". %2").arg(fileName, reason));
    }

    // The reason given for a name taken by a folder, a named pipe or a device.
    static QString NotRegularReason()
    {
        return QCoreApplication::translate("EFileError", "It is not a regular file");
    }

    QString Message() const { return m_message; }

private:
    QString m_message;
};
