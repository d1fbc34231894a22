/*
 * Exercises the panel that shows a galaxy object's properties. Each test opens a map with one
 * sector and five children, shows an object with ShowObject, and reads the property, raw and
 * record views. Other tests drive edits, deletions, coordinate commands and clipboard copy.
 * Dialogs and prompts get scripted answers before the call that opens them, so no user is needed.
 * The tests then check what reached the object, the document and the message log. Radio buttons
 * choose how values render, and Term then Init carry those choices to a new panel.
 */
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/frmGalEdit.h"
#include "galaxy/widgets/ucGalObject.h"
#include "gamefiles/mdlZorvVFS.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/clsDescServer.h"
#include "ships/ShipTestSupport.h"
#include "ships/widgets/LaserPage.h"
#include "ships/widgets/ShipPanels.h"
#include "ships/widgets/ShipWidgetTestSupport.h"
#include "ships/widgets/ucShip.h"
#include "support/TypedKeys.h"
#include "tfiles/TFileDocument.h"
#include "tfiles/clsArchive.h"
#include "tfiles/widgets/EditingPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace galaxytest;

namespace {

using Strings = std::vector<std::string>;

// Child(sector, n) counts from 1: child 1 is the ship, 2 the gate, 3 type 5, 4 type 10, 5 type 9.
// Colour 16744448 is 0xFF8000.
const std::string kMap = R"(<universe>
  <o t="1" s="0" x="0" y="0" color="16744448">
    <o t="7" s="0" x="22200" y="444000" z="411144" a="10"/>
    <o t="18" s="0" gid="1" gx="0" gy="0" gtid="9"/>
    <o t="5" s="0"/>
    <o t="10" s="0"/>
    <o t="9" s="0"/>
  </o>
</universe>)";

// Each row reads as its first column, "=", then its second column.
Strings Rows(const QTreeWidget* list) {
    Strings rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        rows.push_back(Text(row->text(0)) + "=" + Text(row->text(1)));
    }
    return rows;
}

class ucGalObjectTest : public GalaxyWindowTest {
protected:
    // The panel is shown so that mouse clicks on rows reach real on-screen positions.
    void SetUp() override {
        OpenMap(kMap);
        sector = Loaded(1);
        panel.Init();
        panel.resize(500, 400);
        panel.show();
    }
    void Show(const Ptr& object) { panel.ShowObject(&document, object); }
    // Clicks the row, as the mouse does.
    void SelectRow(const QString& caption) {
        const auto rows = panel.PropView->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty()) << Text(caption);
        panel.PropView->scrollToItem(rows.front());
        // The row is scrolled into view first, so the click at its rectangle's centre hits it.
        QTest::mouseClick(panel.PropView->viewport(), Qt::LeftButton, Qt::NoModifier,
                          panel.PropView->visualItemRect(rows.front()).center());
        ASSERT_TRUE(rows.front()->isSelected());
    }
    void UseTFiles() {
        // One record per file, named SS_DOCK_A and SS_MISSILE_A. The type 5 and type 10 children
        // show these.
        testsupport::writeFile(testsupport::dataDir() / "types" / "TDocks.txt",
                               "1;1;\n0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;SS_DOCK_A;\n");
        testsupport::writeFile(testsupport::dataDir() / "types" / "TRockets.txt",
                               "1;1;\n0;0;0;0;0;0;0;0;0;0;SS_MISSILE_A;\n");
        UseDataFolder();
    }

    ucGalObject panel;
    Ptr sector;
};

TEST_F(ucGalObjectTest, RowsOfAShipAndASector) {
    Show(Child(sector, 1));
    EXPECT_EQ(Text(panel.MainTab->tabText(1)), "Ship info");
    // The expected rows imply 222 map units per metre. 22200/222 = 100 m, 444000/222 = 2000 m, and
    // 411144/222 = 1852 m, shown as 1.852 km.
    EXPECT_EQ(Rows(panel.PropView),
              (Strings{"Type=Ship", "Subtype=[object t=7 s=0]", "Rotation - alpha=0x0A",
                       "X=100.000 m", "Y=2.000 km", "Z=1.852 km"}));
    // The same 1852 m reads as 1.000 nm with the third unit button, and as the raw 411144 with the
    // second.
    panel.rbDistUnits[2]->click();
    EXPECT_EQ(Rows(panel.PropView).back(), "Z=1.000 nm");
    panel.rbDistUnits[1]->click();
    EXPECT_EQ(Rows(panel.PropView).back(), "Z=411144");
    EXPECT_EQ(Rows(panel.RawView).front(), "t=7");

    Show(sector);
    // 0xFF8000 shows as hex bytes "FF 80 0". The second rbHexa button shows the same bytes in
    // decimal.
    EXPECT_EQ(Rows(panel.PropView), (Strings{"Type=Sector", "Subtype=0", "Color=RGB FF 80 0",
                                             "Sector - string ID=1020101", "X=0", "Y=0"}));
    panel.rbHexa[1]->click();
    EXPECT_EQ(Rows(panel.PropView)[2], "Color=RGB 255 128 0");
    // A null object empties the rows and puts the tab caption back to "Object info".
    Show(nullptr);
    EXPECT_TRUE(Rows(panel.PropView).empty());
    EXPECT_EQ(Text(panel.MainTab->tabText(1)), "Object info");
}

