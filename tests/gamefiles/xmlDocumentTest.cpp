// Reading, walking and writing documents.
#include "xmlTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using xmltest::Open;
using xmltest::Saved;

namespace {

// Shared sample with a declaration, a comment before the first page, a page holding two t children
// and an empty page. Several tests compare saves against these exact bytes, so any change to its
// spacing or quoting changes what they expect.
const char* const kPages = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<language id=\"44\">\n"
                           "  <!-- names -->\n"
                           "  <page id=\"17\" title=\"Names\" descr=\"Objects\">\n"
                           "    <t id=\"1\">One</t>\n"
                           "    <t id=\"2\">Two</t>\n"
                           "  </page>\n"
                           "  <page id=\"7\" title=\"Sectors\"/>\n"
                           "</language>\n";

// An unedited document must save to exactly the string it was opened from. EXPECT_EQ compares
// whole strings, so one changed byte anywhere fails the case.
TEST(XmlDocument, UnchangedDocumentsAreWrittenBackAsRead) {
    const std::string documents[] = {
        kPages,
        // Byte order mark, CR LF, doctype, processing instruction, comments
        // around the root, CDATA and escapes.
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!DOCTYPE language>\r\n<?style x?>\r\n"
        "<language id=\"44\">\r\n\t<page id=\"1\" title=\"a &amp; b\">\r\n"
        "\t\t<t id=\"1\"><![CDATA[<b>]]> &lt;x&gt;</t>\r\n\t</page>\r\n</language>\r\n"
        "<!-- end -->\r\n",
        // No declaration, no line break at the end.
        "<universe xmlns=\"XUNIVERS.xsd\"><o t=\"1\"/></universe>",
    };
    for (const std::string& document : documents) {
        // Each document gets a fresh parser, so nothing from the previous one carries over.
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, document));
        EXPECT_EQ(Saved(xml), document);
    }
}

// The file is saved with 2 as SaveToFile's second argument and no longer begins as plain text.
// OpenFile must still read it back to the same cursor and the same saved bytes as kPages, without
// being told which form the file has.
TEST(XmlDocument, PackedAndPlainFilesLoadToTheSameDocument) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, kPages));
    const QString packed = xmltest::DataPath("440001.pck");
    ASSERT_TRUE(xml.SaveToFile(packed, 2)) << xml.GetLastError().toStdString();
    // Only the file's first two bytes are checked.
    EXPECT_THAT(testsupport::readFile(packed.toStdString()), StartsWith("\x1F\x8B"));

    clsXMLParser reread;
    ASSERT_TRUE(reread.OpenFile(packed)) << reread.GetLastError().toStdString();
    // As with a plain file, the cursor lands on the root's first element child, the page with id
    // 17.
    EXPECT_EQ(reread.GetNodeName(), "page");
    EXPECT_EQ(Saved(reread), kPages);
}

// The comment before the first page is passed over, so the cursor stops on an element rather than
// on the root's first child node.
TEST(XmlDocument, OpenPutsTheCursorOnTheRootsFirstElementChild) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, kPages));
    EXPECT_EQ(xml.GetNodeName(), "page");
    EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("id")), "17");

    // A root without element children opens with no cursor.
    ASSERT_TRUE(Open(xml, "<language id=\"1\"><!-- empty --></language>"));
    // With no cursor, every query gives its empty result and every move fails. SelectRoot still
    // reaches the root, so an empty root can be edited from there.
    EXPECT_EQ(xml.GetNodeName(), "");
    EXPECT_FALSE(xml.Down());
    EXPECT_FALSE(xml.NextNode());
    EXPECT_EQ(xml.GetNodeAttrCount(), 0);
    EXPECT_TRUE(xml.SelectRoot());
    EXPECT_EQ(xml.GetNodeName(), "language");
}

