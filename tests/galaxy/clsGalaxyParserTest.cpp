/*
 * Tests of opening, loading and saving whole maps through clsGalaxyParser. An open reads each
 * sector and, of its children, only the gates (type 18) with their subtrees. LoadSectorChildren
 * later reads all of a sector's children under new IDs and drops the first-pass gates from the
 * index. A save writes untouched elements byte for byte and rewrites only changed ones, plain or
 * packed. Failed opens, loads and saves put a reason in GetLastError, and the tests check what
 * each failure leaves behind.
 */
#include "GalaxyTestSupport.h"

#include <vector>

using namespace galaxytest;

namespace {

// Replaces the first occurrence of from. A missing one fails the test, and the text comes back
// unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(clsGalaxyParser, OpensSectorsWithTheirGatesOnlyNumberedInReadOrder) {
    const auto document = Open(kTwoSectors);
    EXPECT_TRUE(document->Good);
    EXPECT_EQ(document->FileName, PathOf("map.xml"));
    EXPECT_EQ(Text(document->Namespace), "XUNIVERS.xsd");
    // IDs follow read order: sector 1, its gates 2 and 3, 3's child 4, then sector 5 and the
    // object 6 read with it.
    EXPECT_EQ(Keys(document->Sectors), "1k 5k");
    // An object enters the index once its subtree is read.
    EXPECT_EQ(Keys(document->objects), "1k 2k 4k 3k 5k 6k");

    const Ptr first = document->Sectors.at(1);
    // Index counts sectors from 0 in file order, while Sectors.at counts from 1.
    EXPECT_EQ(first->Index, 0);
    EXPECT_EQ(document->Sectors.at(2)->Index, 1);
    // A sector is not Loaded after the open, but the gates read with it are. The parent link is
    // weak, so it is locked for the comparison.
    EXPECT_FALSE(first->Loaded);
    EXPECT_FALSE(first->Dirty);
    EXPECT_EQ(Keys(first->Childs), "2k 3k");
    const Ptr gate = Child(first, 1);
    EXPECT_EQ(gate->Parent.lock(), first);
    EXPECT_TRUE(gate->Loaded);
    EXPECT_EQ(gate->x(), 12);
    EXPECT_EQ(gate->y(), 2);
    EXPECT_EQ(Keys(Child(first, 2)->Childs), "4k");
}

TEST(clsGalaxyParser, AGateIsFoundAtOpenHoweverItsTypeIsWritten) {
    // The type of each child of the one sector, and whether it is a gate.
    const std::vector<std::pair<std::string, bool>> types = {
        {"18", true},   {"018", true},   {"18.0", true}, {" 18 ", true},
        {"+18", true},  {"1.8e1", true}, {"17.6", true}, {"1", false},
        {"8", false},   {"180", false},  {"118", false}, {"-18", false},
        {"18a", false}, {"", false},     {"x", false},   {"1234567890", false}};
    // Each child of the first sector carries s equal to its place in the list, so the s values of
    // the gates found name the type texts taken for 18. Texts that round to 18, such as 17.6 and
    // 1.8e1, count. -18, 180, 1234567890 and texts that are no numbers do not count, and they
    // still leave the open good.
    std::string sector = "<o t=\"1\">";
    for (std::size_t i = 0; i < types.size(); ++i)
        sector += "<o t=\"" + types[i].first + "\" s=\"" + std::to_string(i) + "\"/>";
    // The type after other attributes, and names that only resemble it.
    sector += "<o s=\"16\" t=\"18\"/><o tt=\"1\" t=\"18\" s=\"17\"/><o T=\"18\" s=\"18\"/>"
              "<o s=\"19\" ty=\"18\"/>";
    // A child without a type, and sectors without children or only texts.
    sector += "<o s=\"99\"/></o><o t=\"1\"/><o t=\"1\"> </o>";
    // T="18" (s 18) and ty="18" (s 19) are no gates and neither is the child without t, so the
    // list ends with 16 17.
    const auto document = Open("<universe>" + sector + "</universe>");
    ASSERT_TRUE(document->Good) << Text(document->GetLastError());
    std::string found;
    for (const Ptr& gate : document->Sectors.at(1)->Childs)
        found += std::to_string(gate->subtype()) + " ";
    std::string expected;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].second)
            expected += std::to_string(i) + " ";
    EXPECT_EQ(found, expected + "16 17 ");
    // The last two sectors hold no children or only white space, and neither gets a gate.
    EXPECT_EQ(document->Sectors.count(), 3);
    EXPECT_EQ(document->Sectors.at(2)->Childs.count(), 0);
    EXPECT_EQ(document->Sectors.at(3)->Childs.count(), 0);
}

