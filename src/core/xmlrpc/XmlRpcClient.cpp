/*
 * Sends an XML-RPC request over HTTP and turns the answer into a TRpcResult. TRpcCaller builds the
 * address, posts the request and hands the answer to Parse; a transport failure is first rewritten
 * as a fault document, so it takes the same path as a fault sent by the server. The parser feeds
 * the bytes to expat, whose events drive StartTag and EndTag. These keep stacks of open containers
 * and of member names that wait for their values, and closed values go into the innermost
 * container or, when none is open, into the result.
 */
#include "core/xmlrpc/XmlRpcClient.h"

#include "core/common/TextPatterns.h"
#include "core/xmlrpc/XmlRpcCommon.h"

#include <QCoreApplication>

#include <QStringDecoder>

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

std::span<const TTextPattern> AnswerReadingTexts()
{
    // Some of these texts are raised further down in this file, such as the redirect message in
    // PostRequest. A wording changed in one place has to be changed in the other, or the raised
    // text no longer fits its pattern.
    static const TTextPattern texts[] = {
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "The server answered a fault without a code or text")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "The xml-rpc server returned a empty response")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Invalid payload received from xml-rpc server")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Invalid xml-rpc answer: unsupported encoding %1"),
         true},
        {"TRpcCaller",
         QT_TRANSLATE_NOOP("TRpcCaller", "Invalid xml-rpc answer: text not in its declared encoding %1"),
         true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Invalid xml-rpc answer: %1 (line %2, column %3)"),
         true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Redirected to %1, which is not the blog's address"),
         true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "'%1' is not a valid integer value"), true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "'%1' is not a valid floating point value"), true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "'%1' is not a valid boolean value"), true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Invalid argument to date encode")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Invalid argument to time encode")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Key [%1] not found"), true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "List index out of bounds (%1)"), true},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a string type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a integer type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a double type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a boolean type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a date type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a base64 type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a array type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not a struct type")},
        {"TRpcCaller", QT_TRANSLATE_NOOP("TRpcCaller", "Item is not an error type")},
    };
    return texts;
}

