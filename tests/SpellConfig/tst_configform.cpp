/*
 * Drives the settings form of the spell configuration dialog through ConfigFormFixture. Each test
 * arms FormDriver::WhenShown with actions on the live form, calls Execute, and then compares the
 * checker's file states, the recorded chooser requests and the collected errors. Widgets are found
 * by the object names of panels, views and buttons. Rows are compared as
 * caption|path-or-languages|check-state strings built by ConfigFormFixture::Rows. The data slots
 * pair each user action or hostile handler scenario with the expected Execute result, file states
 * and row counts. The anonymous helpers shorten row lookup, selection and checking.
 */
#include "ConfigFormFixture.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>
#include <map>

namespace {

// "name=1" per file of the checker, the names without their folders.
QStringList FileStates(const TQORSpellChecker& AChecker)
{
    // Each entry is a path followed by =state; QFileInfo::fileName keeps what follows the last
    // slash, so a folder path ending in a.oxt=1 becomes a.oxt=1.
    QStringList states;
    for (const QString& state : CheckerState::FileStates(AChecker))
        states.append(QFileInfo(state).fileName());
    return states;
}

// Returns null past the last row, as QTreeWidget::topLevelItem does.
QTreeWidgetItem* Row(QDialog* AForm, const char* AView, int AIndex)
{
    return ConfigFormFixture::View(AForm, AView)->topLevelItem(AIndex);
}

// Setting the current item also selects it; tests use this both to enable Remove and to make the
// form refresh its lists.
void Select(QDialog* AForm, int ARow)
{
    QTreeWidget* files = ConfigFormFixture::View(AForm, "FilesView");
    files->setCurrentItem(files->topLevelItem(ARow));
}

// Sets column 0's check state directly, as a click on the box would; the form takes the change as
// switching that file or dictionary.
void SetChecked(QTreeWidgetItem* AItem, bool AChecked)
{
    AItem->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Each slot owns its ConfigFormFixture, so the checker, the packages and the recorded requests
// start fresh for every data row.
class tst_ConfigForm : public QObject
{
    Q_OBJECT

private slots:
    void layoutAt96Dpi();
    void layoutFollowsResize();
    void showFilesFalse();
    void caption_data();
    void caption();
    void executeResult_data();
    void executeResult();
    void rowsAfterRemovingFirst();
    void filters_data();
    void filters();
    void removeFollowsSelection();
    void noInPlaceEditing();
    void keyboardOnly();
    void fileChooserRequests();
    void languagesColumn();
    void hostileHandlers_data();
    void hostileHandlers();
};

// The offscreen screen's logical dpi is 96, so the figures are the design pixels.
void tst_ConfigForm::layoutAt96Dpi()
{
    // a and c are open and b is closed, as the expected rows below show.
    ConfigFormFixture f;
    f.AddThreeFiles();
    FormDriver::WhenShown([&](QDialog* form) {
        // The geometries below hold only at 96 dpi, so this is checked first.
        QCOMPARE(form->logicalDpiY(), 96);
        QCOMPARE(form->size(), QSize(509, 315));
        QCOMPARE(form->windowTitle(), QStringLiteral("Spelling check settings"));
        // Rectangles are in the form's coordinates, so the button column starts after the
        // 399-pixel client panel: 399 + 4 = 403.
        const std::map<const char*, QRect> geometries = {
            {"ClientPanel", {0, 0, 399, 315}},   {"FilesPanel", {0, 0, 399, 129}},   {"FilesView", {8, 8, 383, 121}},
            {"DictsView", {8, 137, 383, 170}},   {"ButtonsPanel", {399, 0, 110, 315}}, {"AddButton", {403, 8, 94, 25}},
            {"RemoveButton", {403, 39, 94, 25}}, {"CloseButton", {403, 282, 94, 25}},
        };
        for (const auto& [name, rect] : geometries) {
            // QVERIFY2 returns from the lambda on a missing widget before it is used.
            QWidget* widget = ConfigFormFixture::Widget(form, name);
            QVERIFY2(widget, name);
            QVERIFY2(widget->isVisible(), name);
            QCOMPARE(ConfigFormFixture::GeometryIn(form, widget), rect);
        }
        QTreeWidget* files = ConfigFormFixture::View(form, "FilesView");
        QTreeWidget* dicts = ConfigFormFixture::View(form, "DictsView");
        QCOMPARE(files->headerItem()->text(0), QStringLiteral("Dictionary files"));
        QCOMPARE(files->headerItem()->text(1), QStringLiteral("Path"));
        QCOMPARE(dicts->headerItem()->text(0), QStringLiteral("Dictionaries"));
        QCOMPARE(dicts->headerItem()->text(1), QStringLiteral("Languages"));
        QCOMPARE(files->columnWidth(0), 150);
        QCOMPARE(dicts->columnWidth(0), 150);
        QVERIFY(!files->rootIsDecorated());
        QVERIFY(!dicts->rootIsDecorated());
        QCOMPARE(ConfigFormFixture::Button(form, "AddButton")->text(), QStringLiteral("Add"));
        QCOMPARE(ConfigFormFixture::Button(form, "RemoveButton")->text(), QStringLiteral("Remove"));
        QCOMPARE(ConfigFormFixture::Button(form, "CloseButton")->text(), QStringLiteral("Close"));
        // Every control can be named by assistive technology.
        for (const char* name : {"FilesView", "DictsView", "AddButton", "RemoveButton", "CloseButton"})
            QVERIFY2(!ConfigFormFixture::Widget(form, name)->accessibleName().isEmpty(), name);
        // Each row is caption|path|check state; b is closed, so it ends in 0.
        QCOMPARE(ConfigFormFixture::Rows(files),
                 QStringList({"a.oxt|" + f.A + "|1", "b.oxt|" + f.B + "|0", "c.oxt|" + f.C + "|1"}));
    });
    // The action only reads the form, so Execute reports no change.
    QVERIFY(!f.Dialog->Execute());
}

// The file band keeps its height, the dictionary list and the button column's gap take the rest,
// Close stays at the bottom; the window does not shrink below a usable size.
void tst_ConfigForm::layoutFollowsResize()
{
    // No files are added; only the geometry is checked.
    ConfigFormFixture f;
    FormDriver::WhenShown([&](QDialog* form) {
        form->resize(700, 500);
        // QTRY waits for the layout to follow the resize; the right column stays 106 pixels from
        // the edge, 700 - 106 = 594, and Close 33 pixels from the bottom, 500 - 33 = 467.
        QTRY_COMPARE(ConfigFormFixture::GeometryIn(form, ConfigFormFixture::Widget(form, "CloseButton")),
                     QRect(594, 467, 94, 25));
        // The files view keeps its height of 121 and takes the 191 extra pixels of width: 383 +
        // 191 = 574.
        QCOMPARE(ConfigFormFixture::GeometryIn(form, ConfigFormFixture::Widget(form, "FilesView")), QRect(8, 8, 574, 121));
        // The dictionary list takes the 185 extra pixels of height: 170 + 185 = 355.
        QCOMPARE(ConfigFormFixture::GeometryIn(form, ConfigFormFixture::Widget(form, "DictsView")), QRect(8, 137, 574, 355));
        QCOMPARE(ConfigFormFixture::GeometryIn(form, ConfigFormFixture::Widget(form, "AddButton")), QRect(594, 8, 94, 25));
        QVERIFY(form->minimumWidth() >= 300 && form->minimumWidth() <= 509);
        QVERIFY(form->minimumHeight() >= 200 && form->minimumHeight() <= 315);
        // A size below the minimum is clamped to minimumSize.
        form->resize(10, 10);
        QCOMPARE(form->size(), form->minimumSize());
        QVERIFY(ConfigFormFixture::Widget(form, "DictsView")->height() > 60);
    });
    // Only the layout is checked here, so the result is not read.
    f.Dialog->Execute();
}

// Without the file panel the dictionary list fills the left area and still switches
// dictionaries.
void tst_ConfigForm::showFilesFalse()
{
    ConfigFormFixture f;
    f.AddThreeFiles();
    // Set before Execute, so the form is built without the file panel and its buttons.
    f.Dialog->SetShowFiles(false);
    FormDriver::WhenShown([&](QDialog* form) {
        for (const char* name : {"FilesPanel", "AddButton", "RemoveButton"})
            QVERIFY2(!ConfigFormFixture::Widget(form, name)->isVisible(), name);
        QVERIFY(ConfigFormFixture::Widget(form, "CloseButton")->isVisible());
        // The dictionary list moves up into the file band: it starts at y = 8 and gains the 129
        // pixels the band and its gap took, 170 + 129 = 299.
        QCOMPARE(ConfigFormFixture::GeometryIn(form, ConfigFormFixture::Widget(form, "DictsView")), QRect(8, 8, 383, 299));
        QCOMPARE(ConfigFormFixture::GeometryIn(form, ConfigFormFixture::Widget(form, "CloseButton")),
                 QRect(403, 282, 94, 25));
        // de_DE of b is not there (b is closed); the set is sorted by name.
        QCOMPARE(ConfigFormFixture::View(form, "DictsView")->topLevelItem(0)->text(0), QStringLiteral("en_US"));
        SetChecked(Row(form, "DictsView", 0), true);
        QCOMPARE(Row(form, "DictsView", 0)->checkState(0), Qt::Checked);
    });
    // Checking a dictionary is a change, so Execute returns true.
    QVERIFY(f.Dialog->Execute());
    QCOMPARE(CheckerState::ActiveIds(*f.Checker), QStringList({"org.test.a::en_US"}));
}

void tst_ConfigForm::caption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("set") << QStringLiteral("Dictionaries of the editor") << QStringLiteral("Dictionaries of the editor");
    // An empty caption falls back to the form's own default title.
    QTest::newRow("empty") << QString() << QStringLiteral("Spelling check settings");
}

void tst_ConfigForm::caption()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    ConfigFormFixture f;
    f.Dialog->SetCaption(caption);
    QString shown;
    // The action only reads the title; WhenShown closes the form afterwards.
    FormDriver::WhenShown([&](QDialog* form) { shown = form->windowTitle(); });
    f.Dialog->Execute();
    QCOMPARE(shown, title);
}

