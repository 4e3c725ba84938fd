// What live checking adds to an edit widget, on the GPL-3 text with one word in fifty misspelled
// and Debian's en_US dictionary, each figure measured on the same widget with and without
// checking:
//   - the first painted screen after setPlainText, at 40 KB and 4 MB (one-shot, a table);
//   - the memory kept for a 4 MB document (one process per figure, a table);
//   - one typed character in the middle of the document: the key events, the adapter's caret
//     check, the re-check of the paragraph and the repaint of the changed rows (Google Benchmark);
//   - the same in the middle of a document that is one paragraph of 400 KB or 1 MB (a log line,
//     minified text): what a key costs where the paragraph is long (Google Benchmark);
//   - one repaint of a screen that shows about 200 misspelled words, warm and cold (Google
//     Benchmark).
// Offscreen unless QT_QPA_PLATFORM says otherwise. Run `live_bench --help` for the options.
#include "CountingChecker.h"
#include "EventPump.h"
#include "LiveDocument.h"
#include "LiveEdit.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using TKind = LiveEdit::TKind;

constexpr qsizetype KSmall = 40 * 1024;
constexpr qsizetype KLarge = 4 * 1024 * 1024;
// Sizes of the one-paragraph documents.
constexpr qsizetype KLongParagraph = 400 * 1024;
constexpr qsizetype KHugeParagraph = 1024 * 1024;
// One word in fifty misspelled, as in the figures that the goals compare with.
constexpr int KEvery = 50;
// Every lower-case word of four letters or more misspelled: about 200 misspelled words on a
// 900x700 screen.
constexpr int KDenseEvery = 1;
constexpr int KDenseMinLength = 4;
// What the per-key figure types: words and spaces, one of the words misspelled.
constexpr char KTyped[] = "the quick brwon fox jumps over the lazy dog ";

CountingChecker* GChecker = nullptr;

const LiveDocument& Document(qsizetype AChars, int AEvery, int AMinLength = 5)
{
    static std::map<std::tuple<qsizetype, int, int>, LiveDocument> documents;
    const std::tuple key(AChars, AEvery, AMinLength);
    auto found = documents.find(key);
    if (found == documents.end())
        found = documents.emplace(key, LiveDocument::Make(AChars, AEvery, AMinLength)).first;
    return found->second;
}

// The same text as one paragraph: its line breaks become spaces.
const QString& OneParagraph(qsizetype AChars)
{
    static std::map<qsizetype, QString> texts;
    auto found = texts.find(AChars);
    if (found == texts.end())
        found = texts.emplace(AChars, QString(Document(AChars, KEvery).Text).replace(u'\n', u' ')).first;
    return found->second;
}

QString SizeName(qsizetype AChars)
{
    return AChars >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(AChars / (1024 * 1024)) : QStringLiteral("%1 KB").arg(AChars / 1024);
}

// The resident set in KiB; it rarely shrinks, so each figure comes from a process of its own.
qint64 ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : -1;
}

// Pixels in the colour of the wave (pure red on the default LiveSpellColor); the GPL text
// itself is black on white.
qint64 WavePixels(QWidget* AWidget)
{
    const QImage image = AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRed(row[x]) >= 200 && qGreen(row[x]) <= 60 && qBlue(row[x]) <= 60;
    }
    return count;
}

double Median(std::vector<double> AValues)
{
    if (AValues.empty())
        return 0;
    std::sort(AValues.begin(), AValues.end());
    const size_t middle = AValues.size() / 2;
    return AValues.size() % 2 ? AValues[middle] : (AValues[middle - 1] + AValues[middle]) / 2;
}

// ---- First painted screen --------------------------------------------------------------------

// CPU time of the calling (GUI) thread: what the measured work itself costs, whatever else the
// machine is running.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct TFirstScreen
{
    bool Ok = false;
    double WallMs = 0;
    double CpuMs = 0;
    qint64 Underlines = 0; // painted in the first paint
    qint64 WavePixels = -1; // in a grab afterwards, when asked for
};

// From setPlainText to the end of the first paint of the viewport, on a widget that is shown,
// exposed and idle with no text.
TFirstScreen FirstScreen(TKind AKind, const QString& AText, bool AChecking, bool AGrab)
{
    TFirstScreen result;
    LiveEdit edit(AKind, AChecking ? GChecker : nullptr);
    if (!edit.Exposed())
        return result;
    ProcessUntilIdle();
    const qint64 paints = edit.Paints();
    const qint64 underlines = GChecker->Underlines();
    QElapsedTimer clock;
    const double cpu = ThreadCpuMs();
    clock.start();
    edit.SetText(AText);
    result.Ok = ProcessUntilPainted(edit, paints);
    result.WallMs = double(clock.nsecsElapsed()) / 1e6;
    result.CpuMs = ThreadCpuMs() - cpu;
    result.Underlines = GChecker->Underlines() - underlines;
    if (AGrab)
        result.WavePixels = WavePixels(edit.Viewport());
    return result;
}

