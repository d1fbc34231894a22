// What a save keeps: an unchanged document comes back byte for byte
// whoever wrote it, an edit changes only the bytes of what was edited, and
// what the program writes anew reads back and saves again unchanged. Also
// the files and values an XML document cannot hold.
#include "xmlTestSupport.h"

#include "gamefiles/mdlZorvObjects.h"

#include <gmock/gmock.h>

#include <QStringEncoder>

#include <filesystem>
#include <string>
#include <vector>

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;
using xmltest::Open;
using xmltest::Saved;

namespace {

// Spellings another program may write, none of them ours.
const std::string kForeign = "<?xml version='1.0' encoding=\"UTF-8\" ?>\r\n"
                             "<!-- made elsewhere -->\r\n"
                             "<r  a='1'\tb=\"&#65;&#233;&apos;\" >\r\n"
                             "\t<o t='2' s=\"0\"></o>\r\n"
                             "\t<t id=\"1\">x &gt; y &#1; \"q\"\n z</t>\r\n"
                             "\t<e x = \"1\" />\r\n"
                             "</r >\r\n\r\n";

// Reads every element, attribute and text, as the editors do.
void WalkAll(clsXMLParser& xml) {
    // Control moves by selection: SelectRoot picks the root, Down goes to a first child, and
    // NextNode moves to the next sibling; Push saves the position so that Pop can return to the
    // node whose children were just read, and the outer NextNode then continues from there. The
    // results are thrown away, because reading alone must leave the save untouched.
    ASSERT_TRUE(xml.SelectRoot());
    do {
        xml.Push();
        if (xml.Down()) {
            do {
                // Attribute indices start at 1 and include the count itself, so an element with
                // two attributes is read at i = 1 and i = 2.
                for (int32_t i = 1; i <= xml.GetNodeAttrCount(); ++i)
                    xml.GetNodeAttr(i);
                xml.GetNodeValue();
            } while (xml.NextNode());
        }
        xml.Pop();
    } while (xml.NextNode());
}

// Only the first occurrence is replaced. When `from` is missing, a nonfatal failure names it and
// the text comes back unchanged, so a mistyped case fails instead of quietly expecting the
// original bytes.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Converts the UTF-8 test text into the bytes of the given encoding through Qt's encoder, so that
// one ASCII source can be checked as UTF-16 in both byte orders.
std::string Encoded(const std::string& utf8, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder.encode(QString::fromStdString(utf8)).operator QByteArray().toStdString();
}

TEST(XmlKeep, AnUnchangedDocumentSavesAsItWasWrittenInEveryEncoding) {
    // The Latin-1 case declares ISO-8859-1 and adds a raw 0xE9 byte, a reference to a character
    // Latin-1 lacks, and a comment whose "-->" directly after "<!--" does not end it. All three
    // must survive the round trip unchanged.
    const std::string latin1 = Replaced(Replaced(kForeign, "UTF-8", "ISO-8859-1"), "x &gt;",
                                        "caf\xE9 &#8364; <!-->--> x &gt;");
    // The same document, written as plain UTF-8, as UTF-8 with a byte order mark, as UTF-16
    // little- and big-endian with the declaration saying UTF-16, and as ISO-8859-1.
    const std::string cases[] = {
        kForeign,
        "\xEF\xBB\xBF" + kForeign,
        Encoded(Replaced(kForeign, "UTF-8", "UTF-16"), QStringConverter::Utf16LE),
        Encoded(Replaced(kForeign, "UTF-8", "UTF-16"), QStringConverter::Utf16BE),
        latin1,
    };
    for (const std::string& bytes : cases) {
        // The trace prints the raw bytes, so a failure shows which encoding broke.
        SCOPED_TRACE(bytes);
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, bytes));
        WalkAll(xml);
        // Every quote style, odd blank, CRLF line end, character reference and trailing blank line
        // of kForeign must come back byte for byte.
        EXPECT_EQ(Saved(xml), bytes);
    }
}

