/*
 * Builds the About window entirely in the constructor: a picture beside a column of texts, with a
 * Close button beneath. Nothing changes afterwards, and closing goes through the dialog's ordinary
 * reject().
 */
#include "gui/main/AboutDialog.h"

#include "core/common/Version.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/ScreenFit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(tr("About Quillstep"));

    // The widgets are created without a parent; the dialog becomes their owner through the layout
    // installed on it further down.
    imgProgram = new QLabel;
    imgProgram->setPixmap(ProgramPicture().pixmap(64, 64));
    imgProgram->setFixedSize(64, 64);
    imgProgram->setAccessibleName(u"Quillstep"_s);
    lblName = new QLabel(u"Quillstep"_s);
    lblName->setObjectName(u"lblName"_s);
    QFont nameFont = lblName->font();
    nameFont.setBold(true);
    // Scales the default font, so a 10 point font gives a 15 point name.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    lblName->setFont(nameFont);
    lblVersion = new QLabel(tr("Version %1").arg(GetVersionText()));
    lblVersion->setObjectName(u"lblVersion"_s);
    lblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblWhat = new QLabel(tr("Write one blog entry and post it to all your blogs."));
    lblWhat->setObjectName(u"lblWhat"_s);
    lblWhat->setWordWrap(true);
    lblCredits = new QLabel(tr("Written by the Quillstep developers.\n"
                               "Built on Qt, QScintilla, libcurl, QtKeychain and Hunspell."));
    lblCredits->setObjectName(u"lblCredits"_s);
    lblCredits->setWordWrap(true);

    buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setToolTip(tr("Close this window"));
    // Close has the reject role, so the button box reports it as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *heading = new QHBoxLayout;
    heading->addWidget(imgProgram, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->addWidget(lblName);
    text->addWidget(lblVersion);
    text->addWidget(lblWhat);
    text->addSpacing(8);
    text->addWidget(lblCredits);
    // The stretch of 1 gives spare width to the texts; the picture has 0 and keeps its size.
    heading->addLayout(text, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    // Takes up spare height, so the button stays at the bottom edge when the window grows.
    layout->addStretch(1);
    layout->addWidget(buttons);
    KeepOnScreen(this);
    setMinimumWidth(380);
}