// The children of r are a, a text, a comment, an instruction, b, a blank text and c. Only the
// three elements are stops, and a move that finds no further element returns false and leaves the
// cursor where it was.
TEST(XmlDocument, WalkingSkipsWhatIsNotAnElementAndStopsAtTheEnds) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, "<r><a/>text<!-- c --><?p?><b/> <c/></r>"));
    EXPECT_EQ(xml.GetNodeName(), "a");
    EXPECT_FALSE(xml.PrevNode());
    EXPECT_EQ(xml.GetNodeName(), "a");
    EXPECT_TRUE(xml.NextNode());
    EXPECT_EQ(xml.GetNodeName(), "b");
    EXPECT_TRUE(xml.NextNode());
    EXPECT_EQ(xml.GetNodeName(), "c");
    EXPECT_FALSE(xml.NextNode());
    EXPECT_EQ(xml.GetNodeName(), "c");
    EXPECT_TRUE(xml.PrevNode());
    EXPECT_EQ(xml.GetNodeName(), "b");

    // b has no children, so Down fails and the cursor stays on b; up then reaches r.
    EXPECT_FALSE(xml.Down());
    EXPECT_TRUE(xml.up());
    EXPECT_EQ(xml.GetNodeName(), "r");
    EXPECT_FALSE(xml.up()) << "never to the document node";
    EXPECT_EQ(xml.GetNodeName(), "r");
    // From r, Down goes to its first element child again, not to the b the walk came from.
    EXPECT_TRUE(xml.Down());
    EXPECT_EQ(xml.GetNodeName(), "a");
}

// Every case starts from the root, so "page[@id=7]" and "." are taken relative to language.
// "//page" without a predicate gives the first page in document order, id 17. Predicate values
// match whether or not they are quoted.
TEST(XmlDocument, SelectionsOfTheShapesTheEditorsUse) {
    struct Case {
        const char* expression;
        const char* name;
        const char* id;
    };
    const Case cases[] = {
        {"/language", "language", "44"},
        {"//page", "page", "17"},
        {"//page[@id=\"7\"]", "page", "7"},
        {"//language[@id=44]", "language", "44"},
        {"//page[@id=17]/t[@id=2]", "t", "2"},
        {"page[@id=7]", "page", "7"},
        {".", "language", "44"},
    };
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, kPages));
    for (const Case& c : cases) {
        // Going back to the root between cases keeps one case's selection from becoming the next
        // case's starting point.
        ASSERT_TRUE(xml.SelectRoot());
        EXPECT_TRUE(xml.SelectNode(c.expression)) << c.expression;
        EXPECT_EQ(xml.GetNodeName(), c.name) << c.expression;
        EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("id")), c.id) << c.expression;
    }
    // Relative to the cursor, and no move when nothing is selected.
    ASSERT_TRUE(xml.SelectNode("//page[@id=17]"));
    // A relative step is taken from the cursor, here page 17, so t 1 is found among its children.
    EXPECT_TRUE(xml.SelectNode("t[@id=\"1\"]"));
    EXPECT_EQ(xml.GetNodeValue(), "One");
    // A selection that matches nothing returns false and leaves the cursor on t 1; the value "One"
    // confirms this.
    EXPECT_FALSE(xml.SelectNode("//page[@id=99]"));
    EXPECT_EQ(xml.GetNodeValue(), "One");

    // An expression that cannot be parsed also fails without moving the cursor. The error quotes
    // the expression so that it can be found.
    EXPECT_FALSE(xml.SelectNode("//page[@id="));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("//page[@id="));
    EXPECT_EQ(xml.GetNodeValue(), "One");
}

// Only text nodes directly inside the element count, so the text inside b is left out. Pieces
// split by a child or a comment are joined with one blank, and CDATA gives its content unescaped.
// A text of blanks alone is kept, but blank texts beside a child element, like the "\n  " around
// b, are left out of the value.
TEST(XmlDocument, TheValueIsTheElementsOwnTextJoinedByBlanks) {
    struct Case {
        const char* element;
        const char* value;
    };
    const Case cases[] = {
        {"<t>plain</t>", "plain"},
        {"<t>first<b>inner</b>second</t>", "first second"},
        {"<t>a<!-- c -->b</t>", "a b"},
        {"<t><![CDATA[<x>]]></t>", "<x>"},
        {"<t> </t>", " "},
        {"<t>\n  <b>inner</b>\n</t>", ""},
        {"<t/>", ""},
    };
    for (const Case& c : cases) {
        clsXMLParser xml;
        // Wrapping each element in r makes it the root's first element child, which is where Open
        // puts the cursor.
        ASSERT_TRUE(Open(xml, std::string("<r>") + c.element + "</r>"));
        EXPECT_EQ(xml.GetNodeValue(), c.value) << c.element;
    }
}

