// Editing a long entry in the real main window, side by side with the editor library alone and
// with Hunspell called directly:
//
//   typing      keystrokes in the middle of a 1 MB entry (HTML highlighting, address-book
//               completion with 1,000 names, live spell check), against the same keystrokes in
//               the entry editor alone (same editor class, no window, completion or spell check);
//               once as typed every 30 ms (the live check waits for a pause) and once with each
//               keystroke's deferred work (the check of the visible region, the completion list)
//               run right after it; the three take turns of a sentence each, and the 99th percentile is
//               given over all their keys and as the median and spread of the rounds' own
//   live check  one spell check pass over the visible region, against Hunspell's spell() over
//               the same words; and paging through the entry with the check after each page,
//               against paging in the bare editor
//   Spell Check the interactive command over a 100,000-word entry, the Spelling dialog answered
//               "Ignore All" as soon as it shows, against Hunspell's spell() over the same words
//               plus suggest() for each word asked about plus the same number of dialog rounds
//
//   completion  keystrokes of an address-book tag in the entry editor with the completion list,
//               for books of the sizes given (default 1,000, 10,000 and 100,000 friends)
//   paste       an entry of the sizes given in bytes (default 1 MB and 5 MB) pasted into the
//               window's editor, against the bare editor library with and without word wrap;
//               also the longest time the window leaves events waiting until the text is laid out
//
// Times are CPU time of the GUI thread (the machine may be shared), the paste's in wall time.
// Run with QT_QPA_PLATFORM=offscreen; arguments: [--quick] [--paints] [--slowest] [typing] [check]
// [command] [completion [SIZE...]] [paste [BYTES...]]; --paints also counts the widgets each
// keystroke repaints, --slowest prints each round's figures and the slowest keys of each kind.

#include "core/edit/SpellChecker.h"
#include "gui/edit/SpellEditor.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/AddressCompletion.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/BlogEditor.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <hunspell.hxx>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString EnglishList = QStringLiteral(QUILLSTEP_ENGLISH_DIC);

// ---- statistics and output ---------------------------------------------------------------------

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = p / 100.0 * double(values.size() - 1);
    const auto low = std::size_t(rank);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - double(low));
}

double Median(const std::vector<double> &values)
{
    return Percentile(values, 50);
}

void Row(const char *what, double ours, double reference, const char *aim)
{
    std::printf("  %-44s %10.3f %10.3f %7.2fx  %s\n", what, ours, reference,
                reference > 0 ? ours / reference : 0.0, aim);
    std::fflush(stdout);
}

// CPU time of this thread: the machine may be shared, and what other programs take must not count.
// The program does its editing work on this one thread, so on an idle machine this is the latency.
double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Runs the event loop for a while without spinning.
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Settle(int ms)
{
    Wait(ms);
}

// ---- test material ---------------------------------------------------------------------------

