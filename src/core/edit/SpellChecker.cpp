#include "core/edit/SpellChecker.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringTokenizer>
#include <QTemporaryDir>

#include <hunspell.hxx>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The affix file of the suggestion engine: no affixes (the word lists hold every form), the
// letters tried for edits in order of frequency, keyboard neighbours, and no "he lo"-style splits.
const char AffixText[] =
    "SET UTF-8\n"
    "TRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n"
    "KEY qwertyuiop|asdfghjkl|zxcvbnm|qawsedrftgyhujikolp|azsxdcfvgbhnjmk|aze|qsd|lm|wx|aqz|qwsz\n"
    "WORDCHARS '`\xC2\xB4\n"
    "NOSPLITSUGS\n";

QString WithSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

struct TMainList
{
    QString name; // as spelled in the file name
    QString file; // full name
};

// The main word list files in the folder ("*.?-?-?.dic", never a ".user." file), in lower-case
// file name order. The dictionary name is what stands before the first dot.
std::vector<TMainList> MainLists(const QString &folder)
{
    static const QRegularExpression pattern(u"^.*\\..-.-.\\.dic$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<TMainList> lists;
    if (folder.isEmpty())
        return lists;
    const QDir dir(folder);
    QStringList files = dir.entryList(QDir::Files | QDir::Readable);
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    for (const QString &file : std::as_const(files)) {
        if (file.contains(u".user."_s, Qt::CaseInsensitive) || !pattern.match(file).hasMatch())
            continue;
        const QString name = file.section(u'.', 0, 0);
        if (!name.isEmpty())
            lists.push_back({name, dir.filePath(file)});
    }
    return lists;
}

// The words of a word list file, one a line, blank lines skipped. Throws EFileError.
QStringList ReadWordList(const QString &fileName)
{
    QStringList words = TextFile::ReadLines(fileName);
    words.removeIf([](const QString &w) { return w.trimmed().isEmpty(); });
    for (QString &w : words)
        w = w.trimmed();
    return words;
}

bool IsApostrophe(char32_t c)
{
    return c == U'\'' || c == U'`' || c == U'\u00B4';
}

// Builds a suggestion engine from the main word list file and the user's words. Touches nothing
// but its arguments and a scratch folder of its own, so it may run on a worker thread. Null when
// the scratch files cannot be written.
// The scheduling priority (nice value) of the thread that builds the suggestion engine.
constexpr int BackgroundNiceness = 10;

std::unique_ptr<Hunspell> MakeSuggestionEngine(const QString &mainFile, const QStringList &userWords)
{
    QString text;
    try {
        text = TextFile::ReadText(mainFile);
    } catch (const EFileError &) {
        // Readable when the dictionary was opened, gone since: suggestions from the user words only.
    }

    // Hunspell reads its dictionaries only from files: hand it the words in its own format (a
    // count, then one word a line) and the affix file above, both in a scratch folder.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return nullptr;
    QByteArray body;
    body.reserve(text.size() + 16);
    qsizetype count = 0;
    auto addWord = [&](QStringView word) {
        word = word.trimmed();
        if (word.isEmpty() || word.contains(u' ') || word.contains(u'\t'))
            return;
        QByteArray line = word.toUtf8();
        line.replace('/', "\\/");
        body += line;
        body += '\n';
        ++count;
    };
    for (QStringView line : QStringTokenizer(text, u'\n'))
        addWord(line);
    for (const QString &w : userWords)
        addWord(w);
    const QByteArray dic = QByteArray::number(count) + '\n' + body;

    const QString affPath = scratch.filePath(u"words.aff"_s);
    const QString dicPath = scratch.filePath(u"words.dic"_s);
    QFile aff(affPath);
    QFile dicFile(dicPath);
    if (!aff.open(QIODevice::WriteOnly) ||
        aff.write(AffixText, sizeof AffixText - 1) != qint64(sizeof AffixText - 1))
        return nullptr;
    aff.close();
    if (!dicFile.open(QIODevice::WriteOnly) || dicFile.write(dic) != dic.size())
        return nullptr;
    dicFile.close();
    return std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                      QFile::encodeName(dicPath).constData());
}

} // namespace

const QString TSpellChecker::Apostrophes = u"'`\u00B4"_s;

TSpellChecker::TSpellChecker(QObject *parent) : QObject(parent) {}

TSpellChecker::~TSpellChecker() = default;

void TSpellChecker::SetOptions(TSpellCheckOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    emit wordsChanged();
}

