#pragma once

#include "FormDriver.h"
#include "PackageFixture.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "SpellConfig/TQORConfigFormSeams.h"
#include "SpellDialogs/TQORSpellConfigDialog.h"

#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <memory>

// A checker with three packages, a dialog linked to it, and the form's file chooser and error
// box replaced by scripted answers that are recorded.
class ConfigFormFixture
{
public:
    ConfigFormFixture();
    ~ConfigFormFixture();

    PackageFixture Packages;
    // a.oxt: en_US (spelling, en-US) and hyph_en (hyphenation); b.oxt: de_DE (de-DE); c.oxt:
    // fr_FR (fr-FR and a tag without a name); broken.oxt is no archive.
    QString A, B, C, Broken;
    std::unique_ptr<TQORSpellChecker> Checker = std::make_unique<TQORSpellChecker>();
    std::unique_ptr<TQORSpellConfigDialog> Dialog = std::make_unique<TQORSpellConfigDialog>();

    // What the chooser answers, one answer per call (empty: cancel), and what it was asked.
    QStringList Choices;
    QList<TQORConfigFormSeams::TFileRequest> Requests;
    QStringList Errors;

    // Files a, b and c, a and c open.
    void AddThreeFiles();

    static QTreeWidget* View(QDialog* AForm, const char* AName) { return AForm->findChild<QTreeWidget*>(AName); }
    static QPushButton* Button(QDialog* AForm, const char* AName) { return AForm->findChild<QPushButton*>(AName); }
    static QWidget* Widget(QDialog* AForm, const char* AName) { return AForm->findChild<QWidget*>(AName); }
    // Each row as "caption|second column|0 or 1".
    static QStringList Rows(const QTreeWidget* AView);
    // Where a widget lies in the form.
    static QRect GeometryIn(const QWidget* AForm, const QWidget* AWidget);
};
