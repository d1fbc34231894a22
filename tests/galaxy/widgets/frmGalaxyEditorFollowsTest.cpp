// What the Ruvaze Rezivo shows follows the map after each change made in
// it: the sector count, the property panel's record tab, the nebula report.
// Driven by clicks on rows, keys and the popup menu.
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/frmGalEdit.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "galaxy/widgets/ucGalObject.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/widgets/frmText.h"
#include "support/ClickRows.h"
#include "tfiles/widgets/EditingPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace galaxytest;

namespace {

// Fixture for the tests below. Each test gets its own frmGalaxyEditor, and the helpers act through
// the shown tree's rows with real mouse events, so the window's own handlers run.
class EditorFollows : public GalaxyWindowTest {
protected:
    // WriteMap first puts the map text in a file, so the editor reads it as it reads any map. The
    // window is then shown because the mouse helpers click at row positions on the tree.
    void Open(const std::string& xml) {
        QString path = WriteMap(xml);
        editor.OpenFile(path);
        editor.show();
    }
    QTreeWidgetItem* Top(int index) const { return editor.Tree->topLevelItem(index); }
    void Click(QTreeWidgetItem* node) {
        testsupport::ClickRow(editor.Tree, editor.Tree->indexFromItem(node));
    }
    // A right click on the node and a click on the item of the menu it opens.
    void Choose(QTreeWidgetItem* node, QAction* item) {
        ChooseAt(testsupport::RowPoint(editor.Tree, editor.Tree->indexFromItem(node)), item);
    }
    // A right click from QTest does not by itself deliver a QContextMenuEvent, so one is sent to
    // the viewport at the same point to open mnuPop. An ASSERT here ends only this helper, not the
    // calling test.
    void ChooseAt(QPoint at, QAction* item) {
        QWidget* viewport = editor.Tree->viewport();
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        ASSERT_TRUE(editor.mnuPop->isVisible());
        ASSERT_TRUE(item->isEnabled()) << Text(item->text());
        QTest::mouseClick(editor.mnuPop, Qt::LeftButton, Qt::NoModifier,
                          editor.mnuPop->actionGeometry(item).center());
    }
    std::string Status() const { return Text(editor.StatusPanel->text()); }

    frmGalaxyEditor editor;
};

// Counts traced: kTwoSectors opens at 2. The add from Top(1)'s menu makes 3, the paste of the
// copied first sector makes 4, and the delete makes 3 again.
TEST_F(EditorFollows, TheSectorCountFollowsEveryAddPasteAndRemove) {
    Open(kTwoSectors);
    ASSERT_EQ(Status(), "2 sectors");
    platform::ScriptedDialogs dialogs;
    // Presses OK on the dialog's defaults, which on a sector's menu adds a sector. The answer is
    // queued again before each later addition.
    const auto addSector = [](frmNewGalObject& dialog) { dialog.btnOK->click(); };

    dialogs.answerAs<frmNewGalObject>(addSector);
    Choose(Top(1), editor.mnuPopAddSector);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 3);
    EXPECT_EQ(Status(), "3 sectors");

    // The click makes the first sector current before its menu copies it. The click on Top(1)
    // makes the paste land among the sectors.
    Click(Top(0));
    Choose(Top(0), editor.mnuPopCopy);
    Click(Top(1));
    Choose(Top(1), editor.mnuPopPaste);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 4);
    EXPECT_EQ(Status(), "4 sectors");

    Click(Top(2));
    prompts.answer(platform::PromptAnswer::Yes);
    Choose(Top(2), editor.mnuPopDelete);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 3);
    EXPECT_EQ(Status(), "3 sectors");

    // A new map counts the sectors added to it; one takes the singular.
    prompts.answer(platform::PromptAnswer::No);
    testsupport::ClickToolButton(&editor, "new");
    ASSERT_EQ(Status(), "0 sectors");
    dialogs.answerAs<frmNewGalObject>(addSector);
    // The new map has no rows, so the menu is opened on the empty viewport, where AddSector stays
    // enabled.
    ChooseAt(QPoint(20, 20), editor.mnuPopAddSector);
    EXPECT_EQ(Status(), "1 sector");
    dialogs.answerAs<frmNewGalObject>(addSector);
    Choose(Top(0), editor.mnuPopAddSector);
    EXPECT_EQ(Status(), "2 sectors");
}

