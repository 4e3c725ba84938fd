/*
 * Builds a dictionary extension package in memory and writes it to disk. SpellDictionary and
 * HyphDictionary fill TOxtDictionary records. MakeOxt gathers the optional manifest and
 * description, the registry file listing every dictionary, and the package's own files, and hands
 * them to MakeZip in that order. SaveOxt writes the bytes through QSaveFile and throws
 * EFCreateError on any failure.
 */
#include "OxtWriter.h"

#include "ZipWriter.h"

#include "platform/Exception.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace QorPack {

namespace {

// Namespace names are placeholders: readers match the prefixed names as written.
const QString RegistryNamespace = QStringLiteral("urn:example:registry");
const QString ManifestNamespace = QStringLiteral("urn:example:manifest");

// Writes one prop element with name and type attributes and a single value child. The oor prefix
// is declared only on the root in MakeRegistryXcu, so this must be called inside that document.
void WriteProperty(QXmlStreamWriter& AWriter, const QString& AName, const QString& AType, const QString& AValue)
{
    AWriter.writeStartElement(QStringLiteral("prop"));
    AWriter.writeAttribute(QStringLiteral("oor:name"), AName);
    AWriter.writeAttribute(QStringLiteral("oor:type"), AType);
    AWriter.writeTextElement(QStringLiteral("value"), AValue);
    AWriter.writeEndElement();
}

} // namespace

// The record fields are, in order, name, format, files and locales. A spell dictionary lists two
// files, the affix entry first and then the words entry.
TOxtDictionary SpellDictionary(const QString& AName, const QStringList& ALocales, const QString& AAffixEntry,
                               const QString& AWordsEntry)
{
    return {AName, QStringLiteral("DICT_SPELL"), {AAffixEntry, AWordsEntry}, ALocales};
}

// A hyphenation dictionary has a single file, its pattern entry.
TOxtDictionary HyphDictionary(const QString& AName, const QStringList& ALocales, const QString& APatternEntry)
{
    return {AName, QStringLiteral("DICT_HYPH"), {APatternEntry}, ALocales};
}

// Writes the identifier, version, publisher and display names in that order. An empty DisplayNames
// list still yields an empty display-name element.
QByteArray MakeDescriptionXml(const TOxtPackage& APackage)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("description"));
    w.writeStartElement(QStringLiteral("identifier"));
    w.writeAttribute(QStringLiteral("value"), APackage.Identifier);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("version"));
    w.writeAttribute(QStringLiteral("value"), APackage.Version);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("publisher"));
    w.writeTextElement(QStringLiteral("name"), APackage.Publisher);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("display-name"));
    for (const TQORDisplayName& name : APackage.DisplayNames) {
        w.writeStartElement(QStringLiteral("name"));
        w.writeAttribute(QStringLiteral("lang"), name.LangTag);
        w.writeCharacters(name.DisplayName);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// The single file entry names the registry file. MakeOxt passes the same RegistryPath under which
// it stores that file, so the two agree.
QByteArray MakeManifestXml(const QString& ARegistryPath)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("manifest:manifest"));
    w.writeAttribute(QStringLiteral("xmlns:manifest"), ManifestNamespace);
    w.writeStartElement(QStringLiteral("manifest:file-entry"));
    w.writeAttribute(QStringLiteral("manifest:media-type"), QStringLiteral("application/vnd.example.configuration-data"));
    w.writeAttribute(QStringLiteral("manifest:full-path"), ARegistryPath);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QByteArray MakeRegistryXcu(const QList<TOxtDictionary>& ADictionaries)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("oor:component-data"));
    w.writeAttribute(QStringLiteral("xmlns:oor"), RegistryNamespace);
    w.writeStartElement(QStringLiteral("node"));
    w.writeAttribute(QStringLiteral("oor:name"), QStringLiteral("Dictionaries"));
    for (const TOxtDictionary& dictionary : ADictionaries) {
        // Each file becomes a location relative to the package origin, and the locations are
        // joined with spaces into a string list. For example, a.aff and a.dic give "%origin%/a.aff
        // %origin%/a.dic".
        QStringList locations;
        for (const QString& file : dictionary.Files)
            locations.append(QStringLiteral("%origin%/") + file);
        w.writeStartElement(QStringLiteral("node"));
        w.writeAttribute(QStringLiteral("oor:name"), dictionary.Name);
        w.writeAttribute(QStringLiteral("oor:op"), QStringLiteral("fuse"));
        WriteProperty(w, QStringLiteral("Locations"), QStringLiteral("oor:string-list"), locations.join(u' '));
        WriteProperty(w, QStringLiteral("Format"), QStringLiteral("xs:string"), dictionary.Format);
        WriteProperty(w, QStringLiteral("Locales"), QStringLiteral("oor:string-list"), dictionary.Locales.join(u' '));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QByteArray MakeOxt(const TOxtPackage& APackage)
{
    QList<QPair<QString, QByteArray>> entries;
    // The entries are handed to MakeZip in this order: manifest, description, registry and then
    // the caller's files. Only the registry is always present.
    if (APackage.WithManifest)
        entries.append({QStringLiteral("META-INF/manifest.xml"), MakeManifestXml(APackage.RegistryPath)});
    if (APackage.WithDescription)
        entries.append({QStringLiteral("description.xml"), MakeDescriptionXml(APackage)});
    entries.append({APackage.RegistryPath, MakeRegistryXcu(APackage.Dictionaries)});
    entries.append(APackage.Files);
    return MakeZip(entries, APackage.Method);
}

void SaveOxt(const QString& APath, const TOxtPackage& APackage)
{
    const QByteArray bytes = MakeOxt(APackage);
    QSaveFile file(APath);
    // A failed open, a short write or a failed commit all throw. Without a commit, QSaveFile
    // discards its temporary file, so any existing file at APath is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(APath), file.errorString()));
}

} // namespace QorPack
