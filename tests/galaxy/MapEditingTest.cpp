/*
 * Tests editing a two-sector map, checking both the in-memory tree (Sectors, objects, Childs,
 * Parent, XMLBookmark) and the exact bytes a save writes. Most tests start from LoadedTwoSectors
 * and compare the saved file with kTwoSectors spliced by Without and InsertedBefore, so any change
 * in layout or indentation fails them. A new object is written in a set order: it is registered
 * with AddObject and added to its parent's Childs before UpdateObjectXML gives it an element. Only
 * then can CreateDefaultObjects write the containers it adds.
 */
#include "GalaxyTestSupport.h"

#include <functional>
#include <vector>

using namespace galaxytest;

namespace {

// kTwoSectors with both sectors read: the first sector's children are
// 7k background, 8k gate, 9k planet, 10k gate (11k container), 12k dock
// (13k container with 14k ware, 15k container); the second's 16k gate, 17k ship.
std::shared_ptr<clsGalaxyParser> LoadedTwoSectors() {
    // Opening reads only the sectors, so each sector needs LoadSectorChildren before its children
    // exist as objects.
    auto document = Open(kTwoSectors);
    for (const Ptr& sector : document->Sectors)
        EXPECT_TRUE(document->LoadSectorChildren(sector)) << Text(document->GetLastError());
    return document;
}

Ptr Find(const clsGalaxyParser& document, int32_t id) {
    // Object keys are the decimal ID followed by 'k', so ID 12 is looked up as "12k".
    return document.objects.find(QString::number(id) + u'k');
}

// Gives the properties in the object's own order as "name=value" pairs, for example "t=6 s=3 r=1";
// values are numbers, printed with std::to_string.
std::string Attributes(const clsGalaxyObject& object) {
    std::string text;
    for (const auto& property : object.NewEnum())
        Append(text, Text(property->Name) + "=" + std::to_string(property->Value));
    return text;
}

// Lists each direct child as "otype/subtype", for example "23/6 23/7 23/5" for a factory's
// containers.
std::string ChildTypes(const clsGalaxyObject& object) {
    std::string text;
    for (const Ptr& child : object.Childs)
        Append(text, std::to_string(child->otype()) + "/" + std::to_string(child->subtype()));
    return text;
}

// The element text from `start` up to and including the end tag that closes it.
std::string ElementAt(const std::string& xml, const std::string& start, const std::string& end) {
    const auto from = xml.find(start);
    // The end is searched from the start tag, so the first matching end text after it is taken.
    const auto to = xml.find(end, from);
    EXPECT_NE(to, std::string::npos);
    return xml.substr(from, to + end.size() - from);
}

// A plain "  </o>" would first match inside the gate's "    </o>" line, so the first sector's end
// is the dock's closing line followed by the sector's own closing tag.
const std::string kFirstSector =
    ElementAt(kTwoSectors, R"(<o t="1" s="0" x="0")", "    </o>\n  </o>");
// The second sector's children are all self-closing, so its first "  </o>" is its own end tag.
const std::string kSecondSector = ElementAt(kTwoSectors, R"(<o t="1" s="0" x="1")", "  </o>");
const std::string kPlanet = R"(<o t="4" s="1" x="5" y="6" z="7"/>)";
const std::string kShip = R"(<o t="7" s="3" x="1" y="1" z="1"/>)";

std::string Without(std::string xml, const std::string& part) {
    // Removes only the first occurrence of the part.
    xml.erase(xml.find(part), part.size());
    return xml;
}

std::string InsertedBefore(std::string xml, const std::string& before, const std::string& part) {
    // Inserts at the first occurrence of `before`.
    xml.insert(xml.find(before), part);
    return xml;
}

} // namespace

