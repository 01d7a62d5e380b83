/*
 * Runs the modal spelling dialog and ties it to a spell editor for the length of one check.
 * actSpellCheckExecute creates one dialog, puts its own handlers into the editor and starts
 * CheckEditor. For each word the editor asks about, spellcheckCheckWord fills the dialog, waits in
 * exec() and reads the answer back. The buttons, Escape and the close button pass through
 * Choose(), which stores the answer in SpellAction, while the Change To field carries the
 * replacement text.
 */
#include "edit/UfrmSpelling.h"

#include "edit/SpellEditor.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmSpelling::TfrmSpelling(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(u"Spelling"_s);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtSpell = new QLineEdit(this);
    txtSpell->setReadOnly(true);
    txtChangeTo = new QLineEdit(this);
    lstSuggestions = new QListWidget(this);
    btnIgnore = new QPushButton(u"Ignore"_s, this);
    btnIgnoreAll = new QPushButton(u"Ignore All"_s, this);
    btnChange = new QPushButton(u"Change"_s, this);
    btnAdd = new QPushButton(u"Add"_s, this);
    btnCancel = new QPushButton(u"Cancel"_s, this);
    // Ignore stays the default button whichever control has the focus. Push buttons in a dialog
    // are auto-default, so a focused one would take over the Enter key; the loop below switches
    // that off for the others.
    btnIgnore->setDefault(true);
    for (QPushButton *button : {btnIgnoreAll, btnChange, btnAdd, btnCancel})
        button->setAutoDefault(false);

    auto *lblSpell = new QLabel(u"Not In Dictionary:"_s, this);
    auto *lblChangeTo = new QLabel(u"Change To:"_s, this);
    auto *lblSuggestions = new QLabel(u"Suggestions:"_s, this);
    lblSpell->setBuddy(txtSpell);
    lblChangeTo->setBuddy(txtChangeTo);
    lblSuggestions->setBuddy(lstSuggestions);
    txtSpell->setAccessibleName(lblSpell->text());
    txtChangeTo->setAccessibleName(lblChangeTo->text());
    lstSuggestions->setAccessibleName(lblSuggestions->text());

    auto *fields = new QVBoxLayout;
    fields->addWidget(lblSpell);
    fields->addWidget(txtSpell);
    fields->addWidget(lblChangeTo);
    fields->addWidget(txtChangeTo);
    fields->addWidget(lblSuggestions);
    fields->addWidget(lstSuggestions, 1);
    auto *buttons = new QVBoxLayout;
    // Moves the first button down by about the height of the top label, so that it starts level
    // with the word field.
    buttons->addSpacing(lblSpell->sizeHint().height());
    for (QPushButton *button : {btnIgnore, btnIgnoreAll, btnChange, btnAdd})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto *layout = new QGridLayout(this);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(buttons, 0, 1);
    resize(380, 260);

    connect(btnIgnore, &QPushButton::clicked, this, &TfrmSpelling::btnIgnoreClick);
    connect(btnIgnoreAll, &QPushButton::clicked, this, &TfrmSpelling::btnIgnoreAllClick);
    connect(btnChange, &QPushButton::clicked, this, &TfrmSpelling::btnChangeClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSpelling::btnAddClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSpelling::btnCancelClick);
    // Both list signals are needed. currentRowChanged follows the keyboard, but a click on the row
    // that is already current changes no row, so itemClicked brings the suggestion back after the
    // user has edited the Change To text.
    connect(lstSuggestions, &QListWidget::itemClicked, this, &TfrmSpelling::lstSuggestionsClick);
    connect(lstSuggestions, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            lstSuggestionsClick();
    });
}

// Prepares the dialog for the next word. Change To starts with the first suggestion, or with the
// word itself when there is none: "teh" with "the" and "ten" offers "the", without suggestions it
// offers "teh".
void TfrmSpelling::ShowWord(const QString &word, const QStringList &suggestions)
{
    // Refilling the list can change the current row; the flag keeps such changes from being taken
    // for a choice by the user.
    m_filling = true;
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    lstSuggestions->setCurrentRow(-1);
    m_filling = false;
    txtSpell->setText(word);
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.constFirst());
}

// Ends the modal loop with an action code: 0 ignore, 1 ignore all, 2 change, 3 add, -1 cancel. The
// code goes back to the spell editor unchanged, so the numbers have to agree with the action
// values it switches on.
void TfrmSpelling::Choose(int action)
{
    SpellAction = action;
    done(action == -1 ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmSpelling::btnIgnoreClick()
{
    Choose(0);
}

void TfrmSpelling::btnIgnoreAllClick()
{
    Choose(1);
}

void TfrmSpelling::btnChangeClick()
{
    // An empty correction keeps the dialog open because Choose() is not reached. Spaces alone
    // count as text.
    if (txtChangeTo->text().isEmpty()) {
        const QString text = u"You must enter correction text."_s;
        if (OnMessage)
            OnMessage(text);
        else
            QMessageBox::information(this, QGuiApplication::applicationDisplayName(), text);
        return;
    }
    Choose(2);
}

void TfrmSpelling::btnAddClick()
{
    Choose(3);
}

void TfrmSpelling::btnCancelClick()
{
    Choose(-1);
}

// Choose() ends in done(), not in reject(), so this override does not call itself.
void TfrmSpelling::reject()
{
    // Escape and the window's close button end the check like "Cancel".
    Choose(-1);
}

void TfrmSpelling::lstSuggestionsClick()
{
    if (const QListWidgetItem *item = lstSuggestions->currentItem())
        txtChangeTo->setText(item->text());
}

// Blocks until the user has answered. correctWord is filled in for every action, even Cancel, so
// the caller has to look at action before using it.
void spellcheckCheckWord(TfrmSpelling &dialog, const QString &word, const QStringList &suggestions,
                         QString &correctWord, int &action)
{
    dialog.ShowWord(word, suggestions);
    dialog.exec();
    action = dialog.SpellAction;
    correctWord = dialog.txtChangeTo->text();
}

void actSpellCheckExecute(QWidget *owner, TSpellEditor &spellEditor, const std::function<void(const QString &)> &message)
{
    // The owner may delete its child dialog while the modal loop runs; the QPointer then becomes
    // null.
    const QPointer<TfrmSpelling> dialog = new TfrmSpelling(owner);
    dialog->OnMessage = message;

    // The check-word event and the message go to this run's dialog, and back afterwards.
    struct TRestore
    {
        TSpellEditor &editor;
        TSpellEditor::TCheckWordEvent event = editor.OnCheckWord;
        std::function<void(const QString &)> message = editor.OnMessage;
        const QPointer<TfrmSpelling> &dialog;
        // Runs on leaving the function. The old handlers are back in place before the dialog goes,
        // and the delete does nothing when the owner has already destroyed it.
        ~TRestore()
        {
            editor.OnCheckWord = event;
            editor.OnMessage = message;
            delete dialog.data();
        }
    } restore{spellEditor, spellEditor.OnCheckWord, spellEditor.OnMessage, dialog};

    // The lambda keeps its own copy of the QPointer. If the dialog disappears during the check, -1
    // ends the run as Cancel does.
    spellEditor.OnCheckWord = [dialog](const QString &word, const QStringList &suggestions, QString &correctWord,
                                       int &action) {
        if (dialog)
            spellcheckCheckWord(*dialog, word, suggestions, correctWord, action);
        else
            action = -1;
    };
    // Without a message function the editor keeps the handler it had.
    if (message)
        spellEditor.OnMessage = message;
    spellEditor.CheckEditor();
}
