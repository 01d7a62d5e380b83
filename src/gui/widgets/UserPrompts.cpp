#include "gui/widgets/UserPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

void QtUserPrompts::Message(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

void QtUserPrompts::Error(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

QMessageBox::StandardButton QtUserPrompts::Question(QWidget *parent, const QString &caption,
                                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    const auto escape = buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::Question, caption, text, buttons, parent);
    box.setEscapeButton(escape);
    const int result = box.exec();
    const auto chosen = static_cast<QMessageBox::StandardButton>(result);
    return buttons.testFlag(chosen) ? chosen : escape;
}

std::optional<QString> QtUserPrompts::Input(QWidget *parent, const QString &caption, const QString &prompt,
                                            const QString &defaultText, bool masked)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt,
                                               masked ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

namespace {

QString RunFileDialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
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

QString QtUserPrompts::OpenFileName(QWidget *parent, const FileDialogRequest &request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtUserPrompts::SaveFileName(QWidget *parent, const FileDialogRequest &request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

UserPrompts &DefaultPrompts()
{
    static QtUserPrompts prompts;
    return prompts;
}
