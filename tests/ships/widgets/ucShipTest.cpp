/*
 * Checks the ship panel (ucShip) against a ships file opened into a TFileDocument: how it shows a
 * line's values, how it builds turret and gun sections, and how it moves lasers between its lists.
 * It also checks which edits it refuses and where the keyboard goes after a refusal. The ShipPanel
 * fixture writes the game data, opens the lines with the panel attached and shows one line by
 * index. Commands then run while the Scripted helper gives the queued prompt and dialog answers.
 * Each answer must be queued before the command that opens its dialog, and a dialog with no answer
 * queued is closed without a change. Two counters record the panel's OnShipChanged signals and the
 * document's ObjectChanged signals.
 */
#include "ShipWidgetTestSupport.h"

#include "support/ClickRows.h"
#include "support/TypedKeys.h"

#include "platform/BoundedArrayLookups.h"
#include "ships/clsShip.h"
#include "ships/clsTurret.h"
#include "ships/widgets/LaserPage.h"
#include "ships/widgets/ValueBoxes.h"
#include "ships/widgets/frmGunEdit.h"
#include "ships/widgets/frmTurretEdit.h"
#include "ships/widgets/ucShip.h"
#include "tfiles/widgets/frmEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace shipwidgettest;
using platform::PromptAnswer;
using platform::PromptIcon;
using shiptest::Head;

// A ship line of 55 values: no sections, the given fixed fields.
std::string Ship(const std::string& name, std::initializer_list<std::pair<int, int>> changed = {}) {
    // Head gives the 47 fixed fields with the listed overrides. The two zeros are the turret count
    // (field 47) and the gun group count (field 48), followed by five trailing values and the ID
    // string: 55 values in all, the count the panel checks for.
    return Head(changed) + "0;0;11;12;13;14;3;" + name + ";";
}

// Each test gets fresh game data from WriteGameData, and the destructor forgets it, so values
// changed in one test never reach the next.
class ShipPanel : public testing::Test {
protected:
    ShipPanel() { WriteGameData(); }
    ~ShipPanel() override { ForgetGameData(); }

    void Open(const std::vector<std::string>& lines) {
        // OpenWithPanel loads the lines as a TShips file and attaches the panel with kind. The
        // counters are connected only after this, so loading the file is never counted as a
        // change.
        tfilewidgettest::OpenWithPanel(document, panel, "TShips", lines, kind);
        // changes counts the panel's own change signal. documentChanges, below, counts what the
        // document announces; the two are compared to show that each panel edit reached the
        // document once.
        QObject::connect(&panel, &ucShip::OnShipChanged, [this] { ++changes; });
        QObject::connect(&document, &TFileDocument::ObjectChanged, [this] { ++documentChanges; });
    }

    // The record is found by its line index in the parser, not through the panel. It is returned
    // so that tests can read or set raw values (Value, SetValue) behind the panel's back.
    EditingPanel::Record Show(int line) {
        EditingPanel::Record record = document.Parser().FindIndex(line);
        panel.ShowObject(record, kind);
        return record;
    }

    // Serialises the panel's current ship back to a line. Comparing it with a copy taken earlier
    // shows whether a refused command left every value untouched.
    std::string Line() const { return shiptest::Line(*panel.CurrentShip()); }

    // A turret through "Turret Edit": body and path, then type and position
    // when the section has them.
    void AnswerTurret(const QString& body, const QString& path, const QString& type = {},
                      const QString& position = {}) {
        // Runs when the panel opens frmTurretEdit. Type and position are filled in only when the
        // type box is enabled, because for the front gun section the dialog disables both boxes
        // and takes body and path alone.
        script.dialogs.answerAs<frmTurretEdit>([=](frmTurretEdit& dialog) {
            dialog.findChild<QLineEdit*>("ValEdit2")->setText(body);
            dialog.findChild<QLineEdit*>("ValEdit3")->setText(path);
            if (dialog.cmbTType()->isEnabled()) {
                dialog.cmbTType()->setCurrentIndex(dialog.cmbTType()->findText(type));
                dialog.cmbPosition()->setEditText(position);
            }
            dialog.findChild<QPushButton*>("btnOK")->click();
        });
    }

    void AnswerGun(const QStringList& values) {
        // Boxes ValEdit1 to ValEditN are filled from values in order, so a shorter list leaves the
        // later boxes as the dialog set them. OK is then clicked once.
        script.dialogs.answerAs<frmGunEdit>([=](frmGunEdit& dialog) {
            for (int box = 1; box <= values.size(); ++box)
                dialog.findChild<QLineEdit*>(QStringLiteral("ValEdit%1").arg(box))
                    ->setText(values[box - 1]);
            dialog.findChild<QPushButton*>("btnOK")->click();
        });
    }

    // Holds the queued answers and records the dialogs shown and the messages asked, in order.
    tfilewidgettest::Scripted script;
    TFileDocument document;
    ucShip panel;
    // The page kind passed to ShowObject and OpenWithPanel for ships in this fixture.
    int32_t kind = 0;
    int changes = 0;
    // The editor follows the document alone, so every change must reach it.
    int documentChanges = 0;
};

