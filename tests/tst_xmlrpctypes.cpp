// The XML-RPC value model: holders, containers, raw conversions, faults and the text conversions.

#include "core/xmlrpc/XmlRpcCommon.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs an action and returns the message of the EXmlRpcError it raises (null when it raises none).
template <typename Exception = EXmlRpcError> QString ErrorOf(const std::function<void()> &action)
{
    // Only the exception type named by the template argument is caught, so an exception of an
    // unrelated type leaves this helper and fails the test instead of passing as a message.
    // Conversion, list and file errors are therefore asked for by name, as in
    // ErrorOf<EConvertError>.
    try {
        action();
    } catch (const Exception &e) {
        return QString::fromUtf8(e.what());
    }
    // The null string is the sign for "nothing was raised". Callers test it with isNull(), or
    // compare it with an empty expected text, which QString treats as equal to null.
    return QString();
}

// Ties one typed getter to the one kind it accepts and to the exact message it must raise for
// every other kind.
struct Getter
{
    int kind;
    const char *message;
    // The returned value is dropped inside the lambda, since only raising or not raising matters
    // here.
    std::function<void(const TRpcCustomItem &)> call;
};

// The table is built on the first call and shared by every row of holderKinds. String and base64
// appear twice because each has a decoded and a raw getter. No entry accepts rvNone, so for a
// cleared holder all the getters must raise.
const std::vector<Getter> &Getters()
{
    static const std::vector<Getter> getters{
        {rvString, "Item is not a string type", [](const TRpcCustomItem &i) { i.GetString(); }},
        {rvString, "Item is not a string type", [](const TRpcCustomItem &i) { i.GetRawString(); }},
        {rvInteger, "Item is not a integer type", [](const TRpcCustomItem &i) { i.GetInteger(); }},
        {rvDouble, "Item is not a double type", [](const TRpcCustomItem &i) { i.GetDouble(); }},
        {rvBoolean, "Item is not a boolean type", [](const TRpcCustomItem &i) { i.GetBoolean(); }},
        {rvDateTime, "Item is not a date type", [](const TRpcCustomItem &i) { i.GetDateTime(); }},
        {rvBase64, "Item is not a base64 type", [](const TRpcCustomItem &i) { i.GetBase64(); }},
        {rvBase64, "Item is not a base64 type", [](const TRpcCustomItem &i) { i.GetBase64Text(); }},
        {rvArray, "Item is not a array type", [](const TRpcCustomItem &i) { i.GetArray(); }},
        {rvStruct, "Item is not a struct type", [](const TRpcCustomItem &i) { i.GetStruct(); }},
    };
    return getters;
}

using Setter = std::function<void(TRpcResult &)>;

// A chain of containers `depth` deep, each holding the next as its only item: arrays, structs (member
// "k") or the two taking turns. The innermost holds the integer 7. Level 1 is the outermost.
struct Chain
{
    // Arrays and structs share this one pointer type, so the real type is lost here and has to be
    // restored through topIsArray before the pointer is cast back.
    std::shared_ptr<void> top;
    bool topIsArray = true;
    // These are weak pointers so that watching a level does not keep it alive. A level counts as
    // released exactly when its entry has expired.
    std::vector<std::weak_ptr<void>> levels; // levels[0] the outermost
};

// Builds from the innermost level outwards, because each container needs the finished one below
// it. With depth 3 and "mixed", level 3 is an array holding 7, level 2 a struct holding that
// array, and level 1 an array holding the struct. The depth must be at least 1, otherwise no
// container is made and top stays null.
Chain MakeChain(int depth, const QString &shape)
{
    Chain chain;
    chain.levels.resize(size_t(depth));
    std::shared_ptr<TRpcArray> innerArray;
    std::shared_ptr<TRpcStruct> innerStruct;
    for (int level = depth; level >= 1; --level) {
        // In a mixed chain the odd levels are arrays and the even ones structs. A shape that is
        // neither "arrays" nor "mixed" gives structs throughout.
        const bool array = shape == u"arrays"_s || (shape == u"mixed"_s && level % 2 == 1);
        if (array) {
            auto next = std::make_shared<TRpcArray>();
            if (innerArray)
                next->AddArray(innerArray);
            else if (innerStruct)
                next->AddStruct(innerStruct);
            else
                next->AddInteger(7);
            // At most one of innerArray and innerStruct is set at a time, and it names the level
            // just built. Clearing the other is needed in mixed chains, since the next pass tests
            // innerArray first and would otherwise link to a level further in and skip one.
            innerArray = next;
            innerStruct.reset();
            chain.levels[size_t(level - 1)] = next;
        } else {
            auto next = std::make_shared<TRpcStruct>();
            if (innerArray)
                next->AddArray(u"k"_s, innerArray);
            else if (innerStruct)
                next->AddStruct(u"k"_s, innerStruct);
            else
                next->AddInteger(u"k"_s, 7);
            innerStruct = next;
            innerArray.reset();
            chain.levels[size_t(level - 1)] = next;
        }
    }
    // After the last pass the pointer that is still set belongs to level 1, so it decides the type
    // of the outermost container.
    chain.topIsArray = bool(innerArray);
    // Converting to shared_ptr<void> keeps the original control block, so the container is still
    // destroyed as its real type and stays shared with the other owners.
    chain.top = innerArray ? std::shared_ptr<void>(innerArray) : std::shared_ptr<void>(innerStruct);
    return chain;
}

