/*
 * Builds a universe map window over a parsed universe document and checks what it draws, how it
 * responds to mouse, key and menu input, and how it edits the document. UniverseMapWindow opens
 * kUniverse before each test; MakeUniverse then creates the window, shows the document and clears
 * the spy, so each test sees only the events it causes itself. RenderUniverse paints into a
 * magenta-filled image, so any pixel the map leaves unpainted shows up in comparisons. UniverseSpy
 * turns each event the window raises into one string, and the tests compare those strings. The
 * last test checks UniverseMapLayout on its own, with a fake text measure.
 */
#include "MapsTestSupport.h"

#include "maps/MapArea.h"
#include "maps/MapKeys.h"
#include "maps/MapSurface.h"
#include "maps/UniverseMapLayout.h"
#include "maps/frmUniverseMap.h"
#include "shell/mdlZorvConst.h"

#include "gamefiles/mdlZorvVFS.h"
#include "resources/clsDescServer.h"
#include "tfiles/clsArchive.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace mapstest;
using platform::PromptAnswer;

namespace {

// Sector (1,1) of race 6 and sector (2,2) lead to each other; (5,5) of an
// unknown race has a gate to (2,2) and one without a target cell; four
// sectors stand alone, two of them in one cell.
const std::string kUniverse = R"(<universe>
  <o t="1" x="1" y="1" r="6">
    <o t="18" s="0" gid="0" gx="2" gy="2"/>
  </o>
  <o t="1" x="2" y="2" r="1">
    <o t="18" s="0" gid="1" gx="1" gy="1"/>
  </o>
  <o t="1" x="5" y="5" r="11">
    <o t="18" s="0" gid="0" gx="2" gy="2"/>
    <o t="18" s="0" gid="2"/>
  </o>
  <o t="1" x="2" y="4"/>
  <o t="1" x="3" y="7"/>
  <o t="1" x="6" y="4"/>
  <o t="1" x="8" y="8"/>
  <o t="1" x="8" y="8"/>
</universe>)";

// Records each window event as its name followed by the sector's "x,y", or "nothing" when no
// sector is passed.
class UniverseSpy : public UniverseMapEvents {
public:
    QStringList events;
    void OnClose() override { events << "OnClose"; }
    void OnSectorClick(const GalaxyObjectPtr& sector) override { Add("OnSectorClick", sector); }
    void OnDisplaySector(const GalaxyObjectPtr& sector) override { Add("OnDisplaySector", sector); }

private:
    void Add(const char* name, const GalaxyObjectPtr& object) {
        events << QString::fromLatin1(name) + QLatin1Char(' ') +
                      (object ? QString("%1,%2").arg(object->x()).arg(object->y())
                              : QStringLiteral("nothing"));
    }
};

// The window is held through a QPointer, so tests that delete it and build another leave no
// dangling pointer behind.
class UniverseMapWindow : public SectorMapFixture {
protected:
    void SetUp() override {
        // The galaxy and constant tables are filled before Open parses the document, because the
        // parse and the race data in later checks read them.
        mdlZorvGalaxy::InitGalaxyTables();
        mdlZorvConst::InitArrays();
        Open(kUniverse);
    }
    void TearDown() override {
        // The window is deleted before the base teardown runs, because it refers to the document
        // and the spy.
        delete universe.data();
        SectorMapFixture::TearDown();
    }

    void MakeUniverse(bool showNames = true) {
        // ShowNames is written to the settings before construction so that the new window reads it
        // as its starting state.
        if (!showNames)
            mdlCommon::Settings()
                .OpenRootHandleUserGE()
                .createKey("UniverseMap")
                .setNumber("ShowNames", 0);
        universe = new frmUniverseMap(events, nullptr);
        universe->Map->setFixedSize(480, 390);
        // A do-nothing runner means a right click only enables or disables the menu items and
        // never opens a real menu that would block the test.
        universe->PopupRunner = [](QMenu&, const QPoint&) {};
        universe->ShowUniverse(document, nullptr);
        // Events raised while the universe is first shown are dropped, so each test's expectations
        // start from an empty list.
        events.events.clear();
    }

