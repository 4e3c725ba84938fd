#pragma once

#include "platform/TCustomIniFile.h"
#include "platform/TIniSections.h"
#include "qorspell_export.h"

#include <functional>

// An INI store whose content is a TIniSections: reads answer from it, and every write reaches
// it through Apply, which a store that must remember its writes overrides.
class QORSPELL_EXPORT TSectionsIniFile : public TCustomIniFile
{
public:
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void ReadSection(const QString& Section, QStringList& Strings) const override;
    void ReadSections(QStringList& Strings) const override;
    bool SectionExists(const QString& Section) const override;
    bool ValueExists(const QString& Section, const QString& Ident) const override;
    bool CanStoreEntry(const QString& Ident, const QString& Value) const override;
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;

protected:
    using TWrite = std::function<void(TIniSections&)>;

    TSectionsIniFile(const QString& AFileName, TIniSections::TRewrittenPlace APlace);

    // Applies one write to the content; a write the text form cannot hold raises here.
    virtual void Apply(TWrite AWrite);

    TIniSections& Sections() { return FSections; }
    const TIniSections& Sections() const { return FSections; }

private:
    TIniSections FSections;
};
