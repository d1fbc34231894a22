// A small universe map opened in a map document, a Sector Map shown on it,
// and a spy that records the Sector Map's events in order.
#pragma once

#include "common/mdlCommonGlobals.h"
#include "galaxy/GalaxyDocument.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "galaxy/widgets/GalaxyMapViews.h"
#include "maps/MapArea.h"
#include "maps/frmSectorMap.h"
#include "platform/ScriptedPrompts.h"
#include "support/TestFolders.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace mapstest {

using Ptr = clsGalaxyObject::Ptr;

// Sector A (2,3) holds a sun at the origin, a container without coordinates
// with two ships, a gate to sector B, a planet and an asteroid without y
// and z; sector B (4,5) a gate
// back. At a 400 x 400 map area 1,110,000 units are 20 pixels.
inline const std::string kMap = R"(<universe>
  <o t="1" x="2" y="3">
    <o t="3" s="0" x="0" y="0" z="0"/>
    <o t="23" s="6">
      <o t="7" s="0" x="-4440000" y="0" z="4440000"/>
      <o t="7" s="1" x="-4440000" y="0" z="-4440000"/>
    </o>
    <o t="18" s="0" gid="1" gx="4" gy="5" x="-2220000" y="0" z="-2220000"/>
    <o t="4" s="0" x="2220000" y="1110000" z="1110000"/>
    <o t="17" s="0" x="-8880000"/>
  </o>
  <o t="1" x="4" y="5">
    <o t="18" s="0" gid="3" gx="2" gy="3" x="0" y="0" z="0"/>
  </o>
</universe>)";

// The map written as the data folder's "map.xml"; gives its path.
inline QString WriteMap(const std::string& xml) {
    const auto file = testsupport::dataDir() / "map.xml";
    testsupport::writeFile(file, xml);
    return QString::fromStdString(file.string());
}

class EventSpy : public SectorMapEvents {
public:
    QStringList events;
    Ptr syncObject;

    void OnClose() override { events << QStringLiteral("OnClose"); }
    void OnObjectClick(const GalaxyObjectPtr& object) override { Add("OnObjectClick", object); }
    GalaxyObjectPtr OnNeedSync() override {
        events << QStringLiteral("OnNeedSync");
        return syncObject;
    }
    void OnShowObject(const GalaxyObjectPtr& object) override { Add("OnShowObject", object); }

private:
    void Add(const char* name, const GalaxyObjectPtr& object) {
        events << QString::fromLatin1(name) + QLatin1Char(' ') +
                      (object ? object->Key() : QStringLiteral("nothing"));
    }
};

// The map, its first sector read, and a Sector Map showing it.
class SectorMapFixture : public testing::Test {
protected:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        Open(kMap);
    }

    void TearDown() override { delete map.data(); }

    void Open(const std::string& xml) {
        ASSERT_TRUE(document.Open(WriteMap(xml))) << document.LastError().toStdString();
    }

    void MakeMap(QSize screen = QSize()) {
        map = new frmSectorMap(spy, nullptr, screen);
        map->Map->setFixedSize(400, 400);
        map->PopupRunner = [](QMenu&, const QPoint&) {};
        map->ShowMap(document, nullptr);
    }

    Ptr Sector(int position) { return document.parser()->Sectors.at(position); }
    Ptr Child(const Ptr& parent, int position) { return parent->Childs.at(position); }

    // Sector A read and shown.
    void ShowFirstSector() {
        ASSERT_TRUE(document.LoadSector(Sector(1)));
        map->SelectGalObject(Sector(1));
    }

    QImage Render() {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        map->PaintMap(image, image.size());
        return image;
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    GalaxyDocument document;
    EventSpy spy;
    QPointer<frmSectorMap> map;
};

// Each control is the window's child of its member name.
inline void ExpectNamed(const QObject& window,
                        std::initializer_list<std::pair<const char*, QObject*>> controls) {
    for (const auto& [name, control] : controls)
        EXPECT_EQ(window.findChild<QObject*>(name), control) << name;
}

inline QColor Pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// The 3 by 3 pixels around (x, y) are all of the colour: the inside of a
// marker, which no glyph of a label fills.
inline bool Solid(const QImage& image, int x, int y, const QColor& color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Pixel(image, x + dx, y + dy) != color)
                return false;
    return true;
}

// The blocks of 2 x 2 pixels in the area (in the image's own pixels) whose
// pixels are not all of one colour: none where a picture drawn at half the
// resolution was doubled.
inline int MixedBlocks(const QImage& image, QRect area) {
    int mixed = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb first = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                             image.pixel(x + 1, y + 1) != first
                         ? 1
                         : 0;
        }
    return mixed;
}

// The family of a face shipped with the tests (tests/fixtures/fonts), loaded
// at its first use.
inline QString TestFace(const QString& file) {
    static QHash<QString, QString> loaded;
    auto found = loaded.constFind(file);
    if (found == loaded.constEnd()) {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(ZORV_FIXTURES_DIR "/fonts/") + file);
        found = loaded.insert(file, QFontDatabase::applicationFontFamilies(id).value(0));
    }
    return *found;
}

// While it lives, "arial" is the given family, as on a machine where
// fontconfig offers that face for it; an empty family leaves the choice to
// fontconfig.
class ArialAs {
public:
    explicit ArialAs(const QString& family) : m_before(QFont::substitutes(kArial)) {
        Substitute(family.isEmpty() ? QStringList() : QStringList{family});
    }
    ~ArialAs() { Substitute(m_before); }
    ArialAs(const ArialAs&) = delete;
    ArialAs& operator=(const ArialAs&) = delete;

private:
    static void Substitute(const QStringList& families) {
        QFont::removeSubstitutions(kArial);
        QFont::insertSubstitutions(kArial, families);
    }
    static inline const QString kArial = QStringLiteral("Arial");
    QStringList m_before;
};

// Faces that stand in for "arial" on different machines: one whose line is
// 13 pixels at 11, a tall one (18 pixels at 13) with no size of a 13-pixel
// line, and the one this machine's fontconfig offers.
struct Face {
    const char* what;
    QString family;
};

// Runs check once for each face, with "arial" standing for it.
template <class Check> void ForEachFace(Check check) {
    const Face faces[] = {
        {"a face of 13-pixel lines at 11 pixels", TestFace(QStringLiteral("ZorvTestSans.ttf"))},
        {"a tall face", TestFace(QStringLiteral("ZorvTestTall.ttf"))},
        {"the face fontconfig offers", QString()},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.what);
        const ArialAs arial(face.family);
        check(face);
    }
}

} // namespace mapstest