    // The middle of a cell at the current cell size and no pan.
    QPointF CellMiddle(int x, int y) {
        const UniverseMapLayout& layout = universe->Layout();
        // With 24 × 26 cells, the middle of cell (2, 2) is (60, 65).
        return QPointF(x * layout.CellWidth() + layout.CellWidth() / 2.0,
                       y * layout.CellHeight() + layout.CellHeight() / 2.0);
    }
    void RightClickCell(int x, int y) {
        const QPointF at = CellMiddle(x, y);
        universe->Map_MouseDown(Qt::RightButton, at.x(), at.y());
        universe->Map_MouseMove(Qt::NoButton, Qt::NoModifier, at.x(), at.y());
        // Pressing, moving and releasing on one point makes a plain click, not a drag.
        universe->Map_MouseUp(Qt::RightButton, Qt::NoModifier, at.x(), at.y());
    }
    Ptr SectorAt(int x, int y) { return document.parser()->FindSector(x, y); }
    QImage RenderUniverse() {
        QImage image(480, 390, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        universe->PaintMap(image, image.size());
        return image;
    }

    UniverseSpy events;
    QPointer<frmUniverseMap> universe;
};

TEST_F(UniverseMapWindow, CellsCirclesLinksAndGridWithoutNames) {
    MakeUniverse(false);
    // 24 × 26 cells over the 480 × 390 map give 20 columns and 15 rows, the same bounds the
    // add-sector message gives later.
    EXPECT_EQ(universe->Layout().CellWidth(), 24);
    EXPECT_EQ(universe->Layout().CellHeight(), 26);
    const QImage image = RenderUniverse();
    // Cell (1, 1) spans x 24..47 and y 26..51, so x 36 is its middle column and y 28 lies on the
    // circle's top edge.
    EXPECT_EQ(Pixel(image, 36, 28), QColor(255, 0, 0)) << "race 6 outline";
    EXPECT_EQ(Pixel(image, 36, 38), QColor(0, 0, 0)) << "the circle's black centre";
    EXPECT_EQ(Pixel(image, 5 * 24 + 12, 5 * 26 + 2), QColor(255, 255, 255)) << "race 11 is white";
    int white = 0;
    // The middles of (1, 1) and (2, 2) are (36, 39) and (60, 65), so the link passes near (48,
    // 52), and this 5 × 5 square around that point must hold some white.
    for (int y = 49; y <= 53; ++y)
        for (int x = 46; x <= 50; ++x)
            white += Pixel(image, x, y) == QColor(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 0) << "the link between (1,1) and (2,2)";
    const QColor grid(61, 59, 59);
    // A grid column is drawn at each multiple of the 24-pixel cell width across all 20 columns; y
    // 300 lies between the circles.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(Pixel(image, k * 24, 300), grid) << k;
    // Row 10 begins at 10 × 26 = 260; the pixel at (300, 250) lies inside an empty cell and stays
    // black.
    EXPECT_EQ(Pixel(image, 300, 10 * 26), grid);
    EXPECT_EQ(Pixel(image, 300, 250), QColor(0, 0, 0));
}

// The selected cell is framed in dotted yellow over its circle and name; a
// sector being moved is drawn once more, framed, centred on the mouse.
TEST_F(UniverseMapWindow, TheSelectedCellIsFramedAndAMovedSectorFollowsTheMouse) {
    MakeUniverse();
    const UniverseMapLayout& layout = universe->Layout();
    const auto count = [](const QImage& image, QRect area, const QColor& color) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += Pixel(image, x, y) == color ? 1 : 0;
        return found;
    };
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    const QRect cell(QPoint(layout.CellWidth(), layout.CellHeight()),
                     QSize(layout.CellWidth(), layout.CellHeight()));
    // The name area begins 24 pixels below the cell's top, beneath the circle, and leaves 2 pixels
    // at each other edge.
    const QRect name = cell.adjusted(2, 24, -2, -2);
    EXPECT_EQ(count(RenderUniverse(), cell, yellow), 0);
    universe->SelectSector(SectorAt(1, 1));
    const QImage selected = RenderUniverse();
    EXPECT_GT(count(selected, QRect(cell.topLeft(), QSize(cell.width(), 1)), yellow), 3);
    EXPECT_GT(count(selected, name, white), 10) << "the name beneath the circle";
    EXPECT_EQ(Pixel(selected, cell.left() + layout.CellWidth() / 2, cell.top() + 2),
              QColor(255, 0, 0))
        << "race 6's circle";