// What each user action does to the checker, and whether Execute reports a change. The checker
// starts with a (open), b (closed) and c (open).
void tst_ConfigForm::executeResult_data()
{
    // action is a keyword that executeResult matches; errors is the number of messages the fixture
    // collected.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("errors");
    const QStringList unchanged = {"a.oxt=1", "b.oxt=0", "c.oxt=1"};
    QTest::newRow("nothing") << "none" << false << unchanged << 0;
    QTest::newRow("select and deselect") << "select" << false << unchanged << 0;
    QTest::newRow("check a file") << "check file" << true << QStringList{"a.oxt=1", "b.oxt=1", "c.oxt=1"} << 0;
    QTest::newRow("uncheck a file") << "uncheck file" << true << QStringList{"a.oxt=0", "b.oxt=0", "c.oxt=1"} << 0;
    QTest::newRow("check a dictionary") << "check dict" << true << unchanged << 0;
    QTest::newRow("add") << "add d" << true << QStringList{"a.oxt=1", "b.oxt=0", "c.oxt=1", "d.oxt=1"} << 0;
    // A failed add still reports a change and one error, but leaves no new entry behind.
    QTest::newRow("add fails") << "add broken" << true << unchanged << 1;
    QTest::newRow("add cancelled") << "add cancel" << false << unchanged << 0;
    QTest::newRow("add refused") << "add refused" << false << unchanged << 0;
    QTest::newRow("remove") << "remove" << true << QStringList{"b.oxt=0", "c.oxt=1"} << 0;
    QTest::newRow("remove refused") << "remove refused" << false << unchanged << 0;
    // Re-pointing replaces b's file in place, so d takes the second position and is open.
    QTest::newRow("re-point") << "repoint d" << true << QStringList{"a.oxt=1", "d.oxt=1", "c.oxt=1"} << 0;
    // A failed re-point keeps the entry under the new name, closed.
    QTest::newRow("re-point fails") << "repoint broken" << true << QStringList{"a.oxt=1", "broken.oxt=0", "c.oxt=1"} << 1;
    // broken is added closed before the form shows; checking it fails and leaves it closed as the
    // fourth entry.
    QTest::newRow("check fails") << "check broken" << true << QStringList{"a.oxt=1", "b.oxt=0", "c.oxt=1", "broken.oxt=0"} << 1;
}

