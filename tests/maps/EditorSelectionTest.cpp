// What the Ruvaze Rezivo highlights, what its panel and both maps show and
// what its commands act on stay one object, on the demo map as a person
// meets it.
#include "DemoEditor.h"

using namespace mapstest;

namespace {

using EditorSelection = DemoEditor;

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

} // namespace
