/*
 * Tests GalaxyDocument, the editing layer over the parsed universe map. Every test opens the
 * two-sector map kTwoSectors, which starts unmodified, and then checks that each edit either
 * succeeds, marks the document modified and signals afterwards, or is refused with a reason in
 * LastError and leaves objects, signals and the modified flag untouched. Recorder turns every
 * signal into one string, so tests can compare both the order and the places that signals report.
 * Sectors are reached by their 1-based position in Sectors, and children by their position under a
 * parent.
 */
#include "GalaxyTestSupport.h"

#include "galaxy/GalaxyDocument.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "support/DocumentCalls.h"

#include <string>
#include <utility>
#include <vector>

using namespace galaxytest;

namespace {

// Every signal of the document, as "name:key" in the order emitted.
struct Recorder {
    // Connects one lambda per document signal. Each entry names the signal and the object's key;
    // for signals that place an object, the entry also gives the parent's key and the index.
    explicit Recorder(GalaxyDocument& document) {
        // Builds handlers for the signals that carry only the object.
        auto add = [this](const char* name) {
            return [this, name](const Ptr& object) {
                Append(events, std::string(name) + ":" + Text(object->Key()));
            };
        };
        QObject::connect(&document, &GalaxyDocument::DocumentReset,
                         [this] { Append(events, "reset"); });
        QObject::connect(&document, &GalaxyDocument::SectorLoaded, add("loaded"));
        // Builds handlers for the added and moved signals; a parent of null means top level and is
        // written "top", as for a pasted sector.
        auto placed = [this](const char* name) {
            return [this, name](const Ptr& parent, int index, const Ptr& object) {
                Append(events, std::string(name) + ":" + Text(object->Key()) + "@" +
                                   (parent ? Text(parent->Key()) : std::string("top")) + "/" +
                                   std::to_string(index));
            };
        };
        QObject::connect(&document, &GalaxyDocument::ObjectAdded, placed("added"));
        QObject::connect(&document, &GalaxyDocument::ObjectRemoved, add("removed"));
        QObject::connect(&document, &GalaxyDocument::ObjectMoved, placed("moved"));
        QObject::connect(&document, &GalaxyDocument::ObjectChanged, add("changed"));
    }
    // The entries are joined by Append; the expected strings show them separated by spaces.
    std::string events;
};

class GalaxyDocumentTest : public testing::Test {
protected:
    // The galaxy tables are filled before the map is opened. The unmodified check gives every test
    // a clean flag to compare against.
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        ASSERT_TRUE(document.Open(WriteMap(kTwoSectors))) << Text(document.LastError());
        ASSERT_FALSE(document.Modified());
    }
    // Objects are keyed by their id followed by "k", so sector id 1 is "1k".
    Ptr Object(int id) const { return document.parser()->objects.find(QString::number(id) + "k"); }
    Ptr Sector(int position) const { return document.parser()->Sectors.at(position); }

    GalaxyDocument document;
};

// Type 6 with subtype 0 fills the defaults below. The sector is read before the object is added,
// so "loaded" comes first in the signals.
TEST_F(GalaxyDocumentTest, NewFactoryGetsItsDefaultsAndLoadsItsSectorFirst) {
    Recorder recorder(document);
    const Ptr sector = Sector(1);
    auto factory = document.parser()->NewGalObject(sector);
    factory->Setsubtype(0);
    factory->Setotype(6);
    ASSERT_TRUE(document.AddNewObject(factory)) << Text(document.LastError());
    EXPECT_TRUE(sector->Loaded);
    EXPECT_EQ(Child(sector, sector->Childs.count()), factory);
    std::string names;
    for (const auto& property : factory->NewEnum())
        Append(names, Text(property->Name));
    EXPECT_EQ(names, "s t r x y z a b g");
    EXPECT_EQ(factory->Childs.count(), 3);
    EXPECT_TRUE(document.Modified());
    EXPECT_TRUE(StartsWith(recorder.events, "loaded:1k added:"));
}

