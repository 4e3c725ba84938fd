/*
 * Tests TQOROxtReader on zip packages built in memory: each case lists name and data pairs,
 * MakeZip turns them into archive bytes, TOpenZip opens them, and ReadOxt runs before the
 * identifier, publisher, version, display names and dictionary records are compared with expected
 * text. The helpers assemble description, manifest and registry XML from small pieces, and the
 * Describe overloads flatten results into strings so a mismatch shows which field differs. Cases
 * cover how the manifest picks the registry, which nodes and properties make a dictionary, how the
 * description is read, which failures stop reading, and both static parsers.
 */
#include "OxtReader/TOxtXmlDocument.h"
#include "OxtReader/TQOROxtReader.h"
#include "platform/Exception.h"
#include "platform/TZipFile.h"

#include "OxtWriter.h"
#include "ZipBytes.h"
#include "ZipWriter.h"

#include <QStringEncoder>
#include <QtTest>

using namespace QorPack;
using namespace ZipBytes;
using TEntries = QList<QPair<QString, QByteArray>>;

namespace {

// Entry names as the reader looks them up; failures_data swaps entry data by these names and
// expects them in error messages.
const QString DescriptionName = QStringLiteral("description.xml");
const QString ManifestName = QStringLiteral("META-INF/manifest.xml");
const QString RegistryName = QStringLiteral("dictionaries.xcu");

// --- Fixture XML ---------------------------------------------------------------------------

QByteArray Manifest(const QByteArray& AEntries)
{
    // Wraps the entries in a manifest root with its namespace declared; cases also pass empty or
    // hand-written text here, so AEntries need not be file-entry elements.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest:manifest xmlns:manifest=\"urn:example:manifest\">\n"
           + AEntries + "</manifest:manifest>\n";
}

QByteArray ManifestEntry(const QByteArray& APath)
{
    // The media type is not what selects the registry: the document-type case uses an entry
    // without one, and the reader still takes its path.
    return "  <manifest:file-entry manifest:media-type=\"application/vnd.example.configuration-data\""
           " manifest:full-path=\"" + APath + "\"/>\n";
}

QByteArray Xcu(const QByteArray& ABody)
{
    // The outer Dictionaries node has no op and the reader searches through it, so each fixture's
    // dictionaries sit one level down.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:component-data xmlns:oor=\"urn:example:registry\">\n"
           "<node oor:name=\"Dictionaries\">\n" + ABody + "</node>\n</oor:component-data>\n";
}

QByteArray Prop(const QByteArray& AKey, const QByteArray& AValue)
{
    // AKey goes into oor:name, which is what the reader matches; the element's own name and
    // oor:type are not looked at.
    return "  <prop oor:name=\"" + AKey + "\" oor:type=\"oor:string-list\"><value>" + AValue + "</value></prop>\n";
}

QByteArray Node(const QByteArray& AName, const QByteArray& AProperties, const QByteArray& AOp = "fuse")
{
    // The default op "fuse" marks a dictionary node in these fixtures; "Fuse" in another letter
    // case makes an ordinary node that is searched into.
    return "<node oor:name=\"" + AName + "\" oor:op=\"" + AOp + "\">\n" + AProperties + "</node>\n";
}

QByteArray SpellProps(const QByteArray& AStem = "en_US", const QByteArray& ALocales = "en-US")
{
    // With the defaults these three properties yield exactly the record SpellRecord builds with
    // its defaults, Locations being "%origin%/en_US.aff %origin%/en_US.dic".
    return Prop("Locations", "%origin%/" + AStem + ".aff %origin%/" + AStem + ".dic") + Prop("Format", "DICT_SPELL")
           + Prop("Locales", ALocales);
}

QString SpellRecord(const QString& AName, const QString& AStem = QStringLiteral("en_US"),
                    const QString& ATags = QStringLiteral("[en-US]"))
{
    // The Describe text kind|name|locations|tags, e.g. SpellRecord("k") is
    // "spell|k|%origin%/en_US.aff %origin%/en_US.dic|[en-US]"; the %origin% markers survive arg,
    // which replaces only numbered markers.
    return QStringLiteral("spell|%1|%origin%/%2.aff %origin%/%2.dic|%3").arg(AName, AStem, ATags);
}

QByteArray Description(const QByteArray& ABody)
{
    // A description root in its own namespace around ABody, for cases that write the description
    // by hand instead of through MakeDescriptionXml.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<description xmlns=\"urn:example:description\">\n" + ABody
           + "</description>\n";
}

// A package with the given registry and manifest and a standard description.
TEntries Package(const QByteArray& AXcu, const QByteArray& AManifest = Manifest(ManifestEntry("dictionaries.xcu")))
{
    // Entries in the order description, manifest, registry; DescribedPackage, the "no manifest"
    // row and the description removal in identity_data rely on these indices.
    TOxtPackage standard;
    return {{DescriptionName, MakeDescriptionXml(standard)}, {ManifestName, AManifest}, {RegistryName, AXcu}};
}

// A package with the given description and a registry declaring one spelling dictionary.
TEntries DescribedPackage(const QByteArray& ADescription)
{
    TEntries entries = Package(Xcu(Node("en-US", SpellProps())));
    // Index 0 is the description, by the order Package lays out.
    entries[0].second = ADescription;
    return entries;
}

// --- Readable results ----------------------------------------------------------------------

QString Describe(const TQORDictInfo& AInfo)
{
    // Kinds other than spell and hyph show as their number, so an unexpected kind still gives a
    // distinct, readable string.
    QString kind = QStringLiteral("kind%1").arg(int(AInfo.Kind));
    if (AInfo.Kind == TQORDictKind::dkSpell)
        kind = QStringLiteral("spell");
    else if (AInfo.Kind == TQORDictKind::dkHyph)
        kind = QStringLiteral("hyph");
    // Each tag in brackets, e.g. [en-US][en-GB]: an empty list gives an empty field, and duplicate
    // tags or tags with blanks stay visible.
    QString tags;
    for (const QString& tag : AInfo.Locales)
        tags += QLatin1Char('[') + tag + QLatin1Char(']');
    return QStringLiteral("%1|%2|%3|%4").arg(kind, AInfo.Name, AInfo.Locations, tags);
}

QStringList Describe(const QList<TQORDictInfo>& AInfos)
{
    QStringList result;
    for (const TQORDictInfo& info : AInfos)
        result.append(Describe(info));
    return result;
}

QStringList Describe(const QList<TQORDisplayName>& ANames)
{
    QStringList result;
    // LangTag=DisplayName, so a name without a language shows as "=no language".
    for (const TQORDisplayName& name : ANames)
        result.append(name.LangTag + QLatin1Char('=') + name.DisplayName);
    return result;
}

} // namespace

