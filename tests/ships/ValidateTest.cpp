/*
 * Exercises clsShip::Validate on ship lines whose turret, gun group and gun counts disagree with
 * the values the line actually holds. Each case loads one line through shiptest::LoadedShip and
 * compares the pass result and the exact report. It also checks that neither loading nor
 * validating changes the line text. The size due is 55 for a bare ship plus 4 per turret, 4 per
 * gun group and 6 per gun, taken from the counts; a negative count lowers it. In the cases shown,
 * count and read problems come first in a report and the size mismatch, when there is one, comes
 * last.
 */
#include "ShipTestSupport.h"

#include "ships/clsGunGroup.h"

#include <gtest/gtest.h>

using shiptest::Head;
using shiptest::kTail;
using shiptest::Line;

namespace {

// %1 is the size the counts call for, %2 the number of values the line holds.
const QString kSizeText = QStringLiteral(
    "Calculated size of ship data does not match actual data size - should be %1 and it is %2.");

TEST(clsShipValidate, ReportsLinesThatDoNotFitTheirCounts) {
    // Worked sizes: the consistent line is 47 head values, the turret count, one 4-value turret,
    // the group count, one 4-value group whose gun count is 0 and a 6-value tail, 63 in all. "too
    // short" holds 4 values where 55 are due. A turret claimed without its section needs 59 but
    // finds 55. A turret count of -1 gives 55 − 4 = 51.
    const struct {
        const char* name;
        std::string line;
        QString report;
    } cases[] = {
        {"consistent", Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;0;" + kTail, QString()},
        {"too short", "1;2;3;SS_TEST;", kSizeText.arg(55).arg(4)},
        {"turret without its section", Head() + "1;" + "0;0;0;0;0;0;SS_TEST;",
         kSizeText.arg(59).arg(55)},
        {"gun group past the end", Head() + "1;" + "1;0;0;0;" + "1;" + "0;SS_TEST;",
         "Error while accessing data of gun group (index 0). Data overflow detected.\n" +
             kSizeText.arg(63).arg(55)},
        {"turret section past the end", Head() + "2;" + "1;0;0;0;" + "2;1;SS_TEST;",
         "Error while accessing data of turret (index 1). Data overflow detected." +
             kSizeText.arg(63).arg(55)},
        {"gun past the end", Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;1;" + "0;0;0;0;SS_TEST;",
         "Error while accessing data of gun (index 1) in gun group (index 0). Data overflow "
         "detected.\n" +
             kSizeText.arg(69).arg(62)},
        {"negative turret count", Head() + "-1;" + "0;0;0;0;0;0;SS_TEST;",
         "Turret count is negative (-1).\n" + kSizeText.arg(51).arg(55)},
        {"negative gun group count", Head() + "0;" + "-1;" + kTail,
         "Gun group count is negative (-1)."},
        {"negative gun count",
         Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;-2;" + "0;0;0;0;0;0;0;0;0;0;0;0;" + kTail,
         "Gun count of gun group (index 0) is negative (-2)."},
    };
    // The line must come back unchanged from loading and validating, and the record must stay
    // clean.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsTxtParser parser;
        const auto ship = shiptest::LoadedShip(parser, c.line);
        EXPECT_EQ(ship->Validate(), c.report.isEmpty());
        EXPECT_EQ(ship->GetLastError(), c.report);
        EXPECT_EQ(Line(*ship), c.line);
        EXPECT_FALSE(ship->Object->Dirty());
    }
}

// Counts that claim more sections than the line holds still load: only the
// sections the line holds are built, and Validate reports the ship.
TEST(clsShipValidate, SectionsPastTheEndAreNotBuiltButReported) {
    // One gun's six values.
    const std::string gun = "0;0;0;0;0;0;";
    // kTail is six values, so in the first case the second claimed gun starts at field 63, inside
    // the 69-value line, and is read from the tail. Its count of 2 therefore matches and only the
    // size (75 due) is reported. A count of 3 puts the third start at 69, past the end, hence
    // "guns read (2)".
    const struct {
        const char* name;
        std::string line;
        QString report;
    } cases[] = {
        {"one gun too many", Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;2;" + gun + kTail,
         kSizeText.arg(75).arg(69)},
        {"two guns too many", Head() + "1;" + "1;0;0;0;" + "1;" + "1;0;1;3;" + gun + kTail,
         "Gun count of gun group (index 0) (3) does not match the guns read (2).\n" +
             kSizeText.arg(81).arg(69)},
        {"gun group past the end", Head() + "1;" + "1;0;0;0;" + "3;" + "1;0;1;0;" + "SS_TEST;",
         "Turret count (1) and gun group count (3) do not match the sections read (1 and 2).\n"
         "Error while accessing data of gun group (index 0). Data overflow detected.\n" +
             kSizeText.arg(71).arg(58)},
        {"turrets past the end", Head() + "9;" + "1;0;0;0;" + "0;0;SS_TEST;",
         "Turret count (9) and gun group count (0) do not match the sections read (2 and 0).\n"
         "Error while accessing data of turret (index 0). Data overflow detected." +
             kSizeText.arg(91).arg(55)},
    };
    // A line whose sections reach past its end never passes, and its text is left exactly as
    // loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsTxtParser parser;
        const auto ship = shiptest::LoadedShip(parser, c.line);
        EXPECT_FALSE(ship->Validate());
        EXPECT_EQ(ship->GetLastError(), c.report);
        EXPECT_EQ(Line(*ship), c.line);
    }
}