// Levels from a held container down to the integer, walked without recursion.
int LevelsBelow(const TRpcCustomItem &holder)
{
    // The holder itself is not counted. A holder of a chain of depth 4 gives 4, one step for each
    // container passed on the way to the integer.
    int levels = 0;
    const TRpcCustomItem *item = &holder;
    while (item->IsArray() || item->IsStruct()) {
        // The cast gives both branches of the conditional a common type, because arrays and
        // structs hand out different item classes. Each container in a chain has one item, so
        // index 0 is the whole path.
        item = item->IsArray() ? static_cast<const TRpcCustomItem *>(item->GetArray()->GetItem(0))
                               : item->GetStruct()->GetItem(0);
        ++levels;
    }
    // A wrong number at the bottom gives -1, which matches no depth. A value there that is not an
    // integer makes GetInteger raise instead.
    return item->GetInteger() == 7 ? levels : -1;
}

} // namespace

// Lets the test tables carry the function type in a column. The macro specialises a Qt template,
// so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Setter)

class TestXmlRpcTypes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these slots and runs them in this order. A slot ending in
    // _data is not a test of its own: it fills the table for the slot of the same name, which then
    // runs once for each row.
    void holderKinds_data();
    void holderKinds();
    void errorKind();
    void stringStorage_data();
    void stringStorage();
    void iso8601Format();
    void iso8601Parse_data();
    void iso8601Parse();
    void base64Lines_data();
    void base64Lines();
    void base64Decode_data();
    void base64Decode();
    void base64Files();
    void addRaw_data();
    void addRaw();
    void faultStructs_data();
    void faultStructs();
    void structKeys();
    void indexErrors();
    void ownership();
    void deepRelease_data();
    void deepRelease();
};

void TestXmlRpcTypes::holderKinds_data()
{
    // Each row holds an action that puts a fresh result into some state, and the kind expected
    // afterwards. Kinds are kept as int because that is what GetKind is compared with.
    QTest::addColumn<Setter>("set");
    QTest::addColumn<int>("kind");

    // A holder that was never set reports rvDouble and not rvNone. Only Clear leads to rvNone, as
    // the "cleared" row shows.
    QTest::newRow("new holder") << Setter([](TRpcResult &) {}) << int(rvDouble);
    QTest::newRow("string") << Setter([](TRpcResult &r) { r.SetString(u"x"_s); }) << int(rvString);
    QTest::newRow("raw string") << Setter([](TRpcResult &r) { r.SetRawString(u"x"_s); }) << int(rvString);
    QTest::newRow("integer") << Setter([](TRpcResult &r) { r.SetInteger(5); }) << int(rvInteger);
    QTest::newRow("double") << Setter([](TRpcResult &r) { r.SetDouble(1.5); }) << int(rvDouble);
    QTest::newRow("boolean") << Setter([](TRpcResult &r) { r.SetBoolean(true); }) << int(rvBoolean);
    // The current time will do because this test looks at the kind and never at the date itself.
    QTest::newRow("date") << Setter([](TRpcResult &r) { r.SetDateTime(QDateTime::currentDateTime()); })
                          << int(rvDateTime);
    QTest::newRow("base64") << Setter([](TRpcResult &r) { r.SetBase64("abc"); }) << int(rvBase64);
    QTest::newRow("base64 text") << Setter([](TRpcResult &r) { r.SetBase64Text(u"YWJj"_s); })
                                 << int(rvBase64);
    QTest::newRow("array") << Setter([](TRpcResult &r) { r.SetArray(std::make_shared<TRpcArray>()); })
                           << int(rvArray);
    QTest::newRow("struct") << Setter([](TRpcResult &r) { r.SetStruct(std::make_shared<TRpcStruct>()); })
                            << int(rvStruct);
    QTest::newRow("cleared") << Setter([](TRpcResult &r) {
        r.SetInteger(5);
        r.Clear();
    }) << int(rvNone);
    // Setting a second value replaces the first together with its kind, so the string getters must
    // raise again afterwards.
    QTest::newRow("integer over string") << Setter([](TRpcResult &r) {
        r.SetString(u"x"_s);
        r.SetInteger(5);
    }) << int(rvInteger);
}

void TestXmlRpcTypes::holderKinds()
{
    QFETCH(Setter, set);
    QFETCH(int, kind);

    TRpcResult item;
    set(item);
    QCOMPARE(item.GetKind(), kind);
    // Every getter runs against the one item. Those of the matching kind must stay silent and all
    // others must raise their own message, so a getter that converts between kinds would be
    // noticed.
    for (const Getter &getter : Getters()) {
        const QString error = ErrorOf([&] { getter.call(item); });
        if (getter.kind == kind)
            QVERIFY2(error.isNull(), qPrintable(error));
        else
            QCOMPARE(error, QString::fromLatin1(getter.message));
    }
    QCOMPARE(item.IsArray(), kind == rvArray);
    QCOMPARE(item.IsBase64(), kind == rvBase64);
    QCOMPARE(item.IsBoolean(), kind == rvBoolean);
    QCOMPARE(item.IsDateTime(), kind == rvDateTime);
    QCOMPARE(item.IsDouble(), kind == rvDouble);
    // No row sets an error, so this is false throughout, and both error getters below must raise.
    // The error kind has its own test in errorKind.
    QCOMPARE(item.IsError(), false);
    QCOMPARE(item.IsInteger(), kind == rvInteger);
    QCOMPARE(item.IsString(), kind == rvString);
    QCOMPARE(item.IsStruct(), kind == rvStruct);
    QCOMPARE(ErrorOf([&] { item.GetErrorCode(); }), u"Item is not an error type"_s);
    QCOMPARE(ErrorOf([&] { item.GetErrorMessage(); }), u"Item is not an error type"_s);
    // The value is checked for the untouched holder alone: the "double" row holds 1.5, and in the
    // other rows GetDouble raises.
    if (QByteArray(QTest::currentDataTag()) == "new holder")
        QCOMPARE(item.GetDouble(), 0.0);
}

