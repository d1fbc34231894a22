// The Sector Map's status bar with texts longer than its room: the window
// keeps the size the person gave it and each panel shows what fits.
#include "MapsTestSupport.h"

#include "gamefiles/mdlZorvVFS.h"
#include "resources/clsDescServer.h"
#include "tfiles/clsArchive.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

using namespace mapstest;

namespace {

const QString kLongName =
    QStringLiteral("The Very Long Name Of A Planet That Somebody Gave It In A Mod, Far Longer "
                   "Than Any Status Bar Of A Sector Map Window Could Ever Show In One Piece");

// Sector A with a sun and a planet named on the names page.
const std::string kNamedPlanet = R"(<universe>
  <o t="1" x="2" y="3">
    <o t="3" s="0" x="0" y="0" z="0"/>
    <o t="4" s="0" n="2500" x="2220000" y="1110000" z="1110000"/>
  </o>
</universe>)";

class SectorMapStatusBar : public SectorMapFixture {
protected:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        const auto data = testsupport::dataDir();
        testsupport::writeFile(data / "t" / "440001.xml",
                               R"(<language id="44"><page id="17"><t id="2500">)" +
                                   kLongName.toStdString() + "</t></page></language>");
        mdlZorvVFS::ZorvVFS_InitVFS(QString::fromStdString(data.string()));
        ResetDescServer();
        CreateArchive();
        ASSERT_TRUE(DescServer().LoadResources(44));
        Open(kNamedPlanet);
        // The map area takes the window's room, as it does for a person.
        map = new frmSectorMap(spy, nullptr);
        map->PopupRunner = [](QMenu&, const QPoint&) {};
        map->ShowMap(document, nullptr);
        ASSERT_TRUE(document.LoadSector(Sector(1)));
        map->SelectGalObject(Sector(1));
        Settle();
    }
    void TearDown() override {
        SectorMapFixture::TearDown();
        ResetDescServer();
    }

    // Layouts apply what changed, each level telling the one above.
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QLabel* Panel(int number) const {
        auto* panel = map->Bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(number));
        EXPECT_NE(panel, nullptr) << number;
        return panel;
    }
    void ClickPlanet() {
        const Ptr planet = Child(Sector(1), 2);
        const QPoint at = map->Transform().WorldToScreen(2'220'000, -1'110'000).toPoint();
        QTest::mouseClick(map->Map, Qt::LeftButton, Qt::NoModifier, at);
        Settle();
        ASSERT_GE(map->SelectedIndex(), 0);
        ASSERT_EQ(map->Records()[map->SelectedIndex()].key, planet->Key());
    }
    // The panel lies inside the window and shows as much of its whole text
    // as fits, cut with an ellipsis; the whole text is its tool tip.
    void ExpectCut(int number) {
        QLabel* panel = Panel(number);
        const QString whole = map->PanelText(number);
        const QString shown = panel->text();
        EXPECT_LE(panel->mapTo(map, QPoint(panel->width(), 0)).x(), map->width());
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
        EXPECT_LT(shown.size(), whole.size());
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("...")))
            << shown.toStdString();
        EXPECT_TRUE(whole.startsWith(shown.left(shown.size() - 3))) << shown.toStdString();
        EXPECT_EQ(panel->toolTip().toStdString(), whole.toStdString());
    }
};

TEST_F(SectorMapStatusBar, ALongNameIsCutAndTheWindowKeepsTheSizeGivenIt) {
    const int narrowest = map->minimumSizeHint().width();
    map->resize(narrowest + 150, 500);
    Settle();
    ASSERT_EQ(map->width(), narrowest + 150);

    ClickPlanet();
    ASSERT_TRUE(map->PanelText(3).startsWith(kLongName)) << map->PanelText(3).toStdString();
    EXPECT_EQ(map->width(), narrowest + 150);
    ExpectCut(3);

    // It can still be made narrower, and the pointer's panel stays inside.
    map->resize(narrowest, 500);
    Settle();
    EXPECT_EQ(map->width(), narrowest);
    ExpectCut(3);
    QTest::mouseMove(map->Map, QPoint(10, 10));
    Settle();
    QLabel* pointer = Panel(2);
    EXPECT_FALSE(map->PanelText(2).isEmpty());
    EXPECT_LE(pointer->mapTo(map, QPoint(pointer->width(), 0)).x(), map->width());

    // Room given back shows the whole text again.
    map->resize(narrowest + Panel(3)->fontMetrics().horizontalAdvance(map->PanelText(3)), 500);
    Settle();
    EXPECT_EQ(Panel(3)->text(), map->PanelText(3));
    EXPECT_TRUE(Panel(3)->toolTip().isEmpty());
}

} // namespace
