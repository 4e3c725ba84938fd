#pragma once

#include "OxtReader/TQORDictInfo.h"
#include "ZipWriter.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace QorPack {

// One dictionary node of a package's registry file.
struct TOxtDictionary
{
    QString Name;        // the node's "oor:name"
    QString Format;      // "DICT_SPELL", "DICT_HYPH", or anything else for packages that must be skipped
    QStringList Files;   // archive entry names, written into "locations" as "%origin%/<name>" joined by one space
    QStringList Locales; // written into "locales" joined by one space
};

// A typical .oxt package: description, manifest naming the registry file, the registry file
// declaring Dictionaries, and Files (the dictionary data and any further entries) as given.
struct TOxtPackage
{
    QString Identifier = QStringLiteral("org.example.dictionaries");
    QString Publisher = QStringLiteral("Example Publisher");
    QString Version = QStringLiteral("1.0");
    QList<TQORDisplayName> DisplayNames = {{QStringLiteral("en"), QStringLiteral("Example dictionaries")}};
    QString RegistryPath = QStringLiteral("dictionaries.xcu");
    QList<TOxtDictionary> Dictionaries;
    QList<QPair<QString, QByteArray>> Files;
    bool WithDescription = true; // false leaves "description.xml" out
    bool WithManifest = true;    // false leaves "META-INF/manifest.xml" out
    // Stored entries open faster (nothing to inflate) at about three times the size.
    TZipMethod Method = TZipMethod::Deflate;
};

TOxtDictionary SpellDictionary(const QString& AName, const QStringList& ALocales, const QString& AAffixEntry,
                               const QString& AWordsEntry);
TOxtDictionary HyphDictionary(const QString& AName, const QStringList& ALocales, const QString& APatternEntry);

QByteArray MakeDescriptionXml(const TOxtPackage& APackage);
QByteArray MakeManifestXml(const QString& ARegistryPath);
QByteArray MakeRegistryXcu(const QList<TOxtDictionary>& ADictionaries);

// The whole package as zip archive bytes, ready for a QBuffer or a file.
QByteArray MakeOxt(const TOxtPackage& APackage);
// Writes the package to APath, replacing the file as a whole or not at all; raises EFCreateError.
void SaveOxt(const QString& APath, const TOxtPackage& APackage);

} // namespace QorPack
