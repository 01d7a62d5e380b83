/*
 * Drives the options dialog the way a user would and checks what it shows, what it asks and what
 * it leaves in the data behind it. MainWindowData stands in for the main window: it owns the
 * accounts, address book and settings, lends them to the dialog through one context and records
 * the callbacks. A test either opens the dialog with OpenDialog and works its widgets directly, or
 * goes through ShowOptions's modal loop, where a queued timer does the work and presses OK or
 * Cancel. Saved accounts and address entries reach the data at once, while settings wait for OK,
 * so how the dialog is closed matters. The credits widget is also tested alone, and two tests talk
 * to a local blog server.
 */
#include "core/common/Translations.h"
#include "core/common/Version.h"
#include "core/publish/EndpointDiscovery.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/ServicePresets.h"
#include "gui/options/OptionsDialog.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/ScrollText.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/widgets/UserPrompts.h"
#include "peers/TestPeers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The items of a box, joined by "|".
QString ItemTexts(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items.join(u'|');
}

// Answers the dialog's questions as the test says and remembers every box it was shown.
class AnsweringPrompts : public UserPrompts
{
public:
    // One recorded prompt. Messages, errors and input boxes are stored with Ok as their button, so
    // a Question stands out by the other buttons it offers.
    struct Box
    {
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    // Boxes in the order they appeared. Tests compare its size to prove that nothing was asked,
    // and clear it before a step whose prompts they want to see alone.
    QList<Box> shown;
    // Stays in force for every question until a test changes it, unlike input, which is used up by
    // one box.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    void Message(QWidget *, const QString &caption, const QString &text) override
    {
        shown.append({caption, text, QMessageBox::Ok});
    }
    void Error(QWidget *, const QString &text) override { shown.append({u"error"_s, text, QMessageBox::Ok}); }
    // The proposed default button is dropped, so a test can check which buttons were offered but
    // not which one Enter would press.
    QMessageBox::StandardButton Question(QWidget *, const QString &caption, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton) override
    {
        shown.append({caption, text, buttons});
        return answer;
    }
    // The next input box is answered with this text; cancelled when empty.
    std::optional<QString> input;
    std::optional<QString> Input(QWidget *, const QString &caption, const QString &, const QString &,
                                 bool) override
    {
        // An input box counts as a shown box under a fixed text. A search for an address therefore
        // leaves one box when it succeeds and two when it fails, the second being its message.
        shown.append({caption, u"(input)"_s, QMessageBox::Ok});
        // Taking the text out and leaving nullopt makes each answer good for one box; a second box
        // without a new answer is cancelled.
        return std::exchange(input, std::nullopt);
    }
    // Both file dialogs answer with an empty name and, unlike the other prompts, add nothing to
    // shown.
    QString OpenFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
    QString SaveFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
};

// The main window's side of the dialog: its data and what it is asked to do.
struct MainWindowData
{
    // The position of an account here is its row in the dialog's list, which is why tests use the
    // same index for both.
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    TAddressBook addressBook;
    AppSettings settings;
    QStringList styleSheet;
    TSpellFlags spelling;
    AnsweringPrompts prompts;
    // Tests expect one call for each account created, updated or deleted, and none for a refused
    // save or a deletion answered with No.
    int clearBlogsCalls = 0;
    QList<QStringList> completionFills; // the book's names at each FillAddressCompletion
    QStringList dictionaries;
    QStringList opened; // dictionaries opened on OK
    // Set when a dictionary is opened and never reset here, so it is still true when the same data
    // is used for a second dialog.
    bool dictionaryIsOpen = false;
    // One entry per call, holding whether a dictionary was open then; its length also shows how
    // often the spelling settings were applied.
    QList<bool> spellingApplied;
    QList<QUrl> urlsOpened;

    // Must stay below the members it is built from: members are initialised in declaration order,
    // so higher up it would be handed objects that do not exist yet. The dialog works on these
    // very objects, which is how a test sees its changes.
    TOptionsContext context{accounts, addressBook, settings, styleSheet, spelling, prompts};

    MainWindowData()
    {
        // The callbacks capture this, so the object has to stay where it was built; after a move
        // they would still report to the old place.
        context.clearBlogs = [this] { ++clearBlogsCalls; };
        context.fillAddressCompletion = [this] {
            QStringList names;
            for (const auto &entry : addressBook.entries)
                names.append(entry->name);
            // The names are copied at the moment of the call, so their order tells whether the
            // book had already been sorted when the completion list was filled.
            completionFills.append(names);
        };
        context.listDictionaries = [this] { return dictionaries; };
        context.openDictionary = [this](const QString &name) {
            opened.append(name);
            dictionaryIsOpen = true;
        };
        context.dictionaryOpen = [this] { return dictionaryIsOpen; };
        context.spellingApplied = [this](bool open) { spellingApplied.append(open); };
        context.openUrl = [this](const QUrl &url) {
            urlsOpened.append(url);
            return true;
        };
    }

    // Every text is derived from the name: "first" gives host-first, user-first and secret-first
    // on port 8080. The returned reference survives further additions, because the vector holds
    // pointers and growing it does not move the accounts; deleting the account ends it.
    tbloggeraccount &AddAccount(const QString &name, int type)
    {
        auto account =
            std::make_unique<tbloggeraccount>(u"host-"_s + name, 8080, u"/rpc/"_s, u"user-"_s + name);
        account->name = name;
        account->password = u"secret-"_s + name;
        account->type = type;
        account->SetTitle(1, u"[t]"_s, u"[/t]"_s);
        // Mood gets level 1 and music level 2, so the two drop-downs must show different captions,
        // "In the Title" and "In the Body", and a mix-up between them is noticed.
        account->SetMood(1, u"m<"_s, u">m"_s);
        account->SetMusic(2, u"u<"_s, u">u"_s);
        account->savePassword = true;
        accounts.push_back(std::move(account));
        return *accounts.back();
    }

