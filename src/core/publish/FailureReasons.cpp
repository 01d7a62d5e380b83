/*
 * Turns the code and text of a failed call into one English reason, and later puts such a reason
 * into the session's language. FailureReason goes through its tests in a fixed order: refused
 * login, HTTP status, redirect, codes 600 and 601, transport text, and last the server's own
 * words. FailureReasonOfRecord splits a recorded error into code and text and sends it the same
 * way. TranslatedReason sees the finished sentence alone, so a wording with values must stay the
 * same, letter for letter, where it is built and in the table that translates it.
 */
#include "core/publish/FailureReasons.h"

#include "core/common/TextPatterns.h"
#include "core/xmlrpc/HttpTransport.h"
#include "core/xmlrpc/XmlRpcClient.h"

#include <QCoreApplication>

#include <QRegularExpression>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The caller's fault for an HTTP status error carries the status line, such as
// "HTTP/1.1 404 Not Found"; the status and its reason phrase, or nothing when it is not one.
QString HttpStatusOf(const QString &message)
{
    // The trimmed text must be one status line and nothing else: "HTTP/1.1 404 Not Found" gives
    // "404 Not Found", a line without a phrase gives "404". RefusesLogin and FailureReason both
    // take an empty result to mean that no HTTP status was reported.
    static const QRegularExpression statusLine(u"^HTTP/[0-9.]+\\s+([0-9]{3}.*)$"_s);
    const QRegularExpressionMatch match = statusLine.match(message.trimmed());
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// What libcurl and the caller say of a transport failure (code -1), as the reason; empty when the
// text is not one of them.
QString TransportReason(const QString &message)
{
    struct TPattern
    {
        QRegularExpression pattern;
        QString reason;            // %1, %2: the pattern's captures
        bool milliseconds = false; // the first capture counts milliseconds, shown as seconds
    };
    static const TPattern patterns[] = {
        {QRegularExpression(u"^Failed to connect to (\\S+) port ([0-9]+)"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "could not connect to %1:%2"))},
        {QRegularExpression(u"^Could not resolve (?:host|proxy): (\\S+)"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "could not find the server %1"))},
        {QRegularExpression(u"^Connection timed out after ([0-9]+) millisecond"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "no connection within %1 seconds")), true},
        {QRegularExpression(u"nothing was sent or received for ([0-9]+) seconds"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "no answer within %1 seconds"))},
        {QRegularExpression(u"transferred the last ([0-9]+) seconds"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "no answer within %1 seconds"))},
        {QRegularExpression(u"^The server did not finish its answer within ([0-9]+) seconds"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "no complete answer within %1 seconds"))},
        {QRegularExpression(u"^The answer from the server is larger than ([^;]+);"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the answer was larger than %1"))},
        {QRegularExpression(u"^SSL certificate problem: (.*)$"_s),
         QString::fromUtf8(
             QT_TRANSLATE_NOOP("TPublisher", "the server's certificate was not accepted (%1)"))},
        {QRegularExpression(u"^(?:Recv failure|Send failure): Connection reset"_s),
         QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server closed the connection"))},
    };
    for (const TPattern &entry : patterns) {
        const QRegularExpressionMatch match = entry.pattern.match(message);
        if (!match.hasMatch())
            continue;
        QStringList captures;
        for (int capture = 1; capture <= entry.pattern.captureCount(); ++capture) {
            const QString text = match.captured(capture);
            // Whole division drops the rest: 30001 milliseconds are shown as 30 seconds, and less
            // than 1000 as 0.
            captures << (capture == 1 && entry.milliseconds ? QString::number(text.toLongLong() / 1000)
                                                            : text);
        }
        // All at once: a capture that holds "%1" itself is text, not a place for the next one.
        return captures.size() == 2 ? entry.reason.arg(captures[0], captures[1])
                                    : entry.reason.arg(captures[0]);
    }
    // This text and the next are compared as a whole, so a message that merely contains the words
    // falls through to the empty result.
    if (message == QLatin1StringView(StoppedByUserText))
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the call was stopped"));
    if (message == u"Error Parsing Response"_s)
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server's answer could not be read"));
    return {};
}

} // namespace

bool RefusesLogin(int code, const QString &message)
{
    // With a status line the code alone decides and the words are not looked at: HTTP 401 and 403
    // are refusals, HTTP 404 is not.
    const QString status = HttpStatusOf(message);
    if (!status.isEmpty())
        return code == 401 || code == 403;
    // Without a status line the fault's text decides, whatever the code. "Incorrect username or
    // password." and "Bad login" match; a 403 that says the user may not edit a post does not.
    static const QRegularExpression refusal(
        u"(user ?name|login) or password|(incorrect|wrong|invalid|bad) (user ?name|login|password)"_s,
        QRegularExpression::CaseInsensitiveOption);
    return refusal.match(message).hasMatch();
}