    const QPointF from = CellMiddle(2, 2);
    const QPoint mouse(400, 300);
    universe->Map_MouseDown(Qt::LeftButton, from.x(), from.y());
    // Alt with the left button held turns the press on (2, 2) into a sector move; the first move,
    // at the press point, starts it.
    universe->Map_MouseMove(Qt::LeftButton, Qt::AltModifier, from.x(), from.y());
    universe->Map_MouseMove(Qt::LeftButton, Qt::AltModifier, mouse.x(), mouse.y());
    const QImage moving = RenderUniverse();
    // The moving copy is centred on the mouse, so its frame's top-left corner lies half a cell up
    // and to the left.
    const QPoint corner = mouse - QPoint(layout.CellWidth() / 2, layout.CellHeight() / 2);
    EXPECT_GT(count(moving, QRect(corner, QSize(layout.CellWidth(), 1)), yellow), 3);
    EXPECT_EQ(Pixel(moving, corner.x() + layout.CellWidth() / 2, corner.y() + 2),
              QColor(255, 211, 90))
        << "race 1's circle";
}

TEST_F(UniverseMapWindow, DefaultsShowGridAndNamesAndAreSavedAtClose) {
    MakeUniverse();
    EXPECT_TRUE(universe->ShowGrid());
    EXPECT_TRUE(universe->ShowNames());
    // With names shown, each cell grows by its name lines beyond the 26 pixels of a nameless cell.
    EXPECT_GT(universe->Layout().CellHeight(), 26);
    // Triggering the grid item toggles the grid from its default of shown to hidden.
    universe->mnuPopupGrid->trigger();
    EXPECT_EQ(Pixel(RenderUniverse(), 120, 300), QColor(0, 0, 0)) << "no grid line";
    // Unload raises OnClose and writes both settings: the grid that was just hidden and the names
    // that stayed shown.
    universe->Unload();
    EXPECT_EQ(events.events, QStringList{"OnClose"});
    const platform::RegKey key =
        mdlCommon::Settings().OpenRootHandleUserGE().openKey("UniverseMap");
    EXPECT_EQ(key.number("ShowGrid"), 0);
    EXPECT_EQ(key.number("ShowNames"), 1);
}

// A name line is 13 pixels high whatever face stands in for "arial", so
// the cells are as high as on any other machine.
TEST_F(UniverseMapWindow, NameLinesAreThirteenPixelsHighInEveryFace) {
    // The window is rebuilt for each face, because the cell height is computed when the map is
    // built.
    ForEachFace([&](const Face&) {
        delete universe.data();
        MakeUniverse();
        int32_t lines = 0;
        for (const UniverseSectorRecord& record : universe->Records())
            lines = std::max(lines, record.lineCount);
        ASSERT_GT(lines, 0);
        // The cell height is 26 plus 13 per line of the longest name, so three lines give 65.
        EXPECT_EQ(universe->Layout().CellHeight(), 26 + 13 * lines);
    });
}

// A name's lines blank what lies behind them over all their 13 pixels, also
// where the face's own line is shorter: a gate link through the cell shows
// above and below the name, never in its lines.
TEST_F(UniverseMapWindow, NameLinesBlankALinkBehindThemInEveryFace) {
    // The gate from (1, 0) to (1, 2) draws a vertical link straight through cell (1, 1), whose
    // name lies in its path.
    Open(R"(<universe>
      <o t="1" x="1" y="0"><o t="18" gx="1" gy="2"/></o>
      <o t="1" x="1" y="1"/>
      <o t="1" x="1" y="2"/>
    </universe>)");
    ForEachFace([&](const Face&) {
        delete universe.data();
        MakeUniverse();
        const UniverseMapLayout& layout = universe->Layout();
        const UniverseSectorRecord& middle = universe->Records()[1];
        ASSERT_GT(middle.lineCount, 0);
        const QImage image = RenderUniverse();
        // The link's column, through the middle of the cells.
        const int x = static_cast<int>(std::nearbyint(1.5 * layout.CellWidth()));
        // Names begin 24 pixels below the top of row 1.
        const int top = layout.CellHeight() + 24;
        const int bottom = top + 13 * middle.lineCount;
        EXPECT_EQ(Pixel(image, x, top - 2), QColor(255, 255, 255)) << "the link above";
        EXPECT_EQ(Pixel(image, x, bottom + 1), QColor(255, 255, 255)) << "the link below";
        const QFontMetrics metrics(universe->Surface().Font());
        // A face shorter than 13 pixels is centred in the line: with a height of 11, one row of
        // padding lies above and one below, and both must be black.
        const int above = (13 - metrics.height()) / 2;
        const int below = 13 - above - metrics.height();
        for (int line = 0; line < middle.lineCount; ++line) {
            const int lineTop = top + 13 * line;
            for (int row = 0; row < 13; ++row) {
                if (row < above || row >= 13 - below) {
                    EXPECT_EQ(Pixel(image, x, lineTop + row), QColor(0, 0, 0))
                        << "line " << line << ", row " << row << " of the padding";
                }
            }
        }
    });
}

