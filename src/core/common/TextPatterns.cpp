#include "core/common/TextPatterns.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

// Values nested deeper than this are left as they are.
constexpr int MaxNesting = 3;

const QRegularExpression &Placeholder()
{
    static const QRegularExpression placeholder(u"%([1-9])"_s);
    return placeholder;
}

// A pattern's source as an expression that matches a whole text: its words literally, each
// placeholder any text; numbers holds the placeholders' numbers in the order they stand.
struct TCompiledPattern
{
    QRegularExpression expression;
    QList<int> numbers;
};

TCompiledPattern CompiledOf(const QString &source)
{
    QList<int> numbers;
    QString expression;
    qsizetype at = 0;
    for (auto placeholders = Placeholder().globalMatch(source); placeholders.hasNext();) {
        const QRegularExpressionMatch placeholder = placeholders.next();
        expression += QRegularExpression::escape(source.mid(at, placeholder.capturedStart() - at));
        expression += u"(.*)"_s;
        numbers << placeholder.captured(1).toInt();
        at = placeholder.capturedEnd();
    }
    expression += QRegularExpression::escape(source.mid(at));
    return {QRegularExpression(QRegularExpression::anchoredPattern(expression),
                               QRegularExpression::DotMatchesEverythingOption),
            numbers};
}

// The compiled form of a pattern, made at its first use on this thread (the tables are static, so
// their source texts stand for them); a reason shown for each row of a list reuses it.
const TCompiledPattern &CompiledPattern(const TTextPattern &pattern)
{
    thread_local std::unordered_map<const char *, TCompiledPattern> compiled;
    auto found = compiled.find(pattern.source);
    if (found == compiled.end())
        found = compiled.emplace(pattern.source, CompiledOf(QString::fromUtf8(pattern.source))).first;
    return found->second;
}

// text with each %N replaced by values[N - 1] in one pass, so that a value holding "%2" stays text.
QString Filled(const QString &text, const QStringList &values)
{
    QString filled;
    qsizetype at = 0;
    for (auto placeholders = Placeholder().globalMatch(text); placeholders.hasNext();) {
        const QRegularExpressionMatch placeholder = placeholders.next();
        const int number = placeholder.captured(1).toInt();
        filled += text.mid(at, placeholder.capturedStart() - at);
        filled += number <= values.size() ? values[number - 1] : placeholder.captured();
        at = placeholder.capturedEnd();
    }
    return filled + text.mid(at);
}

QString Translated(const QString &text, std::span<const TTextPattern> patterns, int nesting)
{
    for (const TTextPattern &pattern : patterns) {
        const auto &[expression, numbers] = CompiledPattern(pattern);
        const QRegularExpressionMatch match = expression.match(text);
        if (!match.hasMatch())
            continue;
        QStringList values;
        for (qsizetype capture = 0; capture < numbers.size(); ++capture) {
            const int number = numbers[capture];
            while (values.size() < number)
                values << QString();
            const QString value = match.captured(int(capture) + 1);
            values[number - 1] =
                !pattern.verbatim && nesting < MaxNesting ? Translated(value, patterns, nesting + 1) : value;
        }
        return Filled(QCoreApplication::translate(pattern.context, pattern.source), values);
    }
    return text;
}

} // namespace

QString TranslatedByPatterns(const QString &text, std::span<const TTextPattern> patterns)
{
    return Translated(text, patterns, 0);
}
