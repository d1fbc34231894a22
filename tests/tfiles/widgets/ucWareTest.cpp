/*
 * Tests the ware panel, which lists a parsed line as rows of caption, value text and offset, and
 * writes edits back into the document. Each test opens a document of one title through the
 * fixture, shows a line by its index and reads the tree widget's rows back as joined strings.
 * Edits are driven by double-clicks or by real clicks and keys, with dialogs answered by the
 * scripted handlers. Every signal the panel raises for a changed ware adds one to a counter. The
 * last test checks which titles the panel accepts and the kind number it reports for them.
 */
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "support/ClickRows.h"

#include "tfiles/TxtValue.h"
#include "tfiles/clsArchive.h"
#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/ucWare.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace tfilewidgettest;

// State shared by each test: script answers the dialogs, document holds the opened lines, panel
// shows them, and kind is handed to both OpenWithPanel and ShowObject.
class WarePanel : public testing::Test {
protected:
    void Open(const std::string& title, const std::vector<std::string>& lines) {
        OpenWithPanel(document, panel, title, lines, kind);
        // The signal is connected again on each Open, so after a second Open in one test every
        // change would count twice.
        QObject::connect(&panel, &ucWare::OnWareChanged, [this] { ++changes; });
    }

    // The line is looked up by index through the document's parser, and the result goes to the
    // panel with the fixture's kind.
    void Show(int line) { panel.ShowObject(document.Parser().FindIndex(line), kind); }

    // Caption, value and offset column of every row.
    QStringList Rows() const {
        QStringList rows;
        QTreeWidget* list = panel.PropView();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
        }
        return rows;
    }

    // The failed ASSERT only leaves this helper, not the test. The row is found by exact caption
    // in column 0 and edited through EditSelectedRow, with no mouse events involved.
    void DoubleClickRow(const QString& caption) {
        const auto found = panel.PropView()->findItems(caption, Qt::MatchExactly, 0);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        panel.PropView()->setCurrentItem(found.first());
        panel.EditSelectedRow();
    }

    Scripted script;
    TFileDocument document;
    ucWare panel;
    int32_t kind = 0;
    int changes = 0;
};

TEST_F(WarePanel, LaserRowsWithRateOfFireAndScriptID) {
    Open("TLaser", {Laser("L0"), Laser("L1", {{7, "7"}})});
    Show(1);
    const QStringList rows = Rows();
    // Two leading rows (ID and Name), then 17 value rows whose offsets follow their position (row
    // 2 + 7 holds offset 7), then Script ID.
    ASSERT_EQ(rows.size(), 2 + 17 + 1);
    EXPECT_EQ(rows[0], "ID | L1 | ");
    EXPECT_EQ(rows[1], "Name |  | ");
    EXPECT_EQ(rows[2], "Body ID | 0 | 0");
    // L1 stores 7 here and shows 8571 rnd/min, while L0's 200 shows 300. Both pairs fit 60000
    // divided by the stored value, rounded down.
    EXPECT_EQ(rows[2 + 7], "Rate of fire | 8571 rnd/min (7) | 7");
    EXPECT_EQ(rows[2 + 16], "Ware class | medium (2) | 16");
    EXPECT_EQ(rows.last(), "Script ID | 524289 | ");
    EXPECT_EQ(panel.DescEdit()->toPlainText(), "Description: ");

    Show(0);
    EXPECT_EQ(Rows()[2 + 7], "Rate of fire | 300 rnd/min (200) | 7");
}

