// Reading XML-RPC answers: values, containers, faults, empty answers and broken documents.

#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcCommon.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray Answer(const QByteArray &value)
{
    return "<?xml version=\"1.0\"?>\r\n<methodResponse>\r\n<params>\r\n<param>\r\n" + value +
           "\r\n</param>\r\n</params>\r\n</methodResponse>\r\n";
}

// Code and message go inside their value elements as they are, so a caller passes a typed element
// such as "<int>4</int>" or bare text. Both members are always written; faults that lack one are
// built by hand or by renaming a member.
QByteArray Fault(const QByteArray &code, const QByteArray &message)
{
    return "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
           "<member><name>faultCode</name><value>" +
           code + "</value></member><member><name>faultString</name><value>" + message +
           "</value></member></struct></value></fault></methodResponse>";
}

// The id and name are placed in the value element unchanged, so one list can mix typed and untyped
// ones. Line breaks and indentation between the members stand for servers that format their
// answers; the reader must not take them for text.
QByteArray Blog(const QByteArray &id, const QByteArray &name)
{
    return "<value><struct>\n"
           "  <member><name>url</name><value><string>http://example.org/</string></value></member>\n"
           "  <member><name>blogid</name><value>" +
           id + "</value></member>\n  <member><name>blogName</name><value>" + name +
           "</value></member>\n</struct></value>";
}