    // Appends without sorting, so a test can hand the dialog a book in any order. "Bob" gets the
    // LiveJournal name "Bob-lj".
    void AddEntry(const QString &name)
    {
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = name;
        entry->liveJournal = name + u"-lj"_s;
        addressBook.entries.push_back(std::move(entry));
    }
};

// A dialog filled from the data, shown without a modal loop so the test can drive it.
struct OpenDialog
{
    // The dialog keeps working on the data's objects, so the data must outlive it. Tests declare
    // MainWindowData first, and locals are destroyed in reverse order.
    explicit OpenDialog(MainWindowData &data, int page = AccountsPage) : dialog(data.context)
    {
        dialog.FillOptionsDialog();
        dialog.pcOptions->setCurrentIndex(page);
        dialog.show();
        // Focus needs an active window. If activation fails there is only a warning, and tests
        // that look at the focus widget or type into fields then fail at their own checks.
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the dialog did not become active");
    }
    TfrmOptions dialog;
};

// What the user does when picking a service from the drop-down list.
void ChoosePreset(TfrmOptions &dialog, int preset)
{
    // Setting the index from code does not emit activated(), which Qt keeps for choices made by
    // the user, so the signal is sent by hand. It also goes out when the same preset is picked
    // twice and the index does not change.
    dialog.cbonewaccount->setCurrentIndex(preset);
    emit dialog.cbonewaccount->activated(preset);
}

// A mouse click on a disabled button is silently lost, so the button's state is checked first.
// QVERIFY leaves only this helper: the test is marked as failed but its next line still runs.
void Click(QAbstractButton *button)
{
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void Select(QListWidget *list, int row)
{
    // The flag makes this row the one selected row whatever selection mode the list is in, and
    // selects it again when it was current but no longer selected.
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Asks for the selection and not the current row, because a list can have a current row while
// nothing is selected. Returns -1 for no selection.
int SelectedRow(const QListWidget *list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.constFirst());
}

QStringList ListLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// Runs ShowOptions modally at `page`; once the dialog is up, `drive` works on it and then OK or
// Cancel is pressed.
int RunModal(MainWindowData &data, int page, const std::function<void(TfrmOptions &)> &drive, bool accept)
{
    bool driven = false;
    // ShowOptions blocks, so the work is queued beforehand and runs once the dialog's own event
    // loop turns. The locals captured by reference stay valid because this function cannot return
    // before that loop ends.
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<TfrmOptions *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failed check inside drive returns from drive alone. The code below still presses a
        // button, so the modal loop ends and the test run does not hang.
        drive(*dialog);
        driven = true;
        if (accept)
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        else
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    // Returns only after the dialog has closed, so callers can compare the data straight away.
    const int result = ShowOptions(data.context, page, nullptr);
    if (!driven)
        qWarning("the dialog was not driven");
    return result;
}

// Asks the accessibility interface, which gives the name a screen reader would get, whether it
// comes from the field itself or from a label tied to it.
QString AccessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

// QtTest runs the private slots in declaration order and calls a slot once per row of its _data
// twin. The class holds no fields, so nothing is carried from one test or row to the next.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    // Characters the configuration file cannot carry never get into a text field, typed or pasted;
    // the port boxes keep their own rules.
    void fieldsRefuseCharactersTheFileCannotCarry_data()
    {
        // Rows carry a field's name, not a pointer, because the dialog with its widgets exists
        // only while a row runs.
        QTest::addColumn<QString>("field");
        for (const char *name : {"txtAccountName", "txtAccountUsername", "txtAccountPassword",
                                 "txtAccountHost", "txtAccountPath", "txtTitlePre", "txtMoodSufix",
                                 "txtABName", "txtABURL", "txtProxyHost", "txtProxyUsername"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void fieldsRefuseCharactersTheFileCannotCarry()
    {
        QFETCH(QString, field);
        MainWindowData data;
        OpenDialog open(data);
        QLineEdit *edit = nullptr;
        const std::pair<const char *, QLineEdit *> fields[] = {
            {"txtAccountName", open.dialog.txtAccountName},
            {"txtAccountUsername", open.dialog.txtAccountUsername},
            {"txtAccountPassword", open.dialog.txtAccountPassword},
            {"txtAccountHost", open.dialog.txtAccountHost},
            {"txtAccountPath", open.dialog.txtAccountPath},
            {"txtTitlePre", open.dialog.txtTitlePre},
            {"txtMoodSufix", open.dialog.txtMoodSufix},
            {"txtABName", open.dialog.txtABName},
            {"txtABURL", open.dialog.txtABURL},
            {"txtProxyHost", open.dialog.txtProxyHost},
            {"txtProxyUsername", open.dialog.txtProxyUsername}};
        // Finds the widget for the row's name; a name missing from the table leaves edit null and
        // fails the check that follows.
        for (const auto &[name, widget] : fields)
            if (field == QLatin1StringView(name))
                edit = widget;
        QVERIFY(edit);
        edit->setEnabled(true);
        edit->setText(u"x"_s);
        // Mixes what XML 1.0 forbids (U+0001, U+001B, U+FFFE) with what it allows: letters, a tab
        // and a character outside the BMP, which QString holds as a surrogate pair. A filter that
        // judged the two halves of the pair separately would wrongly drop it.
        edit->insert(u"A\u0001B\u001b\uFFFEC\U0001F600\tD"_s); // as a paste does
        // The left part is "xAB", the first three characters of its literal, so the whole expected
        // text is "xABC", the emoji, a tab and "D". The three forbidden characters vanish and the
        // "x" typed before the insertion stays.
        QCOMPARE(edit->text(), u"xAB\uFFFE"_s.left(3) + u"C\U0001F600\tD"_s);
    }

    void dialogFrame();
    void germanTexts_data();
    void germanTexts();
    void opensAtPage_data();
    void opensAtPage();
    void fillShowsAccountsAndBook();
    void affixFieldNames_data();
    void affixFieldNames();

    void presetFillsFields_data();
    void presetFillsFields();
    void saveChecks_data();
    void saveChecks();
    void createUpdateDelete_data();
    void createUpdateDelete();
    void accountType_data();
    void accountType();
    void editKeepsTypeAndTitleTexts();
    void titleSupportEnabling();
    void numberFieldsStayInBounds();
    void findFromAddress_data();
    void findFromAddress();
    void interfaceField_data();
    void interfaceField();
    void checkEndpoint_data();
    void checkEndpoint();
    void portBounds_data();
    void portBounds();
    void accountChangesSurviveCancel();
    void okKeepsTypedAccount_data();
    void okKeepsTypedAccount();
    void deletingOrRekeyingForgetsSavedPassword();
    void accountsWrittenAndReadBack();

    void addressBookHelpText();
    void addressBookNewSaveDelete();
    void addressBookSortAndCompletionOnlyOnOk_data();
    void addressBookSortAndCompletionOnlyOnOk();

    void okStoresCancelDiscards_data();
    void okStoresCancelDiscards();
    void logLevelZeroShowsAsOne();
    void pictureLimits_data();
    void pictureLimits();
    void callsPerServer_data();
    void callsPerServer();
    void proxyEnablingRules_data();
    void proxyEnablingRules();
    void dictionaryChoice_data();
    void dictionaryChoice();

    void aboutPage();
    void creditsScrollOnlyWhileVisible();
    void creditsReadable();
    void creditsFirstLineInView();
    void screenshots();
};

// ---------------------------------------------------------------------------------------------
// The dialog as a whole

void TestOptions::dialogFrame()
{
    MainWindowData data;
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    QCOMPARE(d.windowTitle(), u"Configure Quillstep"_s);
    QCOMPARE(d.pcOptions->count(), 4);
    const QStringList tabs{u"Accounts"_s, u"Address Book"_s, u"Options"_s, u"About"_s};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d.pcOptions->tabText(i), tabs[i]);
    QCOMPARE(d.btnOk->text(), u"&OK"_s);
    QCOMPARE(d.btnCancel->text(), u"&Cancel"_s);
    // Being the default button is what lets Return in a text field press OK, which
    // okKeepsTypedAccount relies on.
    QVERIFY(d.btnOk->isDefault());
    QVERIFY(d.isModal());
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    // A fixed border: the dialog cannot be resized.
    QCOMPARE(d.minimumSize(), d.maximumSize());

    // The controls are found by their documented labels.
    QCOMPARE(AccessibleName(d.txtAccountName), u"Name"_s);
    QCOMPARE(AccessibleName(d.txtAccountPort), u"Port"_s);
    QCOMPARE(AccessibleName(d.cbonewaccount), u"Create New Account:"_s);
    QCOMPARE(AccessibleName(d.txtMoodPrefix), u"Mood Prefix"_s);
    QCOMPARE(AccessibleName(d.txtLogLevel), u"Log Level"_s);
    QCOMPARE(AccessibleName(d.txtProxyPassword), u"Password"_s);
    QCOMPARE(AccessibleName(d.cboDictionaries), u"Dictionary"_s);
    QCOMPARE(d.txtAccountPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(d.txtProxyPassword->echoMode(), QLineEdit::Password);
}

void TestOptions::affixFieldNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("title prefix") << u"txtTitlePre"_s << u"Prefix"_s << u"Title Prefix"_s;
    QTest::newRow("title suffix") << u"txtTitleSuf"_s << u"Suffix"_s << u"Title Suffix"_s;
    QTest::newRow("mood prefix") << u"txtMoodPrefix"_s << u"Prefix"_s << u"Mood Prefix"_s;
    QTest::newRow("mood suffix") << u"txtMoodSufix"_s << u"Suffix"_s << u"Mood Suffix"_s;
    QTest::newRow("music prefix") << u"txtMusicPrefix"_s << u"Prefix"_s << u"Music Prefix"_s;
    QTest::newRow("music suffix") << u"txtMusicSufix"_s << u"Suffix"_s << u"Music Suffix"_s;
}

// The prefix and suffix fields: the label shown beside each and the name a screen reader gives it.
void TestOptions::affixFieldNames()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, name);
    MainWindowData data;
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    const QHash<QString, QLineEdit *> fields{
        {u"txtTitlePre"_s, d.txtTitlePre},       {u"txtTitleSuf"_s, d.txtTitleSuf},
        {u"txtMoodPrefix"_s, d.txtMoodPrefix},   {u"txtMoodSufix"_s, d.txtMoodSufix},
        {u"txtMusicPrefix"_s, d.txtMusicPrefix}, {u"txtMusicSufix"_s, d.txtMusicSufix}};
    QLineEdit *edit = fields.value(field);
    QVERIFY(edit);
    QCOMPARE(AccessibleName(edit), name);
    // The label stands in the cell before the field; it is no buddy of it (the same words on three
    // rows leave too few mnemonic keys), so the field's own name is what a screen reader says.
    auto *grid = qobject_cast<QGridLayout *>(d.gbAccountDetails->layout());
    QVERIFY(grid);
    int row = -1, column = -1, rows = 0, columns = 0;
    // Looks up the cell the field occupies, so the check follows the field if rows are moved and
    // only needs the label to stay one column to its left.
    grid->getItemPosition(grid->indexOf(edit), &row, &column, &rows, &columns);
    QLayoutItem *before = grid->itemAtPosition(row, column - 1);
    // An empty cell or something other than a label both end as null and are caught by the check
    // below.
    auto *shown = before ? qobject_cast<QLabel *>(before->widget()) : nullptr;
    QVERIFY(shown);
    QCOMPARE(shown->text(), label);
    // Goes through every label of the dialog, not just the neighbour, since a buddy set anywhere
    // would give the field a second source for its name.
    for (const QLabel *other : d.findChildren<QLabel *>())
        QVERIFY(other->buddy() != edit);
}

// Under a German locale every page shows its German texts, the sentences with their values put in.
void TestOptions::germanTexts_data()
{
    using Text = std::function<QString(TfrmOptions &)>;
    // Each row carries a function that reads one text from an open dialog, so one test body can
    // cover titles, tabs, list items and tooltips.
    QTest::addColumn<Text>("shown");
    QTest::addColumn<QString>("german");
    QTest::newRow("title") << Text([](TfrmOptions &d) { return d.windowTitle(); })
                           << u"Quillstep einrichten"_s;
    QTest::newRow("tabs") << Text([](TfrmOptions &d) {
        QStringList tabs;
        for (int i = 0; i < d.pcOptions->count(); ++i)
            tabs.append(d.pcOptions->tabText(i));
        return tabs.join(u'|');
    }) << u"Konten|Adressbuch|Einstellungen|Über"_s;
    QTest::newRow("cancel") << Text([](TfrmOptions &d) { return d.btnCancel->text(); }) << u"&Abbrechen"_s;
    QTest::newRow("service presets") << Text([](TfrmOptions &d) { return ItemTexts(d.cbonewaccount); })
                                     << u"Blogger|Livejournal|Modblog|Geeklog|Eigener Server|Drupal"_s;
    QTest::newRow("account group") << Text([](TfrmOptions &d) { return d.gbAccountDetails->title(); })
                                   << u"Kontodaten"_s;
    QTest::newRow("save password") << Text([](TfrmOptions &d) { return d.chkSavePwd->text(); })
                                   << u"Passwort spei&chern"_s;
    QTest::newRow("mood levels") << Text([](TfrmOptions &d) { return ItemTexts(d.cboMoodSupport); })
                                 << u"Nirgends|Im Titel|Im Text"_s;
    QTest::newRow("service placeholder")
        << Text([](TfrmOptions &d) { return d.cbonewaccount->placeholderText(); }) << u"(Dienst wählen)"_s;
    QTest::newRow("help lines") << Text([](TfrmOptions &d) {
        const QString help = d.memABHelp->text();
        // The help text is reduced to its line count and first line: 10 line breaks give "11
        // lines", followed by the text before the first break.
        return u"%1 lines, %2"_s.arg(help.count(u'\n') + 1).arg(help.section(u'\n', 0, 0));
    }) << u"11 lines, Im Adressbuch ordnen Sie Namen eine beliebige"_s;
    QTest::newRow("proxy group") << Text([](TfrmOptions &d) { return d.gbProxy->title(); })
                                 << u"Proxy-Server  "_s;
    QTest::newRow("version") << Text([](TfrmOptions &d) {
        // The real version is replaced by a placeholder, so the row checks the translated words
        // around it and holds for any version.
        return d.lblVersion->text().replace(GetVersionText(), u"<version>"_s);
    }) << u"Version: <version>"_s;
    QTest::newRow("ok tooltip") << Text([](TfrmOptions &d) {
        return d.btnOk->toolTip();
    }) << u"Die Änderungen übernehmen und die Einstellungen schreiben (Eingabetaste) (Alt+O)"_s;
}

void TestOptions::germanTexts()
{
    QFETCH(std::function<QString(TfrmOptions &)>, shown);
    QFETCH(QString, german);
    // Must come before the dialog is built, since the dialog takes its texts while it is
    // constructed and filled. The caller has to delete the returned translators.
    const QList<QTranslator *> installed =
        InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
    // Lives outside the inner block, so the text outlasts the dialog, which is destroyed while the
    // translators are still installed.
    QString text;
    {
        MainWindowData data;
        OpenDialog open(data);
        text = shown(open.dialog);
    }
    // Deleting a translator also takes it out of the application. This has to happen before the
    // comparison: a failing QCOMPARE returns at once and would leave German texts for every later
    // test.
    qDeleteAll(installed);
    QCOMPARE(text, german);
}

void TestOptions::opensAtPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("accept");
    QTest::newRow("Accounts, OK") << int(AccountsPage) << true;
    QTest::newRow("Address Book, Cancel") << int(AddressBookPage) << false;
    QTest::newRow("Options, OK") << int(GeneralOptionsPage) << true;
    QTest::newRow("About, Cancel") << int(AboutPage) << false;
}

void TestOptions::opensAtPage()
{
    QFETCH(int, page);
    QFETCH(bool, accept);
    MainWindowData data;
    // Starts at a value no page has, so a drive function that never ran cannot pass for page 0.
    int shownPage = -1;
    const int result = RunModal(
        data, page, [&](TfrmOptions &d) { shownPage = d.pcOptions->currentIndex(); }, accept);
    QCOMPARE(shownPage, page);
    QCOMPARE(result, accept ? int(QDialog::Accepted) : int(QDialog::Rejected));

    // Escape closes it as Cancel.
    QTimer::singleShot(0, qApp, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    // The key press had to be queued first, because this call does not return until the dialog is
    // closed.
    QCOMPARE(ShowOptions(data.context, page, nullptr), int(QDialog::Rejected));
}

void TestOptions::fillShowsAccountsAndBook()
{
    MainWindowData data;
    data.AddAccount(u"first"_s, 0);
    data.AddAccount(u"second"_s, 1);
    data.AddEntry(u"Zed"_s);
    data.AddEntry(u"Aaron"_s); // unsorted as handed over: the page shows the book's order
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    QCOMPARE(ListLines(d.lstAcounts), (QStringList{u"first"_s, u"second"_s}));
    // Filling the dialog selects nothing, so the details and Delete start disabled until a row is
    // chosen.
    QCOMPARE(SelectedRow(d.lstAcounts), -1);
    QVERIFY(!d.gbAccountDetails->isEnabled());
    QVERIFY(!d.btnDeleteAcc->isEnabled());
    QCOMPARE(d.cbonewaccount->currentIndex(), -1);
    QCOMPARE(ListLines(d.lstAddresses), (QStringList{u"Zed"_s, u"Aaron"_s}));
    QCOMPARE(SelectedRow(d.lstAddresses), -1);
    QVERIFY(!d.gbEntry->isEnabled());
    QVERIFY(!d.btnAbDelete->isEnabled());

    // Clicking an account shows it.
    Select(d.lstAcounts, 1);
    QVERIFY(d.gbAccountDetails->isEnabled());
    QVERIFY(d.btnDeleteAcc->isEnabled());
    QCOMPARE(d.txtAccountName->text(), u"second"_s);
    QCOMPARE(d.txtAccountHost->text(), u"host-second"_s);
    QCOMPARE(d.txtAccountPort->value(), 8080);
    QCOMPARE(d.txtAccountPath->text(), u"/rpc/"_s);
    QCOMPARE(d.txtAccountUsername->text(), u"user-second"_s);
    QCOMPARE(d.txtAccountPassword->text(), u"secret-second"_s);
    QVERIFY(d.chkSavePwd->isChecked());
    QVERIFY(d.chkTitleSupport->isChecked());
    QCOMPARE(d.txtTitlePre->text(), u"[t]"_s);
    QCOMPARE(d.txtTitleSuf->text(), u"[/t]"_s);
    // The stored level is the index into the drop-down: 0 is nowhere, 1 the title, 2 the body.
    QCOMPARE(d.cboMoodSupport->currentText(), u"In the Title"_s);
    QCOMPARE(d.txtMoodPrefix->text(), u"m<"_s);
    QCOMPARE(d.txtMoodSufix->text(), u">m"_s);
    QCOMPARE(d.cboMusicSupport->currentText(), u"In the Body"_s);
    QCOMPARE(d.txtMusicPrefix->text(), u"u<"_s);
    QCOMPARE(d.txtMusicSufix->text(), u">u"_s);
    // Selecting an account leaves the preset list alone.
    QCOMPARE(d.cbonewaccount->currentIndex(), -1);
}

// ---------------------------------------------------------------------------------------------
// Accounts page

void TestOptions::presetFillsFields_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("title");
    QTest::addColumn<QString>("titlePre");
    QTest::addColumn<QString>("titleSuf");
    QTest::addColumn<int>("mood");
    QTest::addColumn<QString>("moodPre");
    QTest::addColumn<QString>("moodSuf");
    QTest::addColumn<int>("music");
    QTest::addColumn<QString>("musicPre");
    QTest::addColumn<QString>("musicSuf");

    // A null string stands for an empty field; QString treats null and empty as equal, so
    // comparisons with a cleared field hold.
    const QString none;
    // The first column is the position in the drop-down and also the type given to an account made
    // from that preset, so the order of the presets cannot be changed without changing what the
    // types mean.
    QTest::newRow("Blogger") << 0 << u"Blogger"_s << true << u"blogger.com"_s << u"plant.blogger.com"_s
                             << u"/api/"_s << false << none << none << 0 << none << none << 0 << none << none;
    QTest::newRow("Livejournal") << 1 << u"Livejournal"_s << true << u"livejournal.com"_s
                                 << u"www.livejournal.com"_s << u"/interface/blogger/"_s << true
                                 << u"<title>"_s << u"</title>"_s << 2 << u"lj-mood:"_s << none << 2
                                 << u"lj-music:"_s << none;
    QTest::newRow("Modblog") << 2 << u"Modblog"_s << true << u"modblog.com"_s << u"www.modblog.com"_s
                             << u"/?remote=yes"_s << true << u"<title>"_s << u"</title>"_s << 2 << u"[mood]"_s
                             << u"[/mood]"_s << 2 << u"[listening]"_s << u"[/listening]"_s;
    // The one preset that puts the mood into the title (level 1), with a colon on either side, and
    // it has no music. "New Account" is also the name Custom fills in.
    QTest::newRow("Geeklog") << 3 << u"Geeklog"_s << true << u"New Account"_s << u"blog.example.com"_s
                             << u"/blog/"_s << true << u"<title>"_s << u"</title>"_s << 1 << u":"_s << u":"_s
                             << 0 << none << none;
    QTest::newRow("Custom") << 4 << u"Custom"_s << false << u"New Account"_s << u"blog.example.com"_s
                            << u"/path/to/api/"_s << false << none << none << 0 << none << none << 0 << none
                            << none;
    QTest::newRow("Drupal") << 5 << u"Drupal"_s << true << u"Drupal"_s << u"drupal.org"_s << u"/xmlrpc.php"_s
                            << true << u"<title>"_s << u"</title>"_s << 0 << none << none << 0 << none
                            << none;
}