bool FirstScreenTable(int ARuns)
{
    bool ok = true;
    std::printf("First painted screen: setPlainText to the end of the first paint of the viewport, ms\n"
                "(median of %d runs after one discarded run of each mode; the modes alternate and take turns\n"
                "going first; wall clock and the GUI thread's CPU time; underlines painted in that first paint\n"
                "and wave-coloured pixels in a grab of the viewport afterwards)\n\n",
                ARuns);
    std::printf("%-15s %-5s %9s %9s %9s %9s %9s %9s %6s %6s %8s %8s\n", "", "", "wall", "wall", "wall", "cpu", "cpu",
                "cpu", "", "under-", "wave px", "wave px");
    std::printf("%-15s %-5s %9s %9s %9s %9s %9s %9s %6s %6s %8s %8s\n", "widget", "size", "without", "with", "added",
                "without", "with", "added", "goal", "lines", "with", "without");
    for (TKind kind : {TKind::Plain, TKind::Rich}) {
        for (qsizetype size : {KSmall, KLarge}) {
            const QString& text = Document(size, KEvery).Text;
            std::vector<double> wallWithout, wallWith, cpuWithout, cpuWith;
            TFirstScreen shownWith;
            TFirstScreen shownWithout;
            for (int run = -1; run < ARuns; ++run) {
                const bool grab = run == 0;
                TFirstScreen plain;
                TFirstScreen checked;
                if (run % 2 == 0) {
                    plain = FirstScreen(kind, text, false, grab);
                    checked = FirstScreen(kind, text, true, grab);
                } else {
                    checked = FirstScreen(kind, text, true, grab);
                    plain = FirstScreen(kind, text, false, grab);
                }
                if (!plain.Ok || !checked.Ok || checked.Underlines == 0) {
                    ok = false;
                    std::printf("%-15s %-5s ERROR: %s\n", LiveEdit::Name(kind), qPrintable(SizeName(size)),
                                plain.Ok && checked.Ok ? "no underline painted with checking" : "no paint");
                    wallWithout.clear();
                    break;
                }
                if (run < 0)
                    continue; // warming up: fonts, glyph caches, the allocator
                if (grab) {
                    shownWithout = plain;
                    shownWith = checked;
                }
                wallWithout.push_back(plain.WallMs);
                wallWith.push_back(checked.WallMs);
                cpuWithout.push_back(plain.CpuMs);
                cpuWith.push_back(checked.CpuMs);
            }
            if (wallWithout.empty())
                continue;
            std::printf("%-15s %-5s %9.1f %9.1f %+9.1f %9.1f %9.1f %+9.1f %6s %6lld %8lld %8lld\n", LiveEdit::Name(kind),
                        qPrintable(SizeName(size)), Median(wallWithout), Median(wallWith),
                        Median(wallWith) - Median(wallWithout), Median(cpuWithout), Median(cpuWith),
                        Median(cpuWith) - Median(cpuWithout), size == KLarge ? "<100" : "", shownWith.Underlines,
                        shownWith.WavePixels, shownWithout.WavePixels);
            std::fflush(stdout);
        }
    }
    std::printf("\n");
    return ok;
}

// One first screen alone, for a profiler: setPlainText and the paint are in LiveEdit::SetText
// and ProcessUntilPainted.
int OneFirstScreen(const QString& AKind, const QString& ASize, const QString& AMode)
{
    const TKind kind = AKind == u"rich" ? TKind::Rich : TKind::Plain;
    const qsizetype size = ASize == u"4MB" ? KLarge : KSmall;
    CountingChecker checker(QStringLiteral(DEFAULT_PACKAGE));
    GChecker = &checker;
    const TFirstScreen shown = FirstScreen(kind, Document(size, KEvery).Text, AMode == u"with", false);
    GChecker = nullptr;
    std::printf("%s %s %s: wall %.1f ms, cpu %.1f ms, %lld underlines\n", LiveEdit::Name(kind), qPrintable(SizeName(size)),
                qPrintable(AMode), shown.WallMs, shown.CpuMs, shown.Underlines);
    return shown.Ok ? 0 : 1;
}

// ---- Memory ----------------------------------------------------------------------------------

