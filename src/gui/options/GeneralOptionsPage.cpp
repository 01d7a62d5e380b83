/*
 * Builds the settings page as four groups in a two-by-two grid and moves values between its
 * controls and the shared context. Fill loads the settings, style sheet and spelling flags into
 * the controls. Apply writes them back, then runs the context's callbacks that open the dictionary
 * and hand on the spelling flags. Between the two, edits live in the controls alone. The two click
 * handlers change which proxy fields are enabled, never a stored value; they run on each toggle
 * and once from Fill.
 */
#include "gui/options/GeneralOptionsPage.h"

#include "gui/options/PageControls.h"

#include "gui/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace PageControls;

namespace {

// Lines of a multi-line text field; an empty field has no lines.
QStringList TextLines(const QString &text)
{
    // QString::split on an empty text gives a list holding one empty string, so the empty case is
    // handled apart. "a\nb" gives two lines, and "a\n" gives "a" and an empty line, which a join
    // with the same separator turns back into "a\n".
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

// The controls are created without a parent; adding them to a group's layout gives them one, and
// the page layout at the end takes in the groups, so Qt deletes them all with the page. Each field
// must exist before the BuddyLabel call that names it.
TGeneralOptionsPage::TGeneralOptionsPage(TOptionsContext &context, QWidget *parent)
    : TOptionsPage(context, parent)
{
    chkLoadDraft = new QCheckBox(tr("Load d&raft.blog on start"));
    chkNewBlogOnPost = new QCheckBox(tr("&New Blog on Post"));
    txtLogLevel = new TSpinEdit(1, 100);
    txtPictureSide = new TSpinEdit(16, 100000);
    txtPictureQuality = new TSpinEdit(0, 100);
    txtCallsPerServer = new TSpinEdit(1, 64);
    chkLoadDraft->setToolTip(tr("Open draft.blog when the program starts"));
    chkNewBlogOnPost->setToolTip(tr("Start a new entry once the entry has been posted to every blog"));
    txtLogLevel->setToolTip(tr("How much the Log Window tab tells while posting: higher numbers tell more"));
    txtPictureSide->setToolTip(tr("A picture longer than this on a side is offered to be scaled down"));
    txtPictureQuality->setToolTip(tr("The JPEG quality of a scaled copy of a picture (0 to 100)"));
    txtCallsPerServer->setToolTip(tr("How many calls are made to one server at the same time"));
    gbGeneral = new QGroupBox(tr("General Options  "));
    auto *general = new QGridLayout(gbGeneral);
    general->addWidget(chkLoadDraft, 0, 0, 1, 2);
    general->addWidget(chkNewBlogOnPost, 1, 0, 1, 2);
    general->addWidget(BuddyLabel(tr("&Log Level"), txtLogLevel), 2, 0);
    general->addWidget(txtLogLevel, 2, 1);
    general->addWidget(BuddyLabel(tr("Scale Pictures O&ver (pixels)"), txtPictureSide), 3, 0);
    general->addWidget(txtPictureSide, 3, 1);
    general->addWidget(BuddyLabel(tr("&JPEG Quality"), txtPictureQuality), 4, 0);
    general->addWidget(txtPictureQuality, 4, 1);
    general->addWidget(BuddyLabel(tr("Calls at Onc&e per Server"), txtCallsPerServer), 5, 0);
    general->addWidget(txtCallsPerServer, 5, 1);
    // The widgets use columns 0 and 1 and rows 0 to 5. The empty column 2 and row 6 take the spare
    // room, which keeps the fields packed at the top left when the grid cell is larger than they
    // need.
    general->setColumnStretch(2, 1);
    general->setRowStretch(6, 1);

    cboDictionaries = new QComboBox; // a list to choose from, no typing
    cbSpellAuto = new QCheckBox(tr("Auto Spell Chec&k"));
    cbSpellIgnoreSingle = new QCheckBox(tr("&Ignore Single Characters"));
    cbSpellIgnorenum = new QCheckBox(tr("Ignore &Words with Numbers"));
    cbSpellApos = new QCheckBox(tr("&Trim Apostrophes"));
    cboDictionaries->setToolTip(tr("The dictionary the entry's words are checked against"));
    cbSpellAuto->setToolTip(tr("Underline misspelt words while you type"));
    cbSpellIgnoreSingle->setToolTip(tr("Words of one character are not checked"));
    cbSpellIgnorenum->setToolTip(tr("Words with a digit in them are not checked"));
    cbSpellApos->setToolTip(
        tr("Apostrophes at the start and end of a word are cut off before it is checked"));
    gbSpelling = new QGroupBox(tr("Spell Checking"));
    auto *spelling = new QGridLayout(gbSpelling);
    spelling->addWidget(BuddyLabel(tr("&Dictionary"), cboDictionaries), 0, 0);
    spelling->addWidget(cboDictionaries, 0, 1);
    spelling->addWidget(cbSpellAuto, 1, 0, 1, 2);
    spelling->addWidget(cbSpellIgnoreSingle, 2, 0, 1, 2);
    spelling->addWidget(cbSpellIgnorenum, 3, 0, 1, 2);
    spelling->addWidget(cbSpellApos, 4, 0, 1, 2);
    spelling->setColumnStretch(1, 1);

    chkUseProxy = new QCheckBox(tr("U&se Proxy Server"));
    txtProxyHost = new QLineEdit;
    txtProxyPort = new TSpinEdit(LowestPort, HighestPort);
    chkBasicAuth = new QCheckBox(tr("&Basic Authentication"));
    txtProxyUsername = new QLineEdit;
    txtProxyPassword = MaskedEdit();
    chkUseProxy->setToolTip(tr("Every call goes through this HTTP proxy server"));
    txtProxyHost->setToolTip(tr("The host name of the proxy server"));
    txtProxyPort->setToolTip(tr("The port of the proxy server"));
    chkBasicAuth->setToolTip(tr("The proxy server asks for a user name and password"));
    txtProxyUsername->setToolTip(tr("Your user name at the proxy server"));
    txtProxyPassword->setToolTip(tr("Your password at the proxy server, kept in the desktop's keyring"));
    gbProxy = new QGroupBox(tr("Proxy Server  "));
    auto *proxy = new QGridLayout(gbProxy);
    // Host and port share one row, which makes this grid four columns wide: label, field, label,
    // field. The check boxes therefore span all four columns, and the user name and password
    // fields span the three after their label.
    proxy->addWidget(chkUseProxy, 0, 0, 1, 4);
    proxy->addWidget(BuddyLabel(tr("&Host"), txtProxyHost), 1, 0);
    proxy->addWidget(txtProxyHost, 1, 1);
    proxy->addWidget(BuddyLabel(tr("&Port"), txtProxyPort), 1, 2);
    proxy->addWidget(txtProxyPort, 1, 3);
    proxy->addWidget(chkBasicAuth, 2, 0, 1, 4);
    proxy->addWidget(BuddyLabel(tr("&Username"), txtProxyUsername), 3, 0);
    proxy->addWidget(txtProxyUsername, 3, 1, 1, 3);
    proxy->addWidget(BuddyLabel(tr("P&assword"), txtProxyPassword), 4, 0);
    proxy->addWidget(txtProxyPassword, 4, 1, 1, 3);
    proxy->setColumnStretch(1, 1);

    memStyleSheet = new QPlainTextEdit;
    memStyleSheet->setLineWrapMode(QPlainTextEdit::NoWrap);
    memStyleSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memStyleSheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memStyleSheet->setAccessibleName(tr("Style Sheet"));
    // By default a QPlainTextEdit takes the Tab key as text, and keyboard users could not move on
    // from the field with it.
    memStyleSheet->setTabChangesFocus(true);
    memStyleSheet->setToolTip(tr("The CSS the Preview tab shows the entry with"));
    gbStyleSheet = new QGroupBox(tr("Style Sheet"));
    auto *style = new QVBoxLayout(gbStyleSheet);
    style->addWidget(memStyleSheet);

    auto *page = new QGridLayout(this);
    page->addWidget(gbGeneral, 0, 0);
    page->addWidget(gbSpelling, 0, 1);
    page->addWidget(gbProxy, 1, 0);
    page->addWidget(gbStyleSheet, 1, 1);
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);

    // The toggled signal comes for changes made by setChecked as well as by the user, but only
    // when the state really changes. Fill therefore cannot rely on it to set the enabled states.
    connect(chkUseProxy, &QCheckBox::toggled, this, [this] { Guard([this] { chkUseProxyClick(); }); });
    connect(chkBasicAuth, &QCheckBox::toggled, this, [this] { Guard([this] { chkBasicAuthClick(); }); });
}

void TGeneralOptionsPage::Fill()
{
    // Proxy group.
    const AppSettings &settings = Context().settings;
    chkUseProxy->setChecked(settings.proxyUse);
    txtProxyHost->setText(settings.proxyHost);
    txtProxyPort->setValue(settings.proxyPort);
    chkBasicAuth->setChecked(settings.basicAuthUse);
    txtProxyUsername->setText(settings.basicAuthUsername);
    txtProxyPassword->setText(settings.basicAuthPassword);
    // Needed although the boxes are connected: when proxyUse is false and the new box is already
    // unticked, setChecked emits nothing, and the host and port fields would stay enabled. This
    // call settles the user name and password fields too, so it comes after both boxes are set.
    chkUseProxyClick();

    // Style sheet.
    memStyleSheet->setPlainText(Context().styleSheet.join(u'\n'));

    // General group.
    txtLogLevel->setValue(settings.logLevel);
    chkLoadDraft->setChecked(settings.loadOnStart);
    chkNewBlogOnPost->setChecked(settings.newOnPost);
    txtPictureSide->setValue(settings.pictureLongestSide);
    txtPictureQuality->setValue(settings.pictureJpegQuality);
    txtCallsPerServer->setValue(settings.callsPerServer);

    // Dictionaries: the stored one when listed (exact match), otherwise the first.
    cboDictionaries->clear();
    // Calling an empty std::function throws, so a context that sets no callback leaves the list
    // empty instead.
    if (Context().listDictionaries)
        cboDictionaries->addItems(Context().listDictionaries());
    // The result is -1 when no entry matches. Case counts: a stored "en_us" does not find "en_US".
    const int stored =
        int(cboDictionaries->findText(settings.dictionary, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // With three names listed and the second one stored, the index is 1; with an unlisted name
    // stored it is 0, and Apply then stores that first name unless the user picks another. An
    // empty list gets -1, which Apply takes as no choice.
    cboDictionaries->setCurrentIndex(cboDictionaries->count() == 0 ? -1 : (stored >= 0 ? stored : 0));

    // Spelling flags.
    const TSpellFlags &flags = Context().spelling;
    cbSpellAuto->setChecked(flags.autoSpellCheck);
    cbSpellIgnoreSingle->setChecked(flags.ignoreSingleChars);
    cbSpellIgnorenum->setChecked(flags.ignoreWordsWithNumbers);
    cbSpellApos->setChecked(flags.trimApostrophes);
}

// The order matters towards the end: the dictionary is opened before its state is asked for, and
// the flags are final before they are announced through spellingApplied.
void TGeneralOptionsPage::Apply()
{
    TOptionsContext &context = Context();

    // Number fields may still hold text being typed: settle them to what they show.
    txtProxyPort->interpretText();
    txtLogLevel->interpretText();
    txtPictureSide->interpretText();
    txtPictureQuality->interpretText();
    txtCallsPerServer->interpretText();

    AppSettings &settings = context.settings;
    // Disabled fields are stored as well. Turning the proxy off thus keeps the host, port and
    // credentials, and they are shown again when it is turned back on.
    settings.proxyUse = chkUseProxy->isChecked();
    settings.proxyHost = txtProxyHost->text();
    settings.proxyPort = txtProxyPort->value();
    settings.basicAuthUse = chkBasicAuth->isChecked();
    settings.basicAuthUsername = txtProxyUsername->text();
    settings.basicAuthPassword = txtProxyPassword->text();

    // Undoes the join in Fill: two stored lines become one text with a line break and are split
    // into the same two lines here. A cleared field stores an empty list.
    context.styleSheet = TextLines(memStyleSheet->toPlainText());

    settings.logLevel = txtLogLevel->value();
    settings.loadOnStart = chkLoadDraft->isChecked();
    settings.newOnPost = chkNewBlogOnPost->isChecked();
    settings.pictureLongestSide = txtPictureSide->value();
    settings.pictureJpegQuality = txtPictureQuality->value();
    settings.callsPerServer = txtCallsPerServer->value();

    // With no dictionary listed there is no current entry. The stored name then stays as it was,
    // rather than being overwritten with an empty one, and openDictionary is not called.
    if (cboDictionaries->currentIndex() >= 0) {
        settings.dictionary = cboDictionaries->currentText();
        if (context.openDictionary)
            context.openDictionary(settings.dictionary);
    }

    TSpellFlags &spelling = context.spelling;
    spelling.autoSpellCheck = cbSpellAuto->isChecked();
    spelling.ignoreSingleChars = cbSpellIgnoreSingle->isChecked();
    spelling.ignoreWordsWithNumbers = cbSpellIgnorenum->isChecked();
    spelling.trimApostrophes = cbSpellApos->isChecked();

    // Without an open dictionary there is nothing to check against while typing.
    const bool open = context.dictionaryOpen && context.dictionaryOpen();
    // Only the flag in the context is cleared; the other three keep what the user chose. The next
    // Fill will then show automatic checking unticked, even if it was ticked when OK was pressed.
    if (!open)
        spelling.autoSpellCheck = false;
    if (context.spellingApplied)
        context.spellingApplied(open);
}

// Hands over to chkBasicAuthClick at the end because the credential fields depend on both boxes,
// so a change of the proxy box must settle them as well.
void TGeneralOptionsPage::chkUseProxyClick()
{
    const bool use = chkUseProxy->isChecked();
    txtProxyHost->setEnabled(use);
    txtProxyPort->setEnabled(use);
    chkBasicAuth->setEnabled(use);
    chkBasicAuthClick();
}

// Both boxes must be ticked. With the proxy off and authentication still ticked, the two fields
// are disabled but keep their text, and ticking the proxy box enables them again without another
// click.
void TGeneralOptionsPage::chkBasicAuthClick()
{
    const bool credentials = chkUseProxy->isChecked() && chkBasicAuth->isChecked();
    txtProxyUsername->setEnabled(credentials);
    txtProxyPassword->setEnabled(credentials);
}