// Nesting: each level opens an array or a struct member; the innermost value is the integer 7.
QByteArray NestedAnswer(int depth, bool structs)
{
    // The opening and closing pieces must mirror each other, since both are repeated the same
    // number of times around the integer. With depth 2 and arrays the answer is an array holding
    // an array holding 7, which makes three values in all.
    const QByteArray open = structs ? "<value><struct><member><name>k</name>" : "<value><array><data>";
    const QByteArray close = structs ? "</member></struct></value>" : "</data></array></value>";
    return Answer(open.repeated(depth) + "<value><int>7</int></value>" + close.repeated(depth));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro of its own, Clang through __has_feature. Either way
// one macro results, and PeakMemory needs to look at that alone.
#define QUILLSTEP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature is asked for in a nested condition because a preprocessor without __has_feature
// could not parse the call, even behind a defined() in the same line.
#define QUILLSTEP_ASAN 1
#endif
#endif

// Peak resident memory of this process in bytes since the last ResetPeakMemory, or -1 when the
// system does not tell. Sanitizer builds keep freed memory back and shadow all of it: no figure then.
qint64 PeakMemory()
{
#ifdef QUILLSTEP_ASAN
    // The callers compare memory only when both figures are at least 0, so -1 switches the bound
    // off and leaves their other checks running.
    return -1;
#else
    // This is Linux's view of the running process. Where there is no such file, opening it fails
    // and the figure is -1.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel gives the figure in kB after padding: from "VmHWM:   1234 kB" the part after the
    // sixth character is trimmed to "1234 kB", its first word taken, and 1234 * 1024 returned as
    // 1263616 bytes.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    // Reached when the status text has no VmHWM line.
    return -1;
#endif
}

// Without the reset, the peak of an earlier and larger test would hide what the present one takes,
// as the mark only ever rises by itself. A false result tells the caller not to judge by the
// figures.
bool ResetPeakMemory()
{
    // On Linux, writing 5 to this file sets the peak resident size back to the present size; the
    // process's memory itself is untouched.
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    // The write is tried only once the file is open. QFile buffers the byte and hands it over at
    // the latest when clearRefs is destroyed on return, before the caller takes its first figure.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The memory a reading may take: a generous multiple of the answer's size.
qint64 MemoryBound(qsizetype answerSize)
{
    // The fixed 64 MB keep small answers from failing over the allocator's own needs. An answer of
    // 30 MB may take 64 + 30 * 40 = 1264 MB. The size is widened before the multiplication, so the
    // product is computed in 64 bits even where qsizetype has 32.
    return 64 * 1024 * 1024 + qint64(answerSize) * 40;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot whose name has a
// _data partner once for each row of that partner. The class has no fields: each test makes its
// own parser, so no test depends on another having run.
class TestXmlRpcReader : public QObject
{
    Q_OBJECT

private slots:
    void scalars_data();
    void scalars();
    void blogList();
    void nested();
    void keptValues_data();
    void keptValues();
    void escapedMember();
    void fixEmptyValues();
    void unknownTypeKeepsNames();
    void faults_data();
    void faults();
    void emptyAndInvalid_data();
    void emptyAndInvalid();
    void readingErrors_data();
    void readingErrors();
    void parserRecoversAfterError();
    void errorMessages_data();
    void errorMessages();
    void encodings();
    void entities();
    void deepNesting_data();
    void deepNesting();
    void longTexts_data();
    void longTexts();
};

// Each row gives one value element, the kind it must be read as and the text scalars() derives the
// expected value from. A number is written as text here and converted there.
void TestXmlRpcReader::scalars_data()
{
    // The value alone is stored; scalars() puts the answer around it.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text"); // the raw string, or the value's text form

    // Leading digits do not turn a declared string into a number.
    QTest::newRow("string") << QByteArray("<value><string>123abc</string></value>") << int(rvString)
                            << u"123abc"_s;
    // A value without a type element is a string, as XML-RPC has it.
    QTest::newRow("untyped value") << QByteArray("<value>hello</value>") << int(rvString) << u"hello"_s;
    // Element names are matched in any letter case, for servers that write them in capitals.
    QTest::newRow("upper case") << QByteArray("<VALUE><String>hi</String></VALUE>") << int(rvString)
                                << u"hi"_s;
    // The elements int and i4 are two names for the same kind, so this row and the next expect
    // rvInteger alike.
    QTest::newRow("int") << QByteArray("<value><int>42</int></value>") << int(rvInteger) << u"42"_s;
    QTest::newRow("i4") << QByteArray("<value><i4>-7</i4></value>") << int(rvInteger) << u"-7"_s;
    QTest::newRow("double") << QByteArray("<value><double>2.5</double></value>") << int(rvDouble) << u"2.5"_s;
    QTest::newRow("boolean") << QByteArray("<value><boolean>1</boolean></value>") << int(rvBoolean) << u"1"_s;
    QTest::newRow("date") << QByteArray(
                                 "<value><dateTime.iso8601>20040315T09:05:07</dateTime.iso8601></value>")
                          << int(rvDateTime) << u"20040315T09:05:07"_s;
    QTest::newRow("base64") << QByteArray("<value><base64>aGk=</base64></value>") << int(rvBase64)
                            << u"aGk="_s;
    // The text [NULL] is read as an empty string instead of being handed on literally.
    QTest::newRow("[NULL]") << QByteArray("<value><string>[NULL]</string></value>") << int(rvString)
                            << QString();
    // A string at the top is kept as it arrives, without escaping.
    QTest::newRow("top string raw") << QByteArray("<value><string>a &amp; b</string></value>")
                                    << int(rvString) << u"a & b"_s;
}

// The kind is checked first, and then the getter that belongs to it. A row of a kind without a
// case below would have nothing but its kind checked, so a new kind needs a case too.
void TestXmlRpcReader::scalars()
{
    QFETCH(QByteArray, value);
    QFETCH(int, kind);
    QFETCH(QString, text);

    TRpcClientParser parser;
    const IRpcResult result = parser.Parse(Answer(value));
    // Parse returns the answer and also keeps it in the parser; both handles must be the same.
    QCOMPARE(result, parser.GetResult());
    QCOMPARE(result->GetKind(), kind);
    switch (kind) {
    case rvString:
        QCOMPARE(result->GetRawString(), text);
        break;
    case rvInteger:
        QCOMPARE(result->GetInteger(), text.toInt());
        break;
    case rvDouble:
        QCOMPARE(result->GetDouble(), text.toDouble());
        break;
    case rvBoolean:
        // Any text but "1" makes the expected value false.
        QCOMPARE(result->GetBoolean(), text == u"1"_s);
        break;
    case rvDateTime:
        // The date is formatted back and compared as text, so the row's own spelling, without
        // dashes, is the expected form.
        QCOMPARE(FormatIso8601(result->GetDateTime()), text);
        break;
    case rvBase64:
        QCOMPARE(result->GetBase64Text(), text);
        // The decoded bytes are fixed here and not taken from the row: aGk= is "hi". Another
        // base64 row would need its own expected bytes.
        QCOMPARE(result->GetBase64(), QByteArray("hi"));
        break;
    }
}

// Two blogs are listed in the different ways servers write them: the first with an int id and a
// typed name, the second with a string id and an untyped name.
void TestXmlRpcReader::blogList()
{
    TRpcClientParser parser;
    const IRpcResult result =
        parser.Parse(Answer("<value><array><data>\n" + Blog("<int>12</int>", "<string>Tea</string>") + "\n" +
                            Blog("<string>x7</string>", "Cakes") + "\n</data></array></value>"));
    QVERIFY(result->IsArray());
    const IRpcArray blogs = result->GetArray();
    QCOMPARE(blogs->GetCount(), 2);

    const IRpcStruct first = blogs->GetItem(0)->GetStruct();
    QCOMPARE(first->GetCount(), 3);
    // The kind of the id follows what was sent, so code that reads blog ids has to ask for the
    // kind before it picks a getter.
    QVERIFY(first->GetByKey(u"blogid"_s)->IsInteger());
    QCOMPARE(first->GetByKey(u"blogid"_s)->GetInteger(), 12);
    // Member names are found in any letter case: the answer says blogName.
    QCOMPARE(first->GetByKey(u"BLOGNAME"_s)->GetString(), u"Tea"_s);
    QCOMPARE(first->GetByKey(u"url"_s)->GetString(), u"http://example.org/"_s);

    const IRpcStruct second = blogs->GetItem(1)->GetStruct();
    QVERIFY(second->GetByKey(u"blogid"_s)->IsString());
    QCOMPARE(second->GetByKey(u"blogid"_s)->GetString(), u"x7"_s);
    QCOMPARE(second->GetByKey(u"blogName"_s)->GetString(), u"Cakes"_s);
}

void TestXmlRpcReader::nested()
{
    // {a: [1, [2, 3], {b: "x"}], c: {d: true}, e: 2.5}
    const QByteArray doc = Answer(
        "<value><struct>"
        "<member><name>a</name><value><array><data>"
        "<value><int>1</int></value>"
        "<value><array><data><value><int>2</int></value><value><int>3</int></value></data></array></value>"
        "<value><struct><member><name>b</name><value>x</value></member></struct></value>"
        "</data></array></value></member>"
        "<member><name>c</name><value><struct><member><name>d</name><value><boolean>1</boolean></value>"
        "</member></struct></value></member>"
        "<member><name>e</name><value><double>2.5</double></value></member>"
        "</struct></value>");
    TRpcClientParser parser;
    const IRpcResult result = parser.Parse(doc);
    QVERIFY(result->IsStruct());
    const IRpcStruct top = result->GetStruct();
    QCOMPARE(top->GetCount(), 3);
    // The key list pairs each name with its item. The names a, c and e are in order both as sent
    // and by the alphabet.
    const auto keys = top->GetKeyList();
    QCOMPARE(keys[0].first, u"a"_s);
    QCOMPARE(keys[1].first, u"c"_s);
    QCOMPARE(keys[2].first, u"e"_s);

    const IRpcArray a = top->GetByKey(u"a"_s)->GetArray();
    QCOMPARE(a->GetCount(), 3);
    QCOMPARE(a->GetItem(0)->GetInteger(), 1);
    // The inner array must hold its own two items only; 2 and 3 appearing among a's items would
    // mean that the reader lost track of the container it is in.
    const IRpcArray inner = a->GetItem(1)->GetArray();
    QCOMPARE(inner->GetCount(), 2);
    QCOMPARE(inner->GetItem(1)->GetInteger(), 3);
    QCOMPARE(a->GetItem(2)->GetStruct()->GetByKey(u"b"_s)->GetString(), u"x"_s);
    // Members c and e come after containers that were opened and closed inside a. Finding them at
    // the top shows that the reader went back to the outer struct each time.
    QCOMPARE(top->GetByKey(u"c"_s)->GetStruct()->GetByKey(u"d"_s)->GetBoolean(), true);
    QCOMPARE(top->GetByKey(u"e"_s)->GetDouble(), 2.5);
}

// These values are empty, blank or built from CDATA, which a careless reader would drop or trim.
// keptValues() expects the same text from each in every place a value can stand.
void TestXmlRpcReader::keptValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty string") << QByteArray("<value><string></string></value>") << QString();
    // Blanks inside a string element are content and are not trimmed.
    QTest::newRow("blank string") << QByteArray("<value><string>  </string></value>") << u"  "_s;
    // XML itself turns the pair \r\n into a single \n before the text is handed on.
    QTest::newRow("line break string") << QByteArray("<value><string>\r\n</string></value>") << u"\n"_s;
    QTest::newRow("<string/>") << QByteArray("<value><string/></value>") << QString();
    QTest::newRow("<value/>") << QByteArray("<value/>") << QString();
    QTest::newRow("<value></value>") << QByteArray("<value></value>") << QString();
    // Markup characters inside CDATA are plain text: <b> must not open an element.
    QTest::newRow("cdata") << QByteArray("<value><string><![CDATA[Fish & <b>Chips</b>]]></string></value>")
                           << u"Fish & <b>Chips</b>"_s;
    // The text reaches the value in pieces, "a ", "<b>" and " c", which have to be joined rather
    // than replace one another.
    QTest::newRow("cdata in text") << QByteArray("<value><string>a <![CDATA[<b>]]> c</string></value>")
                                   << u"a <b> c"_s;
    QTest::newRow("untyped cdata") << QByteArray("<value><![CDATA[x]]></value>") << u"x"_s;
}

void TestXmlRpcReader::keptValues()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);

    TRpcClientParser parser;
    // At the top of the answer.
    IRpcResult result = parser.Parse(Answer(value));
    // An empty value still has to be a string, not an answer without a value.
    QVERIFY(result->IsString());
    QCOMPARE(result->GetRawString(), text);

    // As a struct member and as an array item, between other members.
    result = parser.Parse(Answer("<value><struct><member><name>title</name>" + value +
                                 "</member><member><name>id</name><value><int>3</int></value></member>"
                                 "</struct></value>"));
    const IRpcStruct s = result->GetStruct();
    // Were an empty value skipped, the struct would lose its title, or the 3 would end up under
    // the wrong name. The member after it shows that neither happens.
    QCOMPARE(s->GetCount(), 2);
    QVERIFY(s->KeyExists(u"title"_s));
    // Members are compared through GetString, because their raw text is held escaped; see
    // escapedMember().
    QCOMPARE(s->GetByKey(u"title"_s)->GetString(), text);
    QCOMPARE(s->GetByKey(u"id"_s)->GetInteger(), 3);

    result = parser.Parse(
        Answer("<value><array><data>" + value + "<value><int>3</int></value></data></array></value>"));
    const IRpcArray a = result->GetArray();
    QCOMPARE(a->GetCount(), 2);
    QCOMPARE(a->GetItem(0)->GetString(), text);
}

