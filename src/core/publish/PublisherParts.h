#pragma once

// What the publisher's source files share: the busy scope of a run, the running of a command and
// the texts of a run's endings. Included after core/publish/Publisher.h, which it completes.

#include "core/xmlrpc/XmlRpcTypes.h"

#include <QString>

#include <exception>

inline const QString ErrorsStatus = QStringLiteral("Errors occurred, please check the log window");
inline const QString StoppedCaption = QStringLiteral("Stopped");

// A closing box lists at most this many blogs or copies, then how many more there were.
constexpr qsizetype SummaryLines = 20;

// The log level of the request documents sent, with the password masked.
constexpr int RequestLogLevel = 1000;

// One asterisk per character as typed (a character outside the basic plane counts once).
inline QString Asterisks(const QString &password)
{
    return QString(qsizetype(password.toUcs4().size()), u'*');
}

// A successful answer as a failure reason quotes it: its value in the element it came in, a long
// text cut short, a struct or an array by its size.
inline QString AnswerText(const TRpcResult &answer)
{
    constexpr qsizetype Shown = 60;
    const auto element = [](const char *name, const QString &text) {
        const QString shown = text.size() > Shown ? text.first(Shown) + QStringLiteral("...") : text;
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), shown);
    };
    switch (answer.GetKind()) {
    case rvString:
        return element("string", answer.GetRawString());
    case rvInteger:
        return element("int", QString::number(answer.GetInteger()));
    case rvBoolean:
        return element("boolean", answer.GetBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
    case rvDouble:
        return element("double", QString::number(answer.GetDouble()));
    case rvDateTime:
        return element("dateTime.iso8601", answer.GetDateTime().toString(Qt::ISODate));
    case rvBase64:
        return element("base64", answer.GetBase64Text());
    case rvStruct: {
        const qsizetype members = answer.GetStruct()->GetCount();
        return QStringLiteral("a struct of %1 %2")
            .arg(members)
            .arg(members == 1 ? QStringLiteral("member") : QStringLiteral("members"));
    }
    case rvArray: {
        const qsizetype values = answer.GetArray()->GetCount();
        return QStringLiteral("an array of %1 %2")
            .arg(values)
            .arg(values == 1 ? QStringLiteral("value") : QStringLiteral("values"));
    }
    default:
        return QStringLiteral("no value");
    }
}

// Hourglass and disabled run commands for as long as it lives; nested scopes count once.
class TPublisher::BusyScope
{
public:
    explicit BusyScope(TPublisher &publisher) : m_publisher(publisher)
    {
        if (m_publisher.m_busyDepth++ == 0) {
            m_publisher.m_stopRequested = false;
            m_publisher.m_view.BeginBusy();
        }
    }
    ~BusyScope() { End(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

    // Ends the busy state early (before a closing message box); the destructor then does nothing.
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (--m_publisher.m_busyDepth == 0)
            m_publisher.m_view.EndBusy();
    }

private:
    TPublisher &m_publisher;
    bool m_ended = false;
};

template <typename Body> void TPublisher::RunCommand(Body &&body) noexcept
{
    // A command arriving while a run repaints the window waits for nothing: it is dropped.
    if (Running())
        return;
    try {
        body();
    } catch (const std::exception &error) {
        m_view.Error(QString::fromUtf8(error.what()));
    } catch (...) {
        m_view.Error(QStringLiteral("Unknown error"));
    }
}
