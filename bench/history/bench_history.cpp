// The post history at the size of years of use: ENTRIES entries with 5 copies each.
//
//   bench_history DIR ENTRIES REPS
//
// Fills DIR/history.sqlite with ENTRIES entries when it is not there yet (prints "fill_s=..."). Each
// repetition works on a fresh copy of that file (DIR/work/history.sqlite), so the runs it records do
// not grow the file measured, and prints one line (wall time, since reading the file is part of it):
//   open_ms        TPostHistory opened on the file (schema look-up included; the quick check goes
//                  on on its own thread) and the first page of 100 entries read, newest first, with
//                  their copy counts
//   open_cpu_ms    the same in CPU time of the calling thread
//   floor_ms       for reference: a bare Qt SQL connection opened and the same page read (no check)
//   check_ms       PRAGMA quick_check alone, on a connection of its own (what the opening waited for
//                  while the check ran on the caller's thread)
//   search_ms      the first page of a search that only the oldest ten entries match
//   common_ms      the first page of a search for a word most entries hold
//   scan_ms        for reference: the first search read as before, every entry's title and text
//                  compared (LIKE) on a bare connection
//   copies_ms      the copies of one entry
//   record_us      recording a run of 5 copies, per copy (100 runs, each its own transaction)

#include "core/store/PostHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>
#include <ctime>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int CopiesPerEntry = 5;
constexpr int PageSize = 100;

const QStringList Words{u"blog"_s,         u"entry"_s,   u"morning"_s, u"coffee"_s,
                        u"<b>music</b>"_s, u"friends"_s, u"travel"_s,  u"<p>"_s,
                        u"</p>"_s,         u"rain"_s,    u"garden"_s,  u"caf\u00E9"_s};

QString text(std::mt19937 &random, int words)
{
    QString result;
    for (int i = 0; i < words; ++i)
        result += Words[int(random() % Words.size())] + u' ';
    return result;
}

std::vector<TPostCopy> copiesOf(int entry)
{
    std::vector<TPostCopy> copies;
    for (int c = 0; c < CopiesPerEntry; ++c) {
        TPostCopy copy;
        copy.accountName = u"Account %1"_s.arg(c);
        copy.blogName = u"Blog number %1"_s.arg(c);
        copy.blogId = QString::number(1000 + c);
        copy.postId = c % 2 ? QString::number(entry * 10 + c) : u"post-%1-%2"_s.arg(entry).arg(c);
        copy.published = c != 0;
        copy.status = c == 4 && entry % 10 == 0 ? TCopyStatus::Failed : TCopyStatus::Posted;
        if (copy.status == TCopyStatus::Failed)
            copy.error = u"-1 Connection refused"_s;
        copies.push_back(copy);
    }
    return copies;
}

bool fill(const QString &folder, int entries)
{
    std::mt19937 random(7);
    TPostHistory history(folder);
    if (!history.Available()) {
        std::fprintf(stderr, "%s\n", qPrintable(history.TakeNotice()));
        return false;
    }
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < entries; ++i) {
        // The oldest ten entries hold the word the search looks for.
        const QString title = (i < 10 ? u"needle "_s : QString()) + text(random, 6);
        const TEntry entry{title, u"calm"_s, u"Some Song"_s, text(random, 300)};
        const TRunRecord run = history.RecordRun(entry, copiesOf(i), start.addSecs(i * 3600));
        if (!run.Ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(run.error));
            return false;
        }
    }
    std::printf("fill_s=%.1f\n", double(timer.elapsed()) / 1000.0);
    return true;
}

// CPU time of the calling thread: the quick check's thread does not count.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double floorMs(const QString &fileName)
{
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"floor"_s);
        db.setDatabaseName(fileName);
        db.open();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(
            u"SELECT e.id, e.title, e.mood, e.music, e.body, e.first_posted, e.last_posted, e.version, "
            "(SELECT count(*) FROM copies c WHERE c.entry_id = e.id), "
            "(SELECT count(*) FROM copies c WHERE c.entry_id = e.id AND c.status = 'failed') "
            "FROM entries e ORDER BY e.last_posted DESC, e.id DESC LIMIT 100"_s);
        int rows = 0;
        while (query.next())
            rows += query.value(1).toString().isEmpty() ? 0 : 1;
        if (rows != PageSize)
            std::fprintf(stderr, "floor read %d rows\n", rows);
    }
    QSqlDatabase::removeDatabase(u"floor"_s);
    return msSince(timer);
}

