/*
 * Checks how a blog entry is turned into the text that gets posted: address book tags, cut
 * markers, the title, mood and music lines, and the result per posting interface. Hand-written
 * tables pair an input with the exact expected string, and for tags and cuts each row is run
 * through both the production function and its counterpart in the reference namespace. That ties
 * the reference to known answers, so the two generated tests at the end can use it to judge random
 * input. The random generators have fixed seeds, so a failing round comes back on the next run.
 */
#include "RenderingReference.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/Rendering.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A book in the given order, one "name::-::liveJournal::-::modblog::-::url::-::" line per entry.
std::unique_ptr<TAddressBook> makeBook(const QStringList &lines)
{
    // Entries keep the order of the lines, and the tests depend on it: with duplicate names or
    // tags inside replacements, the order of the book decides the result. The caller owns the book
    // and must keep it alive while expanding.
    auto book = std::make_unique<TAddressBook>();
    for (const QString &line : lines)
        book->entries.push_back(std::make_unique<TAddressBookEntry>(line));
    return book;
}

// An empty argument means "keep the default", so a table row can leave both columns blank. The
// price is that no row can express a setting that is deliberately empty.
TRenderSettings settingsOf(const QString &site, const QString &domain)
{
    TRenderSettings settings;
    if (!site.isEmpty())
        settings.liveJournalSite = site;
    if (!domain.isEmpty())
        settings.modblogDomain = domain;
    return settings;
}

// The list must not be empty, since there would be no valid index to draw. A string listed twice
// is drawn twice as often, which the lists below use as a simple weighting.
QString pick(QRandomGenerator &random, const QStringList &from)
{
    return from.at(random.bounded(from.size()));
}

// Changes the letter case of some characters, the way a user might type a tag.
QString scrambleCase(QRandomGenerator &random, const QString &text)
{
    // Works on whole code points, because half of a surrogate pair has no case of its own: U+10428
    // can become U+10400 only when both units are converted together.
    QString out;
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        const char32_t c = point;
        const QString one = QString::fromUcs4(&c, 1);
        // Each character is drawn separately, so one tag mixes upper, lower and untouched letters.
        // Conversion can also change the letter itself: the long s turns into a plain S in upper
        // case, and the Kelvin sign into a plain k in lower case.
        switch (random.bounded(3)) {
        case 0:
            out += one.toUpper();
            break;
        case 1:
            out += one.toLower();
            break;
        default:
            out += one;
            break;
        }
    }
    return out;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test. A slot ending