void tst_ConfigForm::executeResult()
{
    QFETCH(QString, action);
    QFETCH(bool, result);
    QFETCH(QStringList, states);
    QFETCH(int, errors);
    ConfigFormFixture f;
    f.AddThreeFiles();
    // d holds one spell dictionary, so an open d adds one row to the dictionary list.
    const QString d = f.Packages.Pack(QStringLiteral("d.oxt"), QStringLiteral("org.test.d"),
                                      {{TQORDictKind::dkSpell, QStringLiteral("nl_NL"), {QStringLiteral("woord")}, {QStringLiteral("nl-NL")}}});
    if (action == u"check broken")
        CheckerState::AddFile(*f.Checker, f.Broken, false);
    // Both hooks refuse, which blocks whichever of add refused or remove refused this row
    // performs.
    if (action.endsWith(u"refused")) {
        f.Dialog->SetOnAddFile([](QObject*, const QString&, bool& Allow) { Allow = false; });
        f.Dialog->SetOnRemoveFile([](QObject*, TQORDictFile*, bool& Allow) { Allow = false; });
    }
    // The chooser's only answer: d for rows ending in " d", the broken package for rows ending in
    // broken, and a null QString for every other row.
    f.Choices = {action.endsWith(u" d") ? d : action.endsWith(u"broken") ? f.Broken : QString()};
    QStringList dictRows;
    FormDriver::WhenShown([&](QDialog* form) {
        if (action == u"select") {
            // Selecting row 1 enables Remove; clearing the selection again must leave the checker
            // as it was.
            Select(form, 1);
            QVERIFY(ConfigFormFixture::Button(form, "RemoveButton")->isEnabled());
            ConfigFormFixture::View(form, "FilesView")->clearSelection();
        } else if (action == u"check file") {
            SetChecked(Row(form, "FilesView", 1), true);
        } else if (action == u"uncheck file") {
            SetChecked(Row(form, "FilesView", 0), false);
        } else if (action == u"check broken") {
            // Row 3 is the broken file added before the form showed.
            SetChecked(Row(form, "FilesView", 3), true);
            // The refresh shows the file's real state again.
            QCOMPARE(Row(form, "FilesView", 3)->checkState(0), Qt::Unchecked);
        } else if (action == u"check dict") {
            SetChecked(Row(form, "DictsView", 0), true);
        } else if (action.startsWith(u"add")) {
            ConfigFormFixture::Button(form, "AddButton")->click();
        } else if (action.startsWith(u"remove")) {
            Select(form, 0);
            ConfigFormFixture::Button(form, "RemoveButton")->click();
        } else if (action.startsWith(u"repoint")) {
            Select(form, 1);
            const QTreeWidgetItem* row = Row(form, "FilesView", 1);
            // Emitting the view's signal starts a re-point of row 1 without synthesising mouse
            // events.
            emit ConfigFormFixture::View(form, "FilesView")->itemDoubleClicked(const_cast<QTreeWidgetItem*>(row), 0);
        }
        // Captured inside the action, because the form is closed once Execute returns.
        dictRows = ConfigFormFixture::Rows(ConfigFormFixture::View(form, "DictsView"));
        // The file rows must match the expected entries one for one.
        QCOMPARE(ConfigFormFixture::Rows(ConfigFormFixture::View(form, "FilesView")).size(), states.size());
    });
    QCOMPARE(f.Dialog->Execute(), result);
    QCOMPARE(FileStates(*f.Checker), states);
    QCOMPARE(f.Errors.size(), errors);
    // The message must name the file that failed.
    if (errors)
        QVERIFY2(f.Errors.first().contains(QStringLiteral("broken.oxt")), qPrintable(f.Errors.first()));
    if (action == u"check dict")
        QCOMPARE(CheckerState::ActiveIds(*f.Checker).size(), 1);
    // The dictionary list follows: one row per dictionary of the open files.
    int dicts = 0;
    // Expected dictionary rows: an open a gives two (en_US and hyph_en), any other open file one,
    // a closed file none; for the unchanged states 2 + 0 + 1 = 3.
    for (const QString& state : states)
        dicts += state == u"a.oxt=1" ? 2 : state.endsWith(u"=1") ? 1 : 0;
    QCOMPARE(dictRows.size(), dicts);
}

