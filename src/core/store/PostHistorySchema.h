#pragma once

#include <QStringList>

// The tables of the post history and the steps that build them. A file's schema version is its
// "PRAGMA user_version": 0 for a new file. Step n takes a file of version n to version n + 1; a
// later version of the program adds a step at the end and never changes an earlier one, so every
// older file is brought up to date one step after another.
namespace PostHistorySchema {

// The version the steps lead to.
int LatestVersion();

// The statements of the step from `fromVersion` to fromVersion + 1 (0 <= fromVersion < LatestVersion()).
QStringList Step(int fromVersion);

} // namespace PostHistorySchema
