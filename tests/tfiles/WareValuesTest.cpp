/*
 * Pins how WareValues converts between the stored numbers of a T-file line and the texts shown for
 * them, using case tables run in loops that report kind, index and value or text on failure.
 * TranslateValue and TranslateValueBack are checked on full-size lines, LineIndex and LayoutIndex
 * as mappings between a kind's layout and shorter or longer lines, and mode, unit and pick-list
 * queries on both. The fixture calls mdlZorvConst::InitArrays before every test.
 */
#include "tfiles/WareValues.h"
#include "shell/mdlZorvConst.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace WareValues::Kinds;

class WareValuesTest : public testing::Test {
protected:
    void SetUp() override { mdlZorvConst::InitArrays(); }
};

// One row of the forward table: a nullopt withUnits means TranslateValue is expected to give
// nothing for that kind, index and value, and unitsLeftOut is then not read.
struct ForwardCase {
    int32_t kind;
    int32_t index;
    QVariant value;
    std::optional<const char*> withUnits;
    std::optional<const char*> unitsLeftOut;
};

TEST_F(WareValuesTest, StoredValuesTranslateToTheirDisplayTexts) {
    // The laser pairs give 200 stored as 300 per minute, and the back table gives 100 as 600, so
    // the stored value times the shown rate is 60000 in both. Bullet values 13 to 15 show a byte
    // in hex, with 0x only when units are wanted, and 0 comes out as one digit.
    const ForwardCase cases[] = {
        {kLasers, 7, 200, "300 rnd/min", "300"},
        {kLasers, 7, 0, "0", "0"}, // a delay of 0 has no rate and divides by nothing
        {kLasers, 8, 200, std::nullopt, std::nullopt},
        {kBullets, 11, 2220, "10 m/s", "10"},
        {kBullets, 10, 1500, "1.5 s", "1.5"},
        {kBullets, 10, 2000, "2.0 s", "2.0"},
        {kBullets, 13, 5, "0x05", "05"},
        {kBullets, 14, 255, "0xFF", "FF"},
        {kBullets, 15, 0, "0x0", "0"},
        {kBullets, 12, 7, std::nullopt, std::nullopt},
        {kMissiles, 7, 2220, "10 m/s", "10"},
        {kMissiles, 14, 1500, "2 s", "2"}, // whole seconds, halves to even
        {kMissiles, 14, 2500, "2 s", "2"},
        {kFactories, 13, 3, "Halmorid", "Halmorid"},
        {kDocks, 13, 11, "N/A", "N/A"},
        {kWares, 11, 2, "medium", "medium"}, // size - 2 of a ware line
        {kShields, 15, 5, "stations", "stations"},
        {kShields, 15, 9, "N/A", "N/A"},
        {kLasers, 7, QByteArray("fast"), std::nullopt, std::nullopt}, // text is shown raw
    };
    for (const ForwardCase& c : cases) {
        const int32_t size = WareValues::LineSize(c.kind);
        const auto shown = WareValues::TranslateValue(c.kind, c.index, size, c.value, false);
        const auto bare = WareValues::TranslateValue(c.kind, c.index, size, c.value, true);
        const std::string where = "kind " + std::to_string(c.kind) + " index " +
                                  std::to_string(c.index) + " value " +
                                  c.value.toString().toStdString();
        // ASSERT, not EXPECT: when presence differs, the dereferences below would read an empty
        // optional, so the test stops at the first such case.
        ASSERT_EQ(shown.has_value(), c.withUnits.has_value()) << where;
        if (shown) {
            EXPECT_EQ(*shown, *c.withUnits) << where;
            EXPECT_EQ(*bare, *c.unitsLeftOut) << where;
        }
    }
}

struct BackCase {
    int32_t kind;
    int32_t index;
    const char* text;
    std::optional<double> value;
};

