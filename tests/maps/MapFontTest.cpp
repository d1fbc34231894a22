#include "MapsTestSupport.h"

#include "maps/MapArea.h"
#include "maps/MapSurface.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include <memory>

using namespace mapstest;

namespace {

// Every test of the maps draws with a face shipped with the tests, so the
// pixels it reads are the same whichever face this machine offers for
// "arial".
class ShippedFace : public testing::Environment {
    void SetUp() override {
        m_arial = std::make_unique<ArialAs>(TestFace(QStringLiteral("ZorvTestSans.ttf")));
    }
    void TearDown() override { m_arial.reset(); }
    std::unique_ptr<ArialAs> m_arial;
};
[[maybe_unused]] testing::Environment* const kShippedFace =
    testing::AddGlobalTestEnvironment(new ShippedFace);

const QColor kGrid(18, 105, 12);

// Whatever face stands in for "arial", a text is a line of 13 pixels: its
// box blanks the grid in 13 rows, a label box is the marker and 13 pixels
// per line, so a click below it hits nothing, and no label reaches a marker
// beside it.
TEST_F(SectorMapFixture, EveryFaceWritesLinesOfThirteenPixels) {
    ForEachFace([&](const Face& face) {
        delete map.data();
        MakeMap();
        const QFont& font = map->Surface().Font();
        if (!face.family.isEmpty()) {
            EXPECT_EQ(QFontInfo(font).family(), face.family);
        }
        EXPECT_LE(QFontMetrics(font).height(), 13);
        EXPECT_EQ(map->Surface().TextSize(QStringLiteral("Xg")).height(), 13);

        map->SelectGalObject(Sector(2));
        const QImage unread = Render();
        const int width = map->Surface().TextSize(QStringLiteral("Sector is not loaded")).width();
        // The vertical grid lines every 20 pixels show from the row below the text.
        for (int x = 20; x < width; x += 20) {
            int row = 0;
            while (row < 20 && Pixel(unread, x, row) != kGrid)
                ++row;
            EXPECT_EQ(row, 13) << "the first grid row at x = " << x;
        }

        ShowFirstSector();
        const int before = map->SelectedIndex();
        // A ship at (120, 120): its marker reaches 4 pixels down, its name one line.
        QTest::mouseClick(map->Map, Qt::LeftButton, Qt::NoModifier, QPoint(120, 138));
        EXPECT_EQ(map->SelectedIndex(), before);
        QTest::mouseClick(map->Map, Qt::LeftButton, Qt::NoModifier, QPoint(120, 137));
        ASSERT_NE(map->SelectedIndex(), before);
        EXPECT_EQ(map->Records()[static_cast<size_t>(map->SelectedIndex())].type, 7);

        EXPECT_EQ(Pixel(Render(), 200, 200), QColor(Qt::black)) << "the sun's centre";
    });
}

} // namespace