void TestOptions::presetFillsFields()
{
    QFETCH(int, preset);
    QFETCH(QString, listText);
    QFETCH(bool, icon);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(bool, title);
    QFETCH(QString, titlePre);
    QFETCH(QString, titleSuf);
    QFETCH(int, mood);
    QFETCH(QString, moodPre);
    QFETCH(QString, moodSuf);
    QFETCH(int, music);
    QFETCH(QString, musicPre);
    QFETCH(QString, musicSuf);

    MainWindowData data;
    data.AddAccount(u"existing"_s, 3);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    QCOMPARE(d.cbonewaccount->count(), 6);
    QCOMPARE(d.cbonewaccount->itemText(preset), listText);
    // Custom is the one entry expected to have no icon.
    QCOMPARE(!d.cbonewaccount->itemIcon(preset).isNull(), icon);

    // Start from an account whose every field differs from any preset, then pick a service.
    Select(d.lstAcounts, 0);
    // Set to the opposite of what the preset wants, so the later check passes only if the preset
    // really changes the box.
    d.chkTitleSupport->setChecked(!title);
    d.txtTitlePre->setText(u"old"_s);
    d.txtTitleSuf->setText(u"old"_s);
    // Runs once with the password box ticked and once without, to show that a preset resets the
    // fields around it but leaves this choice alone. The second round picks a preset that is
    // already current, which must still work.
    for (const bool save : {true, false}) {
        d.chkSavePwd->setChecked(save);
        ChoosePreset(d, preset);

        QCOMPARE(d.txtAccountName->text(), name);
        QCOMPARE(d.txtAccountHost->text(), host);
        QCOMPARE(d.txtAccountPath->text(), path);
        QCOMPARE(d.txtAccountPort->value(), 80);
        QCOMPARE(d.txtAccountUsername->text(), QString());
        QCOMPARE(d.txtAccountPassword->text(), QString());
        QCOMPARE(d.chkSavePwd->isChecked(), save);
        QCOMPARE(d.chkTitleSupport->isChecked(), title);
        // The prefix field follows the title box, so for a preset without title support it is both
        // empty and disabled.
        QCOMPARE(d.txtTitlePre->isEnabled(), title);
        QCOMPARE(d.txtTitlePre->text(), titlePre);
        QCOMPARE(d.txtTitleSuf->text(), titleSuf);
        QCOMPARE(d.cboMoodSupport->currentIndex(), mood);
        QCOMPARE(d.txtMoodPrefix->text(), moodPre);
        QCOMPARE(d.txtMoodSufix->text(), moodSuf);
        QCOMPARE(d.cboMusicSupport->currentIndex(), music);
        QCOMPARE(d.txtMusicPrefix->text(), musicPre);
        QCOMPARE(d.txtMusicSufix->text(), musicSuf);

        // Ready for a new account: details enabled, name selected for typing over, no account selected.
        QVERIFY(d.gbAccountDetails->isEnabled());
        QCOMPARE(d.txtAccountName->selectedText(), name);
        // Focus together with the selected text means that the first key typed replaces the
        // suggested name.
        QCOMPARE(QApplication::focusWidget(), d.txtAccountName);
        QCOMPARE(SelectedRow(d.lstAcounts), -1);
    }

    // A person creates the account from the preset: a user name and Save.
    d.txtAccountUsername->setText(u"me"_s);
    Click(d.btnSaveAccount);
    QCOMPARE(data.prompts.shown.size(), 0);
    // The preset cleared the list selection, so Save adds an account. With a row still selected it
    // would have changed "existing" instead.
    QCOMPARE(data.accounts.size(), size_t(2));
    const tbloggeraccount &made = *data.accounts.back();
    QCOMPARE(made.name, name);
    QCOMPARE(made.host, host);
    QCOMPARE(made.uri, path);
    QCOMPARE(made.port, 80);
    QCOMPARE(made.username, u"me"_s);
    // The check box is stored as a number, 1 for on and 0 for off, like the level fields next to
    // it.
    QCOMPARE(made.titleSupport, title ? 1 : 0);
    QCOMPARE(made.titlePrefix, titlePre);
    QCOMPARE(made.titleSufix, titleSuf);
    QCOMPARE(made.moodSupport, mood);
    QCOMPARE(made.moodPrefix, moodPre);
    QCOMPARE(made.moodSufix, moodSuf);
    QCOMPARE(made.musicSupport, music);
    QCOMPARE(made.musicPrefix, musicPre);
    QCOMPARE(made.musicSufix, musicSuf);
    QCOMPARE(made.type, preset);
    QCOMPARE(data.accounts.front()->name, u"existing"_s); // the selected account was left alone
    QCOMPARE(data.accounts.front()->host, u"host-existing"_s);
}

void TestOptions::saveChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message"); // empty: saved

    // With everything missing only the name is reported: the checks go name, host, path and stop
    // at the first gap, so the user gets one box at a time.
    QTest::newRow("everything empty")
        << QString() << QString() << QString() << u"You must specify an account name"_s;
    QTest::newRow("no name") << QString() << u"h"_s << u"/p"_s << u"You must specify an account name"_s;
    QTest::newRow("no host, no path")
        << u"n"_s << QString() << QString() << u"You must specify a host name"_s;
    QTest::newRow("no path") << u"n"_s << u"h"_s << QString() << u"You must specify a path"_s;
    // Only truly empty fields are refused; a single blank counts as filled in and is stored
    // untrimmed.
    QTest::newRow("blanks pass") << u" "_s << u" "_s << u" "_s << QString();
}

void TestOptions::saveChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, message);

    MainWindowData data;
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    // Gives enabled fields and a chosen preset, so a refused save can be checked for leaving both
    // as they were.
    ChoosePreset(d, 1);
    d.txtAccountName->setText(name);
    d.txtAccountHost->setText(host);
    d.txtAccountPath->setText(path);
    d.txtAccountUsername->setText(u"kept"_s);
    Click(d.btnSaveAccount);

    if (message.isEmpty()) {
        QCOMPARE(data.prompts.shown.size(), 0);
        QCOMPARE(data.accounts.size(), size_t(1));
        QCOMPARE(data.accounts[0]->name, name);
        QCOMPARE(data.clearBlogsCalls, 1);
        return;
    }
    QCOMPARE(data.prompts.shown.size(), 1);
    QCOMPARE(data.prompts.shown[0].caption, u"Missing data"_s);
    QCOMPARE(data.prompts.shown[0].text, message);
    QCOMPARE(data.prompts.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(data.accounts.size(), size_t(0));
    QCOMPARE(d.lstAcounts->count(), 0);
    QCOMPARE(data.clearBlogsCalls, 0);
    // The fields stay as they were, ready to be completed.
    QCOMPARE(d.txtAccountName->text(), name);
    QCOMPARE(d.txtAccountHost->text(), host);
    QCOMPARE(d.txtAccountPath->text(), path);
    QCOMPARE(d.txtAccountUsername->text(), u"kept"_s);
    // The preset stays chosen after a refused save, so the completed account still gets its type;
    // after a successful save the list goes back to -1.
    QCOMPARE(d.cbonewaccount->currentIndex(), 1);
}

void TestOptions::createUpdateDelete_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes deletes") << int(QMessageBox::Yes);
    QTest::newRow("No keeps") << int(QMessageBox::No);
}

