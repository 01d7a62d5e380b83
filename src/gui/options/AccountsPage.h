#pragma once

#include "gui/options/OptionsPage.h"

#include <QStringList>

#include <atomic>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSpinEdit;
class tbloggeraccount;

// The controls of the Accounts page by their names; the options dialog carries the same names.
struct TAccountsControls
{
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
    // The interface the account's endpoint is spoken to with: Blogger, MetaWeblog, WordPress.
    QComboBox *cboInterface = nullptr;
    QLineEdit *txtMusicPrefix = nullptr;
    QLineEdit *txtMusicSufix = nullptr;
    QPushButton *btnSaveAccount = nullptr;
    // Fills host, port and path from the blog's web address; "Stop" while it searches.
    QPushButton *btnFindFromAddress = nullptr;
    QLabel *lblFindProgress = nullptr;
    // Asks the endpoint of the detail fields which interfaces it offers; "Stop" while it asks.
    QPushButton *btnCheck = nullptr;
};

// "Accounts": creates accounts from the service presets, edits and deletes them. Every Save and
// Delete changes the context's account list at once; OK and Cancel change nothing here.
class TAccountsPage : public TOptionsPage, public TAccountsControls
{
    Q_OBJECT

public:
    explicit TAccountsPage(TOptionsContext &context, QWidget *parent = nullptr);

    // Lists the accounts with none selected; the details and Delete start disabled.
    void Fill() override;
    // Nothing: every change reached the account list when it was made.
    void Apply() override;

    void lstAcountsClick();
    void ShowAccountDetails();
    void cboNewAccountChange();
    void btnSaveAccountClick();
    void btnDeleteAccClick();
    void chkTitleSupportClick();
    // Asks for the blog's address and fills host, port, path and interface from its RSD document
    // (or from the endpoint itself when the address is the endpoint's); while the search runs,
    // the button stops it.
    void btnFindFromAddressClick();
    // Asks the endpoint of the detail fields what it offers and says so in a box; offers to switch
    // the interface when the chosen one is not offered and a richer one is.
    void btnCheckClick();

    // The detail fields hold changes that no Save has kept: something typed or chosen in them
    // since they were last filled (from an account or a preset) or saved.
    bool HasUnsavedAccount() const;
    // Saves the detail fields as Save does, after the same checks; false when a check failed (its
    // box was shown and every field keeps what it holds).
    bool SaveAccount();

private:
    // What the detail fields hold, to tell whether they changed.
    QStringList DetailsState() const;
    // The detail fields as they are count as kept.
    void MarkDetailsKept() { m_keptDetails = DetailsState(); }

    // Applies the detail fields shared by a new and an edited account.
    void StoreAccountDetails(tbloggeraccount &account) const;
    // Holds or frees what would change the account while a search or check runs.
    void HoldAccountControls(bool hold);

    QStringList m_keptDetails; // DetailsState() when the fields were last filled or saved
    bool m_finding = false;
    bool m_checking = false;
    std::atomic<bool> m_stopFinding = false;
};