TEST(XmlKeep, AnEditChangesOnlyTheBytesOfWhatWasEdited) {
    // The lambdas below capture nothing, so each one converts to the plain function pointer
    // `edit`.
    struct Case {
        const char* name;
        void (*edit)(clsXMLParser&);
        std::string expected;
    } cases[] = {
        {"attribute",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectNode("//o"));
             // The expected bytes show that only the edited start tag is rewritten: t='2' also
             // becomes t="2", while every other line keeps its quotes and spacing.
             ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("s"), 5));
         },
         Replaced(kForeign, "<o t='2' s=\"0\"></o>", "<o t=\"2\" s=\"5\"></o>")},
        {"text",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectNode("//t"));
             // Worked example: the value is '<', CR, LF, 'é', '&'. It is saved as "&lt;", then
             // "&#13;" for the lone carriage return, which a reader would otherwise fold into a
             // line end, then the file's own CRLF for the LF, then é, then "&amp;". Reading that
             // back yields CR, LF again.
             ASSERT_TRUE(xml.SetNodeValue(QStringLiteral("<\r\n\u00e9&")));
         },
         Replaced(kForeign, "x &gt; y &#1; \"q\"\n z", "&lt;&#13;\r\n\u00e9&amp;")},
        {"deleted element",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectNode("//e"));
             // "." deletes the selected element. Its whole line goes with it, the leading tab and
             // the CRLF included, so no blank line is left behind.
             ASSERT_TRUE(xml.DeleteNode("."));
         },
         Replaced(kForeign, "\t<e x = \"1\" />\r\n", "")},
        {"inserted element",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectRoot());
             // The new element goes after the root's last child, on a line of its own, with the
             // siblings' tab and the file's CRLF.
             ASSERT_TRUE(xml.CreateNode(QStringLiteral("n"), QStringLiteral("v")));
             // The attribute lands on the new element, so creation leaves it selected. The tab is
             // written as &#9; because a reader turns a literal tab in an attribute value into a
             // space; the quote becomes &quot;.
             ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("k"), QStringLiteral("a\tb\"")));
         },
         Replaced(kForeign, "\t<e x = \"1\" />\r\n",
                  "\t<e x = \"1\" />\r\n\t<n k=\"a&#9;b&quot;\">v</n>\r\n")},
        {"child in an empty-element tag",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectNode("//e"));
             // An empty-element tag that gains a child is split into a start tag and an end tag.
             // The child gets one more tab than its parent, and the end tag is indented like the
             // parent.
             ASSERT_TRUE(xml.CreateNode(QStringLiteral("c")));
         },
         Replaced(kForeign, "<e x = \"1\" />", "<e x = \"1\">\r\n\t\t<c/>\r\n\t</e>")},
    };
    for (const Case& test : cases) {
        // Labels any failure with the case's name.
        SCOPED_TRACE(test.name);
        xmltest::ExpectEditSaved(kForeign, test.edit, test.expected);
    }
}

// A document the program creates has no source bytes to keep, so it is written in one fixed style:
// a double-quoted declaration, two-space indentation and LF line ends.
TEST(XmlKeep, WhatTheProgramWritesAnewHasOneSpelling) {
    clsXMLParser xml;
    // The second argument becomes the root's xmlns attribute in the saved bytes.
    ASSERT_TRUE(xml.CreateDocument(QStringLiteral("universe"), QStringLiteral("XUNIVERS.xsd")));
    // The same namespace as the root's adds no xmlns of its own in the output.
    ASSERT_TRUE(xml.CreateNode(QStringLiteral("o"), QVariant(), QStringLiteral("XUNIVERS.xsd")));
    ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("t"), 1));
    // This element appears nested inside the first, so each CreateNode selects what it creates and
    // the next one adds a child beneath it.
    ASSERT_TRUE(xml.CreateNode(QStringLiteral("o"), QVariant(), QStringLiteral("XUNIVERS.xsd")));
    ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("t"), 2));
    const std::string created = Saved(xml);
    // An element with no content is written as an empty-element tag, as <o t="2"/> shows.
    EXPECT_EQ(created, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<universe xmlns=\"XUNIVERS.xsd\">\n"
                       "  <o t=\"1\">\n"
                       "    <o t=\"2\"/>\n"
                       "  </o>\n"
                       "</universe>\n");
    ASSERT_TRUE(Open(xml, created));
    // Read back, the program's own output must count as an untouched document and save unchanged.
    EXPECT_EQ(Saved(xml), created);
    // The predicate compares the attribute with the number 2 and picks the inner element.
    ASSERT_TRUE(xml.SelectNode("//o[@t=2]"));
    ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("t"), 2));
    // Setting an attribute to the value it already holds must not rewrite the element's bytes.
    EXPECT_EQ(Saved(xml), created) << "an element rewritten with its own values";
}

