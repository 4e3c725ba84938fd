// "Add to dictionary" and "Ignore all" from the context menu on a word that appears 2,000
// times in the 4 MB GPL-3 document (one word in fifty misspelled) shown in a QPlainTextEdit:
// the time from choosing the menu entry to the repainted screen without that word's underline.
// Adding includes writing the personal word list file (a temporary one) under its lock.
// Each run takes the word back afterwards (which checks everything again) and waits until the
// screen is painted before the next run. Times are wall clock, median and worst of the runs.
//
//   add_word_bench [--runs=N]
#include "CountingChecker.h"
#include "EventPump.h"
#include "LiveDocument.h"
#include "LiveEdit.h"

#include "SpellChecker/TQORPersonalWords.h"
#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellLink.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int KOccurrences = 2000;
const QString KWord = QStringLiteral("qorblorb");

// The document with KWord at the start of KOccurrences lines spread evenly, the first one
// among them, so that the first screen shows it.
QString WithWord(const QString& AText)
{
    QStringList lines = AText.split(QLatin1Char('\n'));
    const qsizetype step = std::max<qsizetype>(1, lines.size() / KOccurrences);
    int placed = 0;
    for (qsizetype i = 0; i < lines.size() && placed < KOccurrences; i += step, ++placed)
        lines[i].prepend(KWord + QLatin1Char(' '));
    return lines.join(QLatin1Char('\n'));
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues.empty() ? 0 : AValues[AValues.size() / 2];
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);

    int runs = 20;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--runs=") && arg.mid(7).toInt() > 0) {
            runs = arg.mid(7).toInt();
        } else {
            std::printf("usage: add_word_bench [--runs=N]\n");
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    const LiveDocument document = LiveDocument::Make(4 * 1024 * 1024, 50);
    if (document.Text.isEmpty()) {
        std::fprintf(stderr, "add_word_bench: cannot read /usr/share/common-licenses/GPL-3\n");
        return 1;
    }
    CountingChecker checker(QStringLiteral(DEFAULT_PACKAGE));
    LiveEdit edit(LiveEdit::TKind::Plain, &checker);
    if (!edit.Exposed()) {
        std::fprintf(stderr, "add_word_bench: the window was not exposed\n");
        return 1;
    }
    const QString text = WithWord(document.Text);
    edit.SetText(text);
    edit.FinishLayout();
    ProcessUntilIdle();
    auto* plain = static_cast<QPlainTextEdit*>(edit.Widget());
    QTextCursor cursor(plain->document());
    cursor.setPosition(1);
    const QPoint at = plain->cursorRect(cursor).center();
    TQORSpellLink* link = TQORSpellLink::GetFrom(plain);

    std::printf("Document: %lld characters, \"%s\" %d times; %d runs; times in ms, wall clock\n",
                qint64(text.size()), qPrintable(KWord), KOccurrences, runs);
    for (const char* entry : {"Add to dictionary", "Ignore all"}) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            QMenu menu;
            if (!TQORSpellEdit::AddSuggestions(&menu, plain, at)) {
                std::fprintf(stderr, "add_word_bench: no underlined word at the start\n");
                return 1;
            }
            QAction* action = nullptr;
            for (QAction* a : menu.actions())
                if (a->text() == QLatin1String(entry))
                    action = a;
            if (!action)
                return 1;
            const qint64 paints = edit.Paints();
            QElapsedTimer clock;
            clock.start();
            action->trigger();
            if (!ProcessUntilPainted(edit, paints))
                return 1;
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!link->FragmentErrors(0).isEmpty() && link->FragmentErrors(0).first().Start == 0) {
                std::fprintf(stderr, "add_word_bench: the underline is still there\n");
                return 1;
            }
            // Back to the start: the word misspelled again everywhere.
            if (QLatin1String(entry) == QLatin1String("Add to dictionary"))
                checker.RemoveWord(KWord);
            else
                checker.ClearIgnored();
            ProcessUntilIdle();
        }
        std::printf("%-18s median %6.2f  worst %6.2f\n", entry, Median(times), *std::max_element(times.begin(), times.end()));
    }
    return 0;
}
