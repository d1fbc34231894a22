/*
 * Checks how clsShipParser and clsCockpitParser wrap the records of a loaded clsTxtParser. Each
 * test feeds text lines through tfiletest::LoadBytes and sets the record parser's FileName. It
 * then loads the wrapper and compares its sorted and unsorted collections, its lookups by ID and
 * by line, and the objects it creates afterwards. Ship lines start with Head()'s 47 values, so
 * field 47 is the turret count that the broken cases corrupt. In these checks the collections'
 * at() counts from one, while FindIndex counts from zero.
 */
#include "ShipTestSupport.h"

#include "ships/clsCockpitParser.h"
#include "ships/clsGunGroup.h"
#include "ships/clsShipParser.h"

#include <gtest/gtest.h>

#include <QStringList>

using shiptest::Head;

namespace {

// An empty ship named `name`.
std::string ShipLine(const std::string& name) {
    // Head(), a turret count of 0, a gun group count of 0 and a six-value tail ending in the name:
    // 47 + 1 + 1 + 6 = 55 values, the same size a created empty ship reaches below.
    return Head() + "0;" + "0;11;12;13;14;3;" + name + ";";
}

// Object names in the collection's iteration order, so one comparison checks both membership and
// order.
QStringList Names(const platform::KeyedCollection<clsShip>& ships) {
    QStringList names;
    for (const auto& ship : ships)
        names << ship->Object->ObjectName();
    return names;
}

// The record parser is renamed with a path before the ship parser loads, so the tests can see that
// name carried into clsShipParser::FileName. The LoadBytes result is only EXPECTed, so a failed
// read is reported but the ship load still runs.
bool LoadShips(clsTxtParser& file, clsShipParser& ships, const std::vector<std::string>& lines) {
    EXPECT_TRUE(tfiletest::LoadBytes(file, tfiletest::TFile(lines), "TShips.txt"));
    file.FileName = "types\\TShips.txt";
    return ships.Load(file);
}

TEST(clsShipParser, WrapsEveryShipInNameAndFileOrder) {
    clsTxtParser file;
    clsShipParser ships;
    ASSERT_TRUE(LoadShips(file, ships, {ShipLine("b"), ShipLine("A"), ShipLine("c")}))
        << ships.GetLastError().toStdString();
    // Ships is ordered by name, which puts "A" before "b", while UnsortedShips keeps file order.
    EXPECT_EQ(Names(ships.Ships), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(Names(ships.UnsortedShips), (QStringList{"b", "A", "c"}));
    EXPECT_EQ(ships.FileName, "types\\TShips.txt");

    // FindIndex counts from zero, so record 1 is the line of "A". The ship found by that record's
    // ID wraps this very record and shares its key, and ID 0 finds no ship.
    const auto record = file.FindIndex(1);
    const auto ship = ships.Find(record->ID());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Object, record);
    EXPECT_EQ(ship->Key(), record->Key());
    EXPECT_EQ(ships.Find(0), nullptr);

    // A ship created from a fresh record is appended fourth to both collections, not placed by
    // name. It has no turrets until Construct and LoadObjects build the 55-value empty line, which
    // then validates.
    const auto created = ships.CreateShip(file.CreateObject(nullptr));
    EXPECT_TRUE(created->Turrets().isEmpty());
    EXPECT_EQ(ships.Ships.at(4), created);
    EXPECT_EQ(ships.UnsortedShips.at(4), created);
    EXPECT_EQ(ships.Find(created->Object->ID()), created);
    created->Construct();
    EXPECT_TRUE(created->LoadObjects());
    EXPECT_EQ(created->size(), 55);
    EXPECT_TRUE(created->Validate());
}

TEST(clsShipParser, EmptyFileLoads) {
    clsTxtParser file;
    clsShipParser ships;
    EXPECT_TRUE(LoadShips(file, ships, {}));
    EXPECT_TRUE(ships.Ships.isEmpty());
    EXPECT_TRUE(ships.UnsortedShips.isEmpty());
    EXPECT_EQ(ships.FileName, "types\\TShips.txt");
}

// A ship whose counts are no counts, or claim more than any line holds, is
// listed with the others: only the sections its line holds are built, and
// its Validate names what is wrong.
TEST(clsShipParser, ShipsWithBrokenCountsAreListedAndFailValidate) {
    // Six tail values ending in the name "bad", which sorts between "a" and "c" in every case.
    const std::string tail = "0;0;0;0;0;bad;";
    const QString sizeText = QStringLiteral("Calculated size of ship data does not match");
    // Sizes are 55 plus 4 per turret, 4 per gun group and 6 per gun, as counted. For example, 55 +
    // 4 × 2147483647 = 8589934643, and one turret, one group and 2147483647 guns give 63 + 6 ×
    // 2147483647 = 12884901945. Built sections are those that start inside the line. After
    // "2147483647;0;" seven values remain, so turrets starting at fields 48 and 52 are built.
    // Field 56 is the first group's gun count when one turret precedes it.
    const struct {
        const char* name;
        std::string line;
        QString report; // the whole report, or how it ends
        int turrets, groups, guns;
    } cases[] = {
        {"text for the turret count", Head() + "many;" + "0;" + tail,
         "Error while reading data: Value of field 47 is not a number.", 0, 0, 0},
        {"number beyond 32 bits", Head() + "1e12;" + "0;" + tail,
         "Error while reading data: Value of field 47 is out of range.", 0, 0, 0},
        {"fraction", Head() + "1.5;" + "0;" + tail,
         "Error while reading data: Value of field 47 is not a whole number.", 0, 0, 0},
        {"text for a turret index", Head() + "1;" + "x;0;0;0;" + "0;" + tail,
         "Error while reading data: Value of field 48 is not a number.", 0, 0, 0},
        {"fraction for a gun count", Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;0.5;" + tail,
         "Error while reading data: Value of field 56 is not a whole number.", 1, 0, 0},
        {"huge turret count", Head() + "2147483647;" + "0;" + tail,
         sizeText + " actual data size - should be 8589934643 and it is 55.", 2, 0, 0},
        {"huge gun group count", Head() + "0;" + "2147483647;" + tail,
         sizeText + " actual data size - should be 8589934643 and it is 55.", 0, 2, 0},
        {"huge gun count", Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;2147483647;" + tail,
         sizeText + " actual data size - should be 12884901945 and it is 63.", 1, 1, 1},
    };
    // Each case gets fresh parsers, and the broken line sits between two sound ones to show that
    // it neither drops out nor disturbs its neighbours.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsTxtParser file;
        clsShipParser ships;
        EXPECT_TRUE(LoadShips(file, ships, {ShipLine("a"), c.line, ShipLine("c")}));
        EXPECT_EQ(ships.FileName, "types\\TShips.txt");
        ASSERT_EQ(Names(ships.UnsortedShips), (QStringList{"a", "bad", "c"}));
        EXPECT_EQ(Names(ships.Ships), (QStringList{"a", "bad", "c"}));
        // at(2) is the second line, the broken one.
        const auto broken = ships.UnsortedShips.at(2);
        int guns = 0;
        for (const auto& group : broken->GunGroups())
            guns += group->Guns().count();
        EXPECT_EQ(broken->Turrets().count(), c.turrets);
        EXPECT_EQ(broken->GunGroups().count(), c.groups);
        EXPECT_EQ(guns, c.guns);
        EXPECT_FALSE(broken->Validate());
        EXPECT_TRUE(broken->GetLastError().endsWith(c.report))
            << broken->GetLastError().toStdString();
        // at(1) and at(3) are the sound neighbours. Neither loading nor validating marks the file
        // dirty.
        EXPECT_TRUE(ships.UnsortedShips.at(1)->Validate());
        EXPECT_TRUE(ships.UnsortedShips.at(3)->Validate());
        EXPECT_FALSE(file.CheckDirty());
    }
}

