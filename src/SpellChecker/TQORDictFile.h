#pragma once

#include "OxtReader/TQORDictInfo.h"
#include "platform/TCollection.h"
#include "qorspell_export.h"

#include <QIODevice>
#include <QString>
#include <memory>

class TQORSpellChecker;
class TZipFile;

// One dictionary package of a checker. While open it owns the package's stream and the archive
// over it, knows the package's identity and has put one dictionary per declared dictionary
// into the checker's dictionary set.
class QORSPELL_EXPORT TQORDictFile : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)

public:
    explicit TQORDictFile(TCollection* ACollection);
    ~TQORDictFile() override;

    // All or nothing: a failure closes the file again and is raised unchanged.
    void Open();
    void Close();

    const QString& FileName() const { return FFileName; }
    // A new name (compared case-sensitively) closes the file; it is not reopened.
    void SetFileName(const QString& AValue);
    bool GetActive() const { return FStream != nullptr; }
    bool Active() const { return GetActive(); }
    void SetActive(bool AValue);

    const QString& FileId() const { return FFileId; }
    const QString& Publisher() const { return FPublisher; }
    const QString& Version() const { return FVersion; }
    const QString& DisplayName() const { return FDisplayName; }

    TQORSpellChecker* SpellChecker() const;
    // The open package archive; null while closed.
    TZipFile* Zip() const { return FZip.get(); }

    // Copies FileName and Active.
    void Assign(const TCollectionItem& ASource) override;

    // The display name for the user's language, else the English one, else the first.
    static void InitDisplayName(const QList<TQORDisplayName>& ANames, QString& AResult);
    static QString DisplayNameFor(const QList<TQORDisplayName>& ANames, const QString& ALocaleName);

    // The stream slot, which the checker fills when the file opens and empties when it closes
    // (TQORSpellChecker::StreamOf); only the checker can make the key.
    class TStreamKey
    {
        friend class TQORSpellChecker;
        TStreamKey() = default;
    };
    std::unique_ptr<QIODevice>& StreamSlot(TStreamKey) { return FStream; }

protected:
    void BeforeDestruction() override { Close(); }

private:
    std::unique_ptr<QIODevice> FStream;
    std::unique_ptr<TZipFile> FZip;
    QString FFileName;
    QString FFileId;
    QString FPublisher;
    QString FVersion;
    QString FDisplayName;
    bool FClosing = false;
    // Advanced by every open and close, so that an open can tell that a handler closed the file
    // under it.
    quint64 FOpenSerial = 0;
};