TEST_F(ShipPanel, InfoAndMoreInfoShowTranslatedValuesInTheirOrder) {
    // Ten fixed fields are overridden, and two are then set to decimals on the record itself, so
    // the Turn and Power rows show fractional values that a whole number in the line could not
    // give.
    Open({Ship("SS_FIRST"), Ship("SS_FALCON", {{2, 1},
                                               {5, 3},
                                               {6, 100},
                                               {7, 999},
                                               {8, 111},
                                               {13, 12},
                                               {24, 10},
                                               {40, -3},
                                               {41, 3},
                                               {42, 1}})});
    document.Parser().FindIndex(1)->SetValue(2, 0.5);
    document.Parser().FindIndex(1)->SetValue(13, 12.5);
    Show(1);
    const QStringList info = Rows(panel.GlobalView());
    // One ID row, ten rows, a single row, then fifteen more: 27 rows. The last one, info[26], is
    // Price. Each row reads caption, shown text and field index.
    ASSERT_EQ(info.size(), 1 + 10 + 1 + 15);
    EXPECT_EQ(info[0], "ID | SS_FALCON | ");
    EXPECT_EQ(info[1], "Class | M1 (3) | 5");
    EXPECT_EQ(info[3], "Acceleration | 0.500 m/s (111) | 8");
    EXPECT_EQ(info[4], "Speed | 4.50 - 09.00 m/s (999) | 7");
    EXPECT_EQ(info[5], "Turn | 30.0 rot/min (0.5) | 2");
    EXPECT_EQ(info[8], "Power | 12.5 MW (12.5) | 13");
    EXPECT_EQ(info[10], "Turret count | 0 | 47");
    EXPECT_EQ(info[11], "Gun groups count | 0 | 48");
    EXPECT_EQ(info[15], "Cargo type | large (3) | 41");
    EXPECT_EQ(info[16], "Docking slots | 3 external (-3) | 40");
    EXPECT_EQ(info[17], "Shield type | 1 MW (0) | 20");
    EXPECT_EQ(info[26], "Price | 12 | 50");

    const QStringList more = Rows(panel.MoreView());
    EXPECT_EQ(more[0], "Name | Falcon | ");
    EXPECT_EQ(more[1], "Script ID | 458753 | ");
    EXPECT_EQ(more[2], "Body ID | 0 | 0");
    EXPECT_EQ(more.last(), "Ware class | large (3) | 53");
    EXPECT_TRUE(panel.DescEdit()->toPlainText().startsWith("Description: A fast"));

    // The same line is read through the panel's lookup helpers, which take the object directly
    // rather than the shown record.
    const clsTXTObject& falcon = *document.Parser().FindIndex(1);
    EXPECT_EQ(panel.GetResourceName(falcon), "Falcon");
    EXPECT_EQ(panel.GetClass(falcon), "M1");
    EXPECT_EQ(panel.GetRace(falcon), mdlCommon::GetArrayString(mdlZorvConst::RaceNames, 1));
    EXPECT_EQ(panel.ZorvQueryInfo(kind) & EditingPanel::kClassColumnBit,
              EditingPanel::kClassColumnBit);

    // Showing no record empties the value list and the laser list rather than keeping the previous
    // ship.
    panel.ShowObject(nullptr, kind);
    EXPECT_TRUE(Rows(panel.GlobalView()).isEmpty());
    EXPECT_TRUE(panel.Lasers()->LaserView()->topLevelItemCount() == 0);
}

