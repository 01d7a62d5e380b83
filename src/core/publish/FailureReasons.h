#pragma once

#include <QString>

// What a failed call's error result (its fault code and text, the caller's own for a transport
// failure) means to a person, for the boxes that close a run: "the server refused the user name or
// password", "could not connect to 127.0.0.1:8765", "no answer within 30 seconds", "the server
// answered HTTP 404 Not Found". A fault this does not know is quoted as the server's own text.
QString FailureReason(int code, const QString &message);

// The same for an error as a run records it: the code in decimal, a blank, then the text.
QString FailureReasonOfRecord(const QString &error);

// Whether the error says the server refused the user name or password: an HTTP 401 or 403, or a
// fault whose text says that the user name or password is wrong (WordPress answers fault 403
// "Incorrect username or password."). A fault code alone is not enough: WordPress answers 401 and
// 403 for rights the user lacks as well.
bool RefusesLogin(int code, const QString &message);

// A reason as the window shows it, in the session's language: the history and the run keep
// reasons in English; a fixed reason and one with values (an address, a number, what the
// transport or the answer's reader said) are translated, a server's own words are kept as they came.
QString TranslatedReason(const QString &reason);
