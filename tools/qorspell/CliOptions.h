#pragma once

#include <QString>
#include <QStringList>

// The command line of qorspell, parsed.
struct CliOptions
{
    bool help = false;         // -h, --help: print the usage and do nothing else
    QString command;
    QStringList arguments;     // what follows the command
    QStringList packages;      // --package, repeatable
    QString dir;               // --dir
    bool listOnly = false;     // -l: misspelled words only, one per line
    // pack
    QString id;
    QString version;
    QString publisher;
    QStringList displayNames;  // "lang:text"
    QString locales;
    bool stored = false;       // --stored: data files not compressed

    // Parses argv; on a usage error returns false with the message in AError.
    static bool Parse(const QStringList& AArgs, CliOptions& AOptions, QString& AError);
    static QString Usage();
};

// A failure the tool reports on one line and ends with exit status 2.
struct CliError
{
    QString message;
};