TEST_F(ShipPanel, NewTurretsAndAFrontGunGiveExactlyTheLineTheLayoutImplies) {
    Open({});
    // No source object is passed, so the panel builds a blank line. Naming it is one document
    // change, which the later count of 1 + 3 includes.
    const auto record = panel.CreateObject(kind, document, nullptr);
    ASSERT_TRUE(record) << document.LastError().toStdString();
    ASSERT_TRUE(document.SetObjectName(record, "SS_NEW"));
    panel.ShowObject(record, kind);
    // The turret commands act on the turrets page, so the tab is switched before AddTurret.
    panel.MainTab()->setCurrentIndex(ucShip::kTurrets);

    // The first section is the front gun: the dialog says it takes no type.
    script.dialogs.answerAs<frmTurretEdit>([](frmTurretEdit& dialog) {
        EXPECT_TRUE(dialog.lblFrontGun()->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.cmbTType()->isEnabled());
        EXPECT_FALSE(dialog.cmbPosition()->isEnabled());
        dialog.findChild<QLineEdit*>("ValEdit2")->setText("5");
        dialog.findChild<QLineEdit*>("ValEdit3")->setText("6");
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    panel.AddTurret();
    // The second section is an ordinary turret, so this answer also sets its type and position.
    AnswerTurret("7", "8", "CP_A", "rear");
    panel.AddTurret();
    EXPECT_EQ(changes, 2);

    panel.MainTab()->setCurrentIndex(ucShip::kGuns);
    // A gun goes into the gun group that is selected, so group row 0 is chosen before AddGun.
    SelectRow(panel.GunGroupView(), 0);
    AnswerGun({"2.7", "-2.5", "3", "4", "5"});
    panel.AddGun();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(documentChanges, 1 + 3) << "the name, then each section";
    EXPECT_EQ(script.dialogs.shown(),
              (QStringList{"frmTurretEdit", "frmTurretEdit", "frmGunEdit"}));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();

    std::string fixed;
    // Every fixed field is zero except 19, 28 and 29, which the two sections and the gun set while
    // they were added.
    for (int field = 0; field < 47; ++field)
        fixed += field == 19 ? "2;" : field == 28 ? "1;" : field == 29 ? "2;" : "0;";
    // The expected line lists the section count, the front gun section, the rear turret section,
    // the gun group count, each group's header and its gun, then the five trailing values and the
    // name.
    EXPECT_EQ(Line(), fixed + "2;" + "1;0;5;6;" + "2;1;7;8;" + "2;" + "1;2;1;1;" + "1;2;-3;3;4;5;" +
                          "3;0;2;0;" + "0;0;0;0;0;SS_NEW;");
    EXPECT_EQ(Rows(panel.GunView()), QStringList{"1 | 61 | 1 | 2 | -3 | 3 | 4 | 5"});
    EXPECT_EQ(Rows(panel.TurView()).value(1), "2 | 52 | 2 | 1 | 7 | 8 | 1 | rear (2)");
    EXPECT_EQ(Rows(panel.CockpView()), QStringList{"1 | 1 | CP_A"});
}

TEST_F(ShipPanel, OnlyTheLastTurretAndTheLastGunAreRemovedAfterTheQuestion) {
    Open({Ship("SS_ARMED")});
    const auto record = Show(0);
    const auto ship = panel.CurrentShip();
    // Sections are made on the ship object directly, with no dialog. ShowObject must then be
    // called again so that the turret and gun lists pick them up.
    for (int section = 0; section < 3; ++section)
        ship->MakeNewTurret();
    panel.ShowObject(record, kind);
    SelectRow(panel.GunGroupView(), 1);
    AnswerGun({"1", "0", "0", "0", "0"});
    panel.AddGun();
    AnswerGun({"1", "0", "0", "0", "0"});
    panel.AddGun();
    // Both counters are reset so that only the removals below are counted.
    changes = 0;
    documentChanges = 0;
    const std::string before = Line();

    // Row 1 is not the last of the three turrets, and row 0 is not the last of the two guns, so
    // both removals are refused with a message and no question.
    SelectRow(panel.TurView(), 1);
    panel.RemoveSelectedTurret();
    SelectRow(panel.GunView(), 0);
    panel.RemoveSelectedGun();
    EXPECT_EQ(script.messages(), (QStringList{"You can only delete the last turret in the list.",
                                              "You can only delete the last gun in the list."}));
    EXPECT_EQ(Line(), before);

    // The No answer keeps the last turret: the question is asked, but the line and both counters
    // stay as before.
    script.prompts.answer(PromptAnswer::No);
    SelectRow(panel.TurView(), 2);
    panel.RemoveSelectedTurret();
    EXPECT_EQ(script.messages().last(),
              "Do you really want to delete the turret idx=3 (position=0) ?");
    EXPECT_EQ(Line(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(documentChanges, 0);

    // With Yes the last gun is removed first, then the last turret. Each removal is one panel
    // change and one document change, and the ship must still pass Validate.
    script.prompts.answer(PromptAnswer::Yes);
    SelectRow(panel.GunView(), 1);
    panel.RemoveSelectedGun();
    EXPECT_EQ(script.messages().last(), "Do you really want to delete the gun idx=2?");
    EXPECT_EQ(panel.GunView()->topLevelItemCount(), 1);
    script.prompts.answer(PromptAnswer::Yes);
    SelectRow(panel.TurView(), 2);
    panel.RemoveSelectedTurret();
    EXPECT_EQ(panel.CurrentShip()->TurretCount(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(documentChanges, 2);
    EXPECT_TRUE(panel.CurrentShip()->Validate())
        << panel.CurrentShip()->GetLastError().toStdString();
}

TEST_F(ShipPanel, SevenSectionsAreTheLimitAndAGunNeedsATurret) {
    Open({Ship("SS_FULL")});
    const auto record = Show(0);
    // With no turret there is nowhere to put a gun, so AddGun refuses before any dialog is shown.
    panel.AddGun();
    EXPECT_EQ(script.messages(), QStringList{"There are no turrets on this ship. You must first "
                                             "create a turret with Add Turret button."});
    // kMaxSections sections fill the ship. AddTurret then refuses with the limit message, opens no
    // dialog and makes no change.
    for (int section = 0; section < clsShip::kMaxSections; ++section)
        panel.CurrentShip()->MakeNewTurret();
    panel.ShowObject(record, kind);
    panel.AddTurret();
    EXPECT_EQ(script.messages().last(), "Maximum number of turrets is 6 (+ front gun)");
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
    EXPECT_EQ(changes, 0);
}

TEST_F(ShipPanel, CountsAskFirstAndNoChangesNothing) {
    Open({Ship("SS_COUNTS")});
    Show(0);
    // The turret count is kept up by the editor, so editing it asks a warning question first. The
    // No answer here ends the command before Value Edit opens.
    SelectCaption(panel.GlobalView(), "Turret count");
    script.prompts.answer(PromptAnswer::No);
    panel.EditProperty(panel.GlobalView());
    ASSERT_EQ(script.prompts.messages().size(), 1u);
    const auto warning = script.prompts.messages().front();
    EXPECT_EQ(warning.text, "Warning:\nManualy modifying this value can corrupt ship data.\n"
                            "This value is altered automatically by the editor.\n\n"
                            "Do you really want to modify it?");
    EXPECT_EQ(warning.icon, PromptIcon::Exclamation);
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
    EXPECT_EQ(changes, 0);

    // Yes opens "Value Edit"; closing it by its title bar changes nothing.
    SelectCaption(panel.GlobalView(), "Gun groups count");
    // Yes opens Value Edit, but no answer is queued, so the dialog closes without a change.
    script.prompts.answer(PromptAnswer::Yes);
    panel.EditProperty(panel.GlobalView());
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});
    EXPECT_EQ(changes, 0);
}

TEST_F(ShipPanel, CargoLimitsFollowEachOtherOnlyAfterOK) {
    // The line starts with Cargo max (field 26) at 10 and Cargo min (field 27) at 20.
    Open({Ship("SS_CARGO", {{26, 10}, {27, 20}})});
    const auto record = Show(0);
    SelectCaption(panel.GlobalView(), "Cargo max");
    script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) {
        dialog.cmbValue()->setEditText("5");
        dialog.btnOK()->click();
    });
    // A max of 5 below the min of 20 pulls the min down to 5, and the panel says so. The whole
    // edit counts as one change.
    panel.EditProperty(panel.GlobalView());
    EXPECT_EQ(tfiles::ValueText(record->Value(26)), "5");
    EXPECT_EQ(script.messages(),
              QStringList{"Cargo min (buy) was modified to be equal to new Cargo max value."});
    EXPECT_EQ(changes, 1);

    SelectCaption(panel.GlobalView(), "Cargo min (buy)");
    script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) {
        dialog.cmbValue()->setEditText("30");
        dialog.btnOK()->click();
    });
    // A min of 30 above the max of 5 pulls the max up to 30 in the same way.
    panel.EditProperty(panel.GlobalView());
    EXPECT_EQ(tfiles::ValueText(record->Value(27)), "30");
    EXPECT_EQ(script.messages().last(),
              "Cargo max was modified to be equal to new Cargo min (buy) value.");

    // A pair already out of order is left alone when the dialog is closed.
    record->SetValue(26, 50);
    // The Cargo min row is still selected, and no dialog answer is queued, so the dialog closes
    // and the min keeps 30 although the max was set to 50 on the record.
    panel.EditProperty(panel.GlobalView());
    EXPECT_EQ(tfiles::ValueText(record->Value(27)), "30");
    EXPECT_EQ(changes, 2);
}