void TestOptions::createUpdateDelete()
{
    QFETCH(int, answer);
    MainWindowData data;
    // Rows carry the button as a plain int, which needs no extra type registration for test data;
    // here it becomes the answer to every question.
    data.prompts.answer = QMessageBox::StandardButton(answer);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;

    // Create.
    ChoosePreset(d, 2);
    d.txtAccountName->setText(u"mine"_s);
    d.txtAccountUsername->setText(u"joe"_s);
    d.txtAccountPassword->setText(u"pw"_s);
    d.chkSavePwd->setChecked(true);
    Click(d.btnSaveAccount);
    QCOMPARE(data.accounts.size(), size_t(1));
    QCOMPARE(data.accounts[0]->name, u"mine"_s);
    QCOMPARE(data.accounts[0]->username, u"joe"_s);
    QCOMPARE(data.accounts[0]->password, u"pw"_s);
    QVERIFY(data.accounts[0]->savePassword);
    QCOMPARE(data.accounts[0]->type, 2);
    QCOMPARE(ListLines(d.lstAcounts), QStringList{u"mine"_s});
    // Save selects the new account, which is why the next Save updates it in place instead of
    // adding another.
    QCOMPARE(SelectedRow(d.lstAcounts), 0);
    QCOMPARE(d.cbonewaccount->currentIndex(), -1);
    QCOMPARE(data.clearBlogsCalls, 1);

    // Update the account just made: it is selected, so Save changes it in place.
    d.txtAccountName->setText(u"renamed"_s);
    d.txtAccountHost->setText(u"example.net"_s);
    d.txtAccountPort->setValue(443);
    d.txtAccountPath->setText(u"/x"_s);
    d.cboMoodSupport->setCurrentIndex(0);
    d.chkSavePwd->setChecked(false);
    Click(d.btnSaveAccount);
    QCOMPARE(data.accounts.size(), size_t(1));
    const tbloggeraccount &edited = *data.accounts[0];
    QCOMPARE(edited.name, u"renamed"_s);
    QCOMPARE(edited.host, u"example.net"_s);
    QCOMPARE(edited.port, 443);
    QCOMPARE(edited.uri, u"/x"_s);
    QCOMPARE(edited.moodSupport, 0);
    QVERIFY(!edited.savePassword);
    // The update leaves the type at 2 although the drop-down has been at -1 since the first save:
    // the type is taken from it only when an account is created.
    QCOMPARE(edited.type, 2);
    QCOMPARE(ListLines(d.lstAcounts), QStringList{u"renamed"_s});
    QCOMPARE(data.clearBlogsCalls, 2);

    // A second account with the same name is fine.
    ChoosePreset(d, 4);
    d.txtAccountName->setText(u"renamed"_s);
    Click(d.btnSaveAccount);
    QCOMPARE(ListLines(d.lstAcounts), (QStringList{u"renamed"_s, u"renamed"_s}));
    QCOMPARE(data.clearBlogsCalls, 3);

    // Delete the first one, after the question.
    Select(d.lstAcounts, 0);
    QVERIFY(d.btnDeleteAcc->isEnabled());
    data.prompts.shown.clear();
    Click(d.btnDeleteAcc);
    QCOMPARE(data.prompts.shown.size(), 1);
    QCOMPARE(data.prompts.shown[0].caption, u"Confirm Account Deletion"_s);
    QCOMPARE(data.prompts.shown[0].text, u"Are you sure you wish to delete this account?"_s);
    QCOMPARE(data.prompts.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // With No everything stays, the selection and the count of 3 blog clearings included.
    if (answer != QMessageBox::Yes) {
        QCOMPARE(data.accounts.size(), size_t(2));
        QCOMPARE(data.accounts[0]->host, u"example.net"_s);
        QCOMPARE(d.lstAcounts->count(), 2);
        QCOMPARE(SelectedRow(d.lstAcounts), 0);
        QCOMPARE(data.clearBlogsCalls, 3);
        return;
    }
    QCOMPARE(data.accounts.size(), size_t(1));
    // Both accounts are called "renamed", so the type shows which one is left: 4 belongs to the
    // second, made from Custom, and so the selected first one was removed.
    QCOMPARE(data.accounts[0]->type, 4);
    QCOMPARE(d.lstAcounts->count(), 1);
    QCOMPARE(SelectedRow(d.lstAcounts), -1);
    QVERIFY(!d.btnDeleteAcc->isEnabled());
    QCOMPARE(data.clearBlogsCalls, 4);
    // The details still show the deleted account.
    QVERIFY(d.gbAccountDetails->isEnabled());
    QCOMPARE(d.txtAccountHost->text(), u"example.net"_s);
    QCOMPARE(d.txtAccountPort->value(), 443);

    // Delete without a selection does nothing, not even ask.
    data.prompts.shown.clear();
    // The button is disabled by now and would swallow a mouse click, so the signal is emitted
    // directly to reach the handler without a selection.
    emit d.btnDeleteAcc->clicked();
    QCOMPARE(data.prompts.shown.size(), 0);
    QCOMPARE(data.accounts.size(), size_t(1));
}

void TestOptions::accountType_data()
{
    // How the new account is reached: -1 straight from a preset, otherwise delete the existing
    // account first, with the preset (or none) still selected.
    QTest::addColumn<int>("presetBeforeDeletion");
    // Tells the two routes apart. On the deletion route, -1 in the preset column means that no
    // preset was picked.
    QTest::addColumn<bool>("viaDeletion");
    QTest::addColumn<int>("type");
    QTest::newRow("from Geeklog") << 3 << false << 3;
    QTest::newRow("from Blogger") << 0 << false << 0;
    // Nothing was chosen in the drop-down, so its index -1 becomes the type of the new account.
    QTest::newRow("after deletion, no preset") << -1 << true << -1;
    // The fields come from the deleted account and the type from the drop-down: preset 5 is
    // picked, "old" is selected and deleted, and Save makes an account with the host host-old and
    // type 5.
    QTest::newRow("after deletion, Drupal still selected") << 5 << true << 5;
}

void TestOptions::accountType()
{
    QFETCH(int, presetBeforeDeletion);
    QFETCH(bool, viaDeletion);
    QFETCH(int, type);

    MainWindowData data;
    data.AddAccount(u"old"_s, 1);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    if (viaDeletion) {
        if (presetBeforeDeletion >= 0)
            ChoosePreset(d, presetBeforeDeletion);
        Select(d.lstAcounts, 0);
        Click(d.btnDeleteAcc);
        QCOMPARE(data.accounts.size(), size_t(0));
        // Neither selecting an account nor deleting it touches the drop-down, so an earlier choice
        // still decides the next new account's type.
        QCOMPARE(d.cbonewaccount->currentIndex(), presetBeforeDeletion);
    } else {
        ChoosePreset(d, presetBeforeDeletion);
    }
    Click(d.btnSaveAccount);
    QCOMPARE(data.accounts.size(), viaDeletion ? size_t(1) : size_t(2));
    QCOMPARE(data.accounts.back()->type, type);
    if (viaDeletion) // made from the details the deleted account left behind
        QCOMPARE(data.accounts.back()->host, u"host-old"_s);
}

void TestOptions::editKeepsTypeAndTitleTexts()
{
    MainWindowData data;
    data.AddAccount(u"lj"_s, 1);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    ChoosePreset(d, 5);      // a preset chosen earlier ...
    Select(d.lstAcounts, 0); // ... then the account selected and edited
    // The stale choice must still be there for the test to mean anything: Save has to ignore the 5
    // and keep the account's type 1.
    QCOMPARE(d.cbonewaccount->currentIndex(), 5);
    d.txtTitlePre->setText(u"<h1>"_s);
    d.chkTitleSupport->setChecked(false); // the texts stay in the disabled fields
    Click(d.btnSaveAccount);
    const tbloggeraccount &account = *data.accounts[0];
    QCOMPARE(account.type, 1);
    QCOMPARE(account.titleSupport, 0);
    // A disabled field is still read by Save, so switching the title off does not lose the texts,
    // and they are there when it is switched on again.
    QCOMPARE(account.titlePrefix, u"<h1>"_s);
    QCOMPARE(account.titleSufix, u"[/t]"_s);
    QCOMPARE(d.cbonewaccount->currentIndex(), -1);
}

void TestOptions::titleSupportEnabling()
{
    MainWindowData data;
    data.AddAccount(u"with title"_s, 0);
    // The reference remains usable because the account lives on the heap; only the pointer to it
    // sits in the vector.
    tbloggeraccount &without = data.AddAccount(u"without"_s, 0);
    without.SetTitle(0, u"ignored"_s, u"ignored"_s);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;

    Select(d.lstAcounts, 0);
    QVERIFY(d.txtTitlePre->isEnabled());
    QVERIFY(d.txtTitleSuf->isEnabled());
    QCOMPARE(d.txtTitlePre->text(), u"[t]"_s);

    // An account without a title shows empty, disabled title fields.
    Select(d.lstAcounts, 1);
    QVERIFY(!d.chkTitleSupport->isChecked());
    QVERIFY(!d.txtTitlePre->isEnabled());
    QVERIFY(!d.txtTitleSuf->isEnabled());
    QCOMPARE(d.txtTitlePre->text(), QString());
    QCOMPARE(d.txtTitleSuf->text(), QString());

    // The user's clicks switch both fields; mood and music fields are always usable.
    QTest::mouseClick(d.chkTitleSupport, Qt::LeftButton, {}, QPoint(4, d.chkTitleSupport->height() / 2));
    QVERIFY(d.chkTitleSupport->isChecked());
    QVERIFY(d.txtTitlePre->isEnabled());
    QVERIFY(d.txtTitleSuf->isEnabled());
    // Clicks near the left edge, where the box itself is. The middle of the widget may lie beyond
    // the end of the label, and a check box ignores clicks there.
    QTest::mouseClick(d.chkTitleSupport, Qt::LeftButton, {}, QPoint(4, d.chkTitleSupport->height() / 2));
    QVERIFY(!d.txtTitlePre->isEnabled());
    QVERIFY(!d.txtTitleSuf->isEnabled());
    QVERIFY(d.txtMoodPrefix->isEnabled());
    QVERIFY(d.txtMusicSufix->isEnabled());
}

void TestOptions::numberFieldsStayInBounds()
{
    MainWindowData data;
    OpenDialog open(data, GeneralOptionsPage);
    TfrmOptions &d = open.dialog;
    QCOMPARE(d.txtAccountPort->minimum(), 1);
    QCOMPARE(d.txtAccountPort->maximum(), 65535);
    QCOMPARE(d.txtAccountPort->value(), 80);
    QCOMPARE(d.txtProxyPort->minimum(), 1);
    QCOMPARE(d.txtProxyPort->maximum(), 65535);
    QCOMPARE(d.txtLogLevel->minimum(), 1);
    QCOMPARE(d.txtLogLevel->maximum(), 100);

    struct Case
    {
        TSpinEdit *field;
        const char *typed;
        int shown;
    };
    // The proxy port is disabled without a proxy and could take neither focus nor keys.
    d.chkUseProxy->setChecked(true);
    // Values beyond a bound end at that bound: 70000 becomes 65535, 0 becomes 1 and a log level of
    // 250 becomes 100. The "x" is refused by the field, which leaves it empty and then settles at
    // 1.
    const Case cases[] = {
        {d.txtProxyPort, "70000", 65535}, {d.txtProxyPort, "20000", 20000}, {d.txtProxyPort, "8080", 8080},
        {d.txtProxyPort, "0", 1},         {d.txtLogLevel, "250", 100},      {d.txtLogLevel, "42", 42},
        {d.txtLogLevel, "x", 1}, // nothing typed: the field was emptied
    };
    for (const Case &c : cases) {
        c.field->setFocus();
        c.field->selectAll();
        // Emptied with a key press like a user's, so the digits that follow form the whole value
        // instead of being added to the old one.
        QTest::keyClick(c.field, Qt::Key_Delete);
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        // Leaving the field settles what it shows; an emptied field holds 1.
        d.chkLoadDraft->setFocus();
        QCOMPARE(c.field->text(), QString::number(c.shown));
        // The text and the value are compared separately, because an edited field could show one
        // number and report another.
        QCOMPARE(c.field->value(), c.shown);
    }

    // An emptied field when OK is pressed stores 1.
    d.txtLogLevel->setFocus();
    d.txtLogLevel->selectAll();
    QTest::keyClick(d.txtLogLevel, Qt::Key_Delete);
    // Called while the field still has focus, so no focus change has settled it: the minimum must
    // also come from reading an empty field.
    d.ApplyOptionsDialog();
    QCOMPARE(data.settings.logLevel, 1);
}

void TestOptions::portBounds_data()
{
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    struct Row
    {
        const char *name;
        const char *typed;
        int stored;
    };
    // Tries both ends and the values just beyond them: 0 rises to 1, 65535 stays and 65536 falls
    // to 65535. 10000 and 10001 are both kept as they are.
    const Row rows[] = {
        {"lowest", "1", 1},
        {"zero", "0", 1},
        {"http", "80", 80},
        {"https", "443", 443},
        {"10000", "10000", 10000},
        {"10001", "10001", 10001},
        {"alternative http", "8080", 8080},
        {"dynamic range", "49152", 49152},
        {"highest", "65535", 65535},
        {"one above the highest", "65536", 65535},
        {"far above", "99999", 65535},
        {"emptied", "", 1},
    };
    // Runs the whole table for both fields, so the two boxes cannot drift apart in what they
    // accept.
    for (const bool proxy : {false, true}) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", proxy ? "proxy" : "account", row.name)
                << proxy << QString::fromLatin1(row.typed) << row.stored;
        }
    }
}

// The port fields of an account and of the proxy take every TCP port, 1 to 65535, and store it.
void TestOptions::portBounds()
{
    QFETCH(bool, proxy);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    MainWindowData data;
    OpenDialog open(data, proxy ? GeneralOptionsPage : AccountsPage);
    TfrmOptions &d = open.dialog;
    TSpinEdit *field = proxy ? d.txtProxyPort : d.txtAccountPort;
    // Each field has to be made usable first. The Custom preset also fills in the name, host and
    // path, without which Save would refuse the account.
    if (proxy)
        d.chkUseProxy->setChecked(true);
    else
        ChoosePreset(d, 4);
    QCOMPARE(field->minimum(), 1);
    QCOMPARE(field->maximum(), 65535);

    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed);
    // An emptied field is left out here, because it has no settled text until its value is read or
    // it loses focus.
    if (!typed.isEmpty())
        QCOMPARE(field->text(), QString::number(stored)); // a value beyond a bound is replaced as it is typed

    if (proxy) {
        d.ApplyOptionsDialog();
        QCOMPARE(data.settings.proxyPort, stored);
    } else {
        // click() does not move the focus as a mouse press can, so Save has to read the port from
        // a field that is still being edited.
        d.btnSaveAccount->click();
        QCOMPARE(int(data.accounts.size()), 1);
        QCOMPARE(data.accounts.front()->port, stored);
    }
    QCOMPARE(field->value(), stored);
}