class tst_OxtReader : public QObject
{
    Q_OBJECT

private slots:
    void dictionaries_data();
    void dictionaries();
    void packageFromTestWriter();
    void identity_data();
    void identity();
    void failures_data();
    void failures();
    void parseLocales_data();
    void parseLocales();
    void tryParseFormat_data();
    void tryParseFormat();
};

void tst_OxtReader::dictionaries_data()
{
    QTest::addColumn<TEntries>("entries");
    QTest::addColumn<QStringList>("expected");

    // otherWithout is a registry with no dictionary node at all; otherWith declares one named
    // "other" with the file stem "other".
    const QByteArray otherWithout = "<oor:component-data><node oor:name=\"x\"/></oor:component-data>";
    const QByteArray otherWith = Xcu(Node("other", SpellProps("other")));
    const QByteArray standard = Xcu(Node("en-US", SpellProps()));

    // Manifest.
    QTest::newRow("manifest names another file first")
        << Package(standard, Manifest(ManifestEntry("other.xcu") + ManifestEntry("dictionaries.xcu")))
               + TEntries{{QStringLiteral("other.xcu"), otherWithout}}
        << QStringList();
    // Only the first manifest path is read: with other.xcu listed first, its dictionary is
    // reported and the one in dictionaries.xcu is not; the row before shows the same when
    // other.xcu declares none.
    QTest::newRow("manifest names another registry first")
        << Package(standard, Manifest(ManifestEntry("other.xcu") + ManifestEntry("dictionaries.xcu")))
               + TEntries{{QStringLiteral("other.xcu"), otherWith}}
        << QStringList{SpellRecord(QStringLiteral("other"), QStringLiteral("other"))};
    // Entries with no full-path attribute or an empty one, the comment, the text and a full-path
    // element are all skipped, so dictionaries.xcu is the first path and wins over other.xcu.
    QTest::newRow("manifest entries without a path are passed over")
        << Package(standard, Manifest("  <manifest:file-entry manifest:media-type=\"text/xml\"/>\n"
                                      "  <!-- comment -->\n  text\n"
                                      "  <manifest:file-entry manifest:full-path=\"\"/>\n"
                                      "  <full-path>other.xcu</full-path>\n"
                                      + ManifestEntry("dictionaries.xcu") + ManifestEntry("other.xcu")))
               + TEntries{{QStringLiteral("other.xcu"), otherWith}}
        << QStringList{SpellRecord(QStringLiteral("en-US"))};
    // A first path naming no archive entry gives no dictionaries; the reader does not fall back to
    // dictionaries.xcu.
    QTest::newRow("manifest path names no entry")
        << Package(standard, Manifest(ManifestEntry("missing.xcu"))) << QStringList();
    // Dictionaries.xcu differs from the archive's entry only in letter case; it is still taken as
    // the first path, so nothing is found.
    QTest::newRow("manifest path matched exactly")
        << Package(standard, Manifest(ManifestEntry("Dictionaries.xcu") + ManifestEntry("dictionaries.xcu")))
        << QStringList();
    // Without manifest entries, or without a manifest as in the next row, no registry is read
    // although dictionaries.xcu exists.
    QTest::newRow("manifest without entries") << Package(standard, Manifest("")) << QStringList();
    // Indices 0 and 2 are the description and the registry, leaving out the manifest.
    QTest::newRow("no manifest") << TEntries{Package(standard)[0], Package(standard)[2]} << QStringList();
    // DOCTYPE declarations are accepted, and an internal entity supplies the manifest's path.
    QTest::newRow("document type declarations")
        << Package("<?xml version=\"1.0\"?>\n<!DOCTYPE oor:component-data SYSTEM \"registry.dtd\">\n"
                   "<oor:component-data>" + Node("en-US", SpellProps()) + "</oor:component-data>",
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE manifest:manifest PUBLIC \"-//Example//DTD Manifest 1.0//EN\""
                   " \"Manifest.dtd\" [<!ENTITY registry \"dictionaries.xcu\">]>\n"
                   "<manifest:manifest><manifest:file-entry manifest:full-path=\"&registry;\"/></manifest:manifest>")
        << QStringList{SpellRecord(QStringLiteral("en-US"))};
    // Prefixed names read without any xmlns declaration.
    QTest::newRow("undeclared namespace prefixes")
        << Package("<oor:component-data>" + Node("en-US", SpellProps()) + "</oor:component-data>",
                   "<manifest:manifest><manifest:file-entry manifest:full-path=\"dictionaries.xcu\"/></manifest:manifest>")
        << QStringList{SpellRecord(QStringLiteral("en-US"))};
    {
        // UTF-16LE with a byte-order mark and a matching encoding declaration; the non-ASCII node
        // name shows that the text is decoded and not taken as bytes.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        const QString xcu = QString::fromUtf8(Xcu(Node("Größe", SpellProps())))
                                .replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
        QTest::newRow("UTF-16 registry") << Package(utf16.encode(xcu))
                                         << QStringList{SpellRecord(QStringLiteral("Größe"))};
    }

    // Finding dictionary nodes.
    QTest::newRow("several dictionaries in document order")
        << Package(Xcu(Node("b", SpellProps("b")) + Node("a", SpellProps("a"))))
        << QStringList{SpellRecord(QStringLiteral("b"), QStringLiteral("b")), SpellRecord(QStringLiteral("a"), QStringLiteral("a"))};
    // The outer node's op "Fuse" differs in case from "fuse", so despite its Format it is no
    // dictionary and the search goes into it.
    QTest::newRow("op in other letter case is searched into")
        << Package(Xcu(Node("outer", Prop("Format", "DICT_HYPH") + Node("inner", SpellProps()), "Fuse")))
        << QStringList{SpellRecord(QStringLiteral("inner"))};
    // Once a node is taken as a dictionary, its content is not searched for further dictionaries.
    QTest::newRow("dictionary node inside a dictionary node is not found")
        << Package(Xcu(Node("outer", SpellProps("outer") + Node("inner", SpellProps("inner")))))
        << QStringList{SpellRecord(QStringLiteral("outer"), QStringLiteral("outer"))};
    // Forty levels of ordinary elements, with op "replace" and a prefixed name, do not hide a
    // dictionary node beneath them.
    QTest::newRow("dictionary node deep among ordinary elements")
        << Package(Xcu(QByteArray("<group oor:op=\"replace\"><x:item>").repeated(40) + Node("deep", SpellProps())
                       + QByteArray("</x:item></group>").repeated(40)))
        << QStringList{SpellRecord(QStringLiteral("deep"))};
    // The root element itself can be the dictionary node, named by its own oor:name.
    QTest::newRow("root element is a dictionary node")
        << Package("<oor:component-data oor:name=\"root\" oor:op=\"fuse\">" + SpellProps() + "</oor:component-data>")
        << QStringList{SpellRecord(QStringLiteral("root"))};
    // No merging by name: both records appear.
    QTest::newRow("nodes with equal names are all kept")
        << Package(Xcu(Node("same", SpellProps()) + Node("same", SpellProps())))
        << QStringList{SpellRecord(QStringLiteral("same")), SpellRecord(QStringLiteral("same"))};
    // A dictionary node without oor:name still gives a record, with an empty name.
    QTest::newRow("dictionary without a name")
        << Package(Xcu("<node oor:op=\"fuse\">" + SpellProps() + "</node>")) << QStringList{SpellRecord(QString())};

    // Properties.
    QTest::newRow("keys in any letter case")
        << Package(Xcu(Node("k", Prop("LOCATIONS", "%origin%/en_US.aff %origin%/en_US.dic") + Prop("fOrMaT", "DICT_SPELL")
                                     + Prop("Locales", "en-US"))))
        << QStringList{SpellRecord(QStringLiteral("k"))};
    // Keys match in any letter case, so a later "locations", "FORMAT" or "locales" replaces the
    // earlier property of that key.
    QTest::newRow("last occurrence of a key counts")
        << Package(Xcu(Node("k", Prop("Locations", "%origin%/first.dic") + Prop("Format", "DICT_HYPH")
                                     + Prop("Locales", "de-DE") + Prop("locations", "%origin%/second.dic")
                                     + Prop("FORMAT", "DICT_SPELL") + Prop("locales", "fr-FR"))))
        << QStringList{QStringLiteral("spell|k|%origin%/second.dic|[fr-FR]")};
    // Only the first value element is read, giving DICT_HYPH and not DICT_SPELL; with no Locations
    // or Locales the record ends in two empty fields.
    QTest::newRow("first value element counts")
        << Package(Xcu(Node("k", "<prop oor:name=\"Format\"><value>DICT_HYPH</value><value>DICT_SPELL</value></prop>")))
        << QStringList{QStringLiteral("hyph|k||")};
    // Any element with an oor:name holds a property, and within it only a value element counts:
    // the "other" child is passed over.
    QTest::newRow("property element's own name is not looked at")
        << Package(Xcu(Node("k", "<anything oor:name=\"Format\" oor:type=\"xs:int\"><value>DICT_HYPH</value></anything>"
                                 "<prop oor:name=\"Locales\"><other>de</other><value>en</value></prop>")))
        << QStringList{QStringLiteral("hyph|k||[en]")};
    // "Location" and an empty key match no property name and change nothing.
    QTest::newRow("unknown keys are ignored")
        << Package(Xcu(Node("k", SpellProps() + Prop("Location", "%origin%/x.dic") + Prop("", "DICT_HYPH"))))
        << QStringList{SpellRecord(QStringLiteral("k"))};
    QTest::newRow("format without locations or locales")
        << Package(Xcu(Node("k", Prop("Format", "DICT_HYPH")))) << QStringList{QStringLiteral("hyph|k||")};
    // A node whose Format is not exactly DICT_SPELL or DICT_HYPH, or that has no Format, gives no
    // record; only "kept" remains.
    QTest::newRow("format compared exactly")
        << Package(Xcu(Node("lower", Prop("Format", "dict_spell")) + Node("padded", Prop("Format", " DICT_HYPH"))
                       + Node("other", Prop("Format", "DICT_THES")) + Node("missing", Prop("Locales", "en"))
                       + Node("kept", Prop("Format", "DICT_HYPH"))))
        << QStringList{QStringLiteral("hyph|kept||")};
    // Locations are copied as written: leading and trailing blanks, the tab, "%ORIGIN%" in upper
    // case and ".." are left as they are.
    QTest::newRow("locations verbatim")
        << Package(Xcu(Node("k", Prop("Locations", "  %ORIGIN%/a b.aff\t%origin%/../x.dic ") + Prop("Format", "DICT_SPELL"))))
        << QStringList{QStringLiteral("spell|k|  %ORIGIN%/a b.aff\t%origin%/../x.dic |")};
    // Locales split on runs of whitespace, leading and trailing runs included, and duplicates are
    // kept in order.
    QTest::newRow("locales separated by whitespace runs")
        << Package(Xcu(Node("k", Prop("Format", "DICT_SPELL") + Prop("Locales", "\t en-US \n\n  de-DE\r\n\tfr en-US  "))))
        << QStringList{QStringLiteral("spell|k||[en-US][de-DE][fr][en-US]")};
    // The UTF-8 bytes of U+00A0 do not separate, so "pt" and "BR" stay one tag.
    QTest::newRow("no-break space is part of a tag")
        << Package(Xcu(Node("k", Prop("Format", "DICT_SPELL") + Prop("Locales", "pt\xC2\xA0" "BR"))))
        << QStringList{QStringLiteral("spell|k||[pt\u00A0BR]")};
    // Whitespace alone gives no tags at all, not one empty tag.
    QTest::newRow("blank locales")
        << Package(Xcu(Node("k", Prop("Format", "DICT_SPELL") + Prop("Locales", " \t\n ")))) << QStringList{"spell|k||"};
    // When a value holds child elements, their texts are joined with single spaces and the
    // whitespace between them dropped, e.g. the two items give "%origin%/en_US.aff
    // %origin%/en_US.dic".
    QTest::newRow("string lists as items")
        << Package(Xcu(Node("k", "<prop oor:name=\"Locations\" oor:type=\"oor:string-list\">\n"
                                 "  <value>\n    <it>%origin%/en_US.aff</it>\n    <it>%origin%/en_US.dic</it>\n  </value>\n"
                                 "</prop>\n"
                                 "<prop oor:name=\"Format\"><value>DICT_SPELL</value></prop>\n"
                                 "<prop oor:name=\"Locales\"><value><it>en-US</it><it>en-GB</it></value></prop>\n")))
        << QStringList{SpellRecord(QStringLiteral("k"), QStringLiteral("en_US"), QStringLiteral("[en-US][en-GB]"))};
    // Entity and character references are resolved before comparing, so the escaped name and path
    // come out with a plain "&" and the Format still yields a spell record.
    QTest::newRow("entities in values")
        << Package(Xcu(Node("a&amp;b", Prop("Format", "DICT_&#x53;PELL") + Prop("Locations", "%origin%/a&amp;b.dic"))))
        << QStringList{QStringLiteral("spell|a&b|%origin%/a&b.dic|")};
}

