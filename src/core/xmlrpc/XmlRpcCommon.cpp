#include "core/xmlrpc/XmlRpcCommon.h"

#include "core/xmlrpc/XmlRpcTypes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The entities of EscapeXmlText, padded so that each can be copied as a block of EntityBlock units.
constexpr qsizetype EntityBlock = 12;
struct Entity
{
    char16_t text[EntityBlock];
    qsizetype size;
};
constexpr Entity Entities[] = {{u"", 0},       {u"&amp;", 5},  {u"&lt;", 4},        {u"&gt;", 4},
                               {u"&quot;", 6}, {u"&apos;", 6}, {u"&amp;pound;", 11}};

// For each character below 256, its entity in Entities (0: the character is written as it is).
struct EntityIndex
{
    unsigned char of[256] = {};
    constexpr EntityIndex()
    {
        of[u'&'] = 1;
        of[u'<'] = 2;
        of[u'>'] = 3;
        of[u'"'] = 4;
        of[u'\''] = 5;
        of[0xA3] = 6;
    }
};
constexpr EntityIndex Escapes;

unsigned EntityOf(char16_t c)
{
    return c < 256 ? Escapes.of[c] : 0;
}

#ifdef __SSE2__
// Two bits for each of the eight characters that has an entity. "&" and "'", "<" and ">" differ
// only in one bit each.
int EntityMask(__m128i block)
{
    const __m128i ampApos = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(1)), _mm_set1_epi16('\''));
    const __m128i ltGt = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(2)), _mm_set1_epi16('>'));
    const __m128i quot = _mm_cmpeq_epi16(block, _mm_set1_epi16('"'));
    const __m128i pound = _mm_cmpeq_epi16(block, _mm_set1_epi16(0xA3));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(ampApos, ltGt), _mm_or_si128(quot, pound)));
}
#endif

} // namespace

QString EscapeXmlText(const QString &text)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = in + text.size();

    // A text without any of these characters is handed back without a copy.
    const char16_t *first = in;
#ifdef __SSE2__
    while (end - first >= 8 && EntityMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(first))) == 0)
        first += 8;
#endif
    while (first != end && EntityOf(*first) == 0)
        ++first;
    if (first == end)
        return text;

    // One pass into a result half as large again as the text, doubled when the entities need more,
    // and trimmed to its size at the end. Eight characters can make at most BlockGrowth, which is
    // kept free at every check, so that whole blocks can be copied in between.
    constexpr qsizetype BlockGrowth = 8 * 11;
    constexpr qsizetype Reserve = BlockGrowth + EntityBlock;
    QString result(text.size() + text.size() / 2 + Reserve, Qt::Uninitialized);
    char16_t *start = reinterpret_cast<char16_t *>(result.data());
    char16_t *out = std::copy(in, first, start);
    char16_t *limit = start + result.size() - Reserve;
    const auto makeRoom = [&] {
        if (out <= limit)
            return;
        const qsizetype written = out - start;
        result.resize(result.size() * 2);
        start = reinterpret_cast<char16_t *>(result.data());
        out = start + written;
        limit = start + result.size() - Reserve;
    };
    in = first;
#ifdef __SSE2__
    // Eight characters are copied at once. Where some of them have entities, each entity is written
    // over the copy, followed by a copy of the eight characters after it; at least eight more are
    // always left to read.
    while (end - in >= 16) {
        makeRoom();
        for (qsizetype blocks = std::min<qsizetype>((end - in) / 8 - 1, (limit - out) / BlockGrowth + 1);
             blocks > 0; --blocks) {
            const char16_t *block = in;
            const __m128i characters = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), characters);
            unsigned mask = unsigned(EntityMask(characters));
            while (mask != 0) {
                const char16_t *special = block + std::countr_zero(mask) / 2;
                mask &= mask - 1; // both bits of the character
                mask &= mask - 1;
                out += special - in;
                const Entity &entity = Entities[Escapes.of[*special & 0xFF]]; // all below 256
                std::copy_n(entity.text, EntityBlock, out);
                out += entity.size;
                in = special + 1;
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(in)));
            }
            out += block + 8 - in;
            in = block + 8;
        }
    }
#endif
    for (; in != end; ++in) {
        makeRoom();
        const unsigned entity = EntityOf(*in);
        if (entity == 0) {
            *out++ = *in;
        } else {
            std::copy_n(Entities[entity].text, EntityBlock, out);
            out += Entities[entity].size;
        }
    }
    result.truncate(out - start);
    if (result.capacity() - result.size() > result.size() / 8)
        result.squeeze(); // shrinks in place
    return result;
}

QString UnescapeXmlText(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    result.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    result.replace(QStringLiteral("&amp;pound;"), QString(QChar(0x00A3)));
    return result;
}

QString FormatIso8601(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return QString::asprintf("%04d%02d%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

static QString InvalidInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

QDateTime ParseIso8601(const QString &text)
{
    if (text.size() < 17)
        throw EConvertError(InvalidInteger(text));
    auto field = [&text](qsizetype pos, qsizetype len) {
        const QString part = text.mid(pos, len);
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok)
            throw EConvertError(InvalidInteger(part));
        return value;
    };
    const int year = field(0, 4), month = field(4, 2), day = field(6, 2);
    const int hour = field(9, 2), minute = field(12, 2), second = field(15, 2);
    if (!QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (!QTime::isValid(hour, minute, second))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // The value carries no zone; UTC keeps the wall-clock fields exactly (no daylight-saving gaps).
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString EncodeBase64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / 76 * 2);
    for (qsizetype pos = 0; pos < encoded.size(); pos += 76) {
        if (pos > 0)
            lines.append("\r\n");
        lines.append(encoded.mid(pos, 76));
    }
    return QString::fromLatin1(lines);
}

QByteArray DecodeBase64(const QString &text)
{
    QByteArray alphabet;
    alphabet.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' ||
            u == u'/')
            alphabet.append(char(u));
    }
    // A single character left over carries less than one byte.
    if (alphabet.size() % 4 == 1)
        alphabet.chop(1);
    return QByteArray::fromBase64(alphabet);
}

QString FormatXmlRpcInteger(qint32 value)
{
    return QString::number(value);
}

QString FormatXmlRpcDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0.0)
        return QStringLiteral("0");

    // Round to 15 significant digits first; "d.dddddddddddddde+XX" is always C-locale text.
    const QString sci = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = sci.indexOf(u'e');
    QString digits = sci.left(ePos);
    digits.remove(u'.');
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < -5 || exponent >= 15) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        const QString whole = digits.left(exponent + 1);
        text += whole + QString(exponent + 1 - whole.size(), u'0');
        if (digits.size() > exponent + 1)
            text += u'.' + digits.mid(exponent + 1);
    } else {
        text += QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    }
    return text;
}

QString FormatXmlRpcBoolean(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

qint32 ParseXmlRpcInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(InvalidInteger(text));
    return value;
}

double ParseXmlRpcDouble(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // always "." as decimal point
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool ParseXmlRpcBoolean(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (ok)
        return number != 0.0;
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}