void TestOptions::accountChangesSurviveCancel()
{
    MainWindowData data;
    data.AddAccount(u"gone"_s, 0);
    data.AddAccount(u"stays"_s, 1);
    // Deletes one account and adds another before Cancel. Both act on the main window's list at
    // once, so Cancel has nothing to take back.
    const int result = RunModal(
        data, AccountsPage,
        [](TfrmOptions &d) {
            Select(d.lstAcounts, 0);
            Click(d.btnDeleteAcc);
            ChoosePreset(d, 1);
            Click(d.btnSaveAccount);
        },
        false);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(data.accounts.size(), size_t(2));
    QCOMPARE(data.accounts[0]->name, u"stays"_s);
    QCOMPARE(data.accounts[1]->name, u"livejournal.com"_s);
    // One call for the deletion and one for the new account, although the dialog was cancelled.
    QCOMPARE(data.clearBlogsCalls, 2);
    // Filling the address completion belongs to OK alone.
    QCOMPARE(data.completionFills.size(), 0);
}

// OK (or Enter, which presses it) keeps account details typed but not saved, after Save's checks;
// a failed check keeps the dialog open with what was typed. Cancel and an untouched form keep nothing.
void TestOptions::okKeepsTypedAccount_data()
{
    QTest::addColumn<bool>("editExisting"); // the account shown and edited; otherwise a new one from "Custom"
    QTest::addColumn<QString>("typedUser"); // typed over the user name; empty: nothing typed
    QTest::addColumn<bool>("clearHost");    // the host is emptied too, which Save refuses
    QTest::addColumn<QString>("finish"); // "ok" (from the Options page), "enter" (in the user name), "cancel"
    QTest::addColumn<QString>("message"); // the box that keeps the dialog open; empty: none

    for (const bool edit : {false, true}) {
        const char *what = edit ? "edit" : "new account";
        // newRow copies the name, so the temporary string built here may die at the end of the
        // statement.
        const auto row = [what](const char *rest) -> QTestData & {
            return QTest::newRow(
                qPrintable(u"%1 %2"_s.arg(QLatin1StringView(what), QLatin1StringView(rest))));
        };
        row("typed, OK") << edit << u"ann"_s << false << u"ok"_s << QString();
        row("typed, Enter") << edit << u"ann"_s << false << u"enter"_s << QString();
        // The user name is typed too, so the row can show that a refused OK loses nothing of it.
        row("failing a check, OK") << edit << u"ann"_s << true << u"ok"_s
                                   << u"You must specify a host name"_s;
        row("failing a check, Enter")
            << edit << u"ann"_s << true << u"enter"_s << u"You must specify a host name"_s;
        row("typed, Cancel") << edit << u"ann"_s << false << u"cancel"_s << QString();
        // Nothing is typed, so OK must close without adding an account, even though Custom has
        // already filled the fields of a new one.
        row("untouched, OK") << edit << QString() << false << u"ok"_s << QString();
    }
}

