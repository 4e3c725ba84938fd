#include "SpellChecker/TQORSpellChecker.h"

#include "Hunspell/TQORNHunspell.h"
#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORPersonalWords.h"
#include "framework/TQORArrayBuilder.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QPointer>
#include <QtGlobal>

#include <algorithm>
#include <string>

namespace {

const char* const KNoGlobalSpellChecker = "No global spell checker available";

// [ ] ( ) < > { } ; . , ' " # @ & * ! ^ : - + = / \ ~ ` % | ] $ _
const char16_t KWordSeparators[] = u"[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_";
static_assert(sizeof(KWordSeparators) / sizeof(char16_t) == 33);

// A zero-terminated word as a view; a null word is empty.
QStringView ViewOf(const char16_t* AWord)
{
    return AWord ? QStringView(AWord, qsizetype(std::char_traits<char16_t>::length(AWord))) : QStringView();
}

// Personal words offered before the dictionaries' suggestions.
const qsizetype KPersonalSuggestions = 3;

// The entries of one engine list over the dictionaries, each text once, in order.
QStringList Collect(const QList<TQORDictionary*>& ADicts, THunspellList AEntryPoint, const char16_t* AWord)
{
    TQORArrayBuilder<QString> result;
    for (const TQORDictionary* dict : ADicts) {
        // Copied right away: the list is the engine's and lives only until its next call.
        for (char16_t** entry = AEntryPoint(dict->Handle(), AWord); *entry; ++entry) {
            const QString text = QString::fromUtf16(*entry);
            if (!result.Contains(text))
                result.Add(text);
        }
    }
    return result.ToArray();
}

}

QList<TQORSpellChecker*>* TQORSpellChecker::FSpellCheckers = nullptr;

namespace {

// Checkers may live in different threads (each used by one thread at a time); the process-wide
// list is the one thing they share.
QMutex& SpellCheckersLock()
{
    static QMutex lock;
    return lock;
}

}

TQORSpellChecker::TQORSpellChecker(QObject* AOwner)
    : TQORSpellBase(AOwner)
    , FFiles(std::make_unique<TQORDictFiles>(this))
    , FDicts(std::make_unique<TQORDictionaries>(
          this, [this](TQORDictionary* L, TQORDictionary* R) { return CompareDics(L, R); }))
{
    const QMutexLocker locker(&SpellCheckersLock());
    if (!FSpellCheckers)
        FSpellCheckers = new QList<TQORSpellChecker*>;
    FSpellCheckers->append(this);
}

TQORSpellChecker::~TQORSpellChecker()
{
    {
        const QMutexLocker locker(&SpellCheckersLock());
        FSpellCheckers->removeOne(this);
        if (FSpellCheckers->isEmpty()) {
            delete FSpellCheckers;
            FSpellCheckers = nullptr;
        }
    }
    // Files close while Files() still answers, so handlers and slots that run meanwhile see them.
    FFiles->Clear();
    FFiles.reset();
    FDicts.reset();
}

TQORSpellChecker* TQORSpellChecker::Global()
{
    const QMutexLocker locker(&SpellCheckersLock());
    if (!FSpellCheckers || FSpellCheckers->size() != 1)
        throw EQORSpellChecker(QString::fromLatin1(KNoGlobalSpellChecker));
    return FSpellCheckers->first();
}

TQORNHunspell* TQORSpellChecker::Hunspell()
{
    if (!FHunspell)
        FHunspell = TQORNHunspell::Get();
    return FHunspell;
}

bool TQORSpellChecker::Spell(const char16_t* AWord)
{
    TQORNHunspell* engine = Hunspell();
    const QList<TQORDictionary*>& dicts = FDicts->Spell();
    const qsizetype count = dicts.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (engine->HunspellSpell(dicts.at(i)->Handle(), AWord)) {
            // Words come in runs of one language: ask this dictionary first next time.
            if (i > 0)
                FDicts->PrioritizeSpell(int(i));
            return true;
        }
    }
    // Asked after the dictionaries: a correct word, the common case, costs nothing more.
    return IsOwnWord(ViewOf(AWord));
}

