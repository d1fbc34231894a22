/*
 * Checks, by sampling pixels, what the sector map paints. It covers the colours of the grid, axes,
 * markers and labels, the selected marker in top and side views and after zooming, and labels at a
 * device pixel ratio of two. It also covers a failed image surface, an unread sector, and whether
 * a repaint after a change matches a freshly built map. The parameterised suite runs each of its
 * tests once for every drawing surface, chosen through two settings flags before the map is built.
 * The fixed points share one scale: 40 pixels stand for 2,220,000 units around the centre (200,
 * 200) of a 400 x 400 map, with z growing upward, so the planet at x 2,220,000, z 1,110,000 lands
 * at (240, 180).
 */
#include "MapsTestSupport.h"

#include "maps/MapArea.h"
#include "maps/MapSurface.h"

#include <QCheckBox>

#include <functional>
#include <vector>

using namespace mapstest;

namespace {

// The colours are compared exactly, so a change to the map's palette must be mirrored here; the
// tests find label and notice text by counting kSelected pixels.
const QColor kBackground(0, 64, 0);
const QColor kMarker(11, 113, 18);
const QColor kSelected(28, 181, 16);
const QColor kGrid(18, 105, 12);

// One drawing surface: the two settings that select it, the mode the built map must report for
// them, and the name that becomes the test's suffix.
struct Surface {
    const char* name;
    bool useDirectDraw;
    bool useDoubleBuffer;
    MapDrawMode mode;
};

class SectorMapRender : public SectorMapFixture, public testing::WithParamInterface<Surface> {
protected:
    // The flags are written before MakeMap so that the map built there uses this surface; the mode
    // check in the first test depends on that order.
    void SetUp() override {
        SectorMapFixture::SetUp();
        mdlCommon::Settings().SetUseDirectDraw(GetParam().useDirectDraw);
        mdlCommon::Settings().SetUseDoubleBuffer(GetParam().useDoubleBuffer);
        MakeMap();
        ShowFirstSector();
    }
};

TEST_P(SectorMapRender, GridAxesAndMarkersInTheirColours) {
    EXPECT_EQ(map->Surface().Mode(), GetParam().mode);
    const QImage image = Render();
    EXPECT_EQ(Pixel(image, 10, 10), kBackground);
    EXPECT_EQ(Pixel(image, 220, 50), kGrid);
    EXPECT_EQ(Pixel(image, 200, 50), kGrid);
    EXPECT_EQ(Pixel(image, 240, 180), kMarker) << "planet";
    // The sun's centre stays black, while the gate at (160, 240) leaves its centre in the
    // background colour with marker pixels 8 to either side.
    EXPECT_EQ(Pixel(image, 200, 200), QColor(Qt::black)) << "the sun's centre";
    EXPECT_EQ(Pixel(image, 160, 240), kBackground) << "the gate's centre";
    EXPECT_EQ(Pixel(image, 152, 240), kMarker) << "the gate's left lobe";
    EXPECT_EQ(Pixel(image, 168, 240), kMarker) << "the gate's right lobe";
    EXPECT_EQ(Pixel(image, 120, 121), kMarker) << "a ship";
}

// Grid-coloured and text-coloured pixels across an axis, from 10 before
// to 10 after it.
struct AxisCount {
    int axis = 0;
    int text = 0;
};
// For a vertical axis the steps run along x, so for (200, 50) the 21 pixels from x 190 to 210 at y
// 50 are sampled; a horizontal axis steps along y instead.
AxisCount AcrossAxis(const QImage& image, QPoint at, bool vertical) {
    AxisCount count;
    for (int step = -10; step <= 10; ++step) {
        const QPoint pixel = vertical ? at + QPoint(step, 0) : at + QPoint(0, step);
        count.axis += Pixel(image, pixel.x(), pixel.y()) == kGrid ? 1 : 0;
        count.text += Pixel(image, pixel.x(), pixel.y()) == kSelected ? 1 : 0;
    }
    return count;
}

TEST_P(SectorMapRender, BothAxesAreTwoPixelsWideInTheAxisColour) {
    // Grabs the on-screen widget instead of Render, so the widget's own paint path is checked.
    const QImage image = map->Map->grab().toImage();
    // Away from the grid lines (every 20 pixels), the labels and the markers.
    const AxisCount vertical = AcrossAxis(image, {200, 50}, true);
    // (370, 200) lies on the horizontal axis far right of every marker; exactly 2 grid pixels
    // means each axis is two pixels thick, and 0 text pixels means no label crosses the sample.
    const AxisCount horizontal = AcrossAxis(image, {370, 200}, false);
    EXPECT_EQ(vertical.axis, 2);
    EXPECT_EQ(vertical.text, 0);
    EXPECT_EQ(horizontal.axis, 2);
    EXPECT_EQ(horizontal.text, 0);
}

TEST_P(SectorMapRender, SelectedMarkerSideViewAndZoom) {
    // Child 4 of the first sector is the planet drawn at (240, 180).
    const Ptr planet = Child(Sector(1), 4);
    map->SelectGalObject(planet);
    EXPECT_EQ(Pixel(Render(), 240, 180), kSelected);

    map->MainToolbar_ButtonClick("side");
    const QImage side = Render();
    // The planet's y and z are both 1,110,000, so the side view puts it at the same pixel, while
    // the gate moves onto the horizontal axis at y 200.
    EXPECT_EQ(Pixel(side, 240, 180), kSelected) << "y and z are equal";
    EXPECT_EQ(Pixel(side, 160, 200), kBackground) << "the gate's centre on the axis";
    EXPECT_EQ(Pixel(side, 152, 200), kMarker);

    map->MainToolbar_ButtonClick("top");
    // One notch of 120 raises the zoom to 150%, which moves the planet from (240, 180) to 200 + 40
    // x 1.5 = 260 and 200 - 20 x 1.5 = 170.
    map->Map_Wheel(120);
    EXPECT_EQ(map->PanelText(1), "150.0%");
    const QImage zoomed = Render();
    EXPECT_TRUE(Solid(zoomed, 260, 170, kSelected));
    EXPECT_FALSE(Solid(zoomed, 240, 180, kSelected)) << "the planet's place before";
}

TEST_P(SectorMapRender, ManyObjectsAtOnePointAndHugeCoordinates) {
    const Ptr sector = Sector(1);
    // Adds 2000 objects that alternate between two points at the extremes of the 32-bit range,
    // then zooms 21 notches, which is 1.5^21, about 4,987 times; the only check is that the far
    // corner still shows background once the frame is drawn.
    for (int i = 0; i < 2000; ++i) {
        const Ptr object = document.parser()->NewGalObject(sector);
        object->Setotype(17);
        ASSERT_TRUE(document.AddNewObject(object));
        ASSERT_TRUE(document.SetCoordinates(object, i % 2 ? INT32_MAX : 5, INT32_MIN, 5));
    }
    map->SelectGalObject(Child(sector, 1));
    for (int i = 0; i < 21; ++i)
        map->Map_Wheel(120);
    const QImage image = Render();
    EXPECT_EQ(Pixel(image, 5, 5), kBackground);
}

// On a screen of twice the density every surface draws in the screen's own
// pixels: the edges of a label's glyphs fall inside 2 x 2 blocks, which a
// label drawn at half the resolution and doubled never shows.
TEST_P(SectorMapRender, AtPixelRatioTwoLabelsAreDrawnAtFullResolution) {
    // 800 x 800 physical pixels at ratio 2 give 400 x 400 logical ones, so the planet's logical
    // (240, 180) lands at (480, 360); the magenta fill shows any pixel that was left unpainted.
    QImage image(800, 800, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(QColor(255, 0, 255));
    map->PaintMap(image, QSize(400, 400));
    EXPECT_TRUE(Solid(image, 480, 360, kMarker)) << "the planet, at twice its place";
    const SectorMapObjectRecord& planet = map->Records()[4];
    ASSERT_GT(planet.bottom, 5) << "the planet's name";
    // The blocks of the name's lines below the marker.
    const QRect name(2 * QPoint(240 + planet.left, 180 + 6),
                     2 * QPoint(240 + planet.right, 180 + planet.bottom) - QPoint(1, 1));
    // The name rectangle starts 6 logical pixels below the marker's centre, and both corners are
    // doubled into physical pixels, with the inclusive corner pulled in by one; its area divided
    // by 4 is the count of 2 x 2 blocks, and more than one in 20 of them must be mixed.
    const int blocks = name.width() * name.height() / 4;
    const int mixed = MixedBlocks(image, name);
    EXPECT_GT(mixed, blocks / 20) << mixed << " of " << blocks
                                  << " blocks of 2 x 2 pixels are not one colour";
}

// Each test runs once per surface: image, buffer and direct are each a pair of settings flags with
// the draw mode expected from them, and the parameter's name is used as the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SectorMapRender,
    testing::Values(Surface{"image", true, false, MapDrawMode::DrawDirectDraw},
                    Surface{"buffer", false, true, MapDrawMode::DrawDoubleBuffer},
                    Surface{"direct", false, false, MapDrawMode::DrawDirect}),
    [](const testing::TestParamInfo<Surface>& info) { return std::string(info.param.name); });

// The five objects sit at z 4,440,000 and at x from -4,440,000 to 4,440,000 in steps of 2,220,000,
// so they land at y 120 and x 120, 160, 200, 240 and 280. The "labels" setting of 0 leaves only
// the markers to sample.
TEST_F(SectorMapFixture, EveryMarkerShape) {
    Open(R"(<universe><o t="1" x="0" y="0">
      <o t="5" x="-4440000" z="4440000"/>
      <o t="6" x="-2220000" z="4440000"/>
      <o t="20" x="0" z="4440000"/>
      <o t="17" x="2220000" z="4440000"/>
      <o t="7" x="4440000" z="4440000"/>
    </o></universe>)");
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    mdlCommon::Settings().OpenRootHandleUserGE().createKey("SectorMap").setNumber("labels", 0);
    MakeMap();
    map->SelectGalObject(Sector(1));
    const QImage image = Render();
    struct Spot {
        const char* what;
        int x, y;
        QColor color;
    };
    const Spot spots[] = {
        {"dock dot", 120, 120, kMarker},
        {"dock ring inside", 115, 120, kBackground},
        {"dock ring", 120, 113, kMarker},
        {"factory", 160, 120, kMarker},
        {"beside the factory", 164, 122, kBackground},
        {"plain inside", 200, 120, kBackground},
        {"plain ring", 200, 117, kMarker},
        {"asteroid", 240, 120, kMarker},
        {"ship", 280, 121, kMarker},
        {"beside the ship's apex", 283, 117, kBackground},
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(Pixel(image, spot.x, spot.y), spot.color) << spot.what;
}

// The window is resized to 600 and the planet is expected 40 pixels right of and 20 above the
// centre of the grabbed area, the same offsets as on a 400-pixel map.
TEST_F(SectorMapFixture, TheMapAreaShowsTheSamePictureOnScreen) {
    MakeMap();
    ShowFirstSector();
    map->resize(600, 600);
    const QImage grabbed = map->Map->grab().toImage();
    const QPoint center(grabbed.width() / 2, grabbed.height() / 2);
    EXPECT_EQ(Pixel(grabbed, center.x() + 40, center.y() - 20), kMarker);
}

// A zero size for the image surface makes the map show one critical prompt. Magenta at both the
// planet's place and a background corner shows that nothing was painted, while records and
// selection still work.
TEST_F(SectorMapFixture, AFailedImageSurfaceSaysSoAndPaintsNothing) {
    mdlCommon::Settings().SetUseDirectDraw(true);
    MakeMap(QSize(0, 0));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.startsWith("Failed to initialize DirectDraw:\n"));
    EXPECT_EQ(prompts.messages()[0].icon, platform::PromptIcon::Critical);
    ShowFirstSector();
    const QImage image = Render();
    EXPECT_EQ(Pixel(image, 240, 180), QColor(255, 0, 255));
    EXPECT_EQ(Pixel(image, 10, 10), QColor(255, 0, 255));
    // The window still works: without text sizes the boxes are bare markers.
    EXPECT_EQ(map->Records()[0].bottom, 5);
    map->SelectGalObject(Child(Sector(1), 4));
    EXPECT_EQ(map->SelectedIndex(), 4);
}

// Sector 2 is shown without being read. Its notice must put more than 20 text pixels in the
// top-left 120 x 14 area, no sun is drawn, and the right-click menu offers neither adding nor
// pasting.
TEST_F(SectorMapFixture, AnUnreadSectorSaysSoAndOffersNoNewObjects) {
    MakeMap();
    map->SelectGalObject(Sector(2));
    ASSERT_EQ(map->ShownSector(), Sector(2));
    const QImage image = Render();
    int textPixels = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 120; ++x)
            textPixels += Pixel(image, x, y) == kSelected ? 1 : 0;
    EXPECT_GT(textPixels, 20) << "Sector is not loaded";
    EXPECT_NE(Pixel(image, 200, 200), QColor(Qt::black));
    map->Map_MouseUp(Qt::RightButton, 100, 100);
    EXPECT_FALSE(map->mnuPopAddObj->isEnabled());
    EXPECT_FALSE(map->mnuPopPaste->isEnabled());