TEST_F(ShipPanel, TurretDialogRefusesClashesUnknownTypesAndPositionsOutOfRange) {
    Open({Ship("SS_CLASH")});
    const auto record = Show(0);
    const auto ship = panel.CurrentShip();
    // A front gun, then three turrets at positions 2, 3 and 3. Position 3 is therefore already
    // held twice, which the edit below runs into.
    ship->MakeNewTurret();
    for (int position : {2, 3, 3}) {
        const auto turret = ship->MakeNewTurret();
        turret->SetDescriptorValue(1, position);
    }
    panel.ShowObject(record, kind);
    const std::string before = Line();

    // All three refusals happen in one dialog session. The dialog stays open after each refusal
    // until the last OK, and nothing is stored.
    script.dialogs.answerAs<frmTurretEdit>([](frmTurretEdit& dialog) {
        dialog.findChild<QLineEdit*>("ValEdit2")->setText("1");
        dialog.findChild<QLineEdit*>("ValEdit3")->setText("1");
        dialog.cmbTType()->setCurrentIndex(0);
        // "rear" is position 2, which is taken; "9" is outside 1 to 6.
        for (const char* position : {"rear", "9"}) {
            dialog.cmbPosition()->setEditText(position);
            dialog.findChild<QPushButton*>("btnOK")->click();
        }
        dialog.cmbPosition()->setEditText("top");
        dialog.cmbTType()->setEditText("Nope");
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    panel.AddTurret();
    const auto asked = script.prompts.messages();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "There already is gun turret with this position.");
    // The clash found while adding has no icon, while the clash found while editing, below, is
    // asked with an exclamation mark.
    EXPECT_EQ(asked[0].icon, PromptIcon::None);
    EXPECT_EQ(asked[1].text,
              "The position must be one of the listed positions or a number from 1 to 6.");
    EXPECT_EQ(asked[2].text, "Unknown turret type. Choose one from the list or enter its line "
                             "number in the turret type table.");
    EXPECT_EQ(Line(), before);
    EXPECT_EQ(changes, 0);

    // Moving the turret on position 2 to 3 clashes with two turrets.
    SelectRow(panel.TurView(), 1);
    script.dialogs.answerAs<frmTurretEdit>([](frmTurretEdit& dialog) {
        EXPECT_EQ(dialog.cmbPosition()->currentText(), "rear");
        dialog.cmbPosition()->setEditText("3");
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    panel.EditTurret();
    const auto clashes = script.prompts.messages();
    // Three messages were asked before, and the two clashes are messages 3 and 4, one for each
    // turret already at position 3.
    ASSERT_EQ(clashes.size(), 5u);
    for (std::size_t box : {3u, 4u}) {
        EXPECT_EQ(clashes[box].text, "There already is gun turret on this position.");
        EXPECT_EQ(clashes[box].icon, PromptIcon::Exclamation);
    }
    EXPECT_EQ(Line(), before);

    // Keeping its own position passes; a typed number is stored as it is.
    script.dialogs.answerAs<frmTurretEdit>([](frmTurretEdit& dialog) {
        dialog.cmbTType()->setEditText("4");
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    panel.EditTurret();
    EXPECT_EQ(ship->Turrets().at(2)->DescriptorValue(0), 4);
    EXPECT_EQ(ship->Turrets().at(2)->DescriptorValue(1), 2);
    EXPECT_EQ(changes, 1);
}

// A person typing a new turret: after each refusal the keys are in the box
// refused, its text selected to be typed over, never in the box last typed.
TEST_F(ShipPanel, TurretDialogGivesTheKeysToTheBoxItRefused) {
    Open({Ship("SS_KEYS")});
    const auto record = Show(0);
    const auto ship = panel.CurrentShip();
    // The front gun and one turret at position 3.
    ship->MakeNewTurret();
    ship->MakeNewTurret()->SetDescriptorValue(1, 3);
    panel.ShowObject(record, kind);

    script.dialogs.answerAs<frmTurretEdit>([](frmTurretEdit& dialog) {
        using testsupport::KeyboardIn;
        using testsupport::PressKeyHere;
        using testsupport::TypeHere;
        // The dialog opens with the keyboard in the body box. Tab moves it to the path box.
        ASSERT_EQ(KeyboardIn(&dialog), dialog.findChild<QLineEdit*>("ValEdit2"));
        TypeHere("7");
        PressKeyHere(Qt::Key_Tab);
        TypeHere("8");
        const struct {
            std::function<void()> keys;
            QComboBox* refused;
        } steps[] = {
            {[] {}, dialog.cmbPosition()},                              // no position
            {[] { TypeHere("9"); }, dialog.cmbPosition()},              // out of range
            {[] { TypeHere("3"); }, dialog.cmbTType()},                 // over the 9; no type
            {[] { PressKeyHere(Qt::Key_Down); }, dialog.cmbPosition()}, // a type; 3 is taken
        };
        for (const auto& step : steps) {
            step.keys();
            PressKeyHere(Qt::Key_Return);
            ASSERT_EQ(KeyboardIn(&dialog), step.refused);
        }
        // "5" replaces the selected "3" in the position box, and this Enter is accepted.
        TypeHere("5");
        PressKeyHere(Qt::Key_Return);
    });
    panel.AddTurret();
    const QString position =
        "The position must be one of the listed positions or a number from 1 to 6.";
    EXPECT_EQ(script.messages(),
              (QStringList{position, position,
                           "Unknown turret type. Choose one from the list or enter its line "
                           "number in the turret type table.",
                           "There already is gun turret with this position."}));
    // Four refusals, yet only one turret was made: body 7, path 8, position 5, and one panel
    // change.
    ASSERT_EQ(ship->Turrets().count(), 3);
    const auto made = ship->Turrets().at(3);
    EXPECT_EQ(made->Value(2), 7);
    EXPECT_EQ(made->Value(3), 8);
    EXPECT_EQ(made->Position(), 5);
    EXPECT_EQ(changes, 1);
}

TEST_F(ShipPanel, GunDialogChecksEveryBoxBeforeTheGunExists) {
    Open({Ship("SS_GUNS")});
    const auto record = Show(0);
    panel.CurrentShip()->MakeNewTurret();
    panel.ShowObject(record, kind);
    SelectRow(panel.GunGroupView(), 0);
    const std::string before = Line();
    // The first set leaves the first box empty. The second has 3000000000, which is beyond the
    // int32 maximum of 2147483647. Each is refused with the same message before any gun is made.
    for (const QStringList& values :
         {QStringList{"", "0", "0", "0", "0"}, QStringList{"1", "0", "0", "3000000000", "0"}}) {
        AnswerGun(values);
        panel.AddGun();
    }
    EXPECT_EQ(script.messages(),
              (QStringList(2, "Entered value is incorrect. It must be whole or decimal number.")));
    EXPECT_EQ(Line(), before);
    EXPECT_EQ(changes, 0);
}

TEST_F(ShipPanel, LasersMoveBetweenTheListsByTheirBit) {
    // Field 18 set to 5 has bits 0 and 2 set, so lasers 0 and 2 are listed as compatible and laser
    // 1 is available.
    Open({Ship("SS_LASERS", {{18, 5}})});
    const auto record = Show(0);
    EXPECT_EQ(Rows(panel.Lasers()->LaserView()), (QStringList{"0 | Pulse", "2 | SS_LASER_X"}));
    EXPECT_EQ(Rows(panel.Lasers()->AvailView()), QStringList{"1 | Beam"});

    SelectRow(panel.Lasers()->AvailView(), 0);
    // Adding laser 1 sets bit 1, so 5 becomes 7. Removing compatible row 0 (laser 0) clears bit 0,
    // so 7 becomes 6.
    panel.Lasers()->btnAddLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(18)), "7");
    EXPECT_EQ(panel.Lasers()->AvailView()->topLevelItemCount(), 0);
    EXPECT_EQ(changes, 1);

    SelectRow(panel.Lasers()->LaserView(), 0);
    panel.RemoveCompatibleLaser();
    EXPECT_EQ(tfiles::ValueText(record->Value(18)), "6");

    panel.CurrentShip()->MakeNewTurret();
    panel.ShowObject(record, kind);
    // In read-only mode the laser removal, the value edit and the turret edit all do nothing: no
    // dialog opens and the count stays at the two laser moves.
    panel.SetReadOnly(true);
    SelectRow(panel.Lasers()->LaserView(), 0);
    panel.RemoveCompatibleLaser();
    SelectCaption(panel.GlobalView(), "Speed");
    panel.EditProperty(panel.GlobalView());
    SelectRow(panel.TurView(), 0);
    panel.EditTurret();
    EXPECT_EQ(tfiles::ValueText(record->Value(18)), "6");
    EXPECT_FALSE(panel.Lasers()->btnAddLaser()->isEnabled());
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
    EXPECT_EQ(changes, 2);
}

// A laser move changes the line, which is then read as a ship again: the
// turret chosen before is chosen again and its commands still act.
TEST_F(ShipPanel, AfterALaserMoveTheChosenTurretStillActs) {
    Open({Ship("SS_ARMED", {{18, 1}})});
    const auto record = Show(0);
    panel.CurrentShip()->MakeNewTurret(); // the front gun
    panel.ShowObject(record, kind);
    SelectRow(panel.TurView(), 0);
    SelectRow(panel.Lasers()->AvailView(), 0);
    // Field 18 goes from 1 to 3. After this change the turret selected before the move must still
    // be the one EditTurret acts on, shown by its dialog opening with no message.
    panel.Lasers()->btnAddLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(18)), "3");
    script.dialogs.answerAs<frmTurretEdit>(
        [](frmTurretEdit& dialog) { dialog.findChild<QPushButton*>("btnCancel")->click(); });
    panel.EditTurret();
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmTurretEdit"});
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();
}

TEST_F(ShipPanel, CorruptedShipsAreReportedAndNotEditedFurther) {
    // Four fixed-field overrides plus an extra value before the trailing ones give a line of 56
    // values, one more than a ship line holds.
    const std::string broken = Head({{19, 4}}) + "0;0;9;11;12;13;14;3;SS_BROKEN;";
    Open({Ship("SS_SOUND"), broken});
    QString report;
    // Validate fails and names the file and the second line, index 1, by its ID.
    EXPECT_FALSE(panel.Validate(report));
    EXPECT_TRUE(
        report.startsWith("Data in file " + document.FileName() +
                          " are probably corrupted.\n\nShip index 1, name \"SS_BROKEN\":\n"))
        << report.toStdString();

    Show(1);
    const std::string before = Line();
    // A command on the broken line reports the value count and changes nothing, and no dialog is
    // shown.
    panel.AddTurret();
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains("should be 55 and it is 56"));
    EXPECT_EQ(Line(), before);
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
}

