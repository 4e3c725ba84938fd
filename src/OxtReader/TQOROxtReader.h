#pragma once

#include "OxtReader/TQORDictInfo.h"
#include "framework/TQORDictKind.h"
#include "qorspell_export.h"

#include <QDomNode>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TZipFile;
class TOxtXmlDocument;
class QDomElement;

// Reads the description, manifest and dictionary registry of one open .oxt package.
// The archive is borrowed and must stay open until ReadOxt returns; data files are never read.
class QORSPELL_EXPORT TQOROxtReader
{
public:
    using TDictInfoCallback = std::function<void(const TQORDictInfo&)>;

    explicit TQOROxtReader(TZipFile* AZip);

    // Parse errors of an entry (EDOMParseError) and archive errors (EZipException) pass out;
    // fields filled before the failure keep their values.
    void ReadOxt();

    const QString& FileId() const { return FFileId; }
    const QString& Publisher() const { return FPublisher; }
    const QString& Version() const { return FVersion; }
    const QList<TQORDisplayName>& DisplayNames() const { return FDisplayNames; }
    const QList<TQORDictInfo>& Dictionaries() const { return FDictionaries; }

    // Building blocks, public for their own tests. A node path steps to the first child element
    // of each name in turn.
    static QString GetAttr(const QDomNode& ANode, const QString& AName);
    static QDomNode GetChildNode(const QDomNode& ANode, const QStringList& ANames);
    static QString GetChildText(const QDomNode& ANode, const QStringList& ANames);
    static QString GetChildAttr(const QDomNode& ANode, const QStringList& ANames, const QString& AAttrName);
    static QString ElementText(const QDomNode& ANode);
    static QStringList ParseLocales(const QString& AValue);
    static bool TryParseFormat(const QString& AValue, TQORDictKind& AKind);

private:
    bool TryGetXml(const QString& AName, std::unique_ptr<TOxtXmlDocument>& ADocument) const;
    void ReadInfo(const QDomElement& ARoot);
    static QString ReadManifest(const QDomElement& ARoot);
    static void ReadXcu(const QDomNode& ANode, const TDictInfoCallback& ACallback);
    static void ReadDictionary(const QDomNode& ANode, const TDictInfoCallback& ACallback);

    TZipFile* FZip;
    QString FVersion;
    QString FPublisher;
    QString FFileId;
    QList<TQORDisplayName> FDisplayNames;
    QList<TQORDictInfo> FDictionaries;
};