// Text inside a container is held escaped and GetString undoes one level, unlike a string at the
// top of the answer, which is held as it arrived.
void TestXmlRpcReader::escapedMember()
{
    TRpcClientParser parser;
    const IRpcResult result = parser.Parse(Answer(
        "<value><struct><member><name>t</name><value><string>a &amp; b \xc2\xa3</string></value></member>"
        "</struct></value>"));
    const TRpcStructItem *item = result->GetStruct()->GetByKey(u"t"_s);
    // XML reading first gives "a & b" and a pound sign. The pound sign becomes "&pound;", and only
    // then is every ampersand escaped, which makes "&amp;" of the first and "&amp;pound;" of the
    // second.
    QCOMPARE(item->GetRawString(), u"a &amp; b &amp;pound;"_s);
    // One level of escaping is undone, so the pound sign stays the entity "&pound;" and does not
    // become the character again.
    QCOMPARE(item->GetString(), u"a & b &pound;"_s);
}

void TestXmlRpcReader::fixEmptyValues()
{
    const QByteArray doc = Answer("<value><struct>"
                                  "<member><name>a</name><value><string></nil></string></value></member>"
                                  "<member><name>b</name><value></null></value></member>"
                                  "<member><name>c</name><VALUE><String> </String></VALUE></member>"
                                  "</struct></value>");
    TRpcClientParser parser;
    QVERIFY_THROWS_EXCEPTION(EXmlRpcError, parser.Parse(doc)); // "</nil>" alone is not well-formed
    // The flag is off by default, as the exception above shows. It takes effect at the next Parse,
    // so the same parser can read the same document now.
    parser.FixEmptyValues = true;
    const IRpcStruct s = parser.Parse(doc)->GetStruct();
    QCOMPARE(s->GetCount(), 3);
    // With the flag on, the single blank of member c also reads as empty, while without it
    // keptValues() finds blanks preserved.
    for (const auto &[key, item] : s->GetKeyList())
        QCOMPARE(item->GetString(), QString());
}