void TestXmlRpcTypes::errorKind()
{
    TRpcResult result;
    result.SetString(u"x"_s);
    // The error takes the place of the string, so GetString raises from here on. The integer set
    // later takes the place of the error in the same way.
    result.SetError(600, u"empty"_s);
    QVERIFY(result.IsError());
    QCOMPARE(result.GetKind(), int(rvError));
    QCOMPARE(result.GetErrorCode(), 600);
    QCOMPARE(result.GetErrorMessage(), u"empty"_s);
    QCOMPARE(ErrorOf([&] { result.GetString(); }), u"Item is not a string type"_s);
    result.SetInteger(1);
    QCOMPARE(ErrorOf([&] { result.GetErrorCode(); }), u"Item is not an error type"_s);
}

void TestXmlRpcTypes::stringStorage_data()
{
    // The three columns follow one text through the model: as given to SetString, as stored in
    // escaped form, and as read back. The first and last differ in the rows where the pound sign
    // or its entity is involved.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("markup") << u"a<b & c"_s << u"a&lt;b &amp; c"_s << u"a<b & c"_s;
    QTest::newRow("quotes") << u"\"it's\" > x"_s << u"&quot;it&apos;s&quot; &gt; x"_s << u"\"it's\" > x"_s;
    // The pound sign does not survive the round trip. It is stored with the ampersand of its
    // entity escaped as well, so undoing one level of escaping leaves the seven characters
    // "&pound;".
    QTest::newRow("pound") << u"£"_s << u"&amp;pound;"_s << u"&pound;"_s;
    // The ampersand of a text that already looks like an entity is escaped too, which is why
    // "&lt;" comes back as those four characters and not as "<".
    QTest::newRow("entity text") << u"&lt;"_s << u"&amp;lt;"_s << u"&lt;"_s;
    // The reverse of the pound row: this text would come back as "&amp;pound;" after one level of
    // unescaping, and precisely that sequence is read as the sign itself.
    QTest::newRow("escaped pound text") << u"&amp;pound;"_s << u"&amp;amp;pound;"_s << u"£"_s;
    // Accented letters and the euro sign are stored as they are; among the non-ASCII characters
    // used here only the pound sign is given an entity.
    QTest::newRow("other non-ASCII") << u"café €"_s << u"café €"_s << u"café €"_s;
    QTest::newRow("empty") << QString() << QString() << QString();
    // Texts whose entities make them many times longer than they were.
    QTest::newRow("long markup run") << u"x"_s + QString(5000, u'<') + u"y"_s
                                     << u"x"_s + u"&lt;"_s.repeated(5000) + u"y"_s
                                     << u"x"_s + QString(5000, u'<') + u"y"_s;
    // Each sign grows from 1 character to 11, so 700 of them become 7700 characters. The "é" at
    // the end shows that the text after the run is still copied.
    QTest::newRow("long pound run") << QString(700, QChar(0x00A3)) + u"é"_s
                                    << u"&amp;pound;"_s.repeated(700) + u"é"_s
                                    << u"&pound;"_s.repeated(700) + u"é"_s;
    // An entity after every run length from 0 to 20, so that entities fall on every position of
    // the blocks the text is copied in, and at the very end.
    QString runs, escapedRuns;
    // A run of 0 gives "&", a run of 3 gives "xxx&". Altogether that makes 210 letters and 21
    // ampersands, 231 characters that grow to 315 when escaped.
    for (int run = 0; run <= 20; ++run) {
        runs += QString(run, u'x') + u'&';
        escapedRuns += QString(run, u'x') + u"&amp;"_s;
    }
    QTest::newRow("entities at every position") << runs << escapedRuns << runs;
    // Characters that share their low byte with a character that has an entity keep no entity.
    const QString lookalikes = u"\u0126\u0127\u013C\u013E\u0122\u01A3\uA326\u2622"_s.repeated(5);
    // For example U+013C has the low byte 3C, the code of "<". One real "<" stands between 40 such
    // characters on either side, and it alone may be replaced; a comparison that looked at low
    // bytes only would change the others too.
    QTest::newRow("lookalike characters")
        << lookalikes + u'<' + lookalikes << lookalikes + u"&lt;"_s + lookalikes
        << lookalikes + u'<' + lookalikes;
}

void TestXmlRpcTypes::stringStorage()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, readBack);

    // The free functions are checked first and then the item, which has to agree with them:
    // SetString stores the escaped form, GetRawString returns it untouched and GetString unescapes
    // it.
    QCOMPARE(EscapeXmlText(text), stored);
    QCOMPARE(UnescapeXmlText(stored), readBack);
    TRpcArrayItem item;
    item.SetString(text);
    QCOMPARE(item.GetRawString(), stored);
    QCOMPARE(item.GetString(), readBack);
}

