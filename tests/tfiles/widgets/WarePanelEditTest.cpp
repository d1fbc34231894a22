// The ware panel in the DIV Avuruz, worked with the mouse and the keyboard:
// what it refuses and what it says about values a line does not hold.
#include "tfiles/widgets/EditorWindow.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using namespace tfilewidgettest;

class WarePanelEdit : public EditorWindow {
protected:
    // Caption, value and offset of every row of the panel.
    QStringList PanelRows() {
        QStringList rows;
        const auto* list = window.findChild<QTreeWidget*>("PropView");
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
        }
        return rows;
    }
};

// A rate of fire is a number but not one above 0: the refusal says so, the
// delay stays, and a delay of 0 is still set with the conversion cleared.
TEST_F(WarePanelEdit, ARateOfFireNotAboveZeroIsRefusedSayingWhy) {
    const QString path = Open("TLaser.txt", tfiletest::TFile({Laser("SS_L")}));
    ClickLine(0);
    for (const QString rate : {"0", "-300", "fast"}) {
        AnswerValueEdit(rate);
        DoubleClickPanelRow("Rate of fire");
    }
    EXPECT_EQ(
        script.messages(),
        (QStringList{"Entered value is incorrect. The rate of fire must be above 0; a delay of 0 "
                     "is set with \"Translated value\" cleared.",
                     "Entered value is incorrect. The rate of fire must be above 0; a delay of 0 "
                     "is set with \"Translated value\" cleared.",
                     "Entered value is incorrect. It must be whole or decimal number."}));
    EXPECT_FALSE(window.Document().Modified());

    AnswerValueEdit([](frmEdit& edit, QWidget* keyboard) {
        QTest::mouseClick(edit.chkTranslatedValue(), Qt::LeftButton);
        QTest::mouseClick(edit.cmbValue()->lineEdit(), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), keyboard);
        testsupport::PressKeyHere(Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeHere("0");
    });
    DoubleClickPanelRow("Rate of fire");
    EXPECT_EQ(script.messages().size(), 3);
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(Bytes("TLaser.txt"), tfiletest::TFile({Laser("SS_L", {{7, "0"}})}));
}