// Type 1 is a sector, as the sector's otype in the test below shows, so placing it under a sector
// is refused.
TEST_F(GalaxyDocumentTest, ASectorIsNeverPlacedInsideAnObject) {
    auto nested = document.parser()->NewGalObject(Sector(1));
    nested->Setotype(1);
    EXPECT_FALSE(document.AddNewObject(nested));
    EXPECT_EQ(Text(document.LastError()), "A sector cannot be placed inside another object.");
    EXPECT_FALSE(document.Contains(nested));
}

// Codes the map format leaves unnamed, and codes beyond it, are no type.
TEST_F(GalaxyDocumentTest, AnObjectOfAnUndefinedTypeIsNeverMade) {
    // The refusal comes before the parent sector is read: the document stays unmodified and sector
    // 1 stays unloaded.
    for (const int32_t type : {19, 22, 0, 24}) {
        auto made = document.parser()->NewGalObject(Sector(1));
        made->Setotype(type);
        EXPECT_FALSE(document.AddNewObject(made)) << type;
        EXPECT_EQ(Text(document.LastError()),
                  "Object type " + std::to_string(type) + " is not defined.");
        EXPECT_FALSE(document.Contains(made)) << type;
    }
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(Sector(1)->Loaded);
}

// Deleting the sector also removes the planet it holds, so the planet cannot be pasted afterwards,
// and the counts show that nothing was added.
TEST_F(GalaxyDocumentTest, PasteOfADeletedObjectChangesNothing) {
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    const Ptr first = Sector(1);
    const Ptr planet = Child(first, 3);
    ASSERT_EQ(planet->otype(), 4);
    const Ptr second = Sector(2);
    ASSERT_TRUE(document.LoadSector(second));
    const Ptr ship = Child(second, 2);
    ASSERT_TRUE(document.DeleteObject(first)) << Text(document.LastError());
    EXPECT_FALSE(document.Contains(planet));

    const int sectors = document.parser()->Sectors.count();
    const int objects = document.parser()->objects.count();
    EXPECT_EQ(document.PasteObject(planet, ship), nullptr);
    EXPECT_EQ(Text(document.LastError()), "The copied object is no longer part of the map.");
    EXPECT_EQ(document.parser()->Sectors.count(), sectors);
    EXPECT_EQ(document.parser()->objects.count(), objects);
}

