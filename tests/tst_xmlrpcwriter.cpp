// The request, response and fault documents of a method call, byte for byte, under a comma locale.

#include "core/xmlrpc/XmlRpcCommon.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every line followed by CR LF.
QString Lines(const QStringList &lines)
{
    // An empty entry becomes an empty line, so a text followed by QString() in the lists below
    // stands for a line and the blank line after it.
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

// A parameter as the request writes it: the param lines with their blank lines around the value lines.
QStringList Param(const QStringList &valueLines)
{
    // One value line v gives the lines param, blank, v, blank, closing param, blank. A value of
    // several lines goes in the same place, with no blank lines added between them.
    return QStringList{u"   <param>"_s, QString()} + valueLines +
           QStringList{QString(), u"   </param>"_s, QString()};
}

QString Request(const QString &method, const QStringList &paramLines)
{
    // The frame around the parameters is the same for every request. With an empty list the
    // opening and closing params lines follow each other, separated only by a blank line.
    return Lines(QStringList{u"<?xml version=\"1.0\"?>"_s, QString(), u"<methodCall>"_s, QString(),
                             u"   <methodName>"_s + method + u"</methodName>"_s, QString(), u"   <params>"_s,
                             QString()} +
                 paramLines + QStringList{u"   </params>"_s, QString(), u"</methodCall>"_s, QString()});
}

using Adder = std::function<void(TRpcFunction &)>;

} // namespace

Q_DECLARE_METATYPE(Adder)

class TestXmlRpcWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the tests, so the locale chosen there is in force for
    // all of them.
    void initTestCase();
    void discoveryRequest();
    void scalarParams_data();
    void scalarParams();
    void noParams();
    void structParam();
    void arrayParam();
    void doubles_data();
    void doubles();
    void faultAndResponse();
    void clearAndError();
    void deepNesting_data();
    void deepNesting();
    void longString();

private:
    // A member and not a local variable, so that the folder with the generated locale exists for
    // as long as the tests run. It removes itself together with the test object.
    QTemporaryDir m_locales;
};

void TestXmlRpcWriter::initTestCase()
{
    // Every document below is written under a locale with a decimal comma; the number texts must not
    // follow it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Proves that the Qt default locale took effect. Without this, the tests could pass simply
    // because a decimal point was in use anyway.
    QCOMPARE(QLocale().toString(2.5), u"2,5"_s);
    // The C library's locale too, generated into a temporary folder when the system has no German one
    // (a single-byte character map is enough for the decimal comma and is quick to build).
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
    // Reached when neither of the two usual names is installed. The tool localedef may be missing
    // as well, in which case findExecutable returns an empty path and nothing is generated.
    if (!german) {
        const QString localedef = QStandardPaths::findExecutable(u"localedef"_s);
        if (!localedef.isEmpty() && m_locales.isValid()) {
            // The exit code is not used; whether the locale can be loaded below decides if this
            // worked.
            QProcess::execute(
                localedef, {u"-i"_s, u"de_DE"_s, u"-f"_s, u"ISO-8859-1"_s, m_locales.filePath(u"de_DE"_s)});
            // The C library looks for locales in this folder, so the variable has to be set before
            // setlocale is called again.
            qputenv("LOCPATH", QFile::encodeName(m_locales.path()));
            german = std::setlocale(LC_ALL, "de_DE");
        }
    }
    // Prints a number through the C library to confirm the decimal comma there too. Setting the Qt
    // locale above does not affect printf, so the two need separate checks.
    if (german) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
        QCOMPARE(QByteArray(buffer), QByteArray("2,5"));
    } else {
        qInfo("No German C locale here; the C library runs with C.UTF-8");
        // Without a German C locale the tests still run, and the Qt default locale keeps its
        // decimal comma. Only the C library side goes untested.
        std::setlocale(LC_ALL, "C.UTF-8");
    }
}