// Names are written once and copied by later frames: after each change the
// map shows what a map that never drew the old picture shows, and on a
// screen of twice the density the names are written in its own pixels.
TEST_F(UniverseMapWindow, AFrameAfterAChangeShowsWhatAFreshMapShows) {
    MakeUniverse();
    // Each change is applied in turn to the same window: a move to (9, 9), a selection, a pan and
    // a change of race. The selection and pan carry over to later steps.
    const auto changes = std::vector<std::function<void()>>{
        [&] { ASSERT_TRUE(document.MoveSector(SectorAt(2, 4), 9, 9)); },
        [&] { universe->SelectSector(SectorAt(9, 9)); },
        [&] { universe->Form_KeyDown(MapKeys::kLeft, true); },
        [&] { ASSERT_TRUE(document.SetProperty(SectorAt(9, 9), "r", 2)); },
    };
    for (size_t done = 0; done < changes.size(); ++done) {
        const QImage before = RenderUniverse();
        changes[done]();
        const QImage after = RenderUniverse();
        EXPECT_NE(after, before) << "change " << done;
        frmUniverseMap fresh(events, nullptr);
        fresh.Map->setFixedSize(480, 390);
        fresh.PopupRunner = [](QMenu&, const QPoint&) {};
        fresh.ShowUniverse(document, nullptr);
        // The fresh map gets the same selection, looked up by the selected record's key because a
        // record index belongs to one map.
        fresh.SelectSector(universe->SelectedIndex() < 0
                               ? nullptr
                               : document.parser()->Sectors.find(
                                     universe->Records()[universe->SelectedIndex()].Key));
        // The pan is made from change 2 on, and every later picture of the main map includes it.
        if (done >= 2)
            fresh.Form_KeyDown(MapKeys::kLeft, true);
        QImage picture(480, 390, QImage::Format_RGB32);
        fresh.PaintMap(picture, picture.size());
        EXPECT_EQ(after, picture) << "change " << done;
    }

    // Twice the pixels at a device pixel ratio of 2: if names were drawn at the logical size and
    // then scaled up, every 2 × 2 block would be a single colour.
    QImage image(960, 780, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    universe->PaintMap(image, QSize(480, 390));
    const UniverseSectorRecord& named = universe->Records()[universe->SelectedIndex()];
    const QPoint corner = universe->Layout().CellToScreen(named.x, named.y);
    const int mixed = MixedBlocks(
        image, QRect(2 * (corner + QPoint(0, 24)), QSize(2 * universe->Layout().CellWidth(), 26)));
    EXPECT_GT(mixed, 5) << "blocks of 2 x 2 pixels in the first name line that are not one colour";
}

TEST_F(UniverseMapWindow, ControlsAreFoundByTheirMemberNames) {
    MakeUniverse();
    ExpectNamed(*universe, {{"Map", universe->Map},
                            {"Bar", universe->Bar},
                            {"mnuPopup", universe->mnuPopup},
                            {"mnuPopupAddSec", universe->mnuPopupAddSec},
                            {"mnuPopupRemoveSec", universe->mnuPopupRemoveSec},
                            {"mnuPopCopy", universe->mnuPopCopy},
                            {"mnuPopPaste", universe->mnuPopPaste},
                            {"mnuPopNames", universe->mnuPopNames},
                            {"mnuPopupGrid", universe->mnuPopupGrid}});
    EXPECT_EQ(universe->objectName(), "frmUniverseMap");
}

TEST_F(UniverseMapWindow, GateLinksSkipGatesWithoutATargetCell) {
    MakeUniverse();
    const auto& records = universe->Records();
    ASSERT_EQ(records.size(), 8u);
    // Record 0 is (1, 1), and its only gate leads to (2, 2), which is record 1.
    EXPECT_EQ(records[0].links, std::vector<int32_t>{1});
    // Record 2, the sector at (5, 5), has a gate to record 1 and a gate with no target cell, which
    // is kept as -1 so the link list stays parallel to the gates.
    EXPECT_EQ(records[2].links, (std::vector<int32_t>{1, -1}));
}

TEST_F(UniverseMapWindow, MovingASectorRetargetsEveryGateThatLedThere) {
    MakeUniverse(false);
    const Ptr moved = SectorAt(2, 2);
    const QPointF from = CellMiddle(2, 2);
    const QPointF to = CellMiddle(5, 2);
    universe->Map_MouseDown(Qt::LeftButton, from.x(), from.y());
    // As in the drag test, Alt with the left button moves the sector, and the drop on cell (5, 2)
    // is empty.
    universe->Map_MouseMove(Qt::LeftButton, Qt::AltModifier, from.x(), from.y());
    universe->Map_MouseMove(Qt::LeftButton, Qt::AltModifier, to.x(), to.y());
    universe->Map_MouseUp(Qt::LeftButton, Qt::AltModifier, to.x(), to.y());
    EXPECT_EQ(moved->x(), 5);
    EXPECT_EQ(moved->y(), 2);
    // The press chose the sector; the move reaches the editor from the
    // document, and the moved sector stays selected.
    EXPECT_EQ(events.events.join(", "), "OnSectorClick 2,2");
    EXPECT_EQ(universe->Records()[universe->SelectedIndex()].Key, moved->Key());
    // Both (1, 1) and (5, 5) had a gate to (2, 2), and both now point to (5, 2).
    for (const Ptr& sector : {SectorAt(1, 1), SectorAt(5, 5)}) {
        const Ptr gate = Child(sector, 1);
        EXPECT_EQ(gate->NamedProperty("gx"), 5);
        EXPECT_EQ(gate->NamedProperty("gy"), 2);
    }
    // The rewritten gates are in the file, so reading the sector keeps them.
    ASSERT_TRUE(document.LoadSector(SectorAt(1, 1)));
    EXPECT_EQ(Child(SectorAt(1, 1), 1)->NamedProperty("gx"), 5);
    EXPECT_EQ(universe->Records()[0].links, std::vector<int32_t>{1});

    // Onto an occupied cell nothing changes.
    events.events.clear();
    const QPointF occupied = CellMiddle(1, 1);
    // The button is still reported as held, so a second drag begins from (5, 2); it ends on (1,
    // 1), which is occupied, so the move is refused and no event follows.
    universe->Map_MouseMove(Qt::LeftButton, Qt::AltModifier, to.x(), to.y());
    universe->Map_MouseMove(Qt::LeftButton, Qt::AltModifier, occupied.x(), occupied.y());
    universe->Map_MouseUp(Qt::LeftButton, Qt::AltModifier, occupied.x(), occupied.y());
    EXPECT_EQ(moved->x(), 5);
    EXPECT_TRUE(events.events.isEmpty());
}

TEST_F(UniverseMapWindow, AddingOutsideTheGridSaysSoAndChangesNothing) {
    MakeUniverse(false);
    const int sectors = document.parser()->Sectors.count();
    const int objects = document.parser()->objects.count();
    // Column 20 lies one past the last column; the item is still enabled, and the bounds are
    // checked only when the sector is added.
    RightClickCell(20, 3);
    ASSERT_TRUE(universe->mnuPopupAddSec->isEnabled());
    universe->mnuPopupAddSec->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    // The bounds match the 20 × 15 cells of the 480 × 390 map.
    EXPECT_EQ(prompts.messages()[0].text, "Allowed coordinates values are X<0; 19>, Y<0; 14>");
    EXPECT_EQ(prompts.messages()[0].title, "Ruvaze Rezivo - Universe Map");
    EXPECT_EQ(document.parser()->Sectors.count(), sectors);
    EXPECT_EQ(document.parser()->objects.count(), objects);
}

TEST_F(UniverseMapWindow, AddingPastingAndRemovingSectors) {
    MakeUniverse(false);
    // Right-clicking an empty cell inside the grid and choosing add creates the sector there and
    // selects it.
    RightClickCell(10, 3);
    universe->mnuPopupAddSec->trigger();
    const Ptr added = SectorAt(10, 3);
    ASSERT_TRUE(added);
    EXPECT_EQ(events.events.last(), "OnSectorClick 10,3") << "the new sector is chosen";
    EXPECT_EQ(universe->Records()[universe->SelectedIndex()].Key, added->Key());

    RightClickCell(1, 1);
    // Copy takes the sector under the last right click; paste makes a new object at the new cell
    // with the same race.
    universe->mnuPopCopy->trigger();
    RightClickCell(12, 3);
    ASSERT_TRUE(universe->mnuPopPaste->isEnabled());
    universe->mnuPopPaste->trigger();
    const Ptr pasted = SectorAt(12, 3);
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted, SectorAt(1, 1));
    EXPECT_EQ(pasted->NamedProperty("r"), 6);

    RightClickCell(12, 3);
    EXPECT_TRUE(universe->mnuPopupRemoveSec->isEnabled());
    events.events.clear();
    prompts.answer(PromptAnswer::Yes);
    universe->mnuPopupRemoveSec->trigger();
    // Removal first asks for confirmation, and the scripted Yes lets it go ahead.
    EXPECT_TRUE(prompts.messages().back().text.startsWith("Do you really want to remove sector "));
    EXPECT_FALSE(document.Contains(pasted));
    // The pasted sector was the last record, so when it is removed no record shifts into its index
    // and the selection becomes empty.
    EXPECT_EQ(universe->SelectedIndex(), -1) << "no sector stands in the last one's place";
    EXPECT_TRUE(events.events.isEmpty());

    // The sector that now stands in the removed one's place is chosen.
    universe->SelectSector(SectorAt(2, 4));
    const int32_t index = universe->SelectedIndex();
    prompts.answer(PromptAnswer::Yes);
    // Delete removes (2, 4) at record index 3; (3, 7), the next record, moves up to index 3 and is
    // selected and announced.
    universe->Form_KeyDown(MapKeys::kDelete, false);
    EXPECT_EQ(SectorAt(2, 4), nullptr);
    EXPECT_EQ(universe->SelectedIndex(), index);
    EXPECT_EQ(events.events, QStringList{"OnSectorClick 3,7"});
}