// A gate cannot be pasted with a sector as its target, and a sector cannot be pasted under a gate.
TEST_F(GalaxyDocumentTest, PasteRefusalsAndAPastedSector) {
    const Ptr first = Sector(1);
    const Ptr gate = Child(first, 1);
    EXPECT_EQ(document.PasteObject(gate, first), nullptr);
    EXPECT_EQ(Text(document.LastError()), "Cannot paste non-sector object as siblink of sector.");
    EXPECT_EQ(document.PasteObject(first, gate), nullptr);
    EXPECT_EQ(Text(document.LastError()), "Cannot paste sector as a child.");

    Recorder recorder(document);
    const std::string target = Text(Sector(2)->Key());
    const Ptr copy = document.PasteObject(first, Sector(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(document.LastError().isEmpty()) << Text(document.LastError());
    // The pasted copy takes the target's position, so the former second sector moves back to
    // third.
    EXPECT_EQ(Sector(2), copy);
    EXPECT_EQ(copy->Childs.count(), 5);
    // The copied sector was read first, so the windows rebuild its gates.
    EXPECT_TRUE(StartsWith(recorder.events, "loaded:" + target + " loaded:1k added:"))
        << recorder.events;
}

// A sector given a cell, moved there or added or pasted there, must find it
// on the grid and free of other sectors: the document refuses the rest,
// whoever asks, and changes nothing.
TEST_F(GalaxyDocumentTest, ASectorGoesOnlyToAFreeCellOfTheGrid) {
    // The grid spans x from 0 to 19 and y from 0 to 14.
    const std::string offGrid = "Allowed coordinates values are X<0; 19>, Y<0; 14>";
    struct Case {
        int32_t x;
        int32_t y;
        std::string why;
    };
    // One case is a cell already taken by the second sector, and four cases lie one step past each
    // edge of the grid.
    const std::vector<Case> cases = {{1, 0, "Another sector stands on cell (1, 0)."},
                                     {20, 0, offGrid},
                                     {-1, 3, offGrid},
                                     {0, 15, offGrid},
                                     {19, -1, offGrid}};
    const Ptr first = Sector(1);
    const int objects = document.parser()->objects.count();
    Recorder recorder(document);
    // Every case is tried three ways: moving the existing sector, adding a new one, and pasting a
    // copy with the cell given as values. Each refusal must give the same reason.
    for (const auto& [x, y, why] : cases) {
        const std::string cell = std::to_string(x) + ", " + std::to_string(y);
        const GalaxyDocument::Values values = {{"x", x}, {"y", y}};
        EXPECT_FALSE(document.MoveSector(first, x, y)) << cell;
        EXPECT_EQ(Text(document.LastError()), why) << cell;
        const Ptr made = document.parser()->NewGalObject(nullptr);
        made->Setotype(1);
        EXPECT_FALSE(document.AddNewObject(made, GalaxyDocument::Failed::KeepObject, values))
            << cell;
        EXPECT_EQ(Text(document.LastError()), why) << cell;
        EXPECT_EQ(document.PasteObject(first, nullptr, GalaxyDocument::Failed::KeepObject, values),
                  nullptr)
            << cell;
        EXPECT_EQ(Text(document.LastError()), why) << cell;
    }
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(first->y(), 0);
    EXPECT_EQ(document.parser()->Sectors.count(), 2);
    EXPECT_EQ(document.parser()->objects.count(), objects);
    EXPECT_EQ(recorder.events, "");
    EXPECT_FALSE(document.Modified());

    // Its own cell changes nothing; a free cell of the grid takes it.
    EXPECT_TRUE(document.MoveSector(first, 0, 0));
    EXPECT_EQ(recorder.events, "");
    // The far corner (19, 14) is the last valid cell.
    EXPECT_TRUE(document.MoveSector(first, 19, 14)) << Text(document.LastError());
    EXPECT_EQ(first->x(), 19);
}

// Each call leaves the reason it was refused, and a call that is made clears
// the reason a call before it left; the flag follows the first change and
// the save.
TEST_F(GalaxyDocumentTest, EachCallLeavesItsOwnReason) {
    // ExpectCalls runs the entries in order. Each entry gives a call, the modified flag expected
    // after it, and the reason expected in LastError, where an empty reason means the call cleared
    // the earlier one.
    const Ptr first = Sector(1);
    const Ptr second = Sector(2);
    testsupport::ExpectCalls(
        document, {{"a sector's type", [&] { return document.SetProperty(first, "t", 4); }, false,
                    "You cannot change type of object \"sector\"."},
                   {"a value", [&] { return document.SetProperty(first, "color", 5); }, true, ""},
                   {"a sector's cell removed", [&] { return document.RemoveProperty(first, "x"); },
                    true, "The type and the cell of a sector cannot be removed."},
                   {"a sector read", [&] { return document.LoadSector(first); }, true, ""},
                   {"a move onto a taken cell", [&] { return document.MoveSector(first, 1, 0); },
                    true, "Another sector stands on cell (1, 0)."},
                   {"a move", [&] { return document.MoveSector(first, 3, 3); }, true, ""},
                   {"a gate pasted beside a sector",
                    [&] { return document.PasteObject(Child(first, 2), second) != nullptr; }, true,
                    "Cannot paste non-sector object as siblink of sector."},
                   {"a sector removed", [&] { return document.DeleteObject(second); }, true, ""},
                   {"the removed sector removed", [&] { return document.DeleteObject(second); },
                    true, "The object is no longer part of the map."},
                   {"saved",
                    [&] {
                        // A successful save clears the modified flag, which is why the last entry
                        // expects false.
                        return document.Save(PathOf("saved.xml"), 1,
                                             gamefiles::Overwrite::Nothing) ==
                               gamefiles::SaveResult::Saved;
                    },
                    false, ""}});
}

TEST_F(GalaxyDocumentTest, UnchangedValuesChangeNothing) {
    const Ptr first = Sector(1);
    // The flag is cleared by hand, so the checks see only what the calls below set.
    first->Dirty = false;
    Recorder recorder(document);
    // Setting x to the value it already holds, and removing a property the sector does not have,
    // both succeed without marking anything.
    EXPECT_TRUE(document.SetProperty(first, "x", 0));
    EXPECT_TRUE(document.RemoveProperty(first, "n"));
    EXPECT_FALSE(first->Dirty);
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.SetProperty(first, "color", 5));
    EXPECT_TRUE(first->Dirty);
    EXPECT_TRUE(document.Modified());
}

TEST_F(GalaxyDocumentTest, ASectorKeepsItsTypeAndCell) {
    const Ptr first = Sector(1);
    // The refusal also covers "Y", written in capitals.
    for (const char* name : {"t", "x", "Y"}) {
        EXPECT_FALSE(document.RemoveProperty(first, name)) << name;
        EXPECT_EQ(Text(document.LastError()),
                  "The type and the cell of a sector cannot be removed.");
    }
    EXPECT_FALSE(document.RemoveCoordinates(first));
    EXPECT_NE(first->Property("x"), nullptr);
    EXPECT_FALSE(document.SetProperty(first, "t", 4));
    EXPECT_EQ(first->otype(), 1);
}

TEST_F(GalaxyDocumentTest, CoordinatesAreAddedInOrderAndRemoved) {
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    const Ptr background = Child(Sector(1), 1);
    // The background already has t and s. The y given here keeps its place, and AddCoordinates
    // appends the missing x and z after it.
    background->AddProperty("y", 4);
    EXPECT_TRUE(document.AddCoordinates(background));
    std::string names;
    for (const auto& property : background->NewEnum())
        Append(names, Text(property->Name));
    EXPECT_EQ(names, "t s y x z");
    // All three coordinates go, leaving the two properties the object started with.
    EXPECT_TRUE(document.RemoveCoordinates(background));
    EXPECT_EQ(background->Property("y"), nullptr);
    EXPECT_EQ(background->PropertyCount(), 2);
}

TEST_F(GalaxyDocumentTest, SavingAMapThatFailedToReadSaysWhy) {
    // A file without a universe element fails to open, and a later save writes nothing and repeats
    // the reason the open failed.
    EXPECT_FALSE(document.Open(WriteMap("<map/>", "bad.xml")));
    EXPECT_TRUE(StartsWith(Text(document.LastError()), "Cannot find tag 'universe' in file."));
    EXPECT_EQ(document.Save(PathOf("out.xml"), 1, gamefiles::Overwrite::Nothing),
              gamefiles::SaveResult::NotWritten);
    EXPECT_TRUE(StartsWith(Text(document.LastError()),
                           "The map could not be read, so it cannot be saved:\nCannot find tag"));
}

// Each change is signalled once it is made; a placed object comes with its
// place among its siblings as the file holds them, where Childs keeps an
// object moved before a sibling last.
TEST_F(GalaxyDocumentTest, ChangesAreSignalledAfterwardsWithThePlaceInTheFile) {
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    const Ptr first = Sector(1);
    const Ptr gate = Child(first, 2);
    const Ptr planet = Child(first, 3);
    const Ptr dock = Child(first, 5);
    Recorder recorder(document);
    // The false argument places the planet beside the gate rather than inside it. The file holds
    // the planet before the gate, at index 1, while Childs puts it last.
    ASSERT_TRUE(document.MoveObject(planet, gate, false));
    EXPECT_EQ(Child(first, first->Childs.count()), planet);
    const Ptr copy = document.PasteObject(gate, planet);
    ASSERT_TRUE(copy) << Text(document.LastError());
    const Ptr sector = document.PasteObject(first, Sector(2));
    ASSERT_TRUE(sector) << Text(document.LastError());
    const Ptr made = document.parser()->NewGalObject(first);
    made->Setotype(4);
    ASSERT_TRUE(document.AddNewObject(made));
    ASSERT_TRUE(document.MoveObject(planet, dock, true));
    EXPECT_EQ(planet->Parent.lock(), dock);
    ASSERT_TRUE(document.DeleteObject(dock));
    EXPECT_FALSE(document.Contains(planet));
    const std::string at = "@" + Text(first->Key()) + "/";
    // The pasted sector's target, now the third sector, is read before the copy is added. The
    // deleted dock gives a single removed signal even though the planet inside it goes too.
    EXPECT_EQ(recorder.events,
              "moved:" + Text(planet->Key()) + at + "1 added:" + Text(copy->Key()) + at +
                  "1 loaded:" + Text(Sector(3)->Key()) + " added:" + Text(sector->Key()) +
                  "@top/1 added:" + Text(made->Key()) + at + "6 moved:" + Text(planet->Key()) +
                  "@" + Text(dock->Key()) + "/2 removed:" + Text(dock->Key()));
}

// The coordinates the object has, as "x=1 z=2".
std::string Coordinates(const Ptr& object) {
    // Lists only the axes the object has, in x, y, z order.
    std::string text;
    for (const char* name : {"x", "y", "z"})
        if (const auto property = object->Property(name))
            Append(text, std::string(name) + "=" + std::to_string(property->Value));
    return text;
}

TEST_F(GalaxyDocumentTest, AFailedCreateOrPasteIsTakenBackWhenAsked) {
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    const Ptr first = Sector(1);
    const Ptr planet = Child(first, 3);
    const int children = first->Childs.count();
    const int objects = document.parser()->objects.count();
    ASSERT_FALSE(document.Modified());
    Recorder recorder(document);

    // The copy is written, then cannot be placed before its original.
    const int32_t planetBookmark = std::exchange(planet->XMLBookmark, 987654);
    EXPECT_EQ(document.PasteObject(planet, planet, GalaxyDocument::Failed::TakeBack), nullptr);
    EXPECT_FALSE(document.LastError().isEmpty());
    planet->XMLBookmark = planetBookmark;
    // The new object cannot be written at all.
    const int32_t sectorBookmark = std::exchange(first->XMLBookmark, 987654);
    const Ptr made = document.parser()->NewGalObject(first);
    made->Setotype(4);
    EXPECT_FALSE(document.AddNewObject(made, GalaxyDocument::Failed::TakeBack));
    EXPECT_TRUE(
        StartsWith(Text(document.LastError()), "Error while updating ojbect state in XML:\n"));
    first->XMLBookmark = sectorBookmark;

    EXPECT_EQ(first->Childs.count(), children);
    EXPECT_EQ(document.parser()->objects.count(), objects);
    EXPECT_EQ(recorder.events, "");
    EXPECT_FALSE(document.Modified());
    // The saved text equals the original map text, so nothing written by the taken-back paste
    // remains in the file.
    EXPECT_EQ(Save(*document.parser()), kTwoSectors) << "the written copy left the file again";
}

TEST_F(GalaxyDocumentTest, MovedPositionsAddOnlyTheAxesTheyTookOffZero) {
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    const Ptr gate = Child(Sector(1), 2);
    const Ptr planet = Child(Sector(1), 3);
    const Ptr dock = Child(Sector(1), 5);
    ASSERT_EQ(Coordinates(gate), "x=12 y=2");
    ASSERT_EQ(Coordinates(planet), "x=5 y=6 z=7");
    ASSERT_EQ(Coordinates(dock), "x=1");
    Recorder recorder(document);
    // The dock gains z=3 but not y, since only z moved off zero. The gate keeps the y it already
    // had, now 0, and gains no z. The planet is given its current position, so it is not changed.
    ASSERT_TRUE(
        document.WriteBackPositions({{dock, 10, 0, 3}, {planet, 5, 6, 7}, {gate, 1, 0, 0}}));
    EXPECT_EQ(Coordinates(dock), "x=10 z=3");
    EXPECT_EQ(Coordinates(gate), "x=1 y=0");
    EXPECT_EQ(Coordinates(planet), "x=5 y=6 z=7");
    // The signals follow the order in the list, and only after every position has been written.
    EXPECT_EQ(recorder.events, "changed:" + Text(dock->Key()) + " changed:" + Text(gate->Key()))
        << "one signal per changed object, after all were written";

    // With one object gone, none is written.
    ASSERT_TRUE(document.DeleteObject(planet));
    // Because the planet is gone, the whole call is refused and the dock keeps the position it
    // had.
    EXPECT_FALSE(document.WriteBackPositions({{dock, 0, 0, 0}, {planet, 1, 1, 1}}));
    EXPECT_EQ(Coordinates(dock), "x=10 z=3");
}

TEST_F(GalaxyDocumentTest, GatesLinkOneWayOrBothWaysAndRefuseWhole) {
    ASSERT_TRUE(document.LoadSector(Sector(1)));
    ASSERT_TRUE(document.LoadSector(Sector(2)));
    const Ptr near = Child(Sector(1), 4); // gid 1, leads to (0, 1)
    const Ptr far = Child(Sector(2), 1);  // leads to (0, 0)
    // These calls run before the Recorder exists, so their signals are not recorded. Moving sector
    // 1 to (3, 2) sets the cell that a gate leading into it gets.
    ASSERT_TRUE(document.SetProperty(far, "gid", 4));
    ASSERT_TRUE(document.SetProperty(Sector(1), "x", 3));
    ASSERT_TRUE(document.SetProperty(Sector(1), "y", 2));
    auto link = [](const Ptr& gate) {
        return std::to_string(gate->NamedProperty("gx")) + "," +
               std::to_string(gate->NamedProperty("gy")) + " gtid " +
               (gate->Property("gtid") ? std::to_string(gate->NamedProperty("gtid")) : "-");
    };
    Recorder recorder(document);
    // A one-way link writes the far gate's gx and gy from the near gate's sector and its gtid from
    // the near gate's gid. The near gate is left as it was.
    ASSERT_TRUE(document.LinkGates(far, near, false)) << Text(document.LastError());
    EXPECT_EQ(link(far), "3,2 gtid 1");
    EXPECT_EQ(link(near), "0,1 gtid -");
    // The far gate already holds these values, so linking both ways changes only the near gate,
    // which gets the second sector's cell and gtid 4.
    ASSERT_TRUE(document.LinkGates(far, near, true));
    EXPECT_EQ(link(near), "1,0 gtid 4");
    EXPECT_EQ(recorder.events, "changed:" + Text(far->Key()) + " changed:" + Text(near->Key()))
        << "one signal per gate that changed";

    const Ptr gone = Child(Sector(1), 2);
    // A deleted gate is used to test refusals from either side of the link.
    ASSERT_TRUE(document.DeleteObject(gone));
    recorder.events.clear();
    const struct {
        Ptr gate, target;
        std::string error;
    } refusals[] = {{near, near, "You are trying to link the gate to itself!"},
                    {far, gone, "The object is no longer part of the map."},
                    {gone, far, "The object is no longer part of the map."}};
    for (const auto& refusal : refusals) {
        EXPECT_FALSE(document.LinkGates(refusal.gate, refusal.target, true));
        EXPECT_EQ(Text(document.LastError()), refusal.error);
    }
    // The refused calls leave both gates' links and the recorded signals as they were.
    EXPECT_EQ(link(far), "3,2 gtid 1");
    EXPECT_EQ(link(near), "1,0 gtid 4");
    EXPECT_EQ(recorder.events, "");
}

} // namespace
