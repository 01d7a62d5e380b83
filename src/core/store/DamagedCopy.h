#pragma once

#include <QDateTime>
#include <QString>

// A stored file that could not be read to its end is copied next to itself before the program
// writes over it, so that whatever it held past the fault can still be recovered by hand.
//
// The copy is named "<file>.damaged-YYYYMMDD-HHMMSS" after `when`; an existing file of that name is
// never replaced: "-2", "-3" and so on are added until a free name is found. The copy gets the
// original's permissions. Returns the copy's full name. Throws EFileError when the original cannot
// be read ("Cannot open file ...") or the copy cannot be written ("Cannot create file ..."); no
// partial copy is left behind.
QString KeepDamagedCopy(const QString &fileName, const QDateTime &when = QDateTime::currentDateTime());

// A damaged file that the program starts anew (rather than reading what it can of it) is moved aside
// under the same kind of name as KeepDamagedCopy's copy, never replacing an existing file. Returns
// the new name. Throws EFileError ("Cannot create file ...") when the file cannot be renamed.
QString MoveDamagedFileAside(const QString &fileName, const QDateTime &when = QDateTime::currentDateTime());