TEST(MapEditing, NewFactoryGetsItsDefaultsAndWrittenContainers) {
    const auto document = LoadedTwoSectors();
    // Collections are 1-based, so at(2) is the second sector.
    const Ptr sector = document->Sectors.at(2);
    const Ptr factory = document->NewGalObject(sector);
    factory->Loaded = true;
    factory->Setotype(6);
    factory->Setsubtype(3);
    ASSERT_TRUE(document->AddObject(factory));
    // The factory must be in its parent's Childs before UpdateObjectXML, which writes it as the
    // sector's last child.
    sector->Childs.add(factory, factory->Key());
    ASSERT_TRUE(document->UpdateObjectXML(factory));
    // Because the factory already has an element, the three containers this adds are written under
    // it at once.
    EXPECT_TRUE(document->CreateDefaultObjects(factory));

    EXPECT_EQ(Attributes(*factory), "t=6 s=3 r=1 x=0 y=0 z=0 a=0 b=0 g=0");
    EXPECT_EQ(ChildTypes(*factory), "23/6 23/7 23/5");
    for (const Ptr& container : factory->Childs) {
        EXPECT_TRUE(container->Loaded);
        EXPECT_EQ(document->objects.find(container->Key()), container);
    }
    const std::string factoryElement =
        "<o t=\"6\" s=\"3\" r=\"1\" x=\"0\" y=\"0\" z=\"0\" a=\"0\" b=\"0\" g=\"0\">\n"
        "      <o t=\"23\" s=\"6\"/>\n"
        "      <o t=\"23\" s=\"7\"/>\n"
        "      <o t=\"23\" s=\"5\"/>\n"
        "    </o>";
    // "\n  </o>\n</universe>" is the second sector's closing tag, so the factory is written last
    // in that sector, indented four blanks, with its containers at six.
    EXPECT_EQ(Save(*document),
              InsertedBefore(kTwoSectors, "\n  </o>\n</universe>", "\n    " + factoryElement));
}

TEST(MapEditing, DefaultsDependOnTypeAndPlace) {
    const auto document = LoadedTwoSectors();
    const Ptr sector = document->Sectors.at(2);
    // These containers are never added to the document; they only serve as parents that decide
    // which defaults a ship gets.
    auto container = [&](int32_t group) {
        const Ptr made = document->NewGalObject(sector);
        made->Setotype(23);
        made->Setsubtype(group);
        return made;
    };
    const Ptr product = container(7);
    const Ptr flying = container(9);
    const Ptr station = document->NewGalObject(sector);
    station->Setotype(5);

    struct Case {
        Ptr parent;
        int32_t type;
        std::string attributes;
        std::string children;
    };
    // A ship in container 7 gets only t and s; in container 9 or straight in a sector it gets r
    // and a position; in a dock only r. A dock gets containers 8 and 5, and a sector gets a
    // background.
    const std::vector<Case> cases = {
        {product, 7, "t=7 s=0", ""},
        {flying, 7, "t=7 s=0 r=1 x=0 y=0 z=0", ""},
        {sector, 7, "t=7 s=0 r=1 x=0 y=0 z=0", ""},
        {station, 7, "t=7 s=0 r=1", ""},
        {sector, 4, "t=4 s=0 x=0 y=0 z=0 a=0 b=0 g=0", ""},
        {product, 11, "t=11 s=0", ""},
        {sector, 17, "t=17 s=0 x=0 y=0 z=0 a=0 b=0 g=0 atype=0 aamount=0", ""},
        {sector, 18, "t=18 s=0 r=1 x=0 y=0 z=0 a=0 b=0 g=0 gid=0 gx=0 gy=0 gtid=0", ""},
        {sector, 5, "t=5 s=0 r=1 x=0 y=0 z=0 a=0 b=0 g=0", "23/8 23/5"},
        {nullptr, 1, "t=1 s=0 x=0 y=0 r=1 color=0 ff=0 fc=0 fn=0", "2/0"},
    };
    for (const Case& c : cases) {
        const Ptr object = document->NewGalObject(c.parent);
        object->Setotype(c.type);
        object->Setsubtype(0);
        // The expected text shows x=0 y=0 although 5 and 6 are set here, so the sector's defaults
        // replace its coordinates.
        if (c.type == 1) {
            object->Setx(5);
            object->Sety(6);
        }
        EXPECT_TRUE(document->CreateDefaultObjects(object));
        EXPECT_EQ(Attributes(*object), c.attributes) << "type " << c.type;
        EXPECT_EQ(ChildTypes(*object), c.children) << "type " << c.type;
    }
}

