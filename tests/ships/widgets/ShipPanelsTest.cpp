/*
 * Drives frmTXTEditor with the ship panels registered, using real clicks, key presses and scripted
 * dialog and prompt answers. The tests check how ship and cockpit files open, how broken ship
 * lines are listed, reported and refused, and how the selection, panel views and saved file follow
 * the user's actions. The DivAvuruz fixture writes the game data and registers the panels before
 * each test, and clears both panel slots afterwards. Its script field queues answers and records
 * the messages shown. Open writes the lines under the data directory before opening them, so each
 * test reads a real file. In the lines built here, field 43 is hull strength and field 47 the
 * turret count.
 */
#include "ShipWidgetTestSupport.h"

#include "support/ClickRows.h"
#include "support/TypedKeys.h"

#include "shell/widgets/frmText.h"
#include "ships/clsShip.h"
#include "ships/widgets/ShipPanels.h"
#include "ships/widgets/frmTurretEdit.h"
#include "ships/widgets/ucShip.h"
#include "ships/widgets/ucTurret.h"
#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace shipwidgettest;
using testsupport::ClickRow;

// A ship line of 55 values without sections, hull strength (43) as given.
std::string Ship(const std::string& name, int hull) {
    // Head() with field 43 replaced, then a turret count of 0, a gun group count of 0 and the
    // six-value tail ending in the name.
    return shiptest::Head({{43, hull}}) + "0;0;11;12;13;14;3;" + name + ";";
}

class DivAvuruz : public testing::Test {
protected:
    // The game data is written before the panels register, and both are in place before any test
    // opens a file.
    DivAvuruz() {
        WriteGameData();
        ShipPanels::Register();
    }
    // Registering null for the ship and turret slots undoes Register, so later fixtures start
    // without these panels; the game data is forgotten last.
    ~DivAvuruz() override {
        PanelClaims::Register(PanelClaims::Slot::Ship, nullptr);
        PanelClaims::Register(PanelClaims::Slot::Turret, nullptr);
        ForgetGameData();
    }

    // The file is written under the data directory and then opened by its data path; which panel
    // the window shows then follows that file, as the first test checks.
    void Open(frmTXTEditor& window, const std::string& name,
              const std::vector<std::string>& lines) {
        testsupport::writeFile(testsupport::dataDir() / name, tfiletest::TFile(lines));
        QString path = tfiletest::DataPath(name);
        window.OpenFile(path);
    }

    // Queues handlers for dialogs and answers for prompts, and records the messages the window
    // shows.
    tfilewidgettest::Scripted script;
};

TEST_F(DivAvuruz, ShipsAndTurretTypesOpenInTheirPanels) {
    frmTXTEditor window;
    Open(window, "TShips.txt", {shiptest::Head({{5, 3}}) + "0;0;11;12;13;14;3;SS_ONE;"});
    auto* ships = dynamic_cast<ucShip*>(window.CurrentPanel());
    ASSERT_TRUE(ships);
    // A ship file reports type 1; the cockpit file below reports type 9.
    EXPECT_EQ(window.TypeId(), 1);
    const QAbstractItemModel* model = window.findChild<QTreeView*>("ObjectView")->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), "M1");

    // A new turret from the panel reaches the list and the file.
    auto* list = window.findChild<QTreeView*>("ObjectView");
    // The panel follows the list's current row, so the ship it acts on is the window's selected
    // object.
    list->setCurrentIndex(model->index(0, 0));
    ASSERT_EQ(ships->CurrentShip()->Object, window.SelectedObject());
    // The turret dialog gets the values 1 and 2 and is accepted.
    script.dialogs.answerAs<frmTurretEdit>([](frmTurretEdit& dialog) {
        dialog.findChild<QLineEdit*>("ValEdit2")->setText("1");
        dialog.findChild<QLineEdit*>("ValEdit3")->setText("2");
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    ships->AddTurret();
    // The 55-value ship grows to 63, a turret section of 4 and a gun group of 4. The document
    // counts as modified and the title shows an asterisk.
    EXPECT_EQ(window.SelectedObject()->size(), 63);
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(window.windowTitle().contains('*')) << window.windowTitle().toStdString();

    // Queues No for the prompt raised by opening another file while this one is modified.
    script.prompts.answer(platform::PromptAnswer::No);
    Open(window, "TCockpits.txt", {Cockpit("CP_ONE")});
    // A cockpit file is shown in the turret panel.
    EXPECT_TRUE(dynamic_cast<ucTurret*>(window.CurrentPanel()));
    EXPECT_EQ(window.TypeId(), 9);
}

TEST_F(DivAvuruz, BrokenShipLinesOpenWithTheirReport) {
    frmTXTEditor window;
    // A 56-value line, one value more than its zero counts call for. It still opens in the ship
    // panel, with an error report window beside it.
    Open(window, "TShips.txt", {shiptest::Head({{19, 4}}) + "0;0;9;11;12;13;14;3;SS_BROKEN;"});
    EXPECT_TRUE(dynamic_cast<ucShip*>(window.CurrentPanel()));
    auto* report = window.findChild<frmText*>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->windowTitle(), "Errors in file data");
    EXPECT_TRUE(report->Text().contains("Ship index 0, name \"SS_BROKEN\":\n"))
        << report->Text().toStdString();
}