// The resident sets of one process, KiB.
struct TMemory
{
    bool Ok = false;
    qint64 Before = 0; // the application, the shown widget and, with checking, the dictionary
    qint64 FirstScreen = 0; // after setPlainText and the first painted screen
    qint64 Scrolled = 0; // after every screen of the document was painted once
    qint64 Underlines = 0;
};

// The child's side: prints the figures of TMemory.
int MemoryChild(const QString& AKind, const QString& AMode)
{
    const TKind kind = AKind == u"rich" ? TKind::Rich : TKind::Plain;
    const bool checking = AMode == u"with";
    const QString& text = Document(KLarge, KEvery).Text;
    std::unique_ptr<CountingChecker> checker;
    if (checking)
        checker = std::make_unique<CountingChecker>(QStringLiteral(DEFAULT_PACKAGE));
    LiveEdit edit(kind, checker.get());
    if (!edit.Exposed())
        return 1;
    ProcessUntilIdle();
    TMemory memory;
    memory.Before = ResidentKiB();
    const qint64 paints = edit.Paints();
    edit.SetText(text);
    if (!ProcessUntilPainted(edit, paints))
        return 1;
    memory.FirstScreen = ResidentKiB();
    // Every screen painted once, as when the whole document is read through.
    edit.FinishLayout();
    QScrollBar* bar = edit.Widget()->verticalScrollBar();
    for (int value = 0; value < bar->maximum() + bar->pageStep(); value += bar->pageStep()) {
        bar->setValue(value);
        edit.Viewport()->repaint();
    }
    memory.Scrolled = ResidentKiB();
    std::printf("%lld %lld %lld %lld\n", memory.Before, memory.FirstScreen, memory.Scrolled,
                checker ? checker->Underlines() : 0LL);
    return 0;
}

TMemory RunMemoryChild(TKind AKind, bool AChecking)
{
    TMemory result;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory-child"), QLatin1String(AKind == TKind::Rich ? "rich" : "plain"),
                 QLatin1String(AChecking ? "with" : "without")});
    // The child's warnings would break up the table; they are shown when it fails.
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
        return result;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 4)
        return result;
    result.Before = fields.at(0).toLongLong();
    result.FirstScreen = fields.at(1).toLongLong();
    result.Scrolled = fields.at(2).toLongLong();
    result.Underlines = fields.at(3).toLongLong();
    result.Ok = result.Before > 0 && result.FirstScreen > 0 && result.Scrolled > 0;
    return result;
}

bool MemoryTable(int ARuns)
{
    std::printf("Memory for the 4 MB document: resident set, MiB (median of %d processes per mode)\n"
                "  before          the application and the shown, empty widget; with checking also the\n"
                "                  opened en_US dictionary\n"
                "  first screen    after setPlainText and the first painted screen\n"
                "  scrolled        after every screen of the document was painted once, top to bottom\n"
                "  document        first screen - before: what loading the document added\n\n",
                ARuns);
    std::printf("%-15s %-13s %9s %9s %9s %6s\n", "widget", "", "without", "with", "added", "goal");
    for (TKind kind : {TKind::Plain, TKind::Rich}) {
        std::vector<double> before[2], first[2], scrolled[2], document[2];
        for (int run = 0; run < ARuns; ++run) {
            const TMemory memory[2] = {RunMemoryChild(kind, false), RunMemoryChild(kind, true)};
            if (!memory[0].Ok || !memory[1].Ok || memory[1].Underlines == 0) {
                std::printf("%-15s ERROR: %s\n", LiveEdit::Name(kind),
                            memory[0].Ok && memory[1].Ok ? "no underline painted with checking" : "a measuring process failed");
                return false;
            }
            for (int mode = 0; mode < 2; ++mode) {
                before[mode].push_back(memory[mode].Before / 1024.0);
                first[mode].push_back(memory[mode].FirstScreen / 1024.0);
                scrolled[mode].push_back(memory[mode].Scrolled / 1024.0);
                document[mode].push_back((memory[mode].FirstScreen - memory[mode].Before) / 1024.0);
            }
        }
        const auto row = [&](const char* AName, const std::vector<double>* AValues, const char* AGoal, const char* AWidget) {
            std::printf("%-15s %-13s %9.1f %9.1f %+9.1f %6s\n", AWidget, AName, Median(AValues[0]), Median(AValues[1]),
                        Median(AValues[1]) - Median(AValues[0]), AGoal);
        };
        row("before", before, "", LiveEdit::Name(kind));
        row("first screen", first, "<15", "");
        row("scrolled", scrolled, "", "");
        row("document", document, "", "");
        std::fflush(stdout);
    }
    std::printf("\n");
    return true;
}

