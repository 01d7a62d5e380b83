#pragma once

// Stand-ins for the main window's seams that tests and benchmarks share.

#include "core/store/CredentialStore.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/UserPrompts.h"

#include <QStringList>

#include <deque>
#include <vector>

// A password store that keeps nothing, so that the window never reaches the desktop's keyring.
class NoCredentials : public ICredentialStore
{
public:
    TCredentialResult ReadPassword(const TCredentialKey &) override
    {
        return {TCredentialResult::Status::NotFound, {}, {}};
    }
    TCredentialResult WritePassword(const TCredentialKey &, const QString &) override
    {
        return {TCredentialResult::Status::Ok, {}, {}};
    }
    TCredentialResult DeletePassword(const TCredentialKey &) override
    {
        return {TCredentialResult::Status::NotFound, {}, {}};
    }
};

// Records every box the window shows ("caption|text" for messages). Questions take their answers
// from questionAnswers and are cancelled once it is empty; every input and file dialog is cancelled.
class RecordingPrompts : public UserPrompts
{
public:
    QStringList messages;
    QStringList errorBoxes;
    QStringList errors;
    QStringList questions;
    std::deque<QMessageBox::StandardButton> questionAnswers;
    // The default button of each question asked, beside questions.
    std::vector<QMessageBox::StandardButton> questionDefaults;

    void Message(QWidget *, const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
    }
    // Recorded among the messages, and its caption once more among the error boxes.
    void ErrorMessage(QWidget *parent, const QString &caption, const QString &text) override
    {
        Message(parent, caption, text);
        errorBoxes << caption;
    }
    void Error(QWidget *, const QString &text) override { errors << text; }
    QMessageBox::StandardButton Question(QWidget *, const QString &, const QString &text,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        questions << text;
        questionDefaults.push_back(defaultButton);
        if (questionAnswers.empty())
            return QMessageBox::Cancel;
        const QMessageBox::StandardButton answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    std::optional<QString> Input(QWidget *, const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    QString OpenFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
    QString SaveFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
};

// Seams for a window under test: its boxes go to `prompts`, its passwords to `credentials`, and the
// options dialog is never shown.
inline TMainWindowSeams RecordingSeams(UserPrompts &prompts, ICredentialStore &credentials)
{
    TMainWindowSeams seams;
    seams.prompts = &prompts;
    seams.credentials = &credentials;
    seams.showOptions = [](int) {};
    return seams;
}