void TestXmlRpcReader::unknownTypeKeepsNames()
{
    // A member of a type the reader does not know is left out; the members after it keep their names.
    TRpcClientParser parser;
    const IRpcResult result =
        parser.Parse(Answer("<value><struct><member><name>outer</name><value><struct>"
                            "<member><name>gone</name><value><nil/></value></member>"
                            "<member><name>big</name><value><i8>5000000000</i8></value></member>"
                            "<member><name>kept</name><value><int>1</int></value></member>"
                            "</struct></value></member></struct></value>"));
    const IRpcStruct top = result->GetStruct();
    // The outer member is kept although two of the members inside it are dropped.
    QCOMPARE(top->GetCount(), 1);
    QCOMPARE(top->GetKeyList()[0].first, u"outer"_s);
    const IRpcStruct inner = top->GetByKey(u"outer"_s)->GetStruct();
    // The names gone and big have to go together with their values. Had one been left waiting, the
    // 1 would have been filed under it and the lookup of kept would fail.
    QCOMPARE(inner->GetCount(), 1);
    QCOMPARE(inner->GetByKey(u"kept"_s)->GetInteger(), 1);
}

void TestXmlRpcReader::faults_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("int code") << Fault("<int>4</int>", "<string>No such blog</string>") << 4
                              << u"No such blog"_s;
    // A code that is no number cannot be returned as one: the code becomes 0 and its text is added
    // to the message in brackets, "Bad" and "abc" giving "Bad(abc)".
    QTest::newRow("string code") << Fault("<string>abc</string>", "<string>Bad</string>") << 0
                                 << u"Bad(abc)"_s;
    // An empty text is still a text given by the server, so the message stays empty and the
    // wording for a fault without details is not used.
    QTest::newRow("empty fault string")
        << Fault("<i4>-32700</i4>", "<string></string>") << -32700 << QString();
    QTest::newRow("escaped fault string")
        << Fault("<int>2</int>", "<string>a &lt;b&gt;</string>") << 2 << u"a <b>"_s;
    // Some answers carry the fault as an ordinary value under params. At the top of the answer
    // such a struct counts as a fault as well.
    QTest::newRow("fault struct in params")
        << Answer("<value><struct><member><name>faultCode</name><value><int>7</int></value></member>"
                  "<member><name>faultString</name><value>no</value></member></struct></value>")
        << 7 << u"no"_s;
    // A fault that does not say what failed is still a failure.
    const QString withoutDetails = u"The server answered a fault without a code or text"_s;
    // The content is free here, while Fault() always writes a struct with both members; the
    // incomplete and odd faults below need this.
    const auto fault = [](const char *value) {
        return QByteArray("<?xml version=\"1.0\"?><methodResponse><fault>") + value +
               "</fault></methodResponse>";
    };
    QTest::newRow("empty fault value") << fault("<value></value>") << 0 << withoutDetails;
    QTest::newRow("fault without a value") << fault("") << 0 << withoutDetails;
    QTest::newRow("fault struct without members")
        << fault("<value><struct></struct></value>") << 0 << withoutDetails;
    QTest::newRow("fault struct with other members")
        << fault("<value><struct><member><name>reason</name><value><int>3</int></value></member></struct>"
                 "</value>")
        << 0 << withoutDetails;
    // A missing code leaves 0, and the text alone is enough for the message.
    QTest::newRow("fault string without a code")
        << fault("<value><struct><member><name>faultString</name><value>Locked</value></member></struct>"
                 "</value>")
        << 0 << u"Locked"_s;
    // A string in place of the struct is taken as the message; an int, in the row after it, is not
    // taken as the code.
    QTest::newRow("fault of a bare string")
        << fault("<value><string>Gone</string></value>") << 0 << u"Gone"_s;
    QTest::newRow("fault of an int") << fault("<value><int>5</int></value>") << 0 << withoutDetails;
    // The fault document an HTTP failure is turned into.
    QTest::newRow("transport fault")
        << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<methodResponse>\n<fault>\n<value>\n"
                      "<struct>\n<member>\n<name>faultCode</name>\n<value><int>404</int></value>\n</member>\n"
                      "<member>\n<name>faultString</name>\n<value><string>HTTP/1.1 404 Not Found</string>"
                      "</value>\n</member>\n</struct>\n</value>\n</fault>\n</methodResponse>")
        << 404 << u"HTTP/1.1 404 Not Found"_s;
}