TEST_F(WarePanel, BulletRowsRangeAndColour) {
    Open("TBullets", {Bullet("B0")});
    Show(0);
    const QStringList rows = Rows();
    EXPECT_TRUE(rows.contains("Lifetime | 1.5 s (1500) | 10")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("Speed | 10 m/s (2220) | 11")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("Range | 15 m | "));
    EXPECT_TRUE(rows.contains("Color (RGB) | 0xFF8000 | "));
    EXPECT_TRUE(rows.contains("Unknown value | 77 | 23"));
    EXPECT_EQ(rows.filter(" | 0x").size(), 4); // the colour row and its three bytes

    // The colour is edited as one number and stored as three bytes.
    panel.SetColorEditor([](QWidget*, int32_t color) -> std::optional<int32_t> {
        // The editor receives the current colour assembled from the three stored bytes.
        EXPECT_EQ(color, 0xFF8000);
        return 0x102030;
    });
    DoubleClickRow("Color (RGB)");
    const auto bullet = document.Parser().FindIndex(0);
    // 0x102030 is stored low byte first: offset 13 gets 0x30, offset 14 gets 0x20 and offset 15
    // gets 0x10.
    EXPECT_EQ(bullet->Value(13).toInt(), 0x30);
    EXPECT_EQ(bullet->Value(14).toInt(), 0x20);
    EXPECT_EQ(bullet->Value(15).toInt(), 0x10);
    EXPECT_TRUE(Rows().contains("Color (RGB) | 0x102030 | "));
    // The whole colour edit raises the change signal once.
    EXPECT_EQ(changes, 1);
}

TEST_F(WarePanel, FactoryRaceAndWareRows) {
    // A 22-value factory line with 11 at offset 13, which the panel shows as race N/A.
    Open("TFactories", {Line(22, "F1", {{13, "11"}})});
    Show(0);
    EXPECT_TRUE(Rows().contains("Race | N/A (11) | 13")) << Rows().join('\n').toStdString();
    EXPECT_EQ(panel.GetRace(*document.Parser().FindIndex(0)), "N/A");
    EXPECT_EQ(Rows().last(), "Script ID | 393216 | ");

    // The same panel is reused for a second title, and this kind lists no ID row.
    Open("TWareT", {Line(13, "W1")});
    Show(0);
    EXPECT_EQ(Rows().first(), "Name | W1 | ");
    EXPECT_EQ(Rows().last(), "Script ID | 1048576 | ");
}

// Whatever a line's length, the panel lists the rows of its kind in their
// order: each value the line holds once, at its offset, and each value it
// is too short for as "N/A" without one.
TEST_F(WarePanel, ShortLinesListTheRowsOfTheirKindEachValueOnce) {
    // Each title paired with the length of a full line of its kind.
    const struct {
        const char* title;
        int size;
    } kinds[] = {{"TWareB", 13}, {"TBullets", 33}, {"TFactories", 22}, {"TDocks", 22},
                 {"TLaser", 18}, {"TRockets", 31}, {"TShields", 17}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.title);
        // A full line, one five values shorter, and lines of 3 and 2 values.
        Open(k.title, {Line(k.size, "FULL"), Line(k.size - 5, "SHORTER"), Line(3, "SHORT"),
                       Line(2, "SHORTEST")});
        const auto captions = [this] {
            QStringList texts;
            for (const QString& row : Rows())
                texts << row.section(" | ", 0, 0);
            return texts;
        };
        Show(0);
        const QStringList full = captions();
        // Shorter lines must show exactly the captions of the full line, in the same order.
        for (int line = 1; line < 4; ++line) {
            Show(line);
            EXPECT_EQ(captions(), full) << "line " << line;
            const int32_t size = document.Parser().FindIndex(line)->size();
            QList<int> offsets;
            for (const QString& row : Rows()) {
                const QString offset = row.section(" | ", 2);
                // Rows with no offset hold no stored value, so they are left out of the duplicate
                // and range checks.
                if (offset.isEmpty())
                    continue;
                EXPECT_FALSE(offsets.contains(offset.toInt())) << row.toStdString();
                EXPECT_GE(offset.toInt(), 0) << row.toStdString();
                // Offsets stay below size minus one, so a 3-value line may show offsets 0 and 1
                // only.
                EXPECT_LT(offset.toInt(), size - 1) << row.toStdString();
                offsets << offset.toInt();
            }
        }
    }
}

