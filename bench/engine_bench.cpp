// The engine's cost over Hunspell alone, on Debian's en_US dictionary:
//   - checking one word: the engine with UTF-16 words against Hunspell's C++ API with UTF-8
//     strings prepared beforehand, on the words of the GPL-3 text and on the same words with
//     every fifth one misspelled;
//   - opening a dictionary: the engine from buffers in memory against Hunspell opening the files;
//   - resident memory per open dictionary (counter rss_per_handle_MiB).
// Words cycle through the list, one check per iteration, so the figures are per word.
#include "qorhunspell.h"

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kAffixPath = "/usr/share/hunspell/en_US.aff";
const char* const kWordsPath = "/usr/share/hunspell/en_US.dic";
const char* const kTextPath = "/usr/share/common-licenses/GPL-3";

// Gives an empty array when the file cannot be opened; the benchmarks call haveFiles first, so
// they do not run on such empty buffers.
QByteArray readFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both vectors hold the same words at the same index, so the engine and direct benchmarks walk the
// same sequence, only encoded differently.
struct WordList
{
    std::vector<std::string> utf8;
    std::vector<std::u16string> utf16;

    void add(const QString& word)
    {
        utf8.push_back(word.toStdString());
        utf16.push_back(word.toStdU16String());
    }
};

// The pattern takes runs of ASCII letters with at most one apostrophe part, so "don't" is one word
// and "GPL-3" yields just "GPL". Each call reads and scans the text again; the two static lists
// below call this once each.
QStringList textWords()
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:'[A-Za-z]+)?"));
    QStringList words;
    const QString text = QString::fromUtf8(readFile(kTextPath));
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

const WordList& licenseWords()
{
    // Built on the first call only, so reading the text and converting the words stay out of the
    // timed loops.
    static const WordList list = [] {
        WordList l;
        for (const QString& w : textWords())
            l.add(w);
        return l;
    }();
    return list;
}

// Every fifth word misspelled: two inner letters swapped, or a letter doubled in short words.
const WordList& licenseWordsWithMisspellings()
{
    static const WordList list = [] {
        WordList l;
        const QStringList words = textWords();
        for (qsizetype i = 0; i < words.size(); ++i) {
            QString w = words[i];
            // Indices 4, 9, 14, … are changed. "software" becomes "sfotware" by the swap; "the"
            // (too short) and "book" (equal inner letters) instead get their last letter doubled:
            // "thee", "bookk".
            if (i % 5 == 4) {
                if (w.size() >= 4 && w[1] != w[2])
                    std::swap(w[1], w[2]);
                else
                    w.insert(w.size() - 1, w.back());
            }
            l.add(w);
        }
        return l;
    }();
    return list;
}

// The open and resident benchmarks check the GPL-3 text too, so they are skipped without it.
bool haveFiles()
{
    return QFile::exists(QString::fromUtf8(kAffixPath)) && QFile::exists(QString::fromUtf8(kWordsPath))
           && QFile::exists(QString::fromUtf8(kTextPath));
}

struct EngineHandle
{
    // Read once, when engineData is first called; BM_OpenEngine then times opening from memory and
    // not file reading.
    QByteArray affix = readFile(kAffixPath);
    QByteArray words = readFile(kWordsPath);

    void* open() const
    {
        return HunspellInit(affix.constData(), int32_t(affix.size()), words.constData(), int32_t(words.size()), u"");
    }
};

const EngineHandle& engineData()
{
    static const EngineHandle data;
    return data;
}

void* sharedEngineHandle()
{
    // Opened on first use and never freed, so both engine spell benchmarks share one dictionary
    // and neither times loading it.
    static void* const handle = engineData().open();
    return handle;
}

Hunspell& sharedHunspell()
{
    // Constructed on first use from the two paths and kept for the life of the process, like the
    // engine handle.
    static Hunspell hunspell(kAffixPath, kWordsPath);
    return hunspell;
}

size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t total = 0;
    size_t resident = 0;
    statm >> total >> resident;
    // The second field of statm is the resident page count; if the file cannot be read both fields
    // stay 0 and this returns 0.
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

void BM_SpellEngine(benchmark::State& state, const WordList& (*list)())
{
    if (!haveFiles())
        return state.SkipWithError("needs en_US and GPL-3 from Debian");
    const std::vector<std::u16string>& words = list().utf16;
    void* handle = sharedEngineHandle();
    size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the result alive so that the compiler cannot drop the call.
        benchmark::DoNotOptimize(HunspellSpell(handle, words[i].c_str()));
        if (++i == words.size())
            i = 0;
    }
    // Items equal iterations, so the reported rate is words per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_SpellDirect(benchmark::State& state, const WordList& (*list)())
{
    if (!haveFiles())
        return state.SkipWithError("needs en_US and GPL-3 from Debian");
    const std::vector<std::string>& words = list().utf8;
    Hunspell& hunspell = sharedHunspell();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hunspell.spell(words[i]));
        if (++i == words.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OpenEngine(benchmark::State& state)
{
    if (!haveFiles())
        return state.SkipWithError("needs en_US from Debian");
    const EngineHandle& data = engineData();
    for (auto _ : state)
        HunspellFree(data.open());
}

void BM_OpenDirect(benchmark::State& state)
{
    if (!haveFiles())
        return state.SkipWithError("needs en_US from Debian");
    for (auto _ : state)
        std::make_unique<Hunspell>(kAffixPath, kWordsPath).reset();
}

// Several dictionaries open at once; freed memory of earlier runs is handed back first so that
// it does not hide new allocations.
constexpr int kHandles = 4;

void BM_ResidentEngine(benchmark::State& state)
{
    if (!haveFiles())
        return state.SkipWithError("needs en_US from Debian");
    const EngineHandle& data = engineData();
    double perHandle = 0;
    for (auto _ : state) {
        // Trimming first makes the later growth come from these handles: for 40 MiB of growth,
        // four handles give 10 MiB each.
        malloc_trim(0);
        const size_t before = residentBytes();
        void* handles[kHandles];
        for (void*& h : handles)
            h = data.open();
        perHandle = double(residentBytes() - before) / kHandles;
        for (void* h : handles)
            HunspellFree(h);
    }
    state.counters["rss_per_handle_MiB"] = perHandle / (1024 * 1024);
}

void BM_ResidentDirect(benchmark::State& state)
{
    if (!haveFiles())
        return state.SkipWithError("needs en_US from Debian");
    double perHandle = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = residentBytes();
        std::unique_ptr<Hunspell> handles[kHandles];
        for (auto& h : handles)
            h = std::make_unique<Hunspell>(kAffixPath, kWordsPath);
        // The unique_ptrs are destroyed at the end of each loop pass, after the resident set has
        // been read.
        perHandle = double(residentBytes() - before) / kHandles;
    }
    state.counters["rss_per_handle_MiB"] = perHandle / (1024 * 1024);
}

} // namespace

BENCHMARK_CAPTURE(BM_SpellEngine, gpl3, licenseWords);
BENCHMARK_CAPTURE(BM_SpellDirect, gpl3, licenseWords);
BENCHMARK_CAPTURE(BM_SpellEngine, gpl3_20pct_misspelled, licenseWordsWithMisspellings);
BENCHMARK_CAPTURE(BM_SpellDirect, gpl3_20pct_misspelled, licenseWordsWithMisspellings);
BENCHMARK(BM_OpenEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDirect)->Unit(benchmark::kMillisecond);
// One iteration: the figure is a single before-and-after difference, not an average.
BENCHMARK(BM_ResidentDirect)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentEngine)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