void TestXmlRpcTypes::iso8601Format()
{
    QCOMPARE(FormatIso8601(QDateTime(QDate(2004, 3, 15), QTime(9, 5, 7))), u"20040315T09:05:07"_s);
    // Milliseconds are cut off and not rounded. Rounding 23:59:59.999 would carry into the next
    // second and here even into the next year.
    QCOMPARE(FormatIso8601(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))), u"19991231T23:59:59"_s);
}

void TestXmlRpcTypes::iso8601Parse_data()
{
    // A row with an empty error text expects the date; a row with an error text expects that
    // message and leaves the date invalid.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QString>("error");

    const QDateTime march(QDate(2004, 3, 15), QTime(9, 5, 7));
    QTest::newRow("basic") << u"20040315T09:05:07"_s << march << QString();
    QTest::newRow("zone mark ignored") << u"20040315T09:05:07Z"_s << march << QString();
    // The offset is not applied: 09:05:07+02:00 gives 09:05:07 and not 07:05:07.
    QTest::newRow("offset ignored") << u"20040315T09:05:07+02:00"_s << march << QString();
    // The fields are taken from fixed columns, so any character may stand at positions 8, 11 and
    // 14, counted from 0.
    QTest::newRow("separators not examined") << u"20040315 09-05-07"_s << march << QString();
    // With dashes in the date the fixed columns no longer line up: year "2004", month "-0", day
    // "3-". The message names the day field, so the fields are turned into numbers before the date
    // is checked as a whole.
    QTest::newRow("extended form") << u"2004-03-15T09:05:07"_s << QDateTime()
                                   << u"'3-' is not a valid integer value"_s;
    // The full form has 17 characters and this text has 14. The message quotes the whole text here
    // and not a single field.
    QTest::newRow("too short") << u"20040315T09:05"_s << QDateTime()
                               << u"'20040315T09:05' is not a valid integer value"_s;
    // The digits are valid numbers, so the failure comes from building the date and has a
    // different message. The same goes for 30 February, and hour 24 fails in the same way for the
    // time.
    QTest::newRow("month 13") << u"20041315T09:05:07"_s << QDateTime()
                              << u"Invalid argument to date encode"_s;
    QTest::newRow("30 February") << u"20040230T09:05:07"_s << QDateTime()
                                 << u"Invalid argument to date encode"_s;
    QTest::newRow("hour 24") << u"20040315T24:05:07"_s << QDateTime() << u"Invalid argument to time encode"_s;
}

void TestXmlRpcTypes::iso8601Parse()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QFETCH(QString, error);

    // Date and time are compared separately, so the test pins the clock reading without depending
    // on the time zone setting of the parsed value.
    if (error.isEmpty()) {
        const QDateTime parsed = ParseIso8601(text);
        QCOMPARE(parsed.date(), expected.date());
        QCOMPARE(parsed.time(), expected.time());
        QCOMPARE(FormatIso8601(parsed), FormatIso8601(expected));
    } else {
        QCOMPARE(ErrorOf<EConvertError>([&] { ParseIso8601(text); }), error);
    }
}

void TestXmlRpcTypes::base64Lines_data()
{
    // A full line takes 57 bytes, which become 76 characters. The sizes lie on both sides of that
    // limit: 57 bytes fit on one line, 58 need two, and 1000 bytes need 18 since 17 lines hold
    // only 969.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lines");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("56") << 56 << 1;
    QTest::newRow("57") << 57 << 1;
    QTest::newRow("58") << 58 << 2;
    QTest::newRow("114") << 114 << 2;
    QTest::newRow("115") << 115 << 3;
    QTest::newRow("1000") << 1000 << 18;
}

void TestXmlRpcTypes::base64Lines()
{
    QFETCH(int, size);
    QFETCH(int, lines);

    QByteArray bytes(size, Qt::Uninitialized);
    // The multiplier 7 is odd, so the pattern runs through all 256 byte values before it repeats.
    // The row with 1000 bytes therefore covers every value.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    const QString text = EncodeBase64Lines(bytes);
    // Four characters for each started group of three bytes, plus two for each break between
    // lines. For 58 bytes that is 4 * 20 + 2 * 1 = 82: a line of 76, the break, and a line of 4.
    if (size > 0)
        QCOMPARE(text.size(), 4 * ((size + 2) / 3) + 2 * ((size - 1) / 57));
    QVERIFY(!text.endsWith(u"\r\n"_s));
    const QStringList parts = text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(parts.size(), lines);
    // Every line but the last has 76 characters. The last has what remains after taking off 78 for
    // each earlier line with its break: 115 bytes give 160 characters, and 160 - 78 * 2 = 4.
    for (qsizetype i = 0; i < parts.size(); ++i)
        QCOMPARE(parts[i].size(), i + 1 < parts.size() ? 76 : text.size() - 78 * (parts.size() - 1));
    // Without the breaks the text must equal Qt's own encoding, so the line breaks are the only
    // difference between the two.
    QCOMPARE(QString(text).remove(u"\r\n"_s), QString::fromLatin1(bytes.toBase64()));
    QCOMPARE(DecodeBase64(EncodeBase64Lines(bytes)), bytes);

    TRpcStructItem item;
    item.SetBase64(bytes);
    QCOMPARE(item.GetBase64Text(), EncodeBase64Lines(bytes));
    QCOMPARE(item.GetBase64(), bytes);
}