void TestXmlRpcReader::faults()
{
    QFETCH(QByteArray, doc);
    QFETCH(int, code);
    QFETCH(QString, message);

    TRpcClientParser parser;
    const IRpcResult result = parser.Parse(doc);
    QVERIFY(result->IsError());
    QCOMPARE(result->GetErrorCode(), code);
    QCOMPARE(result->GetErrorMessage(), message);

    // A fault-shaped struct inside an array stays a struct.
    const IRpcResult inArray = parser.Parse(
        Answer("<value><array><data><value><struct><member><name>faultCode</name><value><int>1</int></value>"
               "</member></struct></value></data></array></value>"));
    // The parser has just read the row's fault, so this also shows that the error state does not
    // carry over into the next answer.
    QVERIFY(inArray->IsArray());
    QVERIFY(inArray->GetArray()->GetItem(0)->IsStruct());
}

// Codes 600 and 601 are not sent by any server: the reader makes an error result with them when
// there is nothing to read as XML-RPC. The caller gets a result to ask, not an exception.
void TestXmlRpcReader::emptyAndInvalid_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QString empty = u"The xml-rpc server returned a empty response"_s;
    const QString invalid = u"Invalid payload received from xml-rpc server"_s;
    QTest::newRow("nothing") << QByteArray() << 600 << empty;
    QTest::newRow("blanks and breaks") << QByteArray(" \r\n\t \n") << 600 << empty;
    // Control characters count as blanks, so such an answer is empty and not invalid.
    QTest::newRow("control characters") << QByteArray("\x01\x02 ") << 600 << empty;
    // This page has no "xml" in it and gives 601. The page in readingErrors_data that does contain
    // the word gets as far as the XML reading and raises an exception.
    QTest::newRow("html page") << QByteArray("<html><body>Service Unavailable</body></html>") << 601
                               << invalid;
    QTest::newRow("upper-case XML only") << QByteArray("<?XML version=\"1.0\"?><a/>") << 601 << invalid;
}

void TestXmlRpcReader::emptyAndInvalid()
{
    QFETCH(QByteArray, doc);
    QFETCH(int, code);
    QFETCH(QString, message);

    TRpcClientParser parser;
    // Both overloads, bytes and decoded text, must agree. The two answers are read before the loop
    // starts, so the first also has to outlive the second Parse.
    for (const IRpcResult &result : {parser.Parse(doc), parser.Parse(QString::fromUtf8(doc))}) {
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), code);
        QCOMPARE(result->GetErrorMessage(), message);
    }
}