void TestXmlRpcWriter::discoveryRequest()
{
    TRpcFunction call;
    call.SetMethodName(u"blogger.getUsersBlogs"_s);
    call.AddString(u"0123ABCD"_s);
    call.AddString(u"ann"_s);
    // Contains all five characters that have an entity of their own in XML, so each of them must
    // appear escaped in the request.
    call.AddString(u"p<w>&'\""_s);

    // Spelled out in full and not put together with Request and Param, so it also confirms the
    // layout those helpers use for the other tests.
    const QString expected = u"<?xml version=\"1.0\"?>\r\n\r\n"
                             "<methodCall>\r\n\r\n"
                             "   <methodName>blogger.getUsersBlogs</methodName>\r\n\r\n"
                             "   <params>\r\n\r\n"
                             "   <param>\r\n\r\n"
                             "<value><string>0123ABCD</string></value>\r\n\r\n"
                             "   </param>\r\n\r\n"
                             "   <param>\r\n\r\n"
                             "<value><string>ann</string></value>\r\n\r\n"
                             "   </param>\r\n\r\n"
                             "   <param>\r\n\r\n"
                             "<value><string>p&lt;w&gt;&amp;&apos;&quot;</string></value>\r\n\r\n"
                             "   </param>\r\n\r\n"
                             "   </params>\r\n\r\n"
                             "</methodCall>\r\n\r\n"_s;
    const QString request = call.GetRequestXml();
    QCOMPARE(request, expected);
    // There are 15 lines with text: four up to the opening params, three for each of the three
    // parameters, and two closing ones. Each is followed by a blank line, which makes 30 breaks.
    QCOMPARE(request.count(u"\r\n"_s), 30);
    QCOMPARE(call.GetRequestXml(), request); // writing changes nothing
}

void TestXmlRpcWriter::scalarParams_data()
{
    // Each row adds one parameter through a function and gives the single value line expected for
    // it; the document around it comes from the helpers.
    QTest::addColumn<Adder>("add");
    QTest::addColumn<QString>("line");

    QTest::newRow("integer") << Adder([](TRpcFunction &f) { f.AddInteger(42); })
                             << u"<value><int>42</int></value>"_s;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign would only be applied after the literal has its type.
    QTest::newRow("negative integer") << Adder([](TRpcFunction &f) { f.AddInteger(-2147483647 - 1); })
                                      << u"<value><int>-2147483648</int></value>"_s;
    QTest::newRow("true") << Adder([](TRpcFunction &f) { f.AddBoolean(true); })
                          << u"<value><boolean>1</boolean></value>"_s;
    QTest::newRow("false") << Adder([](TRpcFunction &f) { f.AddBoolean(false); })
                           << u"<value><boolean>0</boolean></value>"_s;
    QTest::newRow("double") << Adder([](TRpcFunction &f) { f.AddDouble(2.5); })
                            << u"<value><double>2.5</double></value>"_s;
    QTest::newRow("date") << Adder([](TRpcFunction &f) {
        f.AddDateTime(QDateTime(QDate(2004, 3, 15), QTime(9, 5, 7)));
    }) << u"<value><dateTime.iso8601>20040315T09:05:07</dateTime.iso8601></value>"_s;
    QTest::newRow("base64") << Adder([](TRpcFunction &f) { f.AddBase64("hi"); })
                            << u"<value><base64>aGk=</base64></value>"_s;
    QTest::newRow("markup string") << Adder([](TRpcFunction &f) { f.AddString(u"Fish & Chips <b>"_s); })
                                   << u"<value><string>Fish &amp; Chips &lt;b&gt;</string></value>"_s;
    // The pound sign is written as an entity whose own ampersand is escaped, while the "é" in the
    // same text stays as it is.
    QTest::newRow("pound") << Adder([](TRpcFunction &f) { f.AddString(u"£5 café"_s); })
                           << u"<value><string>&amp;pound;5 café</string></value>"_s;
    // An empty string still has a kind and therefore writes its element with nothing inside. This
    // differs from a cleared parameter, which writes no value line at all.
    QTest::newRow("empty string") << Adder([](TRpcFunction &f) { f.AddString(QString()); })
                                  << u"<value><string></string></value>"_s;
}