namespace {

// Upper case, as ElementName delivers names, so element names are compared without regard to case.
const QString TagStruct = QStringLiteral("STRUCT");
const QString TagArray = QStringLiteral("ARRAY");
const QString TagParams = QStringLiteral("PARAMS");
const QString TagMember = QStringLiteral("MEMBER");
const QString TagName = QStringLiteral("NAME");
const QString TagValue = QStringLiteral("VALUE");
const QString TagString = QStringLiteral("STRING");
const QString TagFault = QStringLiteral("FAULT");

// The error of a fault that does not say what failed (no code, no text, or nothing at all).
const QString FaultWithoutDetails = QStringLiteral("The server answered a fault without a code or text");

// The kind code of a scalar element, or -1 for an element that carries no scalar.
int ScalarKind(const QString &tag)
{
    // VALUE is not listed here: TakeValue turns it into STRING before asking, because text
    // directly inside a value element is a string.
    if (tag == TagString)
        return rvString;
    if (tag == QLatin1String("INT") || tag == QLatin1String("I4"))
        return rvInteger;
    if (tag == QLatin1String("DOUBLE"))
        return rvDouble;
    if (tag == QLatin1String("DATETIME.ISO8601"))
        return rvDateTime;
    if (tag == QLatin1String("BASE64"))
        return rvBase64;
    if (tag == QLatin1String("BOOLEAN"))
        return rvBoolean;
    return -1;
}

bool IsBlank(QStringView text)
{
    // Control characters count as blank along with the space, and so does an empty text.
    for (const QChar c : text)
        if (c.unicode() > u' ')
            return false;
    return true;
}

bool IsBlank(const QByteArray &bytes)
{
    // Where char is signed, a byte from 0x80 up would be negative and pass for blank without the
    // cast.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

// The search runs on lower-case copies, whose positions also fit the original because lowering
// bytes keeps the length. It goes on behind the hit, so inserted text is not searched again. For
// "<VALUE></Value>" and the needle "<value></value>" the hit is at 0 and pos becomes 15. The
// needle must not be empty, since pos would then stand still.
QByteArray ReplaceNoCase(const QByteArray &text, const QByteArray &from, const QByteArray &to)
{
    const QByteArray lower = text.toLower();
    const QByteArray needle = from.toLower();
    QByteArray result;
    qsizetype pos = 0;
    for (qsizetype hit = lower.indexOf(needle, pos); hit >= 0; hit = lower.indexOf(needle, pos)) {
        result += text.mid(pos, hit - pos) + to;
        pos = hit + needle.size();
    }
    return result + text.mid(pos);
}

// Whether the UTF-8 name, upper-cased, is tag (which is upper-case ASCII).
bool IsAsciiNameOf(const char *name, qsizetype size, const QString &tag)
{
    if (size != tag.size())
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        // The cast keeps a byte of a multi-byte UTF-8 character at 0x80 or above, where it cannot
        // equal an ASCII letter. A lower-case letter drops by 32: 'v' (118) becomes 'V' (86).
        char16_t c = static_cast<unsigned char>(name[i]);
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        if (c != tag[i].unicode())
            return false;
    }
    return true;
}

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The element's name in upper case. The names this reader knows are returned as shared copies of
// their constants, so that reading an element allocates nothing for its name.
QString ElementName(const char *name)
{
    static const QString known[] = {TagValue,
                                    TagString,
                                    TagMember,
                                    TagName,
                                    TagStruct,
                                    QStringLiteral("DATA"),
                                    TagArray,
                                    QStringLiteral("INT"),
                                    QStringLiteral("I4"),
                                    QStringLiteral("BOOLEAN"),
                                    QStringLiteral("DOUBLE"),
                                    QStringLiteral("DATETIME.ISO8601"),
                                    QStringLiteral("BASE64"),
                                    QStringLiteral("PARAM"),
                                    TagParams,
                                    QStringLiteral("METHODRESPONSE"),
                                    TagFault};
    const char *end = name + std::strlen(name);
    while (name != end && IsAsciiBlank(*name))
        ++name;
    while (end != name && IsAsciiBlank(end[-1]))
        --end;
    const qsizetype size = end - name;
    for (const QString &tag : known)
        if (IsAsciiNameOf(name, size, tag))
            return tag;
    // An unknown name is returned too, because EndTag compares it with the element last opened.
    // Its text is dropped later, when ScalarKind gives -1.
    return QString::fromUtf8(name, size).toUpper();
}

// Makes the tokenizer read UTF-8 whatever the answer declares.
const char *const Utf8 = "UTF-8";

// Refuses an encoding the tokenizer does not know and keeps its name: ReadDocument decodes the
// answer itself and reads it again.
int XMLCALL KeepEncodingName(void *foreignEncoding, const XML_Char *name, XML_Encoding * /*info*/)
{
    // No exception may pass through expat, which is C. With the name cleared, Tokenize reports the
    // unknown encoding as an ordinary reading error instead of asking for a second read.
    try {
        *static_cast<QByteArray *>(foreignEncoding) = QByteArray(name);
    } catch (...) {
        static_cast<QByteArray *>(foreignEncoding)->clear();
    }
    return XML_STATUS_ERROR;
}

} // namespace

TRpcClientParser::~TRpcClientParser() = default;

// Puts the marker [NULL] where a string or value is empty; TakeValue turns it back into an empty
// string. This has to happen before the tokenizer reads the answer: in "<value></nil></value>" the
// </nil> closes nothing, which is not well-formed XML. A blank is matched only as exactly one
// space.
QByteArray TRpcClientParser::MarkEmptyValues(const QByteArray &answer)
{
    static const std::pair<const char *, const char *> replacements[] = {
        {"<string></string>", "<string>[NULL]</string>"},
        {"<string></nil></string>", "<string>[NULL]</string>"},
        {"<string></null></string>", "<string>[NULL]</string>"},
        {"<string> </string>", "<string>[NULL]</string>"},
        {"<value></value>", "<value>[NULL]</value>"},
        {"<value></nil></value>", "<value>[NULL]</value>"},
        {"<value></null></value>", "<value>[NULL]</value>"},
        {"<value> </value>", "<value>[NULL]</value>"},
    };
    QByteArray text = answer;
    for (const auto &[from, to] : replacements)
        text = ReplaceNoCase(text, from, to);
    return text;
}

IRpcResult TRpcClientParser::Parse(const QByteArray &answer)
{
    // The marking works on the raw bytes, before the encoding is known; patterns and replacements
    // are plain ASCII.
    const QByteArray bytes = FixEmptyValues ? MarkEmptyValues(answer) : answer;
    return ReadDocument(&bytes, nullptr);
}

