/*
 * Keeps a checker's dictionary packages as a collection whose items are always TQORDictFile, since
 * the constructor hands the base a factory that makes only those. The typed accessors just cast
 * what the base returns. SetFileList and SetFromDir rebuild the whole list: clear it, then add and
 * optionally open one item per path, and clear again if anything throws.
 */
#include "SpellChecker/TQORDictFiles.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>

TQORDictFiles::TQORDictFiles(TQORSpellChecker* AOwner)
    : TOwnedCollection(AOwner, [](TCollection* c) -> TCollectionItem* { return new TQORDictFile(c); })
    , FSpellChecker(AOwner)
{
}

// Closed while the dictionary set still exists, so every package's dictionaries leave it.
TQORDictFiles::~TQORDictFiles()
{
    Clear();
}

TQORDictFile* TQORDictFiles::Add()
{
    // The cast holds because every item comes from the factory given in the constructor.
    return static_cast<TQORDictFile*>(AddItem());
}

TQORDictFile* TQORDictFiles::Insert(int AIndex)
{
    return static_cast<TQORDictFile*>(InsertItem(AIndex));
}

TQORDictFile* TQORDictFiles::FindItemID(int AID) const
{
    return static_cast<TQORDictFile*>(TCollection::FindItemID(AID));
}

TQORDictFile* TQORDictFiles::Items(int AIndex) const
{
    return static_cast<TQORDictFile*>(Item(AIndex));
}

QList<QPointer<TQORDictFile>> TQORDictFiles::Snapshot() const
{
    QList<QPointer<TQORDictFile>> items;
    items.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        items.append(Items(i));
    return items;
}

void TQORDictFiles::SetItem(int AIndex, const TQORDictFile* AValue)
{
    if (!AValue)
        throw EConvertError(QStringLiteral("Cannot assign a nil to a TQORDictFile"));
    // Assign copies FileName before Active, so an open source makes this item close and reopen
    // under the source's name.
    Items(AIndex)->Assign(*AValue);
}

void TQORDictFiles::SetFileList(const QStringList& APaths, bool AOpenFiles)
{
    Clear();
    try {
        for (const QString& path : APaths) {
            // Opening runs application code, which may delete the new item: it then is not ours.
            QPointer<TQORDictFile> file = Add();
            file->SetFileName(path);
            if (file)
                file->SetActive(AOpenFiles);
        }
    } catch (...) {
        // Also removes the items added before the failure: with three paths and the second failing
        // to open, the first goes too, and the list ends empty.
        Clear();
        throw;
    }
}

void TQORDictFiles::SetFromDir(const QString& APath, const QString& ASearchPattern, bool AOpenFiles)
{
    const QDir dir(APath);
    // Checked first because entryList on a missing folder returns an empty list, which would
    // quietly clear every item.
    if (!QFileInfo(APath).isDir() || !dir.isReadable())
        throw EFOpenError(QStringLiteral("Cannot read folder \"%1\"").arg(QDir::toNativeSeparators(APath)));
    // Sorted by name, so that a folder gives the same order on every machine.
    const QStringList names = dir.entryList(QStringList{ASearchPattern}, QDir::Files | QDir::Hidden, QDir::Name);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    SetFileList(paths, AOpenFiles);
}
