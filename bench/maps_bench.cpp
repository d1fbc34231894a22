// The map views' costs, each against the simplest QPainter or font-metrics
// work that draws or measures the same in the same run. Every window is made
// once and warmed up before it is measured, and every benchmark runs a while
// before its rounds count, so each round measures the work a person's frame
// or click costs, not the first one's caches. Where a ratio is near its
// target, the work and its floor run side by side in every iteration:
// - one Sector Map frame of a sector of 2,000 objects of mixed types with
//   names and IDs shown, at 1280 x 800 while panning, on each drawing
//   surface, against a plain rectangle and the same label texts per object,
//   and against the same rectangles with each text copied from an image
//   made before (a frame copies labels it drew once);
// - the Universe Map of 300 sectors and 1,200 gates rebuilt (links, words,
//   wrapping, cells), against measuring every name once, and drawn, against
//   the same circles, lines and texts;
// - a sector with ten gates leading to it moved on a map of 299 sectors
//   (every cell but the one it moves to), against one rebuild of that map;
// - a click on the Sector Map travelling through the editor to the Universe
//   Map and back, against one Sector Map frame.
#include "common/mdlCommonGlobals.h"
#include "galaxy/GalaxyDocument.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "maps/MapArea.h"
#include "maps/MapSurface.h"
#include "maps/MapViewFactory.h"
#include "maps/UniverseMapLayout.h"
#include "maps/frmSectorMap.h"
#include "maps/frmUniverseMap.h"
#include "shell/mdlZorvConst.h"

#include "support/BenchMain.h"
#include "support/UniverseMapText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kObjects = 2000;
constexpr QSize kFrame{1280, 800};
constexpr std::array<int, 8> kTypes = {3, 4, 5, 6, 7, 17, 18, 20};

class NoEvents : public SectorMapEvents {
public:
    void OnClose() override {}
    void OnObjectClick(const GalaxyObjectPtr&) override {}
    GalaxyObjectPtr OnNeedSync() override { return nullptr; }
    void OnShowObject(const GalaxyObjectPtr&) override {}
};

// The drawing surface the map windows made from now on take; both on, as a
// person has them, chooses the image.
void UseSurface(bool useDirectDraw, bool useDoubleBuffer) {
    mdlCommon::Settings().SetUseDirectDraw(useDirectDraw);
    mdlCommon::Settings().SetUseDoubleBuffer(useDoubleBuffer);
}

std::string GenerateSector() {
    std::string text = "<universe>\n  <o t=\"1\" x=\"0\" y=\"0\">\n";
    for (int64_t i = 0; i < kObjects; ++i) {
        const int type = kTypes[static_cast<size_t>(i) % kTypes.size()];
        text += "    <o t=\"" + std::to_string(type) + "\" s=\"" + std::to_string(i % 7) +
                "\" gx=\"0\" gy=\"0\" x=\"" + std::to_string(i * 7919 % 20'000'000 - 10'000'000) +
                "\" y=\"0\" z=\"" + std::to_string(i * 1'299'709 % 20'000'000 - 10'000'000) +
                "\"/>\n";
    }
    return text + "  </o>\n</universe>\n";
}

struct Scene {
    QTemporaryDir folder;
    GalaxyDocument document;
    NoEvents events;
    QImage target{kFrame, QImage::Format_RGB32};

    Scene() {
        const QString path = folder.filePath("sector.xml");
        std::ofstream(path.toStdString(), std::ios::binary) << GenerateSector();
        if (!document.Open(path) || !document.LoadSector(document.parser()->Sectors.at(1)))
            std::fprintf(stderr, "%s\n", document.LastError().toStdString().c_str());
    }

    // The Sector Map on the surface the settings choose, showing the sector
    // zoomed so it fills the frame, names and IDs on; made once, with a first
    // frame drawn.
    frmSectorMap& Map(bool useDirectDraw, bool useDoubleBuffer) {
        std::unique_ptr<frmSectorMap>& map = maps[{useDirectDraw, useDoubleBuffer}];
        if (map)
            return *map;
        UseSurface(useDirectDraw, useDoubleBuffer);
        map = std::make_unique<frmSectorMap>(events, nullptr, kFrame);
        map->ShowMap(document, nullptr);
        map->hide();
        map->Map->setFixedSize(kFrame);
        map->SelectGalObject(document.parser()->Sectors.at(1));
        for (QCheckBox* label : map->chkLabel)
            if (!label->isChecked())
                label->click();
        map->Map_Wheel(240);
        map->PaintMap(target, kFrame);
        return *map;
    }