IRpcResult TRpcClientParser::Parse(const QString &answer)
{
    // The text is already decoded, so it makes the detour through UTF-8 just for the marking.
    // ReadDocument then ignores the encoding the document declares.
    const QString text = FixEmptyValues ? QString::fromUtf8(MarkEmptyValues(answer.toUtf8())) : answer;
    return ReadDocument(nullptr, &text);
}

// Exactly one of the two pointers must be set. A blank answer and one without "xml" come back as
// results with error 600 or 601, while an answer that cannot be read raises an exception.
IRpcResult TRpcClientParser::ReadDocument(const QByteArray *bytes, const QString *text)
{
    // Cleared first, so that after an exception no result of an earlier answer is left behind.
    m_result.reset();
    auto result = std::make_shared<TRpcResult>();

    if (bytes ? IsBlank(*bytes) : IsBlank(*text)) {
        result->SetError(600, QStringLiteral("The xml-rpc server returned a empty response"));
        m_result = result;
        return result;
    }
    // The search is case-sensitive and covers the whole answer. A document without a declaration
    // gets past it only if "xml" occurs somewhere else in it.
    if (bytes ? !bytes->contains("xml") : !text->contains(QLatin1String("xml"))) {
        result->SetError(601, QStringLiteral("Invalid payload received from xml-rpc server"));
        m_result = result;
        return result;
    }

    // Every answer starts from empty stacks, so nothing left by an earlier answer can leak into it.
    m_containers.clear();
    m_names.clear();
    m_memberMarks.clear();
    m_lastTag.clear();
    m_text.clear();
    m_faultDepth = 0;
    result->Clear();
    m_reading = result;

    // Blank lines before the declaration are skipped; error positions still count them.
    try {
        if (bytes) {
            qsizetype start = 0;
            qsizetype lines = 0;
            while (start < bytes->size() && static_cast<unsigned char>((*bytes)[start]) <= ' ')
                lines += (*bytes)[start++] == '\n';
            // Without a given encoding the tokenizer follows the declaration. On return
            // m_foreignEncoding is empty if the answer was read, or names the encoding it could
            // not handle.
            Tokenize(QByteArrayView(*bytes).sliced(start), nullptr, lines);
            if (!m_foreignEncoding.isEmpty()) {
                // Declared in an encoding the tokenizer does not know: decoded here, read as UTF-8.
                QStringDecoder decoder(m_foreignEncoding.constData());
                if (!decoder.isValid())
                    throw EXmlRpcError(QStringLiteral("Invalid xml-rpc answer: unsupported encoding %1")
                                           .arg(QString::fromLatin1(m_foreignEncoding)));
                // The whole rest is decoded again from start. The first read stopped at the
                // declaration, before any element, so the stacks and the result are still
                // untouched.
                const QString decoded = decoder(QByteArrayView(*bytes).sliced(start));
                if (decoder.hasError())
                    throw EXmlRpcError(QStringLiteral("Invalid xml-rpc answer: text not in its declared "
                                                      "encoding %1")
                                           .arg(QString::fromLatin1(m_foreignEncoding)));
                // The decoded text still declares the old encoding; passing UTF-8 overrides that
                // declaration.
                Tokenize(decoded.toUtf8(), Utf8, lines);
            }
        } else {
            const QStringView trimmed = QStringView(*text).trimmed();
            qsizetype lines = 0;
            // trimmed points into the same buffer as text, so the difference of the two pointers
            // is the number of characters cut off at the front.
            for (const QChar c : QStringView(*text).first(trimmed.data() - text->constData()))
                lines += c == u'\n';
            Tokenize(trimmed.toUtf8(), Utf8, lines);
        }
    } catch (...) {
        // The half-built result and the open containers are released before the exception goes on
        // to the caller, and m_result stays empty.
        m_reading.reset();
        m_containers.clear();
        m_names.clear();
        m_memberMarks.clear();
        m_text = std::string();
        throw;
    }

    m_reading.reset();
    m_text = std::string(); // a long text's buffer is not kept until the next answer
    m_result = result;
    return result;
}