TEST(XmlKeep, ATextSetBesideChildElementsReadsBackWithoutTheLayout) {
    clsXMLParser xml;
    // The root holds only layout whitespace around one child element.
    ASSERT_TRUE(Open(xml, "<r>\n  <a/>\n</r>"));
    ASSERT_TRUE(xml.SelectRoot());
    ASSERT_TRUE(xml.SetNodeValue(QStringLiteral("t")));
    const std::string saved = Saved(xml);
    // The text goes after the last child and replaces the whitespace before the end tag; the "\n
    // " before <a/> stays.
    EXPECT_EQ(saved, "<r>\n  <a/>t</r>");
    ASSERT_TRUE(Open(xml, saved));
    ASSERT_TRUE(xml.SelectRoot());
    // Only "t" is read back, so the whitespace-only run before <a/> is not part of the root's
    // value.
    EXPECT_EQ(xml.GetNodeValue(), "t");
}

TEST(XmlKeep, LineEndsInsideAnInstructionStayAsRead) {
    // The instruction mixes LF and CRLF line ends; none of them may be normalized on save.
    const std::string bytes = "<?x\n4\n\r\n\r\n?>\n<r a=\"1\"/>\n";
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, bytes));
    ASSERT_TRUE(xml.SelectRoot());
    ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("a"), 2));
    const std::string once = Saved(xml);
    // The first edited save changes just the attribute's digit.
    EXPECT_EQ(once, Replaced(bytes, "a=\"1\"", "a=\"2\""));
    ASSERT_TRUE(Open(xml, once));
    ASSERT_TRUE(xml.SelectRoot());
    ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("a"), 2));
    // A second round with an unchanged value gives the same bytes, so the output is stable.
    EXPECT_EQ(Saved(xml), once);
}

TEST(XmlKeep, ACommentEndsOnlyAfterItsOwnStart) {
    // A text after such a comment keeps its carriage return, and in an
    // ISO-8859-1 file a reference to a character the encoding lacks stays a
    // reference.
    for (const std::string comment : {"<!-->", "<!--->"}) {
        // In "<!-->" and "<!--->" the "-->" overlaps the opening "<!--", so the comment runs on to
        // the later " -->".
        SCOPED_TRACE(comment);
        const std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>" + comment +
                                  " --><t>&#8364;</t><u>a</u></r>\n";
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, bytes));
        // Until an edit is made, the Latin-1 bytes and the &#8364; reference are kept exactly.
        EXPECT_EQ(Saved(xml), bytes);
        ASSERT_TRUE(xml.SelectNode("//u"));
        ASSERT_TRUE(xml.SetNodeValue(QStringLiteral("a\rb")));
        const std::string edited = Saved(xml);
        // The carriage return in the new value is written as &#13;, as in the "text" edit above.
        EXPECT_EQ(edited, Replaced(bytes, "<u>a</u>", "<u>a&#13;b</u>"));
        ASSERT_TRUE(Open(xml, edited));
        ASSERT_TRUE(xml.SelectNode("//u"));
        EXPECT_EQ(xml.GetNodeValue(), "a\rb");
        ASSERT_TRUE(xml.SelectNode("//t"));
        // The euro sign, which ISO-8859-1 cannot hold as a byte, still reads back as U+20AC
        // through its reference.
        EXPECT_EQ(xml.GetNodeValue(), u"\u20ac");
    }
}