TEST_F(ShipPanel, TypeZeroIsTheFirstTurretTypeAndIsListed) {
    Open({Ship("SS_TYPES")});
    const auto record = Show(0);
    // Three sections, so the cockpit list has two turret rows: the front gun is not listed there.
    for (int section = 0; section < 3; ++section)
        panel.CurrentShip()->MakeNewTurret();
    // A raw 7 is written into field 30, which shows as the third value of the descriptor. The
    // second cockpit row finds no cockpit for it, while the first row's type 0 is still named
    // CP_B.
    record->SetValue(30, 7);
    panel.ShowObject(record, kind);
    EXPECT_EQ(Rows(panel.CockpView()), (QStringList{"1 | 0 | CP_B", "2 |  | [cockpit not found]"}));
    EXPECT_EQ(panel.lblTData()->text(), "Turrets descriptor: 0;0;7;0;0;0;0;0;0;0;0;0;");
}

TEST_F(ShipPanel, ToolbarFollowsTheTabAndTheShip) {
    Open({Ship("SS_BAR")});
    // Lists each toolbar action by its object name, with "-off" appended when the action is
    // disabled.
    const auto names = [this] {
        QStringList keys;
        for (QAction* action : panel.MainToolbar()->actions())
            keys << action->objectName() + (action->isEnabled() ? "" : "-off");
        return keys;
    };
    EXPECT_EQ(names(), (QStringList{"showbody", "showmodel", "showcockpit"}));
    panel.MainTab()->setCurrentIndex(ucShip::kTurrets);
    // On the turrets page the buttons are there but disabled until a ship is shown.
    EXPECT_EQ(names(), (QStringList{"newturret-off", "delturret-off"}));
    Show(0);
    EXPECT_EQ(names(), (QStringList{"newturret", "delturret"}));
    panel.MainTab()->setCurrentIndex(ucShip::kGuns);
    EXPECT_EQ(names(), (QStringList{"newgun", "delgun"}));
    panel.MainTab()->setCurrentIndex(ucShip::kFrontLasers);
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(ShipPanel, CommandsActOnTheClickedRowAndOnNoneBesideTheRows) {
    using testsupport::ClickBesideRows;
    using testsupport::ClickRow;
    Open({Ship("SS_ARMED", {{18, 1}})});
    const auto record = Show(0);
    for (int section = 0; section < 3; ++section)
        panel.CurrentShip()->MakeNewTurret();
    panel.ShowObject(record, kind);
    // The panel is sized and shown so that rows have real positions for the mouse clicks below.
    panel.resize(700, 560);
    panel.show();
    const auto tab = [this](int index) {
        QTabBar* tabs = panel.MainTab()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    };
    const auto press = [this](const char* key) { testsupport::ClickToolButton(&panel, key); };
    const auto asked = [this] { return script.messages().size(); };

    // Guns go to the gun group clicked; a gun is removed when it is the one clicked.
    tab(ucShip::kGuns);
    // Guns are added to the group row clicked, here row 1. The delete attempt on the first gun is
    // refused, and the No answer keeps the last gun.
    ClickRow(panel.GunGroupView(), panel.GunGroupView()->topLevelItem(1));
    for (int gun = 0; gun < 2; ++gun) {
        AnswerGun({"1", "0", "0", "0", "0"});
        press("newgun");
    }
    ASSERT_EQ(panel.GunView()->topLevelItemCount(), 2);
    ClickRow(panel.GunView(), panel.GunView()->topLevelItem(0));
    press("delgun");
    EXPECT_EQ(script.messages().last(), "You can only delete the last gun in the list.");
    script.prompts.answer(PromptAnswer::No);
    ClickRow(panel.GunView(), panel.GunView()->topLevelItem(1));
    press("delgun");
    EXPECT_EQ(script.messages().last(), "Do you really want to delete the gun idx=2?");

    // Beside the rows nothing is chosen, and no command acts.
    const auto before = asked();
    // A click beside the rows clears the selection. Delete, Enter and New then act on nothing and
    // ask nothing, and with no group selected the gun list is empty.
    ClickBesideRows(panel.GunView());
    press("delgun");
    testsupport::PressKey(panel.GunView(), Qt::Key_Return);
    ClickBesideRows(panel.GunGroupView());
    EXPECT_EQ(panel.GunView()->topLevelItemCount(), 0);
    press("newgun");
    tab(ucShip::kTurrets);
    ClickRow(panel.TurView(), panel.TurView()->topLevelItem(0));
    ClickBesideRows(panel.TurView());
    press("delturret");
    testsupport::PressKey(panel.TurView(), Qt::Key_Return);
    EXPECT_EQ(asked(), before) << script.messages().join("\n").toStdString();

    tab(ucShip::kFrontLasers);
    QTreeWidget* available = panel.Lasers()->AvailView();
    // The available row 1 is laser 2, so bit 2 is added to 1, giving 5. With no available row
    // selected, a second Add leaves 5.
    ClickRow(available, available->topLevelItem(1));
    panel.Lasers()->btnAddLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(18)), "5"); // laser 2 of "Pulse", "Beam", "X"
    ClickBesideRows(available);
    panel.Lasers()->btnAddLaser()->click();
    EXPECT_EQ(tfiles::ValueText(record->Value(18)), "5");

    // A value row unselected with Ctrl is not edited by Enter.
    tab(ucShip::kInfo);
    ClickRow(panel.GlobalView(), panel.GlobalView()->topLevelItem(3));
    // A Ctrl click on the selected row unselects it, so Enter opens no Value Edit, and the only
    // dialogs shown remain the two gun dialogs.
    ClickRow(panel.GlobalView(), panel.GlobalView()->model()->index(3, 0), Qt::ControlModifier);
    testsupport::PressKey(panel.GlobalView(), Qt::Key_Return);
    EXPECT_EQ(script.dialogs.shown(), (QStringList{"frmGunEdit", "frmGunEdit"}));
    EXPECT_EQ(asked(), before);
}

