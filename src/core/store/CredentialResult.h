#pragma once

#include <QString>

// The outcome of one call to the credential store.
struct TCredentialResult
{
    enum class Status
    {
        Ok,          // read: found; write and delete: done
        NotFound,    // read and delete: no such entry
        Unavailable, // the store could not be reached, refused access or did not answer in time
    };
    Status status = Status::Unavailable;
    QString password; // read: the password found
    QString error;    // Unavailable: the reason, for the log

    bool Ok() const { return status == Status::Ok; }
};
