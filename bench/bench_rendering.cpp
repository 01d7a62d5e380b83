// The two body steps of rendering at 10x growing inputs; both should grow linearly.
//
//   BM_ExpandTags/<chars>          1,000 address-book entries, a body of <chars> characters with a tag
//                                  about every 100 characters (mixed letter case, half of them unknown
//                                  names or entries without identities)
//   BM_ExpandTagsBook/<entries>    a 1,000,000-character body, books of growing size
//   BM_ExpandTagsOddBook/<chars>   as BM_ExpandTags, with one entry whose URL holds a tag: that entry is
//                                  expanded on its own, the rest of the book still in one pass
//   BM_ConvertCuts/<sections>      <sections> cut sections of about 100 characters: captions, nested,
//                                  unclosed and well-formed ones mixed
//   BM_ExpandTagsPerEntry/<chars>  for contrast, the plain way: one case-insensitive replace over the
//                                  whole body per book entry (1,000 entries)
//   BM_ConvertCutsRescan/<sections> for contrast, the plain way: convert the first "<cut", then search
//                                  again from the start of the new body
//   BM_CopyBody/<chars>            the floor: making a fresh copy of a body of that size (at 10 million
//                                  characters, allocating and first touching the new memory dominates)

#include "../tests/RenderingReference.h"
#include "core/publish/Rendering.h"
#include "core/store/AddressBook.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

const QString Filler = u"The quick brown fox jumps over the lazy dog while <b>nobody</b> is looking. "_s;

QString nameOf(int i)
{
    return u"friend%1"_s.arg(i);
}

std::unique_ptr<TAddressBook> makeBook(int entries)
{
    auto book = std::make_unique<TAddressBook>();
    for (int i = 0; i < entries; ++i) {
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = nameOf(i);
        if (i % 4 != 3) { // every fourth entry has no identity and its tags stay
            entry->liveJournal = u"lj%1"_s.arg(i);
            entry->modblog = u"mb%1"_s.arg(i);
            entry->url = u"http://site%1.example/"_s.arg(i);
        }
        book->entries.push_back(std::move(entry));
    }
    return book;
}

QString tagBody(qsizetype chars, int entries)
{
    std::mt19937 random(42);
    QString body;
    body.reserve(chars + 200);
    while (body.size() < chars) {
        body += Filler.left(int(random() % Filler.size()));
        QString name =
            random() % 4 == 0 ? u"stranger%1"_s.arg(random() % 100) : nameOf(int(random() % entries));
        if (random() % 2 == 0)
            name = name.toUpper();
        body += u"<ab-"_s + name + u">"_s;
    }
    body.truncate(chars);
    return body;
}

QString cutBody(int sections)
{
    const QString forms[] = {
        u"<cut text=\"Read more\">hidden text of the section</cut> and then some visible text. "_s,
        u"<CUT>short</CUT> visible <i>text</i> between the sections of the entry. "_s,
        u"<cut>outer <cut>inner part</cut> rest of outer</cut> visible text after nesting. "_s,
        u"<cut text=\"caption without its closing quote>and the text goes on and on </cut> "_s,
        u"<cut>a section that is never closed, written by a careless user, goes on. "_s,
        u"\" a stray quote and a stray </cut> closing marker in ordinary text of the post. "_s,
    };
    std::mt19937 random(7);
    QString body;
    body.reserve(qsizetype(sections) * 90);
    for (int i = 0; i < sections; ++i)
        body += forms[random() % std::size(forms)];
    return body;
}

void BM_ExpandTags(benchmark::State &state)
{
    const auto book = makeBook(1000);
    const QString body = tagBody(state.range(0), 1000);
    const QString host = u"www.blogger.com"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandAddressBookTags(body, host, *book));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size() * 2);
}
BENCHMARK(BM_ExpandTags)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ExpandTagsBook(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const auto book = makeBook(entries);
    const QString body = tagBody(1'000'000, entries);
    const QString host = u"www.livejournal.com"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandAddressBookTags(body, host, *book));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpandTagsBook)->RangeMultiplier(10)->Range(10, 100'000)->Unit(benchmark::kMillisecond);

void BM_ExpandTagsOddBook(benchmark::State &state)
{
    const auto book = makeBook(1000);
    book->entries[500]->url = u"http://odd.example/<ab-friend900>"_s;
    const QString body = tagBody(state.range(0), 1000);
    const QString host = u"www.blogger.com"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandAddressBookTags(body, host, *book));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpandTagsOddBook)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ConvertCuts(benchmark::State &state)
{
    const QString body = cutBody(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertCutTags(body));
    state.SetComplexityN(state.range(0));
    state.counters["chars"] = double(body.size());
}
BENCHMARK(BM_ConvertCuts)
    ->RangeMultiplier(10)
    ->Range(10, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ExpandTagsPerEntry(benchmark::State &state)
{
    const auto book = makeBook(1000);
    const QString body = tagBody(state.range(0), 1000);
    for (auto _ : state) {
        QString text = body;
        for (const auto &e : book->entries)
            if (!e->url.isEmpty())
                text.replace(u"<ab-"_s + e->name + u">"_s,
                             u"<a href=\""_s + e->url + u"\">"_s + e->name + u"</a>"_s, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpandTagsPerEntry)
    ->RangeMultiplier(10)
    ->Range(1000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ConvertCutsRescan(benchmark::State &state)
{
    const QString input = cutBody(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::convertCutTags(input));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertCutsRescan)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

void BM_CopyBody(benchmark::State &state)
{
    const QString body = tagBody(state.range(0), 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(QString(body.constData(), body.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyBody)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