TEST(XmlKeep, FilesAnXmlDocumentCannotHoldAreRefusedOnOpen) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
        // The line the error message must end with, counted from 1 in the file as written.
        int line;
    } cases[] = {
        {"reference to U+0000 in a text", "<r>\n<t id=\"1\">x&#0;y</t>\n</r>", "U+0000", 2},
        {"reference to U+0000 in a value", "<r>\n\n<p title=\"a&#x00;b\"/>\n</r>", "U+0000", 3},
        {"malformed declaration", "<?xml version=\"1.0\"/> encoding=\"latin1\"?>\n<r>\xE9</r>",
         "declaration", 1},
        {"declaration without a version", "<?xml encoding=\"UTF-8\"?>\n<r/>", "declaration", 1},
        {"declaration with a damaged name",
         "<?xml version=\"1.0\" enco\xE8\x95\xA4ing=\"UTF-8\"?>\n<r/>", "declaration", 1},
        {"declaration with a damaged version",
         "<?xml version=\"1\xE2\x80\xAE"
         "0\"?>\n<r/>",
         "declaration", 1},
        {"declaration in capitals", "<?XML version=\"1.0\"?>\n<r/>", "declaration", 1},
        {"declaration after a comment", "<!-- c -->\n<?xml version=\"1.0\"?>\n<r/>", "very start",
         2},
        {"declaration after a blank", " <?xml version=\"1.0\"?>\n<r/>", "very start", 1},
        {"text before the root", "<?xml version=\"1.0\"?>\nx<r/>", "outside the root element", 2},
        {"text after the root", "<r>\n</r>\n<!-- c -->\ny\n", "outside the root element", 4},
        {"no-break space after the root", "<r>\n</r>\xC2\xA0", "outside the root element", 2},
        {"reference past the last character", "<r>\n<t>&#1114112;</t>\n</r>", "&#1114112;", 2},
        {"reference past 64 bits", "<r>\n<t>&#xFFFFFFFFFFFF;</t>\n</r>", "&#xFFFFFFFFFFFF;", 2},
        {"reference that would wrap around", "<r>\n<t>&#99999999999999999999;</t>\n</r>",
         "&#99999999999999999999;", 2},
        {"reference to a surrogate", "<r>\n<t>&#xD800;</t>\n</r>", "U+D800", 2},
        {"reference to a surrogate in a value", "<r>\n<p title=\"a&#57343;b\"/>\n</r>", "U+DFFF",
         2},
        {"reference without digits", "<r>\n<t>&#-1;</t>\n</r>", "&#-1;", 2},
        {"entity XML does not define", "<r>\n<t>&nbsp;</t>\n</r>", "&nbsp;", 2},
        {"ampersand that starts no reference", "<r>\n<t>R & D</t>\n</r>", "&amp;", 2},
        {"reference without its semicolon", "<r>\n<t a=\"&amp\"/>\n</r>", "&amp;", 2},
        {"element name that is no XML name", "<r>\n<\xE2\x80\x80/>\n</r>", "not an XML name", 2},
        {"attribute name that is no XML name", "<r>\n<o \xC3\x97=\"1\"/>\n</r>", "not an XML name",
         2},
        {"instruction name that is no XML name", "<r>\n<?\xC2\xB7x a?>\n</r>", "not an XML name",
         2},
        // The library reads no further than a NUL: what follows it would be
        // left unread, wherever it stands.
        {"NUL after the root, an element after it", "<r>\n</r>\0<r/>"s, "U+0000 (NUL)", 2},
        {"text after the root, then a NUL", "<r>\n</r>junk\0<x"s, "U+0000 (NUL)", 2},
        {"NUL before the root", "<?xml version=\"1.0\"?>\n\0<r/>"s, "U+0000 (NUL)", 2},
        {"NUL between comments after the root", "<r/>\n<!-- a -->\n\0\n<!-- b -->"s, "U+0000 (NUL)",
         3},
        {"NUL in a text", "<r>\n<t>a\0b</t>\n</r>"s, "U+0000 (NUL)", 2},
        {"NUL in a value", "<r>\n<t v=\"a\0b\"/>\n</r>"s, "U+0000 (NUL)", 2},
        {"NUL in a comment", "<r>\n<!-- a\0b -->\n</r>"s, "U+0000 (NUL)", 2},
        {"NUL in a CDATA section", "<r>\n<t><![CDATA[a\0b]]></t>\n</r>"s, "U+0000 (NUL)", 2},
        {"NUL in an instruction", "<r>\n<?p a\0b?>\n</r>"s, "U+0000 (NUL)", 2},
        {"NUL in a UTF-16 document", Encoded("<r>\n<t>a\0b</t>\n</r>"s, QStringConverter::Utf16LE),
         "U+0000 (NUL)", 2},
        {"NUL in an ISO-8859-1 document",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xE9\0</r>"s, "U+0000 (NUL)", 2},
        {"NUL in an ASCII-only encoding",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<r>\n</r>\0<r/>"s, "U+0000 (NUL)", 3},
        {"UTF-16 document cut short", Encoded("<r>\n<t>\u00e9\u00e9", QStringConverter::Utf16BE),
         "ends before the element <t> opened on line 2", 2},
        // A document type declaration stands once, before the root.
        {"document type after the root", "<r/>\n<!DOCTYPE r>\n", "document type declaration", 2},
        {"document type inside the root", "<r>\n<!DOCTYPE r>\n</r>", "document type declaration",
         2},
        {"second document type", "<!DOCTYPE r>\n<!DOCTYPE r>\n<r/>", "document type declaration",
         2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clsXMLParser xml;
        // Each case is written to a file first, so the refusal comes from OpenFile itself.
        EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("refused.xml", test.bytes)));
        EXPECT_THAT(xml.GetLastError().toStdString(),
                    testing::AllOf(HasSubstr(test.reason),
                                   testing::EndsWith(" Line: " + std::to_string(test.line))));
    }
}