bool TQORSpellChecker::IsOwnWord(QStringView AWord)
{
    if (FIgnored.Contains(AWord))
        return true;
    const TQORPersonalWords* personal = PersonalWords();
    return personal && personal->Contains(AWord);
}

TQORPersonalWords* TQORSpellChecker::PersonalWords()
{
    if (!FUsePersonal)
        return nullptr;
    if (!FPersonalTried) {
        try {
            OpenPersonal(false);
        } catch (const std::exception& e) {
            // Asked from Spell and live checking, which cannot fail: said once, and the list
            // accepts nothing.
            qWarning("%s", e.what());
        }
    }
    return FPersonal.get();
}

void TQORSpellChecker::OpenPersonal(bool AMustExist)
{
    FPersonalTried = true;
    FPersonal.reset();
    if (!FUsePersonal)
        return;
    FPersonal = std::make_unique<TQORPersonalWords>(FPersonalFile);
    // Another application changed the list: any verdict may be stale.
    connect(FPersonal.get(), &TQORPersonalWords::Changed, this, &TQORSpellChecker::Changed);
    FPersonal->Load();
    if (AMustExist && !FPersonalFile.isEmpty() && !QFileInfo::exists(FPersonalFile))
        throw EFOpenError(QStringLiteral("%1: the personal word list does not exist").arg(FPersonalFile));
}

void TQORSpellChecker::SetPersonalWordsFile(const QString& AValue)
{
    if (AValue == FPersonalFile && FPersonalTried)
        return;
    FPersonalFile = AValue;
    FPersonal.reset();
    FPersonalTried = false;
    // A handler of the change may delete the checker.
    const QPointer<TQORSpellChecker> alive(this);
    Changed();
    if (alive)
        OpenPersonal(ComponentState().testFlag(csLoading));
}

void TQORSpellChecker::SetUsePersonalWords(bool AValue)
{
    if (AValue == FUsePersonal)
        return;
    FUsePersonal = AValue;
    FPersonal.reset();
    FPersonalTried = false;
    Changed();
}

void TQORSpellChecker::AcceptedWord(const QString& AWord)
{
    // A handler may delete the checker: the forms after it have no one to tell.
    const QPointer<TQORSpellChecker> alive(this);
    for (const QString& form : TQORWordSet::AcceptedForms(AWord)) {
        if (!alive)
            return;
        Q_EMIT WordAccepted(form);
    }
}

bool TQORSpellChecker::CanAddWord()
{
    const TQORPersonalWords* personal = PersonalWords();
    return personal && personal->Error().isEmpty();
}

TQORPersonalWords* TQORSpellChecker::RequirePersonalWords()
{
    TQORPersonalWords* personal = PersonalWords();
    if (!personal)
        throw EQORSpellChecker(QStringLiteral("The personal word list is off"));
    return personal;
}

void TQORSpellChecker::AddWord(const QString& AWord)
{
    TQORPersonalWords* personal = RequirePersonalWords();
    const QString word = TQORPersonalWords::WordOf(AWord);
    personal->Add(word);
    AcceptedWord(word);
}

// Syncing the file to disk takes longer than a frame; the user sees the underline go first.
void TQORSpellChecker::DoAddWord(const QString& AWord)
{
    TQORPersonalWords* personal = RequirePersonalWords();
    const QString word = TQORPersonalWords::WordOf(AWord);
    personal->AddInBackground(word);
    AcceptedWord(word);
}

void TQORSpellChecker::RemoveWord(const QString& AWord)
{
    TQORPersonalWords* personal = RequirePersonalWords();
    personal->Remove(AWord);
    Changed();
}

void TQORSpellChecker::IgnoreWord(const QString& AWord)
{
    if (FIgnored.Insert(AWord))
        AcceptedWord(AWord);
}