// Runs expat once over the bytes. A normal return means either that all was read or that
// m_foreignEncoding is set and the caller must decode and call again; other failures raise an
// exception.
void TRpcClientParser::Tokenize(QByteArrayView bytes, const char *encoding, qsizetype skippedLines)
{
    // Without a handler for external entities nothing outside the answer is ever loaded; the
    // tokenizer's own limit on entity expansion stays in force.
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> xml(XML_ParserCreate(encoding),
                                                                           &XML_ParserFree);
    if (!xml)
        throw std::bad_alloc();
    XML_SetUserData(xml.get(), this);
    XML_SetElementHandler(xml.get(), &OnStartElement, &OnEndElement);
    XML_SetCharacterDataHandler(xml.get(), &OnCharacters); // CDATA sections included
    if (!encoding)
        XML_SetUnknownEncodingHandler(xml.get(), &KeepEncodingName, &m_foreignEncoding);
    // The event handlers need the parser to stop it after an exception. The pointer is taken back
    // as soon as parsing ends, before the parser is freed.
    m_xml = xml.get();
    m_failure = nullptr;
    m_foreignEncoding.clear();

    // Fed in pieces the tokenizer's int sizes can hold.
    constexpr qsizetype Piece = qsizetype(1) << 28;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    XML_Status status = XML_STATUS_OK;
    // The body runs at least once, so that even empty input gets its final call. A piece is
    // 268,435,456 bytes: 600,000,000 bytes go in as two full pieces and one of 63,129,088, and
    // just the last has the final flag.
    do {
        const int size = int(std::min(left, Piece));
        left -= size;
        status = XML_Parse(xml.get(), data, size, left == 0);
        data += size;
    } while (status == XML_STATUS_OK && left > 0);
    m_xml = nullptr;

    // Checked before expat's own status: stopping the parser makes it report an abort, which would
    // hide the real cause. The exchange also empties the member, so the exception is not kept
    // until the next answer.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    if (status == XML_STATUS_OK)
        return;
    const XML_Error error = XML_GetErrorCode(xml.get());
    if (error == XML_ERROR_UNKNOWN_ENCODING && !m_foreignEncoding.isEmpty())
        return; // read again after decoding
    m_foreignEncoding.clear();
    throw EXmlRpcError(QStringLiteral("Invalid xml-rpc answer: %1 (line %2, column %3)")
                           .arg(QString::fromUtf8(XML_ErrorString(error)))
                           .arg(qsizetype(XML_GetCurrentLineNumber(xml.get())) + skippedLines)
                           .arg(qsizetype(XML_GetCurrentColumnNumber(xml.get())) + 1));
}

// The tokenizer is C: an exception raised while handling its events is kept and the tokenizer
// stopped, and Tokenize raises it again once the tokenizer has returned.
void TRpcClientParser::OnStartElement(void *reader, const char *name, const char ** /*attributes*/)
{
    auto *self = static_cast<TRpcClientParser *>(reader);
    try {
        self->StartTag(ElementName(name));
    } catch (...) {
        // The exception must not unwind through expat's C frames. It is stored first, and stopping
        // the parser then makes XML_Parse return to Tokenize.
        self->m_failure = std::current_exception();
        XML_StopParser(static_cast<XML_Parser>(self->m_xml), XML_FALSE);
    }
}

void TRpcClientParser::OnEndElement(void *reader, const char *name)
{
    auto *self = static_cast<TRpcClientParser *>(reader);
    try {
        self->EndTag(ElementName(name));
    } catch (...) {
        self->m_failure = std::current_exception();
        XML_StopParser(static_cast<XML_Parser>(self->m_xml), XML_FALSE);
    }
}

// Expat may deliver one text in several calls, so the pieces are appended and turned into a
// QString once, in EndTag. After an end tag m_lastTag is empty, which drops the line breaks and
// indentation between elements.
void TRpcClientParser::OnCharacters(void *reader, const char *text, int size)
{
    auto *self = static_cast<TRpcClientParser *>(reader);
    if (self->m_lastTag.isEmpty())
        return; // text only counts inside an element that is still open
    try {
        self->m_text.append(text, size_t(size));
    } catch (...) {
        self->m_failure = std::current_exception();
        XML_StopParser(static_cast<XML_Parser>(self->m_xml), XML_FALSE);
    }
}