QStringList EnglishWords()
{
    QFile file(EnglishList);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words = QString::fromUtf8(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // Everyday words: short ones without apostrophes, as most of a blog entry is made of.
    words.removeIf([](const QString &w) { return w.size() > 9 || w.contains(u'\''); });
    return words;
}

// Misspellings of dictionary words (two letters swapped) that the dictionary does not hold.
QStringList Misspellings(const QStringList &words, const QSet<QString> &known, int count, quint32 seed,
                         QSet<QString> &used)
{
    QRandomGenerator random(seed);
    QStringList result;
    while (result.size() < count) {
        QString w = words.at(random.bounded(int(words.size()))).toLower();
        if (w.size() < 5)
            continue;
        const int i = 1 + random.bounded(int(w.size()) - 3);
        std::swap(w[i], w[i + 1]);
        if (known.contains(w) || used.contains(w))
            continue;
        used.insert(w);
        result.append(w);
    }
    return result;
}

// An HTML entry of about `words` words in paragraphs, with markup, links, address-book tags and
// the given misspellings spread through it, each used `repeat` times.
QString MakeEntry(const QStringList &words, int wordCount, const QStringList &misspelt, int repeat,
                  quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<int> misspeltAt;
    for (int i = 0; i < int(misspelt.size()) * repeat; ++i)
        misspeltAt.push_back(random.bounded(wordCount));
    std::sort(misspeltAt.begin(), misspeltAt.end());
    std::size_t nextMisspelt = 0;

    QString text;
    text.reserve(wordCount * 8);
    int inParagraph = 0;
    for (int n = 0; n < wordCount; ++n) {
        if (inParagraph == 0)
            text += u"<p>"_s;
        QString word;
        if (nextMisspelt < misspeltAt.size() && misspeltAt[nextMisspelt] <= n) {
            word = misspelt.at(int(nextMisspelt % std::size_t(misspelt.size())));
            ++nextMisspelt;
        } else {
            word = words.at(random.bounded(int(words.size())));
        }
        const int markup = random.bounded(40);
        if (markup == 0)
            text += u"<b>"_s + word + u"</b>"_s;
        else if (markup == 1)
            text += u"<a href=\"http://example.org/%1\">"_s.arg(n) + word + u"</a>"_s;
        else if (markup == 2)
            text += u"<ab-friend%1>"_s.arg(random.bounded(1000), 4, 10, QChar(u'0'));
        else
            text += word;
        ++inParagraph;
        if (inParagraph >= 60 + random.bounded(40)) {
            text += u".</p>\r\n"_s;
            inParagraph = 0;
        } else {
            text += random.bounded(12) == 0 ? u", "_s : u" "_s;
        }
    }
    if (inParagraph > 0)
        text += u"</p>\r\n"_s;
    return text;
}

// The program folder of the window: the english dictionary, 1,000 friends, one account (so that
// no options dialog opens at start).
void PrepareFolder(const QString &folder)
{
    QDir().mkpath(folder + u"/dict"_s);
    QFile::copy(EnglishList, folder + u"/dict/english.1-0-0.dic"_s);
    QFile book(folder + u"/addressbook"_s);
    if (book.open(QIODevice::WriteOnly)) {
        for (int i = 0; i < 1000; ++i)
            book.write(u"friend%1::-::lj%2::-::mb%2::-::http://friend%2.example.org/::-::\r\n"_s
                           .arg(i, 4, 10, QChar(u'0'))
                           .arg(i)
                           .toUtf8());
    }
    QFile config(folder + u"/quillstep.xml"_s);
    if (config.open(QIODevice::WriteOnly))
        config.write(
            "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n"
            "<Options logLevel=\"0\" loadOnStart=\"0\" newOnPost=\"0\">\r\n"
            "<Proxy use=\"0\">\r\n<basicAuth use=\"0\"/>\r\n</Proxy>\r\n"
            "<dictionary auto=\"true\" ignoresingle=\"true\" ignorenumbers=\"true\">english</dictionary>\r\n"
            "</Options>\r\n<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n"
            "<host port=\"80\">blog.example</host>\r\n<uri>/api/</uri>\r\n<username>me</username>\r\n"
            "<password save=\"0\"/>\r\n</account>\r\n</Accounts>\r\n</Quillstep>\r\n");
}

// The engine the reference uses: the same word list and affix settings as the program's own
// suggestion engine, loaded by Hunspell from files.
std::unique_ptr<Hunspell> MakeHunspell(const QTemporaryDir &dir, const QStringList &allWords)
{
    const QString aff = dir.filePath(u"ref.aff"_s);
    const QString dic = dir.filePath(u"ref.dic"_s);
    QFile a(aff);
    if (a.open(QIODevice::WriteOnly))
        a.write(
            "SET UTF-8\n"
            "TRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n"
            "KEY qwertyuiop|asdfghjkl|zxcvbnm|qawsedrftgyhujikolp|azsxdcfvgbhnjmk|aze|qsd|lm|wx|aqz|qwsz\n"
            "WORDCHARS '`\xC2\xB4\n"
            "NOSPLITSUGS\n");
    a.close();
    QFile d(dic);
    if (d.open(QIODevice::WriteOnly)) {
        d.write(QByteArray::number(allWords.size()) + '\n');
        for (const QString &w : allWords) {
            QByteArray line = w.toUtf8();
            line.replace('/', "\\/");
            d.write(line + '\n');
        }
    }
    d.close();
    return std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
}

// The words of a stretch of HTML for the reference: runs of letters and apostrophes outside tags.
std::vector<std::string> PlainWords(const QByteArray &html)
{
    std::vector<std::string> words;
    bool inTag = false;
    std::string word;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        const bool letter =
            !inTag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || (c & 0x80));
        if (letter) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (c == '>')
            inTag = false;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// ---- typing --------------------------------------------------------------------------------------

// What is typed: words with a misspelling, an address-book tag (the completion list opens after
// "<ab-" and narrows as the name is typed), and corrections with Backspace.
std::vector<int> Keystrokes(int rounds)
{
    std::vector<int> keys;
    const QString sentence = u"The quick brown fox jumps over teh lazy dog and <ab-fri"_s;
    for (int r = 0; r < rounds; ++r) {
        for (QChar c : sentence)
            keys.push_back(c.unicode());
        // The list (when it is up) is closed and the tag typed to its end, so that every editor
        // ends up with the same well-formed text.
        keys.push_back(Qt::Key_Escape);
        for (QChar c : u"end0001>"_s)
            keys.push_back(c.unicode());
        for (QChar c : u" said hello wrold"_s)
            keys.push_back(c.unicode());
        for (int i = 0; i < 3; ++i)
            keys.push_back(Qt::Key_Backspace);
        for (QChar c : u"orld. "_s)
            keys.push_back(c.unicode());
    }
    return keys;
}

void Press(QWidget *editor, int key)
{
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace)
        QTest::keyClick(editor, Qt::Key(key));
    else
        QTest::keyClick(editor, char(key));
}

