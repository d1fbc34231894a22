// The open universe map of the Ruvaze Rezivo, as every window sees it: it
// owns the map document and makes each change in one call that returns
// success, marks the map modified and emits a signal after the change. The
// tree, the property panel and the map windows change the map only here, so
// they cannot drift apart.
//
// Errors: every call clears LastError on entry and leaves there why it
// failed, naming the step of a call of several steps that failed; the
// window that tells it puts its own words first.
#pragma once

#include "galaxy/clsGalaxyParser.h"
#include "gamefiles/FileStamp.h"
#include "gamefiles/SaveCheck.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GalaxyDocument : public QObject {
    Q_OBJECT

public:
    using Ptr = clsGalaxyObject::Ptr;

    explicit GalaxyDocument(QObject* parent = nullptr);
    ~GalaxyDocument() override;

    // The map document; the same object for the whole life of this one.
    const std::shared_ptr<clsGalaxyParser>& parser() const { return m_parser; }
    // A map is open or new, so it can be saved.
    bool Good() const { return m_parser->Good; }
    QString FileName() const { return m_parser->FileName; }
    QString LastError() const { return m_lastError; }

    bool Modified() const { return m_modified; }

    // Reads a map file; the previous map is dropped also when it fails.
    bool Open(const QString& path);
    // An empty new map, unsaved (modified) and without a file name.
    void NewMap();
    // False, with the reason, when the map cannot be saved (none open, or
    // its file could not be read).
    bool CheckSavable();
    // fileType 1 plain, 2 packed. Writes nothing over what overwrite does
    // not allow (FileExists, FileChanged). A map that was not read cannot be
    // saved (NotWritten).
    gamefiles::SaveResult Save(const QString& path, int32_t fileType,
                               gamefiles::Overwrite overwrite);

    // Reads the rest of a sector read with its gates only; its gate objects
    // are replaced by new ones (SectorLoaded).
    bool LoadSector(const Ptr& sector);
    // What a create or paste leaves when a step fails after the object
    // entered the map: the tree keeps the object (its element is written at
    // the next save); the map windows take it back, so the map is as before,
    // unmodified and unsignalled (an object whose element cannot be removed
    // again stays, as with KeepObject).
    enum class Failed { KeepObject, TakeBack };
    // Attribute values a new or pasted object takes once it is placed: its
    // cell on the Universe Map, its point on the Sector Map.
    using Values = std::vector<std::pair<QString, int32_t>>;

    // Places an object made by NewGalObject, whose type and subtype are set
    // in this order (a subtype not set becomes 0, so every new element leads
    // with both): a sector at the end of the map, anything else as the last
    // child of its parent, then gives it its default attributes and
    // containers and the values. With KeepObject the object stays in the map (and ObjectAdded
    // is emitted) also when one of the later steps fails.
    bool AddNewObject(const Ptr& object, Failed failed = Failed::KeepObject,
                      const Values& values = {});
    // A deep copy of the copied object, placed before the target: a sector
    // beside a sector, anything else beside a non-sector. Without a target
    // it stays where a new object goes: the last child of the copied
    // object's parent, or the last sector. The copy then takes the values.
    // With KeepObject the copy is given back also when only its placement
    // failed (it then stands last under its parent); nothing when it could
    // not be made, or, with TakeBack, when any step failed.
    Ptr PasteObject(const Ptr& copied, const Ptr& target, Failed failed = Failed::KeepObject,
                    const Values& values = {});
    // Takes the object and its subtree out of the map.
    bool DeleteObject(const Ptr& object);
    // Before the target, or into it as its last child.
    bool MoveObject(const Ptr& object, const Ptr& target, bool asChild);
    // The sector to the cell, and every gate that led to its old cell to the
    // new one. The sector, when not read, and the gates are written into the
    // file at once, so reading them cannot undo the move; a write that fails
    // leaves the move made and is told in LastError.
    bool MoveSector(const Ptr& sector, int32_t x, int32_t y);

    // A sector given a cell, moved there or added or pasted with x or y
    // among its values, must find it free of other sectors and on the grid;
    // the calls above refuse any other. This says whether the sector (or a
    // new one) may go there, and why not in LastError, so that a window can
    // ask before it acts.
    enum class Cell { Free, Taken, OffGrid };
    Cell CheckSectorCell(int32_t x, int32_t y, const Ptr& sector = nullptr);

    // Attribute changes; a value equal to the one held changes nothing.
    bool SetProperty(const Ptr& object, const QString& name, int32_t value);
    bool RemoveProperty(const Ptr& object, const QString& name);
    bool SetCoordinates(const Ptr& object, int32_t x, int32_t y, int32_t z);
    // Adds each of x, y and z that the object lacks, with the value 0.
    bool AddCoordinates(const Ptr& object);
    bool RemoveCoordinates(const Ptr& object);
    // Whether the removals above would be refused, with the reason as the
    // last error, so that a window need not ask about what cannot be done.
    bool MayRemoveProperty(const Ptr& object, const QString& name);
    bool MayRemoveCoordinates(const Ptr& object);

    // A position moved on a map and not yet in its object.
    struct MovedPosition {
        Ptr object;
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
    };
    // Writes the moved positions into their objects: x always, y and z where
    // the object has them or the move took them off 0 (a top view moves no
    // y). Nothing changes when one of the objects has left the map.
    bool WriteBackPositions(const std::vector<MovedPosition>& moves);
    // Leads the gate to the target gate: its gx and gy become the cell of the
    // target's sector, its gtid the target's gid; with crossLink the target
    // leads back the same way. Nothing changes when a gate lies in no sector
    // or both are the same gate.
    bool LinkGates(const Ptr& gate, const Ptr& target, bool crossLink);

    // The object is still part of the open map (not deleted, nor below a
    // deleted object).
    bool Contains(const Ptr& object) const;

    // The number of the call whose signals are being emitted: each call that
    // tells of changes takes the next one, so a view that rebuilds all it
    // shows on any change can rebuild once per call.
    uint64_t CallNumber() const { return m_callNumber; }

