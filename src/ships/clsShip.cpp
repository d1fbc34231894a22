/*
 * Maps one ship record's flat field array onto turret sections, gun groups and guns, and keeps
 * counts and offsets consistent when that structure changes. LoadObjects reads the counts, builds
 * section objects at computed offsets and lists them by SortIndex. Each structural edit
 * (MakeNewTurret, RemoveTurret, MakeNewGun, RemoveGun) first calls CheckLayout, which raises
 * unless CheckData passes and every object's offset matches the line. The edit then inserts or
 * removes fields in Object and shifts the offsets of the sections behind the change. Errors are
 * raised as platform::ZorvError; LoadObjects, RemoveTurret and Validate catch them and keep the
 * text as the last error.
 */
#include "ships/clsShip.h"

#include "common/mdlCommon.h"
#include "gamefiles/mdlZorvObjects.h"
#include "platform/ZorvError.h"
#include "ships/clsGun.h"
#include "ships/clsGunGroup.h"
#include "ships/clsTurret.h"
#include "ships/mdlShipValues.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kSource = QStringLiteral("clsShip");
// Section sizes in fields: a turret section takes 4, a gun-group header 4 and each gun 6.
constexpr int32_t kTurretSize = 4;
constexpr int32_t kGunGroupHeaderSize = 4;
constexpr int32_t kGunSize = 6;

[[noreturn]] void RaiseInvalidTurret() {
    mdlShipValues::Raise(kSource, QStringLiteral("Invalid turret passed."));
}

// Raised by CheckLayout when an object's offset or count disagrees with the line.
[[noreturn]] void RaiseOutOfStep() {
    mdlShipValues::Raise(kSource, QStringLiteral("Ship sections do not match the ship data."));
}

QString NegativeTurretCount(int32_t count) {
    return QStringLiteral("Turret count is negative (%1).").arg(count);
}

// 1-based position of the object in the collection, compared by identity;
// 0 when it is not there.
template <class T>
int32_t PositionOf(const platform::KeyedCollection<T>& collection, const T& object) {
    // Positions are 1-based, as collection.at takes them. The comparison is by address, so a
    // different object with equal values is not found.
    for (int32_t position = 1; position <= collection.count(); ++position)
        if (collection.at(position).get() == &object)
            return position;
    return 0;
}

// Adds the sections by their SortIndex, equal ones in reading order: what
// inserting each one after its equals gives, without a walk per section.
template <class T>
void AddInSortOrder(platform::KeyedCollection<T>& collection,
                    std::vector<std::shared_ptr<T>> sections) {
    // SortIndex is read once per section, before sorting. stable_sort keeps equal indexes in
    // reading order: indexes 2, 1, 2 give the list 1, then the first 2, then the second 2.
    std::vector<std::pair<int32_t, std::shared_ptr<T>>> keyed;
    keyed.reserve(sections.size());
    for (auto& section : sections) {
        const int32_t sortIndex = section->SortIndex();
        keyed.emplace_back(sortIndex, std::move(section));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [sortIndex, section] : keyed)
        collection.add(section, section->Key());
}

// n + 1 on a ship whose n turrets are numbered 1 to n; on any other, the
// next index no turret has, so the new turret shares neither a descriptor
// nor a gun group with another.
int32_t FreeTurretIndex(const platform::KeyedCollection<clsTurret>& turrets) {
    const auto taken = [&](int32_t index) {
        for (const auto& turret : turrets)
            if (turret->Index() == index)
                return true;
        return false;
    };
    // Example: turrets with indexes 1, 2 and 4 give a start of 4, which is taken, so 5 is
    // returned; indexes 1, 2 and 3 give 4 at once.
    int32_t index = turrets.count() + 1;
    while (taken(index))
        ++index;
    return index;
}

// 1-based position of the gun group a turret owns: the last one listed under
// its index, as a new group is listed after its equals; the last group when
// none is.
int32_t OwnGroupPosition(const platform::KeyedCollection<clsGunGroup>& groups,
                         int32_t turretIndex) {
    // The walk goes backwards so the last group with that index wins: sort indexes 1, 2, 2 and
    // turret index 2 give position 3.
    for (int32_t position = groups.count(); position >= 1; --position)
        if (groups.at(position)->SortIndex() == turretIndex)
            return position;
    return groups.count();
}

} // namespace

