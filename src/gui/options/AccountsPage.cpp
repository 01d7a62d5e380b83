/*
 * Edits the list of blog accounts through one shared set of detail fields. Choosing an account
 * loads it into the fields, and choosing a service fills them from a preset with no account
 * selected; SaveAccount then updates the selected account or appends a new one. List rows and
 * Context().accounts share their indexes, so both must change together. A snapshot of the fields
 * tells whether edits are still unsaved. Two network queries, one finding an endpoint and one
 * asking what it offers, run inside their click handlers and share a stop flag, while
 * HoldAccountControls locks what would change the account under them.
 */
#include "gui/options/AccountsPage.h"

#include "core/publish/EndpointFinder.h"

#include "gui/options/PageControls.h"

#include "core/store/ServicePresets.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/widgets/UserPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace PageControls;

namespace {

// The order of the items is part of the stored data: the row is saved as the support level, so 0
// is None, 1 the title and 2 the body. Moving an item would change the meaning of accounts saved
// earlier.
QComboBox *SupportLevelList()
{
    auto *list = new QComboBox;
    list->addItems({QCoreApplication::translate("TAccountsPage", "None"),
                    QCoreApplication::translate("TAccountsPage", "In the Title"),
                    QCoreApplication::translate("TAccountsPage", "In the Body")});
    return list;
}

// The item index for a stored support level; a level the list does not offer acts as None.
int SupportIndex(int level)
{
    // A stored 3 or -1 gives 0, and the next save of that account then stores 0.
    return level >= 0 && level <= 2 ? level : 0;
}

// Each item carries its enumerator as data, so ChosenInterface and ShowInterface work by value and
// the rows can be reordered without changing what an account stores. The first row also serves as
// ShowInterface's fallback.
QComboBox *InterfaceList()
{
    auto *list = new QComboBox;
    for (BlogInterface blogInterface :
         {BlogInterface::Blogger, BlogInterface::MetaWeblog, BlogInterface::WordPress})
        list->addItem(InterfaceCaption(blogInterface), int(blogInterface));
    return list;
}

BlogInterface ChosenInterface(const QComboBox *list)
{
    // With no current item the data is an invalid QVariant; converting it unchecked would give 0,
    // whatever interface that number means.
    const QVariant data = list->currentData();
    return data.isValid() ? BlogInterface(data.toInt()) : BlogInterface::Blogger;
}

void ShowInterface(QComboBox *list, BlogInterface blogInterface)
{
    // findData gives -1 for a value without a row. Passing that on would leave the box blank, so
    // the first row is shown instead.
    const int index = list->findData(int(blogInterface));
    list->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TAccountsPage::TAccountsPage(TOptionsContext &context, QWidget *parent) : TOptionsPage(context, parent)
{
    lstAcounts = new QListWidget;
    lstAcounts->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAcounts->setAccessibleName(tr("Accounts"));
    btnDeleteAcc = new QPushButton(tr("&Delete"));
    // Qt makes a push button in a dialog an auto-default one, which Enter in a text field could
    // press. Turning that off here and on the other buttons keeps Enter from deleting, saving or
    // starting a search.
    btnDeleteAcc->setAutoDefault(false);
    cbonewaccount = new QComboBox;
    for (const TServicePreset &preset : ServicePresets()) {
        // The count before the item is added is the row it will get: 0 for the first preset. The
        // same number picks the service picture here, finds the preset in cboNewAccountChange and
        // is stored as the account's type by SaveAccount, so no preset may be skipped in this
        // loop.
        const int type = int(cbonewaccount->count());
        // The list shows a preset's text in the session's language where it has one (the service
        // names stay as they are).
        cbonewaccount->addItem(
            preset.showsIcon ? ServicePicture(type) : QIcon(),
            QCoreApplication::translate("TServicePreset", preset.listText.toUtf8().constData()));
    }
    // Adding the first item to an empty box makes it current. Clearing that lets the placeholder
    // show, and keeps an account saved without a preset from being given the type of row 0.
    cbonewaccount->setCurrentIndex(-1);
    cbonewaccount->setPlaceholderText(tr("(choose a service)"));

    txtAccountName = new QLineEdit;
    txtAccountUsername = new QLineEdit;
    txtAccountPassword = MaskedEdit();
    chkSavePwd = new QCheckBox(tr("Sa&ve Password"));
    txtAccountHost = new QLineEdit;
    txtAccountPort = new TSpinEdit(LowestPort, HighestPort);
    txtAccountPort->setValue(80);
    txtAccountPath = new QLineEdit;
    chkTitleSupport = new QCheckBox(tr("Tit&le Support"));
    txtTitlePre = new QLineEdit;
    txtTitleSuf = new QLineEdit;
    cboMoodSupport = SupportLevelList();
    txtMoodPrefix = new QLineEdit;
    txtMoodSufix = new QLineEdit;
    cboMusicSupport = SupportLevelList();
    txtMusicPrefix = new QLineEdit;
    txtMusicSufix = new QLineEdit;
    cboInterface = InterfaceList();
    cboInterface->setObjectName(u"cboInterface"_s);
    cboInterface->setAccessibleName(tr("Interface"));
    btnSaveAccount = new QPushButton(tr("&Save"));
    btnSaveAccount->setAutoDefault(false);
    btnFindFromAddress = new QPushButton(tr("&Find from Address"));
    btnFindFromAddress->setObjectName(u"btnFindFromAddress"_s);
    btnFindFromAddress->setAutoDefault(false);
    btnFindFromAddress->setToolTip(tr("Fill in host, port and path from the blog's web address"));
    lblFindProgress = new QLabel;
    lblFindProgress->setObjectName(u"lblFindProgress"_s);
    lblFindProgress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnCheck = new QPushButton(tr("Ch&eck"));
    btnCheck->setObjectName(u"btnCheck"_s);
    btnCheck->setAutoDefault(false);
    btnCheck->setToolTip(tr("Ask the endpoint which interfaces it offers"));

    // The prefix and suffix labels repeat; their fields are told apart by the row they are on.
    txtTitlePre->setAccessibleName(tr("Title Prefix"));
    txtTitleSuf->setAccessibleName(tr("Title Suffix"));
    txtMoodPrefix->setAccessibleName(tr("Mood Prefix"));
    txtMoodSufix->setAccessibleName(tr("Mood Suffix"));
    txtMusicPrefix->setAccessibleName(tr("Music Prefix"));
    txtMusicSufix->setAccessibleName(tr("Music Suffix"));

    lstAcounts->setToolTip(tr("Your accounts; choose one to change it"));
    btnDeleteAcc->setToolTip(tr("Delete the chosen account"));
    cbonewaccount->setToolTip(tr("Start a new account on the service you choose"));
    txtAccountName->setToolTip(tr("The account's name, as the post dialog and the log show it"));
    txtAccountUsername->setToolTip(tr("The user name the service knows you by"));
    txtAccountPassword->setToolTip(tr("The password of that user name"));
    chkSavePwd->setToolTip(
        tr("Keep the password in the desktop's keyring; else it is asked for when needed"));
    txtAccountHost->setToolTip(tr("The host name of the service's XML-RPC endpoint"));
    txtAccountPort->setToolTip(
        tr("The port of the endpoint: 443 is reached over https, every other port over http"));
    txtAccountPath->setToolTip(tr("The path of the endpoint on its host, such as /xmlrpc.php"));
    chkTitleSupport->setToolTip(tr("The service takes the entry's title as a field of its own"));
    txtTitlePre->setToolTip(tr("Text put before the title in this account's copies"));
    txtTitleSuf->setToolTip(tr("Text put after the title in this account's copies"));
    cboMoodSupport->setToolTip(tr("Where the mood goes in this account's copies"));
    txtMoodPrefix->setToolTip(tr("Text put before the mood"));
    txtMoodSufix->setToolTip(tr("Text put after the mood"));
    cboMusicSupport->setToolTip(tr("Where the music goes in this account's copies"));
    txtMusicPrefix->setToolTip(tr("Text put before the music"));
    txtMusicSufix->setToolTip(tr("Text put after the music"));
    cboInterface->setToolTip(tr("How the program talks to the service; MetaWeblog and WordPress also carry "
                                "categories, tags, an excerpt and a publish date"));
    btnSaveAccount->setToolTip(tr("Keep the account's fields (OK keeps them too)"));

    gbAccountDetails = new QGroupBox(tr("Account Details"));
    auto *grid = new QGridLayout(gbAccountDetails);
    grid->addWidget(BuddyLabel(tr("&Name"), txtAccountName), 0, 0);
    grid->addWidget(txtAccountName, 0, 1, 1, 5);
    grid->addWidget(BuddyLabel(tr("Use&rname"), txtAccountUsername), 1, 0);
    grid->addWidget(txtAccountUsername, 1, 1, 1, 5);
    grid->addWidget(BuddyLabel(tr("Pass&word"), txtAccountPassword), 2, 0);
    grid->addWidget(txtAccountPassword, 2, 1, 1, 3);
    grid->addWidget(chkSavePwd, 2, 4, 1, 2);
    grid->addWidget(BuddyLabel(tr("&Host"), txtAccountHost), 3, 0);
    grid->addWidget(txtAccountHost, 3, 1, 1, 3);
    grid->addWidget(BuddyLabel(tr("&Port"), txtAccountPort), 3, 4);
    grid->addWidget(txtAccountPort, 3, 5);
    grid->addWidget(BuddyLabel(tr("P&ath"), txtAccountPath), 4, 0);
    grid->addWidget(txtAccountPath, 4, 1, 1, 5);
    // Lays out one row of the six-column grid: the lead spans columns 0 and 1, then come the
    // prefix label and field in 2 and 3, and the suffix label and field in 4 and 5.
    const auto affixRow = [grid](int row, QWidget *lead, QLineEdit *prefix, QLineEdit *sufix) {
        grid->addWidget(lead, row, 0, 1, 2);
        // The same two words on three rows leave too few keys for mnemonics: the row's lead
        // takes the key, and Tab goes on from it to the prefix and the suffix.
        grid->addWidget(new QLabel(tr("Prefix")), row, 2);
        grid->addWidget(prefix, row, 3);
        grid->addWidget(new QLabel(tr("Suffix")), row, 4);
        grid->addWidget(sufix, row, 5);
    };
    // A support box with its label in front, as the lead of a mood or music row.
    const auto supportLead = [](const QString &label, QComboBox *support) {
        auto *line = new QHBoxLayout;
        line->addWidget(BuddyLabel(label, support));
        line->addWidget(support, 1);
        auto *lead = new QWidget;
        lead->setLayout(line);
        line->setContentsMargins(0, 0, 0, 0);
        return lead;
    };
    affixRow(5, chkTitleSupport, txtTitlePre, txtTitleSuf);
    affixRow(6, supportLead(tr("&Mood"), cboMoodSupport), txtMoodPrefix, txtMoodSufix);
    affixRow(7, supportLead(tr("M&usic"), cboMusicSupport), txtMusicPrefix, txtMusicSufix);
    grid->addWidget(BuddyLabel(tr("&Interface"), cboInterface), 8, 0);
    grid->addWidget(cboInterface, 8, 1);
    grid->addWidget(btnCheck, 8, 2);
    // Row 9 holds nothing and takes the spare height, which keeps the button row at the bottom of
    // the group and the field rows together at the top.
    grid->setRowStretch(9, 1);
    grid->addWidget(btnFindFromAddress, 10, 0, 1, 2);
    grid->addWidget(lblFindProgress, 10, 2, 1, 3);
    grid->addWidget(btnSaveAccount, 10, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(lstAcounts, 1);
    left->addWidget(btnDeleteAcc);
    left->addSpacing(8);
    left->addWidget(BuddyLabel(tr("Crea&te New Account:"), cbonewaccount));
    left->addWidget(cbonewaccount);

    auto *page = new QHBoxLayout(this);
    page->addLayout(left);
    page->addWidget(gbAccountDetails, 1);
    lstAcounts->setMinimumWidth(160);
    gbAccountDetails->setMinimumWidth(460);

    // This signal follows the selection however it changes, by mouse, keyboard or code. That is
    // why the places that add or remove list items block the list's signals while they do it.
    connect(lstAcounts, &QListWidget::itemSelectionChanged, this,
            [this] { Guard([this] { lstAcountsClick(); }); });
    // Unlike currentIndexChanged, activated comes from a choice by the user and not from
    // setCurrentIndex, so resetting the box to -1 after a save does not run the preset code.
    connect(cbonewaccount, &QComboBox::activated, this, [this] { Guard([this] { cboNewAccountChange(); }); });
    connect(btnSaveAccount, &QPushButton::clicked, this,
            [this] { Guard([this] { btnSaveAccountClick(); }); });
    connect(btnFindFromAddress, &QPushButton::clicked, this,
            [this] { Guard([this] { btnFindFromAddressClick(); }); });
    connect(btnCheck, &QPushButton::clicked, this, [this] { Guard([this] { btnCheckClick(); }); });
    connect(btnDeleteAcc, &QPushButton::clicked, this, [this] { Guard([this] { btnDeleteAccClick(); }); });
    connect(chkTitleSupport, &QCheckBox::toggled, this,
            [this] { Guard([this] { chkTitleSupportClick(); }); });
    // The check box sends toggled when its state changes, not for the state it starts with. This
    // call brings the prefix and suffix fields into line with the unticked box.
    chkTitleSupportClick();
}

void TAccountsPage::Fill()
{
    {
        // Clearing the list can change the selection, and lstAcountsClick would then load details
        // while the list is half built. The rows are added in the order of the accounts, which is
        // what lets a row number serve as an account index.
        const QSignalBlocker blocker(lstAcounts);
        lstAcounts->clear();
        for (const auto &account : Context().accounts)
            lstAcounts->addItem(account->name);
    }
    SelectRow(lstAcounts, -1);
    gbAccountDetails->setEnabled(false);
    cbonewaccount->setCurrentIndex(-1);
    btnDeleteAcc->setEnabled(false);
    MarkDetailsKept();
}

// Nothing is left to store here: SaveAccount and btnDeleteAccClick change Context().accounts at
// once. Edits still in the fields are not written by this call; HasUnsavedAccount reports them and
// SaveAccount stores them.
void TAccountsPage::Apply() {}

void TAccountsPage::lstAcountsClick()
{
    // Losing the selection disables the details but does not empty them. While the group is
    // disabled HasUnsavedAccount answers false, so values left there do not count as unsaved.
    const bool selected = SelectedRow(lstAcounts) >= 0;
    gbAccountDetails->setEnabled(selected);
    btnDeleteAcc->setEnabled(selected);
    if (selected)
        ShowAccountDetails();
}

void TAccountsPage::ShowAccountDetails()
{
    const int row = SelectedRow(lstAcounts);
    if (row < 0 || row >= int(Context().accounts.size()))
        return;
    const tbloggeraccount &account = *Context().accounts[size_t(row)];
    txtAccountName->setText(account.name);
    txtAccountHost->setText(account.host);
    txtAccountPath->setText(account.uri);
    txtAccountPort->setValue(account.port);
    txtAccountUsername->setText(account.username);
    txtAccountPassword->setText(account.password);
    // Any stored value other than 1 is shown as no title support, with the prefix and suffix
    // fields empty and disabled.
    if (account.titleSupport == 1) {
        chkTitleSupport->setChecked(true);
        txtTitlePre->setEnabled(true);
        txtTitleSuf->setEnabled(true);
        txtTitlePre->setText(account.titlePrefix);
        txtTitleSuf->setText(account.titleSufix);
    } else {
        chkTitleSupport->setChecked(false);
        txtTitlePre->setEnabled(false);
        txtTitleSuf->setEnabled(false);
        txtTitlePre->clear();
        txtTitleSuf->clear();
    }
    cboMoodSupport->setCurrentIndex(SupportIndex(account.moodSupport));
    cboMusicSupport->setCurrentIndex(SupportIndex(account.musicSupport));
    txtMoodPrefix->setText(account.moodPrefix);
    txtMusicPrefix->setText(account.musicPrefix);
    txtMoodSufix->setText(account.moodSufix);
    txtMusicSufix->setText(account.musicSufix);
    chkSavePwd->setChecked(account.savePassword);
    ShowInterface(cboInterface, account.blogInterface);
    // Taken after the last field is filled: a snapshot made earlier would make an untouched
    // account look edited.
    MarkDetailsKept();
}

// Prepares a new account without creating one: the preset goes into the fields, and
// Context().accounts grows when SaveAccount runs with no row selected. The service box keeps its
// row until then, because SaveAccount reads the new account's type from it.
void TAccountsPage::cboNewAccountChange()
{
    const int index = cbonewaccount->currentIndex();
    if (index < 0 || index >= int(ServicePresets().size()))
        return;
    const TServicePreset &preset = ServicePresets()[size_t(index)];
    txtAccountPort->setValue(PresetPort);
    txtAccountUsername->clear();
    txtAccountPassword->clear();
    txtAccountName->setText(preset.name);
    txtAccountHost->setText(preset.host);
    txtAccountPath->setText(preset.path);
    chkTitleSupport->setChecked(preset.titleSupport);
    txtTitlePre->setText(preset.titlePrefix);
    txtTitleSuf->setText(preset.titleSufix);
    cboMoodSupport->setCurrentIndex(preset.moodSupport);
    txtMoodPrefix->setText(preset.moodPrefix);
    txtMoodSufix->setText(preset.moodSufix);
    cboMusicSupport->setCurrentIndex(preset.musicSupport);
    txtMusicPrefix->setText(preset.musicPrefix);
    txtMusicSufix->setText(preset.musicSufix);
    // A preset brings no interface of its own, so a new account starts with Blogger whatever the
    // previously shown account used. The Find and Check buttons can change it before the account
    // is saved.
    ShowInterface(cboInterface, BlogInterface::Blogger);

    txtAccountName->selectAll();
    gbAccountDetails->setEnabled(true);
    txtAccountName->setFocus();
    // The next Save creates a new account.
    SelectRow(lstAcounts, -1);
    // The preset's own values become the starting point, so choosing a service and leaving it
    // untouched is not reported as an unsaved account.
    MarkDetailsKept();
}

// The part of saving that a new and an existing account have in common. Name, host, port, path,
// user name and password are set by SaveAccount itself, since for an existing account they have to
// be handled around the comparison of password keys.
void TAccountsPage::StoreAccountDetails(tbloggeraccount &account) const
{
    account.SetMood(cboMoodSupport->currentIndex(), txtMoodPrefix->text(), txtMoodSufix->text());
    account.SetMusic(cboMusicSupport->currentIndex(), txtMusicPrefix->text(), txtMusicSufix->text());
    // The title texts are kept as the fields hold them, also when the service takes no title.
    account.SetTitle(chkTitleSupport->isChecked() ? 1 : 0, txtTitlePre->text(), txtTitleSuf->text());
    account.savePassword = chkSavePwd->isChecked();
    account.blogInterface = ChosenInterface(cboInterface);
}

void TAccountsPage::btnSaveAccountClick()
{
    SaveAccount();
}

// Stores the fields in the selected account, or in a new one when no row is selected. The checks
// come before the first change, so a false result means that the user was told what is missing and
// neither the accounts nor the list were touched.
bool TAccountsPage::SaveAccount()
{
    // A number typed into the spin box may not have become its value yet; this makes it so before
    // the port is checked and stored.
    txtAccountPort->interpretText();
    const auto missing = [this](const QString &text) {
        Context().prompts.Message(window(), tr("Missing data"), text);
        return false;
    };
    if (txtAccountName->text().isEmpty())
        return missing(tr("You must specify an account name"));
    if (txtAccountHost->text().isEmpty())
        return missing(tr("You must specify a host name"));
    if (txtAccountPath->text().isEmpty())
        return missing(tr("You must specify a path"));
    if (txtAccountPort->value() < 1)
        return missing(tr("You must specify a valid port number"));

    auto &accounts = Context().accounts;
    const int row = SelectedRow(lstAcounts);
    if (row < 0) {
        auto account = std::make_unique<tbloggeraccount>(txtAccountHost->text(), txtAccountPort->value(),
                                                         txtAccountPath->text(), txtAccountUsername->text());
        account->password = txtAccountPassword->text();
        account->name = txtAccountName->text();
        StoreAccountDetails(*account);
        account->type = cbonewaccount->currentIndex(); // -1 when created without a preset
        accounts.push_back(std::move(account));
        {
            // The account is already in the vector, so its new row gets the matching index: with
            // two accounts before, the new one is at index 2 and the list then counts 3, which
            // makes count() - 1 the row to select. With the signals blocked, the half-finished
            // state is not acted on.
            const QSignalBlocker blocker(lstAcounts);
            lstAcounts->addItem(txtAccountName->text());
        }
        SelectRow(lstAcounts, lstAcounts->count() - 1);
    } else {
        tbloggeraccount &account = *accounts[size_t(row)];
        // The key and the tick are read before the fields overwrite the account. Read later, both
        // would describe the new state, and neither a changed key nor a removed tick could be
        // noticed.
        const TCredentialKey formerKey = PasswordKey(account);
        const bool wasSaved = account.savePassword;
        account.name = txtAccountName->text();
        account.host = txtAccountHost->text();
        account.port = txtAccountPort->value();
        account.uri = txtAccountPath->text();
        account.username = txtAccountUsername->text();
        account.password = txtAccountPassword->text();
        StoreAccountDetails(account);
        lstAcounts->item(row)->setText(account.name);
        // The password saved under the former key goes once the new key holds it; one that could
        // not be read this run, and is not typed anew, stays where it is.
        const bool passwordKnown = !(account.passwordUnread && account.password.isEmpty());
        // The former key is forgotten at most once, even when both reasons apply. An example: the
        // key changes, the password could not be read and the field is empty. This branch is then
        // passed over and the former entry stays, unless "Save Password" went from ticked to
        // unticked, which the second branch handles.
        if (PasswordKey(account) != formerKey && passwordKnown && Context().forgetSavedPassword)
            Context().forgetSavedPassword(formerKey);
        // "Save Password" unticked: the password lives only in memory from now on, so the saved
        // one leaves the keyring too.
        else if (wasSaved && !account.savePassword && Context().forgetSavedPassword)
            Context().forgetSavedPassword(formerKey);
    }
    // Cleared after the type was taken from it, so that the next account does not inherit this
    // service's row as its type.
    cbonewaccount->setCurrentIndex(-1);
    MarkDetailsKept();
    if (Context().clearBlogs)
        Context().clearBlogs();
    return true;
}

bool TAccountsPage::HasUnsavedAccount() const
{
    return gbAccountDetails->isEnabled() && DetailsState() != m_keptDetails;
}

// Lists the fields as text in a fixed order, so two snapshots can be compared as plain lists,
// position by position. A new detail field has to be added here too, or a change to it alone would
// not count as unsaved.
QStringList TAccountsPage::DetailsState() const
{
    QStringList state;
    for (const QLineEdit *field :
         {txtAccountName, txtAccountUsername, txtAccountPassword, txtAccountHost, txtAccountPath, txtTitlePre,
          txtTitleSuf, txtMoodPrefix, txtMoodSufix, txtMusicPrefix, txtMusicSufix})
        state.append(field->text());
    // The port goes in as the text on show rather than as the value, so digits typed but not yet
    // interpreted already count as a change.
    state.append(txtAccountPort->text());
    for (const QCheckBox *box : {chkSavePwd, chkTitleSupport})
        state.append(box->isChecked() ? u"1"_s : u"0"_s);
    for (const QComboBox *level : {cboMoodSupport, cboMusicSupport, cboInterface})
        state.append(QString::number(level->currentIndex()));
    return state;
}

void TAccountsPage::btnDeleteAccClick()
{
    // Removes the account at the same index from the vector and from the list, which keeps the
    // remaining rows and accounts matched: deleting row 1 of three moves the third account to
    // index 1 in both.
    auto &accounts = Context().accounts;
    const int row = SelectedRow(lstAcounts);
    if (row < 0 || row >= int(accounts.size()))
        return;
    if (Context().prompts.Question(window(), tr("Confirm Account Deletion"),
                                   tr("Are you sure you wish to delete this account?"),
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    // The record leaves the list first and is freed only after the fetched blogs (which post
    // targets still point to) have been dropped.
    std::unique_ptr<tbloggeraccount> removed = std::move(accounts[size_t(row)]);
    accounts.erase(accounts.begin() + row);
    {
        const QSignalBlocker blocker(lstAcounts);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete lstAcounts->takeItem(row);
    }
    SelectRow(lstAcounts, -1);
    btnDeleteAcc->setEnabled(false);
    // The deleted account's values stay in the fields; only a change to them makes a new account.
    MarkDetailsKept();
    if (Context().forgetSavedPassword)
        Context().forgetSavedPassword(PasswordKey(*removed));
    if (Context().clearBlogs)
        Context().clearBlogs();
    // The details group stays enabled and keeps the deleted account's values.
}

void TAccountsPage::chkTitleSupportClick()
{
    const bool on = chkTitleSupport->isChecked();
    txtTitlePre->setEnabled(on);
    txtTitleSuf->setEnabled(on);
}

void TAccountsPage::btnFindFromAddressClick()
{
    // The button that starts the search also stops it. This branch is reached by a second click,
    // handled while FindEndpoint is still running further up the stack. It merely sets the flag
    // that search watches; the first call then returns and tidies up. Disabling the button shows
    // that the click was taken, and HoldAccountControls(false) enables it again.
    if (m_finding) {
        m_stopFinding = true;
        btnFindFromAddress->setEnabled(false);
        return;
    }
    const std::optional<QString> typed = Context().prompts.Input(
        window(), tr("Find from Address"), tr("The blog's web address:"), QString(), false);
    if (!typed || typed->trimmed().isEmpty())
        return;

    // The window stays alive during the fetches; what would change the account under the search
    // waits for its end.
    m_finding = true;
    // Called after m_finding is set, because HoldAccountControls reads the flag to decide which
    // button stays usable. The other way round, the Stop button would be disabled for the whole
    // search.
    HoldAccountControls(true);
    m_stopFinding = false;
    btnFindFromAddress->setText(tr("Stop"));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The search holds a pointer to m_stopFinding, so a click on Stop reaches it while it runs.
    // The flag was set to false beforehand; a value left from an earlier stopped run would
    // otherwise still be there.
    TEndpointSearch search{Context().settings, {}, &m_stopFinding, {}};
    search.progress = [this](const QString &step) { lblFindProgress->setText(step); };
    const TBloggerEndpoint endpoint = FindEndpoint(*typed, search);
    QApplication::restoreOverrideCursor();
    btnFindFromAddress->setText(tr("&Find from Address"));
    m_finding = false;
    HoldAccountControls(false);

    // Looked at before the result: after a stop, neither an error nor an endpoint found in the
    // meantime is used, and the fields stay as they were.
    if (m_stopFinding) {
        lblFindProgress->setText(tr("Stopped"));
        return;
    }
    if (!endpoint.Ok()) {
        lblFindProgress->clear();
        Context().prompts.Message(window(), tr("Find from Address"), endpoint.error);
        return;
    }
    // An account speaks https on port 443 and http on every other port.
    if (endpoint.secure != (endpoint.port == 443)) {
        lblFindProgress->clear();
        Context().prompts.Message(
            window(), tr("Find from Address"),
            tr("The blog's %5 interface is at %1://%2:%3%4, which an account cannot reach: it uses https "
               "on port 443 and http on every other port.")
                .arg(endpoint.secure ? u"https"_s : u"http"_s, endpoint.host, QString::number(endpoint.port),
                     endpoint.path, InterfaceCaption(endpoint.blogInterface)));
        return;
    }
    // The find fills in fields and leaves the account itself alone. Until SaveAccount runs, the
    // new address counts as an unsaved change wherever it differs from the snapshot.
    txtAccountHost->setText(endpoint.host);
    txtAccountPort->setValue(endpoint.port);
    txtAccountPath->setText(endpoint.path);
    ShowInterface(cboInterface, endpoint.blogInterface);
    lblFindProgress->setText(
        tr("Found the %1 interface; Save keeps it").arg(InterfaceCaption(endpoint.blogInterface)));
}

// Locks the page for a query and frees it afterwards. The caller has to set m_finding or
// m_checking before holding and clear it before releasing. During a find, for example,
// btnFindFromAddress stays enabled through m_finding, while btnCheck is disabled because
// m_checking is false.
void TAccountsPage::HoldAccountControls(bool hold)
{
    for (QWidget *control : {static_cast<QWidget *>(lstAcounts), static_cast<QWidget *>(btnDeleteAcc),
                             static_cast<QWidget *>(cbonewaccount), static_cast<QWidget *>(btnSaveAccount)})
        control->setEnabled(!hold);
    // One question to the network at a time: the running one's button stays, as its Stop.
    btnCheck->setEnabled(!hold || m_checking);
    btnFindFromAddress->setEnabled(!hold || m_finding);
    // The loop above has just enabled Delete along with the rest; without a current row there is
    // nothing to delete, so it is disabled again.
    if (!hold)
        btnDeleteAcc->setEnabled(lstAcounts->currentRow() >= 0);
}

void TAccountsPage::btnCheckClick()
{
    // Works as in btnFindFromAddressClick: a second click during the query asks it to stop. Both
    // queries can share m_stopFinding because HoldAccountControls lets one run at a time.
    if (m_checking) {
        m_stopFinding = true;
        btnCheck->setEnabled(false);
        return;
    }
    txtAccountPort->interpretText();
    const QString host = txtAccountHost->text().trimmed();
    const int port = txtAccountPort->value();
    if (host.isEmpty() || txtAccountPath->text().isEmpty() || port < 1) {
        Context().prompts.Message(
            window(), tr("Check"),
            tr("Host, port and path must be filled in before the endpoint can be asked"));
        return;
    }
    // Built from what the fields show, not from the stored account, so an address can be checked
    // before it is saved. The account's user name and password are not passed to the query.
    const QString url = AccountEndpointAddress(host, port, txtAccountPath->text());

    m_checking = true;
    m_stopFinding = false;
    HoldAccountControls(true);
    btnCheck->setText(tr("Stop"));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    TEndpointSearch search{Context().settings, {}, &m_stopFinding, {}};
    search.progress = [this](const QString &step) { lblFindProgress->setText(step); };
    const TEndpointOffer offer = AskEndpointOffer(url, search);
    QApplication::restoreOverrideCursor();
    btnCheck->setText(tr("Ch&eck"));
    m_checking = false;
    HoldAccountControls(false);

    if (m_stopFinding) {
        lblFindProgress->setText(tr("Stopped"));
        return;
    }
    lblFindProgress->clear();
    // Read once the query is over: the interface box is not locked meanwhile, and the answer
    // should be compared with what it shows now.
    const BlogInterface used = ChosenInterface(cboInterface);
    // The answer is sorted in stages: no XML-RPC reply at all, a reply without a method list, and
    // a list that may name no interface known here. In the first two cases the interfaces cannot
    // be judged, so no switch is proposed.
    if (!offer.answered) {
        Context().prompts.Message(window(), tr("Check"),
                                  tr("%1 does not answer as an XML-RPC endpoint: %2").arg(url, offer.error));
        return;
    }
    if (!offer.listed) {
        Context().prompts.Message(window(), tr("Check"),
                                  tr("%1 answers XML-RPC but does not list its methods, so which interfaces "
                                     "it offers is not known. "
                                     "This account uses the %2 interface.")
                                      .arg(url, InterfaceCaption(used)));
        return;
    }
    QStringList names;
    for (BlogInterface blogInterface : offer.interfaces)
        names << InterfaceCaption(blogInterface);
    const QString offered =
        names.isEmpty()
            ? tr("%1 offers none of the interfaces the program speaks (Blogger, MetaWeblog, WordPress).")
                  .arg(url)
        : names.size() == 1 ? tr("%1 offers the %2 interface.").arg(url, names.constFirst())
                            : tr("%1 offers the %2 interfaces.").arg(url, names.join(u", "_s));
    const QString uses = tr("This account uses the %1 interface.").arg(InterfaceCaption(used));
    const bool usedOffered =
        std::find(offer.interfaces.begin(), offer.interfaces.end(), used) != offer.interfaces.end();
    const BlogInterface best = BestInterface(offer.interfaces);
    // A switch is proposed when the interface in use is not among those offered and there is
    // another to move to. An account on Blogger whose endpoint offers WordPress alone gets the
    // question; if Blogger is offered too, the user is just told, even if best is a different one.
    // The test for an empty list also keeps best from being used when there was nothing to choose
    // from.
    if (usedOffered || offer.interfaces.empty()) {
        Context().prompts.Message(window(), tr("Check"), offered + u' ' + uses);
        return;
    }
    // A Yes changes the interface box and nothing else; the account takes the new interface when
    // it is saved.
    if (Context().prompts.Question(window(), tr("Check"),
                                   offered + u' ' + uses +
                                       tr(" Switch it to the %1 interface?").arg(InterfaceCaption(best)),
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        ShowInterface(cboInterface, best);
}