// t holds three text pieces around a comment and a b, and all three are replaced. The new text
// takes the first piece's place, before the comment. The comment, the b and the indentation
// outside t stay as they were.
TEST(XmlDocument, WritingATextReplacesItsWholeTextContent) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, "<r>\n  <t id=\"1\">old<!-- note -->er<b/>est</t>\n</r>"));
    ASSERT_TRUE(xml.SetNodeValue(QStringLiteral("new text")));
    EXPECT_EQ(xml.GetNodeValue(), "new text");
    EXPECT_EQ(Saved(xml), "<r>\n  <t id=\"1\">new text<!-- note --><b/></t>\n</r>");

    // A null QString clears the text, and the value then reads empty.
    ASSERT_TRUE(xml.SetNodeValue(QString()));
    EXPECT_EQ(xml.GetNodeValue(), "");

    // Blanks beside a child element are not taken for indentation.
    for (const char* blank : {" ", "\n  "}) {
        // Blanks set on an element that has a child must read back exactly as given, and the next
        // set must replace them. So they are kept as the element's text rather than dropped.
        ASSERT_TRUE(xml.SetNodeValue(QString::fromUtf8(blank)));
        EXPECT_EQ(xml.GetNodeValue(), blank);
        ASSERT_TRUE(xml.SetNodeValue(QStringLiteral("after")));
        EXPECT_EQ(xml.GetNodeValue(), "after");
    }
}

// Positions count from 1, so position 2 is x and position 3 is y. Positions 0 and 4 lie outside
// the three attributes and give an empty string, as an unknown name does.
TEST(XmlDocument, AttributesByNameOrPosition) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, "<r><o t=\"5\" x=\"10\" y=\"-3\"/></r>"));
    EXPECT_EQ(xml.GetNodeAttrCount(), 3);
    EXPECT_EQ(xml.GetNodeAttr(2), "10");
    EXPECT_EQ(xml.GetAttrName(3), "y");
    EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("y")), "-3");
    EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("z")), "");
    EXPECT_EQ(xml.GetNodeAttr(4), "");
    EXPECT_EQ(xml.GetAttrName(0), "");

    EXPECT_FALSE(xml.SetNodeAttr(4, 1)) << "a position is never created";
    EXPECT_EQ(xml.GetNodeAttrCount(), 3);
    // Setting by position only changes an existing value. Setting by name adds z after the others,
    // and the double is written as 7.5.
    EXPECT_TRUE(xml.SetNodeAttr(2, 12));
    EXPECT_TRUE(xml.SetNodeAttr(QStringLiteral("z"), 7.5));
    // The second delete finds no t and fails, and a name containing a blank is refused. The final
    // save shows the remaining order x, y, z.
    EXPECT_TRUE(xml.DeleteNodeAttr(QStringLiteral("t")));
    EXPECT_FALSE(xml.DeleteNodeAttr(QStringLiteral("t")));
    EXPECT_FALSE(xml.SetNodeAttr(QStringLiteral("bad name"), 1));
    EXPECT_EQ(Saved(xml), "<r><o x=\"12\" y=\"-3\" z=\"7.5\"/></r>");
}

