#pragma once

#include <QFlags>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <future>
#include <memory>
#include <vector>

class Hunspell;

// The spell checker's option flags. The bit order is fixed: the option set is stored and compared
// as a number (DefaultSpellOptions is 701).
enum TSpellCheckOption : quint16
{
    sscoAutoSpellCheck = 1 << 0,         // unknown words are underlined in the editor
    sscoGoUp = 1 << 1,                   // not used
    sscoHideCursor = 1 << 2,             // the caret is hidden while a check runs
    sscoHourGlass = 1 << 3,              // the busy cursor shows while a check runs
    sscoIgnoreSingleChars = 1 << 4,      // one-character words are never unknown
    sscoIgnoreWordsWithNumbers = 1 << 5, // words with a digit 0-9 are never unknown
    sscoMaintainCase = 1 << 6,           // not used
    sscoSelectWord = 1 << 7,             // the unknown word is selected before the user is asked
    sscoStartFromCursor = 1 << 8,        // not used: a check always starts at the beginning
    sscoSuggestWords = 1 << 9,           // suggestions are computed for each unknown word
    sscoTrimApostrophes = 1 << 10,       // apostrophes at the ends of a word are dropped before lookup
};
Q_DECLARE_FLAGS(TSpellCheckOptions, TSpellCheckOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSpellCheckOptions)

inline constexpr TSpellCheckOptions DefaultSpellOptions =
    sscoAutoSpellCheck | sscoHideCursor | sscoHourGlass | sscoIgnoreSingleChars | sscoIgnoreWordsWithNumbers |
    sscoSelectWord | sscoSuggestWords;
inline constexpr TSpellCheckOptions NoDictionarySpellOptions =
    sscoHideCursor | sscoHourGlass | sscoIgnoreSingleChars | sscoSelectWord | sscoSuggestWords;
inline constexpr TSpellCheckOptions BaseSpellOptions =
    sscoHideCursor | sscoHourGlass | sscoSelectWord | sscoSuggestWords;
// The four flags the user switches on the options page (and the configuration file stores).
inline constexpr TSpellCheckOptions UserSpellOptions =
    sscoAutoSpellCheck | sscoIgnoreSingleChars | sscoIgnoreWordsWithNumbers | sscoTrimApostrophes;

static_assert(DefaultSpellOptions.toInt() == 701);
static_assert(NoDictionarySpellOptions.toInt() == 668);
static_assert(BaseSpellOptions.toInt() == 652);

// What the user chose for an unknown word (the codes of the check-word event).
enum TSpellAction : int
{
    saCancel = -1,   // ends the check at once
    saIgnore = 0,    // leaves this occurrence
    saIgnoreAll = 1, // leaves the word everywhere until the program ends
    saChange = 2,    // replaces the word with the correct word
    saAdd = 3,       // adds the word, in lower case, to the user word list
};

// A word found in a text: its first character and its length, in QString positions.
struct TTextWord
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const TTextWord &) const = default;
};