TEST_F(ShipPanel, TheTabsStayInPlaceWhateverTheToolbarHolds) {
    Open({Ship("SS_BAR")});
    Show(0);
    panel.resize(600, 400);
    panel.show();
    QTabBar* tabs = panel.MainTab()->tabBar();
    // Clicks a tab and gives back the tab bar's top in panel coordinates. Posted layout requests
    // are sent first so that the toolbar's change for the new tab has moved the widgets before
    // measuring.
    const auto tabsTop = [&](int tab) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        EXPECT_EQ(panel.MainTab()->currentIndex(), tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return tabs->mapTo(&panel, QPoint()).y();
    };
    const int top = tabsTop(ucShip::kInfo);
    for (const int tab : {ucShip::kFrontLasers, ucShip::kTurrets, ucShip::kFrontLasers,
                          ucShip::kGuns, ucShip::kMoreInfo})
        EXPECT_EQ(tabsTop(tab), top) << "tab " << tab;
}

TEST(ShipPanelClaims, TitlesCaptionsAndNewLines) {
    ucShip panel;
    int32_t kind = -1;
    // Only "xtships" is claimed, with kind 1. A name that is not claimed leaves kind as it was
    // passed in.
    EXPECT_FALSE(panel.ZorvQueryInterfaceEx("TShip", kind));
    EXPECT_EQ(kind, -1);
    EXPECT_TRUE(panel.ZorvQueryInterfaceEx("xtships", kind));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(panel.PageName(1), "Ship info");
    EXPECT_EQ(panel.ObjectTypeName(1), "Ships");
}

} // namespace

