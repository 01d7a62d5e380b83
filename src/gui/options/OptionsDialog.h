#pragma once

#include "gui/options/AboutPage.h"
#include "gui/options/AccountsPage.h"
#include "gui/options/AddressBookPage.h"
#include "gui/options/GeneralOptionsPage.h"
#include "gui/options/OptionsContext.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TLinkLabel;
class TScrollText;
class TSpinEdit;

// Pages of the options dialog, in tab order.
enum OptionsPage : int
{
    AccountsPage = 0,
    AddressBookPage = 1,
    GeneralOptionsPage = 2,
    AboutPage = 3
};

// "Configure Quillstep": accounts, address book, general options and the About page, each a page
// of its own that fills itself from the context and applies itself to it. The dialog builds the
// pages and the OK and Cancel buttons and hands the pages their turns; the controls of the pages
// are reachable from the dialog under their own names.
class TfrmOptions : public QDialog,
                    public TAccountsControls,
                    public TAddressBookControls,
                    public TGeneralOptionsControls,
                    public TAboutControls
{
    Q_OBJECT

public:
    explicit TfrmOptions(TOptionsContext &context, QWidget *parent = nullptr);
    ~TfrmOptions() override;

    // Copies the context's data into every page, in tab order.
    void FillOptionsDialog();
    // Copies the pages' settings back into the context, in tab order; called when the dialog
    // closed with OK.
    void ApplyOptionsDialog();

    QTabWidget *pcOptions = nullptr;
    TAccountsPage *tsAccounts = nullptr;
    TAddressBookPage *tsAddressBook = nullptr;
    TGeneralOptionsPage *tsOptions = nullptr;
    TAboutPage *tsAbout = nullptr;
    QDialogButtonBox *buttons = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // The help text of the Address Book page, line by line.
    static QStringList AddressBookHelp();

    // The handlers, run by the page that holds the control.
    void lstAcountsClick();
    void ShowAccountDetails();
    void cboNewAccountChange();
    void btnSaveAccountClick();
    void btnDeleteAccClick();
    void chkTitleSupportClick();
    void lstAddressesClick();
    void btnAbNewClick();
    void btnABSaveClick();
    void btnAbDeleteClick();
    void chkUseProxyClick();
    void chkBasicAuthClick();
    void lblHomeClick();
    void FormShow();
    void tsAboutShow();
    void tsAboutHide();
    // OK: account details typed but not saved are saved first, after the checks of Save; when a
    // check fails the dialog stays open on the Accounts page with everything typed.
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The pages in tab order.
    std::array<TOptionsPage *, 4> Pages() const;
    // Makes the pages' controls reachable from the dialog.
    void ExposePageControls();

    TOptionsContext &m_context;
};

// Opens the options dialog modally at `page` (an OptionsPage), filled from the context; on OK
// the settings are applied to it. Returns QDialog::Accepted or QDialog::Rejected.
int ShowOptions(TOptionsContext &context, int page, QWidget *parent);