// A ship whose turret count is no count, or claims more than any line
// holds, opens with the others listed and is named in the report, as a
// negative count is; every count of its line is printed there.
TEST_F(DivAvuruz, ShipsWithBrokenTurretCountsOpenWithTheOthersAndAreReported) {
    // Filled with the size the turret count calls for: 55 + 4 × 2147483647 = 8589934643 and 55 + 4
    // × (−2147483648) = −8589934537.
    const QString size = QStringLiteral("Calculated size of ship data does not match actual data "
                                        "size - should be %1 and it is 55.");
    // 2147483648 is one past the largest 32-bit value and 1e300 far beyond it, so both are read
    // errors. The report prints each count as the file holds it, except 1e300, which it shows as
    // 1e+300. A count of 2147483647 reads, but only turret sections starting inside the line, at
    // 48 and 52, are built, and the second overflows.
    const struct {
        const char* count;
        QString problem;
        const char* shown;
    } cases[] = {
        {"2147483647",
         "Turret count (2147483647) and gun group count (0) do not match the sections read (2 "
         "and 0).\nError while accessing data of turret (index 1). Data overflow detected." +
             size.arg("8589934643"),
         "2147483647"},
        {"2147483648", "Error while reading data: Value of field 47 is out of range.",
         "2147483648"},
        {"abc", "Error while reading data: Value of field 47 is not a number.", "abc"},
        {"1e300", "Error while reading data: Value of field 47 is out of range.", "1e+300"},
        {"1.5", "Error while reading data: Value of field 47 is not a whole number.", "1.5"},
        {"-2147483648", "Turret count is negative (-2147483648).\n" + size.arg("-8589934537"),
         "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        frmTXTEditor window;
        window.show();
        // Only field 47 of the middle line is broken; the lines around it are sound.
        const std::string broken = shiptest::WithField(Ship("SS_BROKEN", 1), 47, c.count);
        Open(window, "TShips.txt", {Ship("SS_A", 1), broken, Ship("SS_C", 1)});
        auto* ships = dynamic_cast<ucShip*>(window.CurrentPanel());
        ASSERT_TRUE(ships);
        auto* list = window.findChild<QTreeView*>("ObjectView");
        // All three lines are listed, the broken one included, and the status bar counts all
        // three.
        EXPECT_EQ(list->model()->rowCount(), 3);
        EXPECT_EQ(window.statusBar()->findChildren<QLabel*>().at(0)->text(), "3 objects");

        auto* report = window.findChild<frmText*>();
        ASSERT_TRUE(report);
        // The whole report text, which holds one entry, for the middle ship only, followed by the
        // counts as found in its line.
        EXPECT_EQ(report->Text(), "Data in file " + window.Document().FileName() +
                                      " are probably corrupted.\n\nShip index 1, name "
                                      "\"SS_BROKEN\":\n" +
                                      c.problem + "\nSection numbers in file: turrets: " + c.shown +
                                      ", gun groups: N/A, guns: 0.\n\n");

        // The broken ship shows in the panel like any other.
        ClickRow(list, list->model()->index(1, 0));
        // Row 1 is the middle, broken ship; selecting it makes the panel's current ship follow the
        // window's selection.
        EXPECT_EQ(window.SelectedObject()->ObjectName(), "SS_BROKEN");
        EXPECT_EQ(ships->CurrentShip()->Object, window.SelectedObject());
    }
}

// A ship whose sections reach past its line, into its ID string, or hold
// text where a number belongs is shown, when it is chosen, with what its
// line holds at each place, and says nothing until a command is given; one
// that fails the ship check refuses the command with its report.
TEST_F(DivAvuruz, ABrokenShipIsShownWithoutAnErrorAndRefusesCommands) {
    // Head(), a turret count of 1 and one turret section at fields 48 to 51 whose values are 1, 0,
    // 5 and 6.
    const std::string frontGun = shiptest::Head() + "1;1;0;5;6;";
    // A row shows its number, the index of its section's first field, then the values; a value
    // past the line's end shows empty. SS_B_TURRETS needs 63 values against 55 and SS_D_GUNS 75
    // against 69, so both fail the ship check. SS_C_TEXT has the right size and only text at field
    // 49, so no command is tried on it.
    const struct {
        const char* name;
        std::string line;
        int tab;
        const char* list;
        QStringList rows;
        bool failsCheck;
    } cases[] = {
        // Two turret sections claimed; the second ends in the ID string.
        {"SS_B_TURRETS",
         shiptest::WithField(Ship("SS_B_TURRETS", 1), 47, "2"),
         ucShip::kTurrets,
         "TurView",
         {"1 | 48 | 0 | 11 | 12 | 13 | 0 | 0", "2 | 52 | 14 | 3 | SS_B_TURRETS | "},
         true},
        // A front gun whose second field is no number.
        {"SS_C_TEXT",
         shiptest::WithField(frontGun + "1;0;1;1;0;11;12;13;14;3;SS_C_TEXT;", 49, "abc"),
         ucShip::kTurrets,
         "TurView",
         {"1 | 48 | 1 | abc | 5 | 6"},
         false},
        // Two guns claimed; the second ends in the ID string.
        {"SS_D_GUNS",
         frontGun + "1;0;1;1;2;0;1;0;0;0;0;11;12;13;14;3;SS_D_GUNS;",
         ucShip::kGuns,
         "GunView",
         {"1 | 57 | 0 | 1 | 0 | 0 | 0 | 0", "2 | 63 | 11 | 12 | 13 | 14 | 3 | SS_D_GUNS"},
         true},
    };
    frmTXTEditor window;
    window.show();
    // SS_A comes first and the case names sort in file order, so the nth case sits at list row n
    // whether the list is sorted by name or not.
    std::vector<std::string> lines{Ship("SS_A", 1)};
    for (const auto& c : cases)
        lines.push_back(c.line);
    Open(window, "TShips.txt", lines);
    auto* ships = dynamic_cast<ucShip*>(window.CurrentPanel());
    ASSERT_TRUE(ships);
    auto* list = window.findChild<QTreeView*>("ObjectView");
    QTabBar* tabs = ships->MainTab()->tabBar();
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages already shown are skipped, so each case checks only what its own clicks raise:
        // showing a broken ship raises nothing.
        const qsizetype told = script.messages().size();
        ClickRow(list, list->model()->index(++line, 0));
        ASSERT_EQ(window.SelectedObject()->ObjectName(), c.name);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
        // The guns tab lists the guns of the chosen gun group, so the first group is clicked
        // before GunView is read.
        if (c.tab == ucShip::kGuns)
            ClickRow(ships->GunGroupView(), ships->GunGroupView()->topLevelItem(0));
        auto* rows = ships->findChild<QTreeWidget*>(c.list);
        EXPECT_EQ(Rows(rows), c.rows);
        EXPECT_EQ(script.messages().mid(told), QStringList{});
        if (!c.failsCheck)
            continue;

        // A double-click on a row is the command. A ship that fails the check answers it with
        // exactly one message, which begins with the refusal text.
        testsupport::DoubleClickRow(rows, rows->topLevelItem(0));
        const QStringList said = script.messages().mid(told);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().startsWith("The data of this ship do not match its turrets and "
                                            "guns; correct them on the raw data page first.\n\n"))
            << said.first().toStdString();
    }
    // No case opened a dialog or changed the document.
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
    EXPECT_FALSE(window.Document().Modified());
}

