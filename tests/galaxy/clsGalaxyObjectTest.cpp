/*
 * Tests of the galaxy object model: how attribute texts become 32-bit whole numbers, which texts
 * and names make a map fail to open, and how attributes are found, changed, removed and written
 * back. Most tests wrap one sector in a map through OneSector, open it, and check the object tree,
 * the error text or the bytes saved. OpenError does the same for maps that must fail and returns
 * the reason. Attribute positions count from 1, lookups by name ignore letter case, and a held
 * attribute stays usable after its object lets it go or is gone.
 */
#include "GalaxyTestSupport.h"

#include <gmock/gmock.h>

#include <limits>
#include <vector>

using namespace galaxytest;

namespace {

// Wraps one sector element in a universe root carrying the map's namespace, so each test states
// only the sector it cares about.
std::string OneSector(const std::string& sector) {
    return "<universe xmlns=\"XUNIVERS.xsd\">" + sector + "</universe>";
}

// The reason a map of one sector element fails to open.
std::string OpenError(const std::string& sector) {
    // Writes the map to a file and checks that both ParseFile and Good report failure, then hands
    // back the error text for an exact comparison.
    auto document = clsGalaxyParser::Create();
    EXPECT_FALSE(document->ParseFile(WriteMap(OneSector(sector))));
    EXPECT_FALSE(document->Good);
    return Text(document->GetLastError());
}

} // namespace

// Every case becomes one attribute v0, v1, … of the same sector, so a single open checks them all.
// A half rounds to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2, .5 gives 0).
// Spaces around the number, a plus sign, leading zeros and an exponent are accepted, and both ends
// of the 32-bit range come through.
TEST(clsGalaxyObject, ReadsAttributeTextsAsWholeNumbers) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"-7", -7},
        {" 12 ", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"+5", 5},
        {"1e3", 1000},
        {".5", 0},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"999999999", 999999999},
        {"-999999999", -999999999},
        {"0000000012", 12},
        {"-0", 0},
    };
    std::string sector = "<o t=\"1\"";
    for (std::size_t i = 0; i < cases.size(); ++i)
        sector += " v" + std::to_string(i) + "=\"" + cases[i].first + "\"";
    const auto document = Open(OneSector(sector + "/>"));
    const Ptr read = document->Sectors.at(1);
    // The extra one is t: 14 cases plus t make 15 attributes.
    ASSERT_EQ(read->PropertyCount(), static_cast<int32_t>(cases.size()) + 1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(read->NamedProperty(QString("v%1").arg(i)), cases[i].second)
            << "text \"" << cases[i].first << "\"";
}

TEST(clsGalaxyObject, AnAttributeReadsTheSameWhateverElseTheElementHolds) {
    // Elements holding only the map's own names are read by a way of their
    // own; one other name sends an element the general way.
    const std::vector<std::string> texts = {
        "-7",        "12",         " 12 ",       "2.5",        "+5",          "1e3", "0000000012",
        "999999999", "-999999999", "1234567890", "2147483647", "-2147483648", "-0"};
    for (const std::string& text : texts) {
        // Both elements carry the same t, s, gx and x, and only the second adds v. The first is
        // read the map-names way and the second the general way, so x, gx and v must agree between
        // them.
        const std::string attributes = "t=\"18\" s=\"3\" gx=\"" + text + "\" x=\"" + text + "\"";
        const auto document = Open(OneSector("<o t=\"1\"><o " + attributes + "/><o " + attributes +
                                             " v=\"" + text + "\"/></o>"));
        ASSERT_TRUE(document->Good) << text << ": " << Text(document->GetLastError());
        const Ptr own = Child(document->Sectors.at(1), 1);
        const Ptr general = Child(document->Sectors.at(1), 2);
        EXPECT_EQ(own->x(), general->NamedProperty("v")) << "text \"" << text << "\"";
        EXPECT_EQ(own->NamedProperty("gx"), general->NamedProperty("gx")) << text;
        EXPECT_EQ(own->x(), general->x()) << text;
        // The four attributes stand in document order t, s, gx, x, counted from 1, so gx is at
        // position 3.
        EXPECT_EQ(own->PropertyCount(), 4);
        EXPECT_EQ(own->Property(3)->Name, "gx");
        EXPECT_EQ(own->subtype(), 3);
    }
}

// A text read as 0 would be written as 0 at the next edit of its object.
// Both ways of reading an element refuse it: with the map's own names only
// and with another name.
TEST(clsGalaxyObject, RefusesTextsThatAreNoThirtyTwoBitNumbers) {
    // Each text stands in x. 2147483647.5 fails because rounding to even takes it to 2147483648,
    // and 1e10 because the exponent leaves the range.
    for (const std::string text :
         {"2147483648", "-2147483649", "9999999999", "1e10", "2147483647.5", "word", "", "12abc",
          "0x10", "1e", "-", "7-", "1-2", "1,5"}) {
        // The first run has no v and the second adds one, so the element is read once each way and
        // both must give the same message.
        for (const std::string other : {"", " v=\"1\""}) {
            EXPECT_EQ(OpenError("<o t=\"1\" x=\"" + text + "\"" + other + "/>"),
                      "The value \"" + text +
                          "\" of attribute \"x\" is not a 32-bit whole number.");
        }
    }
}

