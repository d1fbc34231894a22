/*
 * A gun group is a view into its ship's line: kSize fields from m_offset, followed by its guns at
 * six fields each. Its fields are read and written through the owning ship, which is held weakly;
 * Owner reports an error through mdlShipValues::Raise once the ship is gone. Field 2 names the
 * turret, field 3 holds the gun count and field 1 the sum of the guns' positive Value(1).
 * MakeNewGun, RemoveGun and RefreshGunCount keep the collection, these fields and the ship's own
 * counts in step.
 */
#include "ships/clsGunGroup.h"

#include "common/mdlCommon.h"
#include "platform/ZorvError.h"
#include "ships/clsGun.h"
#include "ships/clsShip.h"
#include "ships/clsTurret.h"
#include "ships/mdlShipValues.h"

#include <cstdlib>

namespace {

const QString kSource = QStringLiteral("clsGunGroup");
constexpr int32_t kGunSize = 6;

} // namespace

clsGunGroup::clsGunGroup(std::weak_ptr<clsShip> ship, int32_t id, int32_t offset)
    : m_ship(std::move(ship)), m_id(id), m_offset(offset) {}

clsGunGroup::~clsGunGroup() = default;

std::shared_ptr<clsShip> clsGunGroup::Owner() const {
    auto owner = m_ship.lock();
    if (!owner)
        mdlShipValues::Raise(kSource, QStringLiteral("The gun group no longer belongs to a ship."));
    return owner;
}

QString clsGunGroup::Key() const {
    // An id of 7 gives "7k".
    return QString::number(m_id) + u'k';
}

std::shared_ptr<clsTurret> clsGunGroup::turret() const {
    try {
        // A platform::ZorvError raised on the way gives nullptr instead.
        return Owner()->Turrets().at(Value(2));
    } catch (const platform::ZorvError&) {
        return nullptr;
    }
}

int32_t clsGunGroup::GunCount() const {
    const int32_t field = m_offset + 3;
    return mdlShipValues::ToCount(Owner()->Value(field), field, kSource);
}

int64_t clsGunGroup::SectionSize() const {
    // llabs keeps a negative count from shrinking the size, and the 64-bit sum cannot overflow: 3
    // guns give kSize + 18.
    return kSize + kGunSize * std::llabs(static_cast<int64_t>(GunCount()));
}

int32_t clsGunGroup::Value(int32_t index) const {
    mdlCommon::RaiseIndexError(index, 0, kSize - 1, kSource);
    return mdlShipValues::ToLong(Owner()->Value(m_offset + index), m_offset + index, kSource);
}

void clsGunGroup::SetValue(int32_t index, int32_t value) {
    mdlCommon::RaiseIndexError(index, 0, kSize - 1, kSource);
    Owner()->SetValue(m_offset + index, value);
}

bool clsGunGroup::TranslateValue(int32_t, QString&) const {
    return false;
}

std::shared_ptr<clsGun> clsGunGroup::NewGun(int32_t offset) {
    // Each new gun takes the next key of this group.
    return std::shared_ptr<clsGun>(new clsGun(weak_from_this(), ++m_nextGunKey, offset));
}

void clsGunGroup::CreateGuns() {
    // Only the guns the line holds, whatever the count claims.
    const int32_t count = GunCount();
    const int32_t length = Owner()->size();
    // Gun i starts at m_offset + kSize + 6*i; the loop stops at the claimed count or at the line's
    // end, whichever comes first.
    for (int64_t offset = int64_t{m_offset} + kSize; m_guns.count() < count && offset < length;
         offset += kGunSize) {
        auto gun = NewGun(static_cast<int32_t>(offset));
        m_guns.add(gun, gun->Key());
    }
}

void clsGunGroup::ShiftOffset(int32_t shiftBy) {
    m_offset += shiftBy;
    for (const auto& gun : m_guns)
        gun->m_offset += shiftBy;
}

// Only guns strictly after offset move; a gun at offset stays where it is.
void clsGunGroup::ShiftGunsAfter(int32_t offset, int32_t by) {
    for (const auto& gun : m_guns)
        if (gun->m_offset > offset)
            gun->m_offset += by;
}

std::shared_ptr<clsGun> clsGunGroup::MakeNewGun() {
    const auto owner = Owner();
    auto gun = NewGun(0);
    // The ship places the gun first. Only then does the gun join the collection, and the counts
    // are refreshed after the ship has reindexed.
    owner->MakeNewGun(*this, *gun);
    m_guns.add(gun, gun->Key());
    owner->ReindexGuns();
    RefreshGunCount();
    return gun;
}

void clsGunGroup::RemoveGun(const clsGun& gun) {
    const auto owner = Owner();
    owner->RemoveGun(*this, gun);
    m_guns.remove(gun.Key());
    owner->ReindexGuns();
    RefreshGunCount();
}

void clsGunGroup::RefreshGunCount() {
    int64_t pseudoGuns = 0;
    for (const auto& gun : m_guns) {
        const int32_t count = gun->Value(1);
        if (count > 0)
            pseudoGuns += count;
    }
    // The sum is kept in 64 bits so that many large counts cannot overflow before Saturate.
    SetValue(1, mdlShipValues::Saturate(pseudoGuns));
    SetValue(3, m_guns.count());
    const auto owner = Owner();
    owner->RefreshGunCount();
    owner->ReindexGuns();
}

int32_t clsGunGroup::GetGunIndex(const clsGun& gun) const {
    // Positions are 1-based and guns are matched by ID; -1 means the gun is not in this group.
    for (int32_t position = 1; position <= m_guns.count(); ++position)
        if (m_guns.at(position)->ID() == gun.ID())
            return position;
    return -1;
}