// A 15-value cockpit line: eight zeros, the compatible lasers at field 8, five zeros, then the
// name at field 14.
std::string CockpitLine(const std::string& lasers, const std::string& name) {
    return "0;0;0;0;0;0;0;0;" + lasers + ";0;0;0;0;0;" + name + ";";
}

// at() on Cockpits puts "a" first by name. FindIndex follows file order and returns null for -1
// and for 2, one past the last line.
TEST(clsCockpitParser, FindsTurretTypesByRecordAndByLine) {
    clsTxtParser file;
    ASSERT_TRUE(tfiletest::LoadBytes(
        file, tfiletest::TFile({CockpitLine("1", "z"), CockpitLine("2", "a")}), "TCockpits.txt"));
    file.FileName = "TCockpits";
    clsCockpitParser cockpits;
    EXPECT_TRUE(cockpits.Load(file));
    EXPECT_EQ(cockpits.FileName, "TCockpits");
    EXPECT_EQ(cockpits.Cockpits.at(1)->Object->ObjectName(), "a");
    EXPECT_EQ(cockpits.FindIndex(0)->Object->ObjectName(), "z");
    EXPECT_EQ(cockpits.FindIndex(1)->CompatibleLasers(), 2);
    EXPECT_EQ(cockpits.FindIndex(2), nullptr);
    EXPECT_EQ(cockpits.FindIndex(-1), nullptr);
    const auto first = file.FindIndex(0);
    EXPECT_EQ(cockpits.Find(first->ID())->Object, first);
    EXPECT_EQ(cockpits.Find(0), nullptr);

    // The created cockpit comes third in both collections, after the two loaded ones, whatever its
    // name.
    const auto created = cockpits.CreateCockpit(file.CreateObject(nullptr));
    EXPECT_EQ(cockpits.Cockpits.at(3), created);
    EXPECT_EQ(cockpits.UnsortedCockpits.at(3), created);
}

TEST(clsCockpit, CompatibleLasersRoundHalvesToEvenAndKeepEveryBit) {
    const struct {
        const char* stored;
        int32_t lasers;
    } cases[] = {{"5.5", 6}, {"4.5", 4}, {"-2147483647", -2147483647}, {"16777217", 16777217}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        clsTxtParser file;
        ASSERT_TRUE(tfiletest::LoadBytes(file, tfiletest::TFile({CockpitLine(c.stored, "t")}),
                                         "TCockpits.txt"));
        clsCockpit cockpit(file.FindIndex(0));
        EXPECT_EQ(cockpit.CompatibleLasers(), c.lasers);
        EXPECT_EQ(cockpit.size(), 15);
    }
}

} // namespace