TEST(clsGalaxyParser, EachSectorGetsItsOwnGatesInOrderAtOpen) {
    // Sectors of different lengths, so their lists end at different steps
    // of the walk: gates first, last, alone, none, and after many others.
    const std::vector<std::vector<int>> sectors = {
        {18, 4, 18, 4, 4, 4, 4, 4, 4, 18},     {},          {4}, {18},
        {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 18}, {18, 18, 18}};
    // The serial s runs across all sectors, so the first sector expects gates 1 3 10, the fifth
    // only 24 and the last 25 26 27.
    std::string map = "<universe>";
    int serial = 0;
    for (const auto& children : sectors) {
        map += "<o t=\"1\">\n";
        for (const int type : children)
            map += "  <o t=\"" + std::to_string(type) + "\" s=\"" + std::to_string(++serial) +
                   "\"/>\n";
        map += "</o>";
    }
    const auto document = Open(map + "</universe>");
    ASSERT_TRUE(document->Good) << Text(document->GetLastError());
    ASSERT_EQ(document->Sectors.count(), static_cast<int>(sectors.size()));
    // The count restarts to rebuild each sector's expected gate serials in the same order.
    serial = 0;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        std::string expected;
        for (const int type : sectors[i]) {
            ++serial;
            if (type == 18)
                Append(expected, std::to_string(serial));
        }
        std::string found;
        for (const Ptr& gate : document->Sectors.at(static_cast<int>(i) + 1)->Childs)
            Append(found, std::to_string(gate->subtype()));
        EXPECT_EQ(found, expected) << "sector " << i;
    }
}

TEST(clsGalaxyParser, LoadingASectorReadsEverythingWithNewIDs) {
    const auto document = Open(kTwoSectors);
    const Ptr first = document->Sectors.at(1);
    // Loading gives fresh IDs 7 to 15 to all five children and their subtrees. The second child is
    // the gate that read x as 12 at the open.
    ASSERT_TRUE(document->LoadSectorChildren(first)) << Text(document->GetLastError());
    EXPECT_TRUE(first->Loaded);
    EXPECT_FALSE(first->Dirty);
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(Keys(first->Childs), "7k 8k 9k 10k 12k");
    EXPECT_EQ(Keys(Child(first, 5)->Childs), "13k 15k");
    // The first child of the first child of the fifth child carries n 7.
    EXPECT_EQ(Child(Child(Child(first, 5), 1), 1)->NamedProperty("n"), 7);
    // The gates of the first pass leave the index with everything below them.
    EXPECT_EQ(Keys(document->objects), "1k 5k 6k 7k 8k 9k 11k 10k 14k 13k 15k 12k");
    EXPECT_EQ(Keys(document->Sectors), "1k 5k");
    EXPECT_EQ(Child(first, 2)->x(), 12);
}

// A file the XML reader refuses is told in the reader's words alone: the
// window puts its lead-in before them.
TEST(clsGalaxyParser, ReportsFilesThatAreNoMaps) {
    struct Case {
        std::string bytes;
        std::string error;
        std::string name = "map.xml";
    };
    // An empty error means the document's message must equal the reader's own for the same file. A
    // non-empty one is a prefix the message must begin with. The cases are an XML file without
    // universe, an unclosed universe, bytes that begin like gzip followed by garbage, and a .pck
    // that is neither.
    const std::vector<Case> cases = {
        {"<language id=\"44\"/>", "Cannot find tag 'universe' in file.\n"},
        {"<universe><o t=\"1\">", ""},
        {std::string("\x1f\x8b\x08\x00garbage", 11), ""},
        {"neither gzip nor XML", "", "map.pck"},
    };
    for (const Case& c : cases) {
        const QString path = WriteMap(c.bytes, c.name);
        // The reader opens the file on its own to get the exact text the document must pass on.
        clsXMLParser reader;
        const std::string readerError =
            reader.OpenFile(path) ? std::string() : Text(reader.GetLastError());
        auto document = clsGalaxyParser::Create();
        EXPECT_FALSE(document->ParseFile(path));
        EXPECT_FALSE(document->Good);
        // A failed open leaves no file name.
        EXPECT_TRUE(document->FileName.isEmpty());
        if (c.error.empty()) {
            EXPECT_FALSE(readerError.empty()) << c.bytes;
            EXPECT_EQ(Text(document->GetLastError()), readerError);
        } else {
            EXPECT_TRUE(StartsWith(Text(document->GetLastError()), c.error))
                << Text(document->GetLastError());
        }
    }
}

