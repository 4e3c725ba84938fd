#pragma once

#include "SpellChecker/TQORDictionary.h"
#include "qorspell_export.h"

#include <QByteArray>

// A hyphenation dictionary: pattern data read from the package, held in memory for as long as
// the engine handle made from it lives.
class QORSPELL_EXPORT TQORHyphDict : public TQORDictionary
{
public:
    using TQORDictionary::TQORDictionary;
    ~TQORHyphDict() override;

    // Archive entry name of the pattern file.
    QString ParseLocations() const;

protected:
    void DoOpen() override;
    void DoClose() override;

private:
    QByteArray FHyph;
};