void tst_OxtReader::dictionaries()
{
    QFETCH(TEntries, entries);
    QFETCH(QStringList, expected);

    // MakeZip builds the archive bytes and TOpenZip opens them; the reader gets only a pointer to
    // its Zip.
    TOpenZip package(MakeZip(entries));
    TQOROxtReader reader(&package.Zip);
    reader.ReadOxt();
    QCOMPARE(Describe(reader.Dictionaries()), expected);
}

void tst_OxtReader::packageFromTestWriter()
{
    // The shared writer builds the packages of other tests: it must produce what the reader reads.
    TOxtPackage written;
    // Two dictionaries of different kinds, one with two locales and one in a subfolder, so order,
    // kind, tags and the path under %origin% are all compared.
    written.Dictionaries = {SpellDictionary(QStringLiteral("en-US"), {QStringLiteral("en-US"), QStringLiteral("en-GB")},
                                            QStringLiteral("en_US.aff"), QStringLiteral("en_US.dic")),
                            HyphDictionary(QStringLiteral("hyph-en"), {QStringLiteral("en-US")},
                                           QStringLiteral("hyph/hyph_en.dic"))};
    // Data files the reader must leave alone; one of them is read back at the end.
    written.Files = {{QStringLiteral("en_US.aff"), "SET UTF-8\n"}, {QStringLiteral("en_US.dic"), "1\nword\n"}};

    TOpenZip package(MakeOxt(written));
    TQOROxtReader reader(&package.Zip);
    reader.ReadOxt();
    // Identifier, publisher and version are the TOxtPackage defaults, read back through the
    // writer's description.
    QCOMPARE(reader.FileId(), written.Identifier);
    QCOMPARE(reader.Publisher(), written.Publisher);
    QCOMPARE(reader.Version(), written.Version);
    QCOMPARE(Describe(reader.DisplayNames()), Describe(written.DisplayNames));
    QCOMPARE(Describe(reader.Dictionaries()),
             (QStringList{SpellRecord(QStringLiteral("en-US"), QStringLiteral("en_US"), QStringLiteral("[en-US][en-GB]")),
                          QStringLiteral("hyph|hyph-en|%origin%/hyph/hyph_en.dic|[en-US]")}));
    // The reader leaves the archive open for the dictionaries, and its data files untouched.
    QVERIFY(package.Zip.IsOpen());
    QCOMPARE(package.Zip.Read(QStringLiteral("en_US.dic")), QByteArray("1\nword\n"));
}