TEST(clsGalaxyObject, RefusesOtherElementsAndCaseTwins) {
    // Element names are compared with their letter case: O is not o.
    EXPECT_EQ(OpenError("<O t=\"1\"/>"), "Starting tag is not 'o'");
    EXPECT_EQ(OpenError("<sector t=\"1\"/>"), "Starting tag is not 'o'");
    // A gate is read with the sector, so a misnamed gate fails the open; the
    // sector is named as the tree would name it.
    EXPECT_EQ(OpenError("<o t=\"1\" x=\"3\" y=\"12\"><gate t=\"18\"/></o>"),
              "In sector [string 7:1021304] (03, 12): Starting tag is not 'o'");
    // The message names the two attributes in the order they stand in the element.
    EXPECT_EQ(OpenError("<o t=\"1\" x=\"1\" X=\"2\"/>"),
              "The attributes \"x\" and \"X\" differ only in letter case.");
    EXPECT_EQ(OpenError("<o X=\"1\" t=\"1\" x=\"2\"/>"),
              "The attributes \"X\" and \"x\" differ only in letter case.");
    // Twenty attributes a0 to a19 come before A7, so the twin stands far from its partner, and the
    // message still puts the earlier a7 first.
    std::string many = "<o t=\"1\"";
    for (int i = 0; i < 20; ++i)
        many += " a" + std::to_string(i) + "=\"1\"";
    EXPECT_EQ(OpenError(many + " A7=\"2\" />"),
              "The attributes \"a7\" and \"A7\" differ only in letter case.");
}

TEST(clsGalaxyObject, RefusesObjectsNestedBeyondAnyMap) {
    std::string gate;
    // Three hundred gates, each inside the one before, pass the 256-level limit. The error names
    // the sector at (00, 00) because it has no x or y.
    for (int level = 0; level < 300; ++level)
        gate += "<o t=\"18\">";
    for (int level = 0; level < 300; ++level)
        gate += "</o>";
    EXPECT_EQ(OpenError("<o t=\"1\">" + gate + "</o>"),
              "In sector [string 7:1020101] (00, 00): Objects are nested deeper than 256 levels.");
}

TEST(clsGalaxyObject, ElementWithoutAttributesReadsAsZeros) {
    // A bare element has no attributes, every accessor falls back to 0, and reading it leaves it
    // clean.
    const auto document = Open(OneSector("<o/>"));
    const Ptr sector = document->Sectors.at(1);
    EXPECT_EQ(sector->PropertyCount(), 0);
    EXPECT_EQ(sector->otype() | sector->subtype() | sector->x() | sector->y() | sector->z(), 0);
    EXPECT_FALSE(sector->Dirty);
}

TEST(clsGalaxyObject, AttributesByPositionAndNameIgnoringCase) {
    const auto document = clsGalaxyParser::Create();
    // There is no parent, so the object stands alone. Setx and Setotype add x and then t.
    // AddProperty with X hits x whatever the case, so the count stays 2, and position 1 keeps the
    // name x and takes the value 5.
    const Ptr object = document->NewGalObject(nullptr);
    object->Setx(1);
    object->Setotype(7);
    object->AddProperty("X", 5);
    EXPECT_EQ(object->PropertyCount(), 2);
    EXPECT_EQ(Text(object->Property(1)->Name), "x");
    EXPECT_EQ(object->Property(1)->Value, 5);
    EXPECT_EQ(object->Property("X"), object->Property(1));
    // Positions run from 1 to PropertyCount, so 0 and 3 give null. An absent name gives null too,
    // and its NamedProperty reads 0.
    EXPECT_EQ(object->Property(3), nullptr);
    EXPECT_EQ(object->Property(0), nullptr);
    EXPECT_EQ(object->Property("gid"), nullptr);
    EXPECT_EQ(object->NamedProperty("gid"), 0);
    EXPECT_EQ(Text(object->ObjectTypeName()), "Ship");

    object->Dirty = false;
    // Removal by name ignores case and marks the object dirty. With t gone the type reads 0 and
    // has no name.
    object->RemoveProperty("T");
    EXPECT_TRUE(object->Dirty);
    EXPECT_EQ(object->otype(), 0);
    EXPECT_EQ(Text(object->ObjectTypeName()), "N/A");
    object->RemoveProperty(1);
    EXPECT_EQ(object->PropertyCount(), 0);

    object->ID = 17;
    // A key is the ID followed by k.
    EXPECT_EQ(Text(object->Key()), "17k");
}