// Opens a container or notes where a member begins. Containers are linked to their parent at their
// end tag, not here. A member's mark is the number of names waiting before its own name is read.
void TRpcClientParser::StartTag(const QString &tag)
{
    if (tag == TagStruct)
        m_containers.emplace_back(std::make_shared<TRpcStruct>());
    else if (tag == TagArray)
        m_containers.emplace_back(std::make_shared<TRpcArray>());
    else if (tag == TagMember)
        m_memberMarks.push_back(m_names.size());
    else if (tag == TagFault)
        ++m_faultDepth;
    // An inner element takes the place of the outer one and discards the text read so far. In
    // "<value>abc<int>5</int></value>" the "abc" is lost and just the 5 is taken.
    m_lastTag = tag;
    m_text.clear();
}

// Takes the text of an innermost element, then closes what the tag opened. In
// "<value><int>5</int></value>" the end of INT takes the 5 and clears m_lastTag, so the end of
// VALUE does not add a second, empty value.
void TRpcClientParser::EndTag(const QString &tag)
{
    // The element whose text was collected closes: its value is taken, also when it is empty.
    if (!m_lastTag.isEmpty() && tag == m_lastTag)
        TakeValue(m_lastTag, QString::fromUtf8(m_text.data(), qsizetype(m_text.size())));
    m_lastTag.clear();
    m_text.clear();

    if (tag == TagStruct) {
        // Closes the innermost struct, or an array left open inside it.
        Attach(PopContainer());
    } else if (tag == TagArray) {
        // A params element closed inside the array may already have emptied the stack. The list
        // error is raised then, because back() needs an entry.
        if (m_containers.empty())
            throw EListError::OutOfBounds(-1);
        if (std::holds_alternative<IRpcArray>(m_containers.back()))
            Attach(PopContainer());
    } else if (tag == TagParams) {
        // In an ordinary answer the outermost container was attached at its own end tag and
        // nothing is left here. Otherwise the innermost open container becomes the result and
        // those around it are dropped.
        if (!m_containers.empty()) {
            const Container &innermost = m_containers.back();
            if (std::holds_alternative<IRpcStruct>(innermost))
                m_reading->SetStruct(std::get<IRpcStruct>(innermost));
            else
                m_reading->SetArray(std::get<IRpcArray>(innermost));
            m_containers.clear();
            m_names.clear();
            m_memberMarks.clear();
        }
    } else if (tag == TagFault) {
        // With nested faults the outermost end tag decides, once the whole content has been read.
        if (m_faultDepth > 0 && --m_faultDepth == 0)
            CloseFault();
    } else if (tag == TagMember) {
        // A member whose value was not taken (a type this reader does not know) leaves no name behind,
        // so later values keep their own names.
        if (!m_memberMarks.empty()) {
            // If the value was taken, its name is gone already and nothing is cut. Suppose member
            // "a" holds a struct whose member "b" has an unknown type: the names are "a", "b" and
            // the inner mark is 1, so "b" is removed and "a" still waits for the struct.
            const size_t mark = m_memberMarks.back();
            m_memberMarks.pop_back();
            if (m_names.size() > mark)
                m_names.resize(mark);
        }
    }
}

// Stores the text of a closed element: a name waits on the name stack, a scalar goes into the
// innermost open container or becomes the whole result. Text of other elements is ignored.
void TRpcClientParser::TakeValue(const QString &tag, const QString &text)
{
    if (tag == TagName) {
        m_names.push_back(text);
        return;
    }
    const int kind = ScalarKind(tag == TagValue ? TagString : tag);
    if (kind < 0)
        return;
    QString value = text;
    // Undoes the marker of MarkEmptyValues. The test does not depend on FixEmptyValues, so a
    // string sent as "[NULL]" reads as empty too.
    if (kind == rvString && value == QLatin1String("[NULL]"))
        value.clear();
    // Strings and base64 keep even an empty text; an empty number, boolean or date is no value.
    if (kind != rvString && kind != rvBase64 && IsBlank(value))
        return;

    // Inside a container the text is stored raw together with its kind. Outside one it is
    // converted at once below, so an unreadable number raises its error while the answer is being
    // read.
    if (!m_containers.empty()) {
        const Container &top = m_containers.back();
        if (std::holds_alternative<IRpcStruct>(top)) {
            const IRpcStruct target = std::get<IRpcStruct>(top);
            // PopName gives the name of the member being read. It raises an error when no name is
            // waiting, for example when the value stands before its name in an outermost struct.
            target->AddRaw(kind, PopName(), value);
        } else {
            std::get<IRpcArray>(top)->AddRaw(kind, value);
        }
        return;
    }

    switch (kind) {
    case rvString:
        m_reading->SetRawString(value);
        break;
    case rvInteger:
        m_reading->SetInteger(ParseXmlRpcInteger(value));
        break;
    case rvDouble:
        m_reading->SetDouble(ParseXmlRpcDouble(value));
        break;
    case rvDateTime:
        m_reading->SetDateTime(ParseIso8601(value));
        break;
    case rvBase64:
        m_reading->SetBase64Text(value);
        break;
    case rvBoolean:
        m_reading->SetBoolean(ParseXmlRpcBoolean(value));
        break;
    default:
        break;
    }
}

