/*
 * Tests the turret panel against a TFileDocument opened with cockpit lines. Each test fixture
 * writes the game data and sets up the cockpit arrays when it is built, and forgets the data when
 * it is destroyed. Open loads the given lines into the document and panel and counts every
 * OnTurretChanged signal in changes. Show looks up a record by line index, shows it with kind, and
 * returns it. The tests then check the property rows, the laser and available lists, the record's
 * values by offset, and the dialogs answered through script.
 */
#include "ShipWidgetTestSupport.h"

#include "support/ClickRows.h"

#include "ships/widgets/LaserPage.h"
#include "ships/widgets/ucTurret.h"
#include "tfiles/mdlZorvCockpits.h"
#include "tfiles/widgets/frmEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace shipwidgettest;

class TurretPanel : public testing::Test {
protected:
    TurretPanel() {
        WriteGameData();
        mdlZorvCockpits::InitCockpitArrays();
    }
    ~TurretPanel() override { ForgetGameData(); }

    void Open(const std::vector<std::string>& lines) {
        tfilewidgettest::OpenWithPanel(document, panel, "TCockpits", lines, kind);
        // The counter is connected only after the lines are opened, so any signal sent while
        // opening is not counted.
        QObject::connect(&panel, &ucTurret::OnTurretChanged, [this] { ++changes; });
    }

    // The record is returned so a test can read its values back after editing them through the
    // panel.
    EditingPanel::Record Show(int line) {
        EditingPanel::Record record = document.Parser().FindIndex(line);
        panel.ShowObject(record, kind);
        return record;
    }

    tfilewidgettest::Scripted script;
    TFileDocument document;
    ucTurret panel;
    int32_t kind = 0;
    int changes = 0;
};

// Worked example: the bits 5 (binary 101) put lasers 0 and 2 on the turret and leave laser 1
// available. Adding Beam (bit 1) gives 7. Removing Pulse (bit 0) then gives 6. That makes two
// signals.
TEST_F(TurretPanel, InfoRowsAndLasersByTheirBits) {
    Open({Cockpit("CP_ONE", "5"), Cockpit("CP_ALL", "4294967295")});
    const auto record = Show(0);
    EXPECT_EQ(record->otype, 9);
    EXPECT_EQ(Rows(panel.PropView()),
              (QStringList{"ID | CP_ONE | ", "Unknown value | 0 | 7", "Possible lasers | 5 | 8"}));
    EXPECT_EQ(Rows(panel.Lasers()->LaserView()), (QStringList{"0 | Pulse", "2 | SS_LASER_X"}));
    EXPECT_EQ(Rows(panel.Lasers()->AvailView()), QStringList{"1 | Beam"});

    SelectRow(panel.Lasers()->AvailView(), 0);
    panel.AddLaser();
    EXPECT_EQ(tfiles::ValueText(record->Value(8)), "7");
    EXPECT_EQ(Rows(panel.PropView()).last(), "Possible lasers | 7 | 8");
    SelectRow(panel.Lasers()->LaserView(), 0);
    panel.Lasers()->btnRemoveLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(8)), "6");
    EXPECT_EQ(changes, 2);

    // Every bit set, stored unsigned: all 32 bits read, all lasers fit.
    Show(1);
    // The row shows the value as a signed number, while the laser lists still use every bit.
    EXPECT_EQ(Rows(panel.PropView()).last(), "Possible lasers | -1 | 8");
    EXPECT_EQ(panel.Lasers()->LaserView()->topLevelItemCount(), 3);
    EXPECT_EQ(panel.Lasers()->AvailView()->topLevelItemCount(), 0);
}

// With no record shown, adding, removing and editing must do nothing: no signal is sent and no
// dialog opens.
TEST_F(TurretPanel, NothingShownIsNothingEdited) {
    Open({Cockpit("CP_ONE")});
    panel.ShowObject(nullptr, kind);
    EXPECT_TRUE(Rows(panel.PropView()).isEmpty());
    panel.AddLaser();
    panel.RemoveLaser();
    panel.EditSelectedRow();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
}

