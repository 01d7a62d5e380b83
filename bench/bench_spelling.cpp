// Loading the shipped 104,000-word english list: the ways the spelling engine can be fed.
//
//   BM_HunspellAddOneByOne   Hunspell with an empty word list, then add() for every word
//   BM_HunspellFromWordFile  what the program does: one generated word file handed to Hunspell
//   BM_OpenDictionary        what the window waits for at start: opening (the words come later)
//   BM_ReadWordList          opening plus the first lookup, which reads the list into the lookup set
//   BM_Suggest               suggestions for one misspelt word
//   BM_CheckText             looking up every word of a 10,000-word text

#include "core/edit/SpellChecker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <hunspell.hxx>

namespace {

const QString EnglishList = QStringLiteral(QUILLSTEP_ENGLISH_DIC);

QStringList EnglishWords()
{
    QFile file(EnglishList);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void OpenEnglish(TSpellChecker &spellcheck)
{
    spellcheck.DictionaryPath = QFileInfo(EnglishList).absolutePath();
    spellcheck.UserDirectory = spellcheck.DictionaryPath;
    spellcheck.OpenDictionaryByName(QStringLiteral("english"));
}

void BM_HunspellAddOneByOne(benchmark::State &state)
{
    const QStringList words = EnglishWords();
    QTemporaryDir dir;
    const QByteArray aff = (dir.path() + QStringLiteral("/e.aff")).toLocal8Bit();
    const QByteArray dic = (dir.path() + QStringLiteral("/e.dic")).toLocal8Bit();
    QFile a(QString::fromLocal8Bit(aff));
    a.open(QIODevice::WriteOnly);
    a.write("SET UTF-8\nNOSPLITSUGS\n");
    a.close();
    QFile d(QString::fromLocal8Bit(dic));
    d.open(QIODevice::WriteOnly);
    d.write("1\nx\n");
    d.close();
    for (auto _ : state) {
        Hunspell engine(aff.constData(), dic.constData());
        for (const QString &w : words)
            engine.add(w.toStdString());
        benchmark::DoNotOptimize(engine.spell(std::string("zebra")));
    }
    state.counters["words"] = double(words.size());
}

void BM_HunspellFromWordFile(benchmark::State &state)
{
    TSpellChecker spellcheck;
    OpenEnglish(spellcheck);
    for (auto _ : state) {
        // Reopening drops the engine; PrepareSuggestions builds it again from the list.
        state.PauseTiming();
        spellcheck.OpenDictionaryByName(QStringLiteral("english"));
        state.ResumeTiming();
        spellcheck.PrepareSuggestions();
    }
    state.counters["words"] = double(spellcheck.WordCount());
}

void BM_OpenDictionary(benchmark::State &state)
{
    TSpellChecker spellcheck;
    for (auto _ : state)
        OpenEnglish(spellcheck);
    state.counters["words"] = double(spellcheck.WordCount());
}

void BM_ReadWordList(benchmark::State &state)
{
    TSpellChecker spellcheck;
    for (auto _ : state) {
        OpenEnglish(spellcheck);
        benchmark::DoNotOptimize(spellcheck.IsUnknownWord(QStringLiteral("zebra")));
    }
    state.counters["words"] = double(spellcheck.WordCount());
}

void BM_Suggest(benchmark::State &state)
{
    TSpellChecker spellcheck;
    OpenEnglish(spellcheck);
    spellcheck.PrepareSuggestions();
    for (auto _ : state)
        benchmark::DoNotOptimize(spellcheck.Suggestions(QStringLiteral("recieve")));
}

void BM_CheckText(benchmark::State &state)
{
    TSpellChecker spellcheck;
    OpenEnglish(spellcheck);
    QString text;
    const QString sentence =
        QStringLiteral("The quick brown fox jumps over the lazy dog's kennel, mispeled twice. ");
    while (text.size() < 60000)
        text += sentence;
    const auto words = FindWords(text);
    for (auto _ : state) {
        int unknown = 0;
        for (const TTextWord &w : words)
            unknown += spellcheck.IsUnknownWord(text.mid(w.start, w.length)) ? 1 : 0;
        benchmark::DoNotOptimize(unknown);
    }
    state.counters["words"] = double(words.size());
}

} // namespace

BENCHMARK(BM_HunspellAddOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HunspellFromWordFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenDictionary)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReadWordList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Suggest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckText)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
