#include "SpellChecker/TQORDictFile.h"

#include "OxtReader/TQOROxtReader.h"
#include "SpellChecker/TQORDictFiles.h"
#include "SpellChecker/TQORDictionaries.h"
#include "SpellChecker/TQORHyphDict.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellChecker/TQORSpellDict.h"
#include "platform/Exception.h"
#include "platform/TZipFile.h"

#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>

namespace {

template <typename TDict>
TQORDictionary* CreateDict(TQORDictFile* ASource, const TQORDictInfo& AInfo)
{
    return new TDict(ASource, AInfo);
}

// The dictionary class of each kind a package can declare.
TQORDictClass DictClassOf(TQORDictKind AKind)
{
    switch (AKind) {
    case TQORDictKind::dkSpell:
        return &CreateDict<TQORSpellDict>;
    case TQORDictKind::dkHyph:
        return &CreateDict<TQORHyphDict>;
    }
    return nullptr;
}

}

TQORDictFile::TQORDictFile(TCollection* ACollection)
    : TCollectionItem(ACollection)
{
}

TQORDictFile::~TQORDictFile()
{
    Close();
}

TQORSpellChecker* TQORDictFile::SpellChecker() const
{
    const auto* files = qobject_cast<const TQORDictFiles*>(Collection());
    return files ? files->SpellChecker() : nullptr;
}

// Opening calls the application (OnOpenFile, the comparison of OnCompareDicts, change
// notifications), which may close, reopen or delete this file meanwhile. After each call the
// open goes on only if this file still exists and no close intervened; otherwise the close has
// already removed whatever this open had added.
void TQORDictFile::Open()
{
    if (GetActive())
        return;
    TQORSpellChecker* checker = SpellChecker();
    if (!checker)
        throw EConvertError(QStringLiteral("Dictionary file \"%1\" belongs to no spell checker").arg(FFileName));
    const QPointer<TQORDictFile> self = this;
    const QString fileName = FFileName;
    const quint64 serial = ++FOpenSerial;
    const auto interrupted = [&] { return !self || FOpenSerial != serial || !GetActive(); };
    try {
        checker->OpenFile(this);
        if (!self || FOpenSerial != serial)
            return;
        FZip = std::make_unique<TZipFile>();
        FZip->Open(FStream.get());
        TQOROxtReader reader(FZip.get());
        reader.ReadOxt();
        FFileId = reader.FileId();
        FPublisher = reader.Publisher();
        FVersion = reader.Version();
        InitDisplayName(reader.DisplayNames(), FDisplayName);
        for (const TQORDictInfo& info : reader.Dictionaries()) {
            const TQORDictClass dictClass = DictClassOf(info.Kind);
            if (!dictClass)
                continue;
            // The set owns it from the moment it is appended, also when sorting then fails.
            checker->DictSet().Add(dictClass(this, info));
            if (interrupted())
                return;
        }
    } catch (Exception& e) {
        e.PrefixMessage(fileName + QLatin1String(": "));
        if (self && FOpenSerial == serial)
            Close();
        throw;
    } catch (...) {
        if (self && FOpenSerial == serial)
            Close();
        throw;
    }
}

void TQORDictFile::Close()
{
    // Closing calls the application (OnCloseFile, change notifications); a nested Close from
    // there finds the file closing already.
    if (FClosing)
        return;
    if (!GetActive()) {
        FZip.reset();
        return;
    }
    FClosing = true;
    ++FOpenSerial;
    const QPointer<TQORDictFile> self = this;
    const auto done = qScopeGuard([this, &self] {
        if (self)
            FClosing = false;
    });
    if (FZip)
        FZip->Close();
    // The application may delete this file from a handler while it closes; the destructor then
    // released everything.
    SpellChecker()->CloseFile(this);
    if (!self)
        return;
    FZip.reset();
    FStream.reset();
    FFileId.clear();
    FPublisher.clear();
    FVersion.clear();
    FDisplayName.clear();
}

void TQORDictFile::SetFileName(const QString& AValue)
{
    if (AValue == FFileName)
        return;
    const QPointer<TQORDictFile> self = this;
    Close();
    if (self)
        FFileName = AValue;
}

void TQORDictFile::SetActive(bool AValue)
{
    if (AValue == GetActive())
        return;
    if (AValue)
        Open();
    else
        Close();
}

void TQORDictFile::Assign(const TCollectionItem& ASource)
{
    const auto* source = qobject_cast<const TQORDictFile*>(&ASource);
    if (!source) {
        TCollectionItem::Assign(ASource);
        return;
    }
    // Either item may be deleted by a handler that runs while this one closes.
    const QPointer<const TQORDictFile> guardedSource = source;
    const QPointer<TQORDictFile> self = this;
    const bool active = source->Active();
    SetFileName(source->FileName());
    if (self)
        SetActive(guardedSource ? guardedSource->Active() : active);
}

void TQORDictFile::InitDisplayName(const QList<TQORDisplayName>& ANames, QString& AResult)
{
    AResult = DisplayNameFor(ANames, QLocale::system().name());
}

QString TQORDictFile::DisplayNameFor(const QList<TQORDisplayName>& ANames, const QString& ALocaleName)
{
    // The language part of "de_DE" or "fil-PH": taking a fixed two characters would pick the
    // wrong entry for three-letter language codes.
    const qsizetype cut = ALocaleName.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    const QString language = cut < 0 ? ALocaleName : ALocaleName.left(cut);
    for (const QString& wanted : {language, QStringLiteral("en")}) {
        for (const TQORDisplayName& name : ANames)
            if (!wanted.isEmpty() && name.LangTag.compare(wanted, Qt::CaseInsensitive) == 0)
                return name.DisplayName;
    }
    return ANames.isEmpty() ? QString() : ANames.first().DisplayName;
}
