#pragma once

#include <QString>

// "major.minor.release Build: build" from the program's version; empty when it has none.
QString GetVersionText();

// The same text for a given version string of up to four dot-separated numbers.
QString VersionText(const QString &version);
