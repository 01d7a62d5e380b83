#include "core/publish/FailureReasons.h"

#include "core/xmlrpc/HttpTransport.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The caller's fault for an HTTP status error carries the status line, such as
// "HTTP/1.1 404 Not Found"; the status and its reason phrase, or nothing when it is not one.
QString HttpStatusOf(const QString &message)
{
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
         u"could not connect to %1:%2"_s},
        {QRegularExpression(u"^Could not resolve (?:host|proxy): (\\S+)"_s),
         u"could not find the server %1"_s},
        {QRegularExpression(u"^Connection timed out after ([0-9]+) millisecond"_s),
         u"no connection within %1 seconds"_s, true},
        {QRegularExpression(u"nothing was sent or received for ([0-9]+) seconds"_s),
         u"no answer within %1 seconds"_s},
        {QRegularExpression(u"transferred the last ([0-9]+) seconds"_s), u"no answer within %1 seconds"_s},
        {QRegularExpression(u"^The server did not finish its answer within ([0-9]+) seconds"_s),
         u"no complete answer within %1 seconds"_s},
        {QRegularExpression(u"^The answer from the server is larger than ([^;]+);"_s),
         u"the answer was larger than %1"_s},
        {QRegularExpression(u"^SSL certificate problem: (.*)$"_s),
         u"the server's certificate was not accepted (%1)"_s},
        {QRegularExpression(u"^(?:Recv failure|Send failure): Connection reset"_s),
         u"the server closed the connection"_s},
    };
    for (const TPattern &entry : patterns) {
        const QRegularExpressionMatch match = entry.pattern.match(message);
        if (!match.hasMatch())
            continue;
        QStringList captures;
        for (int capture = 1; capture <= entry.pattern.captureCount(); ++capture) {
            const QString text = match.captured(capture);
            captures << (capture == 1 && entry.milliseconds ? QString::number(text.toLongLong() / 1000)
                                                            : text);
        }
        // All at once: a capture that holds "%1" itself is text, not a place for the next one.
        return captures.size() == 2 ? entry.reason.arg(captures[0], captures[1])
                                    : entry.reason.arg(captures[0]);
    }
    if (message == QLatin1StringView(StoppedByUserText))
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the call was stopped"));
    if (message == u"Error Parsing Response"_s)
        return QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server's answer could not be read"));
    return {};
}

} // namespace

bool RefusesLogin(int code, const QString &message)
{
    const QString status = HttpStatusOf(message);
    if (!status.isEmpty())
        return code == 401 || code == 403;
    static const QRegularExpression refusal(
        u"(user ?name|login) or password|(incorrect|wrong|invalid|bad) (user ?name|login|password)"_s,
        QRegularExpression::CaseInsensitiveOption);
    return refusal.match(message).hasMatch();
}

QString FailureReason(int code, const QString &message)
{
    if (RefusesLogin(code, message))
        return QString::fromUtf8(
            QT_TRANSLATE_NOOP("TPublisher", "the server refused the user name or password"));
    const QString status = HttpStatusOf(message);
    if (!status.isEmpty())
        return u"the server answered HTTP "_s + status;
    // The caller's fault for a redirect it did not follow carries the redirect's status.
    static const QRegularExpression redirect(u"^Redirected to (\\S+), which is not the blog's address"_s);
    const QRegularExpressionMatch redirected = redirect.match(message);
    if (redirected.hasMatch())
        return u"the server sent the call on to %1, which is not the blog's address"_s.arg(
            redirected.captured(1));
    if (code == 600)
        return u"the server's answer was empty"_s;
    if (code == 601)
        return u"the server's answer was not an XML-RPC answer"_s;
    if (code == -1) {
        const QString reason = TransportReason(message);
        if (!reason.isEmpty())
            return reason;
        return message.isEmpty() ? u"the call failed"_s : u"the call failed: "_s + message;
    }
    const QString text = message.trimmed();
    if (text.isEmpty())
        return u"the server answered with fault %1 and no text"_s.arg(code);
    return u"the server said \""_s + text + u'"';
}

QString FailureReasonOfRecord(const QString &error)
{
    const qsizetype blank = error.indexOf(u' ');
    bool isCode = false;
    const int code = error.left(blank < 0 ? error.size() : blank).toInt(&isCode);
    if (!isCode)
        return error.isEmpty() ? u"the post failed"_s : error;
    return FailureReason(code, blank < 0 ? QString() : error.mid(blank + 1));
}