    std::map<std::pair<bool, bool>, std::unique_ptr<frmSectorMap>> maps;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// One frame of the map, panned a pixel to and fro from the frame before, as a
// drag does.
void SectorFrame(frmSectorMap& map, int& step) {
    map.Form_KeyDown(++step % 2 ? 37 : 39);
    map.PaintMap(TheScene().target, kFrame);
}

void SurfaceFrame(benchmark::State& state, bool useDirectDraw, bool useDoubleBuffer) {
    frmSectorMap& map = TheScene().Map(useDirectDraw, useDoubleBuffer);
    int step = 0;
    for (auto _ : state)
        SectorFrame(map, step);
    state.counters["records"] = static_cast<double>(map.Records().size());
}

// One painter as a frame gets it, the background filled; draw(painter)
// draws the rest.
template <class Draw> void FloorFrame(const QFont& font, Draw draw) {
    QPainter painter(&TheScene().target);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(0, 64, 0));
    painter.fillRect(QRect({}, kFrame), QColor(0, 64, 0));
    painter.setPen(QColor(28, 181, 16));
    painter.setBrush(QColor(11, 113, 18));
    draw(painter);
}

// The floors of a Sector Map frame: a rectangle for each marker and the
// label texts beneath it, placed before the measurement.
class SectorFloors {
public:
    explicit SectorFloors(const frmSectorMap& map) : m_font(map.Surface().Font()) {
        const SectorMapTransform& view = map.Transform();
        for (const SectorMapObjectRecord& record : map.Records()) {
            const auto marker = view.MarkerPixel(record.x, record.negZ);
            if (!marker)
                continue;
            Item item;
            item.box = QRect(marker->x() - 4, marker->y() - 4, 8, 8);
            int y = marker->y() + 8;
            for (const QString* text : {&record.nameText, &record.idText, &record.gateLabel}) {
                if (text->isEmpty())
                    continue;
                item.text[item.count] = text;
                item.image[item.count] = TextImage(map.Surface(), *text);
                item.at[item.count++] = QPoint(marker->x() - 20, y);
                y += 13;
            }
            m_items.push_back(std::move(item));
        }
    }

    // The rectangles and texts, drawn as plainly as QPainter allows: one
    // painter, one pen.
    void Texts() const {
        FloorFrame(m_font, [&](QPainter& painter) {
            for (const Item& item : m_items) {
                painter.drawRect(item.box);
                for (int i = 0; i < item.count; ++i)
                    painter.drawText(item.at[i], *item.text[i]);
            }
        });
    }
    // The same rectangles, and each text as an image made before.
    void Images() const {
        FloorFrame(m_font, [&](QPainter& painter) {
            for (const Item& item : m_items) {
                painter.drawRect(item.box);
                for (int i = 0; i < item.count; ++i)
                    painter.drawImage(item.at[i], item.image[i]);
            }
        });
    }

private:
    struct Item {
        QRect box;
        QPoint at[3];
        const QString* text[3];
        QImage image[3];
        int count = 0;
    };

    static QImage TextImage(const MapSurface& surface, const QString& text) {
        QImage image(surface.TextSize(text), QImage::Format_RGB32);
        image.fill(surface.TextBackground());
        QPainter painter(&image);
        painter.setFont(surface.Font());
        painter.setPen(surface.TextColor());
        surface.DrawText(painter, image.rect(), text);
        return image;
    }

    QFont m_font;
    std::vector<Item> m_items;
};

const SectorFloors& TheSectorFloors() {
    static const SectorFloors floors(TheScene().Map(false, false));
    return floors;
}

void FloorTexts(benchmark::State& state) {
    const SectorFloors& floors = TheSectorFloors();
    for (auto _ : state)
        floors.Texts();
}

// A frame on the surface beside the floor of label images, frame by frame.
void SurfaceOverImages(benchmark::State& state, bool useDirectDraw, bool useDoubleBuffer) {
    frmSectorMap& map = TheScene().Map(useDirectDraw, useDoubleBuffer);
    const SectorFloors& floors = TheSectorFloors();
    int step = 0;
    SideBySide(
        state, [&] { SectorFrame(map, step); }, [&] { floors.Images(); });
}

class NoUniverseEvents : public UniverseMapEvents {
public:
    void OnClose() override {}
    void OnSectorClick(const GalaxyObjectPtr&) override {}
    void OnDisplaySector(const GalaxyObjectPtr&) override {}
};

struct Universe {
    QTemporaryDir folder;
    GalaxyDocument document;
    NoUniverseEvents events;
    std::unique_ptr<frmUniverseMap> map;

