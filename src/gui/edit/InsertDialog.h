#pragma once

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QsciScintilla;
struct TPictureContext;

// The small dialog asking for an address and a text, relabelled for links and images.
class TfrmInsert : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmInsert(QWidget *parent = nullptr);

    // Relabels the dialog for the Link or the Image command.
    void SetLinkTexts();
    void SetImageTexts();
    // Shows btnBrowse beside the address; a click runs browse.
    void EnableBrowse(std::function<void()> browse);

    QGroupBox *gbInsertLink;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *txtURL;
    QPushButton *btnBrowse; // hidden unless EnableBrowse was called
    QLineEdit *txttxt;
    QPushButton *Button1;
    QPushButton *btnCancel;
};

// Shows the prepared dialog and returns its result (QDialog::Accepted or Rejected). The default
// runs it modally with exec(); tests pass their own to fill it in and close it.
using InsertDialogRunner = std::function<int(TfrmInsert &dialog)>;

// The Link command: asks for an address and a link text (offered: the selected text) and puts
// the anchor into the editor, with the link text selected.
void formatLinkExecute(QsciScintilla *editor, QWidget *parent, const InsertDialogRunner &run = {});
// The Image command: asks for an address and an alternative text and puts the image tag in
// front of the selection. With pictures, "Browse..." picks a picture on the disk (its file
// address goes into the address field), and a picture on the disk over the size limit is offered
// to be scaled down before its tag goes in.
void formatImageExecute(QsciScintilla *editor, QWidget *parent, const InsertDialogRunner &run = {},
                        const TPictureContext *pictures = nullptr);
