/*
 * Puts the four option pages into one tabbed modal dialog over a shared context. ShowOptions
 * drives a whole run: build the dialog, fill the pages, choose the tab, wait for the user, and
 * apply the pages only after OK. The dialog holds no settings itself; its handlers pass each call
 * on to the page concerned. OK takes a detour through the Accounts page, which can keep the dialog
 * open.
 */
#include "gui/options/OptionsDialog.h"

#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/widgets/ShortcutToolTips.h"
#include "gui/widgets/XmlTextValidator.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The order of the steps counts: the pages are built before their control pointers are copied, and
// they are in the layout before the search for text fields. The context is kept by reference and
// must outlive the dialog.
TfrmOptions::TfrmOptions(TOptionsContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_context(context)
{
    PrepareIconTheme(); // the service pictures live in the program's resources
    setWindowTitle(tr("Configure Quillstep"));
    setModal(true);

    pcOptions = new QTabWidget;
    tsAccounts = new TAccountsPage(context);
    tsAddressBook = new TAddressBookPage(context);
    tsOptions = new TGeneralOptionsPage(context);
    tsAbout = new TAboutPage(context);
    // The tabs must be added in the order of the OptionsPage values, because those values serve as
    // tab indexes for the tool tips below and for the start page in ShowOptions.
    pcOptions->addTab(tsAccounts, tr("Accounts"));
    pcOptions->addTab(tsAddressBook, tr("Address Book"));
    pcOptions->addTab(tsOptions, tr("Options"));
    pcOptions->addTab(tsAbout, tr("About"));
    NameTabPages(pcOptions);
    ExposePageControls();

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnOk->setText(tr("&OK"));
    btnCancel->setText(tr("&Cancel"));
    btnOk->setToolTip(tr("Keep the changes and write the settings (Enter)"));
    btnCancel->setToolTip(tr("Close without keeping the changes (Esc)"));
    pcOptions->setTabToolTip(AccountsPage, tr("The accounts the entry is posted to"));
    pcOptions->setTabToolTip(AddressBookPage, tr("The friends <ab-name> tags name"));
    pcOptions->setTabToolTip(GeneralOptionsPage,
                             tr("Logging, pictures, spell checking, the proxy server and the style sheet"));
    pcOptions->setTabToolTip(AboutPage, tr("The program's version and credits"));
    btnOk->setDefault(true);
    NameButtonRow(buttons);
    // OK runs btnOkClick instead of accept, so that unsaved account details can still stop the
    // closing. Cancel needs no such check and goes straight to reject.
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this] { RunGuarded(m_context.prompts, this, [this] { btnOkClick(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // On a screen too small for the pages they scroll, with OK and Cancel below them in view.
    auto *pages = new TPageScrollArea(pcOptions);
    pages->setAccessibleName(tr("Pages"));
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // A fixed border: the dialog keeps the size its pages need (or the screen's room).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepOnScreen(this);

    // Every text typed here ends up in a stored file; characters it cannot carry never get in.
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        // A spin box has an inner QLineEdit of its own, which findChildren also returns; it is
        // skipped because the spin box does its own checking there. The validator's parent is the
        // field, since setValidator takes no ownership. It filters what is typed, not what setText
        // puts in.
        if (!qobject_cast<QAbstractSpinBox *>(field->parentWidget()))
            field->setValidator(new TXmlTextValidator(field));
    }
    ShowShortcutsInToolTips(*this);
}

TfrmOptions::~TfrmOptions() = default;

std::array<TOptionsPage *, 4> TfrmOptions::Pages() const
{
    return {tsAccounts, tsAddressBook, tsOptions, tsAbout};
}

// Each assignment copies just the control pointers of one page into the matching base of the
// dialog. Page and dialog then point to the same widgets, which the page's side still owns. A
// control that a page created after this call would not be seen here.
void TfrmOptions::ExposePageControls()
{
    static_cast<TAccountsControls &>(*this) = *tsAccounts;
    static_cast<TAddressBookControls &>(*this) = *tsAddressBook;
    static_cast<TGeneralOptionsControls &>(*this) = *tsOptions;
    static_cast<TAboutControls &>(*this) = *tsAbout;
}

void TfrmOptions::FillOptionsDialog()
{
    for (TOptionsPage *page : Pages())
        page->Fill();
}

void TfrmOptions::ApplyOptionsDialog()
{
    for (TOptionsPage *page : Pages())
        page->Apply();
}

QStringList TfrmOptions::AddressBookHelp()
{
    return TAddressBookPage::AddressBookHelp();
}

void TfrmOptions::lstAcountsClick()
{
    tsAccounts->lstAcountsClick();
}

void TfrmOptions::ShowAccountDetails()
{
    tsAccounts->ShowAccountDetails();
}

void TfrmOptions::cboNewAccountChange()
{
    tsAccounts->cboNewAccountChange();
}

void TfrmOptions::btnSaveAccountClick()
{
    tsAccounts->btnSaveAccountClick();
}

void TfrmOptions::btnDeleteAccClick()
{
    tsAccounts->btnDeleteAccClick();
}

void TfrmOptions::chkTitleSupportClick()
{
    tsAccounts->chkTitleSupportClick();
}

void TfrmOptions::lstAddressesClick()
{
    tsAddressBook->lstAddressesClick();
}

void TfrmOptions::btnAbNewClick()
{
    tsAddressBook->btnAbNewClick();
}

void TfrmOptions::btnABSaveClick()
{
    tsAddressBook->btnABSaveClick();
}

void TfrmOptions::btnAbDeleteClick()
{
    tsAddressBook->btnAbDeleteClick();
}

void TfrmOptions::chkUseProxyClick()
{
    tsOptions->chkUseProxyClick();
}

void TfrmOptions::chkBasicAuthClick()
{
    tsOptions->chkBasicAuthClick();
}

void TfrmOptions::lblHomeClick()
{
    tsAbout->lblHomeClick();
}

void TfrmOptions::FormShow()
{
    tsAbout->ShowVersion();
}

void TfrmOptions::tsAboutShow()
{
    tsAbout->tsAboutShow();
}

void TfrmOptions::tsAboutHide()
{
    tsAbout->tsAboutHide();
}

// SaveAccount is called only when there is something unsaved. If it returns false, the early
// return skips accept, so exec in ShowOptions keeps running and nothing is applied.
void TfrmOptions::btnOkClick()
{
    if (tsAccounts->HasUnsavedAccount() && !tsAccounts->SaveAccount()) {
        pcOptions->setCurrentWidget(tsAccounts);
        return;
    }
    accept();
}

// The guard handles an exception from FormShow, so QDialog's own show handling still runs after
// it.
void TfrmOptions::showEvent(QShowEvent *event)
{
    RunGuarded(m_context.prompts, this, [this] { FormShow(); });
    QDialog::showEvent(event);
}

// Applying must happen while the dialog still exists, because the pages read their values from the
// controls. Any result other than Accepted, as from Esc or Cancel, skips it.
int ShowOptions(TOptionsContext &context, int page, QWidget *parent)
{
    TfrmOptions dialog(context, parent);
    dialog.FillOptionsDialog();
    dialog.pcOptions->setCurrentIndex(page);
    const int result = dialog.exec();
    if (result == QDialog::Accepted)
        dialog.ApplyOptionsDialog();
    return result;
}