// Only members can make a Token, so every ship comes from here, owned by a shared_ptr; NewTurret
// and NewGunGroup depend on that for weak_from_this.
std::shared_ptr<clsShip> clsShip::Create() {
    return std::make_shared<clsShip>(Token{});
}

// A fresh ship starts with its own empty record.
clsShip::clsShip(Token) : Object(std::make_shared<clsTXTObject>()) {}

clsShip::~clsShip() = default;

QString clsShip::Key() const {
    return Object ? Object->Key() : QString();
}

int32_t clsShip::size() const {
    // A negative size from the record counts as 0, so the loops and range checks here never see a
    // negative length.
    return Object ? std::max(Object->size(), 0) : 0;
}

QVariant clsShip::Value(int32_t index) const {
    // Out-of-range reads never reach the record, so count checks may look past the end of the
    // line.
    if (index < 0 || index >= size())
        return {};
    return Object->Value(index);
}

void clsShip::SetValue(int32_t index, const QVariant& value) {
    // The store would drop a write outside the line without a word.
    mdlCommon::RaiseIndexError(index, 0, size() - 1, kSource);
    // A write the store refuses raises with the store's own error text.
    if (!Object->SetValue(index, value))
        mdlShipValues::Raise(kSource, mdlZorvObjects::GetLastErrorText());
}

int32_t clsShip::Field(int32_t index) const {
    return mdlShipValues::ToLong(Value(index), index, kSource);
}

int32_t clsShip::TurretCount() const {
    return mdlShipValues::ToCount(Value(kTurretCountField), kTurretCountField, kSource);
}

int32_t clsShip::GunCount() const {
    return Field(kGunCountField);
}

// Example: with 3 turrets the gun-group count sits at 48 + 12 = 60. Saturate keeps the 64-bit sum
// within int32.
int32_t clsShip::GGCountOffset() const {
    return mdlShipValues::Saturate(kSectionTurrets + int64_t{kTurretSize} * TurretCount());
}

int64_t clsShip::GunGroupsOffset() const {
    // The first group starts one field after the count field: 61 with 3 turrets.
    return kSectionTurrets + 1 + int64_t{kTurretSize} * TurretCount();
}

int64_t clsShip::GunGroupsSize() const {
    // Each group adds 4 + 6 × |gun count| from its own header, not from the gun objects it holds.
    int64_t total = 0;
    for (const auto& group : m_gunGroups)
        total += group->SectionSize();
    return total;
}

int32_t clsShip::DynamicDataOffset() const {
    // Example: 3 turrets and groups of 1, 2 and 0 guns give 61 + 10 + 16 + 4 = 91, where the tail
    // fields start.
    return mdlShipValues::Saturate(GunGroupsOffset() + GunGroupsSize());
}

int32_t clsShip::GunSectionsCount() const {
    const int32_t field = GGCountOffset();
    return mdlShipValues::ToCount(Value(field), field, kSource);
}

void clsShip::SetGunSectionsCount(int32_t count) {
    // GGCountOffset depends on the turret count, so the count field's position is checked before
    // writing.
    const int32_t turrets = TurretCount();
    // The count field would then lie among the fixed fields.
    if (turrets < 0)
        mdlShipValues::Raise(kSource, NegativeTurretCount(turrets));
    SetValue(GGCountOffset(), count);
}

std::shared_ptr<clsTurret> clsShip::NewTurret(int32_t offset) {
    // Keys count up per ship and are never reused while it lives; the first key is 1.
    return std::shared_ptr<clsTurret>(new clsTurret(weak_from_this(), ++m_nextTurretKey, offset));
}

std::shared_ptr<clsGunGroup> clsShip::NewGunGroup(int32_t offset) {
    return std::shared_ptr<clsGunGroup>(
        new clsGunGroup(weak_from_this(), ++m_nextGunGroupKey, offset));
}

