/*
 * Entry point of the tool. It parses the command line and answers help and version requests at
 * once. Only then does it set the output encoding and hand the work to pipe mode or to the named
 * command. Failures of the library, the loader and the command line are caught here and reported
 * on standard error.
 */
#include "TCliOptions.h"
#include "Commands.h"
#include "TTextCodec.h"
#include "HugePageHeap.h"

#include "Hunspell/EQORNHunspell.h"
#include "Hunspell/TQORNHunspell.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The library's warnings (a refused dictionary, say) read like the tool's own messages;
    // QT_MESSAGE_PATTERN still overrides this.
    qSetMessagePattern(QStringLiteral("qorspell: %{if-category}%{category}: %{endif}%{if-warning}warning: %{endif}%{message}"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    TCliOptions options;
    QString error;
    if (!TCliOptions::Parse(QCoreApplication::arguments(), options, error)) {
        err << "qorspell: " << error << '\n' << TCliOptions::Usage();
        // Status 2 marks a bad command line, as it marks each failure caught below.
        return 2;
    }
    if (options.Help) {
        out << TCliOptions::Usage();
        return 0;
    }
    if (options.ShowVersion) {
        out << "qorspell " << ToolVersion() << '\n';
        return 0;
    }
    if (options.IspellVersion) {
        out << IspellVersionLine() << '\n';
        return 0;
    }
    // The early informational exits above print with the stream's default encoding, since this
    // runs only after them.
    out.setEncoding(TTextCodec(options.Encoding).Encoding());
    // 64 << 20 bytes is 64 MiB; this runs before any command loads dictionaries.
    UseHugePagesForHeap(std::size_t(64) << 20);
    try {
        if (options.Pipe)
            return RunPipe(options, out);
        if (options.Command == QLatin1String("check"))
            return RunCheck(options, out);
        if (options.Command == QLatin1String("list"))
            return RunList(options, out);
        if (options.Command == QLatin1String("pack"))
            return RunPack(options, out);
        // Every command name not matched above ends up here.
        return RunWordCommand(options, out);
    } catch (const ECliError& e) {
        // Flushing first puts output already written ahead of the error message when both streams
        // reach one terminal.
        out.flush();
        err << "qorspell: " << e.Message << '\n';
    } catch (const EQORNHunspell& e) {
        // The library's message is fixed; the loader knows why.
        out.flush();
        err << "qorspell: " << e.Message();
        // The loader's reason is added only when it recorded one.
        if (!TQORNHunspell::GetLoadError().isEmpty())
            err << " (" << TQORNHunspell::GetLoadError() << ')';
        err << '\n';
    } catch (const Exception& e) {
        out.flush();
        err << "qorspell: " << e.Message() << '\n';
    }
    return 2;
}