// ---- Google Benchmark figures ----------------------------------------------------------------

// A widget holding AText with its first screen painted, or an error for the benchmark.
std::unique_ptr<LiveEdit> LoadedEdit(benchmark::State& AState, TKind AKind, const QString& AText, bool AChecking)
{
    auto edit = std::make_unique<LiveEdit>(AKind, AChecking ? GChecker : nullptr);
    if (!edit->Exposed()) {
        AState.SkipWithError("the window was not exposed");
        return nullptr;
    }
    ProcessUntilIdle();
    const qint64 paints = edit->Paints();
    const qint64 underlines = GChecker->Underlines();
    edit->SetText(AText);
    if (!ProcessUntilPainted(*edit, paints)) {
        AState.SkipWithError("the viewport was never painted");
        return nullptr;
    }
    if (AChecking && GChecker->Underlines() == underlines) {
        AState.SkipWithError("no underline was painted with checking");
        return nullptr;
    }
    return edit;
}

// One typed character, until the application is idle again: the key press and release, the
// widget's edit, the adapter's caret check, the re-check of the paragraph when its rows paint,
// and the repaint of the rows that changed, flushed to the window. No forced repaint: what is
// repainted is what the widget and the adapter asked for. A function of its own, so that a
// profiler can collect just this (valgrind --toggle-collect='*TypeOneKey*').
Q_NEVER_INLINE void TypeOneKey(QWidget* AWidget, char AKey)
{
    QTest::keyClick(AWidget, AKey);
    ProcessUntilIdle();
}

// Typing in the middle of the document, at the start of a word of a paragraph on screen; with
// AOneParagraph the document is a single paragraph, typed into at its middle.
void BM_TypeKey(benchmark::State& AState, TKind AKind, qsizetype AChars, bool AOneParagraph, bool AChecking)
{
    const QString& text = AOneParagraph ? OneParagraph(AChars) : Document(AChars, KEvery).Text;
    const std::unique_ptr<LiveEdit> edit = LoadedEdit(AState, AKind, text, AChecking);
    if (!edit)
        return;
    edit->FinishLayout();
    if (!edit->PlaceCaretMidDocument()) {
        AState.SkipWithError("no paragraph to type in");
        return;
    }
    ProcessUntilIdle();
    const qint64 paints = edit->Paints();
    const qint64 underlines = GChecker->Underlines();
    size_t next = 0;
    const double cpu = ThreadCpuMs();
    for (auto _ : AState) {
        TypeOneKey(edit->Widget(), KTyped[next]);
        next = (next + 1) % (sizeof(KTyped) - 1);
    }
    // The GUI thread's own CPU time per key: the figure to read on a busy machine.
    AState.counters["key_cpu_ms"] = benchmark::Counter(ThreadCpuMs() - cpu, benchmark::Counter::kAvgIterations);
    AState.counters["paints/key"] = benchmark::Counter(double(edit->Paints() - paints), benchmark::Counter::kAvgIterations);
    AState.counters["underlines/key"] =
        benchmark::Counter(double(GChecker->Underlines() - underlines), benchmark::Counter::kAvgIterations);
}