TEST_F(WareValuesTest, DisplayTextsTranslateBackOrAreRefused) {
    // The speed 1.5 is rounded to 2 m/s before it is stored, giving 444 where 10 gives 2220. Hex
    // bytes take no 0x and at most two digits in either case, and an empty text reads as 0.
    // Pick-list names match exactly, while a plain number is taken as the index itself.
    const BackCase cases[] = {
        {kLasers, 7, "300", 200},
        {kLasers, 7, "600", 100},
        {kLasers, 7, "0", std::nullopt}, // no rate of fire is no delay
        {kLasers, 7, "-300", std::nullopt},
        {kLasers, 7, "fast", std::nullopt},
        {kBullets, 11, "10", 2220},
        {kBullets, 11, "1.5", 444},               // 1.5 m/s rounds to 2
        {kBullets, 11, "99999999", std::nullopt}, // past 32 bits
        {kBullets, 10, "1.5", 1500},
        {kMissiles, 7, "10", 2220},
        {kMissiles, 14, "2", 2000},
        {kMissiles, 14, "3000000", std::nullopt},
        {kBullets, 13, "ff", 255},
        {kBullets, 14, "FF", 255},
        {kBullets, 15, "", 0},
        {kBullets, 13, "0xFF", std::nullopt},
        {kBullets, 13, "G1", std::nullopt},
        {kBullets, 13, "FFFF", std::nullopt},      // beyond a byte
        {kBullets, 13, "123456789", std::nullopt}, // nine digits
        {kWares, 11, "medium", 2},
        {kWares, 11, "Medium", std::nullopt}, // names match in their own case only
        {kWares, 11, "3", 3},
        {kFactories, 13, "Halmorid", 3},
        {kDocks, 13, "4", 4},
        {kShields, 5, "12.5", 12.5},
        {kShields, 5, "twelve", std::nullopt},
    };
    for (const BackCase& c : cases) {
        const auto value =
            WareValues::TranslateValueBack(c.kind, c.index, WareValues::LineSize(c.kind), c.text);
        const std::string where = "kind " + std::to_string(c.kind) + " index " +
                                  std::to_string(c.index) + " text " + c.text;
        ASSERT_EQ(value.has_value(), c.value.has_value()) << where;
        if (value) {
            EXPECT_EQ(*value, *c.value) << where;
        }
    }
}

// The value of a laser is read back only from a number above 0; what is
// wrong with one that is not is said.
TEST_F(WareValuesTest, ARateOfFireNotAboveZeroSaysWhy) {
    // Size 18 is a full laser line, where index 7 is the rate of fire; zero and negative numbers
    // draw the message, while a positive number, a non-number and an empty text draw none, so this
    // message speaks only of the sign.
    for (const char* text : {"0", "-300", "-0.5"})
        EXPECT_TRUE(WareValues::TranslateValueBackProblem(kLasers, 7, 18, text).contains("above 0"))
            << text;
    for (const char* text : {"300", "fast", ""})
        EXPECT_EQ(WareValues::TranslateValueBackProblem(kLasers, 7, 18, text), "") << text;
    EXPECT_EQ(WareValues::TranslateValueBackProblem(kLasers, 10, 18, "0"), "");
    // In a line of 12 values, value 7 is the price.
    EXPECT_EQ(WareValues::TranslateValueBackProblem(kLasers, 7, 12, "0"), "");
}