// The exception type tells where reading failed: EXmlRpcError for a broken document or fault,
// EConvertError for a value that does not fit its type, EListError for a value without a name.
void TestXmlRpcReader::readingErrors_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("error"); // exception type

    QTest::newRow("html with xml") << QByteArray("<html><body>xml<br></body></html>") << u"EXmlRpcError"_s;
    // The lines before the value take 23 + 18 + 10 + 9 = 60 bytes, so the document ends just after
    // <param> and its line break, with no value begun.
    QTest::newRow("cut off") << Answer("<value><struct><member><name>a</name>").left(60) << u"EXmlRpcError"_s;
    // The member itself is complete, but the struct never closes; a struct read that far must not
    // be handed out.
    QTest::newRow("unclosed struct")
        << QByteArray("<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                      "<member><name>a</name><value>x</value></member>")
        << u"EXmlRpcError"_s;
    // XML predefines only amp, lt, gt, quot and apos. HTML's nbsp is undefined unless the document
    // declares it.
    QTest::newRow("bad entity") << Answer("<value><string>&nbsp;</string></value>") << u"EXmlRpcError"_s;
    QTest::newRow("two roots") << QByteArray("<?xml version=\"1.0\"?><a/><b/>") << u"EXmlRpcError"_s;
    QTest::newRow("bad int") << Answer("<value><int>abc</int></value>") << u"EConvertError"_s;
    QTest::newRow("bad boolean member")
        << Answer("<value><struct><member><name>a</name><value><boolean>yes</boolean></value></member>"
                  "</struct></value>")
        << u"EConvertError"_s;
    // Only the dashes differ from the date that scalars_data() has read correctly.
    QTest::newRow("bad date")
        << Answer("<value><dateTime.iso8601>2004-03-15T09:05:07</dateTime.iso8601></value>")
        << u"EConvertError"_s;
    // A fault with a code but no faultString is an error in the document. A fault with neither, or
    // with the text alone, is still read; see faults_data().
    QTest::newRow("fault without string")
        << Fault("<int>1</int>", "<string>x</string>").replace("faultString", "other") << u"EXmlRpcError"_s;
    QTest::newRow("value without name")
        << Answer("<value><struct><member><value>x</value></member></struct></value>") << u"EListError"_s;
}

void TestXmlRpcReader::readingErrors()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, error);

    TRpcClientParser parser;
    // A good answer is read first so that the parser holds a result; the last check would
    // otherwise pass without showing that the failed reading cleared it.
    parser.Parse(Answer("<value>previous</value>"));
    // Stays empty when nothing is thrown, and then differs from every expected name.
    QString caught;
    try {
        parser.Parse(doc);
    } catch (const EXmlRpcError &) {
        caught = u"EXmlRpcError"_s;
    } catch (const EConvertError &) {
        caught = u"EConvertError"_s;
    } catch (const EListError &) {
        caught = u"EListError"_s;
    }
    QCOMPARE(caught, error);
    QVERIFY(!parser.GetResult()); // nothing half-read is left to hand out
}

void TestXmlRpcReader::parserRecoversAfterError()
{
    // A struct left open by a failed answer must not swallow the next answer's value.
    TRpcClientParser parser;
    // The exception leaves the reading in the middle of an open struct and member, the state which
    // the next Parse has to discard.
    QVERIFY_THROWS_EXCEPTION(
        EConvertError, parser.Parse(Answer("<value><struct><member><name>a</name><value><int>x</int></value>"
                                           "</member></struct></value>")));
    const IRpcResult result = parser.Parse(Answer("<value><string>next</string></value>"));
    QVERIFY(result->IsString());
    QCOMPARE(result->GetRawString(), u"next"_s);
}

void TestXmlRpcReader::errorMessages_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("message");

    QTest::newRow("undefined entity") << Answer("<value><string>&nbsp;</string></value>")
                                      << u"Invalid xml-rpc answer: undefined entity (line 5, column 16)"_s;
    // The declaration takes 21 columns, <a> and <b> 6 more, and </a> starts at 28. The position
    // names the tag's name after "</", hence 30.
    QTest::newRow("mismatched tag") << QByteArray("<?xml version=\"1.0\"?><a><b></a>")
                                    << u"Invalid xml-rpc answer: mismatched tag (line 1, column 30)"_s;
    // Blank lines skipped before the declaration still count.
    QTest::newRow("after blank lines") << QByteArray("\r\n\n<?xml version=\"1.0\"?>\n<a>\n</b>")
                                       << u"Invalid xml-rpc answer: mismatched tag (line 5, column 3)"_s;
    // The second line has 10 characters, and the error is placed just behind the last one.
    QTest::newRow("cut off") << QByteArray("<?xml version=\"1.0\"?>\n<a><b>text")
                             << u"Invalid xml-rpc answer: no element found (line 2, column 11)"_s;
    // The encoding is refused by its name, so this message has no line or column.
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such\"?><a/>")
                                      << u"Invalid xml-rpc answer: unsupported encoding x-no-such"_s;
}

void TestXmlRpcReader::errorMessages()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, message);

    TRpcClientParser parser;
    try {
        parser.Parse(doc);
        // QFAIL leaves the test function at once, so an answer read without an exception cannot
        // slip past the message check.
        QFAIL("no error raised");
    } catch (const EXmlRpcError &error) {
        QCOMPARE(error.Message(), message);
    }
    QVERIFY(!parser.GetResult());
}