// A fault is a failure whatever it holds. One whose struct had its members is an error already; any
// other (an empty value, a struct without "faultCode", a bare string) becomes one here, with code 0
// and the fault's text when it brought one.
void TRpcClientParser::CloseFault()
{
    // SetStruct has already made an error of a complete fault struct; its code and text must not
    // be replaced by code 0.
    if (m_reading->IsError())
        return;
    QString text;
    if (m_reading->IsStruct()) {
        const IRpcStruct fault = m_reading->GetStruct();
        if (fault && fault->KeyExists(QStringLiteral("faultString"))) {
            const TRpcStructItem *member = fault->GetByKey(QStringLiteral("faultString"));
            // A faultString of another type is passed over, and the fault then gets the general
            // text.
            if (member->IsString())
                text = member->GetString();
        }
    } else if (m_reading->IsString()) {
        text = m_reading->GetRawString();
    }
    // A fault holding just the string "Bad login" becomes error 0 with that text; a blank one gets
    // FaultWithoutDetails.
    m_reading->SetError(0, IsBlank(text) ? FaultWithoutDetails : text);
}

// Links a closed container to its parent. The container must be off the stack already, so that the
// top is the parent; with an empty stack it becomes the result itself.
void TRpcClientParser::Attach(const Container &container)
{
    const bool isStruct = std::holds_alternative<IRpcStruct>(container);
    if (m_containers.empty()) {
        if (isStruct)
            m_reading->SetStruct(std::get<IRpcStruct>(container)); // the fault test happens here
        else
            m_reading->SetArray(std::get<IRpcArray>(container));
        return;
    }
    const Container &top = m_containers.back();
    if (std::holds_alternative<IRpcArray>(top)) {
        const IRpcArray target = std::get<IRpcArray>(top);
        if (isStruct)
            target->AddStruct(std::get<IRpcStruct>(container));
        else
            target->AddArray(std::get<IRpcArray>(container));
    } else {
        const IRpcStruct target = std::get<IRpcStruct>(top);
        // The members inside the closed container have used up or dropped their own names, so the
        // last one waiting belongs to the parent's member.
        const QString name = PopName();
        if (isStruct)
            target->AddStruct(name, std::get<IRpcStruct>(container));
        else
            target->AddArray(name, std::get<IRpcArray>(container));
    }
}

// Takes the name read last. Names of enclosing members lie below it and wait until their own
// containers close.
QString TRpcClientParser::PopName()
{
    if (m_names.empty())
        throw EListError::OutOfBounds(-1);
    QString name = m_names.back();
    m_names.pop_back();
    return name;
}

TRpcClientParser::Container TRpcClientParser::PopContainer()
{
    // As with names, an empty stack raises the list error rather than reading an entry that is not
    // there.
    if (m_containers.empty())
        throw EListError::OutOfBounds(-1);
    Container container = m_containers.back();
    m_containers.pop_back();
    return container;
}

// ---------------------------------------------------------------------------------------------
// TRpcCaller

