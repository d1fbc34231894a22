// Copy and Paste on the two map windows, driven as a person does on the demo
// map: clicks at a cell or an object, the window's own popup menu, the
// editor's Save with its file question; the saved file is compared byte for
// byte and opened again.
#include "MapsTestSupport.h"

#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "maps/MapViewFactory.h"
#include "maps/SectorMapTransform.h"
#include "maps/UniverseMapLayout.h"
#include "maps/frmUniverseMap.h"
#include "shell/mdlZorvConst.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

using namespace mapstest;

namespace {

const std::filesystem::path kDemo =
    (std::filesystem::path(ZORV_FIXTURES_DIR) / "../../samples/maps/demo_universe.xml")
        .lexically_normal();

// The sector at (2, 3) of the demo map as the file holds it.
const std::string kSector23 = R"(  <o t="1" s="0" x="2" y="3" r="5" m="409">
    <o t="2" s="1"/>
    <o t="18" s="0" x="0" y="0" z="11100000" gid="0" gtid="1" gx="2" gy="2" a="0" b="0" g="0"/>
    <o t="18" s="3" x="11100000" y="0" z="0" gid="3" gtid="2" gx="3" gy="3" a="0" b="0" g="0"/>
    <o t="3" s="1" x="-30000000" y="4000000" z="25000000" color="16777215"/>
    <o t="4" s="1" x="-6660000" y="-2220000" z="1110000" color="6118411"/>
    <o t="6" s="1" x="0" y="0" z="666000" r="5" a="0" b="0" g="0"/>
    <o t="17" s="0" x="-6993000" y="-222000" z="3108000" atype="0" aamount="10"/>
    <o t="7" s="4" x="7104000" y="-111000" z="7992000" r="5"/>
  </o>
)";

// The first line where two texts differ, with the line before it, or
// nothing when they are equal: a whole map printed twice tells nothing.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return {};
    const auto a = QString::fromStdString(actual).split(QLatin1Char('\n'));
    const auto e = QString::fromStdString(expected).split(QLatin1Char('\n'));
    qsizetype line = 0;
    while (line < a.size() && line < e.size() && a[line] == e[line])
        ++line;
    const auto at = [line](const QStringList& lines) {
        return line < lines.size() ? lines[line].toStdString() : std::string("(end)");
    };
    return "line " + std::to_string(line + 1) + "\n  saved:    " + at(a) + "\n  expected: " + at(e);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The editor on the demo map with both map windows open.