// A pick list opens on the value shown, so Enter there keeps it and Down
// gives the entry after it, as in every list of the program.
TEST_F(WarePanelEdit, APickListOpensOnTheValueShown) {
    const struct {
        const char* row;
        int index;
        const char* stored;
        QString shown;
        QString next;
        const char* nextStored;
    } cases[] = {{"Race", 13, "4", "Ysselin", "Qethrani", "5"},
                 {"Ware class", 20, "2", "medium", "large", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string line = Line(22, "SS_F", {{c.index, c.stored}});
        const QString path = Open("TFactories.txt", tfiletest::TFile({line}));
        ClickLine(0);
        QString openedOn;
        AnswerValueEdit([&](frmEdit& edit, QWidget*) {
            openedOn = testsupport::ListOpensOn();
            EXPECT_EQ(edit.cmbValue()->currentText(), c.shown);
        });
        DoubleClickPanelRow(c.row);
        EXPECT_EQ(openedOn, c.shown);
        EXPECT_FALSE(window.Document().Modified());

        AnswerValueEdit([](frmEdit&, QWidget*) { testsupport::PressKeyHere(Qt::Key_Down); });
        DoubleClickPanelRow(c.row);
        EXPECT_EQ(typedIn, c.next);
        ASSERT_TRUE(Save(path));
        EXPECT_EQ(Bytes("TFactories.txt"),
                  tfiletest::TFile({Line(22, "SS_F", {{c.index, c.nextStored}})}));
    }
}

// A colour component is typed in hexadecimal: one past FF, or no
// hexadecimal number, is refused saying so, never as "no whole number".
TEST_F(WarePanelEdit, AColourComponentOutOfItsByteIsRefusedSayingWhy) {
    const QString path = Open("TBullets.txt", tfiletest::TFile({Bullet("SS_B")}));
    ClickLine(0);
    for (const QString component : {"300", "-1", "red"}) {
        AnswerValueEdit(component);
        DoubleClickPanelRow("RGB (R)");
    }
    const QString why =
        "Entered value is incorrect. A colour component is a hexadecimal number from 0 to FF.";
    EXPECT_EQ(script.messages(), (QStringList{why, why, why}));
    EXPECT_FALSE(window.Document().Modified());

    AnswerValueEdit("7f");
    DoubleClickPanelRow("RGB (R)");
    EXPECT_EQ(script.messages().size(), 3);
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(Bytes("TBullets.txt"), tfiletest::TFile({Bullet("SS_B", {{15, "127"}})}));
}

// A line too short for the ware tail lists each value it lacks once, under
// its own name, as "N/A" without an offset; a double click on such a row
// says why, and the values the line holds are edited as ever.
TEST_F(WarePanelEdit, ValuesAShortLineLacksShowNAOnceAndSayWhy) {
    const QString path = Open("TWareB.txt", tfiletest::TFile({"200;300;SS_WARE_SHORT;"}));
    ClickLine(0);
    EXPECT_EQ(
        PanelRows(),
        (QStringList{"Name | SS_WARE_SHORT | ", "Body ID | 200 | 0", "Picture ID | 300 | 1",
                     "Unknown value | N/A | ", "Unknown value | N/A | ", "Unknown value | N/A | ",
                     "Index | N/A | ", "Description | N/A | ", "Volume | N/A | ", "Price | N/A | ",
                     "Price modifier (1) | N/A | ", "Price modifier (2) | N/A | ",
                     "Ware class | N/A | ", "Script ID | 851968 | "}));

    DoubleClickPanelRow("Volume");
    EXPECT_EQ(script.messages(),
              QStringList{"The line holds only 3 values, too few to have a \"Volume\"."});
    EXPECT_TRUE(script.dialogs.shown().isEmpty());

    AnswerValueEdit("250");
    DoubleClickPanelRow("Picture ID");
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(Bytes("TWareB.txt"), tfiletest::TFile({"200;250;SS_WARE_SHORT;"}));
}

// A laser line too short for its kind shows each value under its own name
// and converts only the values that are what the conversion is for: its
// price is a price, not a rate of fire, and is stored as typed.
TEST_F(WarePanelEdit, AShortLaserLineNamesAndConvertsEachValueAsWhatItIs) {
    const QString path =
        Open("TLaser.txt", tfiletest::TFile({Line(12, "SS_L_SHORT", {{7, "200"}, {10, "2"}})}));
    ClickLine(0);
    EXPECT_EQ(PanelRows(), (QStringList{"ID | SS_L_SHORT | ",
                                        "Name |  | ",
                                        "Body ID | 0 | 0",
                                        "Picture ID | 1 | 1",
                                        "Turret speed vertical | 2 | 2",
                                        "Turret speed horizontal | 3 | 3",
                                        "Unknown value | 4 | 4",
                                        "Index 1 | 5 | 5",
                                        "Description | N/A | ",
                                        "Rate of fire | N/A | ",
                                        "Sound | N/A | ",
                                        "Index 2 | N/A | ",
                                        "Energy | N/A | ",
                                        "Charge rate | N/A | ",
                                        "Volume | 6 | 6",
                                        "Price | 200 | 7",
                                        "Price modifier (1) | 8 | 8",
                                        "Price modifier (2) | 9 | 9",
                                        "Ware class | medium (2) | 10",
                                        "Script ID | 524288 | "}));

    DoubleClickPanelRow("Rate of fire");
    EXPECT_EQ(script.messages(),
              QStringList{"The line holds only 12 values, too few to have a \"Rate of fire\"."});
    AnswerValueEdit("1000");
    DoubleClickPanelRow("Price");
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(Bytes("TLaser.txt"),
              tfiletest::TFile({Line(12, "SS_L_SHORT", {{7, "1000"}, {10, "2"}})}));
}

// A short shield line prices its own price value.
TEST_F(WarePanelEdit, AShortShieldLinePricesItsPrice) {
    Open("TShields.txt", tfiletest::TFile({Line(14, "SS_SH_SHORT", {{9, "1000"}, {12, "2"}})}));
    ClickLine(0);
    EXPECT_TRUE(PanelRows().contains("Price | 1000 | 9"));
    EXPECT_TRUE(PanelRows().contains("Price info | 28075 cr | "))
        << PanelRows().join('\n').toStdString();
}

} // namespace