bool clsShip::LoadObjects() {
    // Old sections and the old load error go first, so a failed reload leaves no stale sections.
    m_turrets.clear();
    m_gunGroups.clear();
    m_loadError.clear();
    try {
        // Sections are built only as far as the line's values reach: a count
        // claims what it likes, and what lies past the end is no section
        // but what Validate reports.
        const int32_t length = size();
        const int32_t turrets = TurretCount();
        std::vector<std::shared_ptr<clsTurret>> sections;
        // Only a section's start must lie inside the line. Example: count 3 and length 55 build
        // turrets at 48 and 52; 56 ends the loop.
        for (int64_t offset = kSectionTurrets;
             sections.size() < static_cast<std::size_t>(std::max(turrets, 0)) && offset < length;
             offset += kTurretSize)
            sections.push_back(NewTurret(static_cast<int32_t>(offset)));
        AddInSortOrder(m_turrets, std::move(sections));
        // With a negative turret count the gun-group fields would be fixed
        // fields; Validate reports the count.
        if (turrets < 0)
            return true;
        const int32_t groups = GunSectionsCount();
        std::vector<std::shared_ptr<clsGunGroup>> inLine;
        for (int64_t offset = GunGroupsOffset();
             inLine.size() < static_cast<std::size_t>(std::max(groups, 0)) && offset < length;) {
            auto group = NewGunGroup(static_cast<int32_t>(offset));
            // The next group's offset follows from this header's gun count, so the groups are read
            // one after another in line order.
            group->CreateGuns();
            offset += group->SectionSize();
            inLine.push_back(std::move(group));
        }
        AddInSortOrder(m_gunGroups, std::move(inLine));
        return true;
    } catch (const platform::ZorvError& error) {
        // Sections added before the error stay listed; CheckData reports the stored text first.
        m_loadError = error.description();
        SetLastError(m_loadError);
        return false;
    }
}

void clsShip::InsertFields(int64_t position, int32_t count) {
    const int32_t before = size();
    // Growth is checked by comparing sizes, because the insert call gives no result. Partial
    // growth is undone before raising.
    Object->InsertSpaceToArray(static_cast<int32_t>(position), count);
    const int32_t after = size();
    if (after == before + count)
        return;
    if (after > before)
        Object->RemoveSpaceFromArray(static_cast<int32_t>(position), after - before);
    mdlShipValues::Raise(kSource, QStringLiteral("The ship data cannot grow any further."));
}

std::shared_ptr<clsTurret> clsShip::MakeNewTurret() {
    const int32_t turrets = TurretCount();
    // At most kMaxSections turrets are allowed; this is checked before anything else.
    if (turrets >= kMaxSections)
        mdlShipValues::Raise(kSource, QStringLiteral("Maximum number of turrets reached."));
    CheckLayout();

    // Both insertions first, so that a record that cannot grow is left as
    // it was.
    const int32_t n = m_turrets.count();
    const int32_t index = FreeTurretIndex(m_turrets);
    const int32_t groups = GunSectionsCount();
    // Example: with 2 turrets the new section goes to 56.
    const int32_t sectionAt = kSectionTurrets + kTurretSize * n;
    // Computed before either insertion: the extra 4 accounts for the turret section inserted
    // first. Example: 2 turrets and 20 group fields give 57 + 20 + 4 = 81, the end of the groups
    // after the shift.
    const auto groupAt = static_cast<int32_t>(GunGroupsOffset() + GunGroupsSize() + kTurretSize);
    InsertFields(sectionAt, kTurretSize);
    try {
        InsertFields(groupAt, kGunGroupHeaderSize);
    } catch (const platform::ZorvError&) {
        // The turret section is undone, so a failed second insertion leaves the line as it was.
        Object->RemoveSpaceFromArray(sectionAt, kTurretSize);
        throw;
    }
    for (const auto& group : m_gunGroups)
        group->ShiftOffset(kTurretSize);

    // Written before SetGunSectionsCount below, which finds the count field through the new turret
    // count.
    SetValue(kTurretCountField, turrets + 1);
    auto turret = NewTurret(sectionAt);
    turret->SetValue(0, index);
    // Field 1 gets the number of turrets listed before this one.
    turret->SetValue(1, n);
    mdlCommon::AddSorted(m_turrets, turret, turret->Key());

    // The new group's lasers follow those of the last group in the list.
    int32_t firstLaser = 1;
    if (!m_gunGroups.isEmpty()) {
        const auto& last = m_gunGroups.at(m_gunGroups.count());
        firstLaser =
            mdlShipValues::Saturate(int64_t{last->InitialLaserPos()} + last->PseudoGunCount());
    }
    auto group = NewGunGroup(groupAt);
    // The header's field 2 carries the turret index, so OwnGroupPosition finds this group again.
    group->SetValue(2, turret->Index());
    group->SetValue(0, firstLaser);
    mdlCommon::AddSorted(m_gunGroups, group, group->Key());

    // Uses the group count read before the insertions.
    SetGunSectionsCount(groups + 1);
    return turret;
}