class MapPaste : public testing::Test {
protected:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        mdlZorvConst::InitArrays();
        GalaxyMapViews::SetFactory(&factory);
        demo = testsupport::readFile(kDemo);
        ASSERT_FALSE(demo.empty());
        testsupport::writeFile(testsupport::dataDir() / "demo.xml", demo);
        QString path = Path("demo.xml");
        editor.OpenFile(path);
        editor.ShowUniverseMap();
        editor.ShowSectorMap();
        universe = editor.findChild<frmUniverseMap*>();
        map = editor.findChild<frmSectorMap*>();
        ASSERT_TRUE(universe && map);
        universe->PopupRunner = [this](QMenu& menu, const QPoint&) { Choose(menu); };
        map->PopupRunner = [this](QMenu& menu, const QPoint&) { Choose(menu); };
    }
    void TearDown() override { GalaxyMapViews::SetFactory(nullptr); }

    static QString Path(const char* name) {
        return QString::fromStdString((testsupport::dataDir() / name).string());
    }

    // The popup as the window made it: the item is found by its text and
    // must be enabled, as a person can only choose such an item.
    void Choose(QMenu& menu) {
        const QString wanted = std::exchange(choice, QString());
        for (QAction* action : menu.actions()) {
            if (action->text() != wanted)
                continue;
            ASSERT_TRUE(action->isEnabled()) << wanted.toStdString();
            action->trigger();
            return;
        }
        ADD_FAILURE() << "no item " << wanted.toStdString();
    }

    QPoint CellMiddle(int x, int y) const {
        const UniverseMapLayout& layout = universe->Layout();
        return layout.CellToScreen(x, y) + QPoint(layout.CellWidth() / 2, layout.CellHeight() / 2);
    }
    void RightClickCell(int x, int y, const char* item) {
        choice = QString::fromLatin1(item);
        QTest::mouseClick(universe->Map, Qt::RightButton, {}, CellMiddle(x, y));
        EXPECT_TRUE(choice.isEmpty()) << "no popup for " << item;
    }
    void DoubleClickCell(int x, int y) {
        const QPoint at = CellMiddle(x, y);
        QMouseEvent move(QEvent::MouseMove, at, universe->Map->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(universe->Map, &move);
        QTest::mouseClick(universe->Map, Qt::LeftButton, {}, at);
        QTest::mouseDClick(universe->Map, Qt::LeftButton, {}, at);
        QTest::mouseRelease(universe->Map, Qt::LeftButton, {}, at);
    }

    // The point of the Sector Map, in its first view from the top, where an
    // object of the shown sector stands.
    QPoint ScreenOf(const Ptr& object) const {
        return map->Transform()
            .WorldToScreen(static_cast<float>(object->x()), static_cast<float>(-object->z()))
            .toPoint();
    }
    void RightClickMap(QPoint at, const char* item) {
        choice = QString::fromLatin1(item);
        QTest::mouseClick(map->Map, Qt::RightButton, {}, at);
        EXPECT_TRUE(choice.isEmpty()) << "no popup for " << item;
    }

    // Save, plain, under a new name: the file question answered as a person would.
    std::string Save(const char* name) {
        prompts.answerFile(Path(name), 1);
        editor.Button(QStringLiteral("save"))->trigger();
        EXPECT_TRUE(prompts.messages().empty()) << prompts.messages().front().text.toStdString();
        return testsupport::readFile(testsupport::dataDir() / name);
    }
    void Reopen(const char* name) {
        prompts.answerFile(Path(name), 1);
        editor.Button(QStringLiteral("open"))->trigger();
        ASSERT_EQ(editor.Document().FileName(), Path(name));
    }
    // The node's children in tree order: each label with the place of its
    // object, since a copy has the label of its original.
    std::vector<std::string> ChildLabels(const QTreeWidgetItem* node) const {
        std::vector<std::string> labels;
        for (int i = 0; node && i < node->childCount(); ++i) {
            const QTreeWidgetItem* child = node->child(i);
            const Ptr object = editor.Document().parser()->objects.find(
                child->data(0, GalaxyEditorRoles::kKeyRole).toString());
            labels.push_back(QStringLiteral("%1 at %2 %3 %4")
                                 .arg(child->text(0))
                                 .arg(object ? object->x() : -1)
                                 .arg(object ? object->y() : -1)
                                 .arg(object ? object->z() : -1)
                                 .toStdString());
        }
        return labels;
    }
    QTreeWidgetItem* NodeOfShownSector() const {
        QTreeWidgetItem* node = editor.Tree->currentItem();
        while (node && node->parent())
            node = node->parent();
        return node;
    }
    std::vector<std::string> TreeLabels() const {
        return ChildLabels(editor.Tree->invisibleRootItem());
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    MapViewFactory factory;
    frmGalaxyEditor editor;
    QPointer<frmUniverseMap> universe;
    QPointer<frmSectorMap> map;
    std::string demo;
    QString choice;
};

TEST_F(MapPaste, APastedSectorIsTheLastSectorOfTheFile) {
    RightClickCell(2, 3, "Copy");
    RightClickCell(1, 3, "Paste");
    const Ptr pasted = editor.Document().parser()->FindSector(1, 3);
    ASSERT_TRUE(pasted);
    const auto& sectors = editor.Document().parser()->Sectors;
    EXPECT_EQ(sectors.at(sectors.count())->Key().toStdString(), pasted->Key().toStdString());
    const std::vector<std::string> before = TreeLabels();
    ASSERT_EQ(before.size(), 21);

    const std::string saved = Save("saved.xml");
    // The copy is laid out as the sector it was copied from.
    const std::string copy = Replaced(kSector23, R"(x="2" y="3")", R"(x="1" y="3")");
    EXPECT_EQ(FirstDifference(saved, Replaced(demo, "</universe>\n", copy + "</universe>\n")), "");

    Reopen("saved.xml");
    EXPECT_EQ(TreeLabels(), before);
    EXPECT_EQ(Save("again.xml"), saved);
}

TEST_F(MapPaste, AnObjectPastedOnTheSectorMapIsTheSectorsLastChild) {
    DoubleClickCell(2, 3);
    const Ptr sector = editor.Document().parser()->FindSector(2, 3);
    ASSERT_TRUE(sector && sector->Loaded);
    ASSERT_EQ(map->ShownSector(), sector);
    const Ptr ship = sector->Childs.at(sector->Childs.count());
    ASSERT_EQ(ship->otype(), 7);
    RightClickMap(ScreenOf(ship), "Copy");
    const QPoint empty(map->Map->width() / 4, map->Map->height() * 3 / 4);
    const QPointF world = map->Transform().ScreenToWorld(empty.x(), empty.y());
    RightClickMap(empty, "Paste");
    const Ptr pasted = sector->Childs.at(sector->Childs.count());
    ASSERT_NE(pasted, ship);

    const std::string copy =
        QStringLiteral(R"(    <o t="7" s="4" x="%1" y="-111000" z="%2" r="5"/>)")
            .arg(static_cast<int32_t>(std::nearbyint(world.x())))
            .arg(static_cast<int32_t>(-std::nearbyint(world.y())))
            .toStdString();
    const std::string shipLine =
        R"(    <o t="7" s="4" x="7104000" y="-111000" z="7992000" r="5"/>)";
    const std::string saved = Save("saved.xml");
    EXPECT_EQ(FirstDifference(
                  saved, Replaced(demo, shipLine + "\n  </o>\n  <o t=\"1\" s=\"1\" x=\"3\" y=\"3\"",
                                  shipLine + "\n" + copy +
                                      "\n  </o>\n  <o t=\"1\" s=\"1\" x=\"3\" y=\"3\"")),
              "");
    const std::vector<std::string> before = ChildLabels(NodeOfShownSector());
    ASSERT_EQ(before.size(), 9u);

    Reopen("saved.xml");
    EXPECT_EQ(Save("again.xml"), saved);
    DoubleClickCell(2, 3);
    EXPECT_EQ(ChildLabels(NodeOfShownSector()), before);
}

} // namespace
