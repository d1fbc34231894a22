// The editing operations of the map document: registering, deleting,
// writing, moving, and the defaults of new objects.
#include "galaxy/clsGalaxyParser.h"

#include <algorithm>

namespace {

// The type codes of attribute "t" as the objects carry them; each matches its place in
// GalObjectTypeNames, which counts from 1, so 5 is "Dock", 17 "Asteroid" and 23 "Sub objects".
constexpr int32_t kSector = 1;
constexpr int32_t kBackground = 2;
constexpr int32_t kDock = 5;
constexpr int32_t kFactory = 6;
constexpr int32_t kShip = 7;
constexpr int32_t kAsteroid = 17;
constexpr int32_t kGate = 18;
constexpr int32_t kContainer = 23;

// Subtypes of a container (type 23), matching GalSubObjectNames from 1: 5 is "Docked ships", 8
// "Secondary resources", 9 "Flying ships".
constexpr int32_t kDockedShips = 5;
constexpr int32_t kPrimaryResources = 6;
constexpr int32_t kProduct = 7;
constexpr int32_t kSecondaryResources = 8;
constexpr int32_t kFlyingShips = 9;

// A null object counts as no sector, so CheckMove can ask this of a parent that is missing.
bool IsSector(const clsGalaxyObject::Ptr& object) {
    return object && object->otype() == kSector;
}

bool IsContainer(const clsGalaxyObject::Ptr& object, int32_t group) {
    return object && object->otype() == kContainer && object->subtype() == group;
}

// True when `object` is `ancestor` or lies anywhere below it.
bool IsWithin(clsGalaxyObject::Ptr object, const clsGalaxyObject::Ptr& ancestor) {
    // The walk climbs the weak Parent links; an expired parent ends it as if the top had been
    // reached.
    for (; object; object = object->Parent.lock())
        if (object == ancestor)
            return true;
    return false;
}

// Levels above the object up to its sector: 0 for a sector.
int32_t Depth(const clsGalaxyObject::Ptr& object) {
    // A sector has no parent, so a gate directly in a sector is at depth 1 and a ship in that
    // gate's container would be at depth 3.
    int32_t depth = 0;
    for (auto parent = object->Parent.lock(); parent; parent = parent->Parent.lock())
        ++depth;
    return depth;
}

// The object's own level and those of its deepest descendants.
int32_t Levels(const clsGalaxyObject& object) {
    // A leaf gives 1; an object whose child has a child gives 3. The recursion is as deep as the
    // subtree, which kMaxDepth bounds.
    int32_t below = 0;
    for (const auto& child : object.Childs)
        below = std::max(below, Levels(*child));
    return below + 1;
}

void SetAll(clsGalaxyObject& object, std::initializer_list<const char*> names) {
    for (const char* name : names)
        object.AddProperty(QString::fromLatin1(name), 0);
}

} // namespace

// A sector goes into Sectors first; when that add is refused, the object stays out of `objects` as
// well.
bool clsGalaxyParser::RegisterObject(const Ptr& object, const platform::CollectionKey& key) {
    if (object->otype() == kSector && !Sectors.add(object, key))
        return false;
    objects.add(object, key);
    return true;
}

bool clsGalaxyParser::AddObject(const Ptr& object) {
    // The object is entered before its children. A child's result is not checked, so true only
    // says the object itself went in.
    if (!RegisterObject(object, object->IndexKey()))
        return false;
    for (const Ptr& child : object->Childs)
        AddObject(child);
    return true;
}

void clsGalaxyParser::ForgetObject(const Ptr& object) {
    // Both collections are tried for every object, sector or not. Bookmarks and Childs are left as
    // they are.
    Sectors.remove(object->IndexKey());
    objects.remove(object->IndexKey());
    for (const Ptr& child : object->Childs)
        ForgetObject(child);
}

void clsGalaxyParser::RemoveDescendants(const Ptr& object) {
    for (const Ptr& child : object->Childs) {
        Sectors.remove(child->IndexKey());
        objects.remove(child->IndexKey());
        // Their elements went with the object's: they have none now.
        child->XMLBookmark = 0;
        child->Dirty = true;
        RemoveDescendants(child);
    }
}

