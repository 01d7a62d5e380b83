/*
 * Asks for an address and a text in one small dialog and puts a link or an image into the editor
 * from the answer. The two execute functions share TfrmInsert and switch its captions; each runs
 * it through Run() and leaves the editor untouched unless it is accepted. The markup then depends
 * on whether the editor holds Markdown. For images, an optional picture context can add a Browse
 * button and has local picture files prepared before their address is written.
 */
#include "gui/edit/InsertDialog.h"

#include "core/common/FileError.h"
#include "core/store/PictureFiles.h"
#include "gui/edit/MarkupCommands.h"
#include "gui/edit/PictureInsert.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/widgets/UserPrompts.h"

#include <Qsci/qsciscintilla.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmInsert::TfrmInsert(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Insert Link"));

    gbInsertLink = new QGroupBox(tr("Insert Link  "), this);
    Label1 = new QLabel(tr("&URL:"), gbInsertLink);
    Label2 = new QLabel(tr("&Text:"), gbInsertLink);
    txtURL = new QLineEdit(u"http://"_s, gbInsertLink);
    txttxt = new QLineEdit(gbInsertLink);
    btnBrowse = new QPushButton(tr("&Browse..."), gbInsertLink);
    // Keeps Enter on Insert, the default button, even while Browse has the focus.
    btnBrowse->setAutoDefault(false);
    btnBrowse->hide();
    // The buddies also give the fields their accessible names.
    Label1->setBuddy(txtURL);
    Label2->setBuddy(txttxt);

    auto *fields = new QFormLayout(gbInsertLink);
    auto *address = new QHBoxLayout;
    address->addWidget(txtURL);
    address->addWidget(btnBrowse);
    fields->addRow(Label1, address);
    fields->addRow(Label2, txttxt);

    Button1 = new QPushButton(tr("&Insert"), this);
    btnCancel = new QPushButton(tr("&Cancel"), this);
    Button1->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(Button1, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbInsertLink);
    layout->addWidget(buttons);

    // A fixed dialog of 330 x 124, grown only where the platform's fonts need more room.
    setFixedSize(layout->sizeHint().expandedTo(QSize(330, 124)));
    KeepOnScreen(this);
    txtURL->setFocus();
}

void TfrmInsert::EnableBrowse(std::function<void()> browse)
{
    connect(btnBrowse, &QPushButton::clicked, this, std::move(browse));
    btnBrowse->show();
    // Layouts skip hidden widgets, so the hint is taken again once Browse is shown. Using the
    // larger value for each side lets the dialog only grow: a hint of 360 x 118 against 330 x 124
    // gives 360 x 124.
    setFixedSize(layout()->sizeHint().expandedTo(size()));
}

void TfrmInsert::SetLinkTexts()
{
    setWindowTitle(tr("Insert Link"));
    gbInsertLink->setTitle(tr("Insert Link"));
    Label1->setText(tr("&URL:"));
    Label2->setText(tr("&Text:"));
}

void TfrmInsert::SetImageTexts()
{
    setWindowTitle(tr("Insert Image"));
    gbInsertLink->setTitle(tr("Insert Image"));
    Label1->setText(tr("Image &URL:"));
    Label2->setText(tr("ALT &Text:"));
}

namespace {

int Run(TfrmInsert &dialog, const InsertDialogRunner &run)
{
    // A caller's runner takes the place of exec(): it gets the prepared dialog and returns the
    // dialog code that the callers compare with Accepted.
    return run ? run(dialog) : dialog.exec();
}

} // namespace

void formatLinkExecute(QsciScintilla *editor, QWidget *parent, const InsertDialogRunner &run)
{
    TfrmInsert dialog(parent);
    dialog.SetLinkTexts();
    dialog.txttxt->setText(SelText(editor));
    if (Run(dialog, run) != QDialog::Accepted)
        return;

    // Put the link text in place of the selection, select it, then wrap it in the anchor.
    const QString text = dialog.txttxt->text();
    // Read before the text is replaced, while the old selection still marks the place. With s = 10
    // and the text "home", 10 to 14 is then selected for wrapping.
    const int s = SelStart(editor);
    SetSelText(editor, text);
    SetSelection(editor, s, s + int(text.size()));
    if (IsMarkdownEditor(editor))
        WrapSelection(editor, u"["_s, u"]("_s + MarkdownDestination(dialog.txtURL->text()) + u")"_s);
    else
        WrapSelection(editor, u"<a href=\""_s + dialog.txtURL->text() + u"\">"_s, u"</a>"_s);
}

void formatImageExecute(QsciScintilla *editor, QWidget *parent, const InsertDialogRunner &run,
                        const TPictureContext *pictures)
{
    TfrmInsert dialog(parent);
    dialog.SetImageTexts();
    if (pictures && pictures->prompts) {
        // Capturing the dialog by reference holds because it lives on this function's stack until
        // after Run() returns.
        dialog.EnableBrowse([&dialog, pictures] {
            const QString current = LocalPicturePath(dialog.txtURL->text());
            const QString path = pictures->prompts->OpenFileName(
                &dialog, {TfrmInsert::tr("Select Picture"), PictureFileFilter(), current, QString()});

            if (!path.isEmpty())
                dialog.txtURL->setText(LocalPictureAddress(path));
        });
    }
    if (Run(dialog, run) != QDialog::Accepted)
        return;

    QString address = dialog.txtURL->text();
    if (pictures) {
        // A picture on the disk may be over the size limit: offered to be scaled down first.
        const QString path = LocalPicturePath(address);
        if (!path.isEmpty() && IsPictureFileName(path)) {
            // Copied because the caller's context is const. Its parent becomes the window behind,
            // as this dialog has already been accepted when prompts may appear.
            TPictureContext context = *pictures;
            context.parent = parent;
            try {
                // Not scaled: the address stays as typed.
                const QString chosen = PictureAddressForFile(context, path);
                if (chosen != LocalPictureAddress(path))
                    address = chosen;
            } catch (const EFileError &error) {
                if (context.prompts)
                    context.prompts->Error(parent, error.Message());
                // Leaves before any markup is written, so a picture file that fails adds nothing
                // to the editor.
                return;
            }
        }
    }
    // An image has no closing part: the whole markup goes in as the opening text, with an empty
    // closing one.
    if (IsMarkdownEditor(editor))
        WrapSelection(editor,
                      u"!["_s + dialog.txttxt->text() + u"]("_s + MarkdownDestination(address) + u")"_s,
                      QString());
    else
        WrapSelection(editor, u"<img src=\""_s + address + u"\" alt=\""_s + dialog.txttxt->text() + u"\">"_s,
                      QString());
}