// One repaint of the whole viewport over a screen with about 200 misspelled words. Warm: the
// link knows the screen's paragraphs and words already. Cold: the link's caches are emptied
// before each repaint (the widget's checker is taken away and given back), so that every word
// on screen goes to the dictionary again.
void BM_Repaint(benchmark::State& AState, TKind AKind, bool AChecking, bool ACold)
{
    const std::unique_ptr<LiveEdit> edit = LoadedEdit(AState, AKind, Document(KSmall, KDenseEvery, KDenseMinLength).Text, AChecking);
    if (!edit)
        return;
    ProcessUntilIdle();
    QWidget* viewport = edit->Viewport();
    viewport->repaint();
    qint64 underlines = 0;
    double cpuMs = 0;
    for (auto _ : AState) {
        if (ACold) {
            TQORSpellChecker::EnableControl(edit->Widget(), nullptr);
            TQORSpellChecker::EnableControl(edit->Widget(), GChecker);
        }
        const qint64 before = GChecker->Underlines();
        const double cpu = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        viewport->repaint();
        const auto stop = std::chrono::steady_clock::now();
        cpuMs += ThreadCpuMs() - cpu;
        AState.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        underlines += GChecker->Underlines() - before;
        if (ACold)
            ProcessUntilIdle(); // the redraw that giving the checker back posted, outside the time
    }
    // The CPU column covers the whole loop, the taking away and giving back of the checker
    // included; this is the repaint's own.
    AState.counters["repaint_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    AState.counters["underlines"] = benchmark::Counter(double(underlines), benchmark::Counter::kAvgIterations);
    if (AChecking && underlines == 0)
        AState.SkipWithError("no underline was painted with checking");
}

void RegisterBenchmarks()
{
    for (TKind kind : {TKind::Plain, TKind::Rich}) {
        for (qsizetype size : {KSmall, KLarge}) {
            for (bool checking : {false, true}) {
                const std::string name = std::string("TypeKey/") + LiveEdit::Name(kind) + "/"
                                         + SizeName(size).remove(u' ').toStdString() + (checking ? "/with" : "/without");
                benchmark::RegisterBenchmark(name.c_str(), BM_TypeKey, kind, size, false, checking)
                    ->Iterations(200)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
        // Qt lays a paragraph out again whole on every key, which takes long at these sizes:
        // fewer keys.
        for (qsizetype size : {KLongParagraph, KHugeParagraph}) {
            for (bool checking : {false, true}) {
                const std::string name = std::string("TypeKey/") + LiveEdit::Name(kind) + "/"
                                         + SizeName(size).remove(u' ').toStdString() + "-paragraph"
                                         + (checking ? "/with" : "/without");
                benchmark::RegisterBenchmark(name.c_str(), BM_TypeKey, kind, size, true, checking)
                    ->Iterations(40)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (TKind kind : {TKind::Plain, TKind::Rich}) {
        for (const char* mode : {"without", "with", "with-cold"}) {
            const bool checking = std::strcmp(mode, "without") != 0;
            const bool cold = std::strcmp(mode, "with-cold") == 0;
            const std::string name = std::string("Repaint200/") + LiveEdit::Name(kind) + "/" + mode;
            benchmark::RegisterBenchmark(name.c_str(), BM_Repaint, kind, checking, cold)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

void Usage()
{
    std::printf("usage: live_bench [--no-tables] [--no-benchmarks] [--runs=N] [Google Benchmark options]\n"
                "       live_bench --first-screen plain|rich 40KB|4MB with|without\n"
                "  --no-tables      skip the first-screen and memory tables\n"
                "  --no-benchmarks  skip the per-key and repaint benchmarks\n"
                "  --runs=N         runs per figure in the tables (default 5)\n"
                "  --benchmark_filter=REGEX and the other --benchmark_* options select and shape the\n"
                "  benchmarks (names: TypeKey/<widget>/<size>[-paragraph]/<mode>, Repaint200/<widget>/<mode>)\n"
                "  --first-screen   one first painted screen alone, for a profiler\n");
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A blinking caret repaints on its own clock, in the middle of any measurement.
    QApplication::setCursorFlashTime(0);

    if (argc == 4 && std::strcmp(argv[1], "--memory-child") == 0)
        return MemoryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "--first-screen") == 0)
        return OneFirstScreen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    benchmark::Initialize(&argc, argv);
    bool tables = true;
    bool benchmarks = true;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--no-tables") {
            tables = false;
        } else if (arg == "--no-benchmarks") {
            benchmarks = false;
        } else if (arg.startsWith("--runs=") && arg.mid(7).toInt() > 0) {
            runs = arg.mid(7).toInt();
        } else {
            Usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    if (Document(KSmall, KEvery).Text.isEmpty()) {
        std::fprintf(stderr, "live_bench: cannot read /usr/share/common-licenses/GPL-3\n");
        return 1;
    }

    auto checker = std::make_unique<CountingChecker>(QStringLiteral(DEFAULT_PACKAGE));
    if (!checker->HasActiveDicts()) {
        std::fprintf(stderr, "live_bench: no active dictionary in %s\n", DEFAULT_PACKAGE);
        return 1;
    }
    GChecker = checker.get();

    bool ok = true;
    if (tables) {
        for (qsizetype size : {KSmall, KLarge}) {
            const LiveDocument& document = Document(size, KEvery);
            std::printf("Document %s: %lld characters, %lld words, %lld misspelled (1 in %.1f)\n", qPrintable(SizeName(size)),
                        qint64(document.Text.size()), qint64(document.Words), qint64(document.Misspelled),
                        double(document.Words) / double(qMax<qsizetype>(document.Misspelled, 1)));
        }
        std::printf("\n");
        ok = FirstScreenTable(runs) && ok;
        ok = MemoryTable(3) && ok;
    }
    if (benchmarks) {
        RegisterBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    GChecker = nullptr;
    return ok ? 0 : 1;
}