TEST(clsGalaxyObject, NamedAccessorsFollowEveryChangeOfTheAttributes) {
    // Upper-case names are still found by the accessors and by lowercase NamedProperty, and
    // description() reads n.
    const auto document = Open(OneSector("<o T=\"3\" S=\"2\" x=\"4\" N=\"2100\" gx=\"8\"/>"));
    const Ptr object = document->Sectors.at(1);
    // Checks the six accessors and the six lookups by name against the same expected values.
    const auto expect = [&](std::vector<int32_t> values) {
        const std::vector<int32_t> accessors = {object->otype(), object->subtype(),
                                                object->x(),     object->y(),
                                                object->z(),     object->description()};
        EXPECT_EQ(accessors, values);
        const std::vector<int32_t> named = {object->NamedProperty("t"), object->NamedProperty("s"),
                                            object->NamedProperty("x"), object->NamedProperty("y"),
                                            object->NamedProperty("z"), object->NamedProperty("n")};
        EXPECT_EQ(named, values);
    };
    expect({3, 2, 4, 0, 0, 2100});
    // Changes made through the returned attribute show in the accessors at once.
    object->Property("x")->Value = 9;
    ++object->Property("t")->Value;
    expect({4, 2, 9, 0, 0, 2100});
    // Once t is gone, s moves to position 1, so removing position 1 takes s.
    object->RemoveProperty("t");
    object->RemoveProperty(1);
    expect({0, 0, 9, 0, 0, 2100});
    clsProperty renamed;
    renamed.Name = "y";
    renamed.Value = 6;
    // CopyTo renames the x attribute to y with 6, so x reads 0. Adding n replaces N's 2100 with 5
    // rather than adding a twin.
    renamed.CopyTo(*object->Property("x"));
    object->AddProperty("Z", 2);
    object->AddProperty("n", 5);
    expect({0, 0, 0, 6, 2, 5});
    EXPECT_EQ(object->NamedProperty("gx"), 8);
}

TEST(clsGalaxyObject, NamespaceDeclarationsAreNoAttributesAndSurviveRewrite) {
    // The namespace declarations are left out of the count (2, for t and x), yet they are written
    // back as they stood when x changes.
    const auto document =
        Open(OneSector("<o xmlns=\"XUNIVERS.xsd\" xmlns:q=\"urn:q\" t=\"1\" x=\"3\"/>"));
    const Ptr sector = document->Sectors.at(1);
    EXPECT_EQ(sector->PropertyCount(), 2);
    sector->Setx(4);
    EXPECT_EQ(Save(*document),
              OneSector("<o xmlns=\"XUNIVERS.xsd\" xmlns:q=\"urn:q\" t=\"1\" x=\"4\"/>"));
}

TEST(clsGalaxyObject, RemovingAnAbsentAttributeKeepsTheElementAsRead) {
    // The spaces in x stay only while the element is untouched.
    const std::string map = OneSector("<o t=\"1\" x=\" 12 \"/>");
    const auto document = Open(map);
    const Ptr sector = document->Sectors.at(1);
    // An absent name, a position past the end and position 0 each remove nothing, so the object
    // stays clean and the save equals the file read.
    sector->RemoveProperty("gid");
    sector->RemoveProperty(3);
    sector->RemoveProperty(0);
    EXPECT_FALSE(sector->Dirty);
    EXPECT_EQ(Save(*document), map);
}

TEST(clsGalaxyObject, PropertyCopiesAndClones) {
    clsProperty property;
    property.Name = "gx";
    property.Value = -3;
    clsProperty copy;
    // CopyTo copies name and value, and the key of an attribute is its name. A clone changes
    // independently of its source.
    property.CopyTo(copy);
    EXPECT_EQ(Text(copy.Key()), "gx");
    EXPECT_EQ(copy.Value, -3);
    const auto clone = property.Clone();
    clone->Value = 4;
    EXPECT_EQ(property.Value, -3);
    EXPECT_EQ(Text(clone->Name), "gx");
}

TEST(clsGalaxyObject, EveryAttributeNameReadIsWrittenBack) {
    // Names XML allows beyond letters and digits: a middle dot, a combining
    // mark, a letter outside the basic plane, a prefix.
    const std::string names[] = {"a\xC2\xB7"
                                 "b",
                                 "e\xCC\x81", "\xF0\x90\x80\x80", "q:x", "_-.9"};
    // Each name survives the open and an edit of x, and keeps its place in the rewritten element.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto document = Open(OneSector("<o t=\"1\" " + name + "=\"3\" x=\"1\"/>"));
        ASSERT_TRUE(document->Good) << Text(document->GetLastError());
        const Ptr sector = document->Sectors.at(1);
        sector->Setx(2);
        EXPECT_EQ(Save(*document), OneSector("<o t=\"1\" " + name + "=\"3\" x=\"2\"/>"));
    }
}

