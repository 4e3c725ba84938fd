#include "CliOptions.h"
#include "Commands.h"

#include "platform/Exception.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliOptions options;
    QString error;
    if (!CliOptions::Parse(QCoreApplication::arguments(), options, error)) {
        err << "qorspell: " << error << '\n' << CliOptions::Usage();
        return 2;
    }
    try {
        if (options.command == QLatin1String("check"))
            return RunCheck(options, out);
        if (options.command == QLatin1String("list"))
            return RunList(options, out);
        if (options.command == QLatin1String("pack"))
            return RunPack(options, out);
        return RunWordCommand(options, out);
    } catch (const CliError& e) {
        out.flush();
        err << "qorspell: " << e.message << '\n';
    } catch (const Exception& e) {
        out.flush();
        err << "qorspell: " << e.Message() << '\n';
    }
    return 2;
}