TEST_F(UniverseMapWindow, ASectorThatCannotBeWrittenLeavesNothingBehind) {
    MakeUniverse(false);
    const int sectors = document.parser()->Sectors.count();
    const int objects = document.parser()->objects.count();
    // An element id that does not exist makes the write of the new sector fail.
    document.parser()->UniverseBookmark = 987654; // no such element
    RightClickCell(10, 3);
    universe->mnuPopupAddSec->trigger();
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_EQ(prompts.messages().back().icon, platform::PromptIcon::Critical);
    EXPECT_EQ(document.parser()->Sectors.count(), sectors);
    EXPECT_EQ(document.parser()->objects.count(), objects);
    // After the failure, the record list, the document's counts and the event list are all as they
    // were before.
    EXPECT_EQ(universe->Records().size(), 8u);
    EXPECT_TRUE(events.events.isEmpty()) << events.events.join(", ").toStdString();
}

TEST_F(UniverseMapWindow, SectorsFarOffTheGridAreSkippedSafely) {
    // Coordinates at the ends of the int32 range must not overflow cell arithmetic; (-1, 0) also
    // lies off the grid.
    Open(R"(<universe>
      <o t="1" x="2147483647" y="-2147483648"><o t="18" gx="0" gy="0"/></o>
      <o t="1" x="-1" y="0"/>
      <o t="1" x="0" y="0"/>
    </universe>)");
    MakeUniverse();
    ASSERT_EQ(universe->Records().size(), 3u);
    // A sector outside the grid gets a null cell and is not drawn.
    EXPECT_TRUE(universe->Records()[0].cell.isNull());
    const QImage image = RenderUniverse();
    EXPECT_EQ(Pixel(image, universe->Layout().CellWidth() / 2, 2), QColor(255, 255, 255))
        << "the sector at (0,0)";
    // Arrow keys from a sector off the grid must not crash, and the render after them must finish.
    universe->SelectSector(SectorAt(2147483647, -2147483648));
    universe->Form_KeyDown(MapKeys::kLeft, false);
    universe->Form_KeyDown(MapKeys::kDown, false);
    RenderUniverse();
}

