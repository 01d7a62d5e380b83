/*
 * Converts between C++ values and the texts that XML-RPC documents carry for dates, base64 data,
 * integers, doubles and booleans. The functions share no state, so they can be called in any
 * order. The Parse functions throw EConvertError for text they cannot read, while DecodeBase64
 * drops the characters it does not know and goes on.
 */
#include "core/xmlrpc/XmlRpcCommon.h"

#include "core/common/Exceptions.h"

#include <cmath>

// Writes the fields as the value holds them, without converting between zones: 5 March 2024,
// 7:08:09 gives 20240305T07:08:09.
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
    // Positions 15 and 16 hold the seconds, so a shorter text cannot fill the last field. The
    // message then quotes the whole text, while a bad field is quoted alone.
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
    // The separators at positions 8, 11 and 14 are not looked at, so "20240305 07-08-09" reads the
    // same as "20240305T07:08:09".
    const int year = field(0, 4), month = field(4, 2), day = field(6, 2);
    const int hour = field(9, 2), minute = field(12, 2), second = field(15, 2);
    // Digits alone are not enough: 20240230 converts field by field and is refused here.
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
    // Room for one CR LF per full 76 characters, which is never too little: 200 characters reserve
    // 4 extra and use 4.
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
    // Line breaks, blanks and the "=" padding are all left out; the decoder does not need the
    // padding, so "TWE=" is decoded from "TWE" to the two bytes "Ma".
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
    // Taken from the rounded text, because rounding can carry into a new digit: 999999999999999.9
    // becomes 1.00000000000000e+15 and is written "1E15".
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
        // For 1234.5 the digits are "12345" and the exponent 3, giving "1234" and ".5". For 1500
        // they are "15" and 3, so two zeros are filled in.
        const QString whole = digits.left(exponent + 1);
        text += whole + QString(exponent + 1 - whole.size(), u'0');
        if (digits.size() > exponent + 1)
            text += u'.' + digits.mid(exponent + 1);
    } else {
        // 0.00012 has the digits "12" and the exponent -4: three zeros go between the point and
        // the digits.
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
    // Blanks around the number are accepted; an empty text or one outside 32 bits, such as
    // 2147483648, is not.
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
    // Numbers are tried first, and fractions count too: "0.5" and "-1" give true, "0.0" gives
    // false.
    const double number = trimmed.toDouble(&ok);
    if (ok)
        return number != 0.0;
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}
