#pragma once

#include <QString>

class TAddressBook;

// Where the two link forms of an address-book tag point when the account's own service cannot show
// the friend natively.
struct TRenderSettings
{
    // Scheme and host of the LiveJournal site, no trailing slash; "/users/<name>" is appended.
    QString liveJournalSite = QStringLiteral("http://www.livejournal.com");
    // Domain of the Modblog site; a user's page is "http://<user>.<domain>/".
    QString modblogDomain = QStringLiteral("modblog.com");
};

// The three rendering steps run per target account, in this order:
//   1. ExpandAddressBookTags(body, account.host, book, settings)
//   2. ConvertCutTags(body)
//   3. account.FormatEntry(title, body, mood, music)   (core/store/BloggerAccount.h)
// All three are pure text transformations and never fail. That is the Blogger interface's rendering;
// the interfaces with a title field split the body with SplitAtFirstCut instead of step 2 and keep
// the title apart (core/publish/BlogInterface.h).

// Replaces every "<ab-name>" tag of the body, per book entry in book order and matched without
// regard to case (Unicode simple case folding), by the form that suits the account's host:
// an lj user tag on LiveJournal hosts, "[u-name]" on Modblog hosts, otherwise a link to the URL,
// the LiveJournal page or the Modblog page, in that order; a tag with no usable form stays as typed.
// Runs in one pass over the body; books whose names or replacement texts could create new tags
// while expanding are handled entry by entry so the result stays the same.
QString ExpandAddressBookTags(const QString &body, const QString &host, const TAddressBook &book,
                              const TRenderSettings &settings = {});

// Rewrites "<cut>...</cut>" and "<cut text="caption">...</cut>" sections (markers matched ignoring the
// case of A-Z) into lj-cut markup. Unclosed, nested and malformed sections give the same result as
// converting the first remaining "<cut" again and again from the start, but in one pass. The character
// dropped after a marker is a whole character, both UTF-16 units of one outside the basic plane.
QString ConvertCutTags(const QString &body);

// A body split where a blog engine's "more" marker goes, for the interfaces that carry one: the text
// before the first cut section ("<cut>" or "<cut text="caption">", A-Z in any case), that section's
// caption, and everything after its opening marker with the cut markers ("<cut>", "<cut text=...>",
// "</cut>") taken out. A marker of another shape is text. Without a cut section, `before` is the body.
struct TMoreSplit
{
    QString before;
    QString caption;
    QString more;
    bool split = false;
};
TMoreSplit SplitAtFirstCut(const QString &body);