// What the window shows of the selected object: the name label, the ID
// string on the raw data page and in the ship panel, and the index.
struct Shown {
    // The index comes from the second status-bar label. The raw data page's last row holds the ID
    // string in column 1, as does the ship panel's first row. Either stays empty when its view has
    // no rows.
    explicit Shown(const frmTXTEditor& window)
        : label(window.findChild<QLabel*>("lblObjectName")->text()),
          index(window.statusBar()->findChildren<QLabel*>().at(1)->text()) {
        const auto* raw = window.findChild<QTreeWidget*>("ObjectDataView");
        if (raw->topLevelItemCount() > 0)
            rawId = raw->topLevelItem(raw->topLevelItemCount() - 1)->text(1);
        const auto* panel = dynamic_cast<ucShip*>(window.CurrentPanel())->GlobalView();
        if (panel->topLevelItemCount() > 0)
            panelId = panel->topLevelItem(0)->text(1);
    }
    QString label, rawId, panelId, index;
};

TEST_F(DivAvuruz, AClickShowsTheClickedShipAndThePanelEditLandsOnIt) {
    frmTXTEditor window;
    Open(window, "TShips.txt", {Ship("SS_MULE", 10), Ship("SS_CITADEL", 20), Ship("SS_WASP", 30)});
    window.show();
    auto* list = window.findChild<QTreeView*>("ObjectView");
    // Finds the first row whose display text is exactly the ID; value(0) gives an invalid index
    // when nothing matches.
    const auto row = [list](const QString& id) {
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, id, 1, Qt::MatchExactly);
        return found.value(0);
    };
    // Checks that the name label, both ID displays, the status-bar index and the selected object
    // all agree on one ship.
    const auto expectShown = [&](const QString& id, int index) {
        const Shown shown(window);
        EXPECT_EQ(shown.label, id);
        EXPECT_EQ(shown.rawId, id);
        EXPECT_EQ(shown.panelId, id);
        EXPECT_EQ(shown.index, QStringLiteral("Selected object index: %1").arg(index));
        ASSERT_TRUE(window.SelectedObject());
        EXPECT_EQ(window.SelectedObject()->ObjectName(), id);
    };

    // The first click, with nothing selected, and the one after it.
    ClickRow(list, row("SS_CITADEL"));
    expectShown("SS_CITADEL", 1);
    ClickRow(list, row("SS_MULE"));
    expectShown("SS_MULE", 0);
    // The list is sorted by name, so CITADEL, MULE, WASP, while the status bar shows the file
    // index. Down from SS_MULE at 0 therefore reaches SS_WASP at 2.
    testsupport::PressKey(list, Qt::Key_Down);
    expectShown("SS_WASP", 2);
    testsupport::PressKey(list, Qt::Key_Up);
    expectShown("SS_MULE", 0);

    // An edit in the panel changes the clicked ship's line and no other.
    auto* values = dynamic_cast<ucShip*>(window.CurrentPanel())->GlobalView();
    const QList<QTreeWidgetItem*> hull = values->findItems("Hull strength", Qt::MatchExactly);
    ASSERT_EQ(hull.size(), 1);
    // The edit dialog gets 777 and is accepted.
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) {
        edit.cmbValue()->setCurrentText("777");
        edit.btnOK()->click();
    });
    testsupport::DoubleClickRow(values, hull.first());
    // Exactly one dialog, the edit, is shown by the double-click.
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});
    const QString path = tfiletest::DataPath("TShips.txt");
    // Queued answers for the save: the file prompt gets the data path, and Yes replaces the
    // existing file.
    script.prompts.answerFile(path, 1);
    script.prompts.answer(platform::PromptAnswer::Yes); // replace it
    ASSERT_TRUE(window.SaveFile());
    const std::string saved = testsupport::readFile(testsupport::dataDir() / "TShips.txt");
    // The saved file holds SS_MULE with field 43 changed to 777, and the other two lines as they
    // were written.
    EXPECT_NE(saved.find(shiptest::WithField(Ship("SS_MULE", 10), 43, "777")), std::string::npos)
        << saved;
    EXPECT_NE(saved.find(Ship("SS_CITADEL", 20)), std::string::npos) << saved;
    EXPECT_NE(saved.find(Ship("SS_WASP", 30)), std::string::npos) << saved;
}