bool clsGalaxyParser::DeleteObject(const Ptr& object) {
    // The file goes first: when its element cannot be removed, the map keeps
    // the object as it was. An object never written has no element.
    if (object->XMLBookmark != 0 && !object->DeleteFromXML(m_xml)) {
        SetLastError(object->GetLastError());
        return false;
    }
    // The error is copied even on success, so the last error always comes from this object's last
    // step.
    SetLastError(object->GetLastError());
    if (const Ptr parent = object->Parent.lock())
        parent->Childs.remove(object->IndexKey());
    // Once detached, the object's Depth and IsWithin walks stop at it.
    object->Parent.reset();
    Sectors.remove(object->IndexKey());
    objects.remove(object->IndexKey());
    // Only the descendants lose their bookmarks; the object keeps its own XMLBookmark.
    RemoveDescendants(object);
    return true;
}

bool clsGalaxyParser::UpdateObjectXML(const Ptr& object) {
    const bool written = object->ToXML(m_xml);
    SetLastError(object->GetLastError());
    return written;
}

// The checks run in order and the first that fails sets the error. For example, a ship moved
// before a sector (asChild false) is refused, and so is a sector moved into anything.
bool clsGalaxyParser::CheckMove(const Ptr& object, const Ptr& target, bool asChild) {
    const Ptr objectParent = object->Parent.lock();
    const Ptr targetParent = target->Parent.lock();
    if (object == target) {
        SetLastError(QStringLiteral("Node and target are the same object."));
    } else if ((!objectParent && !IsSector(object)) || (!targetParent && !IsSector(target))) {
        SetLastError(QStringLiteral("Object does not have parent and it is not sector."));
    } else if (IsSector(object) && (asChild || !IsSector(target))) {
        SetLastError(QStringLiteral("Cannot insert sector as child."));
    } else if (!IsSector(object) && IsSector(target) && !asChild) {
        SetLastError(QStringLiteral("Cannot add non-sector as siblink of sector."));
    } else if (IsWithin(asChild ? target : targetParent, object)) {
        SetLastError(QStringLiteral("Cannot move an object into its own subtree."));
    } else if (IsSector(object) &&
               (!Sectors.contains(object->IndexKey()) || !Sectors.contains(target->IndexKey()))) {
        SetLastError(QStringLiteral("clsGalaxyParser->MoveObject: the sector is not in the "
                                    "map."));
    } else if (object->XMLBookmark <= 0 || target->XMLBookmark <= 0) {
        SetLastError(QStringLiteral("Invalid bookmark."));
    } else {
        // A sector stays at depth 0 with its subtree unchanged, so it skips the depth test. For
        // anything else, a new parent at depth 3 and an object of 2 levels make 5, well within
        // kMaxDepth.
        return IsSector(object) || HasRoomBelow(asChild ? target : targetParent, Levels(*object));
    }
    return false;
}

bool clsGalaxyParser::MoveObject(const Ptr& object, const Ptr& target, bool asChild) {
    if (!CheckMove(object, target, asChild))
        return false;
    // The file first: when it refuses, the model has not changed either.
    if (!m_xml.MoveNode(object->XMLBookmark, target->XMLBookmark, asChild)) {
        SetLastError(m_xml.GetLastError());
        return false;
    }
    // The key is taken before Parent is changed.
    const platform::CollectionKey key = object->IndexKey();
    if (const Ptr parent = object->Parent.lock())
        parent->Childs.remove(key);
    // For a sector the target's parent is null, so its Parent stays empty.
    const Ptr newParent = asChild ? target : target->Parent.lock();
    object->Parent = newParent;
    if (IsSector(object)) {
        Sectors.remove(key);
        // The sector is placed just before the target, matching the file, and sits in no Childs.
        Sectors.insertBefore(target->IndexKey(), object, key);
    } else {
        // The object is added at the end of Childs even when it was moved before a sibling;
        // ElementIndex tells where it really stands.
        newParent->Childs.add(object, key);
    }
    return true;
}