void TestXmlRpcTypes::base64Decode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Decoding is lenient, and these rows fix how far: padding may be missing, blanks and line
    // breaks may stand anywhere, and bits that do not fill a byte are dropped.
    QTest::newRow("padded") << u"aGk="_s << QByteArray("hi");
    QTest::newRow("unpadded") << u"aGk"_s << QByteArray("hi");
    QTest::newRow("one byte") << u"aA=="_s << QByteArray("h");
    // "aGVs" gives the three bytes "hel". The fifth character carries only 6 bits, too few for a
    // byte, so it adds nothing.
    QTest::newRow("one character left") << u"aGVsb"_s << QByteArray("hel");
    QTest::newRow("blanks and breaks") << u" aGVs\r\n bG8 = "_s << QByteArray("hello");
    // The pad signs do not end the data. The letters "aAaA" are read as one group of 24 bits,
    // which gives the bytes 68, 06 and 80 in hexadecimal.
    QTest::newRow("pad in the middle") << u"aA==aA=="_s << QByteArray("h\x06\x80", 3);
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestXmlRpcTypes::base64Decode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(DecodeBase64(text), bytes);
    TRpcArrayItem item;
    // The setter accepts any of these texts as it is. Decoding happens when GetBase64 is called,
    // so even an unpadded text can be read back both ways.
    item.SetBase64Text(text);
    QCOMPARE(item.GetBase64Text(), text); // kept unchanged
    QCOMPARE(item.GetBase64(), bytes);
}

void TestXmlRpcTypes::base64Files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"bytes.bin"_s);
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // literal. It counts three bytes and the eight characters of " payload".
    const QByteArray bytes("\x00\x01\xff payload", 11);

    TRpcArrayItem item;
    item.SetBase64(bytes);
    item.SaveBase64ToFile(path);
    QFile written(path);
    // The file is opened again straight after saving, so SaveBase64ToFile must have finished
    // writing by the time it returns.
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), bytes);

    const auto array = std::make_shared<TRpcArray>();
    // The file just written now serves as input for both containers, which closes the circle from
    // item to file and back.
    array->AddBase64FromFile(path);
    QCOMPARE(array->GetItem(0)->GetBase64(), bytes);
    const auto s = std::make_shared<TRpcStruct>();
    s->AddBase64FromFile(u"file"_s, path);
    QCOMPARE(s->GetByKey(u"file"_s)->GetBase64(), bytes);

    // A stream is read from its start, whatever its position.
    QBuffer buffer;
    buffer.setData("stream bytes");
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    buffer.seek(5);
    array->AddBase64FromStream(buffer);
    QCOMPARE(array->GetItem(1)->GetBase64(), QByteArray("stream bytes"));

    // A missing file appends nothing; a value of another kind writes no file.
    QVERIFY(!ErrorOf<EFileError>([&] { array->AddBase64FromFile(dir.filePath(u"missing"_s)); }).isNull());
    QVERIFY(!ErrorOf<EFileError>([&] { s->AddBase64FromFile(u"x"_s, dir.filePath(u"missing"_s)); }).isNull());
    // Two items come from the file and the stream, one member from the file. The failed calls
    // above had to read the file before appending anything, or an extra entry would show here.
    QCOMPARE(array->GetCount(), 2);
    QCOMPARE(s->GetCount(), 1);
    TRpcArrayItem text;
    text.SetString(u"x"_s);
    QCOMPARE(ErrorOf([&] { text.SaveBase64ToFile(dir.filePath(u"other"_s)); }),
             u"Item is not a base64 type"_s);
    QVERIFY(!QFile::exists(dir.filePath(u"other"_s)));
}

void TestXmlRpcTypes::addRaw_data()
{
    // The kinds are written as plain numbers, and those in the first column are what AddRaw
    // receives. Changing the numeric value of a kind would therefore fail here even where code
    // using the names still compiled.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedKind"); // -1: nothing appended
    QTest::addColumn<QString>("value");  // the value's text, or the error message

    QTest::newRow("double") << 0 << u"2.5"_s << 0 << u"2.5"_s;
    // The value column holds the text formatted again from the stored number, so the exponent form
    // given here comes back as "-1000".
    QTest::newRow("double exponent") << 0 << u"-1e3"_s << 0 << u"-1000"_s;
    // A decimal comma is refused, and the message quotes the text in full.
    QTest::newRow("double comma") << 0 << u"2,5"_s << -1 << u"'2,5' is not a valid floating point value"_s;
    QTest::newRow("integer") << 1 << u"-42"_s << 1 << u"-42"_s;
    QTest::newRow("integer blanks") << 1 << u" 7\n"_s << 1 << u"7"_s;
    QTest::newRow("integer text") << 1 << u"12a"_s << -1 << u"'12a' is not a valid integer value"_s;
    // The value is above 2147483647, the largest a 32-bit int can hold. It raises the same message
    // as a text that is no number at all, and is not cut down to fit.
    QTest::newRow("integer overflow")
        << 1 << u"5000000000"_s << -1 << u"'5000000000' is not a valid integer value"_s;
    QTest::newRow("string escaped") << 2 << u"a & b"_s << 2 << u"a &amp; b"_s;
    QTest::newRow("boolean 1") << 3 << u"1"_s << 3 << u"1"_s;
    QTest::newRow("boolean 0") << 3 << u"0"_s << 3 << u"0"_s;
    // A numeric text counts as true when it is not zero, so 2.5 is stored as true and then written
    // as "1". The words true and false are accepted in any case of letters shown here, while "yes"
    // is refused.
    QTest::newRow("boolean 2.5") << 3 << u"2.5"_s << 3 << u"1"_s;
    QTest::newRow("boolean TRUE") << 3 << u"TRUE"_s << 3 << u"1"_s;
    QTest::newRow("boolean false") << 3 << u"false"_s << 3 << u"0"_s;
    QTest::newRow("boolean yes") << 3 << u"yes"_s << -1 << u"'yes' is not a valid boolean value"_s;
    QTest::newRow("date") << 4 << u"20040315T09:05:07"_s << 4 << u"20040315T09:05:07"_s;
    QTest::newRow("date bad") << 4 << u"20041315T09:05:07"_s << -1 << u"Invalid argument to date encode"_s;
    // The text is stored with its line break, since AddRaw does not decode or tidy base64.
    QTest::newRow("base64") << 5 << u"aGk=\r\n"_s << 5 << u"aGk=\r\n"_s;
    // Kinds that cannot be made from a text are passed over in silence: nothing is appended and no
    // exception is raised, which the null message stands for.
    QTest::newRow("struct kind") << 6 << u"x"_s << -1 << QString();
    QTest::newRow("array kind") << 7 << u"x"_s << -1 << QString();
    QTest::newRow("error kind") << 8 << u"x"_s << -1 << QString();
    QTest::newRow("none kind") << 9 << u"x"_s << -1 << QString();
}