namespace {

// Message text for the caller's own fault document: XML-escaped and encoded as ISO-8859-1, the
// encoding the document declares; characters outside it go as character references, so any
// status line or error text reads back unchanged.
QByteArray faultText(const QString &message)
{
    QByteArray out;
    // Going by whole code points gives a character beyond 16 bits one reference instead of two
    // invalid halves: U+1F600 becomes "&#128512;". An e with acute accent (0xE9) stays a single
    // byte, and the euro sign becomes "&#8364;".
    for (const char32_t c : message.toUcs4()) {
        if (c == U'&')
            out += "&amp;";
        else if (c == U'<')
            out += "&lt;";
        else if (c == U'>')
            out += "&gt;";
        else if (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r')
            out += "&#xFFFD;"; // not allowed in an XML document
        else if (c < 0x100)
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}

// The fault document that stands for a transport failure.
QByteArray faultDocument(int code, const QString &message)
{
    // The layout is that of a server's fault, so Parse turns it into an error result without a
    // special case. A 404 arrives as code 404 with the status line as its text.
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<methodResponse>\n<fault>\n<value>\n<struct>\n"
           "<member>\n<name>faultCode</name>\n<value><int>" +
           QByteArray::number(code) +
           "</int></value>\n</member>\n<member>\n<name>faultString</name>\n<value><string>" +
           faultText(message) +
           "</string></value>\n</member>\n</struct>\n</value>\n</fault>\n</methodResponse>";
}

} // namespace

IRpcResult TRpcCaller::Execute(const IRpcFunction &method)
{
    const IRpcFunction call = method; // kept alive for the whole call
    IRpcResult result = ExecuteXml(call->GetRequestXml());
    // Reached only when no exception was raised; after a failure that throws, the function still
    // holds its parameters.
    call->Clear();
    return result;
}

IRpcResult TRpcCaller::ExecuteXml(const QString &request)
{
    return Parse(PostRequest(request));
}

QByteArray TRpcCaller::PostRequest(const QString &request)
{
    // A new transport is filled from the caller's settings for this one call. Certificate files
    // are passed on for https alone, and without a proxy host the other proxy settings stay at
    // their defaults.
    THttpTransport transport;
    if (UseSsl) {
        transport.caFile = SslRootCertFile;
        transport.certFile = SslCertFile;
        transport.keyFile = SslKeyFile;
    }
    if (!ProxyHost.isEmpty()) {
        transport.proxyHost = ProxyHost;
        transport.proxyPort = ProxyPort;
        transport.proxyBasicAuth = ProxyBasicAuth;
        transport.proxyUser = ProxyUser;
        transport.proxyPassword = ProxyPassword;
    }
    transport.timeouts = Timeouts;
    transport.maxAnswerBytes = MaxAnswerBytes;
    transport.onProgress = OnProgress;
    transport.stopRequested = StopRequested;

    // Content-Length comes from the body; "Expect:" keeps curl from adding Expect: 100-continue.
    static const QList<QByteArray> headers{"Accept: */*", "Content-Type: text/xml", "Connection: Keep-Alive",
                                           "Expect:"};
    const QByteArray body = request.toUtf8();
    const QString url = Url();
    THttpAnswer answer;
    // RunTransfer may run the transfer in its own way, but has to finish it before returning,
    // because the lambda writes to local variables here. If it did not run it, the answer would
    // stay a success with an empty body, which Parse reports as error 600.
    const auto transfer = [&] { answer = transport.Post(url, body, headers); };
    if (RunTransfer)
        RunTransfer(transfer);
    else
        transfer();
    // A status outside the 200 range keeps its number as the fault code. Failures without a usable
    // status get -1, which no HTTP status can be.
    switch (answer.outcome) {
    case THttpAnswer::Outcome::StatusError:
        return faultDocument(answer.statusCode, answer.statusLine);
    case THttpAnswer::Outcome::ConnectionFailure:
    case THttpAnswer::Outcome::Stopped:
        return faultDocument(-1, answer.errorMessage);
    case THttpAnswer::Outcome::RefusedRedirect:
        return faultDocument(answer.statusCode, QStringLiteral("Redirected to ") + answer.redirectUrl +
                                                    QStringLiteral(", which is not the blog's address"));
    case THttpAnswer::Outcome::Success:
        break;
    }
    // A member of a local variable is not moved by a plain return; the explicit move saves copying
    // a large answer.
    return std::move(answer.body);
}

QString TRpcCaller::Url() const
{
    const QString host = HostInAddress(Host);
    if (UseSsl)
        return QStringLiteral("https://") + host + u':' + QString::number(Port) + Path;
    if (Port == 80)
        return QStringLiteral("http://") + host + Path;
    return QStringLiteral("http://") + host + u':' + QString::number(Port) + Path;
}
