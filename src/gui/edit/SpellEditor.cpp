/*
 * Checks the spelling of the text in an editor, in two ways. CheckEditor walks the whole text and
 * hands unknown words to a callback that decides what happens to them. The continuous check
 * underlines unknown words in the visible region: edits, scrolling, resizing and word list changes
 * start one shared timer, which leads to CheckVisible and CheckRange. Both ways read through
 * ReadStyled, which decodes the text and keeps the byte position of its characters, because the
 * editor is addressed in bytes while words are found in a QString.
 */
#include "gui/edit/SpellEditor.h"

#include "gui/widgets/ThemeColours.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

long Send(const QsciScintilla *editor, unsigned int message, long wParam = 0, long lParam = 0)
{
    return editor->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
}

// Bytes at which a word certainly ends: white space and the tag brackets.
bool IsBoundaryByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '>';
}

// Gives the sequence length announced by the lead byte: 0xE2 gives 3. A stray continuation byte
// counts as 1, so a reader going through damaged text still moves forward.
int Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 1;
}

// The busy cursor and the hidden caret while a check runs (sscoHourGlass, sscoHideCursor). Both
// are given back while the user is asked about a word and when the check ends.
class TCheckRunState
{
public:
    // Enters at once, so the cursor and caret change as soon as the object exists; the destructor
    // undoes it on an early return as well.
    TCheckRunState(QsciScintilla *editor, TSpellCheckOptions options)
        : m_editor(editor), m_hourGlass(options.testFlag(sscoHourGlass)),
          m_hideCursor(options.testFlag(sscoHideCursor))
    {
        Enter();
    }
    ~TCheckRunState() { Leave(); }
    TCheckRunState(const TCheckRunState &) = delete;
    TCheckRunState &operator=(const TCheckRunState &) = delete;

    void Enter()
    {
        // Override cursors form a stack, so one push must match one pop. The flag makes a repeated
        // Enter or Leave harmless to that balance.
        if (m_entered)
            return;
        m_entered = true;
        if (m_hourGlass)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The editor draws no caret while it counts as unfocused. A change of the caret style
        // would do the same but makes the editor lay out (re-wrap) the whole text again.
        if (m_hideCursor && m_editor)
            Send(m_editor, QsciScintillaBase::SCI_SETFOCUS, 0);
    }
    void Leave()
    {
        if (!m_entered)
            return;
        m_entered = false;
        if (m_hourGlass)
            QGuiApplication::restoreOverrideCursor();
        // The caret comes back only if the widget really has the focus; otherwise an unfocused
        // editor would draw one.
        if (m_hideCursor && m_editor && m_editor->hasFocus())
            Send(m_editor, QsciScintillaBase::SCI_SETFOCUS, 1);
    }

private:
    // A QPointer, because the editor may be destroyed while the user is being asked about a word.
    QPointer<QsciScintilla> m_editor;
    bool m_hourGlass;
    bool m_hideCursor;
    bool m_entered = false;
};

} // namespace

TSpellEditor::TSpellEditor(TSpellChecker &spellcheck, QObject *parent)
    : QObject(parent), m_spellcheck(spellcheck)
{
    // Single shot: a check runs once per request and then waits for the next event to schedule it.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TSpellEditor::CheckVisible);
    connect(&m_spellcheck, &TSpellChecker::wordsChanged, this, [this] { Schedule(0); });
}

TSpellEditor::~TSpellEditor()
{
    // Detaches from the editor, which removes the underlines and the event filter before this
    // object goes away.
    SetEditor(nullptr);
}

bool TSpellEditor::IsCheckedStyle(int style)
{
    // Only plain text and comments are checked; tags, attributes and their values have other lexer
    // styles and are left out.
    return style == QsciLexerHTML::Default || style == QsciLexerHTML::HTMLComment;
}