void tst_OxtReader::identity_data()
{
    QTest::addColumn<TEntries>("entries");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("publisher");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("displayNames");

    {
        TOxtPackage package;
        package.Identifier = QStringLiteral("org.example.de");
        package.Publisher = QStringLiteral("Wörterbuch & Co");
        package.Version = QStringLiteral("2.4.1");
        package.DisplayNames = {{QStringLiteral("en"), QStringLiteral("German dictionaries")},
                                {QStringLiteral("de"), QStringLiteral("Deutsche Wörterbücher")}};
        // The non-ASCII letters and the "&" in the publisher check that the writer escapes them
        // and the reader decodes them back.
        QTest::newRow("written by the test writer")
            << DescribedPackage(MakeDescriptionXml(package)) << "org.example.de" << "Wörterbuch & Co" << "2.4.1"
            << QStringList{"en=German dictionaries", "de=Deutsche Wörterbücher"};
    }
    {
        // removeFirst drops the description, which Package places first.
        TEntries withoutDescription = Package(Xcu(Node("en-US", SpellProps())));
        withoutDescription.removeFirst();
        QTest::newRow("no description") << withoutDescription << "" << "" << "" << QStringList();
    }
    // An empty description gives empty fields rather than an error.
    QTest::newRow("empty description") << DescribedPackage("<description/>") << "" << "" << "" << QStringList();
    // The root element's name is not checked; identifier and version come from their value
    // attributes.
    QTest::newRow("root name not checked")
        << DescribedPackage("<anything><identifier value=\"id\"/><version value=\"1\"/></anything>") << "id" << ""
        << "1" << QStringList();
    // Among equal siblings only the first counts even when it is empty: the valueless version and
    // the nameless publisher win over later ones.
    QTest::newRow("first of equal siblings counts")
        << DescribedPackage(Description("<identifier value=\"first\"/><identifier value=\"second\"/>"
                                        "<version/><version value=\"2\"/>"
                                        "<publisher/><publisher><name>second</name></publisher>"))
        << "first" << "" << "" << QStringList();
    // Element names are case-sensitive: Name is skipped and the first lower-case name wins.
    QTest::newRow("publisher's first name counts")
        << DescribedPackage(Description("<publisher><Name>upper</Name><name>first</name><name>second</name></publisher>"))
        << "" << "first" << "" << QStringList();
    // Only the first display-name list is read, and only its name children in exact case; a
    // missing or empty lang gives an empty tag, and repeated entries are kept.
    QTest::newRow("display names in document order")
        << DescribedPackage(Description("<display-name>\n"
                                        "  <name lang=\"en\">English</name>\n"
                                        "  <title lang=\"xx\">not a name</title>\n"
                                        "  <!-- comment -->\n"
                                        "  <Name lang=\"fr\">other case</Name>\n"
                                        "  <name>no language</name>\n"
                                        "  <name lang=\"\"/>\n"
                                        "  <name lang=\"en\">English</name>\n"
                                        "</display-name>\n"
                                        "<display-name><name lang=\"de\">second list</name></display-name>"))
        << "" << "" << "" << QStringList{"en=English", "=no language", "=", "en=English"};
    // Attribute values and element texts are delivered untrimmed, newline included.
    QTest::newRow("texts and values not trimmed")
        << DescribedPackage(Description("<identifier value=\" id \"/><publisher><name>  Pub\n</name></publisher>"))
        << " id " << "  Pub\n" << "" << QStringList();
    // An internal entity and a character reference are both expanded in the publisher's name.
    QTest::newRow("document type and entities")
        << DescribedPackage("<?xml version=\"1.0\"?>\n<!DOCTYPE description [<!ENTITY pub \"Example &amp; Sons\">]>\n"
                            "<description><publisher><name>&pub; &#x263A;</name></publisher></description>")
        << "" << "Example & Sons \u263A" << "" << QStringList();
}