void TestOptions::okKeepsTypedAccount()
{
    QFETCH(bool, editExisting);
    QFETCH(QString, typedUser);
    QFETCH(bool, clearHost);
    QFETCH(QString, finish);
    QFETCH(QString, message);

    MainWindowData data;
    data.AddAccount(u"first"_s, 1);
    bool stayedOpen = false;
    QString userShown;
    int pageShown = -1;
    // RunModal does not fit here: it presses one button and expects the dialog to close, while in
    // some rows OK is refused and the dialog has to be closed afterwards.
    QTimer::singleShot(0, qApp, [&] {
        auto *d = qobject_cast<TfrmOptions *>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (editExisting)
            Select(d->lstAcounts, 0);
        else
            ChoosePreset(*d, 4);
        if (!typedUser.isEmpty()) {
            d->txtAccountUsername->selectAll();
            QTest::keyClicks(d->txtAccountUsername, typedUser);
        }
        if (clearHost) {
            d->txtAccountHost->selectAll();
            QTest::keyClick(d->txtAccountHost, Qt::Key_Delete);
        }
        if (finish == u"enter"_s) {
            // Return goes to the text field, and the default button OK picks it up from there.
            QTest::keyClick(d->txtAccountUsername, Qt::Key_Return);
        } else {
            // Leaves the Accounts page before pressing OK, so unsaved details must be noticed even
            // when they are out of sight.
            d->pcOptions->setCurrentIndex(GeneralOptionsPage);
            QTest::mouseClick(finish == u"ok"_s ? d->btnOk : d->btnCancel, Qt::LeftButton);
        }
        // A closed dialog is hidden but not yet gone, because ShowOptions cannot return before
        // this function does, so the pointer is still good.
        stayedOpen = d->isVisible();
        if (stayedOpen) {
            userShown = d->txtAccountUsername->text();
            pageShown = d->pcOptions->currentIndex();
            // Needed after a refused OK: without it the modal loop would go on and ShowOptions
            // would never return.
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        }
    });
    const int result = ShowOptions(data.context, AccountsPage, nullptr);

    // Details are kept only if the dialog was not cancelled, no check failed and something was
    // typed. "ann" with OK is kept; the same with an empty host, with Cancel or with nothing typed
    // is not.
    const bool kept = finish != u"cancel"_s && message.isEmpty() && !typedUser.isEmpty();
    QCOMPARE(stayedOpen, !message.isEmpty());
    // An untouched form still closes as accepted, so the result alone does not tell whether an
    // account was stored.
    QCOMPARE(result, int(finish != u"cancel"_s && message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    if (message.isEmpty()) {
        QCOMPARE(data.prompts.shown.size(), 0);
    } else {
        QCOMPARE(data.prompts.shown.size(), 1);
        QCOMPARE(data.prompts.shown[0].caption, u"Missing data"_s);
        QCOMPARE(data.prompts.shown[0].text, message);
        QCOMPARE(userShown, typedUser);
        // In the row finished with OK the General page was showing when the button was pressed, so
        // the dialog must have turned back to the page with the missing field.
        QCOMPARE(pageShown, int(AccountsPage));
    }
    QCOMPARE(data.clearBlogsCalls, kept ? 1 : 0);
    // Only a kept new account makes the list longer; an edited one changes in place and leaves the
    // size at 1.
    QCOMPARE(data.accounts.size(), kept && !editExisting ? size_t(2) : size_t(1));
    QCOMPARE(data.accounts[0]->username, kept && editExisting ? typedUser : u"user-first"_s);
    // Holds in every row: when the host was emptied the save was refused as a whole, so the
    // account still has its old one.
    QCOMPARE(data.accounts[0]->host, u"host-first"_s);
    if (kept && !editExisting) {
        QCOMPARE(data.accounts[1]->name, u"New Account"_s);
        QCOMPARE(data.accounts[1]->username, typedUser);
        QCOMPARE(data.accounts[1]->type, 4);
    }
}

// Deleting an account, changing its host, port, path or user name, or unticking its "Save
// Password" hands the key its saved password was kept under to the main window; other edits, a
// No to the question and a change to an account whose password could not be read do not.
void TestOptions::deletingOrRekeyingForgetsSavedPassword()
{
    MainWindowData data;
    QList<TCredentialKey> forgotten;
    // MainWindowData does not set this callback, so the test installs its own, before the dialog
    // is built from the context.
    data.context.forgetSavedPassword = [&forgotten](const TCredentialKey &key) { forgotten.append(key); };
    data.AddAccount(u"first"_s, 1);
    data.AddAccount(u"second"_s, 1);
    // Taken before any edit, since the key is worked out from the account's current fields and the
    // old one cannot be had afterwards.
    const TCredentialKey firstKey = PasswordKey(*data.accounts[0]);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;

    Select(d.lstAcounts, 0);
    // Neither the name nor the password is part of the key, so saving them leaves the keyring
    // entry in its place and nothing is forgotten.
    d.txtAccountName->setText(u"renamed"_s);
    d.txtAccountPassword->setText(u"new password"_s);
    Click(d.btnSaveAccount);
    QVERIFY(forgotten.isEmpty());

    d.txtAccountPort->setValue(8081);
    Click(d.btnSaveAccount);
    // The key handed over is the one from before the change, under port 8080. The new key for 8081
    // must not be dropped.
    QCOMPARE(forgotten, QList<TCredentialKey>{firstKey});

    // A password that could not be read from the keyring stays under its key.
    data.accounts[1]->password.clear();
    // Set on the account before it is selected, so the detail fields are filled from this state.
    data.accounts[1]->passwordUnread = true;
    Select(d.lstAcounts, 1);
    d.txtAccountPath->setText(u"/elsewhere/"_s);
    Click(d.btnSaveAccount);
    QCOMPARE(forgotten.size(), 1);
    // Taken after the path change, because the later deletion hands over the key the account has
    // at that time.
    const TCredentialKey secondKey = PasswordKey(*data.accounts[1]);

    data.prompts.answer = QMessageBox::No;
    Select(d.lstAcounts, 1);
    Click(d.btnDeleteAcc);
    QCOMPARE(forgotten.size(), 1);
    data.prompts.answer = QMessageBox::Yes;
    Select(d.lstAcounts, 1);
    Click(d.btnDeleteAcc);
    QCOMPARE(forgotten, (QList<TCredentialKey>{firstKey, secondKey}));

    // "Save Password" unticked: the password is no longer kept, so its saved one goes; saving
    // the account again without the tick forgets nothing more.
    Select(d.lstAcounts, 0);
    // The first account's key has included port 8081 since the edit above, so it differs from
    // firstKey, which was already handed over.
    const TCredentialKey movedKey = PasswordKey(*data.accounts[0]);
    d.chkSavePwd->setChecked(false);
    Click(d.btnSaveAccount);
    QCOMPARE(forgotten, (QList<TCredentialKey>{firstKey, secondKey, movedKey}));
    // Saves an account that no longer keeps a password, so there is nothing left to forget and the
    // count stays at 3.
    Click(d.btnSaveAccount);
    QCOMPARE(forgotten.size(), 3);
}

void TestOptions::accountsWrittenAndReadBack()
{
    MainWindowData data;
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    // Every choice of a preset clears the selection, so each Save adds an account, and account i
    // is the one made from preset i.
    for (int preset = 0; preset < 6; ++preset) {
        ChoosePreset(d, preset);
        // Geeklog and Custom both suggest "New Account"; the number turns them into "New Account3"
        // and "New Account4", so a swapped pair would show.
        d.txtAccountName->setText(d.txtAccountName->text() + QString::number(preset));
        // The ampersand has to be escaped in XML, so it only comes back if writing and reading
        // agree on that.
        d.txtAccountUsername->setText(u"user & co"_s);
        // Ticked for presets 0, 2 and 4, so the file holds accounts of both kinds.
        d.chkSavePwd->setChecked(preset % 2 == 0);
        Click(d.btnSaveAccount);
    }
    QCOMPARE(data.accounts.size(), size_t(6));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TConfiguration written;
    for (const auto &account : data.accounts) {
        // The configuration owns its accounts through unique pointers and cannot share the
        // dialog's, so each one is copied field by field. The password is left out and not
        // compared later.
        auto copy =
            std::make_unique<tbloggeraccount>(account->host, account->port, account->uri, account->username);
        copy->name = account->name;
        copy->SetMood(account->moodSupport, account->moodPrefix, account->moodSufix);
        copy->SetMusic(account->musicSupport, account->musicPrefix, account->musicSufix);
        copy->SetTitle(account->titleSupport, account->titlePrefix, account->titleSufix);
        copy->savePassword = account->savePassword;
        copy->type = account->type;
        written.accounts.push_back(std::move(copy));
    }
    const QString fileName = folder.filePath(u"quillstep.xml"_s);
    WriteConfiguration(fileName, written, nullptr, folder.filePath(u"style.css"_s));

    TConfiguration read;
    ReadConfiguration(fileName, read, nullptr);
    QCOMPARE(read.accounts.size(), data.accounts.size());
    for (size_t i = 0; i < read.accounts.size(); ++i) {
        const tbloggeraccount &made = *data.accounts[i];
        const tbloggeraccount &back = *read.accounts[i];
        QCOMPARE(back.name, made.name);
        QCOMPARE(back.host, made.host);
        QCOMPARE(back.port, made.port);
        QCOMPARE(back.uri, made.uri);
        QCOMPARE(back.username, made.username);
        QCOMPARE(back.titleSupport, made.titleSupport);
        QCOMPARE(back.titlePrefix, made.titlePrefix);
        QCOMPARE(back.titleSufix, made.titleSufix);
        QCOMPARE(back.moodSupport, made.moodSupport);
        QCOMPARE(back.moodPrefix, made.moodPrefix);
        QCOMPARE(back.moodSufix, made.moodSufix);
        QCOMPARE(back.musicSupport, made.musicSupport);
        QCOMPARE(back.musicPrefix, made.musicPrefix);
        QCOMPARE(back.musicSufix, made.musicSufix);
        QCOMPARE(back.savePassword, made.savePassword);
        // The accounts were created in preset order, so the index is the expected type; only those
        // at 0, 2 and 4 are compared.
        if (made.savePassword) // the reader takes the type along with the saved password
            QCOMPARE(back.type, int(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Address Book page

void TestOptions::addressBookHelpText()
{
    MainWindowData data;
    OpenDialog open(data, AddressBookPage);
    // The empty strings are the blank lines between paragraphs. They count, so the list has the
    // same 11 lines the German text is checked for.
    const QStringList expected{
        u"The address book allows you to map names"_s,
        u"to any combination of their LiveJournal"_s,
        u"account, Modblog account or a URL."_s,
        QString(),
        u"Posting is intelligent, so <lj user> tags will be"_s,
        u"used on LiveJournal and a link to the"_s,
        u"LiveJournal account generated on other sites"_s,
        u"and so on."_s,
        QString(),
        u"Insert <ab-myfriend> to map a link in a blog"_s,
        u"entry to myfriend's accounts."_s,
    };
    QCOMPARE(open.dialog.memABHelp->text().split(u'\n'), expected);
    QCOMPARE(open.dialog.gbEntry->title(), u"Address Book Entry  "_s);
}

void TestOptions::addressBookNewSaveDelete()
{
    MainWindowData data;
    data.AddEntry(u"Bob"_s);
    OpenDialog open(data, AddressBookPage);
    TfrmOptions &d = open.dialog;

    // New, then Save at once: "New User" with empty fields, appended and selected.
    Click(d.btnAbNew);
    QVERIFY(d.gbEntry->isEnabled());
    QCOMPARE(d.txtABName->text(), u"New User"_s);
    QCOMPARE(QApplication::focusWidget(), d.txtABName);
    QCOMPARE(d.txtABName->selectedText(), u"New User"_s); // typing replaces it
    QVERIFY(!d.btnAbDelete->isEnabled());                 // keeps its state
    Click(d.btnABSave);
    // New only prepares the fields; the entry joins the book with Save, which also selects it and
    // so enables Delete.
    QCOMPARE(data.addressBook.entries.size(), size_t(2));
    QCOMPARE(data.addressBook.entries[1]->name, u"New User"_s);
    QCOMPARE(data.addressBook.entries[1]->liveJournal, QString());
    QCOMPARE(ListLines(d.lstAddresses), (QStringList{u"Bob"_s, u"New User"_s}));
    QCOMPARE(SelectedRow(d.lstAddresses), 1);
    QVERIFY(d.btnAbDelete->isEnabled());

    // Saving the selected entry updates it, name included.
    d.txtABName->setText(u"Carol"_s);
    d.txtABLiveJournal->setText(u"carol_lj"_s);
    d.txtABModblog->setText(u"carol_mb"_s);
    d.txtABURL->setText(u"https://carol.example"_s);
    Click(d.btnABSave);
    QCOMPARE(data.addressBook.entries.size(), size_t(2));
    const TAddressBookEntry &carol = *data.addressBook.entries[1];
    QCOMPARE(carol.name, u"Carol"_s);
    QCOMPARE(carol.liveJournal, u"carol_lj"_s);
    QCOMPARE(carol.modblog, u"carol_mb"_s);
    QCOMPARE(carol.url, u"https://carol.example"_s);
    QCOMPARE(ListLines(d.lstAddresses), (QStringList{u"Bob"_s, u"Carol"_s}));

    // Clicking an entry shows it; an empty name is stored as typed.
    Select(d.lstAddresses, 0);
    QCOMPARE(d.txtABName->text(), u"Bob"_s);
    QCOMPARE(d.txtABLiveJournal->text(), u"Bob-lj"_s);
    d.txtABName->clear();
    Click(d.btnABSave);
    QCOMPARE(data.addressBook.entries[0]->name, QString());

    // After New the selection is gone: Delete does nothing although the button is enabled.
    Click(d.btnAbNew);
    // New removes the selection but does not touch the button, so the handler has to cope with
    // having no row.
    QVERIFY(d.btnAbDelete->isEnabled());
    Click(d.btnAbDelete);
    QCOMPARE(data.addressBook.entries.size(), size_t(2));

    // Delete asks nothing and empties the fields.
    Select(d.lstAddresses, 1);
    Click(d.btnAbDelete);
    QCOMPARE(data.prompts.shown.size(), 0);
    QCOMPARE(data.addressBook.entries.size(), size_t(1));
    // A list of one empty string, not an empty list: the remaining entry is the one whose name was
    // cleared above.
    QCOMPARE(ListLines(d.lstAddresses), QStringList{QString()});
    QCOMPARE(SelectedRow(d.lstAddresses), -1);
    QVERIFY(!d.gbEntry->isEnabled());
    QVERIFY(!d.btnAbDelete->isEnabled());
    QCOMPARE(d.txtABName->text(), QString());
    QCOMPARE(d.txtABURL->text(), QString());
}

void TestOptions::addressBookSortAndCompletionOnlyOnOk_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestOptions::addressBookSortAndCompletionOnlyOnOk()
{
    QFETCH(bool, accept);
    MainWindowData data;
    // The case is mixed on purpose: by character code "Zed" would come before "bob", so the
    // expected order after OK shows that sorting ignores case.
    data.AddEntry(u"bob"_s);
    data.AddEntry(u"Zed"_s);
    RunModal(
        data, AddressBookPage,
        [](TfrmOptions &d) {
            Click(d.btnAbNew);
            d.txtABName->setText(u"Aaron"_s);
            Click(d.btnABSave);
        },
        accept);

    QStringList names;
    for (const auto &entry : data.addressBook.entries)
        names.append(entry->name);
    if (accept) {
        QCOMPARE(names, (QStringList{u"Aaron"_s, u"bob"_s, u"Zed"_s}));
        // The completion list was rebuilt once, from the sorted book.
        QCOMPARE(data.completionFills, QList<QStringList>{names});
    } else {
        // The new entry stays in the book after Cancel, but at the end where Save put it, since
        // sorting is left to OK.
        QCOMPARE(names, (QStringList{u"bob"_s, u"Zed"_s, u"Aaron"_s}));
        QVERIFY(data.completionFills.isEmpty());
    }

    // The next opening lists the book in its current order.
    RunModal(
        data, AddressBookPage, [&](TfrmOptions &d) { QCOMPARE(ListLines(d.lstAddresses), names); }, false);
}

// ---------------------------------------------------------------------------------------------
// Options page

void TestOptions::okStoresCancelDiscards_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestOptions::okStoresCancelDiscards()
{
    QFETCH(bool, accept);
    MainWindowData data;
    data.settings.logLevel = 10;
    data.settings.proxyHost = u"old.proxy"_s;
    data.settings.proxyPort = 3128;
    data.settings.basicAuthUsername = u"old user"_s;
    data.settings.basicAuthPassword = u"old pw"_s;
    // The empty middle line must survive the way into the text box and back, which rules out
    // joining and splitting that skips empty parts.
    data.styleSheet = {u"body { color: black; }"_s, QString(), u"p { margin: 0 }"_s};
    // The flags alternate, so two boxes wired to each other's flag would show up in the checks
    // below.
    data.spelling = {true, false, true, false};
    data.dictionaries = {u"English"_s};
    data.settings.dictionary = u"English"_s;
    // A copy, not a reference, since the dialog works on data.settings itself and the old values
    // are needed for the Cancel case.
    const AppSettings before = data.settings;
    const QStringList styleBefore = data.styleSheet;

    QStringList shownStyle;
    RunModal(
        data, GeneralOptionsPage,
        [&](TfrmOptions &d) {
            // A failing check here skips the rest of this function, edits included, but RunModal
            // still closes the dialog.
            QCOMPARE(d.txtLogLevel->value(), 10);
            QCOMPARE(d.txtProxyHost->text(), u"old.proxy"_s);
            QCOMPARE(d.txtProxyPort->value(), 3128);
            QCOMPARE(d.txtProxyUsername->text(), u"old user"_s);
            QCOMPARE(d.txtProxyPassword->text(), u"old pw"_s);
            QVERIFY(!d.chkUseProxy->isChecked());
            QVERIFY(d.cbSpellAuto->isChecked());
            QVERIFY(!d.cbSpellIgnoreSingle->isChecked());
            QVERIFY(d.cbSpellIgnorenum->isChecked());
            QVERIFY(!d.cbSpellApos->isChecked());
            shownStyle = d.memStyleSheet->toPlainText().split(u'\n');

            d.chkUseProxy->setChecked(true);
            d.txtProxyHost->setText(u"proxy.example.net"_s);
            d.txtProxyPort->setValue(8080);
            d.chkBasicAuth->setChecked(true);
            d.txtProxyUsername->setText(u"me"_s);
            d.txtProxyPassword->setText(u"pw"_s);
            d.txtLogLevel->setValue(55);
            d.chkLoadDraft->setChecked(true);
            d.chkNewBlogOnPost->setChecked(true);
            d.memStyleSheet->setPlainText(u"h1 { }\nh2 { }"_s);
            d.cbSpellAuto->setChecked(false);
            d.cbSpellIgnoreSingle->setChecked(true);
            d.cbSpellApos->setChecked(true);
        },
        accept);
    // Compared out here, where a failure ends the test itself and not just the function that
    // drives the dialog.
    QCOMPARE(shownStyle, styleBefore);

    if (!accept) {
        QCOMPARE(data.settings.logLevel, before.logLevel);
        QCOMPARE(data.settings.proxyUse, before.proxyUse);
        QCOMPARE(data.settings.proxyHost, before.proxyHost);
        QCOMPARE(data.settings.proxyPort, before.proxyPort);
        QCOMPARE(data.settings.basicAuthUse, before.basicAuthUse);
        QCOMPARE(data.settings.basicAuthUsername, before.basicAuthUsername);
        QCOMPARE(data.settings.basicAuthPassword, before.basicAuthPassword);
        QCOMPARE(data.settings.loadOnStart, false);
        QCOMPARE(data.settings.newOnPost, false);
        QCOMPARE(data.styleSheet, styleBefore);
        QVERIFY(data.spelling.autoSpellCheck);
        QVERIFY(!data.spelling.trimApostrophes);
        QVERIFY(data.opened.isEmpty()); // no dictionary reopened
        QVERIFY(data.spellingApplied.isEmpty());
        return;
    }
    QCOMPARE(data.settings.logLevel, 55);
    QVERIFY(data.settings.proxyUse);
    QCOMPARE(data.settings.proxyHost, u"proxy.example.net"_s);
    QCOMPARE(data.settings.proxyPort, 8080);
    QVERIFY(data.settings.basicAuthUse);
    QCOMPARE(data.settings.basicAuthUsername, u"me"_s);
    QCOMPARE(data.settings.basicAuthPassword, u"pw"_s);
    QVERIFY(data.settings.loadOnStart);
    QVERIFY(data.settings.newOnPost);
    QCOMPARE(data.styleSheet, (QStringList{u"h1 { }"_s, u"h2 { }"_s}));
    QVERIFY(!data.spelling.autoSpellCheck);
    QVERIFY(data.spelling.ignoreSingleChars);
    // The one spelling box not touched in the dialog: it was on before, and OK must write it back
    // unchanged.
    QVERIFY(data.spelling.ignoreWordsWithNumbers);
    QVERIFY(data.spelling.trimApostrophes);
    // The dictionary was already the stored one, but OK opens it all the same.
    QCOMPARE(data.opened, QStringList{u"English"_s});
    QCOMPARE(data.spellingApplied, QList<bool>{true});
}

void TestOptions::logLevelZeroShowsAsOne()
{
    MainWindowData data;
    // Below the field's minimum of 1, so the field raises it when filled, and OK then stores the
    // raised value although the user changed nothing.
    data.settings.logLevel = 0;
    int shown = -1;
    RunModal(
        data, GeneralOptionsPage, [&](TfrmOptions &d) { shown = d.txtLogLevel->value(); }, true);
    QCOMPARE(shown, 1);
    QCOMPARE(data.settings.logLevel, 1);
}

void TestOptions::pictureLimits_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestOptions::pictureLimits()
{
    QFETCH(bool, accept);
    MainWindowData data;
    data.settings.pictureLongestSide = 1600;
    data.settings.pictureJpegQuality = 70;
    int shownSide = 0, shownQuality = 0;
    QString sideName, qualityName;
    RunModal(
        data, GeneralOptionsPage,
        [&](TfrmOptions &d) {
            shownSide = d.txtPictureSide->value();
            shownQuality = d.txtPictureQuality->value();
            sideName = AccessibleName(d.txtPictureSide);
            qualityName = AccessibleName(d.txtPictureQuality);
            d.txtPictureSide->setValue(3000);
            d.txtPictureQuality->setValue(95);
        },
        accept);
    QCOMPARE(shownSide, 1600);
    QCOMPARE(shownQuality, 70);
    QCOMPARE(sideName, u"Scale Pictures Over (pixels)"_s);
    QCOMPARE(qualityName, u"JPEG Quality"_s);
    // The dialog changes both numbers in either row, so after Cancel the old 1600 and 70 must
    // still be there.
    QCOMPARE(data.settings.pictureLongestSide, accept ? 3000 : 1600);
    QCOMPARE(data.settings.pictureJpegQuality, accept ? 95 : 70);
}

void TestOptions::callsPerServer_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The General page shows how many calls of a run go to one server at a time; OK keeps a new value.
void TestOptions::callsPerServer()
{
    QFETCH(bool, accept);
    MainWindowData data;
    data.settings.callsPerServer = 2;
    int shown = 0;
    QString name;
    RunModal(
        data, GeneralOptionsPage,
        [&](TfrmOptions &d) {
            shown = d.txtCallsPerServer->value();
            name = AccessibleName(d.txtCallsPerServer);
            // Differs from the stored 2, so the last check can tell OK from Cancel.
            d.txtCallsPerServer->setValue(1);
        },
        accept);
    QCOMPARE(shown, 2);
    QCOMPARE(name, u"Calls at Once per Server"_s);
    QCOMPARE(data.settings.callsPerServer, accept ? 1 : 2);
}

void TestOptions::proxyEnablingRules_data()
{
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<bool>("basicAuth");
    QTest::newRow("no proxy") << false << false;
    QTest::newRow("no proxy, auth checked") << false << true;
    QTest::newRow("proxy without auth") << true << false;
    QTest::newRow("proxy with auth") << true << true;
}

void TestOptions::proxyEnablingRules()
{
    QFETCH(bool, useProxy);
    QFETCH(bool, basicAuth);

    // Works out the expected state from the boxes themselves, so it can be called after every
    // click. The user name and password need both boxes: a ticked "basic auth" without a proxy
    // still leaves them disabled.
    const auto verifyRules = [](TfrmOptions &d) {
        const bool use = d.chkUseProxy->isChecked();
        const bool credentials = use && d.chkBasicAuth->isChecked();
        QCOMPARE(d.txtProxyHost->isEnabled(), use);
        QCOMPARE(d.txtProxyPort->isEnabled(), use);
        QCOMPARE(d.chkBasicAuth->isEnabled(), use);
        QCOMPARE(d.txtProxyUsername->isEnabled(), credentials);
        QCOMPARE(d.txtProxyPassword->isEnabled(), credentials);
    };

    // As filled from the settings.
    MainWindowData data;
    data.settings.proxyUse = useProxy;
    data.settings.basicAuthUse = basicAuth;
    data.settings.proxyHost = u"kept.host"_s;
    data.settings.basicAuthUsername = u"kept user"_s;
    data.settings.basicAuthPassword = u"kept pw"_s;
    {
        // The block closes this dialog before the settings are changed for the second half.
        OpenDialog open(data, GeneralOptionsPage);
        verifyRules(open.dialog);
    }

    // As the user clicks: from the opposite state to this row's.
    data.settings.proxyUse = !useProxy;
    // Starting from the opposite of the row forces both boxes to be clicked, so the rules are
    // tested on the change and not just on the first fill.
    data.settings.basicAuthUse = !basicAuth;
    RunModal(
        data, GeneralOptionsPage,
        [&](TfrmOptions &d) {
            verifyRules(d);
            // The authentication box can only be clicked while the proxy is on, so its click comes
            // either before or after the proxy's. For "no proxy, auth checked" the dialog starts
            // with the proxy on, so it is clicked here, before the proxy goes off.
            if (basicAuth != d.chkBasicAuth->isChecked() && d.chkBasicAuth->isEnabled())
                d.chkBasicAuth->click();
            d.chkUseProxy->click();
            verifyRules(d);
            // The other half: for "proxy with auth" the box was disabled until the proxy was
            // switched on just now. If it was clicked above it already matches and is left alone.
            if (basicAuth != d.chkBasicAuth->isChecked() && d.chkBasicAuth->isEnabled())
                d.chkBasicAuth->click();
            verifyRules(d);
            // The password is masked.
            QCOMPARE(d.txtProxyPassword->displayText().contains(u"kept"_s), false);
        },
        true);
    // A disabled field keeps its content, and OK stores it.
    QCOMPARE(data.settings.proxyUse, useProxy);
    QCOMPARE(data.settings.basicAuthUse, basicAuth);
    QCOMPARE(data.settings.proxyHost, u"kept.host"_s);
    QCOMPARE(data.settings.basicAuthUsername, u"kept user"_s);
    QCOMPARE(data.settings.basicAuthPassword, u"kept pw"_s);
}

void TestOptions::dictionaryChoice_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("after"); // the dictionary setting after OK
    QTest::addColumn<bool>("applied");  // whether a dictionary is open after OK

    const QStringList two{u"English"_s, u"German"_s};
    QTest::newRow("stored one listed") << two << u"German"_s << 1 << u"German"_s << true;
    // The names must match exactly: "german" is not found in the list, so the first entry is
    // selected, and OK then stores "English".
    QTest::newRow("differs in case only") << two << u"german"_s << 0 << u"English"_s << true;
    QTest::newRow("none stored") << two << QString() << 0 << u"English"_s << true;
    // With nothing to choose from the index is -1, and OK leaves the stored name as it was instead
    // of clearing it.
    QTest::newRow("no dictionaries") << QStringList() << u"english"_s << -1 << u"english"_s << false;
}

void TestOptions::dictionaryChoice()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QFETCH(QString, after);
    QFETCH(bool, applied);

    MainWindowData data;
    data.dictionaries = listed;
    data.settings.dictionary = stored;
    data.spelling.autoSpellCheck = true;
    // -1 is a real result here, for an empty list, so the start value has to be another one.
    int shown = -2;
    QStringList shownList;
    RunModal(
        data, GeneralOptionsPage,
        [&](TfrmOptions &d) {
            shown = d.cboDictionaries->currentIndex();
            for (int i = 0; i < d.cboDictionaries->count(); ++i)
                shownList.append(d.cboDictionaries->itemText(i));
            QVERIFY(!d.cboDictionaries->isEditable());
        },
        true);
    QCOMPARE(shownList, listed);
    QCOMPARE(shown, selected);
    QCOMPARE(data.settings.dictionary, after);
    QCOMPARE(data.opened, applied ? QStringList{after} : QStringList());
    // The call is expected in every row, also when no dictionary could be opened; it then passes
    // false.
    QCOMPARE(data.spellingApplied, QList<bool>{applied});
    // Without an open dictionary automatic checking is switched off.
    QCOMPARE(data.spelling.autoSpellCheck, applied);

    // Every OK reopens the chosen dictionary, also when nothing changed.
    RunModal(
        data, GeneralOptionsPage, [](TfrmOptions &) {}, true);
    // The data is reused, so the counts add up: the first OK opened one dictionary and this one
    // opens it again, while without dictionaries it stays at 0.
    QCOMPARE(data.opened.size(), applied ? 2 : 0);
}

// ---------------------------------------------------------------------------------------------
// About page

void TestOptions::aboutPage()
{
    MainWindowData data;
    OpenDialog open(data, AboutPage);
    TfrmOptions &d = open.dialog;
    QVERIFY(d.lblTitle->text().startsWith(u"Quillstep: "_s));
    // Longer than the bare prefix, so some text has to follow the program's name.
    QVERIFY(d.lblTitle->text().size() > QStringLiteral("Quillstep: ").size());
    QCOMPARE(d.lblVersion->text(), u"Version: "_s + GetVersionText());
    QVERIFY(!GetVersionText().isEmpty());
    QCOMPARE(d.imgProgram->pixmap().size(), QSize(64, 64));
    QCOMPARE(d.gbCredits->title(), u"Credits  "_s);

    TLinkLabel *link = d.lblHome;
    QCOMPARE(link->text(), u"Quillstep Home Page"_s);
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->Colour(), QColor(Qt::blue));
    QVERIFY(link->alignment() & Qt::AlignHCenter);

    const QPointF inside(2, 2);
    // Entering and leaving are sent as events, so the test does not depend on where the real mouse
    // pointer is.
    QEnterEvent enter(inside, inside, link->mapToGlobal(inside));
    QApplication::sendEvent(link, &enter);
    QCOMPARE(link->Colour(), QColor(128, 0, 128));
    // Clicks at the same inner point, so the pointer is still over the link and its colour goes
    // from purple to red, not back to blue.
    QTest::mouseClick(link, Qt::LeftButton, {}, inside.toPoint());
    QCOMPARE(link->Colour(), QColor(Qt::red));
    QCOMPARE(data.urlsOpened, QList<QUrl>{QUrl(QuillstepHomePage.toString())});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QCOMPARE(link->Colour(), QColor(Qt::blue));
}

void TestOptions::creditsScrollOnlyWhileVisible()
{
    MainWindowData data;
    {
        OpenDialog open(data, AccountsPage);
        TfrmOptions &d = open.dialog;
        QVERIFY(!d.scrollCredits->Active());
        d.pcOptions->setCurrentIndex(AboutPage);
        QVERIFY(d.scrollCredits->Active());
        // Waits instead of checking once, because the text rests at offset 0 for a while before it
        // starts to move.
        QTRY_VERIFY(d.scrollCredits->Offset() > 0);
        d.pcOptions->setCurrentIndex(GeneralOptionsPage);
        QVERIFY(!d.scrollCredits->Active());
        d.pcOptions->setCurrentIndex(AboutPage);
        QVERIFY(d.scrollCredits->Active());
        // Hiding the whole dialog must stop the scrolling too, not just a change of page.
        d.hide();
        QVERIFY(!d.scrollCredits->Active());
    }

    // Opened at the About page, it scrolls from the start and stops when the dialog closes.
    TScrollText *credits = nullptr;
    bool activeWhileShown = false;
    RunModal(
        data, AboutPage,
        [&](TfrmOptions &d) {
            credits = d.scrollCredits;
            // Read while the dialog is up. After RunModal only the bool is used, since the widget
            // belongs to a dialog that has been closed by then.
            activeWhileShown = credits->Active();
            QVERIFY(!credits->Lines().isEmpty());
        },
        false);
    QVERIFY(activeWhileShown);
}

// The credits box as it stands: the widget drawn into a picture.
QImage Picture(TScrollText &credits)
{
    // In this format each pixel is one 32-bit QRgb, which is what RowsWith expects when it reads
    // the scan lines directly.
    return credits.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Rows of the picture holding at least one pixel of the given colour.
QList<int> RowsWith(const QImage &picture, QColor colour)
{
    QList<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Needs an exact match, so the blended edge pixels of smoothed letters do not count; a
            // row is listed once, at its first hit.
            if (QColor(line[x]) == colour) {
                rows << y;
                break;
            }
        }
    }
    return rows;
}

void TestOptions::creditsReadable()
{
    // The box draws in the colours of an ordinary text area: its background is the palette's, and
    // its text has the palette's text colour.
    TScrollText credits;
    credits.SetLines({u"Quillstep"_s, QString(), u"Thank you for blogging with Quillstep!"_s});
    // The box is never shown; grab() draws it all the same, but only at the size it has been
    // given.
    credits.resize(320, 200);
    const QPalette palette = credits.palette();
    const QImage picture = Picture(credits);
    const QColor background = palette.color(QPalette::Base);
    // Two opposite corners are sampled, as they lie in the margin where no letter can cover the
    // background.
    QCOMPARE(QColor(picture.pixel(0, 0)), background);
    QCOMPARE(QColor(picture.pixel(picture.width() - 1, picture.height() - 1)), background);
    QVERIFY(background != QColor(Qt::black));
    QVERIFY(!RowsWith(picture, palette.color(QPalette::Text)).isEmpty());
}

void TestOptions::creditsFirstLineInView()
{
    TScrollText credits;
    QStringList lines{u"Quillstep"_s, QString(), u"One entry, every blog."_s};
    credits.SetLines(lines);
    credits.resize(320, 200);
    const QColor text = credits.palette().color(QPalette::Text);

    // At rest the first line stands whole inside the box, below a blank margin.
    const QImage atRest = Picture(credits);
    const QList<int> textRows = RowsWith(atRest, text);
    QVERIFY(!textRows.isEmpty());
    QVERIFY(textRows.constFirst() > 0);
    // Text that starts within one line height of the top must be the first line, not the third one
    // moved up.
    QVERIFY(textRows.constFirst() < credits.fontMetrics().lineSpacing());

    // It stays there for a while once the box scrolls, long enough to be read...
    credits.Start();
    // Makes as many steps as one second holds at the widget's own interval, with no real waiting.
    // No event loop runs in between, so only these calls move the text.
    for (int step = 0; step < 1000 / TScrollText::StepIntervalMs; ++step)
        credits.Step();
    QCOMPARE(Picture(credits), atRest);

    // ...then scrolls up and away, comes back in from the bottom and rests at the top again.
    bool moved = false;
    bool leftTheBox = false;
    // Offset 0 alone would end the loop at once, as the text is still resting there, so it must
    // also have left the box first. The limit of 10000 steps keeps a text that never returns from
    // looping forever.
    for (int step = 0; step < 10000 && !(leftTheBox && credits.Offset() == 0); ++step) {
        credits.Step();
        moved = moved || credits.Offset() > 0;
        // Out of view means that no row shows the text colour any more; once seen, it stays noted
        // for the later steps.
        leftTheBox = leftTheBox || RowsWith(Picture(credits), text).isEmpty();
    }
    QVERIFY(moved);
    QVERIFY(leftTheBox);
    QCOMPARE(Picture(credits), atRest);
}

void TestOptions::screenshots()
{
    // Every page renders; with QUILLSTEP_SCREENSHOTS set the pictures are kept there to look at.
    MainWindowData data;
    data.AddAccount(u"My LiveJournal"_s, 1);
    data.AddAccount(u"Work blog"_s, 0);
    data.AddEntry(u"Alice"_s);
    data.AddEntry(u"Bob"_s);
    data.styleSheet = {u"body { font-family: serif; }"_s, u"h1 { color: #336; }"_s};
    data.dictionaries = {u"English"_s};
    data.settings.proxyUse = true;
    data.settings.proxyHost = u"proxy.example.net"_s;
    data.settings.basicAuthPassword = u"secret"_s;
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    // Selecting a row on both list pages makes their detail fields enabled and filled in the
    // pictures.
    Select(d.lstAcounts, 0);
    Select(d.lstAddresses, 1);

    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("QUILLSTEP_SCREENSHOTS");
    // The temporary folder is removed with its contents at the end of the test, so pictures last
    // only if the variable names a folder. That folder has to exist, as saving does not create it.
    const QString folder = keep.isEmpty() ? temporary.path() : keep;
    for (int page = 0; page < d.pcOptions->count(); ++page) {
        d.pcOptions->setCurrentIndex(page);
        const QPixmap picture = d.grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(folder + u"/options-page-%1.png"_s.arg(page)));
    }
    d.pcOptions->setCurrentIndex(AccountsPage);
    // A second picture of the first page, with a preset chosen, under its own name so it does not
    // replace options-page-0.png.
    ChoosePreset(d, 1);
    QVERIFY(d.grab().save(folder + u"/options-page-0-preset.png"_s));
}

// Expands to main(), which needs only the class declaration, so tests may be defined below it as
// well. The moc file is included because a class with Q_OBJECT declared in a .cpp file needs its
// generated code in the same source.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"

void TestOptions::findFromAddress_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interfaceText");
    QTest::addColumn<QString>("box");
    QTest::newRow("a blog that prefers WordPress")
        << u"/blog/"_s << u"/xmlrpc.php"_s << u"WordPress"_s << QString();
    QTest::newRow("a blog that prefers MetaWeblog")
        << u"/noblogger/"_s << u"/RPC2"_s << u"MetaWeblog"_s << QString();
    // The test blog server answers the WordPress methods too, its richest.
    QTest::newRow("the endpoint's own address") << u"/RPC2"_s << u"/RPC2"_s << u"WordPress"_s << QString();
    // The last column holds words the message must contain; when it is empty the search is
    // expected to succeed.
    QTest::newRow("a page without a link that is no endpoint")
        << u"/norsd/"_s << QString() << QString() << u"it has no EditURI link"_s;
}

