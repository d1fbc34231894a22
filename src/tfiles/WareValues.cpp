/*
 * Turns the numbers of the ware-like T-file kinds into what the editor shows and back: captions,
 * units, pick lists, and converted values such as rates of fire, speeds in m/s, seconds and
 * hexadecimal colour bytes. Every rule first maps a value's index in its line to the kind's own
 * layout (LayoutIndex), counting the tail from the end so that lines longer or shorter than
 * LineSize still line up. It then tests that layout index with the private predicates.
 * TranslateValue turns a stored value into display text, TranslateValueBack turns typed text into
 * the value to store, and TranslateValueBackProblem explains the refusals of the latter.
 */
#include "tfiles/WareValues.h"

#include "platform/BoundedArrayLookups.h"
#include "shell/mdlComFunctions.h"
#include "shell/mdlZorvConst.h"
#include "tfiles/TxtValue.h"
#include "tfiles/mdlZorvBullets.h"
#include "tfiles/mdlZorvFactories.h"
#include "tfiles/mdlZorvLasers.h"
#include "tfiles/mdlZorvRockets.h"
#include "tfiles/mdlZorvShields.h"
#include "tfiles/mdlZorvShips.h"
#include "tfiles/mdlZorvWare.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace WareValues {

namespace {

using namespace Kinds;

// Layout index of the race in factory and dock lines; it is a middle value, since their tail
// starts at 16 (22 − 6).
constexpr int32_t kRaceIndex = 13;
// Stored speeds are divided by this to show m/s, and typed m/s are multiplied by it to store them.
constexpr double kUnitsPerMetre = 222;

// The predicates below take the index of a value in the kind's layout.

bool IsRaceField(int32_t kind, int32_t field) {
    return (kind == kFactories || kind == kDocks) && field == kRaceIndex;
}

// The ware class, last of the tail, of every ware-like kind with a field
// table.
bool IsCargoClassField(int32_t kind, int32_t field) {
    // The ware class is tail position 4, at LineSize − 2 in the layout: 15 for shields (17 − 2),
    // 20 for factories. Kinds without a LineSize give −2 and fail the field >= 2 test, as does the
    // −1 of a value outside the layout.
    return kind != kSpecials && field >= 2 && field == LineSize(kind) - 2;
}

bool IsColorField(int32_t kind, int32_t field) {
    return kind == kBullets && field >= 13 && field <= 15;
}

// These are the fields whose display differs from the stored number; SupportValueTranslate reports
// them as mode 1.
bool IsConvertedField(int32_t kind, int32_t field) {
    switch (kind) {
    case kLasers:
        return field == 7;
    case kBullets:
        return field == 10 || field == 11 || IsColorField(kind, field);
    case kMissiles:
        return field == 7 || field == 14;
    default:
        return false;
    }
}

// The layout's index of the value at the index, -1 for none.
int32_t FieldAt(int32_t kind, int32_t index, int32_t size) {
    // -1 matches none of the predicates above, so values outside the layout (the ID string, the
    // extras of a longer line) stay plain.
    return LayoutIndex(kind, index, size).value_or(-1);
}

// Factories and docks share one caption table; specials and unknown kinds have none, so FieldName
// gives "N/A" for them.
const tfiles::TextTable* FieldTable(int32_t kind) {
    switch (kind) {
    case kShields:
        return &mdlZorvShields::ShieldFieldNames;
    case kLasers:
        return &mdlZorvLasers::LaserFieldNames;
    case kBullets:
        return &mdlZorvBullets::BulletFieldNames;
    case kMissiles:
        return &mdlZorvRockets::RocketFieldNames;
    case kWares:
        return &mdlZorvWare::WareFieldNames;
    case kFactories:
    case kDocks:
        return &mdlZorvFactories::FactoryFieldNames;
    default:
        return nullptr;
    }
}

using mdlComFunctions::TextNumber;
using mdlComFunctions::WholeNumber;

std::optional<int32_t> TextWhole(const QString& text) {
    const std::optional<double> number = TextNumber(text);
    return number ? WholeNumber(*number) : std::nullopt;
}

// A 32-bit product; nothing when it overflows.
std::optional<double> WholeTimes(const QString& text, int32_t factor) {
    const std::optional<int32_t> whole = TextWhole(text);
    if (!whole)
        return std::nullopt;
    // Multiplying in 64 bits keeps the product exact, so the range test can see overflow:
    // 10,000,000 × 222 = 2,220,000,000 exceeds 2,147,483,647 and gives nothing.
    const int64_t product = int64_t{*whole} * factor;
    if (product < std::numeric_limits<int32_t>::min() ||
        product > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<double>(product);
}

QString WholeText(double number) {
    const std::optional<int32_t> whole = WholeNumber(number);
    return whole ? QString::number(*whole) : QString();
}

QString WithUnit(const QString& text, const char* unit, bool unitsLeftOut) {
    return unitsLeftOut ? text : text + QString::fromLatin1(unit);
}

// A name found in the table yields its index, which is what gets stored; any other text is read as
// a plain number, so a value without a name can still be typed.
std::optional<double> NamedOrNumber(const QString& text, const tfiles::TextTable& table) {
    int32_t index = 0;
    if (mdlCommon::FindInArray(text, table, index))
        return index;
    return TextNumber(text);
}

// A byte as hexadecimal digits, no prefix; the empty text is 0.
std::optional<double> HexByte(const QString& text) {
    // The text may have at most eight hex digits, so it fits 32 bits before the byte test; "FF"
    // gives 255, while "100" gives 256 and is refused.
    if (!mdlComFunctions::IsHexText(text) || text.size() > 8)
        return std::nullopt;
    const uint32_t number = static_cast<uint32_t>(mdlComFunctions::HexToLong(text));
    if (number > 255)
        return std::nullopt;
    return number;
}

int32_t LowByte(const QVariant& value) {
    const std::optional<double> number = tfiles::ValueNumber(value);
    if (!number)
        return 0;
    // The number is truncated toward zero and then masked to its low eight bits as a 64-bit value:
    // 300 gives 44, −1 gives 255. A value that is no number counts as 0.
    return static_cast<int32_t>(static_cast<int64_t>(std::trunc(*number)) & 0xFF);
}

} // namespace

// The counts include the ID string; tail position 0 lies at LineSize − 6 (11 for shields, 27 for
// bullets).
int32_t LineSize(int32_t kind) {
    switch (kind) {
    case kShields:
        return 17;
    case kLasers:
        return 18;
    case kBullets:
        return 33;
    case kMissiles:
        return 31;
    case kWares:
        return 13;
    case kFactories:
    case kDocks:
        return 22;
    case kSpecials:
        return 14;
    default:
        return 0;
    }
}

std::optional<int32_t> HeadIndex(int32_t index, int32_t size) {
    // Only the last value, the ID string, is excluded, so index 1 needs a line of at least three
    // values.
    return index < size - 1 ? std::optional<int32_t>(index) : std::nullopt;
}

std::optional<int32_t> TailIndex(int32_t position, int32_t size) {
    // In a line of 17, position 4 (the ware class) is 15. A line of 7 puts position 0 at 1, inside
    // the head, so that line has no such tail value.
    const int32_t index = size - 6 + position;
    return index >= 2 ? std::optional<int32_t>(index) : std::nullopt;
}

// For shields (tail at 11), layout index 13 is tail position 2, found at 16 in a 20-value line.
// Middle index 5 stays 5 as long as it lies before the line's own tail at size − 6. Kinds without
// a LineSize skip the tail test.
std::optional<int32_t> LineIndex(int32_t kind, int32_t index, int32_t size) {
    const int32_t tail = LineSize(kind) - 6;
    if (index < 2)
        return HeadIndex(index, size);
    if (tail >= 2 && index >= tail && index < tail + 5)
        return TailIndex(index - tail, size);
    return index < size - 6 ? std::optional<int32_t>(index) : std::nullopt;
}

std::optional<int32_t> LayoutIndex(int32_t kind, int32_t index, int32_t size) {
    const int32_t tail = LineSize(kind) - 6;
    if (index < 0 || index >= size - 1)
        return std::nullopt;
    if (index < 2)
        return index;
    if (index >= size - 6)
        return tail >= 2 ? std::optional<int32_t>(tail + index - (size - 6)) : std::nullopt;
    return index < tail ? std::optional<int32_t>(index) : std::nullopt;
}

QString FieldName(int32_t kind, int32_t index) {
    const tfiles::TextTable* table = FieldTable(kind);
    return table ? mdlCommon::GetArrayString(*table, index) : QStringLiteral("N/A");
}

int32_t SupportValueTranslate(int32_t kind, int32_t index, int32_t size) {
    // Race and ware class are pick lists (mode 2). The checks run on the layout index, so the same
    // field in a longer line gets the same mode.
    const int32_t field = FieldAt(kind, index, size);
    if (IsRaceField(kind, field) || IsCargoClassField(kind, field))
        return 2;
    return IsConvertedField(kind, field) ? 1 : 0;
}

QString ValueUnit(int32_t kind, int32_t index, int32_t size) {
    const int32_t field = FieldAt(kind, index, size);
    if (kind == kLasers && field == 7)
        return QStringLiteral("Rnds/min");
    if (IsColorField(kind, field))
        return QStringLiteral("Hexadecimal");
    if ((kind == kBullets && field == 11) || (kind == kMissiles && field == 7))
        return QStringLiteral("m/s");
    if (kind == kMissiles && field == 14)
        return QStringLiteral("s");
    return {};
}

// Entries run from the table's lower to its upper bound, so list position i holds the entry at
// lower + i.
QStringList PropertyValues(int32_t kind, int32_t index, int32_t size) {
    const int32_t field = FieldAt(kind, index, size);
    const tfiles::TextTable* table = nullptr;
    if (IsRaceField(kind, field))
        table = &mdlZorvConst::RaceNames;
    else if (IsCargoClassField(kind, field))
        table = &mdlZorvShips::CargoClassNames;
    QStringList values;
    if (table)
        for (int32_t i = table->lower(); i <= table->upper(); ++i)
            values << (*table)[i];
    return values;
}

std::optional<QString> TranslateValue(int32_t kind, int32_t index, int32_t size,
                                      const QVariant& value, bool unitsLeftOut) {
    const std::optional<double> number = tfiles::ValueNumber(value);
    if (!number)
        return std::nullopt;
    // All display arithmetic below works on this float copy of the number.
    const float v = static_cast<float>(*number);
    // The ware class of any kind, where the line holds it apart from the head.
    if (index == size - 2 && index >= 2) {
        const std::optional<int32_t> whole = WholeNumber(v);
        return whole ? mdlCommon::GetArrayString(mdlZorvShips::CargoClassNames, *whole)
                     : QStringLiteral("N/A");
    }
    const int32_t field = FieldAt(kind, index, size);
    // The race number selects an entry of the race table; a value that WholeNumber refuses shows
    // "N/A".
    if (IsRaceField(kind, field)) {
        const std::optional<int32_t> whole = WholeNumber(v);
        return whole ? mdlCommon::GetArrayString(mdlZorvConst::RaceNames, *whole)
                     : QStringLiteral("N/A");
    }
    if (kind == kLasers && field == 7) {
        // A delay of 0 has no rate.
        if (v == 0)
            return QStringLiteral("0");
        // The stored delay becomes 60,000 / delay rounds per minute: a delay of 250 shows "240
        // rnd/min".
        return WithUnit(WholeText(60.0 / v * 1000.0), " rnd/min", unitsLeftOut);
    }
    if (kind == kBullets) {
        if (IsColorField(kind, field)) {
            const std::optional<int32_t> whole = WholeNumber(v);
            if (!whole)
                return std::nullopt;
            // The byte is passed to ColorToHex with 0 as its second argument; "0x" is added only
            // when units are shown.
            const QString digits = mdlComFunctions::ColorToHex(*whole, 0);
            return unitsLeftOut ? digits : QStringLiteral("0x") + digits;
        }
        if (field == 11)
            return WithUnit(WholeText(v / kUnitsPerMetre), " m/s", unitsLeftOut);
        if (field == 10)
            return WithUnit(QString::number(v / 1000.0, 'f', 1), " s", unitsLeftOut);
        // Other bullet fields are not translated.
        return std::nullopt;
    }
    if (kind == kMissiles) {
        if (field == 7)
            return WithUnit(WholeText(v / kUnitsPerMetre), " m/s", unitsLeftOut);
        if (field == 14)
            return WithUnit(WholeText(v / 1000.0), " s", unitsLeftOut);
    }
    return std::nullopt;
}

std::optional<double> TranslateValueBack(int32_t kind, int32_t index, int32_t size,
                                         const QString& text) {
    const int32_t field = FieldAt(kind, index, size);
    if (IsRaceField(kind, field))
        return NamedOrNumber(text, mdlZorvConst::RaceNames);
    if (IsCargoClassField(kind, field))
        return NamedOrNumber(text, mdlZorvShips::CargoClassNames);
    if (kind == kLasers && field == 7) {
        const std::optional<double> rate = TextNumber(text);
        if (!rate || *rate <= 0)
            return std::nullopt;
        // This inverts the display formula as 60,000 / rate, so 240 rnd/min stores 250. A rate at
        // or below 0, or text that is no number, is refused, and TranslateValueBackProblem
        // explains the case at or below 0.
        const std::optional<int32_t> delay = WholeNumber(1000.0 / (*rate / 60.0));
        return delay ? std::optional<double>(*delay) : std::nullopt;
    }
    if (IsColorField(kind, field))
        return HexByte(text);
    if ((kind == kBullets && field == 11) || (kind == kMissiles && field == 7))
        return WholeTimes(text, static_cast<int32_t>(kUnitsPerMetre));
    if (kind == kBullets && field == 10) {
        const std::optional<double> seconds = TextNumber(text);
        // Seconds are multiplied by 1000 without rounding: "2.5" stores 2,500.
        return seconds ? std::optional<double>(*seconds * 1000.0) : std::nullopt;
    }
    // Whole seconds are multiplied by 1000, with the same overflow refusal as speeds.
    if (kind == kMissiles && field == 14)
        return WholeTimes(text, 1000);
    // Any other field stores the typed number as it is.
    return TextNumber(text);
}

QString TranslateValueBackProblem(int32_t kind, int32_t index, int32_t size, const QString& text) {
    const int32_t field = FieldAt(kind, index, size);
    const std::optional<double> rate = TextNumber(text);
    // The rate message comes only when the text is a number at or below 0; text that is no number
    // gets the caller's general message.
    if (kind == kLasers && field == 7 && rate && *rate <= 0)
        return QStringLiteral("The rate of fire must be above 0; a delay of 0 is set with "
                              "\"Translated value\" cleared.");
    // This is returned for any text of a colour field, because every refusal of HexByte (not
    // hexadecimal, too long, past FF) falls under it.
    if (IsColorField(kind, field))
        return QStringLiteral("A colour component is a hexadecimal number from 0 to FF.");
    return {};
}

QString BulletRange(const QVariant& lifetime, const QVariant& speed) {
    const std::optional<double> milliseconds = tfiles::ValueNumber(lifetime);
    const std::optional<double> units = tfiles::ValueNumber(speed);
    if (!milliseconds || !units)
        return QStringLiteral("[error]");
    // Lifetime in ms over 1000 gives seconds, and speed over 222 gives m/s: 2,000 ms at 44,400
    // gives "400 m". 10,000 ms gives "2 km", and 12,500 ms gives "2.5 km", since 'g' drops
    // trailing zeros.
    const std::optional<int32_t> metres =
        WholeNumber(*milliseconds / 1000.0 * (*units / kUnitsPerMetre));
    if (!metres)
        return QStringLiteral("[error]");
    if (*metres < 1000)
        return QString::number(*metres) + QStringLiteral(" m");
    return QString::number(*metres / 1000.0, 'g', 15) + QStringLiteral(" km");
}

int32_t BulletColor(const QVariant& blue, const QVariant& green, const QVariant& red) {
    // Red goes to bits 16–23, green to 8–15 and blue to 0–7: red 255, green 128 and blue 0 give
    // 0xFF8000.
    return LowByte(red) << 16 | LowByte(green) << 8 | LowByte(blue);
}

std::array<int32_t, 3> BulletColorComponents(int32_t color) {
    return {mdlComFunctions::GetColorByte0(color), mdlComFunctions::GetColorByte1(color),
            mdlComFunctions::GetColorByte2(color)};
}

QString ColorText(int32_t color) {
    return QStringLiteral("0x") + mdlComFunctions::ColorToHex(color, 0);
}

// Wares pick their base by the letter, in either case; any other letter, and any kind not listed,
// gives 0.
int32_t ScriptIDBase(int32_t kind, QChar wareLetter) {
    switch (kind) {
    case kShields:
        return 0x70000;
    case kLasers:
        return 0x80000;
    case kMissiles:
        return 0xA0000;
    case kFactories:
        return 0x60000;
    case kWares:
        switch (wareLetter.toLower().unicode()) {
        case 'b':
            return 0xD0000;
        case 'e':
            return 0xB0000;
        case 'f':
            return 0xE0000;
        case 'm':
            return 0xF0000;
        case 'n':
            return 0xC0000;
        case 't':
            return 0x100000;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

// The test is a case-insensitive substring match in table order, so a title containing two of the
// names takes the one listed first.
std::optional<int32_t> KindOfTitle(const QString& title) {
    static const std::pair<const char*, int32_t> kTitles[] = {
        {"TLaser", kLasers},    {"TRockets", kMissiles}, {"TShields", kShields},
        {"TWare", kWares},      {"TSpecial", kSpecials}, {"TFactories", kFactories},
        {"TBullets", kBullets}, {"TDocks", kDocks}};
    for (const auto& [name, kind] : kTitles)
        if (title.contains(QLatin1String(name), Qt::CaseInsensitive))
            return kind;
    return std::nullopt;
}

QString ObjectTypeName(int32_t kind) {
    switch (kind) {
    case kShields:
        return QStringLiteral("Shields");
    case kLasers:
        return QStringLiteral("Lasers");
    case kBullets:
        return QStringLiteral("Bullets");
    case kMissiles:
        return QStringLiteral("Missiles");
    case kWares:
        return QStringLiteral("Warez :) ");
    case kFactories:
        return QStringLiteral("Factories");
    case kSpecials:
        return QStringLiteral("Special");
    case kDocks:
        return QStringLiteral("Docks");
    default:
        return {};
    }
}

QString PageName(int32_t kind) {
    switch (kind) {
    case kShields:
        return QStringLiteral("Shield info");
    case kLasers:
        return QStringLiteral("Laser info");
    case kBullets:
        return QStringLiteral("Bullet info");
    case kMissiles:
        return QStringLiteral("Missile info");
    case kWares:
        return QStringLiteral("Ware info");
    case kFactories:
        return QStringLiteral("Factory info");
    case kSpecials:
        return QStringLiteral("Sepcial object info");
    case kDocks:
        return QStringLiteral("Dock info");
    default:
        return {};
    }
}

// Bullets give 0, factories 3, and docks and every other kind 1.
int32_t QueryInfo(int32_t kind) {
    if (kind == kBullets)
        return 0;
    return kind == kFactories ? 3 : 1;
}

} // namespace WareValues
