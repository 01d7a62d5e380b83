#pragma once

#include <QString>
#include <QStringList>

class TAddressBook;

// The entry body as the preview shows it: every "<ab-name>" tag of a friend in the address book
// (matched without regard to case; an empty name's tag is "<ab->") becomes a link to "#" with the
// friend's name, then every CR LF becomes "<br>".
QString PreviewBody(const QString &body, const TAddressBook &addressBook);

// The whole preview page: title, style sheet lines (each followed by CR LF) and prepared body.
QString PreviewPageText(const QString &title, const QString &body, const QStringList &styleSheet,
                        const TAddressBook &addressBook);

// Writes the preview page to appFolder + "preview.html" (UTF-8, no byte order mark) and returns
// that path. Throws EFileError ("Cannot create file ...") when the file cannot be written.
QString WritePreviewPage(const QString &appFolder, const QString &title, const QString &body,
                         const QStringList &styleSheet, const TAddressBook &addressBook);