TEST_F(WarePanel, RowsOpenTheirDialogsAndConfirmedEditsRaiseTheChange) {
    Open("TLaser", {Laser("L0"), Laser("L1")});
    Show(0);
    // The handler answers the next frmEdit by typing the new ID and confirming.
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) {
        edit.cmbValue()->setCurrentText("L9");
        edit.btnOK()->click();
    });
    DoubleClickRow("ID");
    EXPECT_EQ(document.Parser().FindIndex(0)->ObjectName(), "L9");
    EXPECT_EQ(Rows()[0], "ID | L9 | ");
    EXPECT_EQ(changes, 1);

    // The rows without a value open nothing; a cancelled edit changes nothing.
    DoubleClickRow("Name");
    DoubleClickRow("Script ID");
    // Only the ID edit opened a dialog: the Name and Script ID rows showed none.
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) { edit.btnCancel()->click(); });
    DoubleClickRow("Rate of fire");
    // The cancelled edit left the counter at the 1 from the ID edit.
    EXPECT_EQ(changes, 1);

    panel.SetReadOnly(true);
    DoubleClickRow("ID");
    // While read-only, the double-click opens no third dialog.
    EXPECT_EQ(script.dialogs.shown().size(), 2);
}

TEST_F(WarePanel, OnlyTheClickedRowIsEditedOrCopied) {
    Open("TLaser", {Laser("L0")});
    Show(0);
    // The panel is sized and shown so that real clicks and key presses reach the rows.
    panel.resize(500, 700);
    panel.show();
    QTreeWidget* list = panel.PropView();
    const auto row = [list](const QString& caption) {
        return list->findItems(caption, Qt::MatchExactly, 0).value(0);
    };
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) {
        edit.cmbValue()->setCurrentText("9");
        edit.btnOK()->click();
    });
    // Energy sits at offset 10, and the confirmed dialog writes 9 there.
    testsupport::DoubleClickRow(list, row("Energy"));
    EXPECT_EQ(tfiles::ValueText(document.Parser().FindIndex(0)->Value(10)), "9");

    // Unselected with Ctrl, the row is neither edited nor copied.
    testsupport::ClickRow(list, row("Energy"));
    // Ctrl-clicking the current row deselects it, so the copy and the Return below find no
    // selected row.
    testsupport::ClickRow(list, list->model()->index(list->indexOfTopLevelItem(row("Energy")), 0),
                          Qt::ControlModifier);
    // A known clipboard text shows whether Ctrl+Insert copied anything.
    QGuiApplication::clipboard()->setText("kept");
    testsupport::PressKey(list, Qt::Key_Insert, Qt::ControlModifier);
    testsupport::PressKey(list, Qt::Key_Return);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});
    // A plain click selects the row again, and Ctrl+Insert then copies its value text.
    testsupport::ClickRow(list, row("Energy"));
    testsupport::PressKey(list, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "9");
}

TEST_F(WarePanel, ShowingNothingEmptiesTheRowsAndNewLinesHaveTheirKindsSize) {
    Open("TWareB", {Line(13, "W1")});
    Show(0);
    EXPECT_FALSE(Rows().isEmpty());
    // A null line clears both the rows and the description.
    panel.ShowObject(nullptr, kind);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(panel.DescEdit()->toPlainText().isEmpty());

    // A created line gets 13 values, the TWareB length from the kinds table. Argument 9 creates
    // nothing.
    const auto created = panel.CreateObject(6, document, nullptr);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->size(), 13);
    EXPECT_FALSE(panel.CreateObject(9, document, nullptr));
}

TEST_F(WarePanel, BulletsAreNamedAfterTheLaserAtTheirPosition) {
    CreateArchive();
    Open("TBullets", {Bullet("B0"), Bullet("B1")});
    // No "TLaser" in the virtual file system: every bullet is nameless.
    EXPECT_EQ(panel.GetResourceName(*document.Parser().FindIndex(1)), "");
}

TEST(WarePanelClaims, TitlesAndKinds) {
    ucWare panel;
    int32_t kind = -1;
    EXPECT_FALSE(panel.ZorvQueryInterfaceEx("TCockpits", kind));
    EXPECT_EQ(kind, -1);
    // Title matching ignores case, and an unknown title returns false with kind left untouched.
    EXPECT_TRUE(panel.ZorvQueryInterfaceEx("tlaser", kind));
    EXPECT_EQ(kind, 3);
    // A title that combines two names still claims kind 3.
    EXPECT_TRUE(panel.ZorvQueryInterfaceEx("TShieldsTLaser", kind));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(panel.ZorvQueryInfo(7), 3);
}

} // namespace