signals:
    // Each call emits its signals once its changes are all made, one for each
    // object it changed. A placed object comes with its parent (nothing for a
    // sector) and its index among the parent's children as the file holds
    // them (-1 when it has no element yet: it stands last).

    // The whole map was replaced (open, new map).
    void DocumentReset();
    // The map's file is another (open, new map, save as); empty for none.
    void FileNameChanged(const QString& fileName);
    void SectorLoaded(const clsGalaxyObject::Ptr& sector);
    // The object with its subtree entered the map.
    void ObjectAdded(const clsGalaxyObject::Ptr& parent, int index,
                     const clsGalaxyObject::Ptr& object);
    // The object with its subtree left the map.
    void ObjectRemoved(const clsGalaxyObject::Ptr& object);
    // The object has a new place; its subtree came along.
    void ObjectMoved(const clsGalaxyObject::Ptr& parent, int index,
                     const clsGalaxyObject::Ptr& object);
    void ObjectChanged(const clsGalaxyObject::Ptr& object);
    void ModifiedChanged(bool modified);

private:
    // The one place the flag changes; ModifiedChanged tells of a change.
    void SetModified(bool modified);
    bool Fail(const QString& text);
    // Before a call emits its signals.
    void NextCall() { ++m_callNumber; }
    bool CheckObject(const Ptr& object);
    // Tells of a map read or made anew, unsaved or not, and of its file
    // name when that changed.
    void Replaced(const QString& fileNameBefore, bool modified);
    // Marks the map modified and tells of each changed object.
    void Changed(const std::vector<Ptr>& objects);
    // A sector that the values give a cell must find it free; x and y are
    // the cell it has without them.
    bool MayTakeCell(const Ptr& sector, int32_t x, int32_t y, const Values& values);
    // Writes an object that entered the map and gives it its defaults.
    bool WriteNewObject(const Ptr& object);
    // Ends a create or paste whose object entered the map: a failed one is
    // taken back when asked; what stays takes the values and is signalled.
    // Gives placed.
    bool Settle(const Ptr& object, bool placed, Failed failed, const Values& values);

    std::shared_ptr<clsGalaxyParser> m_parser;
    QString m_lastError;
    // Why the last open failed, so a save of that map can say so.
    QString m_openError;
    gamefiles::FileStamp m_stamp;
    bool m_modified = false;
    uint64_t m_callNumber = 0;
};