// The head counts from the start, the tail from the end, the values between
// keep their index; what overlaps in a short line is missing.
TEST_F(WareValuesTest, WhereTheValuesOfALayoutLieInShorterLines) {
    // at is where the layout index lies in a line of that size, nullopt when that line drops it. A
    // factory line of 17 against 22 moves the tail back by five: 16 lies at 11 and 20 at 15, while
    // 11 falls in the dropped middle; in a line of 7 the shift is 15, so 17 lies at 2 and 16 would
    // land at 1, which the head still holds.
    const struct {
        int32_t kind;
        int32_t index;
        int32_t size;
        std::optional<int32_t> at;
    } cases[] = {
        {kWares, 0, 13, 0},
        {kWares, 6, 13, 6},
        {kWares, 6, 12, std::nullopt},
        {kWares, 0, 3, 0},
        {kWares, 1, 2, std::nullopt},
        {kFactories, 16, 22, 16},
        {kFactories, 16, 17, 11},
        {kFactories, 20, 17, 15},
        {kFactories, 11, 17, std::nullopt},
        {kFactories, 16, 7, std::nullopt},
        {kFactories, 17, 7, 2},
        {kBullets, 26, 33, 26},
        {kBullets, 26, 32, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WareValues::LineIndex(c.kind, c.index, c.size), c.at)
            << "kind " << c.kind << " index " << c.index << " size " << c.size;
}

// Which value of its kind each value of a line is: the way back from
// LineIndex, for lines shorter and longer than their kind's.
TEST_F(WareValuesTest, EachValueOfALineIsTheValueOfItsKindThatLiesThere) {
    // Line sizes run from 1 to three past the kind's own, so lines both shorter and longer than
    // the layout are covered.
    for (const int32_t kind :
         {kShields, kLasers, kBullets, kMissiles, kWares, kFactories, kSpecials, kDocks}) {
        const int32_t kindSize = WareValues::LineSize(kind);
        for (int32_t size = 1; size <= kindSize + 3; ++size) {
            // Stops before the layout's last index, the ID string, so the round trip is checked
            // only over the values before it.
            for (int32_t index = 0; index < kindSize - 1; ++index) {
                if (const auto at = WareValues::LineIndex(kind, index, size)) {
                    EXPECT_EQ(WareValues::LayoutIndex(kind, *at, size), index)
                        << "kind " << kind << " size " << size << " index " << index;
                }
            }
            for (int32_t at = 0; at < size; ++at) {
                if (const auto index = WareValues::LayoutIndex(kind, at, size)) {
                    EXPECT_EQ(WareValues::LineIndex(kind, *index, size), at)
                        << "kind " << kind << " size " << size << " at " << at;
                }
            }
        }
    }
    // A laser line of 12 is six short of 18, so its value 7 is layout value 13; a line of 20 is
    // two long, so its value 14 is layout value 12, and its value 12 falls among the two extra
    // values.
    EXPECT_EQ(WareValues::LayoutIndex(kLasers, 7, 12), 13) << "the price";
    EXPECT_EQ(WareValues::LayoutIndex(kLasers, 11, 12), std::nullopt) << "the ID string";
    EXPECT_EQ(WareValues::LayoutIndex(kLasers, 12, 20), std::nullopt) << "beyond the laser's own";
    EXPECT_EQ(WareValues::LayoutIndex(kLasers, 14, 20), 12) << "the volume";
}

// A value of a line shorter than its kind's is converted, listed and
// measured as the value of its kind that it is, never as the one whose
// index it has.
TEST_F(WareValuesTest, AShortLineTranslatesEachValueAsWhatItIs) {
    // In a short line, mode, unit and pick list follow the layout value that lies at the index. In
    // these cases a non-empty pick list comes with mode 2 only, and a mode 0 value shows no
    // translation and reads 1000 back as plain 1000.
    const struct {
        int32_t kind;
        int32_t index;
        int32_t size;
        int32_t mode;
        const char* unit;
    } cases[] = {
        {kLasers, 7, 12, 0, ""},  // the price, not the rate of fire
        {kLasers, 10, 12, 2, ""}, // the ware class
        {kLasers, 7, 17, 1, "Rnds/min"}, {kMissiles, 14, 20, 0, ""}, // the volume, not the lifetime
        {kMissiles, 7, 14, 1, "m/s"},                                // still the speed
        {kShields, 15, 17, 2, ""},       {kShields, 11, 13, 2, ""},
        {kBullets, 13, 16, 0, ""},   // a price modifier, not a colour byte
        {kFactories, 13, 17, 0, ""}, // a price modifier, not the race
        {kFactories, 13, 22, 2, ""},
    };
    for (const auto& c : cases) {
        const std::string where = "kind " + std::to_string(c.kind) + " index " +
                                  std::to_string(c.index) + " size " + std::to_string(c.size);
        EXPECT_EQ(WareValues::SupportValueTranslate(c.kind, c.index, c.size), c.mode) << where;
        EXPECT_EQ(WareValues::ValueUnit(c.kind, c.index, c.size), c.unit) << where;
        EXPECT_EQ(WareValues::PropertyValues(c.kind, c.index, c.size).isEmpty(), c.mode != 2)
            << where;
        if (c.mode == 0) {
            EXPECT_EQ(WareValues::TranslateValue(c.kind, c.index, c.size, 200, false), std::nullopt)
                << where;
            EXPECT_EQ(WareValues::TranslateValueBack(c.kind, c.index, c.size, "1000"), 1000.0)
                << where;
        }
    }
    // The ware class of a line too short to hold it apart from the head.
    EXPECT_EQ(WareValues::TranslateValue(kLasers, 1, 3, 2, false), std::nullopt);
    // In a line of 4 the ware class, layout 16, lies at 2, that is 16 less the 14 missing values,
    // so a stored 2 shows as medium.
    EXPECT_EQ(WareValues::TranslateValue(kLasers, 2, 4, 2, false), "medium");
}

TEST_F(WareValuesTest, ModesUnitsAndPickLists) {
    struct ModeCase {
        int32_t kind;
        int32_t index;
        int32_t mode;
        const char* unit;
    };
    // mode is what SupportValueTranslate gives at the kind's full size: in these tables 1 goes
    // with a converted text such as a rate, speed or hex byte, 2 with a pick list, and 0 with a
    // plain number.
    const ModeCase cases[] = {
        {kShields, 15, 2, ""},
        {kShields, 7, 0, ""},
        {kLasers, 7, 1, "Rnds/min"},
        {kLasers, 16, 2, ""},
        {kBullets, 10, 1, ""},
        {kBullets, 11, 1, "m/s"},
        {kBullets, 13, 1, "Hexadecimal"},
        {kBullets, 31, 2, ""},
        {kMissiles, 7, 1, "m/s"},
        {kMissiles, 14, 1, "s"},
        {kMissiles, 29, 2, ""},
        {kWares, 11, 2, ""},
        {kFactories, 13, 2, ""},
        {kDocks, 20, 2, ""},
        {kSpecials, 12, 0, ""},
    };
    for (const ModeCase& c : cases) {
        const int32_t size = WareValues::LineSize(c.kind);
        EXPECT_EQ(WareValues::SupportValueTranslate(c.kind, c.index, size), c.mode)
            << c.kind << "/" << c.index;
        EXPECT_EQ(WareValues::ValueUnit(c.kind, c.index, size), c.unit) << c.kind << "/" << c.index;
    }
    EXPECT_EQ(WareValues::PropertyValues(kWares, 11, 13),
              QStringList({"tiny", "small", "medium", "large", "extra large", "stations"}));
    EXPECT_EQ(WareValues::PropertyValues(kDocks, 13, 22).first(), "Aubrenn");
    EXPECT_EQ(WareValues::PropertyValues(kDocks, 13, 22).size(), 10);
    EXPECT_TRUE(WareValues::PropertyValues(kLasers, 7, 18).isEmpty());
}

TEST_F(WareValuesTest, BulletRangeAndColour) {
    // These pairs agree with the first value in milliseconds times the second divided by 222, the
    // factor of the speed cases: 2000 and 222000 give 2 s at 1000 m/s, which is 2 km, and 500 and
    // 444 give 0.5 s at 2 m/s, which is 1 m. A non-number or a far too large product gives
    // [error].
    EXPECT_EQ(WareValues::BulletRange(2000, 222000), "2 km");
    EXPECT_EQ(WareValues::BulletRange(500, 444), "1 m");
    EXPECT_EQ(WareValues::BulletRange(1500, 222000), "1.5 km");
    EXPECT_EQ(WareValues::BulletRange(1000, 1234 * 222), "1.234 km");
    EXPECT_EQ(WareValues::BulletRange(QByteArray("long"), 222), "[error]");
    EXPECT_EQ(WareValues::BulletRange(1e12, 1e12), "[error]");

    // The first argument goes to the low byte and the third to the high one, so 0, 128, 255 become
    // 0xFF8000; BulletColorComponents unpacks them low byte first.
    const int32_t orange = WareValues::BulletColor(0, 128, 255);
    EXPECT_EQ(WareValues::ColorText(orange), "0xFF8000");
    // A component stored as a 16-bit number above 32767 counts by its low byte.
    EXPECT_EQ(WareValues::BulletColor(40000, 0, 0), 40000 & 0xFF);
    const auto components = WareValues::BulletColorComponents(16 << 16 | 32 << 8 | 48);
    EXPECT_EQ(components, (std::array<int32_t, 3>{48, 32, 16}));
}

TEST_F(WareValuesTest, ScriptIDBasesAndTitles) {
    // 524293 is 524288 plus 5, which fixes the laser base at 524288. The ware base depends on the
    // letter in either case, and an unknown letter or a kind without a base gives 0.
    EXPECT_EQ(WareValues::ScriptIDBase(kLasers, QChar()) + 5, 524293);
    EXPECT_EQ(WareValues::ScriptIDBase(kWares, u't'), 1048576);
    EXPECT_EQ(WareValues::ScriptIDBase(kWares, u'T'), 1048576);
    EXPECT_EQ(WareValues::ScriptIDBase(kWares, u'x'), 0);
    EXPECT_EQ(WareValues::ScriptIDBase(kDocks, QChar()), 0);
    EXPECT_EQ(WareValues::ScriptIDBase(kFactories, QChar()), 0x60000);

    // Titles match kinds in any letter case, a title holding both shields and lasers comes out as
    // lasers, and a title of no listed kind gives nullopt.
    EXPECT_EQ(WareValues::KindOfTitle("TWareB"), kWares);
    EXPECT_EQ(WareValues::KindOfTitle("tlaser"), kLasers);
    EXPECT_EQ(WareValues::KindOfTitle("TShields_TLaser"), kLasers);
    EXPECT_EQ(WareValues::KindOfTitle("TCockpits"), std::nullopt);
    EXPECT_EQ(WareValues::ObjectTypeName(kWares), "Warez :) ");
    EXPECT_EQ(WareValues::PageName(kSpecials), "Sepcial object info");
    EXPECT_EQ(WareValues::QueryInfo(kBullets), 0);
    EXPECT_EQ(WareValues::QueryInfo(kFactories), 3);
    EXPECT_EQ(WareValues::QueryInfo(kLasers), 1);
    EXPECT_EQ(WareValues::FieldName(kLasers, 10), "Energy");
    EXPECT_EQ(WareValues::FieldName(kSpecials, 10), "N/A");
}

} // namespace