// Spell checking of an entry: dictionaries by name from a folder, a user word list per dictionary,
// a skip list for the run, the option flags, lookups and suggestions. It knows nothing about the
// editor; the editor side (TSpellEditor) finds the words and asks about them.
//
// Dictionary files in DictionaryPath: "<name>.<c>-<c>-<c>.dic", one word per line. The user's words
// of a dictionary: "<name in lower case>.user.dic" in UserDirectory, one lower-case word per line.
// Every word is looked up in lower case.
class TSpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit TSpellChecker(QObject *parent = nullptr);
    ~TSpellChecker() override;

    // The characters that count as letters inside a word: apostrophe, grave accent, acute accent.
    static const QString Apostrophes;

    // Folder searched for dictionaries, and folder of the user word lists (both end in "/" or are
    // completed with it).
    QString DictionaryPath;
    QString UserDirectory;

    TSpellCheckOptions Options() const { return m_options; }
    void SetOptions(TSpellCheckOptions options);

    // A dictionary is open (it stays open once opened; reopening replaces its words).
    bool OpenDictionary() const { return m_open; }
    // Words were added since the user word list was read or written.
    bool Modified() const { return m_modified; }
    // The name the open dictionary was opened with; empty when none is open.
    QString DictionaryName() const { return m_name; }

    // The dictionary names in DictionaryPath: each once (case ignored), first letter upper case,
    // sorted; user word lists never count. Empty when there are none or the folder is missing.
    QStringList ListDictionaries() const;
    // True when a main word list for the name (case ignored) exists in DictionaryPath.
    bool HasDictionary(const QString &name) const;
    // The main word list file used for the name: the last match in lower-case name order; empty
    // when there is none.
    QString DictionaryFile(const QString &name) const;
    // The user word list file of the name.
    QString UserWordsFile(const QString &name) const;

    // Opens the main word list and reads the user word list when present; clears Modified. Returns
    // false (and changes nothing) when the main list is missing or cannot be read. The main list's
    // words are read at the first lookup (or PrepareSuggestions), so opening stays cheap.
    bool OpenDictionaryByName(const QString &name);
    // Drops every word held in memory (main and user words). The skip list stays.
    void DiscardWords();
    // Writes the user's words to the user word list of the open dictionary, creating UserDirectory
    // when needed (nothing is written when it cannot be created), and clears Modified.
    // Throws EFileError when the file cannot be written.
    void WriteUserWords();

    // True when the word must be reported: not excused by the option flags, not on the skip list,
    // not in the word lists. Without an open dictionary nothing is unknown.
    bool IsUnknownWord(const QString &word);
    // Suggestions for an unknown word, best first (possibly empty).
    QStringList Suggestions(const QString &word);
    // Reads the main word list and builds the suggestion engine now instead of at the first
    // lookup or request.
    void PrepareSuggestions();
    // Starts building the suggestion engine on a worker thread, so that the first request for
    // suggestions finds it ready; the window calls this once its first frame is drawn. A request
    // that comes before the engine is ready waits for it. Does nothing without an open dictionary
    // or when the engine is built or being built.
    void PrepareSuggestionsInBackground();

    // "Add": the word in lower case joins the user word list in memory; sets Modified.
    void AddWord(const QString &word);
    // "Ignore All": the word is never reported again in this run.
    void IgnoreWord(const QString &word);

    // The number of words of the main list and the user list held in memory.
    qsizetype WordCount()
    {
        LoadWords();
        return m_words.size() + m_userWords.size();
    }

signals:
    // What counts as unknown changed (dictionary opened or discarded, options, added or ignored
    // words): underlined words need checking again.
    void wordsChanged();

private:
    QString LookupForm(const QString &word) const;
    void LoadWords();
    void BuildEngine();
    // Waits for an engine being built on the worker thread and drops it (the words changed).
    void DropPendingEngine();

    TSpellCheckOptions m_options = DefaultSpellOptions;
    bool m_open = false;
    bool m_modified = false;
    QString m_name;
    QString m_mainFile;
    QSet<QString> m_words;     // main list, lower case
    bool m_wordsLoaded = true; // false from opening until the first lookup
    QSet<QString> m_userWords; // user list, lower case
    QSet<QString> m_skip;      // "Ignore All" for this run, lower case
    std::unique_ptr<Hunspell> m_engine;
    bool m_engineBuilt = false;
    // The engine being built on the worker thread, and the words added to the user list since
    // it started (it was given the list as it was then).
    std::future<std::unique_ptr<Hunspell>> m_pendingEngine;
    QStringList m_addedWhileBuilding;
};

// True for characters that belong to words: letters, digits, combining marks and the apostrophes.
bool IsWordChar(char32_t c);

// The words of a text: maximal runs of word characters holding at least one letter or digit.
// checkable, when not empty, has one entry per character of text; a character whose entry is
// false (inside a tag, an attribute value, an entity, ...) never belongs to a word.
std::vector<TTextWord> FindWords(QStringView text, const std::vector<bool> &checkable = {});

// The start-up step for dictionaries: sets both folders, opens the dictionary named by
// dictionary when it exists, else "english" when it exists (and stores "english" in dictionary).
// When none could be opened the option set becomes NoDictionarySpellOptions. Returns whether a
// dictionary is open (the Spell Check command is disabled when not).
bool SpellDictionarySetup(TSpellChecker &spellcheck, const QString &dictionaryPath,
                          const QString &userDirectory, QString &dictionary);

// The options-dialog OK step for spelling: when selected is not empty it becomes dictionary and,
// when it exists, is reopened (words added since the last write are written first, so they are not
// lost). The option set becomes BaseSpellOptions plus the user flags in userFlags; without an open
// dictionary sscoAutoSpellCheck is dropped. Returns whether a dictionary is open.
bool SpellApplyOptions(TSpellChecker &spellcheck, QString &dictionary, const QString &selected,
                       TSpellCheckOptions userFlags);

// The shut-down step: writes the user word list when it changed. Throws EFileError like
// WriteUserWords.
void SpellShutdown(TSpellChecker &spellcheck);