// Docks 0 and 1 and factory 0 have records; there is no laser table.
class RecordTab : public EditorFollows {
protected:
    // The tables are written before UseDataFolder so that the folder is read with them. The one
    // object, type 5 with subtype 0, is selected, and its record tab takes the first TDocks.txt
    // line.
    void SetUp() override {
        const auto types = testsupport::dataDir() / "types";
        testsupport::writeFile(types / "TDocks.txt",
                               "1;2;\n0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;SS_DOCK_A;\n"
                               "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;SS_DOCK_B;\n");
        testsupport::writeFile(types / "TFactories.txt",
                               "1;1;\n0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;SS_FACTORY_A;\n");
        UseDataFolder();
        Open(R"(<universe><o t="1" x="0" y="0"><o t="5" s="0" x="1" y="1" z="1"/></o></universe>)");
        editor.Tree->expandItem(Top(0));
        Click(Top(0)->child(0));
        tabs = editor.ObjectEdit->MainTab;
        ASSERT_EQ(Text(tabs->tabText(2)), "SS_DOCK_A");
    }
    void ClickRow(const QString& caption) {
        const auto rows = editor.ObjectEdit->PropView->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << Text(caption);
        testsupport::ClickRow(editor.ObjectEdit->PropView,
                              editor.ObjectEdit->PropView->indexFromItem(rows.front()));
    }
    // The row edited with Enter, the value chosen from the dialog's list.
    void Edit(const QString& caption, int value) {
        ClickRow(caption);
        platform::ScriptedDialogs dialogs;
        dialogs.answerAs<frmGalEdit>([value](frmGalEdit& dialog) {
            const int index = dialog.cmbValue->findData(value);
            ASSERT_GE(index, 0) << value;
            dialog.cmbValue->setCurrentIndex(index);
            dialog.btnOK->click();
        });
        testsupport::PressKey(editor.ObjectEdit->PropView, Qt::Key_Return);
        ASSERT_EQ(dialogs.shown(), QStringList{"frmGalEdit"});
    }
    // The record panel in sight shows a line of that ID.
    bool PanelShows(const QString& id) const {
        EditingPanel* panel = editor.ObjectEdit->RecordPanel();
        if (!panel || !panel->isVisibleTo(editor.ObjectEdit))
            return false;
        for (const QTreeWidget* list : panel->findChildren<QTreeWidget*>()) {
            if (!list->findItems(id, Qt::MatchExactly, 1).isEmpty())
                return true;
        }
        return false;
    }
    // The record tab as it shows after the object was selected anew.
    void ExpectAsSelectedAnew(const std::string& caption) {
        const std::string info = Text(tabs->tabText(1));
        EXPECT_EQ(Text(tabs->tabText(2)), caption);
        EXPECT_EQ(tabs->isTabEnabled(2), !caption.empty());
        if (!caption.empty()) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
            ASSERT_EQ(tabs->currentIndex(), 2);
            EXPECT_TRUE(PanelShows(QString::fromStdString(caption)));
        } else {
            EXPECT_FALSE(PanelShows("SS_DOCK_A"));
        }
        Click(Top(0));
        Click(Top(0)->child(0));
        EXPECT_EQ(Text(tabs->tabText(2)), caption);
        EXPECT_EQ(Text(tabs->tabText(1)), info);
    }

    QTabWidget* tabs = nullptr;
};

// Subtype 1 picks the second TDocks.txt line.
TEST_F(RecordTab, ANewSubtypeShowsItsRecord) {
    Edit("Subtype", 1);
    ExpectAsSelectedAnew("SS_DOCK_B");
}

TEST_F(RecordTab, ANewTypeShowsTheRecordOfThatType) {
    Edit("Type", 6);
    ExpectAsSelectedAnew("SS_FACTORY_A");
}

TEST_F(RecordTab, ATypeWithoutATableShowsNoRecord) {
    Edit("Type", 8);
    ExpectAsSelectedAnew("");
}

// Delete after Yes removes the t property itself rather than setting a value.
TEST_F(RecordTab, RemovingTheTypeShowsNoRecord) {
    ClickRow("Type");
    prompts.answer(platform::PromptAnswer::Yes);
    testsupport::PressKey(editor.ObjectEdit->PropView, Qt::Key_Delete);
    ASSERT_EQ(editor.ObjectEdit->Object()->Property("t"), nullptr);
    ExpectAsSelectedAnew("");
}

// Of the four sectors, the one at x 1 is the only one expected under "Not searched". Messages
// staying empty shows that no message box reports it.
TEST_F(EditorFollows, TheNebulaReportNamesTheSectorsItCouldNotSearch) {
    Open(R"(<universe>
  <o t="1" x="0" y="0"><o t="21" s="93"/></o>
  <o t="1" x="1" y="0"><o t="18"/><o t="21" s="94"/><o t="4" x="1e12"/></o>
  <o t="1" x="2" y="0"><o t="21" s="110"/></o>
  <o t="1" x="3" y="0"><o t="21" s="1"/></o>
</universe>)");
    QTest::mouseClick(editor.Command1, Qt::LeftButton);
    const auto reports = editor.findChildren<frmText*>();
    ASSERT_EQ(reports.size(), 1);
    // A line is a sector name and its coordinates as two-digit x and y, e.g. [02, 00] for x="2"
    // y="0".
    EXPECT_EQ(Text(reports[0]->Text()), "[string 7:1020101] [00, 00]\n[string 7:1020103] [02, 00]\n"
                                        "\nNot searched, their contents could not be read:\n"
                                        "[string 7:1020102] [01, 00]\n");
    EXPECT_TRUE(Messages().empty());
}

} // namespace