void TestXmlRpcWriter::scalarParams()
{
    QFETCH(Adder, add);
    QFETCH(QString, line);

    TRpcFunction call;
    call.SetMethodName(u"m"_s);
    add(call);
    QCOMPARE(call.GetRequestXml(), Request(u"m"_s, Param({line})));
}

void TestXmlRpcWriter::noParams()
{
    TRpcFunction call;
    call.SetMethodName(u"x.y"_s);
    QCOMPARE(call.GetRequestXml(), Request(u"x.y"_s, {}));

    // A parameter without a value (cleared) leaves its param element empty.
    call.AddInteger(1);
    // The item stays in the list but loses its kind. Its param element is written with a single
    // blank line inside, where Param({}) would give two, so the expected lines are listed by hand.
    call.GetItem(0)->Clear();
    QCOMPARE(call.GetRequestXml(),
             Request(u"x.y"_s, {u"   <param>"_s, QString(), u"   </param>"_s, QString()}));
}

void TestXmlRpcWriter::structParam()
{
    const auto s = std::make_shared<TRpcStruct>();
    s->AddInteger(u"id"_s, 7);
    TRpcFunction call;
    call.SetMethodName(u"m"_s);
    call.AddStruct(s);
    // A struct brings its own trailing blank line. Together with the one that follows every value,
    // that makes two before the closing param, where a scalar has one.
    QCOMPARE(call.GetRequestXml(),
             Request(u"m"_s,
                     {u"   <param>"_s, QString(), u"<value>"_s, u"  <struct>"_s, u"    <member>"_s,
                      u"      <name>id</name>"_s, u"      <value><int>7</int></value>"_s, u"    </member>"_s,
                      u"  </struct>"_s, u"</value>"_s, QString(), QString(), u"   </param>"_s, QString()}));
}

void TestXmlRpcWriter::arrayParam()
{
    const auto inner = std::make_shared<TRpcStruct>();
    inner->AddString(u"k"_s, u"v&"_s);
    // The empty array still writes its value, array and data elements, with nothing between the
    // data lines.
    inner->AddArray(u"list"_s, std::make_shared<TRpcArray>());
    // A member whose value was cleared keeps its place and writes its member lines, but neither a
    // name nor a value between them.
    inner->AddMember(u"unset"_s)->Clear();
    const auto array = std::make_shared<TRpcArray>();
    array->AddInteger(1);
    array->AddBase64Text(u"aGk="_s);
    array->AddStruct(inner);
    array->AddString(u"x"_s);
    array->AddBoolean(false);

    // Nested containers start again at the left margin whatever their depth, and a blank line
    // follows them. The closing lines of an array are also indented less than the opening ones,
    // and the expected text has to follow that exactly.
    const QString structXml = Lines({u"<value>"_s,
                                     u"  <struct>"_s,
                                     u"    <member>"_s,
                                     u"      <name>k</name>"_s,
                                     u"      <value><string>v&amp;</string></value>"_s,
                                     u"    </member>"_s,
                                     u"    <member>"_s,
                                     u"      <name>list</name>"_s,
                                     u"<value>"_s,
                                     u"  <array>"_s,
                                     u"    <data>"_s,
                                     u"  </data>"_s,
                                     u"</array>"_s,
                                     u"</value>"_s,
                                     QString(),
                                     u"    </member>"_s,
                                     u"    <member>"_s,
                                     u"    </member>"_s,
                                     u"  </struct>"_s,
                                     u"</value>"_s});
    QCOMPARE(inner->GetXml(), structXml);

    // Inside an array, base64 text is followed by six blanks before its closing tag, which is not
    // the case for a base64 parameter. The struct appears with the same text it gives on its own,
    // plus a blank line.
    const QString arrayXml =
        Lines({u"<value>"_s, u"  <array>"_s, u"    <data>"_s, u"      <value><int>1</int></value>"_s,
               u"      <value><base64>aGk=      </base64></value>"_s}) +
        structXml +
        Lines({QString(), u"      <value><string>x</string></value>"_s,
               u"      <value><boolean>0</boolean></value>"_s, u"  </data>"_s, u"</array>"_s, u"</value>"_s});
    QCOMPARE(array->GetXml(), arrayXml);

    TRpcFunction call;
    call.SetMethodName(u"m"_s);
    call.AddArray(array);
    // Builds a request with one opened param and cuts it off before the closing params line. What
    // is left is the text up to the place where the array begins.
    const QString head = Request(u"m"_s, {u"   <param>"_s, QString()});
    const QString prefix = head.left(head.indexOf(u"   </params>"_s));
    // The same array text is placed in the request without extra indentation, followed by two
    // blank lines as after a struct.
    QCOMPARE(call.GetRequestXml(), prefix + arrayXml +
                                       Lines({QString(), QString(), u"   </param>"_s, QString(),
                                              u"   </params>"_s, QString(), u"</methodCall>"_s, QString()}));
}