TEST(MapEditing, ContainersOfAnUnwrittenSectorWaitForItsElement) {
    const auto document = LoadedTwoSectors();
    const Ptr sector = document->NewGalObject(nullptr);
    sector->Setotype(1);
    // The call still returns true, but it records an error, because an unwritten sector has no
    // element to hold its containers.
    EXPECT_TRUE(document->CreateDefaultObjects(sector));
    EXPECT_TRUE(StartsWith(Text(document->GetLastError()),
                           "Error while creating default objects:\nUnable to select parent's "
                           "bookmark: "));
    ASSERT_TRUE(document->AddObject(sector));
    // Adding the same object a second time is refused.
    EXPECT_FALSE(document->AddObject(sector));
    ASSERT_TRUE(document->UpdateObjectXML(sector));
    // Once the sector has an element, the pending background child is written too and gets a
    // bookmark.
    EXPECT_GT(Child(sector, 1)->XMLBookmark, 0);
    // The new sector also defaults to 0,0, yet the lookup gives the sector that came first in
    // Sectors.
    EXPECT_EQ(document->FindSector(0, 0), document->Sectors.at(1));
    EXPECT_EQ(document->FindSector(1, 0), document->Sectors.at(2));
    EXPECT_EQ(document->FindSector(2, 0), nullptr);
}

TEST(MapEditing, DeletingASectorTakesItsSubtreeOutOfMapAndFile) {
    const auto document = LoadedTwoSectors();
    const Ptr first = document->Sectors.at(1);
    const Ptr dock = Find(*document, 12);
    ASSERT_TRUE(document->DeleteObject(first)) << Text(document->GetLastError());
    EXPECT_EQ(Keys(document->Sectors), "5k");
    // Only the second sector and its two children stay registered; the whole first subtree is
    // gone.
    EXPECT_EQ(Keys(document->objects), "5k 16k 17k");
    // The removed subtree keeps no bookmark of elements that are gone.
    EXPECT_EQ(first->XMLBookmark, 0);
    EXPECT_EQ(dock->XMLBookmark, 0);
    // This is the ware 14k, inside the dock's first container.
    EXPECT_EQ(Child(Child(dock, 1), 1)->XMLBookmark, 0);
    // Parent links inside the removed subtree are kept.
    EXPECT_EQ(dock->Parent.lock(), first);
    // Removing the trailing "\n  " also takes away the indentation that stood before the next
    // sector.
    EXPECT_EQ(Save(*document), Without(kTwoSectors, kFirstSector + "\n  "));
}

TEST(MapEditing, DeletingObjectsWithAndWithoutElement) {
    const auto document = LoadedTwoSectors();
    const Ptr sector = document->Sectors.at(2);
    const Ptr unsaved = document->NewGalObject(sector);
    unsaved->Setotype(4);
    document->AddObject(unsaved);
    sector->Childs.add(unsaved, unsaved->Key());
    // An object without an element is removed from the model alone, so the saved file is
    // unchanged.
    EXPECT_TRUE(document->DeleteObject(unsaved));
    EXPECT_EQ(unsaved->Parent.lock(), nullptr);
    EXPECT_FALSE(document->objects.contains(unsaved->Key()));
    EXPECT_EQ(Keys(sector->Childs), "16k 17k");
    EXPECT_EQ(Save(*document), kTwoSectors);

    // When the element cannot be removed, the map stays as it was.
    const Ptr ship = Find(*document, 17);
    // A bookmark that points at no element makes removing the element fail before anything in the
    // model changes.
    ship->XMLBookmark = 9999;
    EXPECT_FALSE(document->DeleteObject(ship));
    EXPECT_EQ(Text(document->GetLastError()), "Unable to select object bookmark.");
    EXPECT_EQ(Keys(sector->Childs), "16k 17k");
    EXPECT_TRUE(document->objects.contains("17k"));
    EXPECT_EQ(ship->Parent.lock(), sector);
}

