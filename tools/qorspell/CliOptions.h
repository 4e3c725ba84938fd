#pragma once

#include <QString>
#include <QStringList>

// The command line of qorspell, parsed.
struct CliOptions
{
    bool help = false;          // -h, --help: print the usage and do nothing else
    bool showVersion = false;   // --version (outside pack): the tool's version
    bool ispellVersion = false; // -vv: the version line of the ispell protocol
    bool pipe = false;          // -a: the ispell protocol on standard input and output
    QString command;            // "check" for a bare -l
    QStringList arguments;      // what follows the command
    QStringList packages;       // --package, repeatable
    QString dir;                // --dir
    QStringList dictionaries;   // -d, --dictionaries: locale tags, dictionary names, package ids
    QString personal;           // -p, --personal: the personal word list
    QString encoding;           // -i, --encoding: of the text read and written
    bool listOnly = false;      // -l: misspelled words only, one per line
    bool bareList = false;      // -l without a command: exit status 0 whatever it finds
    // pack
    QString id;
    QString version;
    QString publisher;
    QStringList displayNames;   // "lang:text"
    QString locales;
    bool stored = false;        // --stored: data files not compressed

    // Parses argv; on a usage error returns false with the message in AError.
    static bool Parse(const QStringList& AArgs, CliOptions& AOptions, QString& AError);
    static QString Usage();
};

// A failure the tool reports on one line and ends with exit status 2.
struct CliError
{
    QString message;
};