// Files other XML tools refuse too, found from outside: each is refused
// with its cause, quoting the line that holds it where a line is to blame.
TEST(XmlKeep, RefusedFilesNameTheirCauseAndQuoteItsLine) {
    // A minimal root element shared by several cases after their first line.
    const std::string tail = "\n<language id=\"44\">\n</language>\n";
    // The UTF-8 byte order mark.
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string bytes;
        // Each listed piece must appear somewhere in the error message.
        std::vector<std::string> says;
    } cases[] = {
        {"CDATA section after the root",
         "<doc/>\n<![CDATA[hello]]>\n",
         {"outside the root element", "Source: <![CDATA[hello]]> Line: 2"}},
        {"CDATA section before the root",
         "<![CDATA[hello]]><doc/>",
         {"outside the root element", "Source: <![CDATA[hello]]><doc/> Line: 1"}},
        {"declaration naming no encoding",
         "<?xml version=\"1.0\" encoding=\"UTF~8\"?>" + tail,
         {"declaration", "Source: <?xml version=\"1.0\" encoding=\"UTF~8\"?> Line: 1"}},
        {"declaration giving the version twice",
         "<?xml version=\"1.0\" version=\"1.0\"?>" + tail,
         {"declaration", "Source: <?xml version=\"1.0\" version=\"1.0\"?> Line: 1"}},
        {"text at the first byte", "x" + tail, {"outside the root element", "Source: x Line: 1"}},
        {"UTF-8 byte order mark declared ISO-8859-1",
         bom + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + tail,
         {"UTF-8 byte order mark", "\"ISO-8859-1\"", "Line: 1"}},
        {"UTF-8 byte order mark declared windows-1252",
         bom + "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + tail,
         {"UTF-8 byte order mark", "\"windows-1252\"", "Line: 1"}},
        // Escape sequences of ASCII bytes stand for other characters.
        {"ISO-2022-JP",
         "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n<language id=\"44\">\n"
         "<page id=\"1\" title=\"\x1B$BF|K\\8l\x1B(B\" descr=\"d\"/>\n</language>\n",
         {"\"ISO-2022-JP\"", "cannot be read"}},
        {"ISO-2022-KR",
         "<?xml version=\"1.0\" encoding=\"ISO-2022-KR\"?>\n<language id=\"44\">\x1B$)C\n"
         "<page id=\"1\" title=\"\x0E\x31\x21\x0F\"/>\n</language>\n",
         {"\"ISO-2022-KR\"", "cannot be read"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clsXMLParser xml;
        EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("refused.xml", test.bytes)));
        const std::string error = xml.GetLastError().toStdString();
        for (const std::string& part : test.says)
            EXPECT_THAT(error, HasSubstr(part));
        // compare returns 0 only when the bytes begin with all three mark bytes. For those cases
        // the conflict lies between the mark and the declaration, so the message must not also
        // discuss whether the declared encoding can be read.
        if (test.bytes.compare(0, 3, bom) == 0) {
            EXPECT_THAT(error, testing::Not(HasSubstr("can be read")))
                << "the declared encoding is not what fails";
        }
    }
    // A mark the declaration agrees with, and ASCII with tabs and line ends
    // in an encoding the library cannot convert, open.
    for (const std::string& bytes : std::vector<std::string>{
             bom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + tail,
             "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\r\n<language id=\"44\">\r\n"
             "\t<page id=\"1\" title=\"~ok\"/>\r\n</language>\r\n"}) {
        SCOPED_TRACE(bytes);
        clsXMLParser xml;
        // Both files in this loop must open, unlike the refused cases above.
        ASSERT_TRUE(Open(xml, bytes));
        // Neither the mark nor the ISO-2022-JP declaration may be altered on save.
        EXPECT_EQ(Saved(xml), bytes);
    }
}