TEST_F(DivAvuruz, TheListColumnsFitTheirTexts) {
    frmTXTEditor window;
    Open(window, "TShips.txt", {Ship("SS_SH_BASTION_HEAVY_CARRIER", 10), Ship("SS_SH_WASP", 20)});
    window.show();
    auto* list = window.findChild<QTreeView*>("ObjectView");
    ASSERT_EQ(list->model()->columnCount(), 2);
    // The room a row's text takes, its margins included, as the view draws it.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const auto room = [&](const QString& text) {
        return list->fontMetrics().horizontalAdvance(text) + margin;
    };
    // The name column fits the longest name, the second column fits the first row's value, and the
    // header as a whole fits inside the viewport.
    EXPECT_GE(list->header()->sectionSize(0), room("SS_SH_BASTION_HEAVY_CARRIER"));
    EXPECT_GE(list->header()->sectionSize(1), room(list->model()->index(0, 1).data().toString()));
    EXPECT_LE(list->header()->length(), list->viewport()->width());
}

TEST_F(DivAvuruz, AClickBesideTheRowsLeavesNothingToActOn) {
    frmTXTEditor window;
    Open(window, "TShips.txt", {Ship("SS_MULE", 10), Ship("SS_WASP", 30)});
    window.show();
    auto* list = window.findChild<QTreeView*>("ObjectView");
    // SS_WASP is selected first so that the clearing below has something to clear.
    ClickRow(list, list->model()->index(1, 0));
    ASSERT_EQ(Shown(window).label, "SS_WASP");
    // A click in the empty space beside the rows leaves no selected object, so every display of
    // one goes empty.
    testsupport::ClickBesideRows(list);
    const Shown shown(window);
    EXPECT_EQ(shown.label, "");
    EXPECT_EQ(shown.rawId, "");
    EXPECT_EQ(shown.panelId, "");
    EXPECT_FALSE(window.SelectedObject());
    // Delete with nothing selected raises no prompt and removes nothing: both objects remain.
    testsupport::PressKey(list, Qt::Key_Delete);
    EXPECT_TRUE(script.prompts.messages().empty());
    EXPECT_EQ(window.Document().Parser().objects.count(), 2);

    // A raw value clicked and then unselected with Ctrl is not edited by Enter.
    ClickRow(list, list->model()->index(0, 0));
    QTabBar* tabs = window.findChild<QTabWidget*>("MainTab")->tabBar();
    // Tab 0 of the main tabs is the raw data page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    auto* raw = window.findChild<QTreeWidget*>("ObjectDataView");
    // The first click selects raw row 3; the Ctrl-click on the same row unselects it, so Return
    // has no value to edit and opens no dialog.
    ClickRow(raw, raw->topLevelItem(3));
    ClickRow(raw, raw->model()->index(3, 0), Qt::ControlModifier);
    ASSERT_TRUE(raw->selectedItems().isEmpty());
    testsupport::PressKey(raw, Qt::Key_Return);
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
}

