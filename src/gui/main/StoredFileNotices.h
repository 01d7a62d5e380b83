#pragma once

#include <QString>

// The texts of the boxes that tell the user about a stored file the program could not read at start.

// Appended to a file error: the file is left as it is for the run. `file` names it ("The address
// book"), `changes` what is then not saved ("the address book").
QString KeptFileNote(const QString &file, const QString &changes);

// The configuration file could not be read to its end (`fault` says why); what came before is used.
// With `copyName` the original was copied there and the file is written anew at exit; otherwise
// `copyError` tells why no copy could be made, and the file is left as it is for the run.
QString DamagedConfigurationNotice(const QString &fileName, const QString &fault, const QString &copyName,
                                   const QString &copyError);
