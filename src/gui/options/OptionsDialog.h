#pragma once

#include "gui/options/OptionsContext.h"

#include <QDialog>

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
enum OptionsPage : int { AccountsPage = 0, AddressBookPage = 1, GeneralOptionsPage = 2, AboutPage = 3 };

// The product's home page, opened from the About page.
inline constexpr QStringView QuillstepHomePage = u"https://quillstep.example.org/";

// "Configure Quillstep": accounts, address book, general options and the About page.
// The Accounts and Address Book pages change the context's accounts and book at once;
// everything on the Options page reaches the context only through ApplyOptionsDialog (OK).
class TfrmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOptions(OptionsContext &context, QWidget *parent = nullptr);
    ~TfrmOptions() override;

    // Copies the context's data into the dialog.
    void FillOptionsDialog();
    // Copies the dialog's settings back into the context; called when the dialog closed with OK.
    void ApplyOptionsDialog();

    QTabWidget *pcOptions = nullptr;
    QWidget *tsAccounts = nullptr;
    QWidget *tsAddressBook = nullptr;
    QWidget *tsOptions = nullptr;
    QWidget *tsAbout = nullptr;
    QDialogButtonBox *buttons = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // Accounts page.
    QListWidget *lstAcounts = nullptr;
    QPushButton *btnDeleteAcc = nullptr;
    QComboBox *cbonewaccount = nullptr;
    QGroupBox *gbAccountDetails = nullptr;
    QLineEdit *txtAccountName = nullptr;
    QLineEdit *txtAccountUsername = nullptr;
    QLineEdit *txtAccountPassword = nullptr;
    QCheckBox *chkSavePwd = nullptr;
    QLineEdit *txtAccountHost = nullptr;
    TSpinEdit *txtAccountPort = nullptr;
    QLineEdit *txtAccountPath = nullptr;
    QCheckBox *chkTitleSupport = nullptr;
    QLineEdit *txtTitlePre = nullptr;
    QLineEdit *txtTitleSuf = nullptr;
    QComboBox *cboMoodSupport = nullptr;
    QLineEdit *txtMoodPrefix = nullptr;
    QLineEdit *txtMoodSufix = nullptr;
    QComboBox *cboMusicSupport = nullptr;
    QLineEdit *txtMusicPrefix = nullptr;
    QLineEdit *txtMusicSufix = nullptr;
    QPushButton *btnSaveAccount = nullptr;

    // Address Book page.
    QListWidget *lstAddresses = nullptr;
    QPushButton *btnAbDelete = nullptr;
    QPushButton *btnAbNew = nullptr;
    QGroupBox *gbEntry = nullptr;
    QLabel *memABHelp = nullptr;
    QLineEdit *txtABName = nullptr;
    QLineEdit *txtABLiveJournal = nullptr;
    QLineEdit *txtABModblog = nullptr;
    QLineEdit *txtABURL = nullptr;
    QPushButton *btnABSave = nullptr;

    // Options page.
    QGroupBox *gbGeneral = nullptr;
    QCheckBox *chkLoadDraft = nullptr;
    QCheckBox *chkNewBlogOnPost = nullptr;
    TSpinEdit *txtLogLevel = nullptr;
    QGroupBox *gbSpelling = nullptr;
    QComboBox *cboDictionaries = nullptr;
    QCheckBox *cbSpellAuto = nullptr;
    QCheckBox *cbSpellIgnoreSingle = nullptr;
    QCheckBox *cbSpellIgnorenum = nullptr;
    QCheckBox *cbSpellApos = nullptr;
    QGroupBox *gbProxy = nullptr;
    QCheckBox *chkUseProxy = nullptr;
    QLineEdit *txtProxyHost = nullptr;
    TSpinEdit *txtProxyPort = nullptr;
    QCheckBox *chkBasicAuth = nullptr;
    QLineEdit *txtProxyUsername = nullptr;
    QLineEdit *txtProxyPassword = nullptr;
    QGroupBox *gbStyleSheet = nullptr;
    QPlainTextEdit *memStyleSheet = nullptr;

    // About page.
    QLabel *imgProgram = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    TLinkLabel *lblHome = nullptr;
    QGroupBox *gbCredits = nullptr;
    TScrollText *scrollCredits = nullptr;

    // The help text of the Address Book page, line by line.
    static QStringList AddressBookHelp();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateAccountsPage();
    void CreateAddressBookPage();
    void CreateOptionsPage();
    void CreateAboutPage();

    // Accounts page.
    void lstAcountsClick();
    void ShowAccountDetails();
    void cboNewAccountChange();
    void btnSaveAccountClick();
    void btnDeleteAccClick();
    void chkTitleSupportClick();
    // Applies the detail fields shared by a new and an edited account.
    void StoreAccountDetails(tbloggeraccount &account) const;

    // Address Book page.
    void lstAddressesClick();
    void btnAbNewClick();
    void btnABSaveClick();
    void btnAbDeleteClick();

    // Options and About pages.
    void chkUseProxyClick();
    void chkBasicAuthClick();
    void lblHomeClick();
    void FormShow();
    void tsAboutShow();
    void tsAboutHide();

    // Runs a handler body; exceptions end in the error box, never in the event loop.
    template <typename Body>
    void Guard(Body &&body);

    OptionsContext &m_context;
};

// Opens the options dialog modally at `page` (an OptionsPage), filled from the context; on OK
// the settings are applied to it. Returns QDialog::Accepted or QDialog::Rejected.
int ShowOptions(OptionsContext &context, int page, QWidget *parent);