void TestXmlRpcTypes::addRaw()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, storedKind);
    QFETCH(QString, value);

    // Turns the stored value back into text so that one string column can serve all the kinds.
    // Strings and base64 are read in their stored form, which is why the expected string is the
    // escaped one.
    auto textOf = [](const TRpcCustomItem &item) {
        switch (item.GetKind()) {
        case rvDouble:
            return FormatXmlRpcDouble(item.GetDouble());
        case rvInteger:
            return FormatXmlRpcInteger(item.GetInteger());
        case rvString:
            return item.GetRawString();
        case rvBoolean:
            return FormatXmlRpcBoolean(item.GetBoolean());
        case rvDateTime:
            return FormatIso8601(item.GetDateTime());
        case rvBase64:
            return item.GetBase64Text();
        }
        return QString();
    };

    TRpcArray array;
    TRpcStruct s;
    // The same input goes to an array and to a struct, and both have to behave alike, down to the
    // message.
    const QString arrayError = ErrorOf<EConvertError>([&] { array.AddRaw(kind, text); });
    const QString structError = ErrorOf<EConvertError>([&] { s.AddRaw(kind, u"k"_s, text); });
    // A refused value must leave both containers empty. Their messages are compared as well, and
    // an empty expected text means that no exception was raised.
    if (storedKind < 0) {
        QCOMPARE(array.GetCount(), 0);
        QCOMPARE(s.GetCount(), 0);
        QCOMPARE(arrayError, value);
        QCOMPARE(structError, value);
        return;
    }
    QVERIFY(arrayError.isNull());
    QCOMPARE(array.GetCount(), 1);
    QCOMPARE(array.GetItem(0)->GetKind(), storedKind);
    QCOMPARE(textOf(*array.GetItem(0)), value);
    QCOMPARE(s.GetCount(), 1);
    QCOMPARE(s.GetByKey(u"k"_s)->GetKind(), storedKind);
    QCOMPARE(textOf(*s.GetByKey(u"k"_s)), value);
}

void TestXmlRpcTypes::faultStructs_data()
{
    // The type of the "faultCode" member selects how the fault is read, so the rows vary that type
    // along with the name of the second member.
    QTest::addColumn<bool>("intCode");
    QTest::addColumn<QString>("stringKey");
    QTest::addColumn<bool>("isError");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // or the EXmlRpcError raised

    QTest::newRow("integer code") << true << u"faultString"_s << true << 4 << u"No such blog"_s;
    // A code that is not an integer cannot go into the error code, so the code becomes 0 and the
    // text is added to the message in brackets: "Bad" and "abc" give "Bad(abc)".
    QTest::newRow("string code") << false << u"faultString"_s << true << 0 << u"Bad(abc)"_s;
    QTest::newRow("key case") << true << u"FAULTSTRING"_s << true << 4 << u"No such blog"_s;
    // Without a fault string SetStruct raises instead of keeping the struct. The spelling of the
    // key in the message depends on the type of the code: "faultString" for an integer,
    // "FaultString" for a string.
    QTest::newRow("no fault string") << true << u"other"_s << false << 0 << u"Key [faultString] not found"_s;
    QTest::newRow("no FaultString") << false << u"other"_s << false << 0 << u"Key [FaultString] not found"_s;
}