TEST(MapEditing, RefusedMovesChangeNothing) {
    const auto document = LoadedTwoSectors();
    const Ptr first = document->Sectors.at(1);
    const Ptr second = document->Sectors.at(2);
    const Ptr planet = Find(*document, 9);
    const Ptr dock = Find(*document, 12);
    // Has neither a parent nor sector type, so it can take part in no move.
    const Ptr orphan = document->CreateGalObject(nullptr);
    orphan->Setotype(4);
    // Listed in Childs but never written, so it has no valid bookmark.
    const Ptr unsaved = document->NewGalObject(first);
    unsaved->Setotype(4);
    first->Childs.add(unsaved, unsaved->Key());

    struct Case {
        Ptr object;
        Ptr target;
        bool asChild;
        std::string error;
    };
    // Moving a sector beside a non-sector is refused as inserting a sector as a child, and moving
    // a dock next to its own ware is refused like moving it into its container.
    const std::vector<Case> cases = {
        {planet, planet, false, "Node and target are the same object."},
        {orphan, planet, false, "Object does not have parent and it is not sector."},
        {planet, orphan, true, "Object does not have parent and it is not sector."},
        {first, second, true, "Cannot insert sector as child."},
        {first, planet, false, "Cannot insert sector as child."},
        {planet, second, false, "Cannot add non-sector as siblink of sector."},
        {dock, Child(dock, 1), true, "Cannot move an object into its own subtree."},
        {dock, Child(Child(dock, 1), 1), false, "Cannot move an object into its own subtree."},
        {unsaved, planet, false, "Invalid bookmark."},
        {planet, unsaved, false, "Invalid bookmark."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(document->MoveObject(c.object, c.target, c.asChild));
        EXPECT_EQ(Text(document->GetLastError()), c.error);
    }
    EXPECT_EQ(Keys(document->Sectors), "1k 5k");
    EXPECT_EQ(Keys(first->Childs), "7k 8k 9k 10k 12k " + Text(unsaved->Key()));
    EXPECT_EQ(dock->Parent.lock(), first);
    // The unsaved child is taken out so that the save can be compared with the unchanged file.
    first->Childs.remove(unsaved->Key());
    EXPECT_EQ(Save(*document), kTwoSectors);
}

TEST(MapEditing, MovesSectorsAndObjectsInModelAndFile) {
    const auto document = LoadedTwoSectors();
    const Ptr first = document->Sectors.at(1);
    const Ptr second = document->Sectors.at(2);
    // With asChild false the sector is placed before its target, both in Sectors and in the file.
    ASSERT_TRUE(document->MoveObject(second, first, false)) << Text(document->GetLastError());
    EXPECT_EQ(Keys(document->Sectors), "5k 1k");
    // The sector leaves its line and stands on one of its own before the other.
    EXPECT_EQ(Save(*document), InsertedBefore(Without(kTwoSectors, "  " + kSecondSector + "\n"),
                                              kFirstSector, kSecondSector + "\n  "));
}

TEST(MapEditing, MovedObjectStandsBeforeItsTargetInTheFileButLastInChilds) {
    const auto document = LoadedTwoSectors();
    const Ptr second = document->Sectors.at(2);
    const Ptr planet = Find(*document, 9);
    // Placed before the ship in the file, but appended last to the second sector's Childs.
    ASSERT_TRUE(document->MoveObject(planet, Find(*document, 17), false));
    EXPECT_EQ(planet->Parent.lock(), second);
    EXPECT_EQ(Keys(second->Childs), "16k 17k 9k");
    EXPECT_EQ(Keys(document->Sectors.at(1)->Childs), "7k 8k 10k 12k");
    // A move leaves the object clean; only its element is relocated.
    EXPECT_FALSE(planet->Dirty);
    const std::string line = "    " + kPlanet + "\n";
    const std::string moved = InsertedBefore(Without(kTwoSectors, line), kShip, kPlanet + "\n    ");
    EXPECT_EQ(Save(*document), moved);

    // With asChild true the planet becomes the first sector's last child, just before that
    // sector's closing tag.
    ASSERT_TRUE(document->MoveObject(planet, document->Sectors.at(1), true));
    EXPECT_EQ(Keys(document->Sectors.at(1)->Childs), "7k 8k 10k 12k 9k");
    EXPECT_EQ(Save(*document),
              InsertedBefore(Without(moved, line), "  </o>\n  <o t=\"1\" s=\"0\" x=\"1\"", line));
}

TEST(MapEditing, PastedSectorGetsNewIDsThroughout) {
    const auto document = LoadedTwoSectors();
    const Ptr first = document->Sectors.at(1);
    const Ptr second = document->Sectors.at(2);
    // A deep copy, detached and unwritten, whose objects get new IDs above the highest one loaded
    // (17).
    const Ptr copy = first->Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent.lock(), nullptr);
    EXPECT_EQ(copy->XMLBookmark, 0);
    EXPECT_TRUE(copy->Loaded);
    EXPECT_TRUE(copy->Dirty);
    EXPECT_EQ(Attributes(*copy), Attributes(*first));
    EXPECT_FALSE(document->Sectors.contains(copy->Key()));
    // Walks both trees together, checking that each copied child points back to its copied parent.
    std::function<void(const Ptr&, const Ptr&)> same = [&](const Ptr& original, const Ptr& made) {
        EXPECT_GT(made->ID, 17);
        EXPECT_EQ(document->objects.find(made->Key()), made);
        EXPECT_EQ(Attributes(*made), Attributes(*original));
        ASSERT_EQ(made->Childs.count(), original->Childs.count());
        for (int i = 1; i <= made->Childs.count(); ++i) {
            EXPECT_EQ(Child(made, i)->Parent.lock(), made);
            same(Child(original, i), Child(made, i));
        }
    };
    same(first, copy);

    // The copy must be in Sectors before UpdateObjectXML writes it as the universe's last sector.
    document->Sectors.add(copy, copy->Key());
    ASSERT_TRUE(document->UpdateObjectXML(copy));
    ASSERT_TRUE(document->MoveObject(copy, second, false));
    EXPECT_EQ(Keys(document->Sectors), "1k " + Text(copy->Key()) + " 5k");
    // Rewritten from stored values: x=" 12 " becomes x="12", y="2.5" becomes y="2", and the
    // comment before the planet is dropped.
    const std::string copied = R"(<o t="1" s="0" x="0" y="0" r="1" color="1193046">
    <o t="2" s="0"/>
    <o t="18" s="0" gid="0" gx="1" gy="0" x="12" y="2"/>
    <o t="4" s="1" x="5" y="6" z="7"/>
    <o t="18" s="1" gid="1" gx="0" gy="1">
      <o t="23" s="9"/>
    </o>
    <o t="5" s="0" x="1">
      <o t="23" s="8">
        <o t="11" s="2" n="7"/>
      </o>
      <o t="23" s="5"/>
    </o>
  </o>)";
    // The copy was written last in the universe, its children a level deeper
    // on lines of their own, then moved before the second sector.
    EXPECT_EQ(Save(*document), InsertedBefore(kTwoSectors, kSecondSector, copied + "\n  "));
}

