/*
 * Keeps the open map's parser and makes every change to it through one call each. Each public call
 * clears LastError, then checks with Contains that its objects are still in the map. It then makes
 * the change through the parser or the attribute setters, takes the next call number, marks the
 * map modified and emits its signals. The helpers below compare before they write, so a value
 * already held neither marks the map modified nor emits anything. Create and paste both end in
 * Settle, which may take the new object out again, and every sector cell passes CheckSectorCell
 * first.
 */
#include "galaxy/GalaxyDocument.h"

#include "common/mdlCommon.h"
#include "galaxy/mdlZorvGalaxy.h"

#include <QStringList>

#include <array>

namespace {

// Compared with otype(); the sector number also guards SetProperty from giving a sector another
// "t".
constexpr int32_t kSectorType = 1;
constexpr int32_t kGateType = 18;

bool IsSector(const clsGalaxyObject::Ptr& object) {
    return object->otype() == kSectorType;
}

// Case-insensitive, so "X" counts too; z is left out, so a sector may lose its z but not its x, y
// or t.
bool IsCoordinate(const QString& name) {
    return name.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// The order matters: SetAxes always writes index 0 (x), and MayRemoveCoordinates asks only about
// index 0.
const std::array<QString, 3> kCoordinates = {QStringLiteral("x"), QStringLiteral("y"),
                                             QStringLiteral("z")};

// Sets the attribute unless it holds the value already; true when it changed.
bool SetValue(const clsGalaxyObject::Ptr& object, const QString& name, int32_t value) {
    // An attribute the object lacks is always added, even with the value 0. One already holding
    // the value is left alone, so holding x=5 and setting 5 gives false and no signal.
    const auto property = object->Property(name);
    if (property && property->Value == value)
        return false;
    object->AddProperty(name, value);
    return true;
}

// Sets each value unless the object holds it already; true when one changed.
bool SetValues(const clsGalaxyObject::Ptr& object, const GalaxyDocument::Values& values) {
    bool changed = false;
    // |= rather than || so each later value is still set after one has changed.
    for (const auto& [name, value] : values)
        changed |= SetValue(object, name, value);
    return changed;
}

// x, y and z; with addZeros false, a y or z the object lacks is added only
// when its value is not 0. True when a value changed.
bool SetAxes(const clsGalaxyObject::Ptr& object, const std::array<int32_t, 3>& values,
             bool addZeros) {
    bool changed = false;
    for (size_t axis = 0; axis < kCoordinates.size(); ++axis) {
        // With addZeros false and an object without z, z=0 is skipped, while a y the object holds
        // is written even at 0.
        if (!addZeros && axis > 0 && values[axis] == 0 && !object->Property(kCoordinates[axis]))
            continue;
        changed |= SetValue(object, kCoordinates[axis], values[axis]);
    }
    return changed;
}

// The gate leads to the target gate in the target's sector.
bool LeadTo(const clsGalaxyObject::Ptr& gate, const clsGalaxyObject::Ptr& sector,
            const clsGalaxyObject::Ptr& target) {
    // gx and gy come from the sector's x and y, and gtid from the target's gid; true when any of
    // the three changed.
    return SetValues(gate,
                     {{QStringLiteral("gx"), sector->NamedProperty(QStringLiteral("x"))},
                      {QStringLiteral("gy"), sector->NamedProperty(QStringLiteral("y"))},
                      {QStringLiteral("gtid"), target->NamedProperty(QStringLiteral("gid"))}});
}

} // namespace

// The parser is created once and never replaced; Open and NewMap refill it.
GalaxyDocument::GalaxyDocument(QObject* parent)
    : QObject(parent), m_parser(clsGalaxyParser::Create()) {}

GalaxyDocument::~GalaxyDocument() = default;

void GalaxyDocument::SetModified(bool modified) {
    // Emits only on a real change, so repeated SetModified(true) calls stay quiet.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

// Returns false so callers can write `return Fail(...)`; calls that return a Ptr or a SaveResult
// drop that result.
bool GalaxyDocument::Fail(const QString& text) {
    m_lastError = text;
    return false;
}

bool GalaxyDocument::CheckObject(const Ptr& object) {
    if (!Contains(object))
        return Fail(QStringLiteral("The object is no longer part of the map."));
    return true;
}

bool GalaxyDocument::Contains(const Ptr& object) const {
    // Looks the object up by its IndexKey and compares pointers, so null, or another object under
    // the same key, counts as not in the map.
    return object && m_parser->objects.find(object->IndexKey()).get() == object.get();
}

void GalaxyDocument::Changed(const std::vector<Ptr>& objects) {
    // Nothing changed: no call number is taken and the modified flag stays as it is.
    if (objects.empty())
        return;
    NextCall();
    SetModified(true);
    for (const Ptr& object : objects)
        emit ObjectChanged(object);
}

bool GalaxyDocument::Open(const QString& path) {
    m_lastError.clear();
    const QString before = FileName();
    const bool read = m_parser->ParseFile(path);
    // The stamp is taken from the bytes the parser read, so a later save can tell whether the file
    // changed since. A failed read leaves an empty stamp.
    m_stamp =
        read ? gamefiles::FileStamp::Take(path, m_parser->FileBytes()) : gamefiles::FileStamp();
    // Kept beyond the next call's clearing of LastError so CheckSavable can still give the reason.
    m_openError = read ? QString() : m_parser->GetLastError();
    if (!read)
        m_lastError = m_openError;
    // Whether or not it was read, the map is replaced unmodified.
    Replaced(before, false);
    return read;
}

void GalaxyDocument::NewMap() {
    m_lastError.clear();
    const QString before = FileName();
    m_parser->NewFile();
    // Cleared so a map that had a file now has none, which Replaced reports through
    // FileNameChanged.
    m_parser->FileName.clear();
    m_openError.clear();
    m_stamp = {};
    Replaced(before, true);
}

void GalaxyDocument::Replaced(const QString& fileNameBefore, bool modified) {
    // The call number is taken before SetModified, so ModifiedChanged is already emitted under the
    // new number.
    NextCall();
    SetModified(modified);
    emit DocumentReset();
    if (FileName() != fileNameBefore)
        emit FileNameChanged(FileName());
}

bool GalaxyDocument::CheckSavable() {
    m_lastError.clear();
    if (m_parser->Good)
        return true;
    // An empty open error means nothing was ever opened, as opposed to a read that failed.
    if (m_openError.isEmpty())
        return Fail(QStringLiteral("No map is open."));
    return Fail(QStringLiteral("The map could not be read, so it cannot be saved:\n") +
                m_openError);
}

gamefiles::SaveResult GalaxyDocument::Save(const QString& path, int32_t fileType,
                                           gamefiles::Overwrite overwrite) {
    using gamefiles::SaveResult;
    if (!CheckSavable())
        return SaveResult::NotWritten;
    // SaveRefusal compares the stamp with the file at the path under the given overwrite rule and
    // gives a result only when it refuses.
    if (const auto refusal = gamefiles::SaveRefusal(m_stamp, path, overwrite))
        return *refusal;
    const QString before = FileName();
    if (!m_parser->SaveFile(path, fileType)) {
        Fail(m_parser->GetLastError());
        return SaveResult::NotWritten;
    }
    // Taken again after writing, so the next save to the same path is not refused as a file
    // changed elsewhere.
    m_stamp = gamefiles::FileStamp::Take(path);
    NextCall();
    SetModified(false);
    // A save under another path makes it the map's file.
    if (FileName() != before)
        emit FileNameChanged(FileName());
    return SaveResult::Saved;
}

bool GalaxyDocument::LoadSector(const Ptr& sector) {
    m_lastError.clear();
    if (!CheckObject(sector))
        return false;
    if (!m_parser->LoadSectorChildren(sector))
        return Fail(m_parser->GetLastError());
    NextCall();
    emit SectorLoaded(sector);
    return true;
}

// Every check, including the load of the parent sector, comes before AddObject, so a refusal
// leaves the map as it was.
bool GalaxyDocument::AddNewObject(const Ptr& object, Failed failed, const Values& values) {
    m_lastError.clear();
    const Ptr parent = object->Parent.lock();
    // The object must come from this parser and not be in the map yet, so it cannot be added
    // twice.
    if (object->parser.lock() != m_parser || Contains(object))
        return Fail(QStringLiteral("The object was not made for this map."));
    if (!mdlZorvGalaxy::IsDefinedType(object->otype()))
        return Fail(QStringLiteral("Object type %1 is not defined.").arg(object->otype()));
    if (IsSector(object) && parent)
        return Fail(QStringLiteral("A sector cannot be placed inside another object."));
    if (!IsSector(object) && !CheckObject(parent))
        return Fail(QStringLiteral("Object does not have parent and it is not sector."));
    // A new sector stands at (0, 0) unless the values place it.
    if (IsSector(object) && !MayTakeCell(object, 0, 0, values))
        return false;
    if (parent && !m_parser->HasRoomBelow(parent, 1))
        return Fail(m_parser->GetLastError());
    // A parent sector still holding only its gates is read first, so the new child joins the
    // loaded children.
    if (parent && IsSector(parent) && !parent->Loaded && !LoadSector(parent))
        return false;
    // Its element leads with type and subtype, whichever window made it.
    if (!object->Property(QStringLiteral("s")))
        object->Setsubtype(0);
    object->Loaded = true;
    if (!m_parser->AddObject(object))
        return Fail(m_parser->GetLastError());
    // The parent's child list follows the parser's list, under the same key.
    if (parent)
        parent->Childs.add(object, object->IndexKey());
    return Settle(object, WriteNewObject(object), failed, values);
}

bool GalaxyDocument::WriteNewObject(const Ptr& object) {
    if (!m_parser->UpdateObjectXML(object))
        return Fail(QStringLiteral("Error while updating ojbect state in XML:\n") +
                    m_parser->GetLastError());
    // A parser error left behind counts as failure even when the call itself reported success.
    if (!m_parser->CreateDefaultObjects(object) || !m_parser->GetLastError().isEmpty())
        return Fail(m_parser->GetLastError());
    return true;
}

bool GalaxyDocument::Settle(const Ptr& object, bool placed, Failed failed, const Values& values) {
    // The failed step's error stays the one to show.
    if (!placed && failed == Failed::TakeBack && m_parser->DeleteObject(object))
        return false;
    SetValues(object, values);
    NextCall();
    SetModified(true);
    // The index comes from ElementIndex, which is -1 when the object has no element yet.
    emit ObjectAdded(object->Parent.lock(), m_parser->ElementIndex(object), object);
    return placed;
}

GalaxyDocument::Ptr GalaxyDocument::PasteObject(const Ptr& copied, const Ptr& target, Failed failed,
                                                const Values& values) {
    m_lastError.clear();
    if (!Contains(copied)) {
        Fail(QStringLiteral("The copied object is no longer part of the map."));
        return nullptr;
    }
    if (target) {
        if (!CheckObject(target))
            return nullptr;
        // A sector may stand only before a sector, and anything else only before a non-sector.
        if (IsSector(target) && !IsSector(copied)) {
            Fail(QStringLiteral("Cannot paste non-sector object as siblink of sector."));
            return nullptr;
        }
        if (IsSector(copied) && !IsSector(target)) {
            Fail(QStringLiteral("Cannot paste sector as a child."));
            return nullptr;
        }
    }
    // With nullptr no sector is excluded, so the copied sector itself counts as another one on its
    // own cell. For a copy at (3,4) with values x=5, the check is made at (5,4).
    if (IsSector(copied) && !MayTakeCell(nullptr, copied->x(), copied->y(), values))
        return nullptr;
    // Reading a sector replaces its gates: through LoadSector the windows hear of it.
    for (const Ptr& sector : {target, copied}) {
        if (sector && IsSector(sector) && !sector->Loaded && !LoadSector(sector))
            return nullptr;
    }
    const Ptr copy = copied->Copy();
    if (!copy) {
        Fail(copied->GetLastError());
        return nullptr;
    }
    // The copy joins its parent's children, or the map's sectors, before its XML is written.
    if (const Ptr parent = copy->Parent.lock())
        parent->Childs.add(copy, copy->IndexKey());
    else
        m_parser->Sectors.add(copy, copy->IndexKey());
    bool placed = true;
    if (!m_parser->UpdateObjectXML(copy))
        placed = Fail(QStringLiteral("Error updating object in xml:\n") + m_parser->GetLastError());
    else if (target && !m_parser->MoveObject(copy, target, false))
        placed = Fail(m_parser->GetLastError());
    // With KeepObject a copy whose placement failed is still returned, standing last under its
    // parent.
    if (!Settle(copy, placed, failed, values) && failed == Failed::TakeBack)
        return nullptr;
    return copy;
}

bool GalaxyDocument::DeleteObject(const Ptr& object) {
    m_lastError.clear();
    if (!CheckObject(object))
        return false;
    const bool deleted = m_parser->DeleteObject(object);
    if (!deleted)
        Fail(m_parser->GetLastError());
    // Asks the map afterwards rather than trusting the result, so an object that left the map is
    // reported even when the delete reported a failure.
    if (!Contains(object)) {
        NextCall();
        SetModified(true);
        emit ObjectRemoved(object);
    }
    return deleted;
}

bool GalaxyDocument::MoveObject(const Ptr& object, const Ptr& target, bool asChild) {
    m_lastError.clear();
    if (!CheckObject(object) || !CheckObject(target))
        return false;
    if (!m_parser->MoveObject(object, target, asChild))
        return Fail(m_parser->GetLastError());
    NextCall();
    SetModified(true);
    // Emitted with the object's new parent and index.
    emit ObjectMoved(object->Parent.lock(), m_parser->ElementIndex(object), object);
    return true;
}

bool GalaxyDocument::MoveSector(const Ptr& sector, int32_t x, int32_t y) {
    m_lastError.clear();
    if (!CheckObject(sector))
        return false;
    if (!IsSector(sector))
        return Fail(QStringLiteral("Only a sector has a cell of the universe."));
    const int32_t fromX = sector->x();
    const int32_t fromY = sector->y();
    // The same cell succeeds at once, so nothing is written and no signal is sent.
    if (fromX == x && fromY == y)
        return true;
    if (CheckSectorCell(x, y, sector) != Cell::Free)
        return false;
    // The gates are gathered before any changes.
    std::vector<Ptr> gates;
    // Searches all objects in the map, not only this sector's. A gate needs both gx and gy, and
    // both must match the old cell.
    for (const Ptr& object : m_parser->objects)
        if (object->otype() == kGateType && object->Property(QStringLiteral("gx")) &&
            object->Property(QStringLiteral("gy")) &&
            object->NamedProperty(QStringLiteral("gx")) == fromX &&
            object->NamedProperty(QStringLiteral("gy")) == fromY)
            gates.push_back(object);
    std::vector<Ptr> changed;
    if (SetValues(sector, {{QStringLiteral("x"), x}, {QStringLiteral("y"), y}}))
        changed.push_back(sector);
    QStringList errors;
    // A sector whose contents were not read is read again from the file.
    if (!sector->Loaded && !m_parser->UpdateObjectXML(sector))
        errors << m_parser->GetLastError();
    for (const Ptr& gate : gates) {
        if (SetValues(gate, {{QStringLiteral("gx"), x}, {QStringLiteral("gy"), y}}))
            changed.push_back(gate);
        // Gates of sectors not read yet would be read again from the file.
        if (!m_parser->UpdateObjectXML(gate))
            errors << m_parser->GetLastError();
    }
    // The errors are joined with line breaks. The changes are reported even when a write failed,
    // but the call then returns false.
    m_lastError = errors.join(u'\n');
    Changed(changed);
    return errors.isEmpty();
}

// A taken cell is told first: a sector off the grid stands in a cell too.
GalaxyDocument::Cell GalaxyDocument::CheckSectorCell(int32_t x, int32_t y, const Ptr& sector) {
    m_lastError.clear();
    // A sector is excluded by pointer, so moving it never finds itself in the way; a null sector
    // excludes none.
    for (const Ptr& other : m_parser->Sectors) {
        if (other != sector && other->x() == x && other->y() == y) {
            Fail(QStringLiteral("Another sector stands on cell (%1, %2).").arg(x).arg(y));
            return Cell::Taken;
        }
    }
    if (!mdlZorvGalaxy::IsOnGrid(x, y)) {
        Fail(QStringLiteral("Allowed coordinates values are X<0; 19>, Y<0; 14>"));
        return Cell::OffGrid;
    }
    return Cell::Free;
}

// The names are matched case-insensitively and the last x or y given wins, so {("X",2),("y",7)} is
// checked at (2,7). Without either, the result is true and LastError is left untouched.
bool GalaxyDocument::MayTakeCell(const Ptr& sector, int32_t x, int32_t y, const Values& values) {
    bool given = false;
    for (const auto& [name, value] : values) {
        if (name.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0)
            x = value;
        else if (name.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
            y = value;
        else
            continue;
        given = true;
    }
    return !given || CheckSectorCell(x, y, sector) == Cell::Free;
}

bool GalaxyDocument::SetProperty(const Ptr& object, const QString& name, int32_t value) {
    m_lastError.clear();
    if (!CheckObject(object))
        return false;
    if (name.isEmpty())
        return Fail(QStringLiteral("An attribute needs a name."));
    // Setting a sector's "t" to the sector type is allowed, since it changes nothing.
    if (IsSector(object) && name.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0 &&
        value != kSectorType)
        return Fail(QStringLiteral("You cannot change type of object \"sector\"."));
    // A value already held gives true and no signal.
    if (SetValue(object, name, value))
        Changed({object});
    return true;
}

bool GalaxyDocument::MayRemoveProperty(const Ptr& object, const QString& name) {
    m_lastError.clear();
    if (!CheckObject(object))
        return false;
    if (IsSector(object) &&
        (name.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0 || IsCoordinate(name)))
        return Fail(QStringLiteral("The type and the cell of a sector cannot be removed."));
    return true;
}

bool GalaxyDocument::MayRemoveCoordinates(const Ptr& object) {
    return MayRemoveProperty(object, kCoordinates[0]);
}

bool GalaxyDocument::RemoveProperty(const Ptr& object, const QString& name) {
    if (!MayRemoveProperty(object, name))
        return false;
    // An attribute that is not there is removed successfully, and nothing is signalled.
    if (!object->Property(name))
        return true;
    object->RemoveProperty(name);
    Changed({object});
    return true;
}

bool GalaxyDocument::SetCoordinates(const Ptr& object, int32_t x, int32_t y, int32_t z) {
    m_lastError.clear();
    if (!CheckObject(object))
        return false;
    // addZeros is true, so all three axes are written, zeros included.
    if (SetAxes(object, {x, y, z}, true))
        Changed({object});
    return true;
}

bool GalaxyDocument::AddCoordinates(const Ptr& object) {
    m_lastError.clear();
    if (!CheckObject(object))
        return false;
    bool changed = false;
    // Axes the object already has keep their values.
    for (const QString& name : kCoordinates) {
        if (object->Property(name))
            continue;
        object->AddProperty(name, 0);
        changed = true;
    }
    if (changed)
        Changed({object});
    return true;
}

bool GalaxyDocument::RemoveCoordinates(const Ptr& object) {
    if (!MayRemoveCoordinates(object))
        return false;
    bool changed = false;
    for (const QString& name : kCoordinates) {
        if (!object->Property(name))
            continue;
        object->RemoveProperty(name);
        changed = true;
    }
    if (changed)
        Changed({object});
    return true;
}

bool GalaxyDocument::WriteBackPositions(const std::vector<MovedPosition>& moves) {
    m_lastError.clear();
    // Every object is checked before any is written, so one that left the map stops all of them.
    for (const MovedPosition& move : moves)
        if (!CheckObject(move.object))
            return false;
    std::vector<Ptr> changed;
    for (const MovedPosition& move : moves)
        if (SetAxes(move.object, {move.x, move.y, move.z}, false))
            changed.push_back(move.object);
    Changed(changed);
    return true;
}

bool GalaxyDocument::LinkGates(const Ptr& gate, const Ptr& target, bool crossLink) {
    m_lastError.clear();
    if (!CheckObject(gate) || !CheckObject(target))
        return false;
    // The target's sector is checked first, then the gate's, and only then whether both are the
    // same gate.
    const Ptr targetSector = mdlCommon::GetSectorOf(target);
    const Ptr gateSector = mdlCommon::GetSectorOf(gate);
    if (!targetSector)
        return Fail(QStringLiteral("Previously selected gate does not have parent!"));
    if (!gateSector)
        return Fail(QStringLiteral("Selected gate does not have parent!"));
    if (gate == target)
        return Fail(QStringLiteral("You are trying to link the gate to itself!"));
    std::vector<Ptr> changed;
    if (LeadTo(gate, targetSector, target))
        changed.push_back(gate);
    // The target takes the cell of the gate's sector and the gate's gid.
    if (crossLink && LeadTo(target, gateSector, gate))
        changed.push_back(target);
    Changed(changed);
    return true;
}