    Universe() {
        const QString path = folder.filePath("universe.xml");
        std::ofstream(path.toStdString(), std::ios::binary) << benchmap::GenerateMap();
        if (!document.Open(path))
            std::fprintf(stderr, "%s\n", document.LastError().toStdString().c_str());
        UseSurface(true, true);
        map = std::make_unique<frmUniverseMap>(events, nullptr, kFrame);
        map->ShowUniverse(document, nullptr);
        map->hide();
    }
};

Universe& TheUniverse() {
    static Universe universe;
    return universe;
}

// A rebuild beside measuring every name once.
void UniverseRebuild(benchmark::State& state) {
    Universe& universe = TheUniverse();
    QStringList names;
    for (const UniverseSectorRecord& record : universe.map->Records())
        names << record.name;
    const QFontMetrics metrics(universe.map->Surface().Font());
    SideBySide(
        state, [&] { universe.map->RefreshUniverse(universe.document); },
        [&] {
            int widest = 0;
            for (const QString& name : names)
                widest = std::max(widest, metrics.horizontalAdvance(name));
            benchmark::DoNotOptimize(widest);
        });
    size_t links = 0;
    for (const UniverseSectorRecord& record : universe.map->Records())
        links += record.links.size();
    state.counters["sectors"] = static_cast<double>(universe.map->Records().size());
    state.counters["links"] = static_cast<double>(links);
}

// The Universe Map of every cell but the last, (19, 14), showing a map in
// which ten gates lead to the sector at (5, 5): the four of the sector left
// of it and the first gate of six sectors of row 8.
struct FullUniverse {
    QTemporaryDir folder;
    GalaxyDocument document;
    NoUniverseEvents events;
    std::unique_ptr<frmUniverseMap> map;
    GalaxyObjectPtr sector;
    int gates = 0;

    FullUniverse() {
        const QString path = folder.filePath("full.xml");
        std::ofstream(path.toStdString(), std::ios::binary)
            << benchmap::GenerateMap(benchmap::kSectors - 1);
        if (!document.Open(path))
            std::fprintf(stderr, "%s\n", document.LastError().toStdString().c_str());
        const auto parser = document.parser();
        sector = parser->FindSector(5, 5);
        for (int x = 0; x < 6; ++x)
            if (const GalaxyObjectPtr other = parser->FindSector(x, 8))
                for (const char* name : {"gx", "gy"})
                    document.SetProperty(other->Childs.at(1), QString::fromLatin1(name), 5);
        for (const GalaxyObjectPtr& object : parser->objects)
            gates += object->otype() == 18 && object->NamedProperty(QStringLiteral("gx")) == 5 &&
                     object->NamedProperty(QStringLiteral("gy")) == 5;
        UseSurface(true, true);
        map = std::make_unique<frmUniverseMap>(events, nullptr, kFrame);
        map->ShowUniverse(document, nullptr);
        map->hide();
    }
};

// The sector moved to the free cell and back, each move beside a rebuild.
void UniverseSectorMove(benchmark::State& state) {
    static FullUniverse universe;
    if (!universe.sector || universe.gates != 10) {
        state.SkipWithError("the map is not as planned");
        return;
    }
    const std::array<QPoint, 2> cells = {QPoint(19, 14), QPoint(5, 5)};
    int step = 0;
    SideBySide(
        state,
        [&] {
            const QPoint cell = cells[static_cast<size_t>(step++ % 2)];
            if (!universe.document.MoveSector(universe.sector, cell.x(), cell.y()))
                state.SkipWithError("the sector did not move");
        },
        [&] { universe.map->RefreshUniverse(universe.document); });
    state.counters["sectors"] = static_cast<double>(universe.map->Records().size());
}

// A frame beside the same circles, link lines and name lines at the same
// places.
void UniverseFrame(benchmark::State& state) {
    Universe& universe = TheUniverse();
    const auto& records = universe.map->Records();
    const UniverseMapLayout& layout = universe.map->Layout();
    struct Text {
        QPoint at;
        const QString* line;
    };
    std::vector<QRect> circles;
    std::vector<QLine> lines;
    std::vector<Text> texts;
    for (const UniverseSectorRecord& record : records) {
        const QPoint cell = layout.CellToScreen(record.x, record.y);
        circles.emplace_back(cell.x() + 2, cell.y() + 2, 19, 19);
        for (const int32_t link : record.links)
            if (link >= 0)
                lines.emplace_back(cell + QPoint(12, 12),
                                   layout.CellToScreen(records[link].x, records[link].y) +
                                       QPoint(12, 12));
        for (int i = 0; i < record.lineCount; ++i)
            texts.push_back({cell + QPoint(0, 24 + 13 * i), &record.nameLines[i]});
    }
    QImage& target = TheScene().target;
    const QFont font = universe.map->Surface().Font();
    const QPen white(Qt::white);
    SideBySide(
        state, [&] { universe.map->PaintMap(target, kFrame); },
        [&] {
            QPainter painter(&target);
            painter.setFont(font);
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(Qt::black);
            painter.fillRect(QRect({}, kFrame), Qt::black);
            painter.setPen(white);
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
            painter.setBrush(Qt::black);
            for (const QRect& circle : circles)
                painter.drawEllipse(circle);
            for (const Text& text : texts)
                painter.drawText(text.at, *text.line);
        });
}