TEST(MapEditing, ACopyPlacedAfterASaveIsWrittenWithItsAttributes) {
    const auto document = LoadedTwoSectors();
    const Ptr planet = Find(*document, 9);
    const Ptr copy = planet->Copy();
    ASSERT_NE(copy, nullptr);
    // The save clears the copy's Dirty flag even though the copy is not yet part of the tree.
    Save(*document);
    EXPECT_FALSE(copy->Dirty);
    const Ptr sector = document->Sectors.at(2);
    copy->Parent = sector;
    sector->Childs.add(copy, copy->Key());
    // Though clean, the copy is written with all its attributes once it is placed.
    ASSERT_TRUE(document->UpdateObjectXML(copy));
    EXPECT_EQ(Save(*document),
              InsertedBefore(kTwoSectors, "\n  </o>\n</universe>", "\n    " + kPlanet));
}

TEST(MapEditing, CopyingAnUnreadSectorReadsItFirst) {
    const auto document = Open(kTwoSectors);
    const Ptr first = document->Sectors.at(1);
    // The sector's children are not read yet; Copy reads them first, so the copy holds all five.
    const Ptr copy = first->Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(first->Loaded);
    EXPECT_EQ(ChildTypes(*copy), "2/0 18/0 4/1 18/1 5/0");
}