TEST_F(ucGalObjectTest, GateRows) {
    Show(Child(sector, 2));
    EXPECT_EQ(Rows(panel.PropView),
              (Strings{"Type=Gate", "Subtype=[object t=18 s=0]", "Gate - ID=1B",
                       "Gate - target sector=[string 7:1020101]", "Gate - target sector X=0",
                       "Gate - target sector Y=0", "Gate - target gate ID=N/A"}));
}

TEST_F(ucGalObjectTest, EditingGoesThroughTheDocument) {
    const Ptr ship = Child(sector, 1);
    Show(ship);
    // Counts OnObjectChanged emissions, so a cancelled edit can be shown to emit nothing.
    QSignalSpy changed(&panel, &ucGalObject::OnObjectChanged);
    SelectRow("X");
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmGalEdit>([](frmGalEdit& dialog) {
        dialog.ValEdit->setText("2.000");
        dialog.btnOK->click();
    });
    // The scripted dialog enters 2.000 m, which is stored as 2 × 222 = 444 map units.
    panel.EditProperty();
    EXPECT_EQ(ship->x(), 444);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(Rows(panel.PropView)[3], "X=2.000 m");

    // Cancel changes nothing and tells nobody.
    dialogs.answerAs<frmGalEdit>([](frmGalEdit& dialog) { dialog.btnCancel->click(); });
    panel.EditProperty();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ucGalObjectTest, ValueEditTakesTheTypedValueInItsValueBox) {
    const Ptr ship = Child(sector, 1);
    Show(ship);
    SelectRow("X");
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmGalEdit>([](frmGalEdit& dialog) {
        // The keys go where the window, once active, puts them.
        QApplication::setActiveWindow(&dialog);
        QWidget* keys = QApplication::focusWidget();
        ASSERT_EQ(keys, dialog.ValEdit);
        QTest::keyClicks(keys, "2.000");
        QTest::keyClick(keys, Qt::Key_Return);
    });
    // Return on the list opens the same editor as EditProperty.
    QTest::keyClick(panel.PropView, Qt::Key_Return);
    EXPECT_EQ(dialogs.shown(), QStringList{"frmGalEdit"});
    EXPECT_EQ(ship->x(), 444);
    EXPECT_EQ(Rows(panel.PropView)[3], "X=2.000 m");
    // Saving and finding x="444" in the file shows the edit reached the document, not just the
    // view.
    ASSERT_EQ(document.Save(PathOf("saved.xml"), 1, gamefiles::Overwrite::Nothing),
              gamefiles::SaveResult::Saved)
        << Text(document.LastError());
    EXPECT_NE(testsupport::readFile(testsupport::dataDir() / "saved.xml").find(R"(x="444")"),
              std::string::npos);
}

// The type list holds the types the map format defines and no blank entry
// for the codes it leaves unnamed.
TEST_F(ucGalObjectTest, ValueEditListsOnlyDefinedTypes) {
    const Ptr ship = Child(sector, 1);
    Show(ship);
    ASSERT_TRUE(testsupport::KeyboardIn(&panel));
    SelectRow("Type");
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmGalEdit>([](frmGalEdit& dialog) {
        ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.cmbValue);
        EXPECT_EQ(
            testsupport::EntriesByKeys(),
            (QStringList{"Sector",  "Background", "Sun",        "Planet",   "Dock",     "Factory",
                         "Ship",    "Laser",      "Shield",     "Missiles", "Ware E",   "Ware N",
                         "Ware B",  "Ware F",     "Ware M",     "Ware T",   "Asteroid", "Gate",
                         "Special", "Nebula",     "Sub objects"}));
        testsupport::PressKeyHere(Qt::Key_Escape);
    });
    testsupport::PressKeyHere(Qt::Key_Return);
    EXPECT_EQ(dialogs.shown(), QStringList{"frmGalEdit"});
    // Escape cancels, so the ship keeps type 7.
    EXPECT_EQ(ship->otype(), 7);
}

