#pragma once

#include "gui/options/OptionsPage.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The controls of the Address Book page by their names; the options dialog carries the same names.
struct TAddressBookControls
{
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
};

// "Address Book": friends' names mapped to their accounts. New, Save and Delete change the
// context's book at once; OK sorts it and rebuilds the editor's completion list from it.
class TAddressBookPage : public TOptionsPage, public TAddressBookControls
{
    Q_OBJECT

public:
    explicit TAddressBookPage(TOptionsContext &context, QWidget *parent = nullptr);

    // Lists the book's entries with none selected; the entry group and Delete start disabled.
    void Fill() override;
    // Sorts the book by name and rebuilds the completion list from it.
    void Apply() override;

    void lstAddressesClick();
    void btnAbNewClick();
    void btnABSaveClick();
    void btnAbDeleteClick();

    // The help text of the page, line by line.
    static QStringList AddressBookHelp();
};
