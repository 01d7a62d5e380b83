#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>

class QWidget;

// What a file dialog is asked to show.
struct TFileDialogRequest
{
    QString title;         // empty: the platform's default title
    QString filter;        // Qt filter text, e.g. "Quillstep Drafts (*.blog)"
    QString fileName;      // the name the dialog starts with (may hold a folder)
    QString defaultSuffix; // added to a name typed without one, without the dot
};

// Every question the program asks the user goes through here, so that tests can answer them.
// Production uses DefaultPrompts(): real message boxes, input boxes and file dialogs.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;

    // A message box with a caption, a text and a single OK button.
    virtual void Message(QWidget *parent, const QString &caption, const QString &text) = 0;
    // The error box for a failed command or a file error.
    virtual void Error(QWidget *parent, const QString &text) = 0;
    // A message box with the error icon, a caption, a text and a single OK button. Prompts that
    // do not tell the kinds of box apart show it as Message.
    virtual void ErrorMessage(QWidget *parent, const QString &caption, const QString &text)
    {
        Message(parent, caption, text);
    }
    // A question with the given buttons; returns the button chosen (closing the box counts as the
    // escape button: Cancel when offered, otherwise No). defaultButton is the one Enter presses;
    // NoButton leaves the choice to the platform.
    virtual QMessageBox::StandardButton
    Question(QWidget *parent, const QString &caption, const QString &text,
             QMessageBox::StandardButtons buttons,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // A one-line input box; nullopt when cancelled.
    virtual std::optional<QString> Input(QWidget *parent, const QString &caption, const QString &prompt,
                                         const QString &defaultText, bool masked) = 0;
    // File dialogs; the empty text when cancelled.
    virtual QString OpenFileName(QWidget *parent, const TFileDialogRequest &request) = 0;
    virtual QString SaveFileName(QWidget *parent, const TFileDialogRequest &request) = 0;
};

// The real dialogs of the platform.
class TQtUserPrompts : public UserPrompts
{
public:
    void Message(QWidget *parent, const QString &caption, const QString &text) override;
    void Error(QWidget *parent, const QString &text) override;
    void ErrorMessage(QWidget *parent, const QString &caption, const QString &text) override;
    QMessageBox::StandardButton
    Question(QWidget *parent, const QString &caption, const QString &text,
             QMessageBox::StandardButtons buttons,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) override;
    std::optional<QString> Input(QWidget *parent, const QString &caption, const QString &prompt,
                                 const QString &defaultText, bool masked) override;
    QString OpenFileName(QWidget *parent, const TFileDialogRequest &request) override;
    QString SaveFileName(QWidget *parent, const TFileDialogRequest &request) override;
};

// The program-wide production instance.
UserPrompts &DefaultPrompts();