// The cost of each keystroke in ms: the key event and everything it sets off within the next
// `windowMs` (painting, timers due by then), as CPU time of this thread, so that other programs on
// a busy machine do not count. `after` runs right after the key event (e.g. work the editor would
// otherwise defer to a pause).
std::vector<double> Type(QsciScintilla *editor, const std::vector<int> &keys, int windowMs,
                         const std::function<void()> &after = {})
{
    std::vector<double> costs;
    costs.reserve(keys.size());
    for (int key : keys) {
        const double start = CpuMs();
        Press(editor, key);
        if (after)
            after();
        QEventLoop loop;
        QTimer::singleShot(windowMs, &loop, &QEventLoop::quit);
        loop.exec();
        costs.push_back(CpuMs() - start);
    }
    return costs;
}

// Types the keys as Type does, then deletes what they added and forgets their undo steps, so that
// every pass starts from the same text in each editor: the window's editor types two kinds a
// round and the bare one one, and a paragraph that grows with every pass costs more to lay out
// at every key.
std::vector<double> TypeAndTakeBack(QsciScintilla *editor, const std::vector<int> &keys, int windowMs)
{
    const long start = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    std::vector<double> costs = Type(editor, keys, windowMs);
    const long added = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) - length;
    if (added > 0)
        editor->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(start), added);
    editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    return costs;
}

void PlaceCaretMidway(QsciScintilla *editor)
{
    const int line = editor->lines() / 2;
    editor->setCursorPosition(line, 3); // after the paragraph's "<p>"
    editor->ensureCursorVisible();
    editor->setFocus();
}

// Activates the editor's window, puts the caret midway and lets what waits for a pause run.
void ReadyToType(QsciScintilla *editor)
{
    editor->window()->activateWindow();
    PlaceCaretMidway(editor);
    Settle(400);
}

// ---- the Spelling dialog, answered automatically --------------------------------------------

// Clicks "Ignore All" as soon as a Spelling dialog shows.
class IgnoreAllAnswerer : public QObject
{
public:
    int asked = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<TfrmSpelling *>(watched)) {
                ++asked;
                QTimer::singleShot(0, dialog, [dialog] { dialog->btnIgnoreAll->click(); });
            }
        }
        return false;
    }
};

// Counts the paint events of each widget while installed (which widgets a keystroke repaints).
class PaintCounter : public QObject
{
public:
    std::map<QString, int> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QString name = QString::fromLatin1(watched->metaObject()->className());
            for (QObject *o = watched; o; o = o->parent()) {
                if (!o->objectName().isEmpty()) {
                    name += u" in "_s + o->objectName();
                    break;
                }
            }
            ++paints[name];
        }
        return false;
    }
};

// ---- completion over a large address book ------------------------------------------------