bool clsShip::RemoveTurret(const clsTurret& turret) {
    try {
        const int32_t position = PositionOf(m_turrets, turret);
        if (position == 0)
            RaiseInvalidTurret();
        if (position < m_turrets.count())
            mdlShipValues::Raise(kSource, QStringLiteral("Can only remove last turret."));
        CheckLayout();
        const int32_t turrets = m_turrets.count();
        const int32_t groups = m_gunGroups.count();
        // Each turret owns one gun group; any other pairing has no group to
        // take away with the turret.
        if (groups != turrets)
            mdlShipValues::Raise(
                kSource, QStringLiteral("Gun group count (%1) does not match turret count (%2).")
                             .arg(groups)
                             .arg(turrets));

        // Nothing below can fail: the layout was checked.
        const int32_t groupPosition = OwnGroupPosition(m_gunGroups, turret.Index());
        const auto group = m_gunGroups.at(groupPosition);
        if (turret.HasDescriptor()) {
            // Cleared before any field is removed, while the offset from DescriptorOffset still
            // points at the fields it read.
            const int32_t descriptor = turret.DescriptorOffset();
            SetValue(descriptor + 1, 0);
            SetValue(descriptor, 0);
        }
        SetValue(kTurretCountField, turrets - 1);
        const int32_t sectionAt = turret.offset();
        Object->RemoveSpaceFromArray(sectionAt, kTurretSize);
        // Only turrets behind the removed section move; every group lies behind it and moves by 4.
        for (const auto& other : m_turrets)
            if (other->m_offset > sectionAt)
                other->m_offset -= kTurretSize;
        for (const auto& other : m_gunGroups)
            other->ShiftOffset(-kTurretSize);

        // Read after the shift, so the group's offset is already in the new layout.
        const int32_t groupAt = group->offset();
        const auto groupSize = static_cast<int32_t>(group->SectionSize());
        Object->RemoveSpaceFromArray(groupAt, groupSize);
        ShiftGroupsAfter(groupAt, -groupSize);

        // Both positions were taken before any removal. The group and turret collections are
        // separate, so one removal does not disturb the other position.
        m_gunGroups.removeAt(groupPosition);
        m_turrets.removeAt(position);
        SetGunSectionsCount(groups - 1);
        // The laser starts and field 19 are recomputed without the removed group's pseudo guns.
        RefreshGunCount();
        return true;
    } catch (const platform::ZorvError& error) {
        SetLastError(QStringLiteral("Error removing turret: \n") + error.description());
        return false;
    }
}

int32_t clsShip::GunGroupPosition(const clsGunGroup& group) const {
    const int32_t position = PositionOf(m_gunGroups, group);
    if (position == 0)
        mdlShipValues::Raise(kSource, QStringLiteral("Invalid gun group passed."));
    return position;
}

// The comparison is strict: a group at `offset` itself does not move.
void clsShip::ShiftGroupsAfter(int32_t offset, int32_t by) {
    for (const auto& group : m_gunGroups)
        if (group->offset() > offset)
            group->ShiftOffset(by);
}

void clsShip::MakeNewGun(clsGunGroup& group, clsGun& gun) {
    // Called for its raise only: the group must belong to this ship.
    GunGroupPosition(group);
    CheckLayout();
    const int64_t insertAt =
        int64_t{group.offset()} + kGunGroupHeaderSize + int64_t{kGunSize} * group.Guns().count();
    InsertFields(insertAt, kGunSize);
    group.SetValue(3, group.GunCount() + 1);
    SetValue(kGunCountField, mdlShipValues::Saturate(int64_t{GunCount()} + 1));
    // The group's own offset is not greater than itself, so only the groups behind it move.
    ShiftGroupsAfter(group.offset(), kGunSize);
    gun.m_offset = static_cast<int32_t>(insertAt);
}

void clsShip::RemoveGun(clsGunGroup& group, const clsGun& gun) {
    GunGroupPosition(group);
    if (PositionOf(group.Guns(), gun) == 0)
        mdlShipValues::Raise(kSource, QStringLiteral("Invalid gun passed."));
    CheckLayout();
    const int32_t removeAt = gun.offset();
    Object->RemoveSpaceFromArray(removeAt, kGunSize);
    group.SetValue(3, group.GunCount() - 1);
    SetValue(kGunCountField, mdlShipValues::Saturate(int64_t{GunCount()} - 1));
    // Guns behind the removed one move back inside the group first, then the groups behind it.
    group.ShiftGunsAfter(removeAt, -kGunSize);
    ShiftGroupsAfter(group.offset(), -kGunSize);
}