void TestXmlRpcWriter::doubles_data()
{
    // Numbers have at most 15 significant digits and no trailing zeros, with a point whatever the
    // locale. Very large and very small ones change to a form with an exponent.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("2.5") << 2.5 << u"2.5"_s;
    QTest::newRow("negative") << -2.5 << u"-2.5"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // The sign of a negative zero is dropped, so both zeros give the same text.
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("whole") << 100.0 << u"100"_s;
    QTest::newRow("third") << 1.0 / 3 << u"0.333333333333333"_s;
    QTest::newRow("two thirds") << 2.0 / 3 << u"0.666666666666667"_s;
    // The sum is stored as roughly 0.30000000000000004; after rounding to 15 digits only "0.3"
    // remains.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << u"0.3"_s;
    // The 16 digits are rounded to 15, and the carry runs through all the nines to a whole number,
    // which is written without a decimal point.
    QTest::newRow("rounds up to whole") << 99999.99999999999 << u"100000"_s;
    QTest::newRow("15 digits") << 123456789012345.0 << u"123456789012345"_s;
    // Fifteen digits before the point are still written in full, but sixteen need the exponent
    // form. The digits are rounded here too, so 1.234567890123456 ends in 346.
    QTest::newRow("16 digits") << 1234567890123456.0 << u"1.23456789012346E15"_s;
    QTest::newRow("1e15") << 1e15 << u"1E15"_s;
    QTest::newRow("smallest fixed") << 0.00001 << u"0.00001"_s;
    QTest::newRow("small fixed") << 0.000012345 << u"0.000012345"_s;
    // Values from 0.00001 upwards are written in full and this one lies just below. The exponent
    // has no leading zeros, and a positive one has no plus sign.
    QTest::newRow("below fixed") << 0.0000099 << u"9.9E-6"_s;
    QTest::newRow("large") << -1.5e300 << u"-1.5E300"_s;
}

void TestXmlRpcWriter::doubles()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(FormatXmlRpcDouble(value), text);
    const auto s = std::make_shared<TRpcStruct>();
    s->AddDouble(u"d"_s, value);
    // The same text has to appear when the number goes through a container, here with the
    // indentation of a struct member.
    QVERIFY(s->GetXml().contains(u"      <value><double>"_s + text + u"</double></value>\r\n"_s));
}