int32_t clsGalaxyParser::ElementIndex(const Ptr& object) {
    if (object->XMLBookmark <= 0)
        return -1;
    // Push and Pop keep the parser's current place for the caller. The third element takes two
    // PrevNode steps and gives 2; a bookmark that is not found gives -1.
    m_xml.Push();
    int32_t index = -1;
    if (m_xml.SelectBookmark(object->XMLBookmark))
        for (index = 0; m_xml.PrevNode();)
            ++index;
    m_xml.Pop();
    return index;
}

void clsGalaxyParser::SetDefaultRace(const Ptr& object) {
    const int32_t type = object->otype();
    const Ptr parent = object->Parent.lock();
    // A ship gets a race only when it has a parent and that parent is not a Product container; a
    // ship without a parent gets none.
    const bool raced = type == kSector || type == kDock || type == kFactory || type == kGate ||
                       (type == kShip && parent && !IsContainer(parent, kProduct));
    if (raced)
        object->AddProperty(QStringLiteral("r"), 1);
}

bool clsGalaxyParser::HasRoomBelow(const Ptr& parent, int32_t levels) {
    // The parent's depth plus the added levels is tested: a parent at depth 255 takes 1 level but
    // not 2.
    if (Depth(parent) + levels <= kMaxDepth)
        return true;
    SetLastError(QStringLiteral("Objects may be nested at most %1 levels deep.").arg(kMaxDepth));
    return false;
}

bool clsGalaxyParser::AddDefaultChild(const Ptr& parent, int32_t type, int32_t subtype) {
    if (!HasRoomBelow(parent, 1))
        return false;
    // CreateGalObject enters the child in `objects`, and the next lines place it in Childs before
    // it is written. When the write fails, the child stays in both, and only the error is
    // prefixed.
    const Ptr child = CreateGalObject(parent);
    child->Setotype(type);
    child->Setsubtype(subtype);
    // New, so nothing of it is left to read.
    child->Loaded = true;
    parent->Childs.add(child, child->IndexKey());
    if (UpdateObjectXML(child))
        return true;
    SetLastError(QStringLiteral("Error while creating default objects:\n") + GetLastError());
    return false;
}

bool clsGalaxyParser::CreateDefaultObjects(const Ptr& object) {
    // AddDefaultChild's results are not checked, so this returns true even when a child could not
    // be made or written. A dock in a sector ends with r, x, y, z, a, b and g, plus Secondary
    // resources and Docked ships containers.
    SetDefaultRace(object);
    const int32_t type = object->otype();
    const Ptr parent = object->Parent.lock();
    // Position attributes are given only to objects directly in a sector or in a Flying ships
    // container. A sector has no parent, so it gets its x and y from its own case.
    if (IsSector(parent) || IsContainer(parent, kFlyingShips)) {
        SetAll(*object, {"x", "y", "z"});
        if (type != kShip)
            SetAll(*object, {"a", "b", "g"});
    }
    switch (type) {
    case kSector:
        SetAll(*object, {"x", "y", "color", "ff", "fc", "fn"});
        AddDefaultChild(object, kBackground, 0);
        break;
    case kDock:
        AddDefaultChild(object, kContainer, kSecondaryResources);
        AddDefaultChild(object, kContainer, kDockedShips);
        break;
    case kFactory:
        AddDefaultChild(object, kContainer, kPrimaryResources);
        AddDefaultChild(object, kContainer, kProduct);
        AddDefaultChild(object, kContainer, kDockedShips);
        break;
    case kAsteroid:
        SetAll(*object, {"atype", "aamount"});
        break;
    case kGate:
        SetAll(*object, {"gid", "gx", "gy", "gtid"});
        break;
    default:
        break;
    }
    return true;
}

clsGalaxyParser::Ptr clsGalaxyParser::FindSector(int32_t x, int32_t y) const {
    // The search runs in document order, so when two sectors share a cell the first one wins. It
    // returns null when no sector stands there.
    for (const Ptr& sector : Sectors)
        if (sector->x() == x && sector->y() == y)
            return sector;
    return nullptr;
}