// The rows are rewritten in place: the second and third files move up, with their own names,
// paths and states, and no row is left over.
void tst_ConfigForm::rowsAfterRemovingFirst()
{
    ConfigFormFixture f;
    f.AddThreeFiles();
    FormDriver::WhenShown([&](QDialog* form) {
        QTreeWidget* files = ConfigFormFixture::View(form, "FilesView");
        // The item pointers are kept to show that removal rewrites the existing items instead of
        // creating new ones.
        const QList<QTreeWidgetItem*> before = {files->topLevelItem(0), files->topLevelItem(1)};
        Select(form, 0);
        ConfigFormFixture::Button(form, "RemoveButton")->click();
        QCOMPARE(QList<QTreeWidgetItem*>({files->topLevelItem(0), files->topLevelItem(1)}), before);
        QCOMPARE(ConfigFormFixture::Rows(ConfigFormFixture::View(form, "FilesView")),
                 QStringList({"b.oxt|" + f.B + "|0", "c.oxt|" + f.C + "|1"}));
        // With a removed, only c's fr_FR remains.
        QCOMPARE(ConfigFormFixture::Rows(ConfigFormFixture::View(form, "DictsView")),
                 QStringList({"fr_FR|French (France)|0"}));
    });
    // The removal is a change.
    QVERIFY(f.Dialog->Execute());
}

