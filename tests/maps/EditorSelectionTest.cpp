// What the Ruvaze Rezivo highlights, what its panel and both maps show and
// what its commands act on stay one object, on the demo map as a person
// meets it.
#include "DemoEditor.h"

#include "common/mdlCommon.h"
#include "platform/widgets/DialogRunner.h"
#include "support/TypedKeys.h"

#include <QCheckBox>
#include <QLabel>

using namespace mapstest;
using platform::PromptAnswer;

namespace {

class EditorSelection : public DemoEditor {
public:
    // Copy from the popup menu of one row, Paste from that of another, each
    // row chosen first with a click.
    void CopyAndPaste(QTreeWidgetItem* copied, QTreeWidgetItem* pastedOn) {
        Click(copied);
        Choose(copied, "Copy");
        Click(pastedOn);
        Choose(pastedOn, "Paste");
    }
    // The row pasted on stays highlighted, and the panel, both maps and the
    // Delete key show and act on its object.
    void ExpectAllOn(QTreeWidgetItem* pastedOn) {
        ASSERT_TRUE(prompts.messages().empty()) << prompts.messages().front().text.toStdString();
        QTreeWidgetItem* highlighted = Highlighted();
        ASSERT_EQ(highlighted, pastedOn)
            << (highlighted ? highlighted->text(0).toStdString() : "no row") << " is highlighted";
        const QRect row = editor.Tree->visualItemRect(highlighted);
        EXPECT_TRUE(editor.Tree->viewport()->rect().contains(row.center())) << "the row is in view";
        const Ptr shown = ObjectOf(highlighted);
        const Ptr sector = mdlCommon::GetSectorOf(shown);
        EXPECT_EQ(Key(editor.SelectedObject()), Key(shown));
        EXPECT_TRUE(editor.lblObjectName->text().endsWith(" - " + highlighted->text(0)))
            << editor.lblObjectName->text().toStdString();
        EXPECT_EQ(Key(map->ShownSector()), Key(sector));
        if (shown != sector) {
            ASSERT_GE(map->SelectedIndex(), 0);
            EXPECT_EQ(map->Records()[map->SelectedIndex()].key.toStdString(), Key(shown));
        }
        EXPECT_EQ(UniverseSelection(), Key(sector));

        // The keys of the editor's window go to the tree, which was clicked last.
        ASSERT_EQ(testsupport::KeyboardIn(&editor), editor.Tree);
        prompts.answer(PromptAnswer::No);
        testsupport::PressKeyHere(Qt::Key_Delete);
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text.toStdString(),
                  "Do you really want to delete selected object " +
                      highlighted->text(0).toStdString() + " (" +
                      editor.Document().parser()->GetObjectID(shown).toStdString() + ") ?");
    }
};

TEST_F(EditorSelection, APastedSectorLeavesTheRowPastedOnHighlightedAndSelected) {
    QTreeWidgetItem* brine = Row("Brine Hollow");
    CopyAndPaste(Row("Tarn Meridian"), brine);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 21);
    ASSERT_EQ(editor.Tree->topLevelItem(editor.Tree->indexOfTopLevelItem(brine) - 1)->text(0),
              "Tarn Meridian")
        << "the copy stands before the row pasted on";
    ExpectAllOn(brine);
}

TEST_F(EditorSelection, APastedObjectLeavesTheRowPastedOnHighlightedAndSelected) {
    QTreeWidgetItem* ashfall = Row("Ashfall Reach");
    editor.Tree->expandItem(ashfall);
    QTreeWidgetItem* sun = ashfall->child(2);
    ASSERT_EQ(ObjectOf(sun)->otype(), 3);
    CopyAndPaste(ChildRow(ashfall, "Wasp"), sun);
    ASSERT_EQ(ashfall->child(2)->text(0), "Wasp") << "the copy stands before the row pasted on";
    ExpectAllOn(sun);
}

// Selecting an unread sector after an object of another sector leaves no
// name of that object in the Sector Map's status bar.
TEST_F(EditorSelection, TheSectorMapsStatusNamesOnlyWhatItsSectorHolds) {
    QTreeWidgetItem* ashfall = Row("Ashfall Reach");
    editor.Tree->expandItem(ashfall);
    QTreeWidgetItem* wasp = ChildRow(ashfall, "Wasp");
    Click(wasp);
    ASSERT_TRUE(map->PanelText(3).startsWith("Wasp (SS_SH_WASP)   X: 36.000 km"))
        << map->PanelText(3).toStdString();

    QTreeWidgetItem* pale = Row("Pale Harbor");
    Click(pale);
    ASSERT_EQ(Key(map->ShownSector()), Key(ObjectOf(pale)));
    EXPECT_EQ(map->PanelText(3).toStdString(), "");

    // Back on the sector read, its object shows again.
    Click(wasp);
    EXPECT_TRUE(map->PanelText(3).startsWith("Wasp (SS_SH_WASP)"));
}