TEST_F(UniverseMapWindow, ArrowsStepToTheNearestSectorAndThroughSharedCells) {
    MakeUniverse(false);
    universe->SelectSector(SectorAt(2, 4));
    // SelectSector is how the editor sets the selection, so it raises no OnSectorClick.
    EXPECT_TRUE(events.events.isEmpty()) << "selecting for the editor is silent";
    universe->Form_KeyDown(MapKeys::kRight, false);
    EXPECT_EQ(events.events, QStringList{"OnSectorClick 6,4"});
    universe->Form_KeyDown(MapKeys::kRight, false);
    EXPECT_EQ(events.events.size(), 1) << "nothing further right in row 4";

    // Both sectors of one cell can be reached, by clicks and by keys.
    const QPointF shared = CellMiddle(8, 8);
    universe->Map_MouseDown(Qt::LeftButton, shared.x(), shared.y());
    const int32_t first = universe->SelectedIndex();
    // A second press on the same cell moves on to the other sector there, so both sectors of a
    // shared cell can be reached.
    universe->Map_MouseDown(Qt::LeftButton, shared.x(), shared.y());
    const int32_t second = universe->SelectedIndex();
    EXPECT_NE(first, second);
    EXPECT_EQ(universe->Records()[first].x, universe->Records()[second].x);
    // The left arrow steps from the second sector of the shared cell back to the first.
    universe->Form_KeyDown(MapKeys::kLeft, false);
    EXPECT_EQ(universe->SelectedIndex(), first);

    // With the second argument true, the arrow pans the view instead of moving the selection; one
    // left step shifts the pan by 20 along x.
    universe->Form_KeyDown(MapKeys::kLeft, true);
    EXPECT_EQ(universe->Layout().Pan(), QPointF(20, 0));
}

