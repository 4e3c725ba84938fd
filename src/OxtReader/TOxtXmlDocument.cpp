#include "OxtReader/TOxtXmlDocument.h"

#include "platform/Exception.h"

#include <QXmlStreamReader>

// Qt's XML layer never fetches anything: an external DTD or external entity is recorded and left
// unresolved, so its references expand to nothing. What remains dangerous in a hostile document
// is handled here:
// - Entity expansion. QXmlStreamReader caps what one reference expands into (the limit is set
//   explicitly so it is ours, not a library default), which stops "billion laughs". It does not
//   cap how often a document repeats a reference, and it collects a whole text or attribute value
//   in memory before reporting it, so a large entity referenced millions of times would be built
//   before anyone could count it. When the document declares entities of its own, every "&" is
//   therefore counted as a possible reference up to the per-reference cap, and the document is
//   refused when that bound exceeds KMaxExpandedText. Documents without their own entities (the
//   usual case) are not restricted: predefined and character references only shrink.
// - Nesting. QDomDocument copes badly with very deep trees (a million levels take minutes) and
//   the package reader walks the tree recursively, so the depth is checked by a streaming pass
//   before any DOM is built.
// - Amplification without entities. Attribute defaults declared in the DTD are copied into every
//   element that omits the attribute, and a dense run of empty elements costs the DOM far more
//   than its bytes; the same pass counts the characters the parser delivers and the elements and
//   attributes, and refuses documents beyond KMaxDeliveredText or KMaxNodes.

namespace {

bool DeclaresEntityText(const QXmlStreamReader& AReader)
{
    const auto declarations = AReader.entityDeclarations();
    for (const QXmlStreamEntityDeclaration& declaration : declarations)
        if (!declaration.value().isEmpty())
            return true;
    return false;
}

// Both passes must see the document alike. Prefixes are plain parts of names here, so a prefix
// without a namespace declaration is no error.
void Configure(QXmlStreamReader& AReader)
{
    AReader.setNamespaceProcessing(false);
    AReader.setEntityExpansionLimit(TOxtXmlDocument::KMaxEntityExpansion);
}

} // namespace

TOxtXmlDocument::TOxtXmlDocument(const QString& ASourceName)
    : FSourceName(ASourceName)
{
}

void TOxtXmlDocument::RaiseError(const QString& AMessage, qint64 ALine, qint64 AColumn) const
{
    QString where = FSourceName.isEmpty() ? QStringLiteral("XML document")
                                          : QStringLiteral("XML document \"%1\"").arg(FSourceName);
    if (ALine > 0)
        where += QStringLiteral(", line %1, column %2").arg(ALine).arg(AColumn);
    throw EDOMParseError(QStringLiteral("%1: %2").arg(where, AMessage));
}

void TOxtXmlDocument::CheckSafe(const QByteArray& AData) const
{
    if (AData.size() > KMaxDocumentSize)
        RaiseError(QStringLiteral("larger than %1 bytes").arg(KMaxDocumentSize), 0, 0);

    QXmlStreamReader reader(AData);
    Configure(reader);
    int depth = 0;
    qint64 nodes = 0;
    qint64 delivered = 0;
    const auto count = [&](qint64 ANodes, qint64 ACharacters) {
        nodes += ANodes;
        delivered += ACharacters;
        if (nodes > KMaxNodes)
            RaiseError(QStringLiteral("more than %1 elements and attributes").arg(KMaxNodes), reader.lineNumber(),
                       reader.columnNumber());
        if (delivered > KMaxDeliveredText)
            RaiseError(QStringLiteral("more than %1 characters of text and attribute values").arg(KMaxDeliveredText),
                       reader.lineNumber(), reader.columnNumber());
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (DeclaresEntityText(reader) && qint64(AData.count('&')) * KMaxEntityExpansion > KMaxExpandedText)
                RaiseError(QStringLiteral("too many references to the document's own entities"),
                           reader.lineNumber(), reader.columnNumber());
            break;
        case QXmlStreamReader::StartElement: {
            if (++depth > KMaxDepth)
                RaiseError(QStringLiteral("elements nested deeper than %1 levels").arg(KMaxDepth),
                           reader.lineNumber(), reader.columnNumber());
            const QXmlStreamAttributes attributes = reader.attributes();
            qint64 characters = 0;
            for (const QXmlStreamAttribute& attribute : attributes)
                characters += attribute.value().size();
            count(1 + attributes.size(), characters);
            break;
        }
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            count(1, reader.text().size());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        RaiseError(reader.errorString(), reader.lineNumber(), reader.columnNumber());
}

void TOxtXmlDocument::LoadData(const QByteArray& AData)
{
    FDocument.clear();
    CheckSafe(AData);

    QXmlStreamReader reader(AData);
    Configure(reader);
    QString message;
    int line = 0;
    int column = 0;
    if (!FDocument.setContent(&reader, false, &message, &line, &column)) {
        FDocument.clear();
        RaiseError(message, line, column);
    }
}