// Keystrokes of "<ab-friend0..." in the entry editor with the completion list over `friends`
// names, each one with the list narrowed after it; ms of CPU time per keystroke.
std::vector<double> CompletionKeystrokes(int friends, int rounds)
{
    TBlogEditor editor;
    editor.resize(700, 500);
    editor.setText(u"<p>Met with </p>\r\n"_s);
    editor.show();
    (void)QTest::qWaitForWindowExposed(&editor);
    TCompletionProposal completion(&editor);
    completion.triggerDelayMs = 0;
    QRandomGenerator random(7);
    for (int i = 0; i < friends; ++i) {
        const QString name = u"friend%1"_s.arg(random.bounded(friends * 10), 7, 10, QChar(u'0'));
        completion.itemList.append(name);
        completion.insertList.append(u"<ab-"_s + name + u'>');
    }
    completion.Prepare(); // as the window does when it fills the lists
    std::vector<double> costs;
    for (int r = 0; r < rounds; ++r) {
        editor.setCursorPosition(0, 12);
        editor.setFocus();
        QCoreApplication::processEvents();
        const QString typed = u"<ab-friend0%1"_s.arg(r % 10);
        for (int i = 0; i < int(typed.size()); ++i) {
            const double start = CpuMs();
            QTest::keyClick(&editor, typed.at(i).toLatin1());
            // The list opens, or narrows, once the key has been handled.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            costs.push_back(CpuMs() - start);
        }
        completion.Cancel();
        for (int i = 0; i < int(typed.size()); ++i)
            QTest::keyClick(&editor, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    return costs;
}

// ---- pasting a long entry ----------------------------------------------------------------

struct TPasteResult
{
    double showMs = 0;     // from the paste command until the text is painted
    double settledMs = 0;  // until the editor has laid out all of it (the wrap done)
    double longestGap = 0; // longest time a 5 ms timer was kept waiting meanwhile
};

// Display lines of the whole text: it stops changing once the wrap is done.
long DisplayLines(QsciScintilla *editor)
{
    return editor->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE,
                                 static_cast<unsigned long>(editor->lines()));
}

TPasteResult Paste(QsciScintilla *editor, const QString &text)
{
    editor->clear();
    QApplication::clipboard()->setText(text);
    editor->setFocus();
    Settle(100);
    TPasteResult result;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        result.longestGap = std::max(result.longestGap, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.start();
    });
    clock.start();
    sinceTick.start();
    probe.start();
    editor->paste();
    editor->viewport()->repaint();
    result.showMs = double(clock.nsecsElapsed()) / 1e6;
    long lines = -1;
    QElapsedTimer steady;
    steady.start();
    while (steady.elapsed() < 300 && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const long now = DisplayLines(editor);
        if (now != lines) {
            lines = now;
            result.settledMs = double(clock.nsecsElapsed()) / 1e6;
            steady.start();
        }
    }
    probe.stop();
    return result;
}

// Sizes given after a section's name on the command line; `fallback` when none are.
std::vector<int> SizesOf(const QStringList &arguments, const QString &section, std::vector<int> fallback)
{
    std::vector<int> sizes;
    const qsizetype at = arguments.indexOf(section);
    for (qsizetype i = at + 1; at >= 0 && i < arguments.size(); ++i) {
        bool ok = false;
        const int n = arguments.at(i).toInt(&ok);
        if (!ok)
            break;
        sizes.push_back(n);
    }
    return sizes.empty() ? fallback : sizes;
}

} // namespace

// Drops the offscreen platform's notes that it cannot raise windows (each dialog round asks).
QtMessageHandler g_standardHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"This plugin does not support"_s))
        return;
    if (g_standardHandler)
        g_standardHandler(type, context, message);
}

// Scintilla wraps long texts bit by bit while idle; wrap all of it now, so that the measurements
// do not pick up that start-up work.
void WrapAll(QsciScintilla *editor)
{
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    QCoreApplication::processEvents();
}