// Filters leave the rows they show at 0, 1, ... with none left over, also when a later refresh
// shows fewer.
void tst_ConfigForm::filters_data()
{
    QTest::addColumn<QStringList>("hiddenFiles");
    QTest::addColumn<QStringList>("hiddenDicts");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("dicts");
    QTest::newRow("none") << QStringList() << QStringList() << QStringList{"a.oxt", "b.oxt", "c.oxt"}
                          << QStringList{"en_US", "fr_FR", "hyph_en"};
    QTest::newRow("first file") << QStringList{"a.oxt"} << QStringList() << QStringList{"b.oxt", "c.oxt"}
                                << QStringList{"en_US", "fr_FR", "hyph_en"};
    QTest::newRow("middle file") << QStringList{"b.oxt"} << QStringList() << QStringList{"a.oxt", "c.oxt"}
                                 << QStringList{"en_US", "fr_FR", "hyph_en"};
    QTest::newRow("all files") << QStringList{"a.oxt", "b.oxt", "c.oxt"} << QStringList() << QStringList()
                               << QStringList{"en_US", "fr_FR", "hyph_en"};
    QTest::newRow("first dictionary") << QStringList() << QStringList{"en_US"} << QStringList{"a.oxt", "b.oxt", "c.oxt"}
                                      << QStringList{"fr_FR", "hyph_en"};
    QTest::newRow("last dictionary") << QStringList() << QStringList{"hyph_en"} << QStringList{"a.oxt", "b.oxt", "c.oxt"}
                                     << QStringList{"en_US", "fr_FR"};
}

void tst_ConfigForm::filters()
{
    QFETCH(QStringList, hiddenFiles);
    QFETCH(QStringList, hiddenDicts);
    QFETCH(QStringList, files);
    QFETCH(QStringList, dicts);
    ConfigFormFixture f;
    f.AddThreeFiles();
    bool filtering = false;
    // filtering switches both handlers on and off, so the same handlers first show every row and
    // later hide some.
    f.Dialog->SetOnShowFile([&](QObject*, TQORDictFile* AFile, bool& Allow) {
        Allow = !filtering || !hiddenFiles.contains(QFileInfo(AFile->FileName()).fileName());
    });
    f.Dialog->SetOnShowDictionary([&](QObject*, TQORDictionary* ADict, bool& AShow) {
        AShow = !filtering || !hiddenDicts.contains(ADict->Name());
    });
    const auto captions = [](QTreeWidget* AView) {
        QStringList result;
        for (int i = 0; i < AView->topLevelItemCount(); ++i)
            result.append(AView->topLevelItem(i)->text(0));
        return result;
    };
    // The first pass filters from the start; the second opens unfiltered and turns filtering on
    // before Select refreshes, so that refresh shows fewer rows than the view holds.
    for (const bool filterFirst : {true, false}) {
        filtering = filterFirst;
        FormDriver::WhenShown([&](QDialog* form) {
            if (!filterFirst) {
                // A refresh that shows fewer rows than the one before.
                filtering = true;
                Select(form, 0);
            }
            QCOMPARE(captions(ConfigFormFixture::View(form, "FilesView")), files);
            QCOMPARE(captions(ConfigFormFixture::View(form, "DictsView")), dicts);
        });
        // Filtering alone changes nothing in the checker.
        QVERIFY(!f.Dialog->Execute());
    }
}

// Remove follows the selection; a checker without files gives two empty lists.
void tst_ConfigForm::removeFollowsSelection()
{
    ConfigFormFixture f;
    // No files yet, so both lists start empty.
    FormDriver::WhenShown([&](QDialog* form) {
        QCOMPARE(ConfigFormFixture::View(form, "FilesView")->topLevelItemCount(), 0);
        QCOMPARE(ConfigFormFixture::View(form, "DictsView")->topLevelItemCount(), 0);
        QVERIFY(!ConfigFormFixture::Button(form, "RemoveButton")->isEnabled());
        // Remove and double-click with nothing selected do nothing.
        ConfigFormFixture::Button(form, "RemoveButton")->click();
        // A click on a disabled button emits nothing, so no chooser request is recorded.
        QVERIFY(f.Requests.isEmpty());
    });
    QVERIFY(!f.Dialog->Execute());

    // The same fixture, now with three files, for a second Execute.
    f.AddThreeFiles();
    FormDriver::WhenShown([&](QDialog* form) {
        QPushButton* remove = ConfigFormFixture::Button(form, "RemoveButton");
        // Nothing is selected when the form opens, so Remove starts disabled.
        QVERIFY(!remove->isEnabled());
        Select(form, 2);
        QVERIFY(remove->isEnabled());
        ConfigFormFixture::View(form, "FilesView")->clearSelection();
        QVERIFY(!remove->isEnabled());
    });
    QVERIFY(!f.Dialog->Execute());
    // Selection alone never asks the chooser.
    QVERIFY(f.Requests.isEmpty());
}

