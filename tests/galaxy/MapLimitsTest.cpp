// What a map builds from its file is bounded, so that no file the XML layer
// accepts makes the editor take more memory than a reader may; the bounds
// are set small here.
#include "GalaxyTestSupport.h"

#include "galaxy/GalaxyDocument.h"
#include "galaxy/mdlZorvGalaxy.h"

#include <vector>

using namespace galaxytest;

namespace {

std::string Sectors(int sectors, int gatesEach) {
    std::string xml = "<universe>\n";
    for (int i = 0; i < sectors; ++i) {
        xml += "  <o t=\"1\" x=\"" + std::to_string(i) + "\" y=\"0\">\n";
        for (int gate = 0; gate < gatesEach; ++gate)
            xml += "    <o t=\"18\" gid=\"" + std::to_string(gate) + "\"/>\n";
        xml += "    <o t=\"4\"/>\n  </o>\n";
    }
    return xml + "</universe>\n";
}

struct Limits {
    int32_t sectors;
    int32_t objects;
    int32_t sectorObjects;
};

std::shared_ptr<clsGalaxyParser> Limited(Limits limits) {
    auto document = clsGalaxyParser::Create();
    document->MaxSectors = limits.sectors;
    document->MaxObjects = limits.objects;
    document->MaxSectorObjects = limits.sectorObjects;
    return document;
}

} // namespace

// Sectors and their gates are counted before any object is made; the gates
// of one sector are read up to the sector's bound.
TEST(MapLimits, AFileWithMoreSectorsOrGatesThanAMapHoldsIsRefusedAtOpen) {
    struct Case {
        Limits limits;
        int sectors;
        int gatesEach;
        std::string error;
        int built;
    };
    const std::vector<Case> cases = {
        {{3, 100, 100}, 3, 1, "", 6},
        {{2, 100, 100}, 3, 1, "The map holds 3 sectors; a map may hold at most 2.", 0},
        {{3, 6, 100}, 3, 1, "", 6},
        {{3, 5, 100},
         3,
         1,
         "The map holds 6 sectors and gates; a map may hold at most 5 objects.",
         0},
        {{3, 100, 2}, 3, 2, "", 9},
        {{3, 100, 2},
         3,
         3,
         "In sector [string 7:1020101] (00, 00): A sector may hold at most 2 objects.",
         3},
    };
    for (const Case& test : cases) {
        const auto document = Limited(test.limits);
        const bool opened = document->ParseFile(WriteMap(Sectors(test.sectors, test.gatesEach)));
        EXPECT_EQ(Text(document->GetLastError()), test.error);
        EXPECT_EQ(opened, test.error.empty()) << test.error;
        EXPECT_EQ(document->Good, opened);
        EXPECT_EQ(document->objects.count(), test.built) << test.error;
    }
}

// A sector whose contents would take the map past its bound is not read; the
// objects read before stay within it, and the map saves as it was.
TEST(MapLimits, ASectorThatWouldPassTheObjectBoundIsNotRead) {
    const std::string map = Sectors(2, 2);
    const auto document = Limited({2, 7, 100});
    ASSERT_TRUE(document->ParseFile(WriteMap(map))) << Text(document->GetLastError());
    ASSERT_EQ(document->objects.count(), 6);
    const Ptr first = document->Sectors.at(1);
    ASSERT_TRUE(document->LoadSectorChildren(first)) << Text(document->GetLastError());
    EXPECT_EQ(document->objects.count(), 7);

    const Ptr second = document->Sectors.at(2);
    EXPECT_FALSE(document->LoadSectorChildren(second));
    EXPECT_EQ(
        Text(document->GetLastError()),
        "Error loading children of sector [string 7:1020102] (01, 00)\nA map may hold at most 7 "
        "objects.");
    EXPECT_FALSE(second->Loaded);
    EXPECT_LE(document->objects.count(), 7);
    EXPECT_EQ(Save(*document), map);
}