void TSpellEditor::SetEditor(QsciScintilla *editor)
{
    if (editor == m_editor)
        return;
    // The old editor's signals must go first, or its edits and scrolling would go on starting
    // checks for the new one.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_editor) {
        ClearMarks();
        m_editor->viewport()->removeEventFilter(this);
    }
    // The marks flag and the indicator number belong to the previous editor, so they are reset
    // even when no new one follows. A check still pending then finds no editor and does nothing.
    m_editor = editor;
    m_viewport = nullptr;
    m_marked = false;
    m_indicator = -1;
    if (!editor)
        return;

    // The number may be negative when no indicator is free; CheckRange, ClearMarks and MarkedWords
    // test for that.
    m_indicator = editor->indicatorDefine(QsciScintilla::SquiggleIndicator);
    editor->setIndicatorForegroundColor(EditorColours(editor->palette()).squiggle, m_indicator);
    m_connections << connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
                             [this](int position, int type, const char *, int, int, int, int, int, int, int) {
                                 Modified(position, type);
                             });
    // Scrolling brings unchecked text into view. The short delay lets a burst of scroll steps end
    // in few checks.
    m_connections << connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_H_SCROLL))
            Schedule(30);
    });
    m_viewport = editor->viewport();
    m_viewport->installEventFilter(this);
    Schedule(0);
}

bool TSpellEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Resizing or showing the viewport can uncover text that has not been checked yet.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && m_viewport &&
        watched == m_viewport)
        Schedule(30);
    // The editor's palette reaches its viewport as well: the underline keeps standing out from the
    // paper under a dark colour scheme.
    if (event->type() == QEvent::PaletteChange && m_viewport && watched == m_viewport && m_editor &&
        m_indicator >= 0)
        m_editor->setIndicatorForegroundColor(EditorColours(m_editor->palette()).squiggle, m_indicator);
    return QObject::eventFilter(watched, event);
}

bool TSpellEditor::CanCheck() const
{
    return m_spellcheck.OpenDictionary() && m_editor && m_editor->length() > 0;
}

void TSpellEditor::Message(const QString &text)
{
    if (OnMessage)
        OnMessage(text);
    else
        QMessageBox::information(m_editor ? m_editor->window() : nullptr,
                                 QGuiApplication::applicationDisplayName(), text);
}

TSpellEditor::TStyledText TSpellEditor::ReadStyled(int byteStart, int byteEnd) const
{
    TStyledText styled;
    if (!m_editor || byteEnd <= byteStart)
        return styled;
    const int endStyled = int(Send(m_editor, QsciScintillaBase::SCI_GETENDSTYLED));
    // The editor styles text lazily, so the part behind the last styled byte is styled now;
    // without this the styles read below could be out of date and tags could pass for plain text.
    if (endStyled < byteEnd)
        Send(m_editor, QsciScintillaBase::SCI_COLOURISE, endStyled, byteEnd);

    // bytes() adds a terminating zero.
    const QByteArray bytes = m_editor->bytes(byteStart, byteEnd).left(byteEnd - byteStart);
    const bool utf8 = m_editor->isUtf8();
    styled.text.reserve(bytes.size());
    styled.checkable.reserve(bytes.size());
    styled.bytePos.reserve(bytes.size() + 1);
    // Fills the three lists in step, one entry per UTF-16 unit. For "aéb" starting at byte 10 the
    // positions are 10, 11 and 13, and the closing entry is 14. Both halves of a surrogate pair
    // get the position of the same lead byte.
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        // Limited to the bytes left, so a sequence cut off at the end of the range is not read
        // past it.
        const int length = utf8 ? std::min<int>(Utf8SequenceLength(lead), int(bytes.size() - i)) : 1;
        const int style = int(Send(m_editor, QsciScintillaBase::SCI_GETSTYLEAT, byteStart + i));
        const bool checkable = IsCheckedStyle(style);
        QString character;
        if (lead < 0x80)
            character = QChar(char16_t(lead));
        else if (utf8)
            character = QString::fromUtf8(bytes.constData() + i, length);
        else
            character = QString::fromLatin1(bytes.constData() + i, 1);
        for (QChar c : std::as_const(character)) {
            styled.text.append(c);
            styled.checkable.push_back(checkable);
            styled.bytePos.push_back(byteStart + int(i));
        }
        i += length;
    }
    // One entry more than there are characters, so that the end of a word reaching the end of the
    // text can be looked up as well.
    styled.bytePos.push_back(byteEnd);
    return styled;
}