// What a count claims is never built past the line: a ship line of 50
// values that claims 13,714 turrets, and one of 69 that claims 10,900 guns,
// build the few sections they hold and report the size their counts give.
TEST(clsShipValidate, HugeCountsBuildOnlyWhatTheLineHolds) {
    // 13714 turrets starting at field 48 of a 50-value line leave room for one start, and 55 + 4 ×
    // 13714 = 54911. One turret, one group and 10900 guns give 63 + 6 × 10900 = 65463, with two
    // gun starts, 57 and 63, inside 69 values.
    const struct {
        const char* name;
        std::string line;
        int turrets, groups, guns;
        QString size;
    } cases[] = {
        {"13714 turrets in 50 values", Head() + "13714;" + "3;SS_TEST;", 1, 0, 0,
         kSizeText.arg(54911).arg(50)},
        {"10900 guns in 69 values",
         Head() + "1;" + "1;0;800;900;" + "1;" + "1;1;0;10900;" + "1;1;850;950;0;0;" + kTail, 1, 1,
         2, kSizeText.arg(65463).arg(69)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsTxtParser parser;
        const auto ship = shiptest::LoadedShip(parser, c.line);
        EXPECT_EQ(ship->Turrets().count(), c.turrets);
        EXPECT_EQ(ship->GunGroups().count(), c.groups);
        int guns = 0;
        for (const auto& group : ship->GunGroups())
            guns += group->Guns().count();
        EXPECT_EQ(guns, c.guns);
        EXPECT_FALSE(ship->Validate());
        EXPECT_TRUE(ship->GetLastError().endsWith(c.size)) << ship->GetLastError().toStdString();
    }
}

// After LoadObjects failed, Validate names why and does not pass the line.
TEST(clsShipValidate, ReportsWhyTheSectionsCouldNotBeBuilt) {
    // The line starts sound: one turret and no gun groups. Text in field 48, the turret's first
    // value, makes LoadObjects fail, and Validate then reports only that read error.
    clsTxtParser parser;
    const auto ship = shiptest::LoadedShip(parser, Head() + "1;" + "1;0;0;0;" + "0;" + kTail);
    EXPECT_TRUE(ship->Validate());
    ship->SetValue(48, QByteArray("first"));
    EXPECT_FALSE(ship->LoadObjects());
    EXPECT_FALSE(ship->Validate());
    EXPECT_EQ(ship->GetLastError(), "Error while reading data: Value of field 48 is not a number.");
}

TEST(clsShipValidate, StartsItsReportAfreshEachTime) {
    // One turret is claimed with no turret section, so 59 values are due and 55 held. RemoveTurret
    // validates first, so it fails and wraps that report in its own prefix.
    clsTxtParser parser;
    const auto ship = shiptest::LoadedShip(parser, Head() + "1;" + "0;0;0;0;0;0;SS_TEST;");
    const QString report = kSizeText.arg(59).arg(55);
    EXPECT_FALSE(ship->RemoveTurret(*ship->Turrets().at(1)));
    EXPECT_EQ(ship->GetLastError(), "Error removing turret: \n" + report);
    // Validate replaces the previous message rather than appending to it, so repeated calls give
    // the same report.
    EXPECT_FALSE(ship->Validate());
    EXPECT_EQ(ship->GetLastError(), report);
    EXPECT_FALSE(ship->Validate());
    EXPECT_EQ(ship->GetLastError(), report);

    // A passing check keeps the last error.
    ship->SetValue(47, 0);
    // A turret count of 0 makes the 55-value line consistent, and LoadObjects rebuilds the
    // sections from it before the check.
    ship->LoadObjects();
    EXPECT_TRUE(ship->Validate());
    EXPECT_EQ(ship->GetLastError(), report);
}

TEST(clsShipValidate, TextWhereACountBelongsIsAReadError) {
    clsTxtParser parser;
    // A new ship whose turret count is replaced by text fails with the read error for field 47.
    const auto ship = shiptest::NewShip(parser);
    ship->SetValue(47, QByteArray("many"));
    EXPECT_FALSE(ship->Validate());
    EXPECT_EQ(ship->GetLastError(), "Error while reading data: Value of field 47 is not a number.");
}

} // namespace
