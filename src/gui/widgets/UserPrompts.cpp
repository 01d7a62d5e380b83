/*
 * Answers the program's questions with modal Qt dialogs: a call blocks in a nested event loop
 * until the user closes the box, then hands back the outcome. Both file name methods share
 * RunFileDialog and differ only in the accept mode. The class keeps no state, so one shared
 * instance can serve all callers.
 */
#include "gui/widgets/UserPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

void TQtUserPrompts::Message(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

void TQtUserPrompts::ErrorMessage(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}

void TQtUserPrompts::Error(QWidget *parent, const QString &text)
{
    // No caption is passed in, so the program's display name stands in its place.
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

QMessageBox::StandardButton TQtUserPrompts::Question(QWidget *parent, const QString &caption,
                                                     const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    const auto escape = buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::Question, caption, text, buttons, parent);
    box.setEscapeButton(escape);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int result = box.exec();
    const auto chosen = static_cast<QMessageBox::StandardButton>(result);
    // exec gives a plain number; one that is not among the offered buttons is turned into the
    // escape choice, so with Yes and No such a result reads as No.
    return buttons.testFlag(chosen) ? chosen : escape;
}

std::optional<QString> TQtUserPrompts::Input(QWidget *parent, const QString &caption, const QString &prompt,
                                             const QString &defaultText, bool masked)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, caption, prompt, masked ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    // OK on an empty field yields an empty string, not nullopt, so callers can tell it from
    // Cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

namespace {

QString RunFileDialog(QWidget *parent, const TFileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving must also take a name not yet on disk.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Replacing an existing draft is what Save As is for: no extra question.
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString TQtUserPrompts::OpenFileName(QWidget *parent, const TFileDialogRequest &request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString TQtUserPrompts::SaveFileName(QWidget *parent, const TFileDialogRequest &request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

UserPrompts &DefaultPrompts()
{
    // Built on the first call; later calls return the same object, so callers must not delete it.
    static TQtUserPrompts prompts;
    return prompts;
}
