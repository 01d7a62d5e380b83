#include "gui/main/AddressCompletion.h"

#include "gui/widgets/BlogEditor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TCompletionProposal::TCompletionProposal(TBlogEditor *editor, QObject *parent)
    : QObject(parent), m_editor(editor)
{
    m_trigger.setSingleShot(true);
    connect(&m_trigger, &QTimer::timeout, this, &TCompletionProposal::OnTypingPaused);
    connect(editor, &QsciScintillaBase::SCN_CHARADDED, this, &TCompletionProposal::OnCharAdded);
    connect(editor, &QsciScintilla::textChanged, this, &TCompletionProposal::OnTextChanged);
    connect(editor, &QsciScintilla::userListActivated, this, &TCompletionProposal::OnListActivated);
    connect(editor, &TBlogEditor::completionRequested, this, &TCompletionProposal::Execute);
    connect(editor, &TBlogEditor::listEscaped, this, [this] {
        m_completing = false;
        m_shown.clear();
        m_shownNames.clear();
    });

    // The list is re-shown as the word grows or shrinks; Scintilla must neither hide it on its
    // own nor close it when the caret passes the place where it was opened.
    editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETAUTOHIDE, 0L);
    editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETCANCELATSTART, 0L);
    editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETIGNORECASE, 1L);
    editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETORDER,
                          static_cast<long>(QsciScintillaBase::SC_ORDER_CUSTOM));
    editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETFILLUPS, endOfTokenChars.toLatin1().constData());
}

// In a line "see <ab-Jo" with the caret at its end, the scan goes back from 10 and stops at the
// space, giving line start + 4. Right after a separator the word is empty and the caret itself is
// returned.
int TCompletionProposal::TokenStart() const
{
    const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
    const long lineStart = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const QByteArray before = m_editor->bytes(static_cast<int>(lineStart), static_cast<int>(caret));
    // bytes() ends with the terminating zero it was read with.
    qsizetype end = before.size();
    if (end > 0 && before.at(end - 1) == '\0')
        --end;
    qsizetype i = end;
    while (i > 0) {
        const char c = before.at(i - 1);
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be
        // negative and end the word.
        if (static_cast<unsigned char>(c) <= ' ' || endOfTokenChars.contains(QLatin1Char(c)))
            break;
        --i;
    }
    return static_cast<int>(lineStart + i);
}

QString TCompletionProposal::Token(int start) const
{
    const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    return m_editor->text(start, static_cast<int>(caret));
}

void TCompletionProposal::Execute()
{
    // A request made during the typing delay would otherwise be followed by a second opening when
    // the timer runs out.
    m_trigger.stop();
    m_tokenStart = TokenStart();
    m_completing = true;
    ShowMatches();
}

void TCompletionProposal::BuildIndex()
{
    m_indexedInserts = insertList;
    m_index.clear();
    const qsizetype count = std::min(itemList.size(), insertList.size());
    m_index.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        m_index.emplace_back(insertList.at(i).toCaseFolded(), static_cast<int>(i));
    std::sort(m_index.begin(), m_index.end());
}

void TCompletionProposal::Prepare()
{
    // The copy shares the insert texts' data until that list is changed or replaced (so nothing here
    // may touch it other than through const access). Of the names only their count matters here.
    if (m_indexedInserts.constData() != insertList.constData() ||
        m_indexedInserts.size() != insertList.size() ||
        m_index.size() != static_cast<std::size_t>(std::min(itemList.size(), insertList.size())))
        BuildIndex();
}

QList<int> TCompletionProposal::Matches(const QString &token, int limit)
{
    Prepare();
    const QString key = token.toCaseFolded();
    const auto first = std::lower_bound(
        m_index.begin(), m_index.end(), key,
        [](const std::pair<QString, int> &entry, const QString &k) { return entry.first < k; });
    auto last = first;
    while (last != m_index.end() && last->first.startsWith(key))
        ++last;
    const auto found = static_cast<std::size_t>(last - first);
    QList<int> result;
    if (found * 8 < m_index.size()) {
        result.reserve(static_cast<qsizetype>(found));
        for (auto it = first; it != last; ++it)
            result.append(it->second);
        std::sort(result.begin(), result.end());
        if (result.size() > limit)
            result.resize(limit);
    } else {
        // Most of the book matches: marking and walking the book in order beats sorting.
        std::vector<bool> matched(m_index.size());
        for (auto it = first; it != last; ++it)
            matched[static_cast<std::size_t>(it->second)] = true;
        for (std::size_t i = 0; i < matched.size() && result.size() < limit; ++i) {
            if (matched[i])
                result.append(static_cast<int>(i));
        }
    }
    return result;
}

