#pragma once

#include "core/edit/SpellChecker.h"

#include <Qsci/qsciscintilla.h>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

// The spell checker's editor side: finds the words of the entry that the HTML highlighting puts in
// text or comments, runs the interactive check over them, and (with sscoAutoSpellCheck) underlines
// unknown words with a red squiggle while the user types.
//
// The continuous check looks only at the part of the text on screen: after an edit it waits until
// typing pauses (a short single-shot timer), after scrolling or resizing only briefly, and then
// checks the visible region again. Typing itself only restarts the timer, so it stays fast however
// long the entry is.
class TSpellEditor : public QObject
{
    Q_OBJECT

public:
    explicit TSpellEditor(TSpellChecker &spellcheck, QObject *parent = nullptr);
    ~TSpellEditor() override;

    // The check-word event: asked for every unknown word of CheckEditor. It sets correctWord and
    // action (a TSpellAction code); action starts as saIgnore.
    using TCheckWordEvent = std::function<void(const QString &word, const QStringList &suggestions,
                                               QString &correctWord, int &action)>;
    TCheckWordEvent OnCheckWord;
    // Shows a message ("No dictionary is loaded."); a plain message box when not set.
    std::function<void(const QString &text)> OnMessage;

    // Typing pause before the visible region is checked again.
    int TypingDelayMs = 300;

    TSpellChecker &SpellCheck() { return m_spellcheck; }

    // Attaches the editor whose text is checked and underlined (nullptr detaches).
    void SetEditor(QsciScintilla *editor);
    QsciScintilla *Editor() const { return m_editor; }

    // While held, the continuous check waits (the first check reads the whole word list, which
    // the window does only after its first frame); releasing it checks the visible region soon.
    void HoldContinuousCheck(bool hold);

    // The Spell Check command may run: a dictionary is open and the editor holds text.
    bool CanCheck() const;

    // The interactive check: from the beginning of the text forward, every unknown word is
    // selected (sscoSelectWord), given suggestions (sscoSuggestWords) and handed to OnCheckWord;
    // then its action is carried out. Cancel ends the check. Without an open dictionary only the
    // message "No dictionary is loaded." is shown.
    void CheckEditor();

    // The continuous check of the visible region, now instead of when the timer runs out.
    void CheckVisible();
    // The continuous check of a range of the text, in the editor's byte positions.
    void CheckRange(int byteStart, int byteEnd);
    // The words currently underlined, in text order.
    QStringList MarkedWords() const;
    // The editor indicator used for the underline.
    int Indicator() const { return m_indicator; }

    // Highlighting styles whose words are checked: text between tags and comments.
    static bool IsCheckedStyle(int style);

private:
    struct TStyledText
    {
        QString text;
        std::vector<bool> checkable; // per character of text
        std::vector<int> bytePos;    // per character of text, plus the end
    };
    TStyledText ReadStyled(int byteStart, int byteEnd) const;
    void Schedule(int delayMs);
    void Modified(int position, int modificationType);
    void ClearMarks();
    void Message(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    TSpellChecker &m_spellcheck;
    QPointer<QsciScintilla> m_editor;
    // The editor's viewport, compared as a plain QObject: the filter still sees events while the
    // editor is being destroyed, when it is no longer a QsciScintilla.
    QPointer<QObject> m_viewport;
    int m_indicator = -1;
    bool m_marked = false;
    bool m_checking = false;
    bool m_held = false;
    bool m_heldCheck = false; // a check was asked for while held
    QTimer m_timer;
    QList<QMetaObject::Connection> m_connections;
};
