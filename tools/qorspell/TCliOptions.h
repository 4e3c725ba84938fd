#pragma once

#include <QString>
#include <QStringList>

// The command line of qorspell, parsed.
struct TCliOptions
{
    bool Help = false;          // -h, --help: print the usage and do nothing else
    bool ShowVersion = false;   // --version (outside pack): the tool's version
    bool IspellVersion = false; // -vv: the version line of the ispell protocol
    bool Pipe = false;          // -a: the ispell protocol on standard input and output
    QString Command;            // "check" for a bare -l
    QStringList Arguments;      // what follows the command
    QStringList Packages;       // --package, repeatable
    QString Dir;                // --dir
    QStringList Dictionaries;   // -d, --dictionaries: locale tags, dictionary names, package ids
    QString Personal;           // -p, --personal: the personal word list
    QString Encoding;           // -i, --encoding: of the text read and written
    bool ListOnly = false;      // -l: misspelled words only, one per line
    bool BareList = false;      // -l without a command: exit status 0 whatever it finds
    // pack
    QString Id;
    QString Version;
    QString Publisher;
    QStringList DisplayNames;   // "lang:text"
    QString Locales;
    bool Stored = false;        // --stored: data files not compressed

    // Parses argv; on a usage error returns false with the message in AError.
    static bool Parse(const QStringList& AArgs, TCliOptions& AOptions, QString& AError);
    static QString Usage();
};

// A failure the tool reports on one line and ends with exit status 2.
struct ECliError
{
    QString Message;
};