TEST(MapLimits, ASectorWithMoreObjectsThanASectorHoldsIsNotRead) {
    const std::string map = Sectors(2, 2);
    const auto document = Limited({2, 100, 2});
    ASSERT_TRUE(document->ParseFile(WriteMap(map))) << Text(document->GetLastError());
    const Ptr first = document->Sectors.at(1);
    EXPECT_FALSE(document->LoadSectorChildren(first));
    EXPECT_EQ(Text(document->GetLastError()),
              "Error loading children of sector [string 7:1020101] (00, 00)\nA sector may hold at "
              "most 2 objects.");
    EXPECT_EQ(first->Childs.count(), 2);
    EXPECT_FALSE(first->Loaded);
    EXPECT_EQ(Save(*document), map);
}

namespace {

// `levels` ships, each inside the one before.
std::string Chain(int levels) {
    std::string xml;
    for (int level = 0; level < levels; ++level)
        xml += "<o t=\"7\">";
    for (int level = 0; level < levels; ++level)
        xml += "</o>";
    return xml;
}

// The object `levels` below the sector along the first children.
Ptr Below(Ptr object, int levels) {
    for (int level = 0; level < levels; ++level)
        object = Child(object, 1);
    return object;
}

} // namespace

// No move or new object makes a map deeper than a reader takes: such a map
// would save, and then not open again.
TEST(MapLimits, NoEditNestsObjectsDeeperThanAFileMayBeRead) {
    mdlZorvGalaxy::InitGalaxyTables();
    const std::string map =
        "<universe><o t=\"1\" x=\"0\" y=\"0\">" + Chain(128) + Chain(129) + "</o></universe>";
    GalaxyDocument document;
    ASSERT_TRUE(document.Open(WriteMap(map))) << Text(document.LastError());
    const Ptr sector = document.parser()->Sectors.at(1);
    ASSERT_TRUE(document.LoadSector(sector)) << Text(document.LastError());
    const Ptr shorter = Child(sector, 1);
    const Ptr longer = Child(sector, 2);
    const std::string tooDeep = "Objects may be nested at most 256 levels deep.";

    // 129 + 128 levels.
    EXPECT_FALSE(document.MoveObject(shorter, Below(longer, 128), true));
    EXPECT_EQ(Text(document.LastError()), tooDeep);
    EXPECT_EQ(shorter->Parent.lock(), sector);
    EXPECT_EQ(Save(*document.parser()), map);

    // 128 + 128 levels: the deepest a file may hold.
    ASSERT_TRUE(document.MoveObject(shorter, Below(longer, 127), true))
        << Text(document.LastError());
    const Ptr deepest = Below(shorter, 127);
    ASSERT_TRUE(deepest->Childs.isEmpty());

    auto ship = document.parser()->NewGalObject(deepest);
    ship->Setsubtype(0);
    ship->Setotype(7);
    EXPECT_FALSE(document.AddNewObject(ship));
    EXPECT_EQ(Text(document.LastError()), tooDeep);
    EXPECT_FALSE(document.Contains(ship));

    // A dock one level up fits; the containers it would get below it do not.
    auto dock = document.parser()->NewGalObject(deepest->Parent.lock());
    dock->Setsubtype(0);
    dock->Setotype(5);
    EXPECT_FALSE(document.AddNewObject(dock));
    EXPECT_EQ(Text(document.LastError()), tooDeep);
    EXPECT_TRUE(document.Contains(dock));
    EXPECT_TRUE(dock->Childs.isEmpty());

    const std::string saved = Save(*document.parser());
    const auto reopened = clsGalaxyParser::Create();
    ASSERT_TRUE(reopened->ParseFile(WriteMap(saved, "reopened.xml")))
        << Text(reopened->GetLastError());
    EXPECT_TRUE(reopened->LoadSectorChildren(reopened->Sectors.at(1)))
        << Text(reopened->GetLastError());
    EXPECT_EQ(reopened->objects.count(), 1 + 128 + 129 + 1);
}
