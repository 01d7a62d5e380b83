/*
 * Builds a page of fixed program information and runs its credits in step with the page's
 * visibility. The constructor lays out the controls and leaves the version empty, so ShowVersion
 * has to be called before the line says anything. Show and hide events start and stop the
 * scrolling text, and a click on the link goes through Guard to lblHomeClick.
 */
#include "gui/options/AboutPage.h"

#include "core/common/Version.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/ScrollText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QStringList &CreditLines()
{
    // Built once, at the first call: the translated lines keep the language in force then, so a
    // translator has to be installed before the first page is made.
    static const QStringList lines{
        u"Quillstep"_s,
        QString(),
        QCoreApplication::translate("TAboutPage", "One entry, every blog."),
        QString(),
        QCoreApplication::translate("TAboutPage", "Written by the Quillstep developers"),
        QString(),
        QCoreApplication::translate("TAboutPage", "Built on"),
        u"Qt"_s,
        u"QScintilla"_s,
        u"libcurl"_s,
        u"QtKeychain"_s,
        u"Hunspell"_s,
        QString(),
        QCoreApplication::translate("TAboutPage", "Thank you for blogging with Quillstep!"),
    };
    return lines;
}

} // namespace

TAboutPage::TAboutPage(TOptionsContext &context, QWidget *parent) : TOptionsPage(context, parent)
{
    imgProgram = new QLabel;
    imgProgram->setPixmap(ProgramPicture().pixmap(64, 64));
    imgProgram->setFixedSize(64, 64);
    imgProgram->setAccessibleName(u"Quillstep"_s);
    lblTitle = new QLabel(tr("Quillstep: one entry, every blog"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // Relative to the label's own font, so the title follows the desktop's font size: 10 points
    // become 15.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(tr("Version: %1").arg(QString()));
    lblHome = new TLinkLabel(tr("Quillstep Home Page"));
    lblHome->setAlignment(Qt::AlignCenter);
    lblHome->setToolTip(QuillstepHomePage.toString());
    scrollCredits = new TScrollText;
    scrollCredits->SetLines(CreditLines());
    scrollCredits->setAccessibleName(tr("Credits"));
    scrollCredits->setToolTip(tr("Who made Quillstep and what it is built on"));
    gbCredits = new QGroupBox(tr("Credits  "));
    auto *credits = new QVBoxLayout(gbCredits);
    credits->addWidget(scrollCredits);

    auto *heading = new QHBoxLayout;
    heading->addWidget(imgProgram);
    auto *headingText = new QVBoxLayout;
    headingText->addWidget(lblTitle);
    headingText->addWidget(lblVersion);
    heading->addLayout(headingText, 1);

    // The controls were made without a parent; installing the layouts on the page and on the group
    // box gives them one, and with it an owner that deletes them.
    auto *page = new QVBoxLayout(this);
    page->addLayout(heading);
    page->addWidget(lblHome, 0, Qt::AlignHCenter);
    page->addWidget(gbCredits, 1);

    connect(lblHome, &TLinkLabel::clicked, this, [this] { Guard([this] { lblHomeClick(); }); });
}

void TAboutPage::Fill() {}

void TAboutPage::Apply() {}

void TAboutPage::ShowVersion()
{
    lblVersion->setText(tr("Version: %1").arg(GetVersionText()));
}

void TAboutPage::lblHomeClick()
{
    // A set openUrl hook takes the address instead of the desktop, so the click can be handled
    // without starting a browser.
    const QUrl home(QuillstepHomePage.toString());
    // A failure to open the page is not reported.
    if (Context().openUrl)
        Context().openUrl(home);
    else
        QDesktopServices::openUrl(home);
}

void TAboutPage::tsAboutShow()
{
    scrollCredits->Start();
}

void TAboutPage::tsAboutHide()
{
    scrollCredits->Stop();
}

void TAboutPage::showEvent(QShowEvent *event)
{
    tsAboutShow();
    TOptionsPage::showEvent(event);
}

void TAboutPage::hideEvent(QHideEvent *event)
{
    tsAboutHide();
    TOptionsPage::hideEvent(event);
}