void TCompletionProposal::ShowMatches()
{
    const QList<int> matches = Matches(Token(m_tokenStart), MaxShown);
    if (matches.isEmpty()) {
        Cancel();
        return;
    }
    QStringList names;
    names.reserve(matches.size());
    for (int i : matches)
        names.append(itemList.at(i));
    // Typing on often leaves the same names: the list already up is kept (showing a list makes a
    // new popup window, which takes longer than a keystroke), with its first name chosen, as in a
    // list shown anew.
    if (matches == m_shown && names == m_shownNames && m_editor->isListActive()) {
        m_editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSELECT, 0UL, names.first().toUtf8().constData());
        return;
    }
    m_shown = matches;
    m_shownNames = names;
    m_editor->showUserList(ListId, names);
}

void TCompletionProposal::Cancel()
{
    m_trigger.stop();
    m_completing = false;
    m_shown.clear();
    m_shownNames.clear();
    if (m_editor->isListActive())
        m_editor->cancelList();
}

QStringList TCompletionProposal::ShownItems() const
{
    QStringList names;
    for (int i : m_shown)
        names.append(itemList.value(i));
    return names;
}

void TCompletionProposal::OnCharAdded(int ch)
{
    if (ch == '-' && !m_completing) {
        m_triggerTokenStart = TokenStart();
        m_trigger.start(triggerDelayMs);
    }
}

void TCompletionProposal::OnTypingPaused()
{
    // Only for the word the "-" was typed in: typing went on past it (a space, a full stop) or the
    // caret went elsewhere, and a list opened now would offer names for another word (after a
    // space, the whole book).
    if (TokenStart() != m_triggerTokenStart)
        return;
    Execute();
}

void TCompletionProposal::OnTextChanged()
{
    // The list opens after a pause since the last key: while keys keep coming it waits, so that
    // opening it (a popup window of its own) does not fall between two keystrokes.
    if (m_trigger.isActive()) {
        m_trigger.start(triggerDelayMs);
        return;
    }
    if (!m_completing)
        return;
    // Re-filter once the editor has finished handling the key.
    QTimer::singleShot(0, this, [this] {
        if (!m_completing)
            return;
        if (TokenStart() != m_tokenStart) {
            Cancel();
            return;
        }
        ShowMatches();
    });
}

void TCompletionProposal::OnListActivated(int id, const QString &text)
{
    if (id != ListId || !m_completing)
        return;
    const long current = m_editor->SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENT);
    int shownIndex = -1;
    // Entries may share a name but insert different text, so the current row is preferred; the
    // search by name takes the first match.
    if (current >= 0 && current < m_shown.size() && itemList.value(m_shown[current]) == text)
        shownIndex = static_cast<int>(current);
    for (int i = 0; shownIndex < 0 && i < m_shown.size(); ++i) {
        if (itemList.value(m_shown[i]) == text)
            shownIndex = i;
    }
    if (shownIndex >= 0)
        CompleteWithShown(shownIndex);
}

void TCompletionProposal::CompleteWithShown(int shownIndex)
{
    if (shownIndex < 0 || shownIndex >= m_shown.size())
        return;
    const QString insert = insertList.value(m_shown[shownIndex]);
    const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long start = m_tokenStart >= 0 && m_tokenStart <= caret ? m_tokenStart : caret;
    m_completing = false;
    m_shown.clear();
    m_shownNames.clear();
    if (m_editor->isListActive())
        m_editor->cancelList();
    const QByteArray bytes = insert.toUtf8();
    m_editor->beginUndoAction();
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, start);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, caret);
    m_editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                            bytes.constData());
    m_editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(start + bytes.size()));
    m_editor->endUndoAction();
}