void TestXmlRpcReader::encodings()
{
    TRpcClientParser parser;
    // UTF-8 when nothing is declared.
    QCOMPARE(parser.Parse(Answer("<value>caf\xc3\xa9 \xe2\x82\xac</value>"))->GetRawString(), u"café €"_s);
    // A declared single-byte encoding.
    QCOMPARE(
        parser
            .Parse(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><methodResponse><params><param>"
                              "<value>caf\xe9</value></param></params></methodResponse>"))
            ->GetRawString(),
        u"café"_s);
    // Byte 0x80 tells this encoding from ISO-8859-1: here it is the euro sign, there a control
    // character.
    QCOMPARE(parser
                 .Parse(QByteArray(
                     "<?xml version=\"1.0\" encoding=\"windows-1252\"?><methodResponse><params><param>"
                     "<value>\x80 caf\xe9</value></param></params></methodResponse>"))
                 ->GetRawString(),
             u"€ café"_s);
    // Declared names the reader decodes itself before reading, in any letter case.
    QCOMPARE(
        parser
            .Parse(QByteArray("<?xml version=\"1.0\" encoding=\"Latin1\"?><methodResponse><params><param>"
                              "<value>caf\xe9</value></param></params></methodResponse>"))
            ->GetRawString(),
        u"café"_s);
    // KOI8-R has one byte for each letter, so the six bytes must give six Cyrillic letters.
    QCOMPARE(
        parser
            .Parse(QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><methodResponse><params><param>"
                              "<value>\xf0\xd2\xc9\xd7\xc5\xd4</value></param></params></methodResponse>"))
            ->GetRawString(),
        u"Привет"_s);
    // A blank line before the declaration is tolerated.
    QCOMPARE(parser.Parse("\r\n  " + Answer("<value>x</value>"))->GetRawString(), u"x"_s);
    // Text that is already decoded: the declaration is not applied again.
    QCOMPARE(parser
                 .Parse(u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><methodResponse><params><param>"
                        "<value>café €</value></param></params></methodResponse>"_s)
                 ->GetRawString(),
             u"café €"_s);
}

void TestXmlRpcReader::entities()
{
    TRpcClientParser parser;
    // Character references and entities the answer declares itself are read.
    QCOMPARE(parser
                 .Parse(QByteArray(
                     "<?xml version=\"1.0\"?><!DOCTYPE methodResponse [<!ENTITY me \"Ann &amp; Bo\">]>"
                     "<methodResponse><params><param><value>&me; &#233;&#x20AC;</value></param>"
                     "</params></methodResponse>"))
                 ->GetRawString(),
             u"Ann & Bo é€"_s);

    // An external entity is never loaded: a file named by the answer is not read.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile secret(dir.filePath(u"secret.txt"_s));
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("private") == 7);
    // The file has to be closed before the reading, so that its text is on disk. An empty file
    // would give the same "[]" and prove nothing.
    secret.close();
    const QByteArray url = "file://" + QFile::encodeName(secret.fileName());
    // The brackets mark the place of the entity. It vanishes without an error: the answer is read,
    // with nothing between them.
    QCOMPARE(parser
                 .Parse("<?xml version=\"1.0\"?><!DOCTYPE methodResponse [<!ENTITY ext SYSTEM \"" + url +
                        "\">]><methodResponse><params><param><value>[&ext;]</value></param></params>"
                        "</methodResponse>")
                 ->GetRawString(),
             u"[]"_s);

    // Entities that expand a small answer enormously are refused instead of filling memory.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE methodResponse [<!ENTITY l0 \"lol\">";
    // Each level names the one below it ten times, so l1 stands for 10 "lol", l2 for 100 and l12
    // for 10 to the power of 12, or 3 terabytes of text from a document of less than 1 KB.
    for (int level = 1; level <= 12; ++level)
        laughs += "<!ENTITY l" + QByteArray::number(level) + " \"" +
                  ("&l" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    laughs += "]><methodResponse><params><param><value>&l12;</value></param></params></methodResponse>";
    QVERIFY_THROWS_EXCEPTION(EXmlRpcError, parser.Parse(laughs));
    QVERIFY(!parser.GetResult());
}

void TestXmlRpcReader::deepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("structs");

    QTest::newRow("arrays, 3") << 3 << false;
    QTest::newRow("structs, 3") << 3 << true;
    // At this depth, code that calls itself once per level is likely to exhaust the stack, in
    // reading or in release. The rows of depth 3 check the same walk where a failure is easy to
    // follow.
    QTest::newRow("arrays, 100000") << 100000 << false;
    QTest::newRow("structs, 100000") << 100000 << true;
}

