#pragma once

#include "SpellChecker/TQORDictFile.h"
#include "platform/TCollection.h"
#include "qorspell_export.h"

#include <QPointer>
#include <QStringList>

class TQORSpellChecker;

// The dictionary packages of a checker, in the order the application gave them.
class QORSPELL_EXPORT TQORDictFiles : public TOwnedCollection
{
    Q_OBJECT

public:
    explicit TQORDictFiles(TQORSpellChecker* AOwner);
    ~TQORDictFiles() override;

    TQORDictFile* Add();
    TQORDictFile* Insert(int AIndex);
    TQORDictFile* FindItemID(int AID) const;
    TQORDictFile* Items(int AIndex) const;
    TQORDictFile* operator[](int AIndex) const { return Items(AIndex); }
    void SetItem(int AIndex, const TQORDictFile* AValue);
    // The items as guarded pointers, for walks that open or close files: those run application
    // code, which may delete items, and a deleted item then reads as null.
    QList<QPointer<TQORDictFile>> Snapshot() const;

    // Replaces all items by one per path, opened at once when asked; all or nothing.
    void SetFileList(const QStringList& APaths, bool AOpenFiles);
    // SetFileList with the files of a folder (not its subfolders) matching a wildcard pattern.
    void SetFromDir(const QString& APath, const QString& ASearchPattern, bool AOpenFiles);

    TQORSpellChecker* SpellChecker() const { return FSpellChecker; }

private:
    TQORSpellChecker* FSpellChecker;
};