// Neither list opens an editor on a row's caption, whatever asks for one.
void tst_ConfigForm::noInPlaceEditing()
{
    ConfigFormFixture f;
    f.AddThreeFiles();
    FormDriver::WhenShown([&](QDialog* form) {
        for (const char* name : {"FilesView", "DictsView"}) {
            QTreeWidget* view = ConfigFormFixture::View(form, name);
            QTreeWidgetItem* item = view->topLevelItem(0);
            // The flag check alone is not enough; the three calls below each try to open an editor
            // in their own way.
            QVERIFY2(!(item->flags() & Qt::ItemIsEditable), name);
            const QString caption = item->text(0);
            view->setFocus();
            view->setCurrentItem(item);
            // Qt says so when an editor is refused.
            QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
            view->editItem(item, 0);
            QTest::keyClick(view, Qt::Key_F2);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
            // Any open editor would be a QLineEdit child of the view.
            QVERIFY2(view->findChildren<QLineEdit*>().isEmpty(), name);
            QCOMPARE(item->text(0), caption);
        }
    });
    f.Dialog->Execute();
}

// Tab walks dictionaries, files, Add, Remove, Close; Space switches the current row, Delete
// removes the selected file, Escape closes.
void tst_ConfigForm::keyboardOnly()
{
    ConfigFormFixture f;
    f.AddThreeFiles();
    QStringList order;
    FormDriver::WhenShown([&](QDialog* form) {
        // Keyboard focus needs the window to be active; QTRY waits for the window system.
        QTRY_VERIFY(form->isActiveWindow());
        // The form opens with focus on the dictionary list.
        QTRY_COMPARE(QApplication::focusWidget(), ConfigFormFixture::Widget(form, "DictsView"));
        Select(form, 0); // Remove takes part in the order only while enabled
        ConfigFormFixture::Widget(form, "DictsView")->setFocus();
        // Five Tabs visit the five controls in order and wrap back to DictsView.
        for (int i = 0; i < 5; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DictsView"));

        // Space on the current dictionary row.
        QTreeWidget* dicts = ConfigFormFixture::View(form, "DictsView");
        dicts->setCurrentItem(dicts->topLevelItem(0));
        // Space toggles the current row's check box, and the checker follows at once.
        QTest::keyClick(dicts, Qt::Key_Space);
        QCOMPARE(dicts->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(CheckerState::ActiveIds(*f.Checker), QStringList({"org.test.a::en_US"}));

        // Space on the current file row (b, closed), then Delete on the selected one (a).
        QTreeWidget* files = ConfigFormFixture::View(form, "FilesView");
        files->setFocus();
        files->setCurrentItem(files->topLevelItem(1));
        QTest::keyClick(files, Qt::Key_Space);
        QCOMPARE(files->topLevelItem(1)->checkState(0), Qt::Checked);
        files->setCurrentItem(files->topLevelItem(0));
        // Delete removes the selected row a, leaving b and c.
        QTest::keyClick(files, Qt::Key_Delete);
        QCOMPARE(files->topLevelItemCount(), 2);

        // Escape rejects the form, yet Execute still reports the earlier changes.
        QTest::keyClick(files, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    });
    QVERIFY(f.Dialog->Execute());
    QCOMPARE(order, QStringList({"DictsView", "FilesView", "AddButton", "RemoveButton", "CloseButton"}));
    QCOMPARE(FileStates(*f.Checker), QStringList({"b.oxt=1", "c.oxt=1"}));
}

// The chooser gets the filter, the suffix and the start folder, keeps the last chosen file for
// the next Add, and starts a re-pointing on the entry's own path.
void tst_ConfigForm::fileChooserRequests()
{
    ConfigFormFixture f;
    // Only a is present, and it is open.
    CheckerState::AddFile(*f.Checker, f.A, true);
    f.Dialog->SetInitialDir(QStringLiteral("/data/dicts"));
    QStringList asked;
    // Records the name each add asks for and refuses it, so the checker keeps only a.
    f.Dialog->SetOnAddFile([&](QObject*, const QString& AFileName, bool& Allow) {
        asked << AFileName;
        Allow = false;
    });
    // One answer per chooser request: b for the first Add, then null for the second Add and for
    // the re-point.
    f.Choices = {f.B, QString(), QString()};
    FormDriver::WhenShown([&](QDialog* form) {
        ConfigFormFixture::Button(form, "AddButton")->click();
        ConfigFormFixture::Button(form, "AddButton")->click();
        Select(form, 0);
        // Starting a re-point of a puts a's own path into the request; the null answer leaves a
        // unchanged.
        emit ConfigFormFixture::View(form, "FilesView")->itemDoubleClicked(Row(form, "FilesView", 0), 0);
    });
    QVERIFY(!f.Dialog->Execute());
    // Only the first Add reached the hook, since the other two requests got no file.
    QCOMPARE(asked, QStringList({f.B}));
    // Two Adds and one re-point make three requests.
    QCOMPARE(f.Requests.size(), 3);
    for (const TQORConfigFormSeams::TFileRequest& request : std::as_const(f.Requests)) {
        QCOMPARE(request.Filter, QStringLiteral("Dictionary files (*.oxt)"));
        QCOMPARE(request.DefaultSuffix, QStringLiteral("oxt"));
        QCOMPARE(request.Directory, QStringLiteral("/data/dicts"));
    }
    QCOMPARE(f.Requests.at(0).FileName, QString());
    QCOMPARE(f.Requests.at(1).FileName, f.B);
    QCOMPARE(f.Requests.at(2).FileName, f.A);
    QCOMPARE(FileStates(*f.Checker), QStringList({"a.oxt=1"}));
}

// Locale names joined by ", ", names Qt does not know left out, an empty cell when none is left.
void tst_ConfigForm::languagesColumn()
{
    ConfigFormFixture f;
    // xx lists only one locale, yy two known ones and one unknown one between them.
    const QString e = f.Packages.Pack(QStringLiteral("e.oxt"), QStringLiteral("org.test.e"),
                                      {{TQORDictKind::dkSpell, QStringLiteral("xx"), {QStringLiteral("w")},
                                        {QStringLiteral("qq-ZZ")}},
                                       {TQORDictKind::dkSpell, QStringLiteral("yy"), {QStringLiteral("w")},
                                        {QStringLiteral("en-GB"), QStringLiteral("qq"), QStringLiteral("de-AT")}}});
    CheckerState::AddFile(*f.Checker, e, true);
    QStringList rows;
    FormDriver::WhenShown([&](QDialog* form) { rows = ConfigFormFixture::Rows(ConfigFormFixture::View(form, "DictsView")); });
    f.Dialog->Execute();
    // xx keeps no locale, so its cell is empty; yy keeps English and German in the order given.
    QCOMPARE(rows, QStringList({"xx||0", "yy|English (United Kingdom), German (Austria)|0"}));
}

// Application handlers that delete files, close them, or delete the checker while the form
// works: no crash (the sanitizer build proves it), rows only for what still exists, and
// without a checker empty, disabled lists with Close still working.
void tst_ConfigForm::hostileHandlers_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("fileRows");
    QTest::addColumn<bool>("checkerLeft");
    // fileRows is the files view's row count after the final refresh; checkerLeft is whether the
    // fixture's checker still exists at the end.
    QTest::newRow("show filter deletes the file asked") << "show deletes file" << false << 2 << true;
    QTest::newRow("show filter deletes the checker") << "show deletes checker" << false << 0 << false;
    QTest::newRow("dictionary filter closes all files") << "dict closes files" << false << 3 << true;
    QTest::newRow("dictionary filter deletes the checker") << "dict deletes checker" << false << 0 << false;
    QTest::newRow("remove handler deletes the file") << "remove deletes file" << true << 2 << true;
    QTest::newRow("remove handler deletes the checker") << "remove deletes checker" << true << 0 << false;
    QTest::newRow("add handler deletes the checker") << "add deletes checker" << false << 0 << false;
    // The new file is deleted while it opens, leaving a, b and c; this is the one scenario where
    // errors are accepted.
    QTest::newRow("open handler deletes the new file") << "open deletes file" << true << 3 << true;
    QTest::newRow("checker deleted while open") << "timer deletes checker" << false << 0 << false;
    QTest::newRow("check a row whose file is gone") << "check deleted file" << false << 2 << true;
}

void tst_ConfigForm::hostileHandlers()
{
    QFETCH(QString, scenario);
    QFETCH(bool, result);
    QFETCH(int, fileRows);
    QFETCH(bool, checkerLeft);
    ConfigFormFixture f;
    f.AddThreeFiles();
    const QString d = f.Packages.Pack(QStringLiteral("d.oxt"), QStringLiteral("org.test.d"),
                                      {{TQORDictKind::dkSpell, QStringLiteral("nl_NL"), {QStringLiteral("woord")}}});
    // The chooser's answer for the add and open scenarios.
    f.Choices = {d};
    // armed limits the closing handler to the single refresh started inside the action.
    bool armed = false;
    // Resetting f.Checker destroys the checker and nulls the pointer the later checks read.
    const auto deleteChecker = [&] { f.Checker.reset(); };
    if (scenario == u"show deletes file")
        f.Dialog->SetOnShowFile([&](QObject*, TQORDictFile* AFile, bool&) {
            // Deletes only b's entry, from inside the form's own show query.
            if (QFileInfo(AFile->FileName()).fileName() == u"b.oxt")
                delete AFile;
        });
    else if (scenario == u"show deletes checker")
        f.Dialog->SetOnShowFile([&](QObject*, TQORDictFile*, bool&) { deleteChecker(); });
    else if (scenario == u"dict closes files")
        f.Dialog->SetOnShowDictionary([&](QObject*, TQORDictionary*, bool&) {
            if (armed)
                f.Checker->CloseAll();
        });
    else if (scenario == u"dict deletes checker")
        f.Dialog->SetOnShowDictionary([&](QObject*, TQORDictionary*, bool&) { deleteChecker(); });
    else if (scenario == u"remove deletes file")
        f.Dialog->SetOnRemoveFile([&](QObject*, TQORDictFile* AFile, bool&) { delete AFile; });
    else if (scenario == u"remove deletes checker")
        f.Dialog->SetOnRemoveFile([&](QObject*, TQORDictFile*, bool&) { deleteChecker(); });
    else if (scenario == u"add deletes checker")
        f.Dialog->SetOnAddFile([&](QObject*, const QString&, bool&) { deleteChecker(); });
    else if (scenario == u"open deletes file")
        f.Checker->SetOnOpenFile([&](QObject*, TQORDictFile* AFile, std::unique_ptr<QIODevice>&) {
            // Matches the newly added d only, so a, b and c open normally.
            if (AFile->FileName() == d)
                delete AFile;
        });

    bool closeEnabled = false;
    FormDriver::WhenShown([&](QDialog* form) {
        QTreeWidget* files = ConfigFormFixture::View(form, "FilesView");
        if (scenario == u"dict closes files") {
            armed = true;
            Select(form, 0); // a refresh, during which all files close
            armed = false;
        } else if (scenario.startsWith(u"remove")) {
            Select(form, 0);
            ConfigFormFixture::Button(form, "RemoveButton")->click();
        } else if (scenario.startsWith(u"add") || scenario.startsWith(u"open")) {
            ConfigFormFixture::Button(form, "AddButton")->click();
        } else if (scenario == u"timer deletes checker") {
            // The deletion comes from a queued timer outside any handler; QTRY spins the event
            // loop until it has run.
            QTimer::singleShot(0, form, deleteChecker);
            QTRY_VERIFY(!f.Checker);
        } else if (scenario == u"check deleted file") {
            // The entry is deleted before its row is checked, so the form receives a check on a
            // row whose file is gone.
            delete f.Checker->Files()->Items(1);
            SetChecked(files->topLevelItem(1), true);
        }
        // Once more, to see that the form stands on what is left.
        files->clearSelection();
        Select(form, 0);
        QCOMPARE(files->topLevelItemCount(), fileRows);
        // Without a checker both lists must be empty and disabled, as must Add and Remove.
        if (!f.Checker) {
            QCOMPARE(ConfigFormFixture::View(form, "DictsView")->topLevelItemCount(), 0);
            QVERIFY(!files->isEnabled());
            QVERIFY(!ConfigFormFixture::View(form, "DictsView")->isEnabled());
            QVERIFY(!ConfigFormFixture::Button(form, "AddButton")->isEnabled());
            QVERIFY(!ConfigFormFixture::Button(form, "RemoveButton")->isEnabled());
        }
        // Read before the click, which closes the form.
        closeEnabled = ConfigFormFixture::Button(form, "CloseButton")->isEnabled();
        ConfigFormFixture::Button(form, "CloseButton")->click();
        QVERIFY(!form->isVisible());
    });
    // The remove scenarios still count as a change; the others do not.
    QCOMPARE(f.Dialog->Execute(), result);
    QVERIFY(closeEnabled);
    QCOMPARE(bool(f.Checker), checkerLeft);
    // The dialog's link follows the checker's lifetime and is null once the checker is deleted.
    QCOMPARE(f.Dialog->SpellChecker(), f.Checker.get());
    // Only the open scenario may leave an error.
    QVERIFY(f.Errors.isEmpty() || scenario == u"open deletes file");
}

// Creates the QApplication that the form needs and runs every slot.
QTEST_MAIN(tst_ConfigForm)
#include "tst_configform.moc"