void tst_OxtReader::identity()
{
    QFETCH(TEntries, entries);
    QFETCH(QString, fileId);
    QFETCH(QString, publisher);
    QFETCH(QString, version);
    QFETCH(QStringList, displayNames);

    TOpenZip package(MakeZip(entries));
    TQOROxtReader reader(&package.Zip);
    reader.ReadOxt();
    QCOMPARE(reader.FileId(), fileId);
    QCOMPARE(reader.Publisher(), publisher);
    QCOMPARE(reader.Version(), version);
    QCOMPARE(Describe(reader.DisplayNames()), displayNames);
    // The description never affects the dictionaries.
    QCOMPARE(Describe(reader.Dictionaries()), QStringList{SpellRecord(QStringLiteral("en-US"))});
}

void tst_OxtReader::failures_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<bool>("archiveError"); // EZipException, else EDOMParseError
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fileId"); // what was read before the failure

    // The identifier MakeDescriptionXml writes by default; rows that fail after the description
    // expect it to have been read already.
    const QString id = TOxtPackage().Identifier;
    const QByteArray registry = Xcu(Node("en-US", SpellProps()));
    // Builds the standard package with one entry's data swapped; a name matching no entry leaves
    // the package unchanged.
    const auto replaced = [&](const QString& AName, const QByteArray& AData) {
        TEntries entries = Package(registry);
        for (auto& entry : entries)
            if (entry.first == AName)
                entry.second = AData;
        return MakeZip(entries);
    };

    // The broken manifest shows that reading stopped at the description.
    {
        // The identifier before the missing end tag is not kept: FileId is expected empty, so a
        // document that fails to parse contributes nothing.
        TEntries entries = Package(registry, "<manifest:manifest>");
        entries[0].second = "<description><identifier value=\"x\"/>";
        QTest::newRow("malformed description") << MakeZip(entries) << false << "\"description.xml\"" << "";
    }
    // Binary bytes fail as a parse error of the description, not as an archive error.
    QTest::newRow("binary data as description")
        << replaced(DescriptionName, QByteArrayLiteral("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR")) << false
        << "\"description.xml\"" << "";
    // The message carries the line; the description was read before, so FileId already holds the
    // default identifier.
    QTest::newRow("malformed manifest")
        << replaced(ManifestName, "<manifest:manifest><manifest:file-entry></manifest:manifest>") << false
        << "\"META-INF/manifest.xml\", line 1" << id;
    // Cutting the last ten bytes truncates the closing tags.
    QTest::newRow("malformed registry") << replaced(RegistryName, registry.left(registry.size() - 10)) << false
                                        << "\"dictionaries.xcu\"" << id;
    // Fifty thousand nested elements are refused with a depth message.
    QTest::newRow("deeply nested registry")
        << replaced(RegistryName, QByteArray("<node>").repeated(50000) + QByteArray("</node>").repeated(50000))
        << false << "nested deeper than" << id;
    // Three entity levels, each of sixteen references to the one before, would expand a's text 256
    // times; the reader stops at its expansion limit instead.
    QTest::newRow("entity bomb in description")
        << replaced(DescriptionName,
                    "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                    "<d><publisher><name>&c;</name></publisher></d>")
        << false << "entity expansion limit" << "";
    // The padding alone fills KMaxDocumentSize, so the entry exceeds the size the reader passes to
    // TZipFile::Read by the tags' length, and the error is the zip entry's EZipException.
    QTest::newRow("oversized description")
        << replaced(DescriptionName, "<description>" + QByteArray(TOxtXmlDocument::KMaxDocumentSize, ' ') + "</description>") << true
        << QStringLiteral("Zip entry \"description.xml\" is larger than %1 bytes").arg(TOxtXmlDocument::KMaxDocumentSize) << "";
    {
        // The manifest comes first in the archive; its compressed bytes are overwritten.
        TEntries entries = Package(registry);
        // move(1, 0) puts the manifest first, so FirstEntryDataOffset finds its data.
        entries.move(1, 0);
        QByteArray zip = MakeZip(entries);
        const qsizetype data = FirstEntryDataOffset(zip);
        // Thirty-eight bytes from offset 2 of the manifest's data become 0xFF; the description is
        // read before the manifest and its bytes are untouched, so FileId holds the default
        // identifier.
        for (qsizetype i = data + 2; i < data + 40; ++i)
            zip[i] = '\xFF';
        QTest::newRow("damaged manifest data") << zip << true << "Damaged zip entry \"META-INF/manifest.xml\"" << id;
    }
}