int main(int argc, char *argv[])
{
    g_standardHandler = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    QStringList sections = app.arguments().mid(1);
    const bool quick = sections.removeAll(u"--quick"_s) > 0;
    const bool paints = sections.removeAll(u"--paints"_s) > 0;
    const bool slowest = sections.removeAll(u"--slowest"_s) > 0;
    const QStringList arguments = sections;
    sections.removeIf([](const QString &a) {
        bool number = false;
        (void)a.toInt(&number);
        return number;
    });
    if (sections.isEmpty())
        sections = {u"typing"_s, u"check"_s, u"command"_s, u"completion"_s, u"paste"_s};

    const QStringList words = EnglishWords();
    QStringList allWords;
    {
        QFile file(EnglishList);
        if (file.open(QIODevice::ReadOnly))
            allWords = QString::fromUtf8(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    QSet<QString> known;
    for (const QString &w : std::as_const(allWords))
        known.insert(w.toLower());
    if (words.isEmpty()) {
        std::fprintf(stderr, "no word list at %s\n", qPrintable(EnglishList));
        return 1;
    }
    QSet<QString> used;

    QTemporaryDir dir;
    const QString folder = dir.filePath(u"program"_s);
    PrepareFolder(folder);
    QTemporaryDir scratch;
    const std::unique_ptr<Hunspell> hunspell = MakeHunspell(scratch, allWords);

    // The real window, its entry holding 1 MB of HTML.
    TfrmQuillstep frm(folder);
    frm.show();
    if (!QTest::qWaitForWindowExposed(&frm))
        return 1;
    TBlogEditor *blog = frm.txtBlog;
    QString entry = MakeEntry(words, 150000, Misspellings(words, known, 300, 1, used), 4, 2);
    entry.truncate(1024 * 1024);
    entry.truncate(entry.lastIndexOf(u"\r\n"_s) + 2);
    blog->setText(entry);
    blog->convertEols(QsciScintilla::EolWindows);
    WrapAll(blog);

    // The entry editor alone: the same editor class (the editor library with the HTML lexer,
    // word wrap, CR LF), without the window around it, the completion list and the spell check.
    TBlogEditor bare;
    bare.resize(blog->size());
    bare.setText(entry);
    bare.convertEols(QsciScintilla::EolWindows);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    WrapAll(&bare);
    const std::size_t entryBytes = std::size_t(blog->length());

    std::printf("Editing: real main window (offscreen), entry of %.2f MB, %d address-book names; "
                "reference measured in the same run\n",
                double(entryBytes) / 1048576.0, int(frm.synComplete->itemList.size()));
    std::printf("  %-44s %10s %10s %8s  %s\n", "(ms of CPU time on the GUI thread)", "quillstep", "reference",
                "ratio", "aim");

    // ---- typing -----------------------------------------------------------------------------
    if (sections.contains(u"typing"_s)) {
        // A keystroke every 30 ms; the live check and the completion list wait for a pause of
        // 300 ms since the last key, so while typing at that speed they do not run.
        // The three kinds of typing take turns of one sentence each (90 keys, 3 s), their order
        // going through every permutation, so that all of them see the same noise of the machine
        // (a stretch of it lasts seconds); a round is four turns of each kind. The 99th percentile
        // is given over all keys of a kind and as the median (and spread) of the rounds' own.
        const int windowMs = 30;
        const std::vector<int> keys = Keystrokes(1);
        const int turnsPerRound = 4;
        const int rounds = quick ? 2 : 6;
        struct TKind
        {
            const char *name;
            std::vector<double> all;
            std::vector<double> roundP99;
            std::vector<double> roundMedian;
        };
        TKind ours{"keystroke", {}, {}, {}}, oursDeferred{"keystroke + deferred work", {}, {}, {}},
            reference{"bare", {}, {}, {}};
        const int savedDelay = frm.spellEditor->TypingDelayMs;
        const int savedTrigger = frm.synComplete->triggerDelayMs;
        auto keep = [](TKind &into, const std::vector<double> &got) {
            into.all.insert(into.all.end(), got.begin(), got.end());
            into.roundP99.push_back(Percentile(got, 99));
            into.roundMedian.push_back(Median(got));
        };
        auto typeOurs = [&] {
            ReadyToType(blog);
            return TypeAndTakeBack(blog, keys, windowMs);
        };
        // Each keystroke followed at once by what otherwise waits for a pause: the visible
        // region checked again and, after "<ab-", the completion list. Their timers are set to
        // no delay, so that they run after each key by the same path as after a pause, once the
        // key's events are handled. (Calling the check right after the key event instead, before
        // the editor has painted and so styled the changed text, makes the check style it and
        // the paint then lay out the visible lines again: 1 ms more a key, in an order that a
        // pause never has.)
        auto typeDeferred = [&] {
            ReadyToType(blog);
            frm.spellEditor->TypingDelayMs = 0;
            frm.synComplete->triggerDelayMs = 0;
            std::vector<double> got = TypeAndTakeBack(blog, keys, windowMs);
            frm.spellEditor->TypingDelayMs = savedDelay;
            frm.synComplete->triggerDelayMs = savedTrigger;
            if (frm.synComplete->IsShown())
                frm.synComplete->Cancel();
            return got;
        };
        auto typeBare = [&] {
            ReadyToType(&bare);
            return TypeAndTakeBack(&bare, keys, windowMs);
        };
        (void)typeOurs();
        (void)typeDeferred();
        (void)typeBare();
        std::array<int, 3> order{0, 1, 2};
        for (int round = 0; round < rounds; ++round) {
            std::array<std::vector<double>, 3> got;
            for (int turn = 0; turn < turnsPerRound; ++turn) {
                for (int kind : order) {
                    const std::vector<double> costs = kind == 0   ? typeOurs()
                                                      : kind == 1 ? typeDeferred()
                                                                  : typeBare();
                    got[kind].insert(got[kind].end(), costs.begin(), costs.end());
                }
                std::next_permutation(order.begin(), order.end());
            }
            keep(ours, got[0]);
            keep(oursDeferred, got[1]);
            keep(reference, got[2]);
        }
        if (paints) {
            // Which widgets repaint while typing, per key, in the window and in the bare editor.
            for (QsciScintilla *editor :
                 {static_cast<QsciScintilla *>(blog), static_cast<QsciScintilla *>(&bare)}) {
                ReadyToType(editor);
                PaintCounter counter;
                app.installEventFilter(&counter);
                (void)Type(editor, keys, windowMs);
                app.removeEventFilter(&counter);
                std::printf("  paint events per key, %s:\n", editor == blog ? "the window" : "bare editor");
                for (const auto &[name, count] : counter.paints)
                    std::printf("    %-60s %6.2f\n", qPrintable(name), double(count) / double(keys.size()));
            }
        }
        if (slowest) {
            // Each round's median and 99th percentile, and the slowest keys of each kind: where in
            // the typed text (the key's place in a pass) and which key.
            for (const TKind *kind : {&ours, &oursDeferred, &reference}) {
                std::printf("  %s, rounds' median/p99:", kind->name);
                for (std::size_t r = 0; r < kind->roundMedian.size(); ++r)
                    std::printf(" %.2f/%.2f", kind->roundMedian[r], kind->roundP99[r]);
                std::vector<std::pair<double, std::size_t>> byCost;
                for (std::size_t i = 0; i < kind->all.size(); ++i)
                    byCost.emplace_back(kind->all[i], i % keys.size());
                std::sort(byCost.rbegin(), byCost.rend());
                std::printf("\n    slowest keys (ms@place'key'):");
                for (std::size_t i = 0; i < 30 && i < byCost.size(); ++i) {
                    const int key = keys[byCost[i].second];
                    std::printf(" %.1f@%zu'%s'", byCost[i].first, byCost[i].second,
                                key == Qt::Key_Escape      ? "Esc"
                                : key == Qt::Key_Backspace ? "BS"
                                                           : QByteArray(1, char(key)).constData());
                }
                std::printf("\n");
            }
        }
        std::printf("  typing: %d rounds of %d keys of each kind, in turns of %d keys\n", rounds,
                    int(keys.size()) * turnsPerRound, int(keys.size()));
        for (const TKind *kind : {&ours, &oursDeferred}) {
            const QByteArray median = QByteArray(kind->name) + ", median";
            const QByteArray p99 = QByteArray(kind->name) + ", 99th percentile";
            Row(median.constData(), Median(kind->all), Median(reference.all), "");
            Row(p99.constData(), Percentile(kind->all, 99), Percentile(reference.all, 99),
                "< 16 ms, <= 1.3x");
        }
        // Each round's 99th percentile against the bare editor's of the same round.
        for (const TKind *kind : {&ours, &oursDeferred}) {
            std::vector<double> ratios;
            for (std::size_t r = 0; r < kind->roundP99.size(); ++r)
                ratios.push_back(kind->roundP99[r] / reference.roundP99[r]);
            const QByteArray what = QByteArray(kind->name) + ", rounds' p99, median";
            Row(what.constData(), Median(kind->roundP99), Median(reference.roundP99), "<= 1.3x");
            std::printf("    rounds' p99 ratios: median %.2fx, %.2fx to %.2fx;", Median(ratios),
                        *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()));
            std::printf(" ours %.2f to %.2f ms, bare %.2f to %.2f ms\n",
                        *std::min_element(kind->roundP99.begin(), kind->roundP99.end()),
                        *std::max_element(kind->roundP99.begin(), kind->roundP99.end()),
                        *std::min_element(reference.roundP99.begin(), reference.roundP99.end()),
                        *std::max_element(reference.roundP99.begin(), reference.roundP99.end()));
        }
        frm.activateWindow();
    }

    // ---- the live check ----------------------------------------------------------------------
    if (sections.contains(u"check"_s)) {
        std::vector<double> pass, direct;
        const int lines = blog->lines();
        const int steps = quick ? 20 : 60;
        for (int i = 0; i < steps; ++i) {
            blog->setFirstVisibleLine(int(qint64(lines) * i / steps));
            QCoreApplication::processEvents();
            double started = CpuMs();
            frm.spellEditor->CheckVisible();
            pass.push_back(CpuMs() - started);

            // The same stretch of text, its words looked up by Hunspell directly.
            const QWidget *viewport = blog->viewport();
            const int start = int(blog->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT, 0L, 0L));
            const int end = int(blog->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                                    static_cast<unsigned long>(viewport->width()),
                                                    long(viewport->height())));
            started = CpuMs();
            const QByteArray stretch = blog->bytes(start, end);
            int unknown = 0;
            for (const std::string &w : PlainWords(stretch))
                unknown += hunspell->spell(w) ? 0 : 1;
            direct.push_back(CpuMs() - started);
            if (unknown < 0)
                std::printf("?");
        }
        Row("check pass over the visible region, median", Median(pass), Median(direct), "< 16 ms");

        // Paging down: the scroll and its painting, then the check of the new page and the
        // painting of its underlines.
        const int page = int(blog->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        std::vector<double> scroll, scrollBare;
        blog->setFirstVisibleLine(0);
        bare.setFirstVisibleLine(0);
        QCoreApplication::processEvents();
        for (int i = 0; i < (quick ? 40 : 150); ++i) {
            double started = CpuMs();
            blog->SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 0UL, long(page));
            QCoreApplication::processEvents();
            frm.spellEditor->CheckVisible();
            QCoreApplication::processEvents();
            scroll.push_back(CpuMs() - started);

            started = CpuMs();
            bare.SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 0UL, long(page));
            QCoreApplication::processEvents();
            scrollBare.push_back(CpuMs() - started);
        }
        Row("page down + check + repaint, median", Median(scroll), Median(scrollBare), "< 16 ms");
        Row("page down + check + repaint, 99th percentile", Percentile(scroll, 99),
            Percentile(scrollBare, 99), "< 16 ms");
    }

    // ---- the Spell Check command -----------------------------------------------------------
    if (sections.contains(u"command"_s)) {
        IgnoreAllAnswerer answerer;
        app.installEventFilter(&answerer);
        // The suggestion engine is built once per dictionary (before the first suggestion);
        // build it now, as a first run would, so that the runs below time the check itself.
        frm.spellcheck->PrepareSuggestions();

        const int misspeltWords = 100;
        std::vector<double> ours, reference, dialogs;
        int asked = 0;
        const int runs = quick ? 1 : 3;
        for (int run = 0; run < runs; ++run) {
            // Fresh misspellings every run: "Ignore All" keeps earlier ones for the session.
            const QStringList misspelt = Misspellings(words, known, misspeltWords, 100 + run, used);
            const QString text = MakeEntry(words, 100000, misspelt, 10, 200 + run);
            blog->setText(text);
            WrapAll(blog);
            Settle(200);

            answerer.asked = 0;
            double started = CpuMs();
            frm.actSpellCheckExecute();
            ours.push_back(CpuMs() - started);
            asked = answerer.asked;

            // Hunspell directly: every word of the same text, and suggestions for the words asked.
            const std::vector<std::string> plain = PlainWords(text.toUtf8());
            started = CpuMs();
            int unknown = 0;
            for (const std::string &w : plain)
                unknown += hunspell->spell(w) ? 0 : 1;
            for (const QString &w : misspelt)
                unknown += int(hunspell->suggest(w.toStdString()).size() > 1000);
            const double direct = CpuMs() - started;

            // The same number of dialog rounds, without any checking.
            TfrmSpelling dialog(&frm);
            started = CpuMs();
            for (const QString &w : misspelt) {
                QString correct;
                int action = 0;
                spellcheckCheckWord(dialog, w, {w, w + u"s"_s}, correct, action);
            }
            dialogs.push_back(CpuMs() - started);
            reference.push_back(direct + dialogs.back());
            if (run == 0)
                std::printf(
                    "  (Spell Check: %d words, %d distinct misspellings asked, %d found by Hunspell)\n",
                    int(plain.size()), asked, unknown);
        }
        app.removeEventFilter(&answerer);
        Row("Spell Check command, 100,000 words", Median(ours), Median(reference), "<= 2x");
        std::printf("  (reference = Hunspell spell() of every word + suggest() per word asked + %.0f ms of "
                    "dialog rounds)\n",
                    Median(dialogs));
    }

    // ---- completion over a large address book ---------------------------------------------
    if (sections.contains(u"completion"_s)) {
        std::printf("  completion keystroke (opening and narrowing the list), ms of CPU time:\n");
        std::printf("  %-30s %10s %10s %10s  %s\n", "friends", "median", "p99", "max", "aim");
        for (int friends : SizesOf(arguments, u"completion"_s, {1000, 10000, 100000})) {
            (void)CompletionKeystrokes(friends, 1);
            const std::vector<double> costs = CompletionKeystrokes(friends, quick ? 3 : 10);
            std::printf("  %-30d %10.3f %10.3f %10.3f  p99 < 16 ms\n", friends, Median(costs),
                        Percentile(costs, 99), *std::max_element(costs.begin(), costs.end()));
        }
    }

    // ---- pasting a long entry -------------------------------------------------------------
    if (sections.contains(u"paste"_s)) {
        std::printf(
            "  paste of an entry, wall ms: until painted / until laid out / longest wait of a 5 ms timer\n");
        for (int bytes : SizesOf(arguments, u"paste"_s, {1000000, 5000000})) {
            QString text = MakeEntry(words, bytes / 6, {}, 0, 3);
            text.truncate(bytes);
            text.truncate(text.lastIndexOf(u"\r\n"_s) + 2);
            QsciScintilla plain;
            plain.resize(blog->size());
            plain.show();
            QsciScintilla plainWrapped;
            plainWrapped.resize(blog->size());
            plainWrapped.setWrapMode(QsciScintilla::WrapWord);
            plainWrapped.show();
            TBlogEditor bareBlog;
            bareBlog.resize(blog->size());
            bareBlog.show();
            TBlogEditor bareBlogUnwrapped;
            bareBlogUnwrapped.resize(blog->size());
            bareBlogUnwrapped.setWrapMode(QsciScintilla::WrapNone);
            bareBlogUnwrapped.show();
            struct TCase
            {
                const char *name;
                QsciScintilla *editor;
                std::vector<TPasteResult> runs;
            };
            std::vector<TCase> cases = {{"bare library, no wrap (reference)", &plain, {}},
                                        {"bare library, word wrap", &plainWrapped, {}},
                                        {"entry editor alone, HTML, no wrap", &bareBlogUnwrapped, {}},
                                        {"entry editor alone, HTML, word wrap", &bareBlog, {}},
                                        {"the window's editor", blog, {}}};
            frm.activateWindow();
            for (int run = 0; run < (quick ? 1 : 3); ++run) {
                for (TCase &c : cases) {
                    c.editor->activateWindow();
                    c.runs.push_back(Paste(c.editor, text));
                    c.editor->clear();
                }
            }
            std::printf("  %.2f MB:\n", double(text.toUtf8().size()) / 1048576.0);
            double reference = 0;
            for (TCase &c : cases) {
                std::vector<double> show, settled, gap;
                for (const TPasteResult &r : c.runs) {
                    show.push_back(r.showMs);
                    settled.push_back(r.settledMs);
                    gap.push_back(r.longestGap);
                }
                if (reference == 0)
                    reference = Median(show);
                std::printf("    %-40s %9.1f %9.1f %9.1f  %6.2fx%s\n", c.name, Median(show), Median(settled),
                            Median(gap), reference > 0 ? Median(show) / reference : 0.0,
                            c.editor == blog ? "  aim <= 3x" : "");
            }
        }
        QApplication::clipboard()->clear();
    }
    std::fflush(stdout);
    // The window writes its files into the scratch folder when it closes.
    return 0;
}