// What XML allows is read, however it is spelt, and saved as it was read.
TEST(XmlKeep, EveryShapeXmlAllowsOpensAndSavesAsRead) {
    // Each document uses a spelling XML permits but the program would not write itself, so the
    // only passing save is a byte-for-byte copy.
    const std::string documents[] = {
        // References stand for nothing in comments, CDATA sections and
        // instructions.
        "<r>\n<!-- &#0; & &foo; -->\n<![CDATA[ & &#0; ]]>\n<?p & &#-1;?>\n</r>",
        // The five entities, and references to every character a text may
        // hold: the program writes control characters so.
        "<r a=\"&lt;&gt;&amp;&quot;&apos;&#1;&#x10FFFF;&#9;\">&#1;&#xFFFD;&#65;&#x0041;</r>",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n"
        "<!DOCTYPE r [<!ENTITY e \"&#0; &\">]>\r\n<?p x?>\r\n<!-- c -->\r\n<r/>\r\n"
        "<!-- after -->\r\n<?q?>\r\n\r\n",
        "<?xml version=\"1.1\"?><\xC3\xA9 \xC3\xBC=\"1\" xml:lang=\"de\"><\xE4\xB8\xAD\xC2\xB7/></"
        "\xC3\xA9>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r \xE9=\"\xE9\">\xD7</r>\n",
    };
    for (const std::string& bytes : documents) {
        SCOPED_TRACE(bytes);
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, bytes));
        // Opening alone, with no walk and no edit, must already leave the bytes intact.
        EXPECT_EQ(Saved(xml), bytes);
    }
}

