#pragma once

#include "qorspell_export.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QtGlobal>

// An XML document of a dictionary package: a DOM without namespace processing, so qualified
// names such as "oor:name" are matched as written. Packages come from anywhere, so loading
// refuses what could exhaust memory or stack; see LoadData. Errors raise EDOMParseError.
class QORSPELL_AUTOTEST_EXPORT TOxtXmlDocument
{
public:
    // Largest document accepted, in bytes as stored; package XML files are a few kilobytes.
    static constexpr qsizetype KMaxDocumentSize = qsizetype(1) * 1024 * 1024;
    // Deepest element nesting accepted (the root element is level 1).
    static constexpr int KMaxDepth = 256;
    // Characters that one entity reference may expand into, nested references included.
    static constexpr int KMaxEntityExpansion = 4096;
    // Characters that all references to entities of the document's own DTD may add together.
    static constexpr qint64 KMaxExpandedText = qint64(16) * 1024 * 1024;
    // Characters of text and attribute values the parser may deliver in all, expanded references
    // and attribute defaults of the DTD included: a small document can repeat a long default in
    // every element.
    static constexpr qint64 KMaxDeliveredText = qint64(4) * 1024 * 1024;
    // Elements and attributes a document may hold: a dense document of empty elements costs the
    // DOM many times its size.
    static constexpr qint64 KMaxNodes = 100000;

    // ASourceName (an archive entry name, say) only appears in error messages.
    explicit TOxtXmlDocument(const QString& ASourceName = {});

    // Parses AData, detecting its encoding from byte-order mark and declaration. A document type
    // declaration is accepted; nothing external is ever fetched.
    void LoadData(const QByteArray& AData);

    const QDomDocument& Document() const { return FDocument; }
    QDomElement DocumentElement() const { return FDocument.documentElement(); }
    const QString& SourceName() const { return FSourceName; }

private:
    void CheckSafe(const QByteArray& AData) const;
    [[noreturn]] void RaiseError(const QString& AMessage, qint64 ALine, qint64 AColumn) const;

    QString FSourceName;
    QDomDocument FDocument;
};