TEST_F(ucGalObjectTest, DeletingAndTheSectorsType) {
    Show(sector);
    SelectRow("Type");
    // Changing a sector's type is refused with a message and no prompt. The No answered below
    // therefore goes to the first delete.
    panel.EditProperty();
    prompts.answer(platform::PromptAnswer::No);
    SelectRow("Color");
    panel.DeleteProperty();
    EXPECT_NE(sector->Property("color"), nullptr);
    prompts.answer(platform::PromptAnswer::Yes);
    panel.DeleteProperty();
    EXPECT_EQ(sector->Property("color"), nullptr);
    // What cannot be removed is refused without asking first, by the key
    // and by the menu.
    ASSERT_TRUE(testsupport::KeyboardIn(&panel));
    SelectRow("X");
    ASSERT_EQ(QApplication::focusWidget(), panel.PropView);
    testsupport::PressKeyHere(Qt::Key_Delete);
    panel.mnuPropRemoveCoords->trigger();
    // The log holds both refusals and prompt questions in order. Key and menu each give the
    // refusal once, with no question before it.
    EXPECT_EQ(Messages(), (Strings{"You cannot change type of object \"sector\".",
                                   "Do you really want to delete property \"Color\" ?",
                                   "Do you really want to delete property \"Color\" ?",
                                   "The type and the cell of a sector cannot be removed.",
                                   "The type and the cell of a sector cannot be removed."}));
    EXPECT_NE(sector->Property("x"), nullptr);
}

TEST_F(ucGalObjectTest, CoordinatesAndTheMenu) {
    const Ptr dock = Child(sector, 3);
    // With only y present the coordinates are partial, so both add and remove are offered.
    dock->AddProperty("y", 5);
    Show(dock);
    panel.UpdateMenu();
    EXPECT_TRUE(panel.mnuPropAddCoords->isEnabled());
    EXPECT_TRUE(panel.mnuPropRemoveCoords->isEnabled());
    // The existing y keeps its place and only the missing x and z are appended.
    panel.AddCoordinates();
    std::string names;
    for (const auto& property : dock->NewEnum())
        Append(names, Text(property->Name));
    EXPECT_EQ(names, "t s y x z");
    panel.UpdateMenu();
    EXPECT_FALSE(panel.mnuPropAddCoords->isEnabled());
    prompts.answer(platform::PromptAnswer::Yes);
    panel.RemoveCoordinates();
    // Removing the coordinates leaves just t and s.
    EXPECT_EQ(dock->PropertyCount(), 2);
    panel.UpdateMenu();
    EXPECT_FALSE(panel.mnuPropRemoveCoords->isEnabled());

    Show(nullptr);
    panel.UpdateMenu();
    EXPECT_FALSE(panel.mnuPropAdd->isEnabled());
    EXPECT_FALSE(panel.mnuPropAddCoords->isEnabled());
    EXPECT_FALSE(panel.mnuPropEdit->isEnabled());
}

TEST_F(ucGalObjectTest, CopyingAValueText) {
    Show(Child(sector, 1));
    QGuiApplication::clipboard()->setText("before");
    panel.PropView->clearSelection();
    // With no row selected, copying leaves the clipboard as it was.
    panel.CopyValue();
    EXPECT_EQ(Text(QGuiApplication::clipboard()->text()), "before");
    SelectRow("X");
    panel.CopyValue();
    EXPECT_EQ(Text(QGuiApplication::clipboard()->text()), "100.000 m");
}

TEST_F(ucGalObjectTest, RecordTabShowsTheLineReadOnly) {
    UseTFiles();
    const Ptr dock = Child(sector, 3);
    Show(dock);
    ASSERT_NE(panel.RecordPanel(), nullptr);
    EXPECT_EQ(Text(panel.MainTab->tabText(2)), "SS_DOCK_A");
    // The record comes from the shared archive. Showing another object's record must not rewrite
    // this one's otype.
    const auto record = Archive().GetFile("TDocks")->FindIndex(0);
    const int32_t kind = record->otype;
    Show(Child(sector, 4));
    EXPECT_EQ(Text(panel.MainTab->tabText(2)), "SS_MISSILE_A");
    Show(Child(sector, 5));
    // No record loads for the type 9 child, so no record panel is shown.
    EXPECT_EQ(panel.RecordPanel(), nullptr);
    // The shared record keeps its own kind.
    EXPECT_EQ(record->otype, kind);
}

// Every column of every row, a line per row.
std::string AllTexts(const QTreeWidget* list) {
    return Text(shipwidgettest::Rows(list).join('\n'));
}

