// What one step of the scan controller costs along a long document: a full scan with Skip from
// the first to the last error of the GPL-3 text at 4 MB with one word in fifty misspelled
// (Debian's en_US dictionary), in a QPlainTextEdit and a QTextEdit, offscreen by default.
//
// Two passes per widget. The first skips through the whole document without delivering events
// and only counts the errors; the second skips through it again and, within three windows of
// the scan (the first, middle and last N skips), delivers the events that follow each step as a
// running application would (the adapter's caret check, the repaint of the selected error). For
// each window it prints the median and the worst single Skip, and the same with its events.
// Times are wall clock and the GUI thread's CPU time: on a busy machine the wall clock also
// counts the time the thread waited for a core.
//
//   scan_bench [--size=MB] [--window=N]
#include "CountingChecker.h"
#include "EventPump.h"
#include "LiveDocument.h"
#include "LiveEdit.h"

#include "SpellDialogs/TQORSpellScanDialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int KEvery = 50;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct TSample
{
    double WallMs = 0;
    double CpuMs = 0;
};

// Times AStep on the wall clock and on the GUI thread's CPU clock.
template <class TStep>
TSample Measure(TStep AStep)
{
    QElapsedTimer clock;
    const double cpu = ThreadCpuMs();
    clock.start();
    AStep();
    return {double(clock.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu};
}

struct TFigures
{
    std::vector<double> Wall;
    std::vector<double> Cpu;

    void Add(const TSample& ASample)
    {
        Wall.push_back(ASample.WallMs);
        Cpu.push_back(ASample.CpuMs);
    }
    static double Median(std::vector<double> AValues)
    {
        if (AValues.empty())
            return 0;
        std::sort(AValues.begin(), AValues.end());
        return AValues[AValues.size() / 2];
    }
    static double Worst(const std::vector<double>& AValues)
    {
        return AValues.empty() ? 0 : *std::max_element(AValues.begin(), AValues.end());
    }
};

struct TWindow
{
    const char* Name;
    qint64 First = 0; // index of the first skip in the window
    TFigures Skip;    // Skip alone
    TFigures Step;    // Skip and the events that follow it
};

bool RunWidget(LiveEdit::TKind AKind, const LiveDocument& ADocument, CountingChecker& AChecker, qint64 AWindow)
{
    LiveEdit edit(AKind, &AChecker);
    if (!edit.Exposed()) {
        std::printf("%s: the window was not exposed\n", LiveEdit::Name(AKind));
        return false;
    }
    edit.SetText(ADocument.Text);
    edit.FinishLayout();

    TQORSpellScanDialog dialog;
    dialog.SetSpellChecker(&AChecker);

    // First pass: the number of errors, and Execute's cost.
    qint64 errors = 0;
    bool found = false;
    const TSample execute = Measure([&] { found = dialog.Execute(edit.Widget()); });
    QElapsedTimer total;
    total.start();
    const double totalCpu = ThreadCpuMs();
    while (found) {
        ++errors;
        found = dialog.Skip();
    }
    const double totalMs = double(total.nsecsElapsed()) / 1e6;
    const double cpuMs = ThreadCpuMs() - totalCpu;
    ProcessUntilIdle();
    if (errors < 3 * AWindow) {
        std::printf("%s: only %lld errors found\n", LiveEdit::Name(AKind), errors);
        return false;
    }
    std::printf("%s: %lld errors; Execute %.2f ms; all skips without events %.0f ms wall, %.0f ms CPU (%.3f ms per skip)\n",
                LiveEdit::Name(AKind), errors, execute.WallMs, totalMs, cpuMs, cpuMs / double(errors));

    // Second pass, with the events of each step inside the windows.
    TWindow windows[] = {{"start", 0, {}, {}}, {"middle", errors / 2 - AWindow / 2, {}, {}}, {"end", errors - AWindow, {}, {}}};
    found = dialog.Execute(edit.Widget());
    ProcessUntilIdle();
    for (qint64 index = 0; found; ++index) {
        TWindow* window = nullptr;
        for (TWindow& w : windows)
            if (index >= w.First && index < w.First + AWindow)
                window = &w;
        if (!window) {
            found = dialog.Skip();
            continue;
        }
        const TSample skip = Measure([&] { found = dialog.Skip(); });
        const TSample events = Measure([] { ProcessUntilIdle(); });
        window->Skip.Add(skip);
        window->Step.Add({skip.WallMs + events.WallMs, skip.CpuMs + events.CpuMs});
    }
    for (const TWindow& w : windows) {
        std::printf("  %-7s skips %6lld-%-6lld  Skip median %6.3f / %6.3f  worst %6.3f / %6.3f   "
                    "with events median %6.3f / %6.3f  worst %7.3f / %7.3f\n",
                    w.Name, w.First, w.First + AWindow - 1, TFigures::Median(w.Skip.Wall), TFigures::Median(w.Skip.Cpu),
                    TFigures::Worst(w.Skip.Wall), TFigures::Worst(w.Skip.Cpu), TFigures::Median(w.Step.Wall),
                    TFigures::Median(w.Step.Cpu), TFigures::Worst(w.Step.Wall), TFigures::Worst(w.Step.Cpu));
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A blinking caret repaints on its own clock, in the middle of any measurement.
    QApplication::setCursorFlashTime(0);

    qsizetype megabytes = 4;
    qint64 window = 500;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--size=") && arg.mid(7).toInt() > 0) {
            megabytes = arg.mid(7).toInt();
        } else if (arg.startsWith("--window=") && arg.mid(9).toInt() > 0) {
            window = arg.mid(9).toInt();
        } else {
            std::printf("usage: scan_bench [--size=MB] [--window=N]\n");
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    const LiveDocument document = LiveDocument::Make(megabytes * 1024 * 1024, KEvery);
    if (document.Text.isEmpty()) {
        std::fprintf(stderr, "scan_bench: cannot read /usr/share/common-licenses/GPL-3\n");
        return 1;
    }
    CountingChecker checker(QStringLiteral(DEFAULT_PACKAGE));
    if (!checker.HasActiveDicts()) {
        std::fprintf(stderr, "scan_bench: no active dictionary in %s\n", DEFAULT_PACKAGE);
        return 1;
    }
    std::printf("Document: %lld characters, %lld words, %lld misspelled; times in ms, wall / CPU\n\n",
                qint64(document.Text.size()), qint64(document.Words), qint64(document.Misspelled));
    bool ok = true;
    for (LiveEdit::TKind kind : {LiveEdit::TKind::Plain, LiveEdit::TKind::Rich})
        ok = RunWidget(kind, document, checker, window) && ok;
    return ok ? 0 : 1;
}