double checkMs(const QString &fileName)
{
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
        db.setDatabaseName(fileName);
        db.open();
        QSqlQuery query(db);
        query.exec(u"PRAGMA quick_check"_s);
        query.next();
    }
    QSqlDatabase::removeDatabase(u"check"_s);
    return msSince(timer);
}

// The search as it was read before the index: every entry's title and text compared.
double scanMs(const QString &fileName, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"scan"_s);
        db.setDatabaseName(fileName);
        db.open();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(
            uR"(SELECT e.id, e.title, e.body FROM entries e WHERE e.title LIKE '%needle%' ESCAPE '\')"
            uR"( OR e.body LIKE '%needle%' ESCAPE '\' ORDER BY e.last_posted DESC, e.id DESC LIMIT 100)"_s);
        rows = 0;
        while (query.next())
            ++rows;
    }
    QSqlDatabase::removeDatabase(u"scan"_s);
    return msSince(timer);
}

// A fresh copy of the measured file in DIR/work; its folder.
QString freshCopy(const QString &folder)
{
    const QString work = folder + u"/work"_s;
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    if (!QFile::copy(TPostHistory::FileNameIn(folder), TPostHistory::FileNameIn(work)))
        return {};
    return work;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_history DIR ENTRIES REPS\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int entries = std::atoi(argv[2]);
    const int reps = std::atoi(argv[3]);
    const QString fileName = TPostHistory::FileNameIn(folder);
    if (!QFileInfo::exists(fileName) && !fill(folder, entries))
        return 1;
    const qint64 measuredSize = QFileInfo(fileName).size();

    for (int rep = 0; rep < reps; ++rep) {
        const QString work = freshCopy(folder);
        if (work.isEmpty()) {
            std::fprintf(stderr, "the history could not be copied\n");
            return 1;
        }
        const double cpuStart = cpuMs();
        QElapsedTimer timer;
        timer.start();
        double openMs = 0;
        double openCpuMs = 0;
        double searchMs = 0;
        double commonMs = 0;
        double copiesMs = 0;
        double recordUs = 0;
        {
            TPostHistory history(work);
            const std::vector<TPostedEntry> page = history.Entries({}, PageSize, 0);
            openMs = msSince(timer);
            openCpuMs = cpuMs() - cpuStart;
            if (page.size() != size_t(PageSize)) {
                std::fprintf(stderr, "the history did not open as it should\n");
                return 1;
            }

            timer.restart();
            const std::vector<TPostedEntry> found = history.Entries(u"needle"_s, PageSize, 0);
            searchMs = msSince(timer);
            if (found.size() != 10) {
                std::fprintf(stderr, "the search found %zu entries\n", found.size());
                return 1;
            }

            timer.restart();
            const std::vector<TPostedEntry> common = history.Entries(u"garden"_s, PageSize, 0);
            commonMs = msSince(timer);
            if (common.size() != size_t(PageSize)) {
                std::fprintf(stderr, "the search for a common word found %zu entries\n", common.size());
                return 1;
            }

            timer.restart();
            const std::vector<TPostCopy> copies = history.CopiesOf(page[50].id);
            copiesMs = msSince(timer);
            if (copies.size() != size_t(CopiesPerEntry))
                return 1;

            // Waits for the check: a damaged copy would be told here.
            if (!history.TakeNotice().isEmpty()) {
                std::fprintf(stderr, "the history did not open as it should\n");
                return 1;
            }
            constexpr int Runs = 100;
            timer.restart();
            for (int run = 0; run < Runs; ++run)
                if (!history.RecordRun(TEntry{u"Recorded"_s, {}, {}, u"<p>body</p>"_s}, copiesOf(run)).Ok())
                    return 1;
            recordUs = double(timer.nsecsElapsed()) / 1e3 / (Runs * CopiesPerEntry);
        }
        QDir(work).removeRecursively();
        if (QFileInfo(fileName).size() != measuredSize) {
            std::fprintf(stderr, "the measured file grew\n");
            return 1;
        }
        const double floor = floorMs(fileName);
        const double check = checkMs(fileName);
        int scanned = 0;
        const double scan = scanMs(fileName, scanned);
        if (scanned != 10)
            return 1;
        std::printf("open_ms=%.2f open_cpu_ms=%.2f floor_ms=%.2f check_ms=%.2f search_ms=%.2f common_ms=%.2f "
                    "scan_ms=%.2f copies_ms=%.3f record_us=%.1f\n",
                    openMs, openCpuMs, floor, check, searchMs, commonMs, scan, copiesMs, recordUs);
        std::fflush(stdout);
    }
    return 0;
}