// A click on an object of the Sector Map: the editor selects it in its tree
// and panel, selects its sector on the Universe Map and offers it back to
// the Sector Map, which already shows it.
void EchoClick(benchmark::State& state) {
    Scene& scene = TheScene();
    static MapViewFactory factory;
    GalaxyMapViews::SetFactory(&factory);
    UseSurface(true, true);
    frmGalaxyEditor editor;
    QString path = scene.folder.filePath("sector.xml");
    editor.OpenFile(path);
    editor.Tree->expandItem(editor.Tree->topLevelItem(0));
    editor.ShowSectorMap();
    editor.ShowUniverseMap();
    auto* map = editor.findChild<frmSectorMap*>();
    map->Map->setFixedSize(kFrame);
    map->PaintMap(scene.target, kFrame);
    std::array<QPoint, 2> points;
    for (size_t i = 0; i < points.size(); ++i) {
        const SectorMapObjectRecord& record = map->Records()[i];
        points[i] = *map->Transform().MarkerPixel(record.x, record.V(true));
    }
    int step = 0;
    for (auto _ : state) {
        const QPoint at = points[static_cast<size_t>(++step % 2)];
        map->Map_MouseDown(Qt::LeftButton, Qt::NoModifier, static_cast<float>(at.x()),
                           static_cast<float>(at.y()));
    }
    if (map->SelectedIndex() != step % 2)
        state.SkipWithError("the clicks did not select the objects");
    GalaxyMapViews::SetFactory(nullptr);
}

// Milliseconds, after 0.2 seconds of warm-up before the rounds count.
void Timed(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
}

BENCHMARK(FloorTexts)->Name("floor_rects_and_texts")->Apply(Timed);
BENCHMARK_CAPTURE(SurfaceFrame, image, true, false)->Name("sector_frame_image")->Apply(Timed);
BENCHMARK_CAPTURE(SurfaceFrame, buffer, false, true)->Name("sector_frame_buffer")->Apply(Timed);
BENCHMARK_CAPTURE(SurfaceFrame, direct, false, false)->Name("sector_frame_direct")->Apply(Timed);
BENCHMARK_CAPTURE(SurfaceOverImages, image, true, false)
    ->Name("sector_frame_image_over_images")
    ->Apply(Timed);
BENCHMARK_CAPTURE(SurfaceOverImages, buffer, false, true)
    ->Name("sector_frame_buffer_over_images")
    ->Apply(Timed);
BENCHMARK_CAPTURE(SurfaceOverImages, direct, false, false)
    ->Name("sector_frame_direct_over_images")
    ->Apply(Timed);
BENCHMARK(UniverseRebuild)->Name("universe_rebuild")->Apply(Timed);
BENCHMARK(UniverseFrame)->Name("universe_frame")->Apply(Timed);
BENCHMARK(UniverseSectorMove)->Name("universe_sector_move")->Apply(Timed);
BENCHMARK(EchoClick)->Name("sector_click_echo")->Apply(Timed);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The settings of the bench stay out of the person's registry.
    QTemporaryDir registry;
    setenv("ZORV_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    mdlZorvGalaxy::InitGalaxyTables();
    mdlZorvConst::InitArrays();
    return RunBenchmarks(argc, argv,
                         {TimeOverFloor("sector_frame_image", "floor_rects_and_texts", 1.5),
                          TimeOverFloor("sector_frame_buffer", "floor_rects_and_texts", 1.5),
                          TimeOverFloor("sector_frame_direct", "floor_rects_and_texts", 1.5),
                          SideBySideOverFloor("sector_frame_image_over_images", 1.5),
                          SideBySideOverFloor("sector_frame_buffer_over_images", 1.5),
                          SideBySideOverFloor("sector_frame_direct_over_images", 1.5),
                          SideBySideOverFloor("universe_rebuild", 2),
                          SideBySideOverFloor("universe_frame", 1.5),
                          SideBySideOverFloor("universe_sector_move", 1.5),
                          TimeOverFloor("sector_click_echo", "sector_frame_image", 1)});
}
