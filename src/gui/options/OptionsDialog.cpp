#include "gui/options/OptionsDialog.h"

#include "gui/widgets/XmlTextValidator.h"

#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/ScrollText.h"
#include "core/store/ServicePresets.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/UserPrompts.h"
#include "core/common/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The selected line of a single-selection list, or -1.
int SelectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

// Changes the selection of a list without running the list's click handler, which reacts to the
// user's selections only.
void SelectRow(QListWidget *list, int row)
{
    const QSignalBlocker blocker(list);
    if (row < 0)
        list->clearSelection();
    else
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QLabel *BuddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *MaskedEdit()
{
    auto *edit = new QLineEdit;
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(u"lineedit-password-character: 42"_s); // "*"
    return edit;
}

QComboBox *SupportLevelList()
{
    auto *list = new QComboBox;
    list->addItems({u"None"_s, u"In the Title"_s, u"In the Body"_s});
    return list;
}

// The item index for a stored support level; a level the list does not offer acts as None.
int SupportIndex(int level)
{
    return level >= 0 && level <= 2 ? level : 0;
}

// Lines of a multi-line text field; an empty field has no lines.
QStringList TextLines(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

const QStringList &CreditLines()
{
    static const QStringList lines{
        u"Quillstep"_s,
        QString(),
        u"One entry, every blog."_s,
        QString(),
        u"Written by the Quillstep developers"_s,
        QString(),
        u"Built on"_s,
        u"Qt"_s,
        u"QScintilla"_s,
        u"libcurl"_s,
        u"QtKeychain"_s,
        u"Hunspell"_s,
        QString(),
        u"Thank you for blogging with Quillstep!"_s,
    };
    return lines;
}

} // namespace

template <typename Body>
void TfrmOptions::Guard(Body &&body)
{
    RunGuarded(m_context.prompts, this, std::forward<Body>(body));
}

TfrmOptions::TfrmOptions(OptionsContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    PrepareIconTheme(); // the service pictures live in the program's resources
    setWindowTitle(u"Configure Quillstep"_s);
    setModal(true);

    pcOptions = new QTabWidget;
    tsAccounts = new QWidget;
    tsAddressBook = new QWidget;
    tsOptions = new QWidget;
    tsAbout = new QWidget;
    pcOptions->addTab(tsAccounts, u"Accounts"_s);
    pcOptions->addTab(tsAddressBook, u"Address Book"_s);
    pcOptions->addTab(tsOptions, u"Options"_s);
    pcOptions->addTab(tsAbout, u"About"_s);

    CreateAccountsPage();
    CreateAddressBookPage();
    CreateOptionsPage();
    CreateAboutPage();

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnOk->setText(u"OK"_s);
    btnCancel->setText(u"Cancel"_s);
    btnOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions);
    layout->addWidget(buttons);
    // A fixed border: the dialog keeps the size its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every text typed here ends up in a stored file; characters it cannot carry never get in.
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        if (!qobject_cast<QAbstractSpinBox *>(field->parentWidget()))
            field->setValidator(new TXmlTextValidator(field));
    }

    tsAbout->installEventFilter(this);
}

TfrmOptions::~TfrmOptions() = default;

// ---------------------------------------------------------------------------------------------
// Building the pages