TEST_F(UniverseMapWindow, ANewMapLeavesNothingOfTheOldOne) {
    MakeUniverse(false);
    RightClickCell(1, 1);
    universe->mnuPopCopy->trigger();
    // The new map has no sectors, and the window resets its records, title, selection and
    // clipboard to match.
    document.NewMap();
    EXPECT_TRUE(universe->Records().empty());
    EXPECT_EQ(universe->windowTitle(), "Universe Map");
    EXPECT_EQ(universe->SelectedIndex(), -1);
    RightClickCell(1, 1);
    EXPECT_FALSE(universe->mnuPopPaste->isEnabled()) << "the copied sector is forgotten";
    EXPECT_TRUE(universe->mnuPopupAddSec->isEnabled()) << "no cell holds a record";
    // With nothing selected and no records, Delete and the arrows do nothing and show no prompt.
    universe->Form_KeyDown(MapKeys::kDelete, false);
    universe->Form_KeyDown(MapKeys::kRight, false);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(UniverseMapWindow, SelectionShowsRaceAndCellAndDoubleClickOpensTheSector) {
    MakeUniverse(false);
    const QPointF cell = CellMiddle(1, 1);
    universe->Map_MouseDown(Qt::LeftButton, cell.x(), cell.y());
    // Panel 2 shows the selected sector's race name, and panel 3 ends with its cell.
    EXPECT_EQ(universe->PanelText(2), mdlZorvConst::RaceNames[6]);
    EXPECT_TRUE(universe->PanelText(3).endsWith(" (1, 1)"));
    // Panel 1 follows the mouse and shows the cell under it.
    universe->Map_MouseMove(Qt::NoButton, Qt::NoModifier, cell.x(), cell.y());
    EXPECT_EQ(universe->PanelText(1), "X: 1, Y: 1");
    universe->Map_DblClick();
    EXPECT_EQ(events.events.last(), "OnDisplaySector 1,1");
}

// A sector whose name is longer than the status bar: the window keeps the
// width it was given and the panel shows what fits.
TEST_F(UniverseMapWindow, ALongSectorNameIsCutAndTheWindowKeepsItsWidth) {
    const QString longName = QString(QStringLiteral("Very Long Sector Name ")).repeated(12);
    const auto data = testsupport::dataDir();
    // A language file gives the sector's string id the long name, so the window shows that name
    // once the resources load.
    testsupport::writeFile(
        data / "t" / "440001.xml",
        "<language id=\"44\"><page id=\"7\"><t id=\"" +
            std::to_string(document.parser()->GetSectorStringID(SectorAt(1, 1))) + "\">" +
            longName.toStdString() + "</t></page></language>");
    // The game folder, description server and archive are set up again so that language 44 is
    // loaded from the new file.
    mdlZorvVFS::ZorvVFS_InitVFS(QString::fromStdString(data.string()));
    ResetDescServer();
    CreateArchive();
    ASSERT_TRUE(DescServer().LoadResources(44));
    MakeUniverse(false);
    universe->show();
    // The width is set a little above the window's minimum before the click, so any growth caused
    // by the name would show.
    const int width = universe->minimumSizeHint().width() + 100;
    universe->resize(width, 500);
    QCoreApplication::processEvents();

    QTest::mouseClick(universe->Map, Qt::LeftButton, {}, CellMiddle(1, 1).toPoint());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(universe->PanelText(3).startsWith(longName));
    EXPECT_EQ(universe->width(), width);
    auto* panel = universe->Bar->findChild<QLabel*>(QStringLiteral("Panel3"));
    ASSERT_NE(panel, nullptr);
    // The label shows only what fits in its contents width, and the full text goes to its tooltip.
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width());
    EXPECT_EQ(panel->toolTip(), universe->PanelText(3));
    ResetDescServer();
}