void TQORSpellChecker::ClearIgnored()
{
    if (FIgnored.IsEmpty())
        return;
    FIgnored.Clear();
    Changed();
}

bool TQORSpellChecker::Spell(const QString& AWord)
{
    return Spell(reinterpret_cast<const char16_t*>(AWord.utf16()));
}

// The personal words near AWord come first: a user who taught the checker a word types it
// again more often than any word of the dictionaries.
QStringList TQORSpellChecker::Suggest(const char16_t* AWord)
{
    TQORNHunspell* engine = Hunspell();
    QStringList result;
    if (const TQORPersonalWords* personal = PersonalWords()) {
        const QStringView word = ViewOf(AWord);
        for (QString near : personal->NearMisses(word, KPersonalSuggestions)) {
            // "Qorspel" at a sentence's start wants "Qorspell", also for a listed "qorspell".
            if (!word.isEmpty() && word.front().isUpper() && near.front().isLower())
                near[0] = near.front().toUpper();
            if (!result.contains(near))
                result.append(near);
        }
    }
    for (const QString& suggestion : Collect(FDicts->Suggest(), engine->HunspellSuggest, AWord))
        if (!result.contains(suggestion))
            result.append(suggestion);
    return result;
}

QStringList TQORSpellChecker::Suggest(const QString& AWord)
{
    return Suggest(reinterpret_cast<const char16_t*>(AWord.utf16()));
}

QStringList TQORSpellChecker::Analyze(const QString& AWord)
{
    TQORNHunspell* engine = Hunspell();
    return Collect(FDicts->Analyze(), engine->HunspellAnalyze, reinterpret_cast<const char16_t*>(AWord.utf16()));
}

QStringList TQORSpellChecker::Stem(const QString& AWord)
{
    TQORNHunspell* engine = Hunspell();
    return Collect(FDicts->Stem(), engine->HunspellStem, reinterpret_cast<const char16_t*>(AWord.utf16()));
}

QStringList TQORSpellChecker::Hyphenate(const QString& AWord)
{
    TQORNHunspell* engine = Hunspell();
    TQORArrayBuilder<QString> result;
    const auto* word = reinterpret_cast<const char16_t*>(AWord.utf16());
    for (const TQORDictionary* dict : FDicts->Hyph()) {
        const TQORNHunspell::THyphen* record = engine->HyphenHyphenate(dict->Handle(), word);
        const QString text = record->HyphWord ? QString::fromUtf16(record->HyphWord) : QString();
        if (!result.Contains(text))
            result.Add(text);
    }
    return result.ToArray();
}

void TQORSpellChecker::DoSuggest(const char16_t* AWord, QStringList& AList)
{
    AList.append(Suggest(AWord));
}

bool TQORSpellChecker::DoSpell(const char16_t* AWord)
{
    return Spell(AWord);
}

bool TQORSpellChecker::LinksActive()
{
    return !FDicts->Spell().isEmpty();
}

QString TQORSpellChecker::GetWordSeparators()
{
    return QString::fromUtf16(KWordSeparators);
}