void TestXmlRpcTypes::faultStructs()
{
    QFETCH(bool, intCode);
    QFETCH(QString, stringKey);
    QFETCH(bool, isError);
    QFETCH(int, code);
    QFETCH(QString, message);

    const auto fault = std::make_shared<TRpcStruct>();
    if (intCode) {
        fault->AddInteger(u"faultCode"_s, 4);
        fault->AddString(stringKey, u"No such blog"_s);
    } else {
        fault->AddString(u"faultCode"_s, u"abc"_s);
        fault->AddString(stringKey, u"Bad"_s);
    }

    TRpcResult result;
    if (isError) {
        // SetStruct of a result looks into the struct, and one that has the shape of a fault turns
        // the result into an error holding the code and message.
        result.SetStruct(fault);
        QVERIFY(result.IsError());
        QCOMPARE(result.GetErrorCode(), code);
        QCOMPARE(result.GetErrorMessage(), message);
    } else {
        QCOMPARE(ErrorOf([&] { result.SetStruct(fault); }), message);
    }

    // Plain holders keep a fault-shaped struct as a struct.
    TRpcArray array;
    array.AddStruct(fault);
    QVERIFY(array.GetItem(0)->IsStruct());
    // The very same object is held, not a copy of it.
    QCOMPARE(array.GetItem(0)->GetStruct(), fault);

    // A struct without "faultCode" is kept.
    const auto plain = std::make_shared<TRpcStruct>();
    plain->AddString(u"faultString"_s, u"x"_s);
    // The result was left as an error or after a raised exception by the steps above, so this also
    // shows that it can be set again afterwards.
    result.SetStruct(plain);
    QCOMPARE(result.GetStruct(), plain);
}

void TestXmlRpcTypes::structKeys()
{
    TRpcStruct s;
    s.AddString(u"Url"_s, u"first"_s);
    // Adding does not look for an existing key, so a second member that differs only in case is
    // appended. Lookups ignore case and stop at the first match, which leaves this one hidden
    // behind "Url" for now.
    s.AddString(u"url"_s, u"second"_s);
    s.AddInteger(u"id"_s, 7);
    QCOMPARE(s.GetCount(), 3);
    QVERIFY(s.KeyExists(u"URL"_s));
    QCOMPARE(s.GetByKey(u"URL"_s)->GetString(), u"first"_s);
    QCOMPARE(s.IndexOfKey(u"ID"_s), 2);

    auto replacement = std::make_unique<TRpcStructItem>();
    replacement->SetBoolean(true);
    // The value is exchanged in place. The member keeps its position and its original spelling
    // "Url", whatever spelling was used to find it.
    s.SetByKey(u"uRL"_s, std::move(replacement));
    QCOMPARE(s.GetKeyList()[0].first, u"Url"_s);
    QVERIFY(s.GetItem(0)->IsBoolean());

    // The first match without regard to case goes, which is "Url", although a member spelled
    // exactly "url" exists. That second member moves up to index 0.
    s.DeleteKey(u"url"_s);
    QCOMPARE(s.GetCount(), 2);
    QCOMPARE(s.GetKeyList()[0].first, u"url"_s);
    QCOMPARE(s.GetItem(0)->GetString(), u"second"_s);

    // The message quotes the key as the caller spelled it. SetByKey raises too and does not add
    // the member, and IndexOfKey raises where one might expect a return value of -1. KeyExists is
    // the way to ask without an exception.
    const QString missing = u"Key [Nope] not found"_s;
    QCOMPARE(ErrorOf([&] { s.GetByKey(u"Nope"_s); }), missing);
    QCOMPARE(ErrorOf([&] { s.SetByKey(u"Nope"_s, std::make_unique<TRpcStructItem>()); }), missing);
    QCOMPARE(ErrorOf([&] { s.DeleteKey(u"Nope"_s); }), missing);
    QCOMPARE(ErrorOf([&] { s.IndexOfKey(u"Nope"_s); }), missing);
    QVERIFY(!s.KeyExists(u"Nope"_s));

    // AddMember returns a pointer to the item inside the struct, so the caller can fill it
    // afterwards. Until then it has the rvDouble kind of a fresh holder.
    TRpcStructItem *added = s.AddMember(u"new"_s);
    QCOMPARE(added->GetKind(), int(rvDouble));
    QCOMPARE(s.GetByKey(u"new"_s), added);
    s.Clear();
    QCOMPARE(s.GetCount(), 0);
}

void TestXmlRpcTypes::indexErrors()
{
    TRpcArray array;
    array.AddInteger(1);
    TRpcStruct s;
    s.AddInteger(u"a"_s, 1);
    // Each container holds one item, so index 0 is the only valid one. The actions capture the
    // containers by reference and are run below while both still exist.
    const std::vector<std::pair<QString, std::function<void()>>> cases{
        {u"List index out of bounds (1)"_s, [&] { array.GetItem(1); }},
        {u"List index out of bounds (-1)"_s, [&] { array.GetItem(-1); }},
        {u"List index out of bounds (2)"_s, [&] { array.SetItem(2, std::make_unique<TRpcArrayItem>()); }},
        {u"List index out of bounds (1)"_s, [&] { array.Delete(1); }},
        {u"List index out of bounds (1)"_s, [&] { s.GetItem(1); }},
        {u"List index out of bounds (5)"_s, [&] { s.SetItem(5, std::make_unique<TRpcStructItem>()); }},
        {u"List index out of bounds (-3)"_s, [&] { s.Delete(-3); }},
    };
    for (const auto &[message, action] : cases)
        QCOMPARE(ErrorOf<EListError>(action), message);
    // Neither a bad SetItem nor a bad Delete may change the container; in particular, setting
    // index 2 does not extend the array.
    QCOMPARE(array.GetCount(), 1);
    QCOMPARE(s.GetCount(), 1);
}

