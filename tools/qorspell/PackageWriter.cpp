/*
 * Builds a dictionary extension package from an OxtPackage: three XML files made in memory, then
 * the data files, all written as one zip archive through libzip. DescriptionXml carries the
 * package identity, ManifestXml declares the registry file, and RegistryXml lists each dictionary
 * under Linguistic, ServiceManager, Dictionaries with its locations, format and locales. WriteOxt
 * collects all the entries first, adds them as buffer sources and lets zip_close write the
 * archive; any libzip failure discards the archive and raises EFCreateError.
 */
#include "PackageWriter.h"

#include "platform/Exception.h"

#include <QXmlStreamWriter>
#include <zip.h>

#include <memory>

namespace {

// Names the registry file both in the manifest and as its archive entry, so the two always agree.
const char* const KRegistryPath = "dictionaries.xcu";
const char* const KDescriptionNs = "http://openoffice.org/extensions/description/2006";
const char* const KRegistryNs = "http://openoffice.org/2001/registry";
const char* const KManifestNs = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

// Any kind other than hyphenation is written as a spelling dictionary.
QString FormatOf(TQORDictKind AKind)
{
    return AKind == TQORDictKind::dkHyph ? QStringLiteral("DICT_HYPH") : QStringLiteral("DICT_SPELL");
}

// QXmlStreamWriter writes the prefixed names as plain text, so the oor prefix must be declared on
// an enclosing element, as RegistryXml does on its root.
void WriteProp(QXmlStreamWriter& AXml, const QString& AName, const QString& AType, const QString& AValue)
{
    AXml.writeStartElement(QStringLiteral("prop"));
    AXml.writeAttribute(QStringLiteral("oor:name"), AName);
    AXml.writeAttribute(QStringLiteral("oor:type"), AType);
    AXml.writeTextElement(QStringLiteral("value"), AValue);
    AXml.writeEndElement();
}

}

// Only the identifier is always written; version, publisher and display names appear only when
// they are non-empty. The namespace is set as a plain xmlns attribute, so the child elements carry
// no prefix.
QByteArray DescriptionXml(const OxtPackage& APackage)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("description"));
    xml.writeAttribute(QStringLiteral("xmlns"), QString::fromLatin1(KDescriptionNs));
    xml.writeEmptyElement(QStringLiteral("identifier"));
    xml.writeAttribute(QStringLiteral("value"), APackage.id);
    if (!APackage.version.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("version"));
        xml.writeAttribute(QStringLiteral("value"), APackage.version);
    }
    if (!APackage.publisher.isEmpty()) {
        xml.writeStartElement(QStringLiteral("publisher"));
        xml.writeTextElement(QStringLiteral("name"), APackage.publisher);
        xml.writeEndElement();
    }
    if (!APackage.displayNames.isEmpty()) {
        xml.writeStartElement(QStringLiteral("display-name"));
        for (const TQORDisplayName& name : APackage.displayNames) {
            xml.writeStartElement(QStringLiteral("name"));
            // The language tag and the text are written as given; QXmlStreamWriter escapes XML
            // special characters.
            xml.writeAttribute(QStringLiteral("lang"), name.LangTag);
            xml.writeCharacters(name.DisplayName);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Declares only the registry file; the description and the data files get no manifest entry.
QByteArray ManifestXml(const QString& ARegistryPath)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest:manifest"));
    xml.writeAttribute(QStringLiteral("xmlns:manifest"), QString::fromLatin1(KManifestNs));
    xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
    xml.writeAttribute(QStringLiteral("manifest:full-path"), ARegistryPath);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray RegistryXml(const OxtPackage& APackage)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("oor:component-data"));
    xml.writeAttribute(QStringLiteral("xmlns:oor"), QString::fromLatin1(KRegistryNs));
    xml.writeAttribute(QStringLiteral("xmlns:xs"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    xml.writeAttribute(QStringLiteral("oor:name"), QStringLiteral("Linguistic"));
    xml.writeStartElement(QStringLiteral("node"));
    xml.writeAttribute(QStringLiteral("oor:name"), QStringLiteral("ServiceManager"));
    xml.writeStartElement(QStringLiteral("node"));
    xml.writeAttribute(QStringLiteral("oor:name"), QStringLiteral("Dictionaries"));
    // One node per dictionary, named by dict.Name; with oor:op "fuse" it merges into a node of the
    // same name instead of replacing it.
    for (const TQORDictInfo& dict : APackage.dictionaries) {
        xml.writeStartElement(QStringLiteral("node"));
        xml.writeAttribute(QStringLiteral("oor:name"), dict.Name);
        xml.writeAttribute(QStringLiteral("oor:op"), QStringLiteral("fuse"));
        QStringList locations;
        // Gives each space-separated entry the %origin%/ prefix: "en_US.aff en_US.dic" becomes
        // "%origin%/en_US.aff %origin%/en_US.dic"; repeated spaces are dropped by SkipEmptyParts.
        for (const QString& entry : dict.Locations.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            locations.append(QStringLiteral("%origin%/") + entry);
        WriteProp(xml, QStringLiteral("Locations"), QStringLiteral("oor:string-list"), locations.join(QLatin1Char(' ')));
        WriteProp(xml, QStringLiteral("Format"), QStringLiteral("xs:string"), FormatOf(dict.Kind));
        // An empty locale list gives an empty value.
        WriteProp(xml, QStringLiteral("Locales"), QStringLiteral("oor:string-list"), dict.Locales.join(QLatin1Char(' ')));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void WriteOxt(const QString& APath, const OxtPackage& APackage)
{
    // The fixed XML entries come first and the data files follow in the caller's order; because
    // ZIP_FL_OVERWRITE is used below, a data file with the same name as an earlier entry replaces
    // that entry.
    QList<QPair<QString, QByteArray>> entries = {
        {QStringLiteral("META-INF/manifest.xml"), ManifestXml(QString::fromLatin1(KRegistryPath))},
        {QStringLiteral("description.xml"), DescriptionXml(APackage)},
        {QString::fromLatin1(KRegistryPath), RegistryXml(APackage)},
    };
    entries.append(APackage.dataFiles);

    int error = 0;
    // libzip writes to a temporary file and renames it on close: a failed pack leaves no half file.
    zip_t* archive = zip_open(APath.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t ze;
        // zip_open reports only an integer code, so the code is wrapped in a zip_error_t to get
        // its text, and the wrapper is released before the throw.
        zip_error_init_with_code(&ze, error);
        const QString message = QStringLiteral("%1: %2").arg(APath, QString::fromLocal8Bit(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        throw EFCreateError(message);
    }
    // Takes the archive's error text before zip_discard frees the archive, then throws, so it
    // never returns to the loop.
    auto fail = [&](const QString& AWhat) {
        const QString message = QStringLiteral("%1: %2: %3").arg(APath, AWhat, QString::fromLocal8Bit(zip_strerror(archive)));
        zip_discard(archive);
        throw EFCreateError(message);
    };
    for (const auto& [name, content] : std::as_const(entries)) {
        // The buffers live in `entries` until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (!source)
            fail(name);
        if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // After a failed add the source still belongs to the caller and must be freed here;
            // after a successful add the archive owns it.
            zip_source_free(source);
            fail(name);
        }
    }
    // The archive is written only here, reading every buffer; when this fails the archive is
    // discarded through fail.
    if (zip_close(archive) < 0)
        fail(QStringLiteral("writing"));
}