// Files that opened, and after an edit saved into files the program refused.
TEST(XmlKeep, FilesWhoseEditedSaveWasUnreadableAreRefusedOnOpen) {
    // Fixture files on disk, given by their path under the fuzz corpus, with the cause and line
    // expected in the refusal.
    struct Case {
        const char* file;
        const char* reason;
        int line;
    } cases[] = {
        {"language/promise-utf16-text-before-the-root.xml", "outside the root element", 1},
        {"language/promise-utf16-text-before-the-declaration.xml", "very start", 1},
        {"universe_map/promise-utf16-text-before-the-root.xml", "outside the root element", 1},
        {"universe_map/promise-utf16-lone-surrogate.xml",
         "The bytes 0xDD 0xCF at offset 182 are not valid UTF-16BE", 1},
        {"universe_map/promise-utf16-broken-declaration.xml",
         "The bytes 0xDA 0x6C at offset 18 are not valid UTF-16BE", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        clsXMLParser xml;
        // The fuzz corpus of the file's reader holds them.
        const auto path =
            std::filesystem::path(ZORV_FIXTURES_DIR).parent_path() / "fuzz" / test.file;
        EXPECT_FALSE(xml.OpenFile(QString::fromStdString(path.string())));
        // The byte offsets quoted in two messages pin down where the invalid UTF-16BE pair starts.
        EXPECT_THAT(xml.GetLastError().toStdString(),
                    testing::AllOf(HasSubstr(test.reason),
                                   testing::EndsWith(" Line: " + std::to_string(test.line))));
    }
}

TEST(XmlKeep, ATextOrValueHoldingU0000IsRefusedAndTheDocumentStaysAsItWas) {
    const std::string bytes = "<r a=\"1\"><t>x</t></r>";
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, bytes));
    // The character U+0000 cannot appear in an XML document, not even as a reference, so every
    // setter must refuse a value that holds it.
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    ASSERT_TRUE(xml.SelectNode("//t"));
    EXPECT_FALSE(xml.SetNodeValue(nul));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("U+0000"));
    // A refused CreateNode must leave no half-built element behind, as the later SelectNode("//n")
    // check confirms.
    EXPECT_FALSE(xml.CreateNode(QStringLiteral("n"), nul));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("U+0000"));
    ASSERT_TRUE(xml.SelectRoot());
    // Both an existing attribute and a new one are refused; only the error of the second call is
    // checked.
    EXPECT_FALSE(xml.SetNodeAttr(QStringLiteral("a"), nul));
    EXPECT_FALSE(xml.SetNodeAttr(QStringLiteral("new"), nul));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("U+0000"));
    // The root still has only its original attribute "a", so the refused new attribute was never
    // added.
    EXPECT_EQ(xml.GetNodeAttrCount(), 1);
    EXPECT_FALSE(xml.SelectNode("//n"));
    // After all of these refusals the save equals the original bytes.
    EXPECT_EQ(Saved(xml), bytes);
}

TEST(XmlKeep, AFileThatWouldBuildMillionsOfNodesIsRefusedNamingIt) {
    // Two million empty elements, each four bytes, inside one root.
    std::string many = "<r>";
    for (int i = 0; i < 2'000'000; ++i)
        many += "<a/>";
    many += "</r>";
    clsXMLParser xml;
    const QString path = xmltest::WriteFile("many.xml", many);
    EXPECT_FALSE(xml.OpenFile(path));
    // The refusal names the file and says it was not read, rather than building the whole tree.
    EXPECT_THAT(xml.GetLastError().toStdString(),
                testing::AllOf(HasSubstr(path.toStdString()), HasSubstr("not read")));
    // Packed, the same file is a few kilobytes.
    const QString packed = xmltest::DataPath("many.pck");
    // The same XML is packed with Zorv_EncodeXMLFile, and the packed file must be refused by
    // OpenFile the same way.
    ASSERT_TRUE(mdlZorvObjects::Zorv_EncodeXMLFile(packed, QByteArray::fromStdString(many), 2));
    EXPECT_FALSE(xml.OpenFile(packed));
    EXPECT_THAT(xml.GetLastError().toStdString(),
                testing::AllOf(HasSubstr(packed.toStdString()), HasSubstr("not read")));
    // A start tag followed by just over eight million '=' bytes.
    std::string values = "<r";
    for (int i = 0; i < 8'000'001; ++i)
        values += "=";
    // That single malformed start tag is refused with the same "not read" wording.
    EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("values.xml", values + "/>")));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("not read"));
}

} // namespace