// A ship reported for an absurd turret count opens locked; corrected by hand
// on the raw data page or on the Info page, so that the line is again what
// it was, it is checked anew: its turrets show and Add Turret works.
TEST_F(DivAvuruz, AShipWhoseCountIsCorrectedByHandIsCheckedAgain) {
    clsTxtParser parser;
    const auto model = shiptest::NewShip(parser);
    model->MakeNewTurret(); // the front gun, with its gun group
    // The sound line holds one turret and the gun group MakeNewTurret adds with it; every case
    // must end back at this text.
    const std::string sound = shiptest::Line(*model);
    const struct {
        const char* count;
        bool onInfoPage;
    } cases[] = {{"1000000000", false}, {"abc", false}, {"1000000000", true}, {"abc", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + (c.onInfoPage ? " on the Info page" : " raw"));
        frmTXTEditor window;
        window.show();
        Open(window, "TShips.txt", {shiptest::WithField(sound, 47, c.count)});
        auto* ships = dynamic_cast<ucShip*>(window.CurrentPanel());
        ASSERT_TRUE(ships);
        auto* list = window.findChild<QTreeView*>("ObjectView");
        ClickRow(list, list->model()->index(0, 0));
        // Messages and dialogs already shown are counted, so the checks below see only this
        // case's.
        const qsizetype told = script.messages().size();
        const qsizetype opened = script.dialogs.shown().size();

        // The edit dialog must open with the keyboard in its value box; typing 1 and pressing
        // Return restores the count the sound line holds.
        script.dialogs.answerAs<frmEdit>([](frmEdit& edit) {
            ASSERT_EQ(testsupport::KeyboardIn(&edit), edit.cmbValue());
            testsupport::TypeHere("1");
            testsupport::PressKeyHere(Qt::Key_Return);
        });
        if (c.onInfoPage) {
            const auto count = ships->GlobalView()->findItems("Turret count", Qt::MatchExactly);
            ASSERT_EQ(count.size(), 1);
            // Editing the count on the Info page raises one message, answered Yes; that is the
            // extra message counted below.
            script.prompts.answer(platform::PromptAnswer::Yes); // modify it all the same
            testsupport::DoubleClickRow(ships->GlobalView(), count.first());
        } else {
            // Tab 0 is the raw data page and tab 1 the panel. Raw row 47 is the turret count, and
            // Return opens its editor.
            QTabBar* tabs = window.findChild<QTabWidget*>("MainTab")->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            auto* raw = window.findChild<QTreeWidget*>("ObjectDataView");
            ClickRow(raw, raw->topLevelItem(47));
            testsupport::PressKey(raw, Qt::Key_Return);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        }
        // Exactly one new dialog, the edit, opened. The line is again the sound one, so the ship
        // is checked anew and its one turret is listed.
        ASSERT_EQ(script.dialogs.shown().size(), opened + 1);
        EXPECT_EQ(shiptest::Line(*window.SelectedObject()), sound);
        EXPECT_EQ(Rows(ships->TurView()).size(), 1);

        // Add Turret now opens its dialog instead of the old report.
        QTabBar* shipTabs = ships->MainTab()->tabBar();
        QTest::mouseClick(shipTabs, Qt::LeftButton, {},
                          shipTabs->tabRect(ucShip::kTurrets).center());
        // The turret dialog is cancelled; that it opens at all shows the command is no longer
        // refused.
        script.dialogs.answerAs<frmTurretEdit>(
            [](frmTurretEdit& dialog) { dialog.findChild<QPushButton*>("btnCancel")->click(); });
        testsupport::ClickToolButton(ships, "newturret");
        EXPECT_EQ(script.dialogs.shown().mid(opened), (QStringList{"frmEdit", "frmTurretEdit"}));
        // Only the Info page's message was shown; no refusal report followed the Add Turret
        // command.
        EXPECT_EQ(script.messages().size(), told + (c.onInfoPage ? 1 : 0));

        // Saving writes back exactly the sound line, with nothing from the turret dialog.
        const QString path = tfiletest::DataPath("TShips.txt");
        script.prompts.answerFile(path, 1);
        script.prompts.answer(platform::PromptAnswer::Yes); // replace it
        ASSERT_TRUE(window.SaveFile());
        EXPECT_EQ(testsupport::readFile(testsupport::dataDir() / "TShips.txt"),
                  tfiletest::TFile({sound}));
    }
}

} // namespace
