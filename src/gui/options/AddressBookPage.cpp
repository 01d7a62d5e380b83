/*
 * Edits the entries of the context's address book through a list on the left and a group of detail
 * fields on the right. The position of a row in the list is also the index of its entry, so code
 * that adds or removes one must do the same to the other. Save and Delete change the context's
 * entries directly, while Apply sorts them and calls the completion callback. With no row chosen,
 * Save adds an entry; with a row chosen, it overwrites that row's entry.
 */
#include "gui/options/AddressBookPage.h"

#include "gui/options/PageControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace PageControls;

// Splitting at the newlines keeps the empty strings between the paragraphs, so joining the list
// with newlines again gives back the same text, blank lines included.
QStringList TAddressBookPage::AddressBookHelp()
{
    // One text for the translator; the page shows it line by line as written.
    return tr("The address book allows you to map names\n"
              "to any combination of their LiveJournal\n"
              "account, Modblog account or a URL.\n"
              "\n"
              "Posting is intelligent, so <lj user> tags will be\n"
              "used on LiveJournal and a link to the\n"
              "LiveJournal account generated on other sites\n"
              "and so on.\n"
              "\n"
              "Insert <ab-myfriend> to map a link in a blog\n"
              "entry to myfriend's accounts.")
        .split(u'\n');
}