// The row clicks go through the viewport, so the panel is sized and shown first.
TEST_F(TurretPanel, BesideTheRowsNothingIsEditedOrMoved) {
    Open({Cockpit("CP_ONE")});
    const auto record = Show(0);
    panel.resize(600, 400);
    panel.show();
    testsupport::ClickRow(panel.PropView(), panel.PropView()->topLevelItem(1));
    testsupport::ClickBesideRows(panel.PropView());
    // The click on the empty area cleared the selection, so Return opens no dialog.
    testsupport::PressKey(panel.PropView(), Qt::Key_Return);
    EXPECT_TRUE(script.dialogs.shown().isEmpty());

    QTabBar* tabs = panel.findChild<QTabWidget*>("MainTab")->tabBar();
    // Tab 1 is clicked so that the laser page is on screen, because a row click needs its row to
    // be shown.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTreeWidget* available = panel.Lasers()->AvailView();
    testsupport::ClickRow(available, available->topLevelItem(2));
    panel.Lasers()->btnAddLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(8)), "4");
    // Once this click clears the selection, Add leaves the value at 4, and changes stays at 1.
    testsupport::ClickBesideRows(available);
    panel.Lasers()->btnAddLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(8)), "4");
    EXPECT_EQ(changes, 1);
}

TEST_F(TurretPanel, ValuesAndNameThroughValueEdit) {
    Open({Cockpit("CP_ONE"), Cockpit("CP_TWO")});
    const auto record = Show(0);
    SelectCaption(panel.PropView(), "Unknown value");
    // The dialog's caption adds the row's offset to its name.
    script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) {
        EXPECT_EQ(dialog.PropNameEdit()->text(), "Unknown value (offset 7)");
        dialog.cmbValue()->setEditText("42");
        dialog.btnOK()->click();
    });
    panel.EditSelectedRow();
    EXPECT_EQ(tfiles::ValueText(record->Value(7)), "42");
    EXPECT_EQ(changes, 1);

    SelectCaption(panel.PropView(), "ID");
    script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) {
        dialog.cmbValue()->setEditText("CP_NEW");
        dialog.btnOK()->click();
    });
    panel.EditSelectedRow();
    EXPECT_EQ(record->ObjectName(), "CP_NEW");
    // Closed without OK: no event.
    panel.EditSelectedRow();
    EXPECT_EQ(changes, 2);
}

TEST_F(TurretPanel, ClaimsCaptionsAndNewLines) {
    Open({Cockpit("CP_ONE")});
    // claimed starts at -1, which shows that a failed query leaves it unchanged.
    int32_t claimed = -1;
    EXPECT_TRUE(panel.ZorvQueryInterfaceEx("my_tcockpits", claimed));
    EXPECT_EQ(claimed, 9);
    claimed = -1;
    EXPECT_FALSE(panel.ZorvQueryInterfaceEx("TShips", claimed));
    EXPECT_EQ(claimed, -1);
    EXPECT_EQ(panel.PageName(9), "Turret info");
    EXPECT_EQ(panel.ObjectTypeName(9), "Turrets");
    EXPECT_EQ(panel.ObjectTypeName(1), "");
    const clsTXTObject& record = *document.Parser().FindIndex(0);
    const QStringList names{
        panel.ZorvGetPropertyName(record, 0), panel.ZorvGetPropertyName(record, 4),
        panel.ZorvGetPropertyName(record, 8), panel.ZorvGetPropertyName(record, 13),
        panel.ZorvGetPropertyName(record, 14)};
    EXPECT_EQ(names, (QStringList{"Body ID", "N/A", "Possible lasers", "Ware class", "N/A"}));
    // A kind the panel does not own gives null and sets the document's error text.
    EXPECT_EQ(panel.CreateObject(1, document, nullptr), nullptr);
    EXPECT_EQ(document.LastError(), "No line of this kind can be made.");
    // A line of kind 9 is made with 15 values, one for each offset up to 14.
    const auto created = panel.CreateObject(9, document, nullptr);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->size(), 15);
}

} // namespace