QString FailureReason(int code, const QString &message)
{
    // Asked first, since an HTTP 401 or 403 has a status line too and would otherwise be reported
    // as "the server answered HTTP 401 ...", and a fault about the login would be quoted as the
    // server's words.
    if (RefusesLogin(code, message))
        return QString::fromUtf8(
            QT_TRANSLATE_NOOP("TPublisher", "the server refused the user name or password"));
    const QString status = HttpStatusOf(message);
    if (!status.isEmpty())
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server answered HTTP %1")).arg(status);
    // The caller's fault for a redirect it did not follow carries the redirect's status.
    static const QRegularExpression redirect(u"^Redirected to (\\S+), which is not the blog's address"_s);
    // Tested before the last step, because such a fault bears the redirect's status as its code
    // and would otherwise be shown as something the server said.
    const QRegularExpressionMatch redirected = redirect.match(message);
    if (redirected.hasMatch())
        return QString::fromUtf8(
                   QT_TRANSLATE_NOOP("TPublisher",
                                     "the server sent the call on to %1, which is not the blog's address"))
            .arg(redirected.captured(1));
    // For 600 and 601 the code is enough; the message that came with it is dropped.
    if (code == 600)
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server's answer was empty"));
    if (code == 601)
        return QString::fromUtf8(
            QT_TRANSLATE_NOOP("TPublisher", "the server's answer was not an XML-RPC answer"));
    // A transport failure ends in this block, so its text is never shown as the server's words.
    if (code == -1) {
        const QString reason = TransportReason(message);
        if (!reason.isEmpty())
            return reason;
        return message.isEmpty()
                   ? QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the call failed"))
                   : QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the call failed: %1")).arg(message);
    }
    // A text of blanks counts as no text, and then the code is the one thing left to show.
    const QString text = message.trimmed();
    if (text.isEmpty())
        return QString::fromUtf8(
                   QT_TRANSLATE_NOOP("TPublisher", "the server answered with fault %1 and no text"))
            .arg(code);
    return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server said \"%1\"")).arg(text);
}

QString FailureReasonOfRecord(const QString &error)
{
    // "403 Incorrect username or password." is cut at the first blank into 403 and the rest; "404"
    // alone gives the code with an empty text. When the first word is no number, as in "the
    // picture file ... does not exist", the error is already a reason and is returned unchanged.
    const qsizetype blank = error.indexOf(u' ');
    bool isCode = false;
    const int code = error.left(blank < 0 ? error.size() : blank).toInt(&isCode);
    if (!isCode)
        return error.isEmpty() ? QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the post failed"))
                               : error;
    return FailureReason(code, blank < 0 ? QString() : error.mid(blank + 1));
}

QString TranslatedReason(const QString &reason)
{
    // translate() hands back its source text when it has no translation. That is also the case for
    // a reason with values filled in, such as "the server answered HTTP 404 Not Found", which has
    // no entry as a whole, so an unchanged result goes on to the patterns.
    const QString fixed = QCoreApplication::translate("TPublisher", reason.toUtf8().constData());
    if (fixed != reason)
        return fixed;
    // The values of most reasons are a server's or the caller's words, shown as they came; those of
    // the call that failed (what the transport said), of a picture's reason and of an answer of
    // the wrong kind ("a struct of 2 members") are translated in turn.
    static const TTextPattern reasons[] = {
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "could not connect to %1:%2"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "could not find the server %1"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "no connection within %1 seconds"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "no answer within %1 seconds"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "no complete answer within %1 seconds"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the answer was larger than %1"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server's certificate was not accepted (%1)"),
         true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server answered HTTP %1"), true},
        {"TPublisher",
         QT_TRANSLATE_NOOP("TPublisher",
                           "the server sent the call on to %1, which is not the blog's address"),
         true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server answered with fault %1 and no text"),
         true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server said \"%1\""), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the call failed: %1")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server answered %1 instead of a post id")},
        {"TPublisher",
         QT_TRANSLATE_NOOP("TPublisher", "the server answered %1 instead of a list of categories")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server answered %1 instead of true")},
        {"TPublisher",
         QT_TRANSLATE_NOOP("TPublisher", "the server answered %1 instead of the picture's address")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the account %1 no longer exists"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the picture file %1 does not exist"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the picture file %1 cannot be read: %2"), true},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the picture %1 was not uploaded: %2")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "a struct of 1 member")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "a struct of %1 members")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "an array of 1 value")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "an array of %1 values")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "no value")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the blog takes no pictures")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the server answered false")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "stopped before its server answered")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the run was stopped")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "no password was given")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "it cannot take pictures: Blogger interface")},
        {"TPublisher", QT_TRANSLATE_NOOP("TPublisher", "the post failed")},
    };
    // Built on the first call and kept. The texts of the transport and of the answer's reader are
    // added because they can stand as the value inside a reason, as after "the call failed: ".
    static const std::vector<TTextPattern> patterns = [] {
        std::vector<TTextPattern> all(std::begin(reasons), std::end(reasons));
        for (const std::span<const TTextPattern> more : {TransportFailureTexts(), AnswerReadingTexts()})
            all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return TranslatedByPatterns(reason, patterns);
}