    // Read in the editor, the sector shows its objects at once.
    ASSERT_TRUE(document.LoadSector(Sector(2)));
    // Reading the sector in the document updates the shown map without a new selection: one
    // record, with the gate at the origin showing its lobe 8 pixels left of (200, 200).
    EXPECT_EQ(map->Records().size(), 1u);
    EXPECT_EQ(Pixel(Render(), 192, 200), kMarker) << "the gate's lobe";
}

// The label box spans from 6 pixels below the planet's centre at y 180 down to y 180 + bottom, and
// across the record's left to right offsets around x 240.
TEST_F(SectorMapFixture, LabelsAreWrittenUnderTheMarkerInTheTextColours) {
    MakeMap();
    ShowFirstSector();
    const SectorMapObjectRecord& planet = map->Records()[4];
    ASSERT_GT(planet.bottom, 5) << "names are shown by default";
    const QImage image = Render();
    int text = 0;
    for (int y = 186; y <= 180 + planet.bottom; ++y)
        for (int x = 240 + planet.left; x <= 240 + planet.right; ++x)
            text += Pixel(image, x, y) == kSelected ? 1 : 0;
    EXPECT_GT(text, 5);
    // With names turned off, the record's bottom falls back to 5, the bare marker's extent.
    map->chkLabel[1]->click();
    EXPECT_EQ(map->Records()[4].bottom, 5);
}

