#pragma once

#include <QString>
#include <QStringList>

class TAddressBook;
class tbloggeraccount;
struct TEntry;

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

// The page of the copy one account gets, rendered by the code that posts it: the title as the
// blog takes it (its own field with the account's prefix and suffix, or a "<title>" wrapping at the
// start of the content) as a heading, the content with every CR LF as "<br>" and its cut in the
// engine's form ("<lj-cut>", the "more" marker, the text sent apart) shown as a rule with the
// caption under it, then a line for each of the categories, tags, excerpt and publish date the
// interface carries, and one that names what the entry has and the account does not get.
QString CopyPreviewPageText(const TEntry &entry, const tbloggeraccount &account,
                            const QStringList &styleSheet, const TAddressBook &addressBook);

// Writes the page of that copy where WritePreviewPage writes the entry's, and returns the path.
// Throws EFileError as WritePreviewPage does.
QString WriteCopyPreviewPage(const QString &appFolder, const TEntry &entry, const tbloggeraccount &account,
                             const QStringList &styleSheet, const TAddressBook &addressBook);