// ForEachNodeAttr passes each name and value as byte views, in document order. Non-ASCII names,
// blanks around a value and multi-byte values arrive unchanged. The callback copies them out with
// toByteArray before keeping them.
TEST(XmlDocument, AllAttributesAndTheNameAsBytesWithoutCopies) {
    clsXMLParser xml;
    ASSERT_TRUE(
        Open(xml, "<r><\xC3\xA9l t=\"5\" n\xC3\xA4me=\" 1 \" y=\"\xE2\x82\xAC\"/><o/></r>"));
    EXPECT_EQ(xml.GetNodeNameUtf8(), "\xC3\xA9l");
    std::vector<std::pair<std::string, std::string>> read;
    EXPECT_TRUE(xml.ForEachNodeAttr([&](QByteArrayView name, QByteArrayView value) {
        read.emplace_back(name.toByteArray().toStdString(), value.toByteArray().toStdString());
        return true;
    }));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"t", "5"}, {"n\xC3\xA4me", " 1 "}, {"y", "\xE2\x82\xAC"}};
    EXPECT_EQ(read, expected);

    // The visitor returns ++visited < 2. The first call gives 1 < 2, true; the second gives 2 < 2,
    // false. So the walk stops after two of the three attributes, and the call itself returns
    // false.
    int visited = 0;
    EXPECT_FALSE(xml.ForEachNodeAttr([&](QByteArrayView, QByteArrayView) { return ++visited < 2; }))
        << "the visitor stops the walk";
    EXPECT_EQ(visited, 2);

    // NextNode moves to o, which has no attributes. The visitor is never called, so the result is
    // true even though this visitor would always answer false.
    ASSERT_TRUE(xml.NextNode());
    EXPECT_TRUE(xml.ForEachNodeAttr([](QByteArrayView, QByteArrayView) { return false; }))
        << "an element without attributes is not visited";
    // "/" selects the document node itself, whose name as bytes is empty.
    ASSERT_TRUE(xml.SelectNode(QStringLiteral("/")));
    EXPECT_TRUE(xml.GetNodeNameUtf8().isEmpty()) << "the document node is no element";
}

TEST(XmlDocument, ParseErrorsNameTheReasonTheSourceLineAndItsNumber) {
    struct Case {
        const char* text;
        const char* source;
        const char* line;
    };
    const Case cases[] = {
        {"<language>\n  <page>\n  </pgae>\n</language>", "Source:   </pgae>", " Line: 3"},
        {"<a/>\n<b/>\n", "Source: <b/>", " Line: 2"},
        {"", "Source: ", " Line: 1"},
    };
    for (const Case& c : cases) {
        clsXMLParser xml;
        // Errors are checked through OpenFile, so each text is first written to a file.
        EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("bad.xml", c.text)));
        const std::string error = xml.GetLastError().toStdString();
        // The cause alone: the window that tells it puts its lead-in first.
        EXPECT_THAT(error, testing::Not(StartsWith("Error: "))) << c.text;
        EXPECT_THAT(error, HasSubstr(c.source)) << c.text;
        EXPECT_THAT(error, EndsWith(c.line)) << c.text;
    }
}