QStringList TSpellChecker::ListDictionaries() const
{
    QStringList names;
    QSet<QString> seen;
    for (const TMainList &list : MainLists(WithSlash(DictionaryPath))) {
        const QString key = list.name.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        QString name = list.name;
        name[0] = name.at(0).toUpper();
        names.append(name);
    }
    names.sort();
    return names;
}

QString TSpellChecker::DictionaryFile(const QString &name) const
{
    QString found;
    if (name.isEmpty())
        return found;
    for (const TMainList &list : MainLists(WithSlash(DictionaryPath)))
        if (list.name.compare(name, Qt::CaseInsensitive) == 0)
            found = list.file;
    return found;
}

bool TSpellChecker::HasDictionary(const QString &name) const
{
    return !DictionaryFile(name).isEmpty();
}

QString TSpellChecker::UserWordsFile(const QString &name) const
{
    return WithSlash(UserDirectory) + name.toLower() + u".user.dic"_s;
}

bool TSpellChecker::OpenDictionaryByName(const QString &name)
{
    const QString mainFile = DictionaryFile(name);
    if (mainFile.isEmpty() || !QFile(mainFile).open(QIODevice::ReadOnly))
        return false;
    QStringList userWords;
    const QString userFile = UserWordsFile(name);
    if (QFileInfo::exists(userFile)) {
        try {
            userWords = ReadWordList(userFile);
        } catch (const EFileError &) {
            // An unreadable user list counts as an empty one.
        }
    }

    // The main list (100,000 words and more) is read at the first lookup, not here: opening
    // happens while the window is being created and must not hold up its first showing.
    m_words.clear();
    m_wordsLoaded = false;
    m_userWords.clear();
    for (const QString &w : std::as_const(userWords))
        m_userWords.insert(w.toLower());
    m_name = name;
    m_mainFile = mainFile;
    m_open = true;
    m_modified = false;
    DropPendingEngine();
    m_engine.reset();
    m_engineBuilt = false;
    emit wordsChanged();
    return true;
}

void TSpellChecker::LoadWords()
{
    if (m_wordsLoaded)
        return;
    m_wordsLoaded = true;
    QString text;
    try {
        text = TextFile::ReadText(m_mainFile);
    } catch (const EFileError &) {
        return; // readable when opened; gone since: no main words
    }
    m_words.reserve(text.size() / 9);
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            m_words.insert(line.toString().toLower());
    }
}

void TSpellChecker::DiscardWords()
{
    m_words.clear();
    m_words.squeeze();
    m_wordsLoaded = true;
    m_userWords.clear();
    DropPendingEngine();
    m_engine.reset();
    m_engineBuilt = false;
    emit wordsChanged();
}

void TSpellChecker::WriteUserWords()
{
    if (!m_open || m_name.isEmpty())
        return;
    if (!QDir().mkpath(UserDirectory))
        return;
    QStringList words(m_userWords.cbegin(), m_userWords.cend());
    words.sort();
    TextFile::WriteLines(UserWordsFile(m_name), words);
    m_modified = false;
}

QString TSpellChecker::LookupForm(const QString &word) const
{
    QString form = word;
    if (m_options.testFlag(sscoTrimApostrophes)) {
        qsizetype begin = 0;
        qsizetype end = form.size();
        while (begin < end && IsApostrophe(form.at(begin).unicode()))
            ++begin;
        while (end > begin && IsApostrophe(form.at(end - 1).unicode()))
            --end;
        form = form.mid(begin, end - begin);
    }
    return form.toLower();
}

bool TSpellChecker::IsUnknownWord(const QString &word)
{
    if (!m_open)
        return false;
    LoadWords();
    const QString form = LookupForm(word);
    if (form.isEmpty())
        return false;
    if (m_options.testFlag(sscoIgnoreSingleChars) && form.toUcs4().size() == 1)
        return false;
    if (m_options.testFlag(sscoIgnoreWordsWithNumbers) &&
        std::any_of(form.cbegin(), form.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return !m_words.contains(form) && !m_userWords.contains(form) && !m_skip.contains(form);
}

void TSpellChecker::BuildEngine()
{
    m_engineBuilt = true;
    if (m_pendingEngine.valid()) {
        m_engine = m_pendingEngine.get();
        if (m_engine) {
            for (const QString &w : std::as_const(m_addedWhileBuilding))
                m_engine->add(w.toStdString());
        }
        m_addedWhileBuilding.clear();
        return;
    }
    m_engine.reset();
    if (m_open)
        m_engine = MakeSuggestionEngine(m_mainFile, m_userWords.values());
}

void TSpellChecker::DropPendingEngine()
{
    if (m_pendingEngine.valid())
        m_pendingEngine.get();
    m_addedWhileBuilding.clear();
}

void TSpellChecker::PrepareSuggestionsInBackground()
{
    if (!m_open || m_engineBuilt || m_pendingEngine.valid())
        return;
    m_pendingEngine =
        std::async(std::launch::async, [mainFile = m_mainFile, userWords = m_userWords.values()] {
            // Building takes a core for up to half a second just after the window appeared: the window
            // system, which is still putting that window on screen, and the program's own thread
            // come first.
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), BackgroundNiceness);
            return MakeSuggestionEngine(mainFile, userWords);
        });
}

