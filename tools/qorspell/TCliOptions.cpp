/*
 * Turns the command line into TCliOptions with QCommandLineParser, after splitting ispell-style
 * glued values such as "-iutf-8". Parse runs ParseAs twice: the first pass only learns the
 * command, because --version takes a value for pack and is a flag for every other command. ParseAs
 * fills the options, lets --help, --version and -vv end parsing early, and then checks option
 * conflicts, the -a pipe mode, the bare -l form and the number of arguments each command takes.
 * Usage is the help text.
 */
#include "TCliOptions.h"
#include "TTextCodec.h"

#include <QCommandLineParser>

namespace {

// The commands accepted as the first positional argument; after a bare -l, a first positional that
// is not in this list is read as a file.
const QStringList KCommands = {QStringLiteral("check"), QStringLiteral("suggest"), QStringLiteral("hyphenate"),
                               QStringLiteral("analyze"), QStringLiteral("stem"), QStringLiteral("list"),
                               QStringLiteral("pack")};

// Single-letter options of the ispell family whose value may be glued to them ("-iutf-8").
const QStringView KGluedValueOptions = u"dipT";

// "-den_US" is "-d en_US", unless the whole word is an option of its own ("-dir", "-id").
QStringList SplitGluedValues(const QStringList& AArgs, const QStringList& AOptionNames)
{
    // The first argument is the program name, which QCommandLineParser::parse also skips, so it is
    // never split.
    QStringList args;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < AArgs.size(); ++i) {
        const QString& arg = AArgs.at(i);
        // From "--" on, each argument, "--" included, passes through unchanged, and the parser
        // then reads what follows as positional.
        optionsEnded = optionsEnded || arg == QLatin1String("--");
        // A letter must be followed by at least one more character, so a lone "-d" still takes the
        // next argument; "-dir" and "-id" are known names and stay whole, while "-den_US" becomes
        // "-d" and "en_US".
        if (i > 0 && !optionsEnded && arg.size() > 2 && arg.at(0) == u'-' && KGluedValueOptions.contains(arg.at(1))
            && !AOptionNames.contains(arg.mid(1))) {
            args << arg.left(2) << arg.mid(2);
        } else {
            args << arg;
        }
    }
    return args;
}

QStringList SplitList(const QStringList& AValues)
{
    // One value may name several items: "en_US, ,de" gives en_US and de, with blanks trimmed and
    // empty items dropped.
    QStringList items;
    for (const QString& value : AValues)
        for (const QString& item : value.split(QLatin1Char(',')))
            if (!item.trimmed().isEmpty())
                items.append(item.trimmed());
    return items;
}

