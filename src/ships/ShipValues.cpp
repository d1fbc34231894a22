/*
 * Turns the numeric fields of a ship line into display text, and text typed by the user back into
 * stored numbers, field by field. TranslateValue and TranslateValueBack mirror each other. Speeds
 * and accelerations are scaled by 222 game units per m/s and rotations by 60. Fields with names
 * use pick lists, which PropertyValues also hands out, built from the shield and missile tables in
 * lookups or from built-in tables. ValidateShips gathers the errors of every ship that fails its
 * own check into one report.
 */
#include "ships/ShipValues.h"

#include "common/mdlCommon.h"
#include "shell/mdlZorvConst.h"
#include "ships/clsShipParser.h"
#include "ships/mdlShipValues.h"
#include "tfiles/TxtValue.h"
#include "tfiles/clsTxtParser.h"
#include "tfiles/mdlZorvShips.h"

#include <QHash>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace ShipValues {
namespace {

using mdlCommon::GetArrayString;
using tfiles::TextTable;

// The float divisor is used for display, on values already cast to float; the double one turns
// typed m/s back into units.
constexpr float kUnitsPerMetre = 222.0f;
constexpr double kUnitsPerMetreBack = 222.0;
// Subtracted from a mask read as an unsigned 32-bit number, to give its signed value.
constexpr double kTwoTo32 = 4294967296.0;

// The table entry of a stored number; "N/A" when the number is no index.
QString TableText(const TextTable& table, float value) {
    const std::optional<int32_t> index = WholeNumber(value);
    return index ? GetArrayString(table, *index) : QStringLiteral("N/A");
}

// Shortest text that reads back as the same single-precision number.
QString SingleText(float value) {
    // std::to_chars without a format gives the shortest round-trip text, so 0.1f prints as "0.1"
    // and not as 0.100000001; 32 bytes hold any float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Fixed decimals with at least two integer digits ("09.00").
QString TwoDigitText(float value) {
    // 9 gives "9.00", whose point is at index 1, so it becomes "09.00"; 123.4 stays "123.40". The
    // sign is added after the padding, so -5 gives "-05.00", while -0.001 rounds to "00.00" and
    // gets no sign.
    QString text = QString::number(static_cast<double>(std::fabs(value)), 'f', 2);
    if (text.indexOf(u'.') < 2)
        text.prepend(u'0');
    return value < 0 && text != QStringLiteral("00.00") ? u'-' + text : text;
}

// The pick list of a table of names, each with its stored number.
struct NameList {
    QStringList names;
    // The stored number of names[0]; names[i] stands for first + i.
    int32_t first = 0;
    // The table the names came from; none for a built-in table.
    const clsTxtParser* records = nullptr;
};

NameList BuiltInList(const TextTable& table) {
    NameList list;
    list.first = table.lower();
    for (int32_t index = table.lower(); index <= table.upper(); ++index)
        list.names << GetArrayString(table, index);
    return list;
}

std::optional<QString> PageName(const clsTXTObject& record, const Lookups& lookups) {
    const std::optional<int32_t> id = tfiles::ValueLong(record.Value(kNameText));
    if (!id || !lookups.nameText)
        return std::nullopt;
    return lookups.nameText(*id);
}

// One name per line of the table in file order (its page 17 text, else the
// built-in entry at the same position); the built-in table alone when the
// table has no lines.
NameList RecordList(const clsTxtParser* table, const TextTable& fallback, const Lookups& lookups) {
    if (!table || table->UnsortedObjects.isEmpty())
        return BuiltInList(fallback);
    NameList list;
    list.records = table;
    int32_t position = 0;
    for (const auto& record : table->UnsortedObjects) {
        const std::optional<QString> name = PageName(*record, lookups);
        list.names << (name ? *name : GetArrayString(fallback, position));
        ++position;
    }
    // Names are counted before any is changed, so only a name shared by two or more lines gets its
    // line's ID string appended. This lets FromList tell those lines apart: two lines both named
    // Small become "Small (" + first ID + ")" and "Small (" + second ID + ")".
    QHash<QString, int> uses;
    for (const QString& name : list.names)
        ++uses[name];
    position = 0;
    for (const auto& record : table->UnsortedObjects) {
        QString& name = list.names[position++];
        if (uses.value(name) > 1)
            name += QStringLiteral(" (") + record->ObjectName() + u')';
    }
    return list;
}

NameList ShieldList(const Lookups& lookups) {
    return RecordList(lookups.shields, mdlZorvShips::ShieldSizeNames, lookups);
}

NameList MissileList(const Lookups& lookups) {
    return RecordList(lookups.missiles, mdlZorvShips::MissileTypeNames, lookups);
}

// The name of stored number k: the line at position k by its pick-list
// name, or its ID string when it has no page 17 text; the built-in entry
// when the table has no such line.
QString RecordValueName(const NameList& list, const clsTxtParser* table, const TextTable& fallback,
                        float value, const Lookups& lookups) {
    const std::optional<int32_t> position = WholeNumber(value);
    if (!position)
        return QStringLiteral("N/A");
    // Uses the line that FindIndex gives for the number; with no table or no such line, the
    // built-in table names it.
    const auto record = table ? table->FindIndex(*position) : nullptr;
    if (!record)
        return GetArrayString(fallback, *position);
    // The pick-list name is returned, duplicate suffix included, so that it matches an entry of
    // PropertyValues; QStringList::value gives an empty text for a position outside the list.
    if (PageName(*record, lookups) && list.records)
        return list.names.value(*position);
    return record->ObjectName();
}

std::optional<double> FromList(const NameList& list, const QString& text) {
    // Three tries, in order. A pick-list name gives first plus its row, so with names {"A","B"}
    // and first 0, "B" gives 1. Then a line's ID string gives that line's file position. Last, the
    // text is read as a plain number.
    const int found = list.names.indexOf(text);
    if (found >= 0)
        return list.first + found;
    if (list.records) {
        int32_t position = 0;
        for (const auto& record : list.records->UnsortedObjects) {
            if (record->ObjectName() == text)
                return position;
            ++position;
        }
    }
    return TextNumber(text);
}

std::optional<double> FromTable(const TextTable& table, const QString& text) {
    int32_t index = 0;
    // A name from the built-in table gives its index; anything else is read as a number.
    if (mdlCommon::FindInArray(text, table, index))
        return index;
    return TextNumber(text);
}

bool IsCargoClass(int32_t index, int32_t size) {
    return index == size - 2 || index == kCargoType;
}

bool IsRotation(int32_t index) {
    return index >= 2 && index <= 4;
}

// game units per second from m/s: a fraction is rounded up, away from the
// floating-point noise of the product.
double UnitsFromMetres(double metres) {
    // Example: 1.5 m/s gives exactly 333, which is kept, while 1.501 gives 333.222, which is
    // raised to 334. The tolerance of 1e-9 times the magnitude keeps a product such as
    // 332.9999999999 at 333.
    const double product = metres * kUnitsPerMetreBack;
    const double whole = std::nearbyint(product);
    if (std::fabs(product - whole) <= 1e-9 * std::max(1.0, std::fabs(product)))
        return whole;
    return std::trunc(product + 1);
}

// A count as the line holds it, for the report of a corrupted ship; "N/A"
// where there is no such field or it is empty, so no count goes unprinted.
QString CountText(const clsTXTObject& record, std::optional<int32_t> field) {
    QString text;
    if (field && *field >= 0 && *field < record.size())
        text = tfiles::ValueText(record.Value(*field));
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

} // namespace

std::optional<int32_t> GunGroupCountField(const clsTXTObject& record) {
    // Turret sections start at field 48 with four fields each, and the gun-group count follows
    // them: 3 turrets put it at 48 + 4*3 = 60. A count that is unreadable, negative or would
    // overflow int32 gives no field.
    constexpr int32_t kFirstSection = 48;
    constexpr int32_t kSectionSize = 4;
    const std::optional<int32_t> turrets = mdlShipValues::CountOf(record.Value(kTurretCount));
    if (!turrets || *turrets < 0 ||
        *turrets > (std::numeric_limits<int32_t>::max() - kFirstSection) / kSectionSize)
        return std::nullopt;
    return kFirstSection + kSectionSize * *turrets;
}

QString FieldName(const clsTXTObject& record, int32_t index,
                  std::optional<int32_t> gunGroupCountField) {
    QString caption;
    if (mdlCommon::GetCommonFieldCaption(record, index, caption))
        return caption;
    if (gunGroupCountField && index == *gunGroupCountField)
        return QStringLiteral("Gun groups count");
    return GetArrayString(mdlZorvShips::ShipFieldNames, index);
}

// Returns 2 for the fields PropertyValues gives a pick list for: cargo class (by its place or by
// kCargoType), class, shield, missile and race. Returns 1 for rotations, speed, acceleration,
// power and lasers, which get text but no list. Returns 0 for the rest.
int32_t SupportValueTranslate(int32_t index, int32_t size) {
    if (index == size - 2)
        return 2;
    switch (index) {
    case kClass:
    case kShieldType:
    case kMissileType:
    case kCargoType:
    case kRace:
        return 2;
    case 2:
    case 3:
    case 4:
    case kSpeed:
    case kAcceleration:
    case kPower:
    case kLasers:
        return 1;
    default:
        return 0;
    }
}

QString ValueUnit(int32_t index) {
    if (IsRotation(index))
        return QStringLiteral("rotations/min");
    if (index == kSpeed || index == kAcceleration)
        return QStringLiteral("m/s");
    if (index == kPower)
        return QStringLiteral("MW");
    return {};
}

std::optional<QString> TranslateValue(const clsTXTObject& record, int32_t index, bool unitsLeftOut,
                                      const Lookups& lookups) {
    const std::optional<double> stored = tfiles::ValueNumber(record.Value(index));
    if (!stored)
        return std::nullopt;
    const auto v = static_cast<float>(*stored);
    const auto unit = [unitsLeftOut](const char* text) {
        return unitsLeftOut ? QString() : QString::fromLatin1(text);
    };
    if (IsCargoClass(index, record.size()))
        return TableText(mdlZorvShips::CargoClassNames, v);
    switch (index) {
    case kAcceleration:
        // 444 units gives "2.000 m/s".
        return QString::number(static_cast<double>(v / kUnitsPerMetre), 'f', 3) + unit(" m/s");
    case kSpeed: {
        // Example: 2220 units and 5 engine tunings give a base of 10 and tuned = 10/10*5 = 5, so
        // the text is "10.00 - 15.00 m/s". With units left out, only "10.00" remains. A missing
        // tuning value counts as 0.
        const float base = v / kUnitsPerMetre;
        const auto tunings =
            static_cast<float>(tfiles::ValueNumber(record.Value(kEngineTuning)).value_or(0));
        const float tuned = base / 10.0f * tunings;
        QString text = QString::number(static_cast<double>(base), 'f', 2);
        if (!unitsLeftOut)
            text += QStringLiteral(" - ") + TwoDigitText(base + tuned) + QStringLiteral(" m/s");
        return text;
    }
    case kLasers: {
        const std::optional<int32_t> mask = LaserMask(record.Value(index));
        // Without a readable mask, the stored number is shown with no decimals.
        return mask ? QString::number(*mask) : QString::number(*stored, 'f', 0);
    }
    case kMissileType:
        return RecordValueName(MissileList(lookups), lookups.missiles,
                               mdlZorvShips::MissileTypeNames, v, lookups);
    case kShieldType:
        return RecordValueName(ShieldList(lookups), lookups.shields, mdlZorvShips::ShieldSizeNames,
                               v, lookups);
    case kClass:
        return TableText(mdlZorvShips::ShipClassNames, v);
    case kPower:
        return SingleText(v) + unit(" MW");
    case kRace:
        return TableText(mdlZorvConst::RaceNames, v);
    case kDockingSlots:
        // Zero slots give no text. Otherwise the sign tells the kind: -2 gives "2 external" and 3
        // gives "3 internal".
        if (v == 0)
            return std::nullopt;
        return SingleText(std::fabs(v)) +
               (v < 0 ? QStringLiteral(" external") : QStringLiteral(" internal"));
    case 2:
    case 3:
    case 4:
        // A stored 0.5 gives "30.0 rot/min".
        return QString::number(static_cast<double>(v * 60.0f), 'f', 1) + unit(" rot/min");
    default:
        return std::nullopt;
    }
}

QStringList PropertyValues(int32_t index, int32_t size, const Lookups& lookups) {
    if (IsCargoClass(index, size))
        return BuiltInList(mdlZorvShips::CargoClassNames).names;
    switch (index) {
    case kShieldType:
        return ShieldList(lookups).names;
    case kClass:
        return BuiltInList(mdlZorvShips::ShipClassNames).names;
    case kMissileType:
        return MissileList(lookups).names;
    case kRace:
        return BuiltInList(mdlZorvConst::RaceNames).names;
    default:
        return {};
    }
}

std::optional<double> TranslateValueBack(const QString& text, int32_t index, int32_t size,
                                         const Lookups& lookups) {
    if (IsCargoClass(index, size))
        return FromTable(mdlZorvShips::CargoClassNames, text);
    switch (index) {
    case kShieldType:
        return FromList(ShieldList(lookups), text);
    case kClass:
        return FromTable(mdlZorvShips::ShipClassNames, text);
    case kMissileType:
        return FromList(MissileList(lookups), text);
    case kRace:
        return FromTable(mdlZorvConst::RaceNames, text);
    default:
        break;
    }
    const std::optional<double> number = TextNumber(text);
    if (!number)
        return std::nullopt;
    switch (index) {
    case kSpeed:
    case kAcceleration:
        return UnitsFromMetres(*number);
    case kLasers: {
        // A mask is a whole 32-bit number.
        const std::optional<int32_t> mask = WholeNumber(*number);
        if (!mask)
            return std::nullopt;
        return *mask;
    }
    case 2:
    case 3:
    case 4:
        // Divided by 60 and rounded to five decimals, so 30 rot/min gives 0.5 and 10 gives
        // 0.16667.
        return std::nearbyint(*number / 60.0 * 1e5) / 1e5;
    default:
        return number;
    }
}

QString RecordName(const clsTXTObject& record, const Lookups& lookups) {
    const std::optional<QString> name = PageName(record, lookups);
    return name ? *name : record.ObjectName();
}

std::optional<int32_t> LaserMask(const QVariant& value) {
    const std::optional<double> number = tfiles::ValueNumber(value);
    if (!number)
        return std::nullopt;
    double rounded = std::nearbyint(*number);
    // Numbers from 2^31 up to 2^32-1 are read as unsigned masks and wrapped to their signed value:
    // 4294967295 gives -1, and 3000000000 gives -1294967296.
    if (rounded > std::numeric_limits<int32_t>::max() && rounded < kTwoTo32)
        rounded -= kTwoTo32;
    return WholeNumber(rounded);
}

bool ValidateShips(const clsShipParser& ships, QString& errorText) {
    QString report;
    for (const auto& ship : ships.Ships) {
        if (ship->Validate())
            continue;
        const clsTXTObject& record = *ship->Object;
        const QString turrets = CountText(record, kTurretCount);
        const QString groups = CountText(record, GunGroupCountField(record));
        const QString guns = CountText(record, kGunCount);
        report += QStringLiteral("Ship index %1, name \"%2\":\n%3\n"
                                 "Section numbers in file: turrets: %4, gun groups: %5, guns: %6."
                                 "\n\n")
                      .arg(record.Index())
                      .arg(record.ObjectName(), ship->GetLastError(), turrets, groups, guns);
    }
    if (report.isEmpty())
        return true;
    // Whatever errorText already held is kept, placed between the file message and the per-ship
    // report.
    errorText = QStringLiteral("Data in file ") + ships.FileName +
                QStringLiteral(" are probably corrupted.\n\n") + errorText + report;
    return false;
}

} // namespace ShipValues