void TestXmlRpcWriter::faultAndResponse()
{
    // Lays out the fault document with only the code and the text left open. Its closing tags are
    // indented differently from the opening ones, so the lines are listed singly.
    const auto faultXml = [](int code, const QString &text) {
        return Lines({u"<?xml version=\"1.0\"?>"_s,
                      QString(),
                      u"<methodResponse>"_s,
                      QString(),
                      u"   <fault>"_s,
                      QString(),
                      u"      <value>"_s,
                      QString(),
                      u"        <struct>"_s,
                      QString(),
                      u"            <member>"_s,
                      QString(),
                      u"               <name>faultCode</name>"_s,
                      QString(),
                      u"               <value><int>"_s + QString::number(code) + u"</int></value>"_s,
                      QString(),
                      u"               </member>"_s,
                      QString(),
                      u"            <member>"_s,
                      QString(),
                      u"               <name>faultString</name>"_s,
                      QString(),
                      u"               <value><string>"_s + text + u"</string></value>"_s,
                      QString(),
                      u"               </member>"_s,
                      QString(),
                      u"            </struct>"_s,
                      QString(),
                      u"         </value>"_s,
                      QString(),
                      u"      </fault>"_s,
                      QString(),
                      u"   </methodResponse>"_s,
                      QString()});
    };

    TRpcFunction call;
    // A new method call has the code 0 and an empty text, and GetFaultXml writes them even though
    // no error was set.
    QCOMPARE(call.GetFaultXml(), faultXml(0, QString()));

    call.AddInteger(3);
    const QString response =
        Lines({u"<?xml version=\"1.0\"?>"_s, QString(), u"<methodResponse>"_s, QString(), u"   <params>"_s,
               QString(), u"   <param>"_s, QString(), u"<value><int>3</int></value>"_s, QString(),
               u"   </param>"_s, QString(), u"   </params>"_s, QString(), u"</methodResponse>"_s, QString()});
    QCOMPARE(call.GetResponseXml(), response);

    // Setting an error empties the parameters, so the integer is added again afterwards. With the
    // code -1 the response is still the ordinary one, and the error shows only in the fault
    // document asked for directly.
    call.SetError(-1, u"socket"_s);
    call.AddInteger(3);
    QCOMPARE(call.GetResponseXml(), response);
    QCOMPARE(call.GetFaultXml(), faultXml(-1, u"socket"_s));

    // With the positive code 5 GetResponseXml gives the fault document in place of the parameters.
    call.SetError(5, u"No such blog"_s);
    QCOMPARE(call.GetResponseXml(), faultXml(5, u"No such blog"_s));
}

void TestXmlRpcWriter::clearAndError()
{
    TRpcFunction call;
    call.SetMethodName(u"blogger.newPost"_s);
    call.AddString(u"a"_s);
    // SetError removes the parameters and the method name before it keeps the code, so anything
    // needed from the call has to be read beforehand.
    call.SetError(9, u"kept"_s);
    QCOMPARE(call.GetCount(), 0);
    QCOMPARE(call.GetMethodName(), QString());
    QCOMPARE(call.GetErrorCode(), 9);

    call.AddString(u"b"_s);
    TRpcCustomArray &base = call;
    // Called through a reference to the base class, Clear still sets the error code back to 0, so
    // the call is dispatched to the derived class. The error text is left as it was.
    base.Clear(); // the method call's own Clear
    QCOMPARE(call.GetCount(), 0);
    QCOMPARE(call.GetErrorCode(), 0);
    QCOMPARE(call.GetErrorText(), u"kept"_s);
    QCOMPARE(call.GetRequestXml(), Request(QString(), {}));
}

void TestXmlRpcWriter::deepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("structs");

    // Depth 1 has no nesting at all, 2 is the first with a container inside another, and 100000
    // would strain the stack if the writer called itself for each level.
    for (const int depth : {1, 2, 5, 100000}) {
        QTest::addRow("arrays, %d", depth) << depth << false;
        QTest::addRow("structs, %d", depth) << depth << true;
    }
}

