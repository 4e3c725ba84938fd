#include "OxtReader/TQOROxtReader.h"

#include "OxtReader/TOxtXmlDocument.h"
#include "framework/TQORArrayBuilder.h"
#include "platform/TZipFile.h"

#include <QDomElement>

namespace {

const QString KDescriptionEntry = QStringLiteral("description.xml");
const QString KManifestEntry = QStringLiteral("META-INF/manifest.xml");

// Property keys match without regard to ASCII letter case; every other character is compared as
// written, independent of any locale's or Unicode's case rules.
QString AsciiLower(QString AText)
{
    for (QChar& c : AText)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return AText;
}

} // namespace

TQOROxtReader::TQOROxtReader(TZipFile* AZip)
    : FZip(AZip)
{
}

void TQOROxtReader::ReadOxt()
{
    TQORArrayBuilder<TQORDictInfo> dictionaries;
    const TDictInfoCallback add = [&dictionaries](const TQORDictInfo& AInfo) { dictionaries.Add(AInfo); };

    // One document at a time: TryGetXml drops the previous one before loading the next.
    std::unique_ptr<TOxtXmlDocument> document;
    if (TryGetXml(KDescriptionEntry, document))
        ReadInfo(document->DocumentElement());

    QString registryPath;
    if (TryGetXml(KManifestEntry, document))
        registryPath = ReadManifest(document->DocumentElement());

    if (TryGetXml(registryPath, document)) {
        ReadXcu(document->DocumentElement(), add);
        FDictionaries = dictionaries.ToArray();
    }
}

bool TQOROxtReader::TryGetXml(const QString& AName, std::unique_ptr<TOxtXmlDocument>& ADocument) const
{
    ADocument.reset();
    if (!FZip->HasEntry(AName))
        return false;
    // Reading stops at the document limit: a huge entry is refused before it is decompressed.
    const QByteArray data = FZip->Read(AName, TOxtXmlDocument::KMaxDocumentSize);
    auto document = std::make_unique<TOxtXmlDocument>(AName);
    document->LoadData(data);
    ADocument = std::move(document);
    return true;
}

void TQOROxtReader::ReadInfo(const QDomElement& ARoot)
{
    FFileId = GetChildAttr(ARoot, {QStringLiteral("identifier")}, QStringLiteral("value"));
    FPublisher = GetChildText(ARoot, {QStringLiteral("publisher"), QStringLiteral("name")});
    FVersion = GetChildAttr(ARoot, {QStringLiteral("version")}, QStringLiteral("value"));

    TQORArrayBuilder<TQORDisplayName> names;
    const QDomNode displayName = GetChildNode(ARoot, {QStringLiteral("display-name")});
    for (QDomNode node = displayName.firstChild(); !node.isNull(); node = node.nextSibling())
        if (node.nodeName() == QLatin1String("name"))
            names.Add({GetAttr(node, QStringLiteral("lang")), ElementText(node)});
    FDisplayNames = names.ToArray();
}

QString TQOROxtReader::ReadManifest(const QDomElement& ARoot)
{
    for (QDomNode node = ARoot.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString path = GetAttr(node, QStringLiteral("manifest:full-path"));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Recursion depth is bounded by TOxtXmlDocument::KMaxDepth.
void TQOROxtReader::ReadXcu(const QDomNode& ANode, const TDictInfoCallback& ACallback)
{
    if (GetAttr(ANode, QStringLiteral("oor:op")) == QLatin1String("fuse")) {
        ReadDictionary(ANode, ACallback);
        return;
    }
    for (QDomNode child = ANode.firstChild(); !child.isNull(); child = child.nextSibling())
        ReadXcu(child, ACallback);
}

void TQOROxtReader::ReadDictionary(const QDomNode& ANode, const TDictInfoCallback& ACallback)
{
    TQORDictInfo info;
    QString format;
    info.Name = GetAttr(ANode, QStringLiteral("oor:name"));
    for (QDomNode property = ANode.firstChild(); !property.isNull(); property = property.nextSibling()) {
        const QString key = AsciiLower(GetAttr(property, QStringLiteral("oor:name")));
        const QString value = GetChildText(property, {QStringLiteral("value")});
        if (key == QLatin1String("locations"))
            info.Locations = value;
        else if (key == QLatin1String("locales"))
            info.Locales = ParseLocales(value);
        else if (key == QLatin1String("format"))
            format = value;
    }
    if (TryParseFormat(format, info.Kind))
        ACallback(info);
}

QString TQOROxtReader::GetAttr(const QDomNode& ANode, const QString& AName)
{
    // Non-element nodes (text, comments) have no attributes and read as empty.
    return ANode.toElement().attribute(AName);
}

QDomNode TQOROxtReader::GetChildNode(const QDomNode& ANode, const QStringList& ANames)
{
    QDomNode node = ANode;
    for (const QString& name : ANames) {
        if (node.isNull())
            break;
        node = node.firstChildElement(name);
    }
    return node;
}

QString TQOROxtReader::GetChildText(const QDomNode& ANode, const QStringList& ANames)
{
    return ElementText(GetChildNode(ANode, ANames));
}

QString TQOROxtReader::GetChildAttr(const QDomNode& ANode, const QStringList& ANames, const QString& AAttrName)
{
    return GetAttr(GetChildNode(ANode, ANames), AAttrName);
}

// The text of an element. Registry files often write a string list as "it" items
// (<value><it>%origin%/a.aff</it><it>%origin%/a.dic</it></value>); such a value reads as the items'
// texts joined by one space, which is the form the locations and locales values expect.
// Any other element yields all of its text, as the XML layer delivers it.
QString TQOROxtReader::ElementText(const QDomNode& ANode)
{
    const QDomElement element = ANode.toElement();
    QDomElement item = element.firstChildElement(QStringLiteral("it"));
    if (item.isNull())
        return element.text();
    QStringList items;
    for (; !item.isNull(); item = item.nextSiblingElement(QStringLiteral("it")))
        items.append(item.text());
    return items.join(u' ');
}

QStringList TQOROxtReader::ParseLocales(const QString& AValue)
{
    TQORArrayBuilder<QString> tags;
    qsizetype start = -1; // start of the open tag, -1 while none is open
    for (qsizetype i = 0; i <= AValue.size(); ++i) {
        const bool separator = i == AValue.size() || AValue.at(i).unicode() <= 0x20;
        if (!separator) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            tags.Add(AValue.mid(start, i - start));
            start = -1;
        }
    }
    return tags.ToArray();
}

bool TQOROxtReader::TryParseFormat(const QString& AValue, TQORDictKind& AKind)
{
    if (AValue == QLatin1String("DICT_SPELL")) {
        AKind = TQORDictKind::dkSpell;
        return true;
    }
    if (AValue == QLatin1String("DICT_HYPH")) {
        AKind = TQORDictKind::dkHyph;
        return true;
    }
    return false;
}
