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

void TQORDictFile::Open()
{
    if (GetActive())
        return;
    TQORSpellChecker* checker = SpellChecker();
    if (!checker)
        throw EConvertError(QStringLiteral("Dictionary file \"%1\" belongs to no spell checker").arg(FFileName));
    try {
        checker->OpenFile(this);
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
        }
    } catch (...) {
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
    const auto done = qScopeGuard([this] { FClosing = false; });
    if (FZip)
        FZip->Close();
    SpellChecker()->CloseFile(this);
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
    Close();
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
    SetFileName(source->FileName());
    SetActive(source->Active());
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