void TSpellEditor::CheckEditor()
{
    if (!m_editor)
        return;
    if (!m_spellcheck.OpenDictionary()) {
        Message(tr("No dictionary is loaded."));
        return;
    }
    const TSpellCheckOptions options = m_spellcheck.Options();
    TCheckRunState runState(m_editor, options);

    // The words come from this one snapshot while replacements change the live text. The positions
    // stay right only if the text is changed by nothing but the replacements below, which shift
    // accounts for.
    const TStyledText styled = ReadStyled(0, m_editor->length());
    const bool utf8 = m_editor->isUtf8();
    int shift = 0; // bytes added (or removed) by replacements so far
    for (const TTextWord &w : FindWords(styled.text, styled.checkable)) {
        if (!m_editor)
            return;
        const QString word = styled.text.mid(w.start, w.length);
        if (!m_spellcheck.IsUnknownWord(word))
            continue;
        // If a word of 4 bytes is replaced by one of 6, shift grows by 2, and a later word at byte
        // 20 of the snapshot is found at 22.
        const int start = styled.bytePos[w.start] + shift;
        const int end = styled.bytePos[w.start + w.length] + shift;
        if (options.testFlag(sscoSelectWord))
            Send(m_editor, QsciScintillaBase::SCI_SETSEL, start, end);
        const QStringList suggestions =
            options.testFlag(sscoSuggestWords) ? m_spellcheck.Suggestions(word) : QStringList();

        QString correctWord;
        // Without a callback, or when it leaves the action alone, the word is passed over.
        int action = saIgnore;
        // The normal cursor and caret are given back around the callback, which may open a dialog.
        runState.Leave();
        if (OnCheckWord)
            OnCheckWord(word, suggestions, correctWord, action);
        runState.Enter();
        // The callback may have run an event loop in which the editor was destroyed.
        if (!m_editor)
            return;

        switch (action) {
        case saCancel:
            // Stops the run; replacements made so far stay in the text.
            return;
        case saIgnoreAll:
            m_spellcheck.IgnoreWord(word);
            break;
        case saChange: {
            // Encoded in the editor's own encoding first, since shift must grow by bytes and not
            // by characters.
            const QByteArray replacement = utf8 ? correctWord.toUtf8() : correctWord.toLatin1();
            Send(m_editor, QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
            m_editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(replacement.size()),
                                    replacement.constData());
            shift += int(replacement.size()) - (end - start);
            break;
        }
        case saAdd:
            m_spellcheck.AddWord(word);
            break;
        default:
            break;
        }
    }
}

void TSpellEditor::HoldContinuousCheck(bool hold)
{
    m_held = hold;
    if (hold) {
        // Keeps an earlier missed check, so that a second hold before the release does not forget
        // it.
        m_heldCheck = m_heldCheck || m_timer.isActive();
        m_timer.stop();
    } else if (std::exchange(m_heldCheck, false)) {
        Schedule(0);
    }
}

void TSpellEditor::Schedule(int delayMs)
{
    if (m_held) {
        m_heldCheck = true;
        return;
    }
    // A request can only bring the check forward: with 400 ms left, Schedule(30) restarts the
    // timer at 30, but with 10 ms left it changes nothing.
    if (!m_timer.isActive() || m_timer.remainingTime() > delayMs)
        m_timer.start(delayMs);
}

void TSpellEditor::Modified(int position, int modificationType)
{
    Q_UNUSED(position);
    // Marking words also counts as a modification for the editor. Reacting only to inserted or
    // deleted text keeps a check from starting the next one.
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    if (m_held)
        m_heldCheck = true;
    else
        m_timer.start(TypingDelayMs); // every edit postpones the check until typing pauses
}

void TSpellEditor::ClearMarks()
{
    if (!m_editor || !m_marked || m_indicator < 0)
        return;
    // The clear message acts on the current indicator, so that has to be chosen first.
    Send(m_editor, QsciScintillaBase::SCI_SETINDICATORCURRENT, m_indicator);
    Send(m_editor, QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, m_editor->length());
    m_marked = false;
}

void TSpellEditor::CheckVisible()
{
    // A direct call makes a pending check needless, so the timer is stopped here too.
    m_timer.stop();
    if (!m_editor)
        return;
    if (!m_spellcheck.Options().testFlag(sscoAutoSpellCheck) || !m_spellcheck.OpenDictionary()) {
        ClearMarks();
        return;
    }
    const QWidget *viewport = m_editor->viewport();
    // The two opposite corners of the viewport give the range; words cut by it are completed in
    // CheckRange.
    const int start = int(Send(m_editor, QsciScintillaBase::SCI_POSITIONFROMPOINT, 0, 0));
    const int end =
        int(Send(m_editor, QsciScintillaBase::SCI_POSITIONFROMPOINT, viewport->width(), viewport->height()));
    CheckRange(start, end);
}