void TestXmlRpcTypes::ownership()
{
    TRpcArray array;
    array.AddString(u"a"_s);
    array.AddInteger(2);
    array.AddBoolean(false);
    // The later items move down by one, so the integer 2 that was at index 1 is now at index 0.
    array.Delete(0);
    QCOMPARE(array.GetCount(), 2);
    QCOMPARE(array.GetItem(0)->GetInteger(), 2);
    QCOMPARE(array.GetItem(1)->GetBoolean(), false);

    auto item = std::make_unique<TRpcArrayItem>();
    item->SetDouble(0.5);
    // The address is noted before ownership moves to the array, so that the next comparison can
    // show that the array keeps this very object. The unique pointer is empty after the move.
    TRpcArrayItem *raw = item.get();
    array.SetItem(0, std::move(item));
    QCOMPARE(array.GetItem(0), raw);
    QCOMPARE(array.GetItem(0)->GetDouble(), 0.5);

    // A struct may sit in several holders; it lives while any of them holds it.
    std::weak_ptr<TRpcStruct> watch;
    {
        // When this block ends the local pointer is gone, and the two items at index 2 and 3 are
        // the only owners left.
        const auto s = std::make_shared<TRpcStruct>();
        watch = s;
        array.AddStruct(s);
        array.AddStruct(s);
    }
    QVERIFY(!watch.expired());
    // Removes one of the two owners. The other moves from index 3 to index 2 and still keeps the
    // struct alive.
    array.Delete(2);
    QVERIFY(!watch.expired());
    // Clearing an item lets go of its struct although the item itself stays in the array.
    array.GetItem(2)->Clear();
    QVERIFY(watch.expired());

    array.Clear();
    QCOMPARE(array.GetCount(), 0);
}

void TestXmlRpcTypes::deepRelease_data()
{
    // Three shapes and three ways of letting go, each with and without a second owner, give 18
    // rows, and the short chain makes 19. At a depth of 100000 a release that nested one
    // destructor call inside another for each level could exhaust the stack.
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("release"); // how the holder lets go
    QTest::addColumn<bool>("keepMiddle"); // a second owner keeps the middle level

    for (const QString &shape : {u"arrays"_s, u"structs"_s, u"mixed"_s})
        for (const QString &release : {u"destroy"_s, u"clear"_s, u"set integer"_s}) {
            const QByteArray row = (shape + u", "_s + release).toLatin1();
            QTest::newRow(row.constData()) << 100000 << shape << release << false;
            QTest::newRow((row + ", middle kept").constData()) << 100000 << shape << release << true;
        }
    QTest::newRow("short chain kept") << 4 << u"mixed"_s << u"clear"_s << true;
}

void TestXmlRpcTypes::deepRelease()
{
    QFETCH(int, depth);
    QFETCH(QString, shape);
    QFETCH(QString, release);
    QFETCH(bool, keepMiddle);

    Chain chain = MakeChain(depth, shape);
    auto holder = std::make_unique<TRpcResult>();
    if (chain.topIsArray)
        holder->SetArray(std::static_pointer_cast<TRpcArray>(chain.top));
    else
        holder->SetStruct(std::static_pointer_cast<TRpcStruct>(chain.top));
    // The holder is now the only strong owner of the outermost level. Without this reset the chain
    // variable would keep everything alive and no release below could be seen.
    chain.top.reset();
    // Makes sure that the chain is complete before it is taken apart, so a failure further down is
    // due to the release.
    QCOMPARE(LevelsBelow(*holder), depth);

    // The middle level, held a second time by an item of its own.
    const size_t middle = size_t(depth / 2);
    // The index counts from 0 while MakeChain counts levels from 1. In a mixed chain the even
    // indexes are therefore arrays and the odd ones structs: a depth of 4 gives index 2, which is
    // level 3 and an array.
    TRpcArrayItem kept;
    if (keepMiddle) {
        // The strong pointer from lock lives only inside this block. Afterwards the level above
        // and the item "kept" are the two owners.
        const std::shared_ptr<void> level = chain.levels[middle].lock();
        if (shape == u"structs"_s || (shape == u"mixed"_s && middle % 2 == 1))
            kept.SetStruct(std::static_pointer_cast<TRpcStruct>(level));
        else
            kept.SetArray(std::static_pointer_cast<TRpcArray>(level));
    }

    // Three routes to the same result: the holder is destroyed, emptied, or given a value of
    // another kind. Each one has to let go of the whole chain.
    if (release == u"destroy"_s)
        holder.reset();
    else if (release == u"clear"_s)
        holder->Clear();
    else
        holder->SetInteger(1);

    // Everything above the kept level is gone; the kept level and all below it are intact.
    const size_t firstAlive = keepMiddle ? middle : size_t(depth);
    // Levels before firstAlive must have expired and the others must not. Without a second owner
    // firstAlive equals the depth, so every level has to be gone.
    for (size_t level = 0; level < size_t(depth); ++level)
        if (chain.levels[level].expired() != (level < firstAlive))
            QFAIL(qPrintable(u"level %1 of %2 wrongly %3"_s.arg(level).arg(depth).arg(
                level < firstAlive ? u"kept"_s : u"released"_s)));
    if (keepMiddle) {
        // For the short chain this is 4 - 2 = 2 levels that can still be walked down to the
        // integer.
        QCOMPARE(LevelsBelow(kept), depth - int(middle));
        // The second owner lets go last, and that release too has to reach the innermost level.
        kept.Clear();
        QVERIFY(chain.levels.back().expired());
    }
}

// Supplies a main function with a core application and no graphical parts. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestXmlRpcTypes)
#include "tst_xmlrpctypes.moc"