// The ship and turret-type panels in the claim order, as the program has them.
struct ShipPanelsRegistered {
    // Registration is global, so the destructor clears both slots with nullptr to keep later tests
    // unaffected.
    ShipPanelsRegistered() { ShipPanels::Register(); }
    ~ShipPanelsRegistered() {
        PanelClaims::Register(PanelClaims::Slot::Ship, nullptr);
        PanelClaims::Register(PanelClaims::Slot::Turret, nullptr);
    }
};

TEST_F(ucGalObjectTest, AShipsRecordShowsAsTheDivAvuruzShowsItAndStaysUntouched) {
    const ShipPanelsRegistered registered;
    const auto ships = testsupport::dataDir() / "types" / "TShips.txt";
    // The exact line is kept, so the last check can compare the archived record against it.
    const std::string line = shiptest::Head({{5, 3}, {8, 111}}) + "0;0;11;12;13;14;3;SS_SH_A;";
    testsupport::writeFile(ships, tfiletest::TFile({line}));
    UseDataFolder();
    ucGalObject shipPanel;
    shipPanel.Init();
    shipPanel.resize(600, 500);
    shipPanel.show();
    shipPanel.ShowObject(&document, Child(sector, 1));
    QTabBar* tabs = shipPanel.MainTab->tabBar();
    // Clicking the third tab makes the record panel current and visible before its views are read.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    ASSERT_EQ(shipPanel.MainTab->currentIndex(), 2);
    EXPECT_EQ(Text(shipPanel.MainTab->tabText(2)), "SS_SH_A");
    auto* shown = qobject_cast<ucShip*>(shipPanel.RecordPanel());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());

    // The DIV Avuruz's ship panel on the same file.
    TFileDocument file;
    ASSERT_EQ(file.Open(QString::fromStdString(ships.string())), TFileDocument::OpenResult::Loaded);
    file.SetKind(1);
    ucShip editor;
    ASSERT_TRUE(editor.Init(file));
    editor.ShowObject(file.Parser().FindIndex(0), 1);
    // More than 20 rows ensures the comparisons below are not between two empty lists.
    ASSERT_GT(editor.GlobalView()->topLevelItemCount(), 20);
    EXPECT_EQ(AllTexts(shown->GlobalView()), AllTexts(editor.GlobalView()));
    EXPECT_EQ(AllTexts(shown->MoreView()), AllTexts(editor.MoreView()));
    EXPECT_TRUE(StartsWith(AllTexts(shown->GlobalView()), "ID | SS_SH_A | \nClass | M1 (3) | 5"));

    // Read-only: a double click edits nothing, no command is offered.
    platform::ScriptedDialogs dialogs;
    QTreeWidget* values = shown->GlobalView();
    // A double click on the second value row would open an editor if the panel allowed editing.
    QTest::mouseDClick(values->viewport(), Qt::LeftButton, Qt::NoModifier,
                       values->visualItemRect(values->topLevelItem(1)).center());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QTabBar* shipTabs = shown->MainTab()->tabBar();
    // The toolbar is checked with the turrets tab current, alongside the laser page's add button.
    QTest::mouseClick(shipTabs, Qt::LeftButton, Qt::NoModifier,
                      shipTabs->tabRect(ucShip::kTurrets).center());
    const auto actions = shown->MainToolbar()->actions();
    ASSERT_FALSE(actions.isEmpty());
    for (const QAction* action : actions)
        EXPECT_FALSE(action->isEnabled()) << Text(action->objectName());
    EXPECT_FALSE(shown->Lasers()->btnAddLaser()->isEnabled());
    EXPECT_EQ(shiptest::Line(*Archive().GetFile("TShips")->FindIndex(0)), line);
    // The record text is identical and not marked dirty, so showing it changed nothing.
    EXPECT_FALSE(Archive().GetFile("TShips")->FindIndex(0)->Dirty());
}

TEST_F(ucGalObjectTest, DisplayOptionsAreKept) {
    panel.rbName[1]->click();
    panel.rbDistUnits[2]->click();
    panel.rbHexa[1]->click();
    // Term stores the chosen options, and the new panel's Init restores them.
    panel.Term();
    ucGalObject next;
    next.Init();
    EXPECT_TRUE(next.rbName[1]->isChecked());
    EXPECT_TRUE(next.rbDistUnits[2]->isChecked());
    EXPECT_TRUE(next.rbHexa[1]->isChecked());
    next.ShowObject(&document, Child(sector, 1));
    // The restored unit is applied to the rows, not only to the buttons.
    EXPECT_EQ(Rows(next.PropView).back(), "Z=1.000 nm");
}

} // namespace
