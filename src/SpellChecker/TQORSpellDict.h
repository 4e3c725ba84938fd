#pragma once

#include "SpellChecker/TQORDictionary.h"
#include "qorspell_export.h"

#include <QByteArray>

// A spelling dictionary: affix and word-list data read from the package, held in memory for as
// long as the engine handle made from them lives.
class QORSPELL_EXPORT TQORSpellDict : public TQORDictionary
{
public:
    using TQORDictionary::TQORDictionary;
    ~TQORSpellDict() override;

    // Archive entry names of the affix and the word-list file.
    void ParseLocations(QString& AAffix, QString& ADict) const;

protected:
    void DoOpen() override;
    void DoClose() override;

private:
    QByteArray FAffix;
    QByteArray FDict;
};
