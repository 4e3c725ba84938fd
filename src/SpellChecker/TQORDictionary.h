#pragma once

#include "OxtReader/TQORDictInfo.h"
#include "SpellChecker/TQORDictLocale.h"
#include "framework/TQORDictKind.h"
#include "qorspell_export.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

class TQORDictFile;
class TQORSpellChecker;

// One dictionary of a package, spelling or hyphenation. It is active when the user chose it
// and really open when it holds an engine handle; the two differ in design mode and when the
// engine gave no handle. Its package file creates it; the dictionary set destroys it.
// A QObject only so that walks over the set can hold QPointers to it, as they do to files.
class QORSPELL_EXPORT TQORDictionary : public QObject
{
    Q_OBJECT

public:
    TQORDictionary(TQORDictFile* ASource, const TQORDictInfo& AInfo);
    ~TQORDictionary() override;

    TQORDictionary(const TQORDictionary&) = delete;
    TQORDictionary& operator=(const TQORDictionary&) = delete;

    void Open();
    void Close();

    TQORDictFile* Source() const { return FSource; }
    TQORDictKind Kind() const { return FKind; }
    const QString& Id() const { return FId; }
    const QString& Name() const { return FName; }
    const QList<TQORDictLocale>& Locales() const { return FLocales; }
    // The scripts its words are written in, from its locales (a spelling dictionary whose
    // locales name no known language tells them from its word list once it is open); empty
    // when they cannot be told.
    const QList<QChar::Script>& Scripts() const { return FScripts; }
    bool Active() const { return FActive; }
    void SetActive(bool AValue);
    void* Handle() const { return FHandle; }

    // The package's FileId, "::" and the name: the id across packages, used by activation by id.
    const QString& FullId() const { return FFullId; }
    bool RealActive() const { return FHandle != nullptr; }
    // The checker of the dictionary's package, kept from creation: the package file may be gone
    // while the dictionary is being destroyed, the checker never is.
    TQORSpellChecker* SpellChecker() const { return FSpellChecker; }

    static QList<TQORDictLocale> InitLocales(const QStringList& ATags);
    // English "Language (Territory)" name of a locale tag; empty when it names no known language.
    static QString LocaleDisplayName(const QString& ATag);

protected:
    // Loads the data into the engine and stores the handle in FHandle; may raise.
    virtual void DoOpen() = 0;
    // Frees the engine handle when there is one.
    virtual void DoClose() = 0;

    TQORDictFile* FSource;
    TQORDictKind FKind;
    QString FFullId;
    QString FId;
    QString FName;
    QList<TQORDictLocale> FLocales;
    QList<QChar::Script> FScripts;
    QString FLocations;
    bool FActive = false;
    void* FHandle = nullptr;

private:
    bool Designing() const;

    TQORSpellChecker* FSpellChecker;
};

// Creates a dictionary of the class that belongs to a kind.
using TQORDictClass = TQORDictionary* (*)(TQORDictFile* ASource, const TQORDictInfo& AInfo);