// in _data is not a test itself: it fills the table for the slot of the same name without the
// suffix, which then runs once per row. Renaming one of a pair without the other cuts the link.
class TestRendering : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin three things: which identity of an entry a host prefers, what text that
    // identity becomes, and what happens when names, replacements or settings interact. Values
    // must be streamed in the order of the columns, because four of the six are plain strings and
    // a swapped pair would still compile.
    void expandTags_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        // One entry with a single identity and one with all three. With the second, the output
        // shows which identity won for the given host; with the first, it shows the fallback.
        const QStringList friendLj{u"Friend::-::fr::-::::-::::-::"_s};
        const QStringList everything{u"Friend::-::fr::-::mb::-::http://friend.example/::-::"_s};
        QTest::newRow("livejournal host, tag in any case")
            << u"www.livejournal.com"_s << friendLj << QString() << QString()
            << u"Hi <ab-Friend> and <AB-FRIEND>."_s << u"Hi <lj user=\"fr\"> and <lj user=\"fr\">."_s;
        QTest::newRow("livejournal recognised in any case of the host")
            << u"WWW.LiveJournal.COM"_s << friendLj << QString() << QString() << u"<ab-friend>"_s
            << u"<lj user=\"fr\">"_s;
        QTest::newRow("livejournal host prefers the lj user to the url")
            << u"www.livejournal.com"_s << everything << QString() << QString() << u"<ab-Friend>"_s
            << u"<lj user=\"fr\">"_s;
        // This entry also has a modblog user, so the row shows that the url comes before it on a
        // LiveJournal host. The link text is the name as spelled in the book, Bob, not as typed in
        // the tag.
        QTest::newRow("livejournal host without lj user links the url")
            << u"www.livejournal.com"_s << QStringList{u"Bob::-::::-::bm::-::http://bob.example/::-::"_s}
            << QString() << QString() << u"<ab-bob>"_s << u"<a href=\"http://bob.example/\">Bob</a>"_s;
        QTest::newRow("modblog host uses the modblog user")
            << u"www.modblog.com"_s << everything << QString() << QString() << u"x<ab-FRIEND>y"_s
            << u"x[u-mb]y"_s;
        // A LiveJournal user named outside LiveJournal becomes a link to the site setting followed
        // by /users/ and the user name. The link is used here because the entry has neither a
        // modblog user nor a url.
        QTest::newRow("modblog host without modblog user links the lj page")
            << u"Modblog.com"_s << friendLj << QString() << QString() << u"<ab-Friend>"_s
            << u"<a href=\"http://www.livejournal.com/users/fr\">Friend</a>"_s;
        QTest::newRow("other host prefers the url")
            << u"www.blogger.com"_s << everything << QString() << QString() << u"<ab-Friend>"_s
            << u"<a href=\"http://friend.example/\">Friend</a>"_s;
        QTest::newRow("other host, only lj user")
            << u"www.blogger.com"_s << friendLj << QString() << QString() << u"<ab-friend>"_s
            << u"<a href=\"http://www.livejournal.com/users/fr\">Friend</a>"_s;
        // A modblog page is addressed by subdomain: the user mb and the domain modblog.com give
        // the host mb.modblog.com.
        QTest::newRow("other host, only modblog user")
            << u"plasticbag.org"_s << QStringList{u"Friend::-::::-::mb::-::::-::"_s} << QString() << QString()
            << u"<ab-FRIEND>"_s << u"<a href=\"http://mb.modblog.com/\">Friend</a>"_s;
        // The two settings differ in kind. The site carries its own scheme, so https survives into
        // the link, while the domain is a bare name that gets http and the user put in front of
        // it.
        QTest::newRow("site settings")
            << u"www.blogger.com"_s << QStringList{u"L::-::fr::-::::-::::-::"_s, u"M::-::::-::mb::-::::-::"_s}
            << u"https://lj.example.org"_s << u"mb.example"_s << u"<ab-l> <ab-m>"_s
            << u"<a href=\"https://lj.example.org/users/fr\">L</a> <a href=\"http://mb.mb.example/\">M</a>"_s;
        // A matching name is not enough: with no identity to link to, the tag keeps even the
        // letter case in which it was typed.
        QTest::newRow("entry without identities stays as typed")
            << u"www.livejournal.com"_s << QStringList{u"Nobody::-::::-::::-::::-::"_s} << QString()
            << QString() << u"<AB-nobody>"_s << u"<AB-nobody>"_s;
        // The second tag has a known name but no closing bracket, so it is not a tag and stays as
        // text.
        QTest::newRow("unknown name stays") << u"www.livejournal.com"_s << friendLj << QString() << QString()
                                            << u"<ab-Stranger> <ab-Friend"_s << u"<ab-Stranger> <ab-Friend"_s;
        // The result is that of one replacement pass per entry in book order. Bob's pass consumes
        // both spellings of the tag, which leaves nothing for BOB to replace.
        QTest::newRow("duplicate names: the first wins")
            << u"h"_s
            << QStringList{u"Bob::-::::-::::-::http://one/::-::"_s, u"BOB::-::::-::::-::http://two/::-::"_s}
            << QString() << QString() << u"<ab-bob> <ab-BOB>"_s
            << u"<a href=\"http://one/\">Bob</a> <a href=\"http://one/\">Bob</a>"_s;
        // An entry without identities replaces nothing, so the tag is still there when the second
        // entry's turn comes. The link text shows which entry matched: it is the lower-case bob of
        // the second.
        QTest::newRow("duplicate names: a first without identities lets the second expand")
            << u"h"_s << QStringList{u"Bob::-::::-::::-::::-::"_s, u"bob::-::::-::::-::http://two/::-::"_s}
            << QString() << QString() << u"<ab-BOB>"_s << u"<a href=\"http://two/\">bob</a>"_s;
        // Covers accented Latin, Greek, and a letter pair outside the basic plane. Comparing with
        // ASCII rules, or one UTF-16 unit at a time, would miss some of these matches.
        QTest::newRow("letters beyond ASCII match without regard to case")
            << u"h"_s
            << QStringList{u"Élodie::-::::-::::-::e::-::"_s, u"Σοφια::-::::-::::-::s::-::"_s,
                           u"\U00010400x::-::::-::::-::d::-::"_s}
            << QString() << QString() << u"<ab-éLODIE> <ab-ΣΟΦΙΑ> <ab-σοφια> <ab-\U00010428X>"_s
            << u"<a href=\"e\">Élodie</a> <a href=\"s\">Σοφια</a> <a href=\"s\">Σοφια</a> "
               "<a href=\"d\">\U00010400x</a>"_s;
        // Entry a first yields a link whose address contains the tag of b. The pass for b comes
        // later, finds that tag inside the address and expands it there, producing nested links.
        QTest::newRow("a replacement holding a tag is expanded by a later entry")
            << u"h"_s
            << QStringList{u"a::-::::-::::-::http://x/<ab-b>::-::"_s, u"b::-::::-::::-::http://b/::-::"_s}
            << QString() << QString() << u"<ab-a>"_s
            << u"<a href=\"http://x/<a href=\"http://b/\">b</a>\">a</a>"_s;
        // The mirror image of the row before: the tag for a appears only after a has had its turn,
        // and passes do not start over, so it stays in the address.
        QTest::newRow("a replacement holding a tag of an earlier entry stays")
            << u"h"_s << QStringList{u"a::-::::-::::-::A::-::"_s, u"b::-::::-::::-::<ab-a>::-::"_s}
            << QString() << QString() << u"<ab-b>"_s << u"<a href=\"<ab-a>\">b</a>"_s;
        // The inner tag for x becomes [u-m], which turns the surrounding text into a complete tag
        // for the name [u-m]. The second entry has that name and comes later, so it replaces the
        // whole. Matching only against the body as typed would miss this.
        QTest::newRow("a replacement completing a tag around it")
            << u"www.modblog.com"_s
            << QStringList{u"x::-::::-::m::-::::-::"_s, u"[u-m]::-::::-::::-::http://um/::-::"_s} << QString()
            << QString() << u"<ab-<ab-x>>"_s << u"<a href=\"http://um/\">[u-m]</a>"_s;
        // Entry a goes first and takes the tag up to the first bracket, leaving b and a bracket as
        // text. The longer name a>b would also have fitted the body, but its text is already gone.
        QTest::newRow("name holding a closing bracket")
            << u"h"_s << QStringList{u"a::-::::-::::-::A::-::"_s, u"a>b::-::::-::::-::B::-::"_s} << QString()
            << QString() << u"<ab-a>b>"_s << u"<a href=\"A\">a</a>b>"_s;
        // Text coming from the settings goes through the later passes as well. The tag in the site
        // address is expanded by entry b, just as one in an entry's url would be.
        QTest::newRow("setting holding a tag")
            << u"h"_s << QStringList{u"a::-::fr::-::::-::::-::"_s, u"b::-::::-::::-::B::-::"_s}
            << u"http://lj/<ab-b>"_s << QString() << u"<ab-a>"_s
            << u"<a href=\"http://lj/<a href=\"B\">b</a>/users/fr\">a</a>"_s;
        // An empty name is a valid key and matches a tag with nothing after the hyphen. The link
        // then has an empty text.
        QTest::newRow("empty name") << u"h"_s << QStringList{u"::-::::-::::-::U::-::"_s} << QString()
                                    << QString() << u"<ab-><ab->"_s
                                    << u"<a href=\"U\"></a><a href=\"U\"></a>"_s;
        // Characters outside the basic plane take two UTF-16 units: around tags, inside names and
        // identities, at the start and end of a name and of the body.
        const QStringList emojiFriend{u"Friend::-::fr\U0001F600::-::mb\U0001F600::-::U\U0001F600::-::"_s};
        QTest::newRow("astral: emoji around tags")
            << u"h"_s << emojiFriend << QString() << QString()
            << u"\U0001F600<ab-Friend>\U0001F600<AB-friend>"_s
            << u"\U0001F600<a href=\"U\U0001F600\">Friend</a>\U0001F600<a href=\"U\U0001F600\">Friend</a>"_s;
        // The host has extra characters on both sides and still counts as LiveJournal, so the
        // recognition looks for the name within the host and does not compare the whole.
        QTest::newRow("astral: identities on livejournal and modblog hosts")
            << u"\U0001F600www.livejournal.com\U0001F600"_s << emojiFriend << QString() << QString()
            << u"<ab-friend>"_s << u"<lj user=\"fr\U0001F600\">"_s;
        QTest::newRow("astral: modblog identity")
            << u"www.modblog.com"_s << emojiFriend << QString() << QString() << u"<ab-friend>\U0001F600"_s
            << u"[u-mb\U0001F600]\U0001F600"_s;
        QTest::newRow("astral: name of one emoji")
            << u"h"_s << QStringList{u"\U0001F600::-::::-::::-::U::-::"_s} << QString() << QString()
            << u"<ab-\U0001F600><AB-\U0001F600>"_s
            << u"<a href=\"U\">\U0001F600</a><a href=\"U\">\U0001F600</a>"_s;
        QTest::newRow("astral: emoji inside a name typed in another case")
            << u"h"_s << QStringList{u"Jo\U0001F600\U00010428::-::::-::::-::U::-::"_s} << QString()
            << QString() << u"<AB-JO\U0001F600\U00010400>"_s << u"<a href=\"U\">Jo\U0001F600\U00010428</a>"_s;
        // The shorter name is a prefix of the longer one. The closing bracket must follow the name
        // directly, so entry a leaves the first tag alone and takes the second, whose emoji stands
        // outside the tag.
        QTest::newRow("astral: a name and the same name with an emoji")
            << u"h"_s << QStringList{u"a::-::::-::::-::A::-::"_s, u"a\U0001F600::-::::-::::-::E::-::"_s}
            << QString() << QString() << u"<ab-a\U0001F600><ab-a>\U0001F600>"_s
            << u"<a href=\"E\">a\U0001F600</a><a href=\"A\">a</a>\U0001F600>"_s;
        // Three near misses: a letter after the name, a letter before it, and a tag that the body
        // cuts off before its bracket.
        QTest::newRow("astral: emoji names in unfinished tags stay")
            << u"h"_s << QStringList{u"\U0001F600::-::::-::::-::U::-::"_s} << QString() << QString()
            << u"<ab-\U0001F600x> <ab-x\U0001F600> <ab-\U0001F600"_s
            << u"<ab-\U0001F600x> <ab-x\U0001F600> <ab-\U0001F600"_s;
        QTest::newRow("astral: emoji in the site settings")
            << u"h"_s << QStringList{u"L::-::fr::-::::-::::-::"_s, u"M::-::::-::mb::-::::-::"_s}
            << u"http://\U0001F600.example"_s << u"\U0001F600.example"_s << u"<ab-l><ab-m>"_s
            << u"<a href=\"http://\U0001F600.example/users/fr\">L</a>"
               "<a href=\"http://mb.\U0001F600.example/\">M</a>"_s;
    }

    // Both implementations are held to the same literal, not just to each other. If they shared a
    // mistake, comparing them alone would pass.
    void expandTags()
    {
        QFETCH(QString, host);
        QFETCH(QStringList, book);
        QFETCH(QString, site);
        QFETCH(QString, domain);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        const auto addressBook = makeBook(book);
        const TRenderSettings settings = settingsOf(site, domain);
        QCOMPARE(ExpandAddressBookTags(body, host, *addressBook, settings), expected);
        QCOMPARE(reference::expandAddressBookTags(body, host, *addressBook, settings), expected);
    }

    // Rows with blank settings rely on these values. Neither has a separator at the joint: the
    // slash before users and the dot after the modblog user are added when the link is built, so a
    // default that ended or began with one would double it.
    void defaultSettings()
    {
        const TRenderSettings settings;
        QCOMPARE(settings.liveJournalSite, u"http://www.livejournal.com"_s);
        QCOMPARE(settings.modblogDomain, u"modblog.com"_s);
    }

    // The rows follow from a few rules. An opening marker is recognised by its first four
    // characters alone, and one character after it, or after its caption, is dropped, which
    // normally is the closing bracket. Opening markers claim closing ones from left to right, and
    // one that finds none is closed on the spot. The odd-looking expectations below are deliberate
    // results of these rules.
    void convertCuts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("caption") << u"<cut text=\"More\">hidden part</cut> after"_s
                                 << u"<lj-cut text=\"More\">hidden part</lj-cut> after"_s;
        QTest::newRow("upper case") << u"<CUT>x</CUT>"_s << u"<lj-cut>x</lj-cut>"_s;
        QTest::newRow("empty section") << u"<cut></cut>tail"_s << u"<lj-cut></lj-cut>tail"_s;
        // With no closing marker left, the closing tag goes directly behind the opening one. The
        // section is then empty and the b stays visible, rather than the rest of the post being
        // hidden.
        QTest::newRow("no closing marker") << u"a<cut>b"_s << u"a<lj-cut></lj-cut>b"_s;
        QTest::newRow("two sections") << u"<cut>1</cut>-<cut text=\"two\">2</cut>"_s
                                      << u"<lj-cut>1</lj-cut>-<lj-cut text=\"two\">2</lj-cut>"_s;
        // The dropped character is the second t of cutter, not a bracket. What remains, er>x,
        // becomes the content of the section.
        QTest::newRow("longer tag name") << u"<cutter>x</cut>"_s << u"<lj-cut>er>x</lj-cut>"_s;
        // A caption needs double quotes. Here the marker counts as one without a caption, the
        // blank after it is the dropped character, and the attribute ends up as visible text.
        QTest::newRow("single-quoted caption")
            << u"<cut text='x'>y</cut>"_s << u"<lj-cut>text='x'>y</lj-cut>"_s;
        // The keyword is matched in any case and written in lower case, while the caption itself
        // keeps its capital.
        QTest::newRow("caption keyword in upper case")
            << u"<Cut TEXT=\"A\">b</cUt>"_s << u"<lj-cut text=\"A\">b</lj-cut>"_s;
        // With no second quote the caption is taken as empty and unclosed, a bracket is written,
        // and one character is dropped as usual. That character is the a of abc, so bc remains.
        QTest::newRow("caption without closing quote")
            << u"<cut text=\"abc</cut>"_s << u"<lj-cut text=\">bc</lj-cut>"_s;
        // Here and in the next row the text ends where a character would be dropped, so the step
        // must cope with having nothing left to remove.
        QTest::newRow("marker at the very end") << u"end<cut"_s << u"end<lj-cut></lj-cut>"_s;
        QTest::newRow("caption quote at the very end")
            << u"<cut text=\"x\""_s << u"<lj-cut text=\"x\"></lj-cut>"_s;
        QTest::newRow("closing marker alone") << u"a</cut>b"_s << u"a</cut>b"_s;
        // The lj-cut form does not contain the opening characters of a plain marker, so converting
        // text that has already been converted leaves it alone.
        QTest::newRow("lj-cut written directly")
            << u"<lj-cut text=\"a\">b</lj-cut>"_s << u"<lj-cut text=\"a\">b</lj-cut>"_s;
        QTest::newRow("nested sections")
            << u"<cut>a<cut>b</cut>c</cut>d"_s << u"<lj-cut>a<lj-cut>b</lj-cut>c</lj-cut>d"_s;
        // The outer marker comes first and claims the only closing one. The inner marker then
        // finds none and is closed at once, which puts b outside the inner section but inside the
        // outer.
        QTest::newRow("nested, inner unclosed")
            << u"<cut>a<cut>b</cut>c"_s << u"<lj-cut>a<lj-cut></lj-cut>b</lj-cut>c"_s;
        // The dropped character is the bracket that opens the second marker. The remaining cut> is
        // no longer a marker, so there is one section instead of two.
        QTest::newRow("marker swallowing the next one")
            << u"<cut<cut>x</cut>"_s << u"<lj-cut>cut>x</lj-cut>"_s;
        // The same effect on a closing marker: it loses its first bracket, stops being one, and
        // the section has to be closed on the spot.
        QTest::newRow("marker eating a closing marker") << u"<cut</cut>"_s << u"<lj-cut></lj-cut>/cut>"_s;
        // A caption is not shielded from the conversion: markers inside it are rewritten like
        // those in the body.
        QTest::newRow("section inside a caption")
            << u"<cut text=\"<cut>a</cut>\">b</cut>"_s << u"<lj-cut text=\"<lj-cut>a</lj-cut>\">b</lj-cut>"_s;
        QTest::newRow("unclosed marker inside a caption")
            << u"<cut text=\"a<cut>b\">c</cut>"_s << u"<lj-cut text=\"a<lj-cut></lj-cut>b\">c</lj-cut>"_s;
        // The first marker takes the second as its caption, up to the last quote, and is closed at
        // once. The second then finds no closing quote behind it, writes a bracket and drops the
        // one just written by the first step. So later steps work on the output of earlier ones.
        QTest::newRow("caption ending in a caption")
            << u"<cut text=\"<cut text=\""_s << u"<lj-cut text=\"<lj-cut text=\"></lj-cut></lj-cut>"_s;
        // The caption of the outer marker is the inner marker. When that one is converted in turn,
        // the character it drops is the closing quote of the outer caption.
        QTest::newRow("inner marker eating the outer caption's quote")
            << u"<cut text=\"<cut\""_s << u"<lj-cut text=\"<lj-cut></lj-cut>></lj-cut>"_s;
        QTest::newRow("no markers") << u"plain <b>text</b>"_s << u"plain <b>text</b>"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    // Characters outside the basic plane take two UTF-16 units; every position the conversion looks
    // at must treat them as one character.
    void convertCutsAstral_data()
    {
        // These rows repeat the dropping and closing rules with surrogate pairs at the places
        // where one character is removed. Removing a single UTF-16 unit there would leave half a
        // character in the output.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("emoji right after the marker is dropped whole")
            << u"<cut\U0001F600x</cut>"_s << u"<lj-cut>x</lj-cut>"_s;
        QTest::newRow("emoji after the marker at the very end")
            << u"a<cut\U0001F600"_s << u"a<lj-cut></lj-cut>"_s;
        QTest::newRow("emoji after the marker, no closing marker")
            << u"<cut\U0001F600b\U0001F601"_s << u"<lj-cut></lj-cut>b\U0001F601"_s;
        QTest::newRow("emoji after the caption's quote")
            << u"<cut text=\"a\"\U0001F600b</cut>"_s << u"<lj-cut text=\"a\">b</lj-cut>"_s;
        // The caption counts as unclosed, so the emoji is the character dropped after the written
        // bracket, and both of its units have to go.
        QTest::newRow("caption without closing quote starting with an emoji")
            << u"<cut text=\"\U0001F600x</cut>"_s << u"<lj-cut text=\">x</lj-cut>"_s;
        // The emoji breaks up the keyword, so there is no caption. The dropped character is the
        // blank before the word, and the emoji survives.
        QTest::newRow("emoji inside the caption keyword")
            << u"<cut text\U0001F600\"a\">b</cut>"_s << u"<lj-cut>text\U0001F600\"a\">b</lj-cut>"_s;
        QTest::newRow("emoji everywhere around a well-formed section")
            << u"\U0001F600<cut text=\"\U0001F601\">\U0001F602</cut>\U0001F603"_s
            << u"\U0001F600<lj-cut text=\"\U0001F601\">\U0001F602</lj-cut>\U0001F603"_s;
        QTest::newRow("emoji before a closing marker and at the end")
            << u"<cut>a\U0001F600</cut>\U0001F600"_s << u"<lj-cut>a\U0001F600</lj-cut>\U0001F600"_s;
        // The first marker claims the closing one, although the second stands nearer to it. Each
        // marker drops its own following character.
        QTest::newRow("two markers each followed by an emoji")
            << u"<cut\U0001F600<cut\U00010400x</cut>"_s << u"<lj-cut><lj-cut></lj-cut>x</lj-cut>"_s;
        // Since the emoji is what gets dropped, the closing marker behind it stays whole. Without
        // the emoji the marker would lose its first bracket.
        QTest::newRow("emoji dropped in front of a closing marker")
            << u"<cut\U0001F600</cut>"_s << u"<lj-cut></lj-cut>"_s;
        QTest::newRow("letter of another plane in upper case after the marker")
            << u"<CUT\U00010400y</CUT>"_s << u"<lj-cut>y</lj-cut>"_s;
        // An unpaired half counts as one character by itself. Treating any high surrogate as the
        // start of a pair would also swallow the x.
        QTest::newRow("lone high surrogate after the marker is one character")
            << u"<cut"_s + QChar(0xD83D) + u"x</cut>"_s << u"<lj-cut>x</lj-cut>"_s;
        QTest::newRow("lone high surrogate at the very end")
            << u"<cut"_s + QChar(0xD83D) << u"<lj-cut></lj-cut>"_s;
        // Two unpaired low halves are two characters, so one is dropped and the other stays in the
        // section.
        QTest::newRow("lone low surrogate after the marker is one character")
            << u"<cut"_s + QChar(0xDE00) + QChar(0xDE00) + u"</cut>"_s
            << u"<lj-cut>"_s + QChar(0xDE00) + u"</lj-cut>"_s;
    }

    // A table belongs to the test of the same name, so the rows for characters outside the basic
    // plane need this twin of the test below.
    void convertCutsAstral()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(ConvertCutTags(body), expected);
        QCOMPARE(reference::convertCutTags(body), expected);
    }

    void convertCuts()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(ConvertCutTags(body), expected);
        QCOMPARE(reference::convertCutTags(body), expected);
    }

    // The expected text is the title line, then a mood line, a music line and the body, separated
    // by CR LF. Support 0 leaves a part out and 1 puts mood or music into the title. Support 2
    // gives them a line of their own. The order differs by place: in the title music precedes
    // mood, while in the body mood precedes music.
    void formatEntry_data()
    {
        QTest::addColumn<QStringList>("title"); // support, prefix, sufix
        QTest::addColumn<QStringList>("mood");  // support, prefix, sufix
        QTest::addColumn<QStringList>("music"); // support, prefix, sufix
        QTest::addColumn<QStringList>("entry"); // title, body, mood, music
        QTest::addColumn<QString>("expected");

        const QStringList none{u"0"_s, QString(), QString()};
        // The line break after the title is written even when there is no title, so the content
        // starts with an empty line. Mood and music set to appear in the title vanish with it.
        QTest::newRow("no title support drops title, mood and music in it")
            << none << QStringList{u"1"_s, QString(), QString()} << QStringList{u"1"_s, QString(), QString()}
            << QStringList{u"Monday"_s, u"Hi"_s, u"Happy"_s, u"Song"_s} << u"\r\nHi"_s;
        QTest::newRow("music in the title") << QStringList{u"1"_s, u"<title>"_s, u"</title>"_s} << none
                                            << QStringList{u"1"_s, QString(), QString()}
                                            << QStringList{u"Monday"_s, u"Hi"_s, QString(), u"Song"_s}
                                            << u"<title>Monday Song</title>\r\nHi"_s;
        // The blank that joins mood to the title is written even when the title is empty, and the
        // added mood is enough for the affixes to appear.
        QTest::newRow("empty title, mood in the title keeps the blank")
            << QStringList{u"1"_s, u"<t>"_s, u"</t>"_s} << QStringList{u"1"_s, QString(), QString()} << none
            << QStringList{QString(), u"Hi"_s, u"Happy"_s, QString()} << u"<t> Happy</t>\r\nHi"_s;
        QTest::newRow("livejournal preset: mood and music lines in the body")
            << QStringList{u"1"_s, QString(), QString()} << QStringList{u"2"_s, u"lj-mood:"_s, QString()}
            << QStringList{u"2"_s, u"lj-music:"_s, QString()}
            << QStringList{u"T"_s, u"Hi"_s, u"Happy"_s, u"Song"_s}
            << u"T\r\nlj-mood:Happy\r\nlj-music:Song\r\nHi"_s;
        QTest::newRow("both in the title: music before mood, affixes applied")
            << QStringList{u"1"_s, u"["_s, u"]"_s} << QStringList{u"1"_s, u"(m:"_s, u")"_s}
            << QStringList{u"1"_s, u"(s:"_s, u")"_s} << QStringList{u"T"_s, u"B"_s, u"Happy"_s, u"Song"_s}
            << u"[T (s:Song) (m:Happy)]\r\nB"_s;
        // Affixes are left out when the title line has nothing to wrap. Mood and music are given
        // but switched off, so they do not count as content.
        QTest::newRow("empty title and nothing added: no affixes")
            << QStringList{u"1"_s, u"<t>"_s, u"</t>"_s} << none << none
            << QStringList{QString(), u"Hi"_s, u"Happy"_s, u"Song"_s} << u"\r\nHi"_s;
        // Emptiness is judged without trimming: a single blank counts as a title and is wrapped.
        QTest::newRow("blank title is not empty")
            << QStringList{u"1"_s, u"<"_s, u">"_s} << none << none
            << QStringList{u" "_s, QString(), QString(), QString()} << u"< >\r\n"_s;
        // An empty value suppresses its affixes too, and for the mood also the line it would have
        // had. Otherwise a bare "M:." would appear above the body.
        QTest::newRow("empty mood and music add nothing")
            << QStringList{u"1"_s, QString(), QString()} << QStringList{u"2"_s, u"M:"_s, u"."_s}
            << QStringList{u"1"_s, u"S:"_s, u"."_s} << QStringList{u"T"_s, u"B"_s, QString(), QString()}
            << u"T\r\nB"_s;
        // The levels are read differently: for the title any positive number counts as support,
        // whereas mood and music need exactly 1 or 2.
        QTest::newRow("unknown support levels drop mood and music, title support above one counts")
            << QStringList{u"2"_s, QString(), QString()} << QStringList{u"3"_s, QString(), QString()}
            << QStringList{u"-1"_s, QString(), QString()} << QStringList{u"T"_s, u"B"_s, u"m"_s, u"s"_s}
            << u"T\r\nB"_s;
        QTest::newRow("negative title support is no title")
            << QStringList{u"-1"_s, QString(), QString()} << none << none
            << QStringList{u"T"_s, u"B"_s, QString(), QString()} << u"\r\nB"_s;
        QTest::newRow("astral: emoji in title, mood, music and their affixes")
            << QStringList{u"1"_s, u"\U0001F600"_s, u"\U0001F601"_s}
            << QStringList{u"1"_s, u"\U0001F602"_s, u"\U0001F603"_s}
            << QStringList{u"2"_s, u"\U00010400"_s, u"\U00010401"_s}
            << QStringList{u"\U0001F604"_s, u"\U0001F605"_s, u"\U0001F606"_s, u"\U0001F607"_s}
            << u"\U0001F600\U0001F604 \U0001F602\U0001F606\U0001F603\U0001F601\r\n"
               "\U00010400\U0001F607\U00010401\r\n\U0001F605"_s;
        QTest::newRow("astral: title of one emoji, body ending in one")
            << QStringList{u"1"_s, QString(), QString()} << none << none
            << QStringList{u"\U0001F600"_s, u"a\U0001F600"_s, QString(), QString()}
            << u"\U0001F600\r\na\U0001F600"_s;
        QTest::newRow("mood in the body, music in the title")
            << QStringList{u"1"_s, QString(), QString()} << QStringList{u"2"_s, QString(), QString()}
            << QStringList{u"1"_s, QString(), QString()} << QStringList{u"T"_s, u"B"_s, u"m"_s, u"s"_s}
            << u"T s\r\nm\r\nB"_s;
    }

    // The support levels travel through the table as strings so that each setting fits in one
    // list, and are converted back here. The affixes keep their place in that list, so its order
    // must stay support, prefix, sufix.
    void formatEntry()
    {
        QFETCH(QStringList, title);
        QFETCH(QStringList, mood);
        QFETCH(QStringList, music);
        QFETCH(QStringList, entry);
        QFETCH(QString, expected);
        tbloggeraccount account(u"www.example.com"_s, 80, u"/api/"_s, u"joe"_s);
        account.SetTitle(title[0].toInt(), title[1], title[2]);
        account.SetMood(mood[0].toInt(), mood[1], mood[2]);
        account.SetMusic(music[0].toInt(), music[1], music[2]);
        QCOMPARE(account.FormatEntry(entry[0], entry[1], entry[2], entry[3]), expected);
    }

    // The three steps together as a post runs them: title, mood and music are not expanded.
    void stepsTogether()
    {
        // Uses a LiveJournal host so that the tag turns into a user reference, and puts a tag into
        // the title and a cut marker into the mood to see that both come out unchanged.
        tbloggeraccount account(u"www.livejournal.com"_s, 80, u"/interface/blogger/"_s, u"joe"_s);
        account.SetTitle(1, u"<title>"_s, u"</title>"_s);
        account.SetMood(2, u"lj-mood:"_s, QString());
        const auto book = makeBook({u"Friend::-::fr::-::::-::::-::"_s});
        QString body = u"Hello <ab-friend>\r\n<cut text=\"More\">secret <ab-Friend></cut>"_s;
        // Order matters. Tags and cuts are processed while the body is still alone. FormatEntry
        // comes last and adds the title and mood, which would be expanded and converted as well if
        // it ran first.
        body = ExpandAddressBookTags(body, account.host, *book);
        body = ConvertCutTags(body);
        QCOMPARE(account.FormatEntry(u"Day <ab-friend>"_s, body, u"<cut>"_s, QString()),
                 u"<title>Day <ab-friend></title>\r\nlj-mood:<cut>\r\nHello <lj user=\"fr\">\r\n"
                 "<lj-cut text=\"More\">secret <lj user=\"fr\"></lj-cut>"_s);
    }

    // This split is stricter than the conversion above: a marker counts only when it is closed
    // right after the word cut or after a double-quoted caption. Everything behind the first such
    // marker becomes the second part, with the remaining markers taken out.
    void splitAtFirstCut_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("more");

        // Without a split the body comes back untouched, so even the stray closing marker is kept.
        QTest::newRow("no cut") << u"Just text </cut>"_s << false << u"Just text </cut>"_s << QString()
                                << QString();
        // The closing marker is removed but does not end the second part: the tail after it is
        // joined to the hidden text.
        QTest::newRow("plain cut") << u"Intro\r\n<cut>Hidden</cut> tail"_s << true << u"Intro\r\n"_s
                                   << QString() << u"Hidden tail"_s;
        QTest::newRow("caption, markers in any case")
            << u"A<CuT TeXt=\"Read on\">B</CUT>C"_s << true << u"A"_s << u"Read on"_s << u"BC"_s;
        // The single split is at the first marker. The second section dissolves into the text, and
        // its caption x is dropped with its marker.
        QTest::newRow("later sections lose their markers")
            << u"A<cut>B</cut>C<cut text=\"x\">D</cut>"_s << true << u"A"_s << QString() << u"BCD"_s;
        QTest::newRow("unclosed section runs to the end")
            << u"A<cut>B"_s << true << u"A"_s << QString() << u"B"_s;
        // Both shapes would be converted by ConvertCutTags, which looks only at the first
        // characters. Here they are ordinary text.
        QTest::newRow("a marker of another shape is text")
            << u"A<cutx>B<cut text=oops>C"_s << false << u"A<cutx>B<cut text=oops>C"_s << QString()
            << QString();
        QTest::newRow("first well-formed marker splits")
            << u"A<cutting>B<cut>C"_s << true << u"A<cutting>B"_s << QString() << u"C"_s;
        QTest::newRow("empty caption") << u"<cut text=\"\">x"_s << true << QString() << QString() << u"x"_s;
        QTest::newRow("astral text around")
            << u"\U0001F600<cut>\U0001F601"_s << true << u"\U0001F600"_s << QString() << u"\U0001F601"_s;
    }

    // A null and an empty string compare equal, so these checks cannot tell a missing caption from
    // an empty one.
    void splitAtFirstCut()
    {
        QFETCH(QString, body);
        QFETCH(bool, split);
        QFETCH(QString, before);
        QFETCH(QString, caption);
        QFETCH(QString, more);
        const TMoreSplit result = SplitAtFirstCut(body);
        QCOMPARE(result.split, split);
        QCOMPARE(result.before, before);
        QCOMPARE(result.caption, caption);
        QCOMPARE(result.more, more);
    }

    // What each interface makes of one entry on one account: the content, the title field and the
    // text after the cut.
    void renderPerInterface_data()
    {
        // The interface is stored as a plain number and turned back into the enumeration in the
        // test.
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QStringList>("title"); // support, prefix, sufix
        QTest::addColumn<QStringList>("entry"); // title, body, mood, music
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("titleField");
        QTest::addColumn<QString>("moreText");

        const int blogger = int(BlogInterface::Blogger);
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);
        // Three title settings that separate two rules: title-tag affixes belong in the content
        // and are left out of a title field, while other affixes are kept there.
        const QStringList wrapped{u"1"_s, u"<title>"_s, u"</title>"_s};
        const QStringList affixes{u"1"_s, u"["_s, u"]"_s};
        const QStringList off{u"0"_s, QString(), QString()};
        // The order is title, body, mood, music. The test fixes the mood to a line of its own and
        // the music to brackets in the title, so Day and song become "Day (song)" in the rows that
        // use this entry.
        const QStringList cutEntry{u"Day"_s, u"Intro<cut text=\"More\">Rest</cut>!"_s, u"calm"_s, u"song"_s};

        QTest::newRow("blogger: title in the content, lj-cut")
            << blogger << wrapped << cutEntry
            << u"<title>Day (song)</title>\r\nMood: calm\r\nIntro<lj-cut text=\"More\">Rest</lj-cut>!"_s
            << QString() << QString();
        // The music goes with the title, since it was to be shown inside it. The mood stays
        // because it has its own line.
        QTest::newRow("blogger without title support: the title is not sent")
            << blogger << off << cutEntry << u"\r\nMood: calm\r\nIntro<lj-cut text=\"More\">Rest</lj-cut>!"_s
            << QString() << QString();
        // No empty first line here: the title has its own field, so the content starts with the
        // mood. The text after the cut loses its markers and its caption and travels separately.
        QTest::newRow("metaweblog: title field without the title wrapping, text after the cut apart")
            << metaWeblog << wrapped << cutEntry << u"Mood: calm\r\nIntro"_s << u"Day (song)"_s << u"Rest!"_s;
        QTest::newRow("metaweblog: other affixes apply")
            << metaWeblog << affixes << cutEntry << u"Mood: calm\r\nIntro"_s << u"[Day (song)]"_s
            << u"Rest!"_s;
        // Title support governs the title inside the content. An interface with a title field
        // fills it even at level 0, music included.
        QTest::newRow("metaweblog: title sent without title support")
            << metaWeblog << off << cutEntry << u"Mood: calm\r\nIntro"_s << u"Day (song)"_s << u"Rest!"_s;
        QTest::newRow("wordpress: the more marker with its caption")
            << wordPress << wrapped << cutEntry << u"Mood: calm\r\nIntro<!--more More-->Rest!"_s
            << u"Day (song)"_s << QString();
        // A comment in HTML ends at two hyphens and a bracket, so such a caption would cut the
        // marker short and spill the rest into the post. Runs of hyphens are reduced to one:
        // x-->y---z becomes x->y-z.
        QTest::newRow("wordpress: a caption cannot end the marker early")
            << wordPress << off << QStringList{u"T"_s, u"A<cut text=\"x-->y---z\">B"_s, QString(), QString()}
            << u"A<!--more x->y-z-->B"_s << u"T"_s << QString();
        QTest::newRow("wordpress: no cut, no marker")
            << wordPress << affixes << QStringList{u"T"_s, u"Body"_s, QString(), QString()} << u"Body"_s
            << u"[T]"_s << QString();
        // The affixes are not put around an empty title, and a cut without a caption gives the
        // more marker with nothing after the word.
        QTest::newRow("wordpress: empty title stays empty")
            << wordPress << affixes << QStringList{QString(), u"<cut>B"_s, QString(), QString()}
            << u"<!--more-->B"_s << QString() << QString();
    }

    void renderPerInterface()
    {
        QFETCH(int, blogInterface);
        QFETCH(QStringList, title);
        QFETCH(QStringList, entry);
        QFETCH(QString, content);
        QFETCH(QString, titleField);
        QFETCH(QString, moreText);
        tbloggeraccount account(u"www.example.com"_s, 80, u"/xmlrpc.php"_s, u"joe"_s);
        account.blogInterface = BlogInterface(blogInterface);
        account.SetTitle(title[0].toInt(), title[1], title[2]);
        account.SetMood(2, u"Mood: "_s, QString());
        account.SetMusic(1, u"("_s, u")"_s);
        // The members of the entry are filled in the order title, mood, music, body, which is not
        // the order of the table's list. All four are strings, so a mix-up would compile.
        TEntry typed{entry[0], entry[2], entry[3], entry[1]};
        // These fields are set for each row, whatever the interface, so an empty field in the
        // result shows that the interface left it out and not that it had no value.
        typed.categories = {u"Travel"_s};
        typed.tags = {u"sea"_s, u"boats"_s};
        typed.excerpt = u"Short"_s;
        // The date is fixed and in UTC, so the comparison does not depend on the clock or time
        // zone of the machine.
        typed.publishDate = QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC);

        const TPostContent post = InterfaceOf(account).Render(typed, typed.body, account);
        QCOMPARE(post.content, content);
        QCOMPARE(post.title, titleField);
        QCOMPARE(post.moreText, moreText);
        // The flag that selects the expectations below comes from the code under test, so the next
        // line first ties it to the interface. Without that, a wrong flag would simply select the
        // wrong expectations.
        const bool carries = FieldsOf(account).title;
        QCOMPARE(carries, blogInterface != int(BlogInterface::Blogger));
        // The fields beside the content go only where the interface carries them.
        QCOMPARE(post.categories, carries ? typed.categories : QStringList());
        QCOMPARE(post.tags, carries ? typed.tags : QStringList());
        QCOMPARE(post.excerpt, carries ? typed.excerpt : QString());
        QCOMPARE(post.publishDate, carries ? typed.publishDate : QDateTime());
    }

    void generatedCutsMatchReference()
    {
        // The pieces are fragments rather than whole markers, so that joining them yields broken,
        // overlapping and nested ones. Closing markers and quotes are listed more than once so
        // that sections and captions get completed more often. The two lone halves can also land
        // side by side and form a valid emoji.
        const QStringList pieces{
            u"<cut"_s, u"<CUT"_s, u"<cUt"_s, u"</cut>"_s, u"</CUT>"_s, u"<cut>"_s, u"</cut>"_s, u">"_s,
            u"<"_s, u"\""_s, u"\""_s, u" text=\""_s, u" TEXT=\""_s, u" text='"_s, u" text"_s, u"="_s, u" "_s,
            u"a"_s, u"bc"_s, u"</lj-cut>"_s, u"<lj-cut>"_s, u"/"_s, u"cut"_s, u"t"_s, u"\r\n"_s, u"é"_s,
            u"</"_s, u"<cut text=\""_s,
            // Characters outside the basic plane, and lone halves of them.
            u"\U0001F600"_s, u"\U00010400"_s, QString(QChar(0xD83D)), QString(QChar(0xDE00))};
        QRandomGenerator random(20240611);
        for (int round = 0; round < 20000; ++round) {
            QString body;
            // Between 0 and 39 pieces, so the empty body is covered too.
            const int count = random.bounded(40);
            for (int i = 0; i < count; ++i)
                body += pick(random, pieces);
            const QString expected = reference::convertCutTags(body);
            const QString actual = ConvertCutTags(body);
            // Compared by hand so that the message can show the body that caused the difference.
            // The three texts go into one arg call, which fills them in together: a percent sign
            // with a digit in one of them is then not taken for a placeholder.
            if (actual != expected)
                QFAIL(qPrintable(u"round %1, body [%2]\n got      [%3]\n expected [%4]"_s.arg(round).arg(
                    body, actual, expected)));
        }
    }

    void generatedTagsMatchReference()
    {
        // Plain names and identities keep the whole book in one pass; the odd ones (brackets, tags in
        // names, identities and settings, letters with unusual case folding) force the careful path.
        const QStringList plainNames{
            u"bob"_s,    u"Bob"_s,         u"alice"_s, u"Élodie"_s,     u"élodie"_s,      u"Σοφια"_s,
            u"σοφιας"_s, u"x"_s,           QString(),  u"ſam"_s,        u"Sam"_s,         u"\u212Aim"_s,
            u"kim"_s,    u"\U00010400d"_s, u"[u-m]"_s, u"\U0001F600"_s, u"a\U0001F600"_s, u"\U00010428"_s};
        // Names with brackets or pieces of a tag can overlap the text around them, so which entry
        // takes effect depends on the order of the passes.
        const QStringList oddNames{u"a>b"_s, u"<ab-x"_s, u"<x"_s, u"x>"_s, u"[u-"_s, u"ab-"_s};
        // Two of the six values are empty, so missing identities are common and the fallback from
        // one to another is exercised, including entries with none at all.
        const QStringList plainIds{QString(), QString(), u"fr"_s, u"m"_s, u"http://u/"_s, u"sam"_s};
        const QStringList oddIds{u"<ab-bob>"_s, u"<ab-x>"_s, u"q<"_s, u">"_s,
                                 u"<ab-"_s,     u"[u-m]"_s,  u"ab-"_s};
        // Covers both recognised services in mixed case and as part of a longer name, plus hosts
        // that are neither, one of them empty.
        const QStringList hosts{u"www.livejournal.com"_s, u"LiveJournal.example"_s,
                                u"www.modblog.com"_s,     u"MODBLOG"_s,
                                u"www.blogger.com"_s,     QString()};
        const QStringList fragments{u"<ab-"_s,
                                    u"<AB-"_s,
                                    u"<"_s,
                                    u">"_s,
                                    u" "_s,
                                    u"[u-"_s,
                                    u"]"_s,
                                    u"m"_s,
                                    u"é"_s,
                                    u"\r\n"_s,
                                    u"-"_s,
                                    u"\U0001F600"_s,
                                    u"\U00010400"_s,
                                    QString(QChar(0xD83D)),
                                    QString(QChar(0xDE00))};
        QRandomGenerator random(31337);
        for (int round = 0; round < 6000; ++round) {
            // Half of the rounds use plain data alone. If odd values could appear in each round,
            // the one-pass route would hardly be tested.
            const bool odd = random.bounded(2) == 0;
            const QStringList names = odd ? plainNames + oddNames : plainNames;
            const QStringList ids = odd ? plainIds + oddIds : plainIds;
            TAddressBook book;
            // Up to nine entries from a short list of names, so duplicates and names differing
            // only in case turn up often. An empty book occurs as well.
            const int entries = random.bounded(10);
            for (int i = 0; i < entries; ++i) {
                auto entry = std::make_unique<TAddressBookEntry>();
                entry->name = pick(random, names);
                entry->liveJournal = pick(random, ids);
                entry->modblog = pick(random, ids);
                entry->url = pick(random, ids);
                book.entries.push_back(std::move(entry));
            }
            TRenderSettings settings;
            // The second draw happens only in odd rounds, so the number of values taken from the
            // generator varies. Adding, removing or moving a draw changes the data of the rounds
            // after it, and a round number from an earlier failure no longer leads to the same
            // case.
            if (odd && random.bounded(4) == 0)
                settings.liveJournalSite = u"http://lj/<ab-bob>"_s;
            if (odd && random.bounded(4) == 0)
                settings.modblogDomain = u"m<ab-x"_s;
            const QString host = pick(random, hosts);

            QString body;
            const int pieces = random.bounded(30);
            for (int i = 0; i < pieces; ++i) {
                // The names come from the same list as the book, so many tags have a matching
                // entry while others do not. The letters of the prefix are scrambled along with
                // the name.
                const QString tag = scrambleCase(random, u"<ab-"_s + pick(random, names) + u">"_s);
                switch (random.bounded(5)) {
                case 0:
                case 1:
                    body += tag;
                    break;
                case 2:
                    // A tag inside a tag. If the inner one turns into [u-m] on a modblog host and
                    // a later entry has that name, the outer one becomes valid and must be
                    // expanded too.
                    body += u"<ab-"_s + tag + u">"_s;
                    break; // expands into a tag of another entry?
                case 3:
                    // Here the inner tag supplies just the middle of a name, so the outer tag
                    // matches only if the replacement happens to complete the name of an entry.
                    body += u"<ab-[u-"_s + tag + u"]>"_s;
                    break;
                default:
                    // Loose brackets, prefixes and lone surrogates, which can open or close tags
                    // together with the neighbouring pieces.
                    body += pick(random, fragments);
                    break;
                }
            }
            const QString expected = reference::expandAddressBookTags(body, host, book, settings);
            const QString actual = ExpandAddressBookTags(body, host, book, settings);
            if (actual != expected) {
                QStringList lines;
                // The book is printed in its own order, since the outcome depends on it as much as
                // on the names.
                for (const auto &e : book.entries)
                    lines << e->ToLine();
                QFAIL(qPrintable(
                    u"round %1, host [%2], book\n  %3\nbody [%4]\n got      [%5]\n expected [%6]"_s.arg(round)
                        .arg(host, lines.join(u"\n  "_s), body, actual, expected)));
            }
        }
    }
};

// Runs the tests with a core application and no GUI, so no display is needed. The include after it
// brings in the meta-object code for a class defined in a source file, which has to follow the
// class.
QTEST_GUILESS_MAIN(TestRendering)
#include "tst_rendering.moc"
