/*
 * Builds shared state for config form tests: it packs the standard packages plus a package c,
 * links the dialog to the checker, and swaps the form's file chooser and error box for lambdas
 * that record what they receive. The lambdas capture this, so the destructor resets both hooks to
 * null before the fixture goes away.
 */
#include "ConfigFormFixture.h"

ConfigFormFixture::ConfigFormFixture()
{
    const PackageFixture::Standard standard = Packages.PackStandard();
    A = standard.a;
    B = standard.b;
    Broken = standard.broken;
    // Package c holds one spelling dictionary, fr_FR, with the word "mot" and two language tags.
    C = Packages.Pack(QStringLiteral("c.oxt"), QStringLiteral("org.test.c"),
                      {{TQORDictKind::dkSpell, QStringLiteral("fr_FR"), {QStringLiteral("mot")},
                        {QStringLiteral("fr-FR"), QStringLiteral("qq-ZZ")}}});
    Dialog->SetSpellChecker(Checker.get());
    TQORConfigFormSeams::ChooseFile = [this](QWidget*, const TQORConfigFormSeams::TFileRequest& ARequest) {
        Requests.append(ARequest);
        // takeFirst removes each answer, so successive calls get successive answers; with none
        // left an empty QString comes back.
        return Choices.isEmpty() ? QString() : Choices.takeFirst();
    };
    TQORConfigFormSeams::ShowError = [this](QWidget*, const QString& AMessage) { Errors.append(AMessage); };
}

ConfigFormFixture::~ConfigFormFixture()
{
    TQORConfigFormSeams::ChooseFile = nullptr;
    TQORConfigFormSeams::ShowError = nullptr;
}

void ConfigFormFixture::AddThreeFiles()
{
    CheckerState::AddFile(*Checker, A, true);
    CheckerState::AddFile(*Checker, B, false);
    CheckerState::AddFile(*Checker, C, true);
}

QStringList ConfigFormFixture::Rows(const QTreeWidget* AView)
{
    QStringList rows;
    for (int i = 0; i < AView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = AView->topLevelItem(i);
        // Column 0's check state gives the trailing 1 or 0; any other state counts as 0.
        rows.append(item->text(0) + u'|' + item->text(1) + u'|' + (item->checkState(0) == Qt::Checked ? u'1' : u'0'));
    }
    return rows;
}

QRect ConfigFormFixture::GeometryIn(const QWidget* AForm, const QWidget* AWidget)
{
    // The widget's top-left corner is mapped into the form's coordinates, and its own size is
    // kept.
    return QRect(AWidget->mapTo(AForm, QPoint(0, 0)), AWidget->size());
}