namespace {

TEST_F(ShipPanel, UntouchedValuesSurviveOKAndTheCopyKeyTakesTheShownValue) {
    Open({Ship("SS_SPEED", {{7, 1000}, {8, 1000}})});
    const auto record = Show(0);
    // OK with the value untouched must keep the raw 1000, even though the row shows formatted text
    // rather than the number.
    for (const char* caption : {"Speed", "Acceleration"}) {
        SelectCaption(panel.GlobalView(), caption);
        script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) { dialog.btnOK()->click(); });
        panel.EditProperty(panel.GlobalView());
    }
    EXPECT_EQ(tfiles::ValueText(record->Value(7)), "1000");
    EXPECT_EQ(tfiles::ValueText(record->Value(8)), "1000");

    SelectCaption(panel.GlobalView(), "Speed");
    // Ctrl+Insert copies the row's shown text, formatted, rather than the raw value.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier);
    QApplication::sendEvent(panel.GlobalView(), &copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "4.50 - 04.50 m/s (1000)");
}

// The ship's pick lists open on the value shown, and Down goes on from it.
TEST_F(ShipPanel, APickListOpensOnTheValueShown) {
    Open({Ship("SS_LISTED", {{5, 5}, {42, 4}})});
    const auto record = Show(0);
    panel.show();
    // For each pick-list row: its caption, the field it writes, the text shown when the list
    // opens, the text after Down, and the value stored after Enter.
    const struct {
        const char* row;
        int index;
        QString shown;
        QString next;
        const char* nextStored;
    } cases[] = {{"Class", 5, "M3", "M4", "6"}, {"Race", 42, "Ysselin", "Qethrani", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QString openedOn, afterDown;
        script.dialogs.answerAs<frmEdit>([&](frmEdit& dialog) {
            ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.cmbValue());
            openedOn = testsupport::ListOpensOn();
            testsupport::PressKeyHere(Qt::Key_Down);
            afterDown = dialog.cmbValue()->currentText();
            testsupport::PressKeyHere(Qt::Key_Return);
        });
        QTreeWidget* rows = panel.GlobalView();
        const auto found = rows->findItems(c.row, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        // A double click on the row opens Value Edit with the queued answer.
        testsupport::DoubleClickRow(rows, found.first());
        EXPECT_EQ(openedOn, c.shown);
        EXPECT_EQ(afterDown, c.next);
        EXPECT_EQ(tfiles::ValueText(record->Value(c.index)), c.nextStored);
    }
}

TEST_F(ShipPanel, ShieldsAreStoredAsChosenEvenUnderOneName) {
    // SH_A and SH_B have the same value in field 6. The list tells them apart with the ID in
    // parentheses, as in "Pulse (SH_B)".
    testsupport::writeFile(testsupport::dataDir() / "types" / "TShields.txt",
                           tfiletest::TFile({tfilewidgettest::Line(17, "SH_A", {{6, "300"}}),
                                             tfilewidgettest::Line(17, "SH_B", {{6, "300"}}),
                                             tfilewidgettest::Line(17, "SH_C", {{6, "999"}})}));
    restest::OpenDataFolder();
    CreateArchive();
    Open({Ship("SS_SHIELDED", {{20, 2}})});
    const auto record = Show(0);
    SelectCaption(panel.GlobalView(), "Shield type");
    script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) {
        EXPECT_EQ(dialog.cmbValue()->currentText(), "SH_C");
        EXPECT_EQ(dialog.cmbValue()->itemText(1), "Pulse (SH_B)");
        // Choosing item 1 stores 1, not the index of the first item with the same name. Typing the
        // ID SH_C then stores 2.
        dialog.cmbValue()->setCurrentIndex(1);
        dialog.btnOK()->click();
    });
    panel.EditProperty(panel.GlobalView());
    EXPECT_EQ(tfiles::ValueText(record->Value(20)), "1");
    script.dialogs.answerAs<frmEdit>([](frmEdit& dialog) {
        dialog.cmbValue()->setEditText("SH_C");
        dialog.btnOK()->click();
    });
    panel.EditProperty(panel.GlobalView());
    EXPECT_EQ(tfiles::ValueText(record->Value(20)), "2");
    EXPECT_EQ(changes, 2);
}