void TfrmOptions::CreateAccountsPage()
{
    lstAcounts = new QListWidget;
    lstAcounts->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAcounts->setAccessibleName(u"Accounts"_s);
    btnDeleteAcc = new QPushButton(u"Delete"_s);
    btnDeleteAcc->setAutoDefault(false);
    cbonewaccount = new QComboBox;
    for (const ServicePreset &preset : ServicePresets()) {
        const int type = int(cbonewaccount->count());
        cbonewaccount->addItem(preset.showsIcon ? ServicePicture(type) : QIcon(), preset.listText);
    }
    cbonewaccount->setCurrentIndex(-1);
    cbonewaccount->setPlaceholderText(u"(choose a service)"_s);

    txtAccountName = new QLineEdit;
    txtAccountUsername = new QLineEdit;
    txtAccountPassword = MaskedEdit();
    chkSavePwd = new QCheckBox(u"Save Password"_s);
    txtAccountHost = new QLineEdit;
    txtAccountPort = new TSpinEdit(LowestPort, HighestPort);
    txtAccountPort->setValue(80);
    txtAccountPath = new QLineEdit;
    chkTitleSupport = new QCheckBox(u"Title Support"_s);
    txtTitlePre = new QLineEdit;
    txtTitleSuf = new QLineEdit;
    cboMoodSupport = SupportLevelList();
    txtMoodPrefix = new QLineEdit;
    txtMoodSufix = new QLineEdit;
    cboMusicSupport = SupportLevelList();
    txtMusicPrefix = new QLineEdit;
    txtMusicSufix = new QLineEdit;
    btnSaveAccount = new QPushButton(u"Save"_s);
    btnSaveAccount->setAutoDefault(false);

    // The prefix and suffix labels repeat; their fields are told apart by the row they are on.
    txtTitlePre->setAccessibleName(u"Title Prefix"_s);
    txtTitleSuf->setAccessibleName(u"Title Suffix"_s);
    txtMoodPrefix->setAccessibleName(u"Mood Prefix"_s);
    txtMoodSufix->setAccessibleName(u"Mood Suffix"_s);
    txtMusicPrefix->setAccessibleName(u"Music Prefix"_s);
    txtMusicSufix->setAccessibleName(u"Music Suffix"_s);

    gbAccountDetails = new QGroupBox(u"Account Details"_s);
    auto *grid = new QGridLayout(gbAccountDetails);
    grid->addWidget(BuddyLabel(u"Name"_s, txtAccountName), 0, 0);
    grid->addWidget(txtAccountName, 0, 1, 1, 5);
    grid->addWidget(BuddyLabel(u"Username"_s, txtAccountUsername), 1, 0);
    grid->addWidget(txtAccountUsername, 1, 1, 1, 5);
    grid->addWidget(BuddyLabel(u"Password"_s, txtAccountPassword), 2, 0);
    grid->addWidget(txtAccountPassword, 2, 1, 1, 3);
    grid->addWidget(chkSavePwd, 2, 4, 1, 2);
    grid->addWidget(BuddyLabel(u"Host"_s, txtAccountHost), 3, 0);
    grid->addWidget(txtAccountHost, 3, 1, 1, 3);
    grid->addWidget(BuddyLabel(u"Port"_s, txtAccountPort), 3, 4);
    grid->addWidget(txtAccountPort, 3, 5);
    grid->addWidget(BuddyLabel(u"Path"_s, txtAccountPath), 4, 0);
    grid->addWidget(txtAccountPath, 4, 1, 1, 5);
    const auto affixRow = [grid](int row, QWidget *lead, QLineEdit *prefix, QLineEdit *sufix) {
        grid->addWidget(lead, row, 0, 1, 2);
        grid->addWidget(BuddyLabel(u"Prefix"_s, prefix), row, 2);
        grid->addWidget(prefix, row, 3);
        grid->addWidget(BuddyLabel(u"Suffix"_s, sufix), row, 4);
        grid->addWidget(sufix, row, 5);
    };
    affixRow(5, chkTitleSupport, txtTitlePre, txtTitleSuf);
    auto *moodLine = new QHBoxLayout;
    moodLine->addWidget(BuddyLabel(u"Mood"_s, cboMoodSupport));
    moodLine->addWidget(cboMoodSupport, 1);
    auto *moodLead = new QWidget;
    moodLead->setLayout(moodLine);
    moodLine->setContentsMargins(0, 0, 0, 0);
    affixRow(6, moodLead, txtMoodPrefix, txtMoodSufix);
    auto *musicLine = new QHBoxLayout;
    musicLine->addWidget(BuddyLabel(u"Music"_s, cboMusicSupport));
    musicLine->addWidget(cboMusicSupport, 1);
    auto *musicLead = new QWidget;
    musicLead->setLayout(musicLine);
    musicLine->setContentsMargins(0, 0, 0, 0);
    affixRow(7, musicLead, txtMusicPrefix, txtMusicSufix);
    grid->setRowStretch(8, 1);
    grid->addWidget(btnSaveAccount, 9, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(lstAcounts, 1);
    left->addWidget(btnDeleteAcc);
    left->addSpacing(8);
    left->addWidget(BuddyLabel(u"Create New Account:"_s, cbonewaccount));
    left->addWidget(cbonewaccount);

    auto *page = new QHBoxLayout(tsAccounts);
    page->addLayout(left);
    page->addWidget(gbAccountDetails, 1);
    lstAcounts->setMinimumWidth(160);
    gbAccountDetails->setMinimumWidth(460);

    connect(lstAcounts, &QListWidget::itemSelectionChanged, this, [this] { Guard([this] { lstAcountsClick(); }); });
    connect(cbonewaccount, &QComboBox::activated, this, [this] { Guard([this] { cboNewAccountChange(); }); });
    connect(btnSaveAccount, &QPushButton::clicked, this, [this] { Guard([this] { btnSaveAccountClick(); }); });
    connect(btnDeleteAcc, &QPushButton::clicked, this, [this] { Guard([this] { btnDeleteAccClick(); }); });
    connect(chkTitleSupport, &QCheckBox::toggled, this, [this] { Guard([this] { chkTitleSupportClick(); }); });
    chkTitleSupportClick();
}

QStringList TfrmOptions::AddressBookHelp()
{
    return {u"The address book allows you to map names"_s,
            u"to any combination of their LiveJournal"_s,
            u"account, Modblog account or a URL."_s,
            QString(),
            u"Posting is intelligent, so <lj user> tags will be"_s,
            u"used on LiveJournal and a link to the"_s,
            u"LiveJournal account generated on other sites"_s,
            u"and so on."_s,
            QString(),
            u"Insert <ab-myfriend> to map a link in a blog"_s,
            u"entry to myfriend's accounts."_s};
}

void TfrmOptions::CreateAddressBookPage()
{
    lstAddresses = new QListWidget;
    lstAddresses->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAddresses->setAccessibleName(u"Address Book"_s);
    lstAddresses->setMinimumWidth(160);
    btnAbDelete = new QPushButton(u"Delete"_s);
    btnAbNew = new QPushButton(u"New"_s);
    btnAbDelete->setAutoDefault(false);
    btnAbNew->setAutoDefault(false);

    memABHelp = new QLabel(AddressBookHelp().join(u'\n'));
    memABHelp->setTextFormat(Qt::PlainText);
    memABHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtABName = new QLineEdit;
    txtABLiveJournal = new QLineEdit;
    txtABModblog = new QLineEdit;
    txtABURL = new QLineEdit;
    btnABSave = new QPushButton(u"Save"_s);
    btnABSave->setAutoDefault(false);

    gbEntry = new QGroupBox(u"Address Book Entry  "_s);
    auto *grid = new QGridLayout(gbEntry);
    grid->addWidget(memABHelp, 0, 0, 1, 2);
    grid->setRowMinimumHeight(1, 8);
    grid->addWidget(BuddyLabel(u"Name"_s, txtABName), 2, 0);
    grid->addWidget(txtABName, 2, 1);
    grid->addWidget(BuddyLabel(u"LiveJournal"_s, txtABLiveJournal), 3, 0);
    grid->addWidget(txtABLiveJournal, 3, 1);
    grid->addWidget(BuddyLabel(u"Modblog"_s, txtABModblog), 4, 0);
    grid->addWidget(txtABModblog, 4, 1);
    grid->addWidget(BuddyLabel(u"URL"_s, txtABURL), 5, 0);
    grid->addWidget(txtABURL, 5, 1);
    grid->setRowStretch(6, 1);
    grid->addWidget(btnABSave, 7, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(btnAbNew);
    buttonsRow->addWidget(btnAbDelete);
    auto *left = new QVBoxLayout;
    left->addWidget(lstAddresses, 1);
    left->addLayout(buttonsRow);

    auto *page = new QHBoxLayout(tsAddressBook);
    page->addLayout(left);
    page->addWidget(gbEntry, 1);

    connect(lstAddresses, &QListWidget::itemSelectionChanged, this, [this] { Guard([this] { lstAddressesClick(); }); });
    connect(btnAbNew, &QPushButton::clicked, this, [this] { Guard([this] { btnAbNewClick(); }); });
    connect(btnABSave, &QPushButton::clicked, this, [this] { Guard([this] { btnABSaveClick(); }); });
    connect(btnAbDelete, &QPushButton::clicked, this, [this] { Guard([this] { btnAbDeleteClick(); }); });
}

void TfrmOptions::CreateOptionsPage()
{
    chkLoadDraft = new QCheckBox(u"Load draft.blog on start"_s);
    chkNewBlogOnPost = new QCheckBox(u"New Blog on Post"_s);
    txtLogLevel = new TSpinEdit(1, 100);
    gbGeneral = new QGroupBox(u"General Options  "_s);
    auto *general = new QGridLayout(gbGeneral);
    general->addWidget(chkLoadDraft, 0, 0, 1, 2);
    general->addWidget(chkNewBlogOnPost, 1, 0, 1, 2);
    general->addWidget(BuddyLabel(u"Log Level"_s, txtLogLevel), 2, 0);
    general->addWidget(txtLogLevel, 2, 1);
    general->setColumnStretch(2, 1);
    general->setRowStretch(3, 1);

    cboDictionaries = new QComboBox; // a list to choose from, no typing
    cbSpellAuto = new QCheckBox(u"Auto Spell Check"_s);
    cbSpellIgnoreSingle = new QCheckBox(u"Ignore Single Characters"_s);
    cbSpellIgnorenum = new QCheckBox(u"Ignore Words with Numbers"_s);
    cbSpellApos = new QCheckBox(u"Trim Apostrophes"_s);
    gbSpelling = new QGroupBox(u"Spell Checking"_s);
    auto *spelling = new QGridLayout(gbSpelling);
    spelling->addWidget(BuddyLabel(u"Dictionary"_s, cboDictionaries), 0, 0);
    spelling->addWidget(cboDictionaries, 0, 1);
    spelling->addWidget(cbSpellAuto, 1, 0, 1, 2);
    spelling->addWidget(cbSpellIgnoreSingle, 2, 0, 1, 2);
    spelling->addWidget(cbSpellIgnorenum, 3, 0, 1, 2);
    spelling->addWidget(cbSpellApos, 4, 0, 1, 2);
    spelling->setColumnStretch(1, 1);

    chkUseProxy = new QCheckBox(u"Use Proxy Server"_s);
    txtProxyHost = new QLineEdit;
    txtProxyPort = new TSpinEdit(LowestPort, HighestPort);
    chkBasicAuth = new QCheckBox(u"Basic Authentication"_s);
    txtProxyUsername = new QLineEdit;
    txtProxyPassword = MaskedEdit();
    gbProxy = new QGroupBox(u"Proxy Server  "_s);
    auto *proxy = new QGridLayout(gbProxy);
    proxy->addWidget(chkUseProxy, 0, 0, 1, 4);
    proxy->addWidget(BuddyLabel(u"Host"_s, txtProxyHost), 1, 0);
    proxy->addWidget(txtProxyHost, 1, 1);
    proxy->addWidget(BuddyLabel(u"Port"_s, txtProxyPort), 1, 2);
    proxy->addWidget(txtProxyPort, 1, 3);
    proxy->addWidget(chkBasicAuth, 2, 0, 1, 4);
    proxy->addWidget(BuddyLabel(u"Username"_s, txtProxyUsername), 3, 0);
    proxy->addWidget(txtProxyUsername, 3, 1, 1, 3);
    proxy->addWidget(BuddyLabel(u"Password"_s, txtProxyPassword), 4, 0);
    proxy->addWidget(txtProxyPassword, 4, 1, 1, 3);
    proxy->setColumnStretch(1, 1);

    memStyleSheet = new QPlainTextEdit;
    memStyleSheet->setLineWrapMode(QPlainTextEdit::NoWrap);
    memStyleSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memStyleSheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memStyleSheet->setAccessibleName(u"Style Sheet"_s);
    memStyleSheet->setTabChangesFocus(true);
    gbStyleSheet = new QGroupBox(u"Style Sheet"_s);
    auto *style = new QVBoxLayout(gbStyleSheet);
    style->addWidget(memStyleSheet);

    auto *page = new QGridLayout(tsOptions);
    page->addWidget(gbGeneral, 0, 0);
    page->addWidget(gbSpelling, 0, 1);
    page->addWidget(gbProxy, 1, 0);
    page->addWidget(gbStyleSheet, 1, 1);
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);

    connect(chkUseProxy, &QCheckBox::toggled, this, [this] { Guard([this] { chkUseProxyClick(); }); });
    connect(chkBasicAuth, &QCheckBox::toggled, this, [this] { Guard([this] { chkBasicAuthClick(); }); });
}

void TfrmOptions::CreateAboutPage()
{
    imgProgram = new QLabel;
    imgProgram->setPixmap(ProgramPicture().pixmap(64, 64));
    imgProgram->setFixedSize(64, 64);
    imgProgram->setAccessibleName(u"Quillstep"_s);
    lblTitle = new QLabel(u"Quillstep: one entry, every blog"_s);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(u"Version: "_s);
    lblHome = new TLinkLabel(u"Quillstep Home Page"_s);
    lblHome->setAlignment(Qt::AlignCenter);
    lblHome->setToolTip(QuillstepHomePage.toString());
    scrollCredits = new TScrollText;
    scrollCredits->SetLines(CreditLines());
    scrollCredits->setAccessibleName(u"Credits"_s);
    gbCredits = new QGroupBox(u"Credits  "_s);
    auto *credits = new QVBoxLayout(gbCredits);
    credits->addWidget(scrollCredits);

    auto *heading = new QHBoxLayout;
    heading->addWidget(imgProgram);
    auto *headingText = new QVBoxLayout;
    headingText->addWidget(lblTitle);
    headingText->addWidget(lblVersion);
    heading->addLayout(headingText, 1);

    auto *page = new QVBoxLayout(tsAbout);
    page->addLayout(heading);
    page->addWidget(lblHome, 0, Qt::AlignHCenter);
    page->addWidget(gbCredits, 1);

    connect(lblHome, &TLinkLabel::clicked, this, [this] { Guard([this] { lblHomeClick(); }); });
}

// ---------------------------------------------------------------------------------------------
// Settings transfer

void TfrmOptions::FillOptionsDialog()
{
    // Accounts page.
    {
        const QSignalBlocker blocker(lstAcounts);
        lstAcounts->clear();
        for (const auto &account : m_context.accounts)
            lstAcounts->addItem(account->name);
    }
    SelectRow(lstAcounts, -1);
    gbAccountDetails->setEnabled(false);
    cbonewaccount->setCurrentIndex(-1);
    btnDeleteAcc->setEnabled(false);

    // Address Book page.
    {
        const QSignalBlocker blocker(lstAddresses);
        lstAddresses->clear();
        for (const auto &entry : m_context.addressBook.entries)
            lstAddresses->addItem(entry->name);
    }
    SelectRow(lstAddresses, -1);
    gbEntry->setEnabled(false);
    btnAbDelete->setEnabled(false);

    // Proxy group.
    const AppSettings &settings = m_context.settings;
    chkUseProxy->setChecked(settings.proxyUse);
    txtProxyHost->setText(settings.proxyHost);
    txtProxyPort->setValue(settings.proxyPort);
    chkBasicAuth->setChecked(settings.basicAuthUse);
    txtProxyUsername->setText(settings.basicAuthUsername);
    txtProxyPassword->setText(settings.basicAuthPassword);
    chkUseProxyClick();

    // Style sheet.
    memStyleSheet->setPlainText(m_context.styleSheet.join(u'\n'));

    // General group.
    txtLogLevel->setValue(settings.logLevel);
    chkLoadDraft->setChecked(settings.loadOnStart);
    chkNewBlogOnPost->setChecked(settings.newOnPost);

    // Dictionaries: the stored one when listed (exact match), otherwise the first.
    cboDictionaries->clear();
    if (m_context.listDictionaries)
        cboDictionaries->addItems(m_context.listDictionaries());
    const int stored = int(cboDictionaries->findText(settings.dictionary, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cboDictionaries->setCurrentIndex(cboDictionaries->count() == 0 ? -1 : (stored >= 0 ? stored : 0));

    // Spelling flags.
    cbSpellAuto->setChecked(m_context.spelling.autoSpellCheck);
    cbSpellIgnoreSingle->setChecked(m_context.spelling.ignoreSingleChars);
    cbSpellIgnorenum->setChecked(m_context.spelling.ignoreWordsWithNumbers);
    cbSpellApos->setChecked(m_context.spelling.trimApostrophes);
}

void TfrmOptions::ApplyOptionsDialog()
{
    // Number fields may still hold text being typed: settle them to what they show.
    txtProxyPort->interpretText();
    txtLogLevel->interpretText();

    m_context.addressBook.Sort();
    if (m_context.fillAddressCompletion)
        m_context.fillAddressCompletion();

    AppSettings &settings = m_context.settings;
    settings.proxyUse = chkUseProxy->isChecked();
    settings.proxyHost = txtProxyHost->text();
    settings.proxyPort = txtProxyPort->value();
    settings.basicAuthUse = chkBasicAuth->isChecked();
    settings.basicAuthUsername = txtProxyUsername->text();
    settings.basicAuthPassword = txtProxyPassword->text();

    m_context.styleSheet = TextLines(memStyleSheet->toPlainText());

    settings.logLevel = txtLogLevel->value();
    settings.loadOnStart = chkLoadDraft->isChecked();
    settings.newOnPost = chkNewBlogOnPost->isChecked();

    if (cboDictionaries->currentIndex() >= 0) {
        settings.dictionary = cboDictionaries->currentText();
        if (m_context.openDictionary)
            m_context.openDictionary(settings.dictionary);
    }

    SpellFlags &spelling = m_context.spelling;
    spelling.autoSpellCheck = cbSpellAuto->isChecked();
    spelling.ignoreSingleChars = cbSpellIgnoreSingle->isChecked();
    spelling.ignoreWordsWithNumbers = cbSpellIgnorenum->isChecked();
    spelling.trimApostrophes = cbSpellApos->isChecked();

    // Without an open dictionary there is nothing to check against while typing.
    const bool open = m_context.dictionaryOpen && m_context.dictionaryOpen();
    if (!open)
        spelling.autoSpellCheck = false;
    if (m_context.spellingApplied)
        m_context.spellingApplied(open);
}

// ---------------------------------------------------------------------------------------------
// Accounts page

void TfrmOptions::lstAcountsClick()
{
    const bool selected = SelectedRow(lstAcounts) >= 0;
    gbAccountDetails->setEnabled(selected);
    btnDeleteAcc->setEnabled(selected);
    if (selected)
        ShowAccountDetails();
}

void TfrmOptions::ShowAccountDetails()
{
    const int row = SelectedRow(lstAcounts);
    if (row < 0 || row >= int(m_context.accounts.size()))
        return;
    const tbloggeraccount &account = *m_context.accounts[size_t(row)];
    txtAccountName->setText(account.name);
    txtAccountHost->setText(account.host);
    txtAccountPath->setText(account.uri);
    txtAccountPort->setValue(account.port);
    txtAccountUsername->setText(account.username);
    txtAccountPassword->setText(account.password);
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
}

void TfrmOptions::cboNewAccountChange()
{
    const int index = cbonewaccount->currentIndex();
    if (index < 0 || index >= int(ServicePresets().size()))
        return;
    const ServicePreset &preset = ServicePresets()[size_t(index)];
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

    txtAccountName->selectAll();
    gbAccountDetails->setEnabled(true);
    txtAccountName->setFocus();
    // The next Save creates a new account.
    SelectRow(lstAcounts, -1);
}

void TfrmOptions::StoreAccountDetails(tbloggeraccount &account) const
{
    account.SetMood(cboMoodSupport->currentIndex(), txtMoodPrefix->text(), txtMoodSufix->text());
    account.SetMusic(cboMusicSupport->currentIndex(), txtMusicPrefix->text(), txtMusicSufix->text());
    // The title texts are kept as the fields hold them, also when the service takes no title.
    account.SetTitle(chkTitleSupport->isChecked() ? 1 : 0, txtTitlePre->text(), txtTitleSuf->text());
    account.savePassword = chkSavePwd->isChecked();
}

void TfrmOptions::btnSaveAccountClick()
{
    txtAccountPort->interpretText();
    const auto missing = [this](const QString &text) {
        m_context.prompts.Message(this, u"Missing data"_s, text);
    };
    if (txtAccountName->text().isEmpty())
        return missing(u"You must specify an account name"_s);
    if (txtAccountHost->text().isEmpty())
        return missing(u"You must specify a host name"_s);
    if (txtAccountPath->text().isEmpty())
        return missing(u"You must specify a path"_s);
    if (txtAccountPort->value() < 1)
        return missing(u"You must specify a valid port number"_s);

    const int row = SelectedRow(lstAcounts);
    if (row < 0) {
        auto account = std::make_unique<tbloggeraccount>(txtAccountHost->text(), txtAccountPort->value(),
                                                         txtAccountPath->text(), txtAccountUsername->text());
        account->password = txtAccountPassword->text();
        account->name = txtAccountName->text();
        StoreAccountDetails(*account);
        account->type = cbonewaccount->currentIndex(); // -1 when created without a preset
        m_context.accounts.push_back(std::move(account));
        {
            const QSignalBlocker blocker(lstAcounts);
            lstAcounts->addItem(txtAccountName->text());
        }
        SelectRow(lstAcounts, lstAcounts->count() - 1);
    } else {
        tbloggeraccount &account = *m_context.accounts[size_t(row)];
        account.name = txtAccountName->text();
        account.host = txtAccountHost->text();
        account.port = txtAccountPort->value();
        account.uri = txtAccountPath->text();
        account.username = txtAccountUsername->text();
        account.password = txtAccountPassword->text();
        StoreAccountDetails(account);
        lstAcounts->item(row)->setText(account.name);
    }
    cbonewaccount->setCurrentIndex(-1);
    if (m_context.clearBlogs)
        m_context.clearBlogs();
}

void TfrmOptions::btnDeleteAccClick()
{
    const int row = SelectedRow(lstAcounts);
    if (row < 0 || row >= int(m_context.accounts.size()))
        return;
    if (m_context.prompts.Question(this, u"Confirm Account Deletion"_s,
                                   u"Are you sure you wish to delete this account?"_s,
                                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // The record leaves the list first and is freed only after the fetched blogs (which post
    // targets still point to) have been dropped.
    std::unique_ptr<tbloggeraccount> removed = std::move(m_context.accounts[size_t(row)]);
    m_context.accounts.erase(m_context.accounts.begin() + row);
    {
        const QSignalBlocker blocker(lstAcounts);
        delete lstAcounts->takeItem(row);
    }
    SelectRow(lstAcounts, -1);
    btnDeleteAcc->setEnabled(false);
    if (m_context.clearBlogs)
        m_context.clearBlogs();
    // The details group stays enabled and keeps the deleted account's values.
}

void TfrmOptions::chkTitleSupportClick()
{
    const bool on = chkTitleSupport->isChecked();
    txtTitlePre->setEnabled(on);
    txtTitleSuf->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------
// Address Book page

void TfrmOptions::lstAddressesClick()
{
    const int row = SelectedRow(lstAddresses);
    if (row < 0 || row >= int(m_context.addressBook.entries.size())) {
        gbEntry->setEnabled(false);
        btnAbDelete->setEnabled(false);
        return;
    }
    const TAddressBookEntry &entry = *m_context.addressBook.entries[size_t(row)];
    txtABName->setText(entry.name);
    txtABLiveJournal->setText(entry.liveJournal);
    txtABModblog->setText(entry.modblog);
    txtABURL->setText(entry.url);
    gbEntry->setEnabled(true);
    btnAbDelete->setEnabled(true);
}

void TfrmOptions::btnAbNewClick()
{
    SelectRow(lstAddresses, -1);
    txtABName->setText(u"New User"_s);
    txtABLiveJournal->clear();
    txtABModblog->clear();
    txtABURL->clear();
    gbEntry->setEnabled(true);
    txtABName->setFocus();
}

void TfrmOptions::btnABSaveClick()
{
    const int row = SelectedRow(lstAddresses);
    if (row < 0) {
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = txtABName->text();
        entry->liveJournal = txtABLiveJournal->text();
        entry->modblog = txtABModblog->text();
        entry->url = txtABURL->text();
        m_context.addressBook.entries.push_back(std::move(entry));
        {
            const QSignalBlocker blocker(lstAddresses);
            lstAddresses->addItem(txtABName->text());
        }
        SelectRow(lstAddresses, lstAddresses->count() - 1);
        btnAbDelete->setEnabled(true);
    } else {
        TAddressBookEntry &entry = *m_context.addressBook.entries[size_t(row)];
        entry.name = txtABName->text();
        entry.liveJournal = txtABLiveJournal->text();
        entry.modblog = txtABModblog->text();
        entry.url = txtABURL->text();
        lstAddresses->item(row)->setText(entry.name);
    }
}

void TfrmOptions::btnAbDeleteClick()
{
    const int row = SelectedRow(lstAddresses);
    if (row < 0 || row >= int(m_context.addressBook.entries.size()))
        return;
    m_context.addressBook.entries.erase(m_context.addressBook.entries.begin() + row);
    {
        const QSignalBlocker blocker(lstAddresses);
        delete lstAddresses->takeItem(row);
    }
    SelectRow(lstAddresses, -1);
    txtABName->clear();
    txtABLiveJournal->clear();
    txtABModblog->clear();
    txtABURL->clear();
    gbEntry->setEnabled(false);
    btnAbDelete->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Options and About pages

void TfrmOptions::chkUseProxyClick()
{
    const bool use = chkUseProxy->isChecked();
    txtProxyHost->setEnabled(use);
    txtProxyPort->setEnabled(use);
    chkBasicAuth->setEnabled(use);
    chkBasicAuthClick();
}

void TfrmOptions::chkBasicAuthClick()
{
    const bool credentials = chkUseProxy->isChecked() && chkBasicAuth->isChecked();
    txtProxyUsername->setEnabled(credentials);
    txtProxyPassword->setEnabled(credentials);
}

void TfrmOptions::lblHomeClick()
{
    const QUrl home(QuillstepHomePage.toString());
    // A failure to open the page is not reported.
    if (m_context.openUrl)
        m_context.openUrl(home);
    else
        QDesktopServices::openUrl(home);
}

void TfrmOptions::FormShow()
{
    lblVersion->setText(u"Version: "_s + GetVersionText());
}

void TfrmOptions::tsAboutShow()
{
    scrollCredits->Start();
}

void TfrmOptions::tsAboutHide()
{
    scrollCredits->Stop();
}

void TfrmOptions::showEvent(QShowEvent *event)
{
    Guard([this] { FormShow(); });
    QDialog::showEvent(event);
}

bool TfrmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // The About page is shown and hidden as its tab comes to the front or leaves it, and as the
    // dialog opens and closes: the credits scroll only while they can be seen.
    if (watched == tsAbout) {
        if (event->type() == QEvent::Show)
            tsAboutShow();
        else if (event->type() == QEvent::Hide)
            tsAboutHide();
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

int ShowOptions(OptionsContext &context, int page, QWidget *parent)
{
    TfrmOptions dialog(context, parent);
    dialog.FillOptionsDialog();
    dialog.pcOptions->setCurrentIndex(page);
    const int result = dialog.exec();
    if (result == QDialog::Accepted)
        dialog.ApplyOptionsDialog();
    return result;
}