void TestXmlRpcWriter::deepNesting()
{
    QFETCH(int, depth);
    QFETCH(bool, structs);

    // Containers each holding the next; the innermost holds the integer 7.
    std::shared_ptr<TRpcArray> array;
    std::shared_ptr<TRpcStruct> members;
    // The first pass makes the innermost container with the integer, and each later pass wraps the
    // previous result. The pointer left at the end is the outermost one.
    for (int level = 0; level < depth; ++level) {
        if (structs) {
            auto next = std::make_shared<TRpcStruct>();
            if (members)
                next->AddStruct(u"k"_s, members);
            else
                next->AddInteger(u"k"_s, 7);
            members = next;
        } else {
            auto next = std::make_shared<TRpcArray>();
            if (array)
                next->AddArray(array);
            else
                next->AddInteger(7);
            array = next;
        }
    }

    // A nested container is followed by the blank line that ends its entry in the one around it.
    const QString open =
        structs ? Lines({u"<value>"_s, u"  <struct>"_s, u"    <member>"_s, u"      <name>k</name>"_s})
                : Lines({u"<value>"_s, u"  <array>"_s, u"    <data>"_s});
    // The closing lines of one level, without the blank line that follows a nested container. The
    // outermost level has no such blank line in its own text.
    const QString close = structs ? Lines({u"    </member>"_s, u"  </struct>"_s, u"</value>"_s})
                                  : Lines({u"  </data>"_s, u"</array>"_s, u"</value>"_s});
    // For depth 2 this gives open, open, the integer, close, a blank line, close. There is one
    // blank line fewer than there are levels.
    const QString expected = open.repeated(depth) + Lines({u"      <value><int>7</int></value>"_s}) + close +
                             (u"\r\n"_s + close).repeated(depth - 1);
    const QString xml = structs ? members->GetXml() : array->GetXml();
    // Sizes are compared first, so a difference in length is reported as two numbers. The texts
    // are then compared as a plain condition, which keeps documents of this length out of the
    // failure message.
    QCOMPARE(xml.size(), expected.size());
    QVERIFY(xml == expected);

    TRpcFunction call;
    call.SetMethodName(u"m"_s);
    if (structs)
        call.AddStruct(members);
    else
        call.AddArray(array);
    // Takes the start of a request up to the point inside the opened param, then adds the
    // container text and the closing lines by hand.
    const QString head = Request(u"m"_s, {u"   <param>"_s, QString()});
    const QString request = call.GetRequestXml();
    QVERIFY(request == head.left(head.indexOf(u"   </params>"_s)) + expected +
                           Lines({QString(), QString(), u"   </param>"_s, QString(), u"   </params>"_s,
                                  QString(), u"</methodCall>"_s, QString()}));
}

void TestXmlRpcWriter::longString()
{
    // 5 MB of text in one parameter and as a struct member's name and value, escaped on the way in.
    const QString text = u"<a&b>"_s.repeated(1024 * 1024);
    // Each group of 5 characters becomes 15, so the escaped value is three times as long as the
    // given one.
    const QString escaped = u"&lt;a&amp;b&gt;"_s.repeated(1024 * 1024);
    const auto entry = std::make_shared<TRpcStruct>();
    entry->AddString(text, text);
    TRpcFunction call;
    call.SetMethodName(u"m"_s);
    call.AddString(text);
    call.AddStruct(entry);
    // The empty entry at the end of the second parameter is the extra blank line that a struct
    // brings with it; the string parameter has none.
    const QString expected =
        Request(u"m"_s, Param({u"<value><string>"_s + escaped + u"</string></value>"_s}) +
                            Param({u"<value>"_s, u"  <struct>"_s, u"    <member>"_s,
                                   u"      <name>"_s + text + u"</name>"_s,
                                   u"      <value><string>"_s + escaped + u"</string></value>"_s,
                                   u"    </member>"_s, u"  </struct>"_s, u"</value>"_s, QString()}));
    const QString request = call.GetRequestXml();
    QCOMPARE(request.size(), expected.size());
    QVERIFY(request == expected);
}

QTEST_GUILESS_MAIN(TestXmlRpcWriter)
#include "tst_xmlrpcwriter.moc"