QList<QChar::Script> TQORSpellChecker::GetCheckedScripts()
{
    QList<QChar::Script> scripts;
    for (const TQORDictionary* dict : FDicts->Spell()) {
        if (dict->Scripts().isEmpty())
            return {};
        for (const QChar::Script script : dict->Scripts())
            if (!scripts.contains(script))
                scripts.append(script);
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

void TQORSpellChecker::SetLiveSpellColor(TColor AValue)
{
    if (AValue == FLiveSpellColor)
        return;
    FLiveSpellColor = AValue;
    Changed();
}

void TQORSpellChecker::SetFiles(const TQORDictFiles* AValue)
{
    if (!AValue)
        throw EConvertError(QStringLiteral("Cannot assign a nil to a TQORDictFiles"));
    FFiles->Assign(*AValue);
}

void TQORSpellChecker::OpenFile(TQORDictFile* AFile)
{
    if (FOnOpenFile) {
        // The handler may delete the file; the file's own Open notices and stops.
        const QPointer<TQORDictFile> file = AFile;
        FOnOpenFile(this, AFile, StreamOf(AFile));
        if (!file)
            return;
    }
    std::unique_ptr<QIODevice>& stream = StreamOf(AFile);
    if (stream)
        return;
    // The file's name is put before the message by the file's Open.
    auto file = std::make_unique<QFile>(AFile->FileName());
    if (AFile->FileName().isEmpty() || !file->open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file. %1")
                              .arg(AFile->FileName().isEmpty() ? QStringLiteral("No file name") : file->errorString()));
    stream = std::move(file);
}

void TQORSpellChecker::CloseFile(TQORDictFile* AFile)
{
    // Every step calls the application, which may delete the file item: stop when it has gone.
    const QPointer<TQORDictFile> guard = AFile;
    FDicts->RemoveOf(AFile);
    if (!guard)
        return;
    // The handler sees the file while its stream still exists. Closing happens in destructors
    // too, where an exception would end the process: a failing handler is reported, not raised.
    if (FOnCloseFile) {
        try {
            FOnCloseFile(this, AFile);
        } catch (const std::exception& e) {
            qWarning("OnCloseFile failed for \"%s\": %s", qPrintable(AFile->FileName()), e.what());
        } catch (...) {
            qWarning("OnCloseFile failed for \"%s\"", qPrintable(AFile->FileName()));
        }
        if (!guard)
            return;
    }
    StreamOf(AFile).reset();
}

std::unique_ptr<QIODevice>& TQORSpellChecker::StreamOf(TQORDictFile* AFile)
{
    return AFile->StreamSlot({});
}

int32_t TQORSpellChecker::CompareDics(TQORDictionary* L, TQORDictionary* R)
{
    if (FOnCompareDicts) {
        int32_t result = 0;
        FOnCompareDicts(this, L, R, result);
        return result;
    }
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator.compare(L->Name(), R->Name());
}

// Opening and closing notify the application, whose handlers may open, close or delete files
// and so destroy dictionaries: both walks go over guarded snapshots and skip what has gone.
void TQORSpellChecker::OpenAll(bool AFiles, TQORDictKinds ADicts)
{
    if (AFiles)
        for (const QPointer<TQORDictFile>& file : FFiles->Snapshot())
            if (file)
                file->Open();
    for (const QPointer<TQORDictionary>& dict : FDicts->Snapshot())
        if (dict && ADicts.Contains(dict->Kind()))
            dict->Open();
}

void TQORSpellChecker::CloseAll(bool AFiles, TQORDictKinds ADicts)
{
    if (AFiles)
        for (const QPointer<TQORDictFile>& file : FFiles->Snapshot())
            if (file)
                file->Close();
    for (const QPointer<TQORDictionary>& dict : FDicts->Snapshot())
        if (dict && ADicts.Contains(dict->Kind()))
            dict->Close();
}

QList<TQORDictionary*> TQORSpellChecker::Dictionaries() const
{
    return FDicts->All();
}

TQORDictionary* TQORSpellChecker::Dictionaries(const QString& AFileId, const QString& AId) const
{
    return FDicts->Find(AFileId, AId);
}

QList<TQORDictionary*> TQORSpellChecker::Dictionaries(TQORDictKinds AKinds, bool AActiveOnly) const
{
    return FDicts->Find(AKinds, AActiveOnly);
}

bool TQORSpellChecker::HasActiveDicts(TQORDictKinds AKinds) const
{
    return FDicts->HasActive(AKinds);
}

void TQORSpellChecker::DefineProperties(TFiler& Filer)
{
    TQORSpellBase::DefineProperties(Filer);
    FDicts->DefineProperties(Filer);
}
