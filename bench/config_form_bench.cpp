// Opening the dictionary settings form over a checker with 50 open packages of 4 spelling
// dictionaries each (200 rows), from Execute to the end of the first painted frame: creating
// the form, listing files and dictionaries, showing and painting it. Prints the median, the
// fastest and the slowest of the runs, and the first one (which also loads fonts and the
// style). Offscreen unless QT_QPA_PLATFORM says otherwise.
//   config_form_bench [runs]      (default 25)
#include "OxtWriter.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TQORSpellConfigDialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int KPackages = 50;
constexpr int KDictsPerPackage = 4;
constexpr int KDefaultRuns = 25;

QString WritePackage(const QTemporaryDir& ADir, int AIndex)
{
    QorPack::TOxtPackage package;
    package.Identifier = QStringLiteral("org.bench.p%1").arg(AIndex);
    for (int i = 0; i < KDictsPerPackage; ++i) {
        const QString name = QStringLiteral("d%1_%2").arg(AIndex, 2, 10, QLatin1Char('0')).arg(i);
        package.Files.append({name + QStringLiteral(".aff"), QByteArray("SET UTF-8\n")});
        package.Files.append({name + QStringLiteral(".dic"), QByteArray("1\nword\n")});
        package.Dictionaries.append(QorPack::SpellDictionary(name, {QStringLiteral("en-US"), QStringLiteral("de-DE")},
                                                             name + QStringLiteral(".aff"), name + QStringLiteral(".dic")));
    }
    const QString path = ADir.filePath(QStringLiteral("p%1.oxt").arg(AIndex));
    QorPack::SaveOxt(path, package);
    return path;
}

// Ends the run when the form has painted its first frame: a frame paints every dirty widget in
// one pass, so a zero timer posted from the form's first paint runs once the frame is done.
class TFirstFrame : public QObject
{
public:
    QElapsedTimer Clock;
    qint64 Nanoseconds = -1;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && Nanoseconds < 0 && !FPending) {
            auto* widget = qobject_cast<QWidget*>(AWatched);
            QWidget* window = widget ? widget->window() : nullptr;
            if (window && window->objectName() == u"QORSpellConfigForm") {
                FPending = true;
                QTimer::singleShot(0, window, [this, window] {
                    Nanoseconds = Clock.nsecsElapsed();
                    FPending = false;
                    qobject_cast<QDialog*>(window)->reject();
                });
            }
        }
        return false;
    }

private:
    bool FPending = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : KDefaultRuns;

    QTemporaryDir dir;
    TQORSpellChecker checker;
    for (int i = 0; i < KPackages; ++i) {
        TQORDictFile* file = checker.Files()->Add();
        file->SetFileName(WritePackage(dir, i));
        file->Open();
    }
    if (checker.Dictionaries().size() != KPackages * KDictsPerPackage) {
        std::fprintf(stderr, "expected %d dictionaries, have %lld\n", KPackages * KDictsPerPackage,
                     static_cast<long long>(checker.Dictionaries().size()));
        return 1;
    }
    TQORSpellConfigDialog dialog;
    dialog.SetSpellChecker(&checker);

    TFirstFrame frame;
    app.installEventFilter(&frame);
    std::vector<double> millis;
    for (int run = 0; run < runs; ++run) {
        frame.Nanoseconds = -1;
        frame.Clock.start();
        dialog.Execute();
        if (frame.Nanoseconds < 0) {
            std::fprintf(stderr, "the form painted no frame\n");
            return 1;
        }
        millis.push_back(frame.Nanoseconds / 1e6);
    }
    // The first run also loads fonts and the style's resources.
    const double first = millis.front();
    std::sort(millis.begin(), millis.end());
    std::printf("settings form, %d files, %d dictionaries, open to first frame (%d runs): median %.1f ms, "
                "fastest %.1f ms, slowest %.1f ms, first run %.1f ms\n",
                KPackages, KPackages * KDictsPerPackage, runs, millis[millis.size() / 2], millis.front(), millis.back(),
                first);
    return 0;
}