TEST_F(ShipPanel, LinesWithBrokenCountsShowWhatTheyHoldAndAreNotEdited) {
    // The first line has -1 as its turret count (field 47), and the second has text there. Only
    // the first is opened with the fixture's panel.
    std::vector<std::string> lines{shiptest::WithField(Ship("SS_NEGATIVE"), 47, "-1"),
                                   shiptest::WithField(Ship("SS_TEXT"), 47, "many")};
    tfilewidgettest::OpenWithPanel(document, panel, "TShips", {lines[0]}, kind);
    const auto record = Show(0);
    // The count is shown as N/A and no cockpit rows are built. Validate names the negative count,
    // and AddTurret changes nothing.
    EXPECT_TRUE(Rows(panel.GlobalView()).contains("Gun groups count | N/A | "));
    EXPECT_TRUE(Rows(panel.CockpView()).isEmpty());
    QString report;
    EXPECT_FALSE(panel.Validate(report));
    EXPECT_TRUE(report.contains("Turret count is negative (-1).")) << report.toStdString();
    const std::string before = Line();
    panel.AddTurret();
    EXPECT_EQ(Line(), before);

    // Text where the turret count belongs: the panel either refuses the
    // file with a reason or shows the line as it is, never a wrong count.
    TFileDocument textDocument;
    ucShip textPanel;
    testsupport::writeFile(testsupport::dataDir() / "TShips2.txt", tfiletest::TFile({lines[1]}));
    ASSERT_EQ(textDocument.Open(tfiletest::DataPath("TShips2.txt")),
              TFileDocument::OpenResult::Loaded);
    // Either outcome passes, as long as a refusal gives a reason and a shown line displays the
    // text as it stands.
    if (!textPanel.Init(textDocument)) {
        EXPECT_FALSE(textPanel.GetLastError().isEmpty());
        return;
    }
    textPanel.ShowObject(textDocument.Parser().FindIndex(0), 1);
    EXPECT_TRUE(Rows(textPanel.GlobalView()).contains("Turret count | many | 47"));
}

} // namespace