TEST(clsGalaxyObject, ANameThatCannotBeWrittenIsRefusedNeverDropped) {
    // The parser takes this one, XML does not: the map is refused on opening.
    EXPECT_THAT(OpenError("<o t=\"1\" a\xC3\x97"
                          "b=\"3\"/>"),
                testing::AllOf(testing::HasSubstr("The attribute name \"a\xC3\x97"
                                                  "b\" is not an XML name."),
                               testing::EndsWith(" Line: 1")));

    // One given to the model fails the save and leaves the element as it was.
    const std::string map = OneSector("<o t=\"1\" x=\"1\"/>");
    const auto document = Open(map);
    const Ptr sector = document->Sectors.at(1);
    // The model takes the name, and the refusal comes only at save time. The object stays dirty,
    // and once the name is removed the save writes the edit of x.
    sector->AddProperty(QString::fromUtf8("a\xC3\x97"
                                          "b"),
                        3);
    sector->Setx(2);
    EXPECT_FALSE(document->SaveFile(PathOf("refused.xml"), 1));
    EXPECT_THAT(Text(document->GetLastError()), testing::HasSubstr("cannot be written"));
    EXPECT_TRUE(sector->Dirty);
    sector->RemoveProperty(QString::fromUtf8("a\xC3\x97"
                                             "b"));
    EXPECT_EQ(Save(*document), OneSector("<o t=\"1\" x=\"2\"/>"));
}

TEST(clsGalaxyObject, AValueChangedThroughPropertyIsSaved) {
    const auto document = Open(OneSector("<o t=\"1\" x=\"1\" y=\"5\"/>"));
    const Ptr sector = document->Sectors.at(1);
    ASSERT_FALSE(sector->Dirty);
    // A write through Property marks the object dirty, whether found by name or by position.
    // Position 2 is x, so x goes from 7 to 8, and the loop then adds 10 to t, x and y: 11, 18, 15.
    sector->Property("x")->Value = 7;
    EXPECT_TRUE(sector->Dirty);
    sector->Dirty = false;
    ++sector->Property(2)->Value;
    EXPECT_TRUE(sector->Dirty);
    for (const auto& property : sector->NewEnum())
        property->Value += 10;
    EXPECT_EQ(Save(*document), OneSector("<o t=\"11\" x=\"18\" y=\"15\"/>"));

    // An attribute the object let go, or one that outlives it, changes
    // nothing of it.
    const auto removed = sector->Property("y");
    sector->RemoveProperty("y");
    sector->Dirty = false;
    // The removed attribute is no longer the object's, so writing it leaves Dirty false.
    removed->Value = 1;
    EXPECT_FALSE(sector->Dirty);
    const auto kept = sector->Property("x");
    // NewFile drops the document's content, yet the held attribute still takes writes.
    document->NewFile();
    kept->Value = 3;
    EXPECT_EQ(kept->Value, 3);
}

TEST(clsGalaxyObject, AHeldAttributeOutlivesItsObjectAndEveryReRead) {
    const auto document = Open(OneSector("<o t=\"1\" x=\"1\"><o t=\"2\" s=\"4\"/></o>"));
    Ptr sector = document->Sectors.at(1);
    const auto read = sector->Property("x");
    // Attributes t, x and the added q sit at positions 1 to 3.
    sector->AddProperty("q", 6);
    const auto added = sector->Property("q");
    EXPECT_EQ(sector->Property(3), added);

    // Reading the element again (after writing it) replaces the attributes:
    // the held ones are the object's no more.
    ASSERT_TRUE(document->LoadSectorChildren(sector)) << Text(document->GetLastError());
    EXPECT_NE(sector->Property("x"), read);
    EXPECT_NE(sector->Property("q"), added);
    EXPECT_EQ(sector->NamedProperty("q"), 6);
    sector->Dirty = false;
    read->Value = 9;
    added->Value = 9;
    EXPECT_FALSE(sector->Dirty);
    EXPECT_EQ(sector->x(), 1);
    EXPECT_EQ(sector->NamedProperty("q"), 6);

    // Removed while held, and held while the object goes.
    sector->AddProperty("q", 7);
    const auto removed = sector->Property("q");
    sector->RemoveProperty("q");
    removed->Value = 8;
    EXPECT_EQ(removed->Value, 8);
    EXPECT_EQ(sector->PropertyCount(), 2);
    const auto kept = sector->Property("x");
    // Releasing the test's pointer and then the document's content leaves the held x readable,
    // name included.
    sector.reset();
    document->NewFile();
    kept->Value = 5;
    EXPECT_EQ(kept->Value, 5);
    EXPECT_EQ(Text(kept->Name), "x");
}