// "Find from Address" on an account's details: the address asked for, host, port, path and the
// interface filled from the blog's RSD document (or the endpoint itself), or a box that says why
// not with the fields left as they were.
void TestOptions::findFromAddress()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QString, interfaceText);
    QFETCH(QString, box);
    peers::BlogServer server;
    // Each row starts its own server on this machine, and its error text is printed if it cannot
    // start.
    QVERIFY2(server.start(), qPrintable(server.error()));
    MainWindowData data;
    data.AddAccount(u"existing"_s, 3);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    Select(d.lstAcounts, 0);
    // Puts values into the three fields that neither the account nor the server uses, so both
    // outcomes can be told apart: replaced when found, untouched when not.
    d.txtAccountHost->setText(u"old.example"_s);
    d.txtAccountPort->setValue(81);
    d.txtAccountPath->setText(u"/old"_s);

    // Has to be set before the click, because the input box opens inside it; without an answer the
    // box would count as cancelled.
    data.prompts.input = server.url(page);
    d.btnFindFromAddress->click();
    QCOMPARE(data.prompts.shown.first().caption, u"Find from Address"_s);
    QCOMPARE(d.btnFindFromAddress->text(), u"&Find from Address"_s);
    // The results are checked without waiting, so the search must have ended when click() returns,
    // with the controls it concerns enabled and the button's own caption in place.
    QVERIFY(d.lstAcounts->isEnabled() && d.btnSaveAccount->isEnabled() && d.btnCheck->isEnabled());
    if (box.isEmpty()) {
        QCOMPARE(data.prompts.shown.size(), 1);
        QCOMPARE(d.txtAccountHost->text(), u"127.0.0.1"_s);
        QCOMPARE(d.txtAccountPort->value(), server.port());
        QCOMPARE(d.txtAccountPath->text(), path);
        QCOMPARE(d.cboInterface->currentText(), interfaceText);
        QCOMPARE(d.lblFindProgress->text(), u"Found the %1 interface; Save keeps it"_s.arg(interfaceText));
        Click(d.btnSaveAccount);
        // The search only fills the fields; the account takes the interface over with Save.
        QCOMPARE(InterfaceCaption(data.accounts[0]->blogInterface), interfaceText);
        return;
    }
    // The input box and then the message explaining the failure.
    QCOMPARE(data.prompts.shown.size(), 2);
    QCOMPARE(data.prompts.shown.last().caption, u"Find from Address"_s);
    QVERIFY2(data.prompts.shown.last().text.contains(box), qPrintable(data.prompts.shown.last().text));
    QCOMPARE(d.txtAccountHost->text(), u"old.example"_s);
    QCOMPARE(d.txtAccountPort->value(), 81);
    QCOMPARE(d.txtAccountPath->text(), u"/old"_s);
    QCOMPARE(d.cboInterface->currentText(), u"Blogger"_s);
}