// Each refusal names its cause: a file cut short says which element it
// leaves open, a misplaced end tag what it should have closed.
TEST(XmlDocument, ParseErrorsAreTrueToTheirCause) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"cut inside a text",
         "<language id=\"44\">\n  <page id=\"17\">\n    <t id=\"1\">Hawk</t>\n    <t id=\"2\">Ki",
         "The file ends before the element <t> opened on line 4 is closed.\n"
         "Source:     <t id=\"2\">Ki Line: 4"},
        {"cut after a start tag and a line break", "<language id=\"44\">\n<page id=\"1\">\n",
         "The file ends before the element <page> opened on line 2 is closed.\n"
         "Source: <page id=\"1\"> Line: 2"},
        {"cut after an element closed by its start tag", "<r>\n<o t=\"1\"/>",
         "The file ends before the element <r> opened on line 1 is closed.\n"
         "Source: <o t=\"1\"/> Line: 2"},
        {"lone \"<\" at the end", "<universe>\n  <o t=\"1\" x=\"0\" y=\"0\">\n  </o>\n<",
         "The file ends inside a tag starting on line 4, before the element <universe> "
         "opened on line 1 is closed.\nSource: < Line: 4"},
        {"cut inside a start tag", "<r>\n<t id=\"4",
         "The file ends inside a start tag starting on line 2, before the element <r> "
         "opened on line 1 is closed.\nSource: <t id=\"4 Line: 2"},
        {"cut inside an end tag", "<r>\n<t>x</t",
         "The file ends inside an end tag starting on line 2, before the element <t> "
         "opened on line 2 is closed.\nSource: <t>x</t Line: 2"},
        {"cut inside a comment", "<r>\n<!-- note\n more",
         "The file ends inside a comment starting on line 2, before the element <r> "
         "opened on line 1 is closed.\nSource:  more Line: 3"},
        {"cut inside a CDATA section", "<r><t><![CDATA[abc",
         "The file ends inside a CDATA section starting on line 1, before the element <t> "
         "opened on line 1 is closed.\nSource: <r><t><![CDATA[abc Line: 1"},
        {"cut inside the declaration", "<?xml version",
         "The file ends inside an instruction starting on line 1.\n"
         "Source: <?xml version Line: 1"},
        {"cut inside a document type", "<!DOCTYPE r [\n",
         "The file ends inside a document type declaration starting on line 1.\n"
         "Source: <!DOCTYPE r [ Line: 1"},
        {"cut inside the root's start tag", "<language id=\"4",
         "The file ends inside a start tag starting on line 1.\n"
         "Source: <language id=\"4 Line: 1"},
        {"end tag of another element", "<language>\n  <page>\n  </pgae>\n</language>",
         "The end tag </pgae> does not close the element <page> opened on line 2.\n"
         "Source:   </pgae> Line: 3"},
        {"end tag of another element, last in the file", "<a>\n<b></c",
         "The file ends inside an end tag starting on line 2, before the element <b> "
         "opened on line 2 is closed.\nSource: <b></c Line: 2"},
        {"end tag with no element open", "<r/>\n</r>",
         "The end tag </r> closes no element: none is open there.\nSource: </r> Line: 2"},
        {"document type inside the root", "<r>\n<!DOCTYPE r>\n</r>",
         "A document type declaration may stand only before the root element.\n"
         "Source: <!DOCTYPE r> Line: 2"},
        // The library's own account, where it is the cause.
        {"\"<\" that starts no tag", "<r>5 <'x</r>",
         "Could not determine tag type\nSource: <r>5 <'x</r> Line: 1"},
        {"attribute without a value", "<r>\n<t id/>\n</r>",
         "Error parsing element attribute\nSource: <t id/> Line: 2"},
        {"no element at all", "<!-- only -->\n",
         "No document element found\nSource: <!-- only --> Line: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsXMLParser xml;
        EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("bad.xml", c.text)));
        // The message is compared in full, so any change of wording, punctuation or line number
        // fails the case.
        EXPECT_EQ(xml.GetLastError().toStdString(), c.error);
    }
}

// Two opens fail here: a missing file and a root left open. Afterwards the cursor, the bookmark,
// the pushed entry and the bookmark counter are all as they were. The next bookmark is bookmark +
// 1, not 1 as after a successful open.
TEST(XmlDocument, AFailedOpenKeepsTheDocumentAndItsPlaces) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, kPages));
    ASSERT_TRUE(xml.SelectNode("//t[@id=2]"));
    const int32_t bookmark = xml.AddBookmark();
    xml.Push();

    EXPECT_FALSE(xml.OpenFile(xmltest::DataPath("missing.xml")));
    // The error names the file that could not be opened.
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("missing.xml"));
    EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("bad.xml", "<a>")));

    EXPECT_EQ(xml.GetNodeValue(), "Two");
    ASSERT_TRUE(xml.SelectRoot());
    EXPECT_TRUE(xml.SelectBookmark(bookmark));
    EXPECT_EQ(xml.GetNodeValue(), "Two");
    xml.Pop();
    EXPECT_EQ(xml.GetNodeValue(), "Two");
    EXPECT_EQ(xml.AddBookmark(), bookmark + 1);
}

// Saving to the path DataPath gives for an empty name fails, and the library's message is kept.
// After Unload there is nothing to write: the save fails and no file appears.
TEST(XmlDocument, SavingReportsTheLibrarysError) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, kPages));
    const QString folderAsFile = xmltest::DataPath("");
    EXPECT_FALSE(xml.SaveToFile(folderAsFile, 1));
    EXPECT_FALSE(xml.GetLastError().isEmpty());

    xml.Unload();
    EXPECT_FALSE(xml.SaveToFile(xmltest::DataPath("empty.xml"), 1)) << "nothing to write";
    EXPECT_FALSE(std::filesystem::exists(testsupport::dataDir() / "empty.xml"));
}

} // namespace
