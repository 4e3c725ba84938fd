/*
 * Parses the qorspell command line with QCommandLineParser into a CliOptions and also provides the
 * usage text. Parse checks in a fixed order: syntax errors from the parser, then help, then the
 * presence of a command word, then it copies every option, then it checks the command name and its
 * argument count, and last the clash between --package and --dir. The first failure ends it with a
 * message in AError.
 */
#include "CliOptions.h"

#include <QCommandLineParser>

namespace {
// The only commands Parse accepts; any other first positional argument is reported as unknown.
const QStringList KCommands = {QStringLiteral("check"), QStringLiteral("suggest"), QStringLiteral("hyphenate"),
                               QStringLiteral("analyze"), QStringLiteral("stem"), QStringLiteral("list"),
                               QStringLiteral("pack")};
}

QString CliOptions::Usage()
{
    return QStringLiteral(
        "usage: qorspell [--package FILE]... [--dir FOLDER] COMMAND [ARGS]\n"
        "       qorspell [COMMAND] --help\n"
        "  check [-l] [FILE]     misspelled words of FILE (default: standard input) with line:column\n"
        "                        and suggestions; -l prints only the words, one per line\n"
        "  suggest WORD          suggestions for WORD\n"
        "  hyphenate WORD        WORD with \"=\" at each permitted break, one line per form\n"
        "  analyze WORD          morphological analyses of WORD\n"
        "  stem WORD             stems of WORD\n"
        "  list                  the packages with their identity and dictionaries; a dictionary\n"
        "                        whose data the engine refused is marked \"(refused)\"\n"
        "  pack OUT.oxt [--id ID] [--version V] [--publisher NAME] [--display-name LANG:TEXT]...\n"
        "       [--locales \"TAG TAG\"] [--stored] FILE...   builds a package from .aff/.dic pairs\n"
        "                        and hyphenation pattern files (hyph_*.dic); --stored leaves the\n"
        "                        data uncompressed, so the package opens faster. File names\n"
        "                        must not hold spaces or control characters\n"
        "Packages: --package FILE (repeatable) or every *.oxt of --dir FOLDER; by default the\n"
        "dictionaries folder of the installation. All their dictionaries are used.\n"
        "Exit status: 0 no misspelling, 1 misspellings found, 2 usage or package error, or a\n"
        "dictionary that the engine refused.\n");
}

bool CliOptions::Parse(const QStringList& AArgs, CliOptions& AOptions, QString& AError)
{
    QCommandLineParser parser;
    // In this mode a single dash before a word names a long option, so "-id X" is read as --id
    // rather than as -i and -d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption package({QStringLiteral("p"), QStringLiteral("package")}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption dir({QStringLiteral("d"), QStringLiteral("dir")}, QString(), QStringLiteral("FOLDER"));
    const QCommandLineOption listOnly(QStringLiteral("l"));
    const QCommandLineOption id(QStringLiteral("id"), QString(), QStringLiteral("ID"));
    const QCommandLineOption version(QStringLiteral("version"), QString(), QStringLiteral("V"));
    const QCommandLineOption publisher(QStringLiteral("publisher"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption displayName(QStringLiteral("display-name"), QString(), QStringLiteral("LANG:TEXT"));
    const QCommandLineOption locales(QStringLiteral("locales"), QString(), QStringLiteral("TAGS"));
    const QCommandLineOption stored(QStringLiteral("stored"));
    parser.addOptions({help, package, dir, listOnly, id, version, publisher, displayName, locales, stored});
    // parse, unlike process, neither prints nor exits: an unknown option or a missing value comes
    // back as errorText for the caller to report.
    if (!parser.parse(AArgs)) {
        AError = parser.errorText();
        return false;
    }
    // Help wins over everything else on the line: "qorspell pack --help" prints the usage too.
    if (parser.isSet(help)) {
        AOptions.help = true;
        return true;
    }
    // The first positional argument is the command and the rest are its arguments: "suggest Haus"
    // gives command "suggest" and arguments ["Haus"].
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        AError = QStringLiteral("no command given");
        return false;
    }
    AOptions.command = positional.takeFirst();
    AOptions.arguments = positional;
    // values keeps every repeated --package in command-line order; value returns the last one
    // given, or an empty string when the option is absent.
    AOptions.packages = parser.values(package);
    AOptions.dir = parser.value(dir);
    AOptions.listOnly = parser.isSet(listOnly);
    AOptions.id = parser.value(id);
    AOptions.version = parser.value(version);
    AOptions.publisher = parser.value(publisher);
    AOptions.displayNames = parser.values(displayName);
    AOptions.locales = parser.value(locales);
    AOptions.stored = parser.isSet(stored);

    if (!KCommands.contains(AOptions.command)) {
        AError = QStringLiteral("unknown command \"%1\"").arg(AOptions.command);
        return false;
    }
    const QString& c = AOptions.command;
    const qsizetype n = AOptions.arguments.size();
    // suggest, hyphenate, analyze and stem each take exactly one word.
    const bool wordCommand = c != QLatin1String("check") && c != QLatin1String("list") && c != QLatin1String("pack");
    // check takes at most one file, list none, and pack at least two (the output file and one
    // input), so "pack out.oxt" alone is rejected.
    if ((c == QLatin1String("check") && n > 1) || (wordCommand && n != 1) || (c == QLatin1String("list") && n != 0)
        || (c == QLatin1String("pack") && n < 2)) {
        AError = QStringLiteral("wrong number of arguments for \"%1\"").arg(c);
        return false;
    }
    // Checked after the count, so a wrong number of arguments is reported first even when both
    // --package and --dir are given.
    if (!AOptions.packages.isEmpty() && !AOptions.dir.isEmpty()) {
        AError = QStringLiteral("--package and --dir exclude each other");
        return false;
    }
    return true;
}