// An object made with "Add object..." on the Sector Map is the one the tree
// highlights, the panel shows and the map's status names.
TEST_F(EditorSelection, AnObjectAddedOnTheSectorMapIsNamedInItsStatus) {
    QTreeWidgetItem* ashfall = Row("Ashfall Reach");
    editor.Tree->expandItem(ashfall);
    Click(ChildRow(ashfall, "Wasp"));
    ASSERT_TRUE(map->PanelText(3).startsWith("Wasp (SS_SH_WASP)"))
        << map->PanelText(3).toStdString();

    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) {
        WalkToType(dialog, 5);
        // The first dock of the table.
        testsupport::PressKeyHere(Qt::Key_Down);
        testsupport::PressKeyHere(Qt::Key_Return);
    });
    ChooseOnMap(map->Map, QPoint(map->Map->width() / 4, map->Map->height() * 3 / 4),
                "Add object...");
    const Ptr sector = ObjectOf(ashfall);
    const Ptr dock = sector->Childs.at(sector->Childs.count());
    ASSERT_EQ(dock->otype(), 5);
    ASSERT_EQ(dock->Parent.lock(), sector);

    const QString name = editor.Document().parser()->GetObjectName(dock);
    const QString id = editor.Document().parser()->GetObjectID(dock);
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Key(ObjectOf(Highlighted())), Key(dock));
    EXPECT_EQ(Key(editor.SelectedObject()), Key(dock));
    ASSERT_GE(map->SelectedIndex(), 0);
    EXPECT_EQ(map->Records()[map->SelectedIndex()].key.toStdString(), Key(dock));
    EXPECT_TRUE(map->PanelText(3).startsWith(name + " (" + id + ")   X: "))
        << map->PanelText(3).toStdString();
    EXPECT_TRUE(prompts.messages().empty()) << prompts.messages().front().text.toStdString();
}

// Enter on the Sector Map shows its highlighted object in the editor, also
// where the map's highlight is not the tree's row: the tree's sector chosen
// (the map keeps its object) or another sector chosen with auto sync off.
TEST_F(EditorSelection, EnterOnTheSectorMapShowsItsHighlightedObjectInTheEditor) {
    QTreeWidgetItem* ashfall = Row("Ashfall Reach");
    editor.Tree->expandItem(ashfall);
    QTreeWidgetItem* wasp = ChildRow(ashfall, "Wasp");
    for (const bool autoSync : {true, false}) {
        SCOPED_TRACE(autoSync ? "auto sync on" : "auto sync off");
        Click(wasp);
        if (map->chkAutoSync->isChecked() != autoSync)
            QTest::mouseClick(map->chkAutoSync, Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, map->chkAutoSync->height() / 2));
        ASSERT_EQ(map->chkAutoSync->isChecked(), autoSync);
        QTreeWidgetItem* elsewhere = autoSync ? ashfall : Row("Pale Harbor");
        Click(elsewhere);
        ASSERT_EQ(Key(map->ShownSector()), Key(ObjectOf(ashfall)));
        ASSERT_GE(map->SelectedIndex(), 0);
        ASSERT_EQ(map->Records()[map->SelectedIndex()].key.toStdString(), Key(ObjectOf(wasp)));

        // The box clicked last has the map's keys; Shift+Tab takes them to the map.
        if (testsupport::KeyboardIn(map) == map->chkAutoSync)
            testsupport::PressKeyHere(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), map->Map);
        testsupport::PressKeyHere(Qt::Key_Return);
        EXPECT_TRUE(
            testsupport::Eventually([this] { return QApplication::activeWindow() == &editor; }));
        EXPECT_EQ(Highlighted(), wasp);
        EXPECT_EQ(Key(editor.SelectedObject()), Key(ObjectOf(wasp)));
        EXPECT_TRUE(editor.lblObjectName->text().endsWith(" - Wasp"))
            << editor.lblObjectName->text().toStdString();
    }
    EXPECT_TRUE(prompts.messages().empty());
}

} // namespace