void tst_OxtReader::failures()
{
    QFETCH(QByteArray, zip);
    QFETCH(bool, archiveError);
    QFETCH(QString, message);
    QFETCH(QString, fileId);

    TOpenZip package(zip);
    TQOROxtReader reader(&package.Zip);
    try {
        reader.ReadOxt();
        QFAIL("no error raised");
    } catch (const EDOMParseError& e) {
        QVERIFY2(!archiveError, qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
    } catch (const EZipException& e) {
        QVERIFY2(archiveError, qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
    }
    // After a failure the reader keeps what it read before it: display names exist exactly when
    // the identifier does, and no dictionary is ever kept.
    QCOMPARE(reader.FileId(), fileId);
    QCOMPARE(reader.DisplayNames().isEmpty(), fileId.isEmpty());
    QVERIFY(reader.Dictionaries().isEmpty());
}

void tst_OxtReader::parseLocales_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("tags");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral(" \t\r\n ") << QStringList();
    QTest::newRow("one tag") << QStringLiteral("en-US") << QStringList{"en-US"};
    QTest::newRow("one character") << QStringLiteral("x") << QStringList{"x"};
    QTest::newRow("leading and trailing separators") << QStringLiteral("  en-US\n") << QStringList{"en-US"};
    QTest::newRow("runs of mixed separators") << QStringLiteral("en-US\t \r\nde-DE   fr")
                                              << QStringList{"en-US", "de-DE", "fr"};
    QTest::newRow("duplicates kept in order") << QStringLiteral("de en de") << QStringList{"de", "en", "de"};
    // Every character up to U+0020, NUL included, separates tags.
    QTest::newRow("control characters separate")
        << u"\u0001en\u001Fde\u0000fr\u0020it"_qs << QStringList{"en", "de", "fr", "it"};
    // DEL, the no-break space and the em space belong to the tag.
    QTest::newRow("characters above U+0020 do not")
        << u"en\u007Fx pt\u00A0BR de\u2003AT"_qs << QStringList{u"en\u007Fx"_qs, u"pt\u00A0BR"_qs, u"de\u2003AT"_qs};
    // Tags are split only, never validated.
    QTest::newRow("not checked") << QStringLiteral("?? -- 123") << QStringList{"??", "--", "123"};
}

void tst_OxtReader::parseLocales()
{
    QFETCH(QString, value);
    QFETCH(QStringList, tags);

    QCOMPARE(TQOROxtReader::ParseLocales(value), tags);
}

void tst_OxtReader::tryParseFormat_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("kind");

    // Only the two exact upper-case spellings are accepted; where a value is rejected, the kind
    // column is not used.
    QTest::newRow("spelling") << QStringLiteral("DICT_SPELL") << true << int(TQORDictKind::dkSpell);
    QTest::newRow("hyphenation") << QStringLiteral("DICT_HYPH") << true << int(TQORDictKind::dkHyph);
    QTest::newRow("lower case") << QStringLiteral("dict_spell") << false << 0;
    QTest::newRow("mixed case") << QStringLiteral("Dict_Hyph") << false << 0;
    QTest::newRow("trailing blank") << QStringLiteral("DICT_SPELL ") << false << 0;
    QTest::newRow("thesaurus") << QStringLiteral("DICT_THES") << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
}

void tst_OxtReader::tryParseFormat()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(int, kind);

    // The out value is written only on success.
    constexpr auto untouched = static_cast<TQORDictKind>(0xA5);
    // Preset to the sentinel, so a write on rejection shows as a mismatch below.
    TQORDictKind result = untouched;
    QCOMPARE(TQOROxtReader::TryParseFormat(value, result), accepted);
    QCOMPARE(int(result), accepted ? kind : int(untouched));
}

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(tst_OxtReader)
#include "tst_OxtReader.moc"