// Labels and markers are drawn once and copied by later frames: after each
// change the map shows what a map that never drew the old picture shows.
TEST_F(SectorMapFixture, AFrameAfterAChangeShowsWhatAFreshMapShows) {
    // Each step is applied to the shown map and must change its picture. That picture must then
    // equal one painted by a new map that received the same window steps so far; document steps
    // reach the new map through the shared document, so they are not replayed.
    MakeMap();
    ShowFirstSector();
    const Ptr planet = Child(Sector(1), 4);
    const Ptr gate = Child(Sector(1), 3);
    struct Step {
        const char* what;
        // A change of the document, seen by every map; else of the window.
        bool ofTheDocument;
        std::function<void(frmSectorMap&)> change;
    };
    const std::vector<Step> steps = {
        {"the planet renamed", true,
         [&](frmSectorMap&) { ASSERT_TRUE(document.SetProperty(planet, "s", 3)); }},
        {"the gate selected", false, [&](frmSectorMap& shown) { shown.SelectGalObject(gate); }},
        {"IDs instead of names", false,
         [](frmSectorMap& shown) {
             shown.chkLabel[0]->click();
             shown.chkLabel[1]->click();
         }},
        {"the gate renamed", true,
         [&](frmSectorMap&) { ASSERT_TRUE(document.SetProperty(gate, "s", 2)); }},
        {"zoomed in", false, [](frmSectorMap& shown) { shown.Map_Wheel(120); }},
        {"side view", false, [](frmSectorMap& shown) { shown.MainToolbar_ButtonClick("side"); }},
    };
    // The steps add up: step done is checked after all earlier steps, not on its own.
    for (size_t done = 0; done < steps.size(); ++done) {
        const Step& step = steps[done];
        const QImage before = Render();
        step.change(*map);
        const QImage after = Render();
        EXPECT_NE(after, before) << step.what;

        // A new map gets the same 400 x 400 area and selects the first sector, as the fixture's
        // map did before the first step.
        frmSectorMap fresh(spy, nullptr, QSize());
        fresh.Map->setFixedSize(400, 400);
        fresh.ShowMap(document, nullptr);
        fresh.SelectGalObject(Sector(1));
        // Only window steps are replayed, in their order, up to and including the current one.
        for (size_t i = 0; i <= done; ++i)
            if (!steps[i].ofTheDocument)
                steps[i].change(fresh);
        QImage picture(400, 400, QImage::Format_RGB32);
        fresh.PaintMap(picture, picture.size());
        EXPECT_EQ(after, picture) << step.what;
    }
}

} // namespace