void TSpellEditor::CheckRange(int byteStart, int byteEnd)
{
    if (!m_editor || m_indicator < 0)
        return;
    if (!m_spellcheck.Options().testFlag(sscoAutoSpellCheck) || !m_spellcheck.OpenDictionary()) {
        ClearMarks();
        return;
    }
    const int length = m_editor->length();
    int start = std::clamp(byteStart, 0, length);
    int end = std::clamp(byteEnd, start, length);
    // Widen the range to word boundaries, so that a word at its edges is checked whole.
    for (int steps = 0; start > 0 && steps < 256; ++steps) {
        if (IsBoundaryByte(char(Send(m_editor, QsciScintillaBase::SCI_GETCHARAT, start - 1))))
            break;
        --start;
    }
    for (int steps = 0; end < length && steps < 256; ++steps) {
        if (IsBoundaryByte(char(Send(m_editor, QsciScintillaBase::SCI_GETCHARAT, end))))
            break;
        ++end;
    }

    const TStyledText styled = ReadStyled(start, end);
    // Filled in the order in which FindWords returns the words. The binary searches below need
    // both lists in ascending order.
    std::vector<std::pair<int, int>> wanted;
    for (const TTextWord &w : FindWords(styled.text, styled.checkable)) {
        if (m_spellcheck.IsUnknownWord(styled.text.mid(w.start, w.length)))
            wanted.emplace_back(styled.bytePos[w.start], styled.bytePos[w.start + w.length]);
    }

    // Only the marks that differ are changed: the editor repaints what a change of marks covers,
    // and clearing and marking the whole region anew would repaint all of it after every pause.
    std::vector<std::pair<int, int>> shown;
    for (int pos = start; pos < end;) {
        const int runEnd = int(Send(m_editor, QsciScintillaBase::SCI_INDICATOREND, m_indicator, pos));
        // An end that is not beyond pos means no further run, so the rest counts as one piece;
        // this also guarantees that the loop moves on.
        const int next = runEnd > pos ? std::min(runEnd, end) : end;
        if (Send(m_editor, QsciScintillaBase::SCI_INDICATORVALUEAT, m_indicator, pos) != 0)
            shown.emplace_back(pos, next);
        pos = next;
    }
    Send(m_editor, QsciScintillaBase::SCI_SETINDICATORCURRENT, m_indicator);
    // Old marks are cleared before new ones are set. If a marked word at 10 to 14 grows to 15, the
    // pairs differ: 10 to 14 is cleared and 10 to 15 filled. The other way round, the clearing
    // would wipe out most of the new mark.
    for (const auto &[from, to] : shown) {
        if (!std::binary_search(wanted.begin(), wanted.end(), std::pair{from, to}))
            Send(m_editor, QsciScintillaBase::SCI_INDICATORCLEARRANGE, from, to - from);
    }
    for (const auto &[from, to] : wanted) {
        if (!std::binary_search(shown.begin(), shown.end(), std::pair{from, to}))
            Send(m_editor, QsciScintillaBase::SCI_INDICATORFILLRANGE, from, to - from);
        m_marked = true;
    }
}

QStringList TSpellEditor::MarkedWords() const
{
    QStringList words;
    if (!m_editor || m_indicator < 0)
        return words;
    const int length = m_editor->length();
    // Goes from run to run of the indicator over the whole text, so marks left outside the visible
    // region are reported too.
    for (int pos = 0; pos < length;) {
        const int runEnd = int(Send(m_editor, QsciScintillaBase::SCI_INDICATOREND, m_indicator, pos));
        const int next = runEnd > pos ? runEnd : length;
        if (Send(m_editor, QsciScintillaBase::SCI_INDICATORVALUEAT, m_indicator, pos) != 0) {
            // The range is cut to its length because bytes() adds a terminating zero, which would
            // otherwise end up in the word.
            const QByteArray bytes = m_editor->bytes(pos, next).left(next - pos);
            words.append(m_editor->isUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
        }
        pos = next;
    }
    return words;
}