// The interface drop-down: filled from the account, kept by Save and by OK's check of unsaved
// details, Blogger for every preset.
void TestOptions::interfaceField_data()
{
    QTest::addColumn<QString>("finish"); // "save" or "ok"
    QTest::newRow("Save") << u"save"_s;
    QTest::newRow("OK") << u"ok"_s;
}

void TestOptions::interfaceField()
{
    QFETCH(QString, finish);
    MainWindowData data;
    data.AddAccount(u"first"_s, 4).blogInterface = BlogInterface::MetaWeblog;
    data.AddAccount(u"second"_s, 0);
    QString shownFirst;
    QString shownPreset;
    QString accessibleName;
    bool unsavedAfterChoice = false;
    const int result = RunModal(
        data, AccountsPage,
        [&](TfrmOptions &d) {
            accessibleName = d.cboInterface->accessibleName();
            // The preset comes first and shows Blogger; the account selected after it must bring
            // its own interface, so a value left over from the preset would be seen.
            ChoosePreset(d, 4);
            shownPreset = d.cboInterface->currentText();
            Select(d.lstAcounts, 0);
            shownFirst = d.cboInterface->currentText();
            Select(d.lstAcounts, 1);
            d.cboInterface->setCurrentIndex(d.cboInterface->findText(u"WordPress"_s));
            // Read before Save is pressed: changing the interface alone must count as an unsaved
            // change, or OK would close without keeping it.
            unsavedAfterChoice = d.tsAccounts->HasUnsavedAccount();
            if (finish == u"save"_s)
                Click(d.btnSaveAccount);
        },
        true);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(accessibleName, u"Interface"_s);
    QCOMPARE(shownPreset, u"Blogger"_s);
    QCOMPARE(shownFirst, u"MetaWeblog"_s);
    QVERIFY(unsavedAfterChoice);
    // The first account was selected but not edited, so it must keep its interface while the
    // second one changes.
    QCOMPARE(data.accounts[0]->blogInterface, BlogInterface::MetaWeblog);
    QCOMPARE(data.accounts[1]->blogInterface, BlogInterface::WordPress);
}

// "Check" asks the endpoint of the detail fields what it offers and says so; when the account's
// interface is not offered and another is, it offers to switch.
void TestOptions::checkEndpoint_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("answer"); // the answer to the question to switch, when asked
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after"); // the interface shown afterwards
    const int blogger = int(BlogInterface::Blogger);
    const int wordPress = int(BlogInterface::WordPress);
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    // The path tells the test server which methods to list. The answer is Yes, but WordPress is
    // offered and in use, so no switch is expected.
    QTest::newRow("offered")
        << u"/offers/blogger.newPost,metaWeblog.newPost,wp.newPost"_s << wordPress << yes
        << u"offers the Blogger, MetaWeblog, WordPress interfaces. This account uses the WordPress interface."_s
        << u"WordPress"_s;
    // WordPress is missing from the list, and of the two that are offered MetaWeblog is proposed,
    // not Blogger.
    QTest::newRow("not offered, switched")
        << u"/offers/blogger.newPost,metaWeblog.newPost"_s << wordPress << yes
        << u"offers the Blogger, MetaWeblog interfaces. This account uses the WordPress interface. Switch it "
           u"to "
           u"the MetaWeblog interface?"_s
        << u"MetaWeblog"_s;
    // The same question answered with No: the interface stays as it was although the server does
    // not offer it.
    QTest::newRow("not offered, kept")
        << u"/offers/wp.newPost"_s << blogger << no
        << u"offers the WordPress interface. This account uses the Blogger interface. Switch it to the "
           u"WordPress interface?"_s
        << u"Blogger"_s;
    // Here too the prepared answer is Yes, so an interface that does not change shows that no
    // switch was made without a list to go by.
    QTest::newRow("no list") << u"/offers-none/"_s << blogger << yes
                             << u"answers XML-RPC but does not list its methods"_s << u"Blogger"_s;
    QTest::newRow("not an endpoint") << u"/html"_s << wordPress << yes
                                     << u"does not answer as an XML-RPC endpoint"_s << u"WordPress"_s;
}

void TestOptions::checkEndpoint()
{
    QFETCH(QString, path);
    QFETCH(int, used);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, after);
    peers::BlogServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    MainWindowData data;
    tbloggeraccount &account = data.AddAccount(u"blog"_s, 4);
    // The account is pointed at the test server before it is selected, because Check works from
    // the detail fields, which are filled from the account at that moment.
    account.host = u"127.0.0.1"_s;
    account.port = server.port();
    account.uri = path;
    account.blogInterface = BlogInterface(used);
    OpenDialog open(data);
    TfrmOptions &d = open.dialog;
    Select(d.lstAcounts, 0);
    data.prompts.answer = QMessageBox::StandardButton(answer);
    d.btnCheck->click();
    // Exactly one box in every row: the result and the offer to switch come together in a single
    // question, not one after the other.
    QCOMPARE(data.prompts.shown.size(), 1);
    QCOMPARE(data.prompts.shown[0].caption, u"Check"_s);
    // The text begins with the full address asked, so host, port and path must all have been taken
    // from the fields.
    QVERIFY2(data.prompts.shown[0].text.startsWith(server.url(path)), qPrintable(data.prompts.shown[0].text));
    QVERIFY2(data.prompts.shown[0].text.contains(text), qPrintable(data.prompts.shown[0].text));
    QCOMPARE(d.btnCheck->text(), u"Ch&eck"_s);
    QVERIFY(d.btnCheck->isEnabled() && d.btnFindFromAddress->isEnabled() && d.lstAcounts->isEnabled());
    QCOMPARE(d.cboInterface->currentText(), after);
    // The account itself changes only with Save.
    QCOMPARE(int(data.accounts[0]->blogInterface), used);
}
