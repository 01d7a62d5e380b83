#pragma once

// The main window as the publisher sees it, for tests of runs: log lines up to a level, statuses,
// progress texts and the captions of the closing boxes are recorded; no password is given.

#include "core/publish/Publisher.h"

#include <QCoreApplication>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

class RecordingPublishView : public IPublishView
{
public:
    // Log lines of this level and below are recorded.
    explicit RecordingPublishView(int maxLogLevel) : m_maxLogLevel(maxLogLevel) {}

    void WriteLog(const QString &message, int level, TLogColour) override
    {
        if (level <= m_maxLogLevel)
            log << message;
    }
    void SetStatus(const QString &text) override { statuses << text; }
    void ProcessEvents() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    void BeginBusy() override {}
    void EndBusy() override {}
    void ShowProgress(const QString &text, int, int) override
    {
        progress << text;
        if (onProgress)
            onProgress();
    }
    std::optional<QString> InputPassword(const QString &, const QString &) override { return std::nullopt; }
    void Message(const QString &caption, const QString &text) override
    {
        messages << caption;
        messageTexts << text;
    }
    // Recorded as a message, and its caption and text once more among the error boxes.
    void ErrorMessage(const QString &caption, const QString &text) override
    {
        Message(caption, text);
        errorBoxes << caption;
        errorTexts << text;
    }
    void Error(const QString &text) override { errors << text; }
    // Answered from heldCopyChoices, then Skip; each question is recorded as "target|published|publish".
    TCopyChoice AskAboutHeldCopy(const QString &target, bool published, bool publish) override
    {
        heldCopyQuestions << QStringLiteral("%1|%2|%3")
                                 .arg(target,
                                      published ? QStringLiteral("published") : QStringLiteral("draft"),
                                      publish ? QStringLiteral("publish") : QStringLiteral("draft"));
        if (heldCopyChoices.empty())
            return TCopyChoice::Skip;
        const TCopyChoice choice = heldCopyChoices.front();
        heldCopyChoices.pop_front();
        return choice;
    }
    // Answered with postWithoutPictures; each question is recorded as its targets joined by "|".
    bool AskPostWithoutPictures(const QStringList &targets) override
    {
        picturesQuestions << targets.join(u'|');
        return postWithoutPictures;
    }
    void ClearEntry() override {}
    void ShowOptions(int) override {}

    QStringList log;
    QStringList statuses;
    QStringList progress;
    QStringList messages;
    QStringList messageTexts; // beside messages
    QStringList errors;
    QStringList errorBoxes;
    QStringList errorTexts;
    QStringList heldCopyQuestions;
    std::deque<TCopyChoice> heldCopyChoices;
    QStringList picturesQuestions;
    bool postWithoutPictures = false;
    // Runs at each progress step, during the run.
    std::function<void()> onProgress;

private:
    int m_maxLogLevel;
};