TEST(clsGalaxyParser, FindsTheUniverseWhereverItStands) {
    // The universe element is found inside another root, and without xmlns the namespace is empty.
    // An empty universe opens good with no sectors.
    auto deep = Open("<maps><old/><universe><o t=\"1\" x=\"4\"/></universe></maps>");
    EXPECT_EQ(deep->Sectors.count(), 1);
    EXPECT_TRUE(deep->Namespace.isEmpty());
    auto empty = Open("<universe xmlns=\"XUNIVERS.xsd\"/>");
    EXPECT_TRUE(empty->Good);
    EXPECT_EQ(empty->Sectors.count(), 0);
}

TEST(clsGalaxyParser, SavesUnchangedPartsByteForByte) {
    const auto document = Open(kTwoSectors);
    // Nothing changed, so the save reproduces the file read, also once every sector is loaded. The
    // file the helper saved to then becomes the document's name.
    EXPECT_EQ(Save(*document), kTwoSectors);
    for (const Ptr& sector : document->Sectors)
        ASSERT_TRUE(document->LoadSectorChildren(sector));
    EXPECT_EQ(Save(*document), kTwoSectors);
    EXPECT_EQ(document->FileName, PathOf("saved.xml"));
}

TEST(clsGalaxyParser, SavesPackedAndReadsItBack) {
    const auto document = Open(kTwoSectors);
    // Saved with 2 under a .pck name, the file starts with the gzip signature. Reopening it and
    // saving plain gives the original bytes.
    const std::string packed = Save(*document, 2, "saved.pck");
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    auto reread = clsGalaxyParser::Create();
    ASSERT_TRUE(reread->ParseFile(PathOf("saved.pck")));
    EXPECT_EQ(Save(*reread), kTwoSectors);
}

TEST(clsGalaxyParser, RewritesOnlyTheChangedElement) {
    const auto document = Open(kTwoSectors);
    const Ptr first = document->Sectors.at(1);
    ASSERT_TRUE(document->LoadSectorChildren(first));
    // The third child's x goes from 5 to 50. The gate, as second child, gets z -1, so its whole
    // element is rewritten: the spaced x " 12 " becomes 12 and y 2.5 becomes 2, the half rounded
    // to even.
    Child(first, 3)->Setx(50);
    Child(first, 2)->Setz(-1);
    std::string expected = Replaced(kTwoSectors, R"(<o t="4" s="1" x="5" y="6" z="7"/>)",
                                    R"(<o t="4" s="1" x="50" y="6" z="7"/>)");
    expected = Replaced(expected, R"(x=" 12 " y="2.5"/>)", R"(x="12" y="2" z="-1"/>)");
    EXPECT_EQ(Save(*document), expected);
    // The save clears Dirty on every object.
    for (const Ptr& object : document->objects)
        EXPECT_FALSE(object->Dirty);
}

TEST(clsGalaxyParser, NewMapWithOneSectorSavesTheWholeMap) {
    auto document = clsGalaxyParser::Create();
    // The first object made gets ID 1. It is marked loaded, typed 1, indexed, given its element
    // and then filled with defaults. The save shows a declaration, two-space indentation, the
    // sector's default attributes and one child of type 2.
    ASSERT_TRUE(document->NewFile());
    EXPECT_TRUE(document->Good);
    const Ptr sector = document->NewGalObject(nullptr);
    EXPECT_EQ(Text(sector->Key()), "1k");
    sector->Loaded = true;
    sector->Setotype(1);
    ASSERT_TRUE(document->AddObject(sector));
    ASSERT_TRUE(document->UpdateObjectXML(sector)) << Text(document->GetLastError());
    document->CreateDefaultObjects(sector);
    EXPECT_EQ(Save(*document), R"(<?xml version="1.0" encoding="UTF-8"?>
<universe xmlns="XUNIVERS.xsd">
  <o t="1" r="1" x="0" y="0" color="0" ff="0" fc="0" fn="0">
    <o t="2" s="0"/>
  </o>
</universe>
)");
}