TAddressBookPage::TAddressBookPage(TOptionsContext &context, QWidget *parent) : TOptionsPage(context, parent)
{
    // The widgets are created without a parent; adding them to the layouts of the group box and
    // the page gives them one, and with it an owner that deletes them.
    lstAddresses = new QListWidget;
    lstAddresses->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAddresses->setAccessibleName(tr("Address Book"));
    lstAddresses->setMinimumWidth(160);
    btnAbDelete = new QPushButton(tr("&Delete"));
    btnAbNew = new QPushButton(tr("&New"));
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a line edit
    // could then press it.
    btnAbDelete->setAutoDefault(false);
    btnAbNew->setAutoDefault(false);

    memABHelp = new QLabel(AddressBookHelp().join(u'\n'));
    // The help text contains <lj user> and <ab-myfriend>, which must appear literally and not be
    // taken for rich text tags.
    memABHelp->setTextFormat(Qt::PlainText);
    memABHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtABName = new QLineEdit;
    txtABLiveJournal = new QLineEdit;
    txtABModblog = new QLineEdit;
    txtABURL = new QLineEdit;
    btnABSave = new QPushButton(tr("&Save"));
    btnABSave->setAutoDefault(false);

    lstAddresses->setToolTip(tr("The friends of your address book; choose one to change it"));
    btnAbDelete->setToolTip(tr("Delete the chosen friend"));
    btnAbNew->setToolTip(tr("Add a friend to the address book"));
    txtABName->setToolTip(tr("The name an <ab-name> tag uses for this friend"));
    txtABLiveJournal->setToolTip(tr("The friend's LiveJournal user name"));
    txtABModblog->setToolTip(tr("The friend's Modblog user name"));
    txtABURL->setToolTip(tr("A web address for the friend"));
    btnABSave->setToolTip(tr("Keep this friend's fields"));

    gbEntry = new QGroupBox(tr("Address Book Entry  "));
    auto *grid = new QGridLayout(gbEntry);
    grid->addWidget(memABHelp, 0, 0, 1, 2);
    grid->setRowMinimumHeight(1, 8);
    grid->addWidget(BuddyLabel(tr("N&ame"), txtABName), 2, 0);
    grid->addWidget(txtABName, 2, 1);
    grid->addWidget(BuddyLabel(tr("&LiveJournal"), txtABLiveJournal), 3, 0);
    grid->addWidget(txtABLiveJournal, 3, 1);
    grid->addWidget(BuddyLabel(tr("&Modblog"), txtABModblog), 4, 0);
    grid->addWidget(txtABModblog, 4, 1);
    grid->addWidget(BuddyLabel(tr("&URL"), txtABURL), 5, 0);
    grid->addWidget(txtABURL, 5, 1);
    // The empty row 6 takes the spare height, which keeps the fields together at the top and Save
    // at the bottom.
    grid->setRowStretch(6, 1);
    grid->addWidget(btnABSave, 7, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(btnAbNew);
    buttonsRow->addWidget(btnAbDelete);
    auto *left = new QVBoxLayout;
    left->addWidget(lstAddresses, 1);
    left->addLayout(buttonsRow);

    auto *page = new QHBoxLayout(this);
    page->addLayout(left);
    page->addWidget(gbEntry, 1);

    // This signal also comes from keyboard moves and from clearing the selection, so the handler
    // has to cope with no row being chosen.
    connect(lstAddresses, &QListWidget::itemSelectionChanged, this,
            [this] { Guard([this] { lstAddressesClick(); }); });
    connect(btnAbNew, &QPushButton::clicked, this, [this] { Guard([this] { btnAbNewClick(); }); });
    connect(btnABSave, &QPushButton::clicked, this, [this] { Guard([this] { btnABSaveClick(); }); });
    connect(btnAbDelete, &QPushButton::clicked, this, [this] { Guard([this] { btnAbDeleteClick(); }); });
}

void TAddressBookPage::Fill()
{
    {
        // Blocked so that emptying and refilling the list can't run lstAddressesClick halfway
        // through.
        const QSignalBlocker blocker(lstAddresses);
        lstAddresses->clear();
        for (const auto &entry : Context().addressBook.entries)
            lstAddresses->addItem(entry->name);
    }
    SelectRow(lstAddresses, -1);
    gbEntry->setEnabled(false);
    btnAbDelete->setEnabled(false);
}

void TAddressBookPage::Apply()
{
    // Sorting moves entries to other indexes, so it must not happen between edits, when rows are
    // matched to entries by position. It comes before the callback, which then finds the entries
    // in their new order.
    Context().addressBook.Sort();
    if (Context().fillAddressCompletion)
        Context().fillAddressCompletion();
}

void TAddressBookPage::lstAddressesClick()
{
    const auto &entries = Context().addressBook.entries;
    const int row = SelectedRow(lstAddresses);
    // A negative row means that nothing is selected. The fields keep their text but are disabled
    // along with Delete.
    if (row < 0 || row >= int(entries.size())) {
        gbEntry->setEnabled(false);
        btnAbDelete->setEnabled(false);
        return;
    }
    const TAddressBookEntry &entry = *entries[size_t(row)];
    txtABName->setText(entry.name);
    txtABLiveJournal->setText(entry.liveJournal);
    txtABModblog->setText(entry.modblog);
    txtABURL->setText(entry.url);
    gbEntry->setEnabled(true);
    btnAbDelete->setEnabled(true);
}

void TAddressBookPage::btnAbNewClick()
{
    // Having no selected row is what makes the next Save add an entry. Nothing is stored until
    // then, so choosing another row first drops the new friend.
    SelectRow(lstAddresses, -1);
    txtABName->setText(tr("New User"));
    txtABLiveJournal->clear();
    txtABModblog->clear();
    txtABURL->clear();
    // Enabled only after the deselection, since lstAddressesClick disables the group when no row
    // is chosen.
    gbEntry->setEnabled(true);
    txtABName->setFocus();
    // Selected, so that the name typed next replaces the placeholder.
    txtABName->selectAll();
}

void TAddressBookPage::btnABSaveClick()
{
    auto &entries = Context().addressBook.entries;
    const int row = SelectedRow(lstAddresses);
    if (row < 0) {
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = txtABName->text();
        entry->liveJournal = txtABLiveJournal->text();
        entry->modblog = txtABModblog->text();
        entry->url = txtABURL->text();
        // Appended at the end, as the list row below is, so both get the same index: with three
        // entries present, the new one is index 3 in each.
        entries.push_back(std::move(entry));
        {
            const QSignalBlocker blocker(lstAddresses);
            lstAddresses->addItem(txtABName->text());
        }
        // Selecting the new row makes a second Save update this entry instead of adding it again.
        SelectRow(lstAddresses, lstAddresses->count() - 1);
        btnAbDelete->setEnabled(true);
    } else {
        TAddressBookEntry &entry = *entries[size_t(row)];
        entry.name = txtABName->text();
        entry.liveJournal = txtABLiveJournal->text();
        entry.modblog = txtABModblog->text();
        entry.url = txtABURL->text();
        lstAddresses->item(row)->setText(entry.name);
    }
}

void TAddressBookPage::btnAbDeleteClick()
{
    auto &entries = Context().addressBook.entries;
    const int row = SelectedRow(lstAddresses);
    if (row < 0 || row >= int(entries.size()))
        return;
    // Later entries move down by one, and removing the list row does the same there: after
    // deleting row 1 of three, the former row 2 is row 1 in both.
    entries.erase(entries.begin() + row);
    {
        const QSignalBlocker blocker(lstAddresses);
        // takeItem hands ownership of the item to the caller, so it has to be deleted here.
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