int32_t clsShip::GetTurretIndex(const clsTurret& turret) const {
    const int32_t position = PositionOf(m_turrets, turret);
    if (position == 0)
        RaiseInvalidTurret();
    return position;
}

void clsShip::Construct() {
    Object->Construct(kEmptyShipSize);
}

bool clsShip::CheckData(QString& report) const {
    report.clear();
    // Without all its sections the line cannot be checked any further.
    if (!m_loadError.isEmpty()) {
        // No other check runs on sections that could not be built.
        report = QStringLiteral("Error while reading data: ") + m_loadError;
        return false;
    }
    const int32_t length = size();
    const int32_t turrets = TurretCount();
    bool sound = true;
    // Gun groups the count claims past the end of the line: only their
    // headers are known to the size check.
    int64_t unbuiltGroups = 0;
    // Only the first of these count problems is reported.
    if (turrets < 0) {
        report += NegativeTurretCount(turrets) + u'\n';
        sound = false;
    } else if (const int32_t groups = GunSectionsCount(); groups < 0) {
        report += QStringLiteral("Gun group count is negative (%1).\n").arg(groups);
        sound = false;
    } else if (turrets != m_turrets.count() || groups != m_gunGroups.count()) {
        // The counts claim sections past the end of the line, or the line
        // changed under the sections.
        report += QStringLiteral("Turret count (%1) and gun group count (%2) do not match the "
                                 "sections read (%3 and %4).\n")
                      .arg(turrets)
                      .arg(groups)
                      .arg(m_turrets.count())
                      .arg(m_gunGroups.count());
        sound = false;
        // Example: a claimed count of 3 with 1 group built gives 2 groups, whose headers add 8
        // fields to the expected size.
        unbuiltGroups = std::max<int64_t>(int64_t{groups} - m_gunGroups.count(), 0);
    }
    int32_t counter = 0;
    for (const auto& group : m_gunGroups) {
        if (const int32_t guns = group->GunCount(); guns < 0) {
            report += QStringLiteral("Gun count of gun group (index %1) is negative (%2).\n")
                          .arg(counter)
                          .arg(guns);
            sound = false;
        } else if (guns != group->Guns().count()) {
            report += QStringLiteral("Gun count of gun group (index %1) (%2) does not match the "
                                     "guns read (%3).\n")
                          .arg(counter)
                          .arg(guns)
                          .arg(group->Guns().count());
            sound = false;
        }
        ++counter;
    }

    // Only one overflow is reported: among turrets the last one found, otherwise the first group
    // or gun found.
    QString overflow;
    counter = 0;
    for (const auto& turret : m_turrets) {
        if (int64_t{turret->offset()} + kTurretSize - 1 >= length)
            overflow =
                QStringLiteral(
                    "Error while accessing data of turret (index %1). Data overflow detected.")
                    .arg(counter);
        ++counter;
    }
    int64_t sections = 0;
    // Gun numbers run on across groups and start at 1.
    int32_t gunNumber = 0;
    counter = 0;
    for (const auto& group : m_gunGroups) {
        if (overflow.isEmpty() && int64_t{group->offset()} + kGunGroupHeaderSize - 1 >= length)
            overflow = QStringLiteral("Error while accessing data of gun group (index %1). Data "
                                      "overflow detected.\n")
                           .arg(counter);
        for (const auto& gun : group->Guns()) {
            ++gunNumber;
            if (overflow.isEmpty() && int64_t{gun->offset()} + kGunSize - 1 >= length)
                overflow = QStringLiteral("Error while accessing data of gun (index %1) in gun "
                                          "group (index %2). Data overflow detected.\n")
                               .arg(gunNumber)
                               .arg(counter);
        }
        ++counter;
        sections += group->SectionSize();
    }
    report += overflow;

    sections += kGunGroupHeaderSize * unbuiltGroups;
    // Example: 2 turrets and groups of 1 and 0 guns expect 14 + 8 + 48 + 1 + 6 = 77 fields.
    const int64_t expected =
        sections + int64_t{kTurretSize} * turrets + kSectionTurrets + 1 + kTailSize;
    if (expected != length)
        report += QStringLiteral("Calculated size of ship data does not match actual data size - "
                                 "should be %1 and it is %2.")
                      .arg(expected)
                      .arg(length);
    // Trailing newlines are dropped so the report ends with text.
    while (report.endsWith(u'\n'))
        report.chop(1);
    return sound && overflow.isEmpty() && expected == length;
}