void TSpellChecker::PrepareSuggestions()
{
    if (m_open)
        LoadWords();
    if (!m_engineBuilt)
        BuildEngine();
}

QStringList TSpellChecker::Suggestions(const QString &word)
{
    PrepareSuggestions();
    QStringList result;
    if (!m_engine || word.isEmpty())
        return result;
    for (const std::string &s : m_engine->suggest(word.toStdString())) {
        const QString suggestion = QString::fromStdString(s);
        if (!result.contains(suggestion))
            result.append(suggestion);
    }
    return result;
}

void TSpellChecker::AddWord(const QString &word)
{
    const QString form = word.toLower();
    if (form.isEmpty())
        return;
    m_userWords.insert(form);
    m_modified = true;
    if (m_engine)
        m_engine->add(form.toStdString());
    else if (m_pendingEngine.valid())
        m_addedWhileBuilding.append(form);
    emit wordsChanged();
}

void TSpellChecker::IgnoreWord(const QString &word)
{
    const QString form = LookupForm(word);
    if (form.isEmpty())
        return;
    m_skip.insert(form);
    emit wordsChanged();
}

bool IsWordChar(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || IsApostrophe(c);
}

std::vector<TTextWord> FindWords(QStringView text, const std::vector<bool> &checkable)
{
    std::vector<TTextWord> words;
    const qsizetype n = text.size();
    const bool masked = !checkable.empty();
    qsizetype start = -1;
    bool hasLetter = false;
    auto finish = [&](qsizetype end) {
        if (start >= 0 && hasLetter)
            words.push_back({start, end - start});
        start = -1;
        hasLetter = false;
    };
    for (qsizetype i = 0; i < n;) {
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        const bool inWord = IsWordChar(c) && (!masked || (std::size_t(i) < checkable.size() && checkable[i]));
        if (inWord) {
            if (start < 0)
                start = i;
            if (!IsApostrophe(c) && !QChar::isMark(c))
                hasLetter = true;
        } else {
            finish(i);
        }
        i += width;
    }
    finish(n);
    return words;
}

bool SpellDictionarySetup(TSpellChecker &spellcheck, const QString &dictionaryPath,
                          const QString &userDirectory, QString &dictionary)
{
    spellcheck.DictionaryPath = WithSlash(dictionaryPath);
    spellcheck.UserDirectory = WithSlash(userDirectory);
    if (!spellcheck.OpenDictionary()) {
        if (spellcheck.HasDictionary(dictionary)) {
            spellcheck.OpenDictionaryByName(dictionary);
        } else if (spellcheck.HasDictionary(u"english"_s)) {
            if (spellcheck.OpenDictionaryByName(u"english"_s))
                dictionary = u"english"_s;
        }
    }
    if (!spellcheck.OpenDictionary())
        spellcheck.SetOptions(NoDictionarySpellOptions);
    return spellcheck.OpenDictionary();
}

bool SpellApplyOptions(TSpellChecker &spellcheck, QString &dictionary, const QString &selected,
                       TSpellCheckOptions userFlags)
{
    if (!selected.isEmpty()) {
        dictionary = selected;
        if (spellcheck.HasDictionary(selected)) {
            bool keepWords = false;
            if (spellcheck.Modified()) {
                // Reopening reads the user list from its file: write the words added since first.
                try {
                    spellcheck.WriteUserWords();
                } catch (const EFileError &) {
                    keepWords = true;
                }
                keepWords = keepWords || spellcheck.Modified();
            }
            // When the added words could not be written, the dictionary stays as it is, so that
            // shut-down can still try to write them.
            if (!keepWords) {
                spellcheck.DiscardWords();
                spellcheck.OpenDictionaryByName(selected);
            }
        }
    }
    TSpellCheckOptions options = BaseSpellOptions | (userFlags & UserSpellOptions);
    if (!spellcheck.OpenDictionary())
        options &= ~TSpellCheckOptions(sscoAutoSpellCheck);
    spellcheck.SetOptions(options);
    return spellcheck.OpenDictionary();
}

void SpellShutdown(TSpellChecker &spellcheck)
{
    if (spellcheck.Modified())
        spellcheck.WriteUserWords();
}