void TestXmlRpcReader::deepNesting()
{
    QFETCH(int, depth);
    QFETCH(bool, structs);

    const QByteArray doc = NestedAnswer(depth, structs);
    // The document is built before the reset, so its own memory is already in the first figure and
    // is not charged to the reader.
    const bool measured = ResetPeakMemory();
    const qint64 before = PeakMemory();
    {
        TRpcClientParser parser;
        const IRpcResult result = parser.Parse(doc);
        QCOMPARE(result->IsStruct(), structs);
        QCOMPARE(result->IsArray(), !structs);

        // Walk down without recursion; every level holds exactly one item.
        int levels = 1;
        // A plain pointer is enough for the walk: result owns the whole tree and outlives the
        // loop, while the array and struct handles inside it go at the end of each round.
        const TRpcCustomItem *item = result.get();
        while (item->IsArray() || item->IsStruct()) {
            if (item->IsArray()) {
                const IRpcArray array = item->GetArray();
                QCOMPARE(array->GetCount(), 1);
                item = array->GetItem(0);
            } else {
                const IRpcStruct members = item->GetStruct();
                QCOMPARE(members->GetCount(), 1);
                item = members->GetByKey(u"k"_s);
            }
            ++levels;
        }
        // Counting starts at 1 for the innermost integer and adds one for each container: depth 3
        // gives 4.
        QCOMPARE(levels, depth + 1);
        QCOMPARE(item->GetInteger(), 7);

        // What the blog discovery does with such an answer: the first item is no struct, which
        // is an error it reports, not a crash.
        if (!structs)
            QVERIFY_THROWS_EXCEPTION(EXmlRpcError, result->GetArray()->GetItem(0)->GetStruct());
    } // result and parser released here: no recursion through the levels either
    // Taken after the block so that memory needed while releasing the tree counts too. As a
    // high-water mark it still includes the peak of the reading.
    const qint64 peak = PeakMemory();
    // The bound is checked only when the reset succeeded and both figures exist. For 100000
    // arrays, 43 bytes a level, the answer has 4.3 million bytes and the limit is about 239
    // million.
    if (measured && before >= 0 && peak >= 0)
        QVERIFY2(peak - before < MemoryBound(doc.size()),
                 qPrintable(u"%1 bytes for an answer of %2"_s.arg(peak - before).arg(doc.size())));
}

void TestXmlRpcReader::longTexts_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("member"); // empty: the text is the answer's value
    QTest::addColumn<QString>("text");

    // The answer holds one byte per character, but a QString holds two, so the read text alone
    // takes 60 MB. That is part of why the bound is a multiple of the answer's size.
    const QString big = QString(30 * 1024 * 1024, u'x');
    const QString name = QString(1024 * 1024, u'n');
    QTest::newRow("30 MB string answer")
        << Answer("<value><string>" + big.toLatin1() + "</string></value>") << QString() << big;
    QTest::newRow("30 MB untyped answer")
        << Answer("<value>" + big.toLatin1() + "</value>") << QString() << big;
    QTest::newRow("30 MB member") << Answer("<value><struct><member><name>body</name><value><string>" +
                                            big.toLatin1() + "</string></value></member></struct></value>")
                                  << u"body"_s << big;
    // Here the name is the long part and the value is short, so names too must be collected
    // without a length limit.
    QTest::newRow("1 MB member name") << Answer("<value><struct><member><name>" + name.toLatin1() +
                                                "</name><value>short</value></member></struct></value>")
                                      << name << u"short"_s;
    QTest::newRow("30 MB in an array") << Answer("<value><array><data><value><string>" + big.toLatin1() +
                                                 "</string></value></data></array>"
                                                 "</value>")
                                       << u"[0]"_s << big;
}

void TestXmlRpcReader::longTexts()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, member);
    QFETCH(QString, text);

    // The row's document and expected text are already in memory and so belong to the first
    // figure; what the parser, its result and the read copy add is what gets measured.
    const bool measured = ResetPeakMemory();
    const qint64 before = PeakMemory();
    {
        TRpcClientParser parser;
        const IRpcResult result = parser.Parse(doc);
        QString read;
        // The member column selects the way to the text: empty for the answer's own value, "[0]"
        // for the first array item, and otherwise the name of a struct member.
        if (member.isEmpty())
            read = result->GetRawString();
        else if (member == u"[0]"_s)
            read = result->GetArray()->GetItem(0)->GetString();
        else
            read = result->GetStruct()->GetByKey(member)->GetString();
        QCOMPARE(read.size(), text.size());
        // QVERIFY reports only that the comparison failed, whereas QCOMPARE would prepare both
        // texts for its message. The sizes compared before it give a readable hint.
        QVERIFY(read == text);
    }
    // Read after parser, result and the copy are gone; the peak they caused remains in the figure.
    const qint64 peak = PeakMemory();
    if (measured && before >= 0 && peak >= 0)
        QVERIFY2(peak - before < MemoryBound(doc.size()),
                 qPrintable(u"%1 bytes for an answer of %2"_s.arg(peak - before).arg(doc.size())));
}

// A main without a GUI application is enough, so the test runs without a display. The moc file is
// included because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestXmlRpcReader)
#include "tst_xmlrpcreader.moc"