bool clsShip::Validate() {
    // Reads such as ToLong may raise; their text becomes the last error too.
    try {
        QString report;
        if (CheckData(report))
            return true;
        SetLastError(report);
        return false;
    } catch (const platform::ZorvError& error) {
        SetLastError(QStringLiteral("Error while reading data: ") + error.description());
        return false;
    }
}

void clsShip::CheckLayout() const {
    QString report;
    if (!CheckData(report))
        mdlShipValues::Raise(kSource, report);
    const int32_t turrets = TurretCount();
    if (turrets != m_turrets.count() || GunSectionsCount() != m_gunGroups.count())
        RaiseOutOfStep();
    // The gun operations count field 19 on after changing the line.
    GunCount();

    // Every section slot is held by exactly one turret; its fields are numbers.
    std::vector<bool> taken(static_cast<std::size_t>(turrets), false);
    for (const auto& turret : m_turrets) {
        // Example: a turret at 56 holds slot 2. Offsets below 48, off the 4-field grid or past the
        // count raise.
        const int32_t slot = (turret->offset() - kSectionTurrets) / kTurretSize;
        if (turret->offset() < kSectionTurrets ||
            (turret->offset() - kSectionTurrets) % kTurretSize || slot >= turrets ||
            taken[static_cast<std::size_t>(slot)])
            RaiseOutOfStep();
        taken[static_cast<std::size_t>(slot)] = true;
        // Read only so that a non-numeric field raises now, before the edit starts.
        turret->Value(0);
        turret->Value(1);
    }

    // The groups, taken in line order, tile the gun-group area exactly.
    std::vector<const clsGunGroup*> inLine;
    for (const auto& group : m_gunGroups)
        inLine.push_back(group.get());
    // The list is in turret order, but the tiling check needs line order.
    std::sort(inLine.begin(), inLine.end(),
              [](const clsGunGroup* a, const clsGunGroup* b) { return a->offset() < b->offset(); });
    int64_t offset = GunGroupsOffset();
    for (const clsGunGroup* group : inLine) {
        if (group->offset() != offset || group->GunCount() != group->Guns().count())
            RaiseOutOfStep();
        group->InitialLaserPos();
        group->PseudoGunCount();
        group->SortIndex();
        int64_t gunAt = offset + kGunGroupHeaderSize;
        for (const auto& gun : group->Guns()) {
            if (gun->offset() != gunAt)
                RaiseOutOfStep();
            gun->Value(0);
            gun->Value(1);
            gunAt += kGunSize;
        }
        offset += group->SectionSize();
    }
}

void clsShip::RefreshGunCount() {
    int64_t total = 0;
    // The first group's own start is kept; each later group follows the one before. Example:
    // pseudo counts 3 and 2 with a start of 1 give starts 1 and 4, and field 19 becomes 5.
    int32_t start = m_gunGroups.isEmpty() ? 0 : m_gunGroups.at(1)->InitialLaserPos();
    for (const auto& group : m_gunGroups) {
        const int32_t pseudoGuns = group->PseudoGunCount();
        total += pseudoGuns;
        group->SetValue(0, start);
        start = mdlShipValues::Saturate(int64_t{start} + pseudoGuns);
    }
    SetValue(kGunCountField, mdlShipValues::Saturate(total));
}

void clsShip::ReindexGuns() {
    for (const auto& group : m_gunGroups) {
        const int32_t first = group->InitialLaserPos();
        int32_t k = 0;
        // Example: a group starting at 4 with three guns numbers them 4, 5 and 6.
        for (const auto& gun : group->Guns())
            gun->SetValue(0, mdlShipValues::Saturate(int64_t{first} + k++));
    }
}

void clsShip::ReindexTurrets() {
    // Turrets and groups are each numbered 1 to n in list order, independently of each other.
    int32_t index = 0;
    for (const auto& turret : m_turrets)
        turret->SetValue(0, ++index);
    index = 0;
    for (const auto& group : m_gunGroups)
        group->SetValue(2, ++index);
}