// Measures text as 5 pixels per character and 10 high, and measures an empty string as zero.
QSize FakeMeasure(const QString& text) {
    return text.isEmpty() ? QSize(0, 0) : QSize(static_cast<int>(text.size()) * 5, 10);
}

TEST(UniverseMapLayout, NamesWrapWithinTheWidestWord) {
    auto document = clsGalaxyParser::Create();
    std::vector<UniverseSectorRecord> records(5);
    const char* names[] = {"Alpha Beta Gamma", "Constellation", "", "A  B", "Beta Alpha"};
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].name = names[i];
        records[i].x = static_cast<int32_t>(i);
    }
    UniverseMapLayout layout;
    // "Constellation" is the widest word at 13 × 5 = 65 pixels, and the expected cell width is 69;
    // 46 equals 26 plus two lines of 10.
    layout.Rebuild(*document, records, true, FakeMeasure);
    EXPECT_EQ(layout.CellWidth(), 69);
    EXPECT_EQ(layout.CellHeight(), 46);
    // "Alpha Beta" measures 50 and fits within 65; adding "Gamma" would make 80, so it starts a
    // new line.
    EXPECT_EQ(records[0].nameLines, (QStringList{"Alpha Beta", "Gamma"}));
    EXPECT_EQ(records[2].lineCount, 1);
    EXPECT_EQ(records[2].lineSizes[0], QSize(0, 0)) << "an empty name is one empty line";
    // Repeated spaces between words collapse to a single space.
    EXPECT_EQ(records[3].nameLines, QStringList{"A B"});
    EXPECT_EQ(records[4].lineSizes, std::vector<QSize>{QSize(50, 10)})
        << "words met before keep their own widths";
    // Record 1 stands in column 1, so its cell begins one cell width, 69, from the left.
    EXPECT_EQ(records[1].cell, QRect(69, 0, 69, 46));
    // Negative coordinates are floored, so x -1 maps to column -1 and not to column 0.
    EXPECT_EQ(layout.CellAt(QPointF(-1, 5)), QPoint(-1, 0));

    layout.Rebuild(*document, records, false, FakeMeasure);
    // With names hidden, the cell drops back to the nameless 24 × 26.
    EXPECT_EQ(layout.CellWidth(), 24);
    EXPECT_EQ(layout.CellHeight(), 26);
}

} // namespace