TEST(clsGalaxyParser, NewElementsTakeTheUniverseNamespace) {
    auto document = Open("<universe><o t=\"1\"/></universe>");
    ASSERT_TRUE(document->LoadSectorChildren(document->Sectors.at(1)));
    // The new object is both indexed and added to the sector's Childs. The universe has no xmlns,
    // so the new element is written without one.
    const Ptr planet = document->NewGalObject(document->Sectors.at(1));
    planet->Setotype(4);
    document->AddObject(planet);
    document->Sectors.at(1)->Childs.add(planet, planet->Key());
    EXPECT_EQ(Save(*document), "<universe><o t=\"1\"><o t=\"4\"/></o></universe>");
}

TEST(clsGalaxyParser, OpeningASectorKeepsItsUnsavedEdits) {
    const auto document = Open(kTwoSectors);
    const Ptr first = document->Sectors.at(1);
    // The edits come before loading: the sector's x and the gate's x. The gate is child 1 before
    // loading and child 2 after.
    first->Setx(9);
    Child(first, 1)->Setx(77);
    ASSERT_TRUE(document->LoadSectorChildren(first));
    EXPECT_EQ(first->x(), 9);
    EXPECT_EQ(Child(first, 2)->x(), 77);
    const std::string saved = Save(*document);
    // The sector's element is rewritten with the edit and keeps its other attributes.
    EXPECT_NE(saved.find(R"(<o t="1" s="0" x="9" y="0" r="1" color="1193046">)"),
              std::string::npos);
    EXPECT_NE(saved.find(R"(gx="1" gy="0" x="77" y="2"/>)"), std::string::npos);
}

TEST(clsGalaxyParser, ASectorThatFailsToLoadStaysUnloadedAndTheMapUsable) {
    const std::string map = R"(<universe>
  <o t="1"><o t="18"/><o t="4" x="1e12"/><o t="5"><o t="23"/></o></o>
  <o t="1" x="1"><planet t="4"/></o>
  <o t="1" x="2"><o t="4"/></o>
</universe>)";
    // The open succeeds because only gates are read then. The bad x sits on a child of type 4, and
    // the misnamed element is no gate.
    const auto document = Open(map);
    const Ptr first = document->Sectors.at(1);
    EXPECT_FALSE(document->LoadSectorChildren(first));
    // A load error names the sector, then gives the cause after a newline.
    EXPECT_EQ(Text(document->GetLastError()),
              "Error loading children of sector [string 7:1020101] (00, 00)\nThe value \"1e12\" of "
              "attribute \"x\" is not a 32-bit whole number.");
    EXPECT_FALSE(first->Loaded);
    EXPECT_FALSE(document->LoadSectorChildren(document->Sectors.at(2)));
    EXPECT_EQ(Text(document->GetLastError()),
              "Error loading children of sector [string 7:1020102] (01, 00)\nStarting tag is not "
              "'o'");
    EXPECT_FALSE(document->Sectors.at(2)->Loaded);
    // A second try fails the same way and leaves nothing behind in the index.
    const int32_t indexed = document->objects.count();
    EXPECT_FALSE(document->LoadSectorChildren(first));
    EXPECT_EQ(document->objects.count(), indexed);

    // The third sector still loads, and since nothing was edited the save equals the map read.
    ASSERT_TRUE(document->LoadSectorChildren(document->Sectors.at(3)));
    EXPECT_EQ(document->Sectors.at(3)->Childs.count(), 1);
    EXPECT_EQ(Save(*document), map);
}

TEST(clsGalaxyParser, AFailedSaveKeepsNameAndChanges) {
    const auto document = Open(kTwoSectors);
    document->Sectors.at(2)->Sety(3);
    // The target folder is not there. The name stays map.xml and the edited sector stays dirty.
    EXPECT_FALSE(document->SaveFile(PathOf("missing/folder/saved.xml"), 1));
    // The writer's cause, for the window to put its lead-in before.
    EXPECT_TRUE(StartsWith(Text(document->GetLastError()), "Cannot write \""))
        << Text(document->GetLastError());
    EXPECT_EQ(document->FileName, PathOf("map.xml"));
    EXPECT_TRUE(document->Sectors.at(2)->Dirty);
}