// APackVersion: "--version" takes the package's version (pack) instead of asking for the tool's.
bool ParseAs(const QStringList& AArgs, bool APackVersion, TCliOptions& AOptions, QString& AError)
{
    QCommandLineParser parser;
    // Single-dash words such as "-dir" and "-vv" are read as whole options, not as letter
    // clusters, which is why glued values are split beforehand.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption package(QStringLiteral("package"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption dir(QStringLiteral("dir"), QString(), QStringLiteral("FOLDER"));
    const QCommandLineOption dictionaries({QStringLiteral("d"), QStringLiteral("dictionaries")}, QString(), QStringLiteral("LIST"));
    const QCommandLineOption personal({QStringLiteral("p"), QStringLiteral("personal")}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption encoding({QStringLiteral("i"), QStringLiteral("encoding")}, QString(), QStringLiteral("ENCODING"));
    const QCommandLineOption listOnly(QStringLiteral("l"));
    const QCommandLineOption pipe(QStringLiteral("a"));
    const QCommandLineOption ispellVersion(QStringLiteral("vv"));
    // Editors pass these to every ispell-like program; they change nothing here.
    const QCommandLineOption affixCombinations(QStringLiteral("m"));
    const QCommandLineOption missingBlanks(QStringLiteral("B"));
    const QCommandLineOption formatter(QStringLiteral("T"), QString(), QStringLiteral("TYPE"));
    const QCommandLineOption id(QStringLiteral("id"), QString(), QStringLiteral("ID"));
    // Only in the pack pass does --version take a value; otherwise it is a flag, and a word after
    // it is read as a positional argument.
    const QCommandLineOption version = APackVersion ? QCommandLineOption(QStringLiteral("version"), QString(), QStringLiteral("V"))
                                                    : QCommandLineOption(QStringLiteral("version"));
    const QCommandLineOption publisher(QStringLiteral("publisher"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption displayName(QStringLiteral("display-name"), QString(), QStringLiteral("LANG:TEXT"));
    const QCommandLineOption locales(QStringLiteral("locales"), QString(), QStringLiteral("TAGS"));
    const QCommandLineOption stored(QStringLiteral("stored"));
    const QList<QCommandLineOption> options = {help, package, dir, dictionaries, personal, encoding, listOnly, pipe,
                                               ispellVersion, affixCombinations, missingBlanks, formatter, id, version,
                                               publisher, displayName, locales, stored};
    parser.addOptions(options);
    // Every name of every option, so that SplitGluedValues leaves known words such as "-dir"
    // unsplit.
    QStringList names;
    for (const QCommandLineOption& option : options)
        names += option.names();
    // Unknown options and missing values fail here with the parser's own message.
    if (!parser.parse(SplitGluedValues(AArgs, names))) {
        AError = parser.errorText();
        return false;
    }
    QStringList positional = parser.positionalArguments();
    AOptions.ListOnly = parser.isSet(listOnly);
    // The command is taken from the positional arguments before the early returns below, so the
    // probe pass of Parse learns it even when --help or --version is present.
    AOptions.Pipe = parser.isSet(pipe);
    // A bare -l lists the misspelled words of its file or standard input, as "check -l" does.
    const bool bareList = !AOptions.Pipe && AOptions.ListOnly
                          && (positional.isEmpty() || !KCommands.contains(positional.first()));
    // Editors may pass an empty argument where they have nothing to say.
    if (AOptions.Pipe || bareList)
        positional.removeAll(QString());
    else if (!positional.isEmpty())
        AOptions.Command = positional.takeFirst();
    // Help wins over everything else on the line: "qorspell pack --help" prints the usage too.
    if (parser.isSet(help)) {
        AOptions.Help = true;
        return true;
    }
    // In the pack pass --version holds the package's version, so it never ends parsing there.
    if (!APackVersion && parser.isSet(version)) {
        AOptions.ShowVersion = true;
        return true;
    }
    if (parser.isSet(ispellVersion)) {
        AOptions.IspellVersion = true;
        return true;
    }
    // Values are read for every command, including those that ignore them; the checks below decide
    // which combinations are errors.
    AOptions.Arguments = positional;
    AOptions.Packages = parser.values(package);
    AOptions.Dir = parser.value(dir);
    AOptions.Dictionaries = SplitList(parser.values(dictionaries));
    AOptions.Personal = parser.value(personal);
    AOptions.Encoding = parser.value(encoding);
    AOptions.Id = parser.value(id);
    AOptions.Version = APackVersion ? parser.value(version) : QString();
    AOptions.Publisher = parser.value(publisher);
    AOptions.DisplayNames = parser.values(displayName);
    AOptions.Locales = parser.value(locales);
    AOptions.Stored = parser.isSet(stored);

    // "-d ," names nothing and is rejected rather than choosing every dictionary.
    if (parser.isSet(dictionaries) && AOptions.Dictionaries.isEmpty()) {
        AError = QStringLiteral("-d names no dictionary");
        return false;
    }
    if (parser.isSet(encoding) && !TTextCodec::IsSupported(AOptions.Encoding)) {
        AError = QStringLiteral("unsupported encoding \"%1\" (UTF-8 and ISO-8859-1 are supported)").arg(AOptions.Encoding);
        return false;
    }
    if (!AOptions.Packages.isEmpty() && !AOptions.Dir.isEmpty()) {
        AError = QStringLiteral("--package and --dir exclude each other");
        return false;
    }
    // Pipe mode needs no command: after the empty arguments have been removed, nothing positional
    // may remain, and the command checks below are skipped.
    if (AOptions.Pipe) {
        if (AOptions.ListOnly || !positional.isEmpty()) {
            AError = QStringLiteral("-a takes no command, file or -l");
            return false;
        }
        return true;
    }
    // A bare -l runs check with its remaining positional arguments as check's file.
    if (bareList) {
        AOptions.Command = QStringLiteral("check");
        AOptions.BareList = true;
    }
    if (AOptions.Command.isEmpty()) {
        AError = QStringLiteral("no command given");
        return false;
    }
    if (!KCommands.contains(AOptions.Command)) {
        AError = QStringLiteral("unknown command \"%1\"").arg(AOptions.Command);
        return false;
    }
    const QString& c = AOptions.Command;
    const qsizetype n = AOptions.Arguments.size();
    // The word commands suggest, hyphenate, analyze and stem take exactly one word; check takes at
    // most one file, list none, and pack an output and at least one input.
    const bool wordCommand = c != QLatin1String("check") && c != QLatin1String("list") && c != QLatin1String("pack");
    if ((c == QLatin1String("check") && n > 1) || (wordCommand && n != 1) || (c == QLatin1String("list") && n != 0)
        || (c == QLatin1String("pack") && n < 2)) {
        AError = QStringLiteral("wrong number of arguments for \"%1\"").arg(c);
        return false;
    }
    return true;
}

}

// The text printed for --help; it states the exit statuses the commands use: 0, 1 and 2.
QString TCliOptions::Usage()
{
    return QStringLiteral(
        "usage: qorspell [--package FILE]... [--dir FOLDER] [-d LIST] [-p FILE] [-i ENCODING] COMMAND [ARGS]\n"
        "       qorspell [OPTIONS] -a | -l [FILE]\n"
        "       qorspell [COMMAND] --help | --version | -vv\n"
        "  check [-l] [FILE]     misspelled words of FILE (default: standard input) with line:column\n"
        "                        (in characters, from 1) and up to five suggestions; -l prints only\n"
        "                        the words, one per line\n"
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
        "  -a                    the ispell pipe protocol that editors speak, on standard input\n"
        "                        and output (-m, -B and -T TYPE are accepted and ignored)\n"
        "  -l [FILE]             the misspelled words, one per line; exit status 0\n"
        "  -vv                   the ispell version line; --version the tool's version\n"
        "Packages: --package FILE (repeatable) or every *.oxt of --dir FOLDER; by default the\n"
        "dictionaries folder of the installation. All their dictionaries are used, or those that\n"
        "-d LIST names by locale tag (en-US, en_US, en), dictionary name or package id, comma-\n"
        "separated. -p FILE: personal word list (default ~/.config/qorspell/words.txt), accepted\n"
        "when checking. -i: encoding of the text read and written, UTF-8 (default) or ISO-8859-1.\n"
        "Exit status: 0 no misspelling, 1 misspellings found, 2 usage or package error, or a\n"
        "dictionary that the engine refused.\n");
}

// Fills AOptions and returns false with AError set on a usage error; help, version and -vv
// requests succeed with their flag set.
bool TCliOptions::Parse(const QStringList& AArgs, TCliOptions& AOptions, QString& AError)
{
    // "--version" alone asks for the tool's version, "pack ... --version V" sets the package's:
    // the command decides which.
    TCliOptions probe;
    QString ignored;
    // The probe's errors are ignored; only its Command matters. For "pack out.oxt --version 2
    // a.aff a.dic" the probe reads --version as a flag and 2 as a positional argument, still finds
    // pack, and the second pass then takes 2 as the package version. If the probe fails before the
    // command is read, the second pass treats --version as a flag.
    ParseAs(AArgs, false, probe, ignored);
    return ParseAs(AArgs, probe.Command == QLatin1String("pack"), AOptions, AError);
}
