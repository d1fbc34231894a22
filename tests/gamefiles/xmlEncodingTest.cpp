// What a save keeps: every encoding the document can be read in, its line
// ends, and every character of what was set, read back as it was given.
#include "xmlTestSupport.h"

#include <gmock/gmock.h>

#include <QStringEncoder>

#include <string>

using testing::HasSubstr;
using xmltest::Open;
using xmltest::Saved;

namespace {

// Encodes the UTF-8 text in the given encoding, with a byte order mark when bom is true. The tests
// also pass UTF-32 encodings to it.
std::string Utf16(const std::string& utf8, QStringConverter::Encoding encoding, bool bom) {
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromStdString(utf8)).operator QByteArray().toStdString();
}

// Opens the saved file again.
bool Reopen(clsXMLParser& xml) {
    // A failed open is reported with the parser's error, and the result is returned so callers can
    // stop with ASSERT_TRUE.
    const bool opened = xml.OpenFile(xmltest::DataPath("saved.xml"));
    EXPECT_TRUE(opened) << xml.GetLastError().toStdString();
    return opened;
}

// Each document is opened, saved and compared with the bytes it came from. It is then reopened
// from the saved file and saved again to the same bytes, so each save is also readable by the next
// open.
TEST(XmlEncoding, UnchangedDocumentsOfEveryEncodingSaveByteIdentical) {
    // The blank line, comment, indented root and tab all use CR LF, so any line end turned into LF
    // shows up in the comparison.
    const std::string crlfDocument =
        "<?xml version=\"1.0\"?>\r\n\r\n<!-- head -->\r\n  <r a=\"1\">\r\n\t<t>x</t>\r\n</r>\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Utf16LeWithBom", Utf16(crlfDocument, QStringConverter::Utf16LE, true)},
        {"Utf16BeWithBom", Utf16(crlfDocument, QStringConverter::Utf16BE, true)},
        {"Utf16LeWithoutBom", Utf16(crlfDocument, QStringConverter::Utf16LE, false)},
        {"Latin1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<r a=\"\xE9\">caf\xE9</r>\r\n"},
        // Line ends inside a processing instruction and a doctype are the
        // parser's to keep as they stand.
        {"CrLfInsideInstructionAndDoctype",
         "<?xml version=\"1.0\"?>\r\n<?style a\r\nb?>\r\n<!DOCTYPE r [\r\n<!ENTITY e \"v\">\r\n]>"
         "\r\n<r>&#13;</r>\r\n"},
        {"LfDocumentWithACrLfInstruction", "<?p a\r\nb?>\n<r>\n</r>\n"},
        {"Utf8WhereNoReferenceMayStand",
         "<?p \xC3\xA9\xF4\x8F\xBF\xBF?>\n<!-- \xE2\x82\xAC -->\n<r\xC3\xA9 "
         "a=\"\xF0\x9F\x98\x80\"/>\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, test.bytes));
        const std::string once = Saved(xml);
        // The first save must equal the input, and the save after reopening must equal the first
        // save.
        EXPECT_EQ(once, test.bytes);
        ASSERT_TRUE(Reopen(xml));
        EXPECT_EQ(Saved(xml), once);
    }
}

// Each text, with lone CRs, lone LFs, CR LF pairs or a tab, is set both as t's text and as r's
// attribute a. This is done in a CR LF document and in an LF document. After saving and reopening,
// each reads back unchanged, and a second save gives the same bytes.
TEST(XmlEncoding, TextsAndValuesReadBackWithTheLineBreaksTheyWereGiven) {
    const QString texts[] = {
        QStringLiteral("first\r\nsecond"),
        QStringLiteral("a\rb\nc\r\n\r\nd"),
        QStringLiteral("\r\n"),
        QStringLiteral("tab\there"),
    };
    const char* documents[] = {
        "<?xml version=\"1.0\"?>\r\n<r a=\"\">\r\n<t>x</t>\r\n</r>\r\n",
        "<?xml version=\"1.0\"?>\n<r a=\"\">\n<t>x</t>\n</r>\n",
    };
    for (const char* document : documents) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            clsXMLParser xml;
            ASSERT_TRUE(Open(xml, document));
            // Open left the cursor on t, the root's first element child.
            ASSERT_TRUE(xml.SetNodeValue(text));
            ASSERT_TRUE(xml.up());
            ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("a"), text));
            const std::string once = Saved(xml);

            ASSERT_TRUE(Reopen(xml));
            EXPECT_EQ(xml.GetNodeValue(), text);
            // After reopening, the cursor is back on t, which has no attribute a.
            EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("a")), QString());
            ASSERT_TRUE(xml.up());
            EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("a")), text);
            EXPECT_EQ(Saved(xml), once);
        }
    }
}

// A text kept in a CDATA section (one read so, or blanks beside child
// elements) reads back as it was set: a "]]>" in it, which the save splits
// across two sections, and a CR, which no section can hold as it is.
TEST(XmlEncoding, ATextKeptInCdataReadsBackAsSet) {
    // Worked example: "Press <Enter> ]]> now" is saved as one section ending in "]]" followed by a
    // section starting with ">", so no section holds "]]>". A CR is written as &#13; between
    // sections, and the LF after it follows the file's line end; that is why the CR LF file saves
    // "\r\nl2". Where the edit removes sections the element held, the new text is saved as plain
    // text with references.
    struct Case {
        const char* name;
        std::string document;
        QString text;
        // The element as saved.
        std::string saved;
    } cases[] = {
        {"end of section inside", "<r>\n<t id=\"1\"><![CDATA[Press <Enter>]]></t>\n</r>\n",
         QStringLiteral("Press <Enter> ]]> now"),
         "<t id=\"1\"><![CDATA[Press <Enter> ]]]]><![CDATA[> now]]></t>"},
        {"two ends of section", "<r>\n<t><![CDATA[x]]></t>\n</r>\n", QStringLiteral("]]>]]>"),
         "<t><![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]></t>"},
        {"CR LF in an LF file", "<r>\n<t><![CDATA[x]]></t>\n</r>\n", QStringLiteral("l1\r\nl2"),
         "<t><![CDATA[l1]]>&#13;<![CDATA[\nl2]]></t>"},
        {"CR LF in a CR LF file", "<r>\r\n<t><![CDATA[x]]></t>\r\n</r>\r\n",
         QStringLiteral("l1\r\nl2"), "<t><![CDATA[l1]]>&#13;<![CDATA[\r\nl2]]></t>"},
        {"CRs at both ends and a run of them", "<r>\n<t><![CDATA[x]]></t>\n</r>\n",
         QStringLiteral("\ra\r\rb]]\r>\r"),
         "<t><![CDATA[]]>&#13;<![CDATA[a]]>&#13;&#13;<![CDATA[b]]]]>&#13;<![CDATA[>]]>&#13;"
         "<![CDATA[]]></t>"},
        {"blanks and a CR beside a child element", "<r>\n  <t><b/></t>\n</r>\n",
         QStringLiteral(" \r "), "<t><b/><![CDATA[ ]]>&#13;<![CDATA[ ]]></t>"},
        // The section between went: the CR beside would join the text.
        {"a text part and a CR beside with a section between",
         "<r>\n<t><b/>><![CDATA[]]>&#13;</t>\n</r>\n", QStringLiteral("x\ry"),
         "<t><b/>x&#13;y</t>"},
        // Two sections went: both CRs that stood between them would join it.
        {"a text part and two CRs with sections between",
         "<r>\n<t><b/>P<![CDATA[ ]]>&#13;<![CDATA[ ]]>&#13;<![CDATA[&]]></t>\n</r>\n",
         QStringLiteral("x\r"), "<t><b/>x&#13;</t>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, test.document));
        ASSERT_TRUE(xml.SelectNode("//t"));
        ASSERT_TRUE(xml.SetNodeValue(test.text));
        // The value is checked before any save, again after reopening, and once more after an edit
        // made on top of the value read back.
        EXPECT_EQ(xml.GetNodeValue().toStdString(), test.text.toStdString());
        const std::string once = Saved(xml);
        EXPECT_THAT(once, HasSubstr(test.saved));

        ASSERT_TRUE(Reopen(xml));
        ASSERT_TRUE(xml.SelectNode("//t"));
        EXPECT_EQ(xml.GetNodeValue().toStdString(), test.text.toStdString());
        EXPECT_EQ(Saved(xml), once);
        // The next edit starts from the text as set, not from a changed one.
        ASSERT_TRUE(xml.SetNodeValue(xml.GetNodeValue() + "!"));
        // The result is not compared here; only the value after reopening is checked.
        Saved(xml);
        ASSERT_TRUE(Reopen(xml));
        ASSERT_TRUE(xml.SelectNode("//t"));
        EXPECT_EQ(xml.GetNodeValue().toStdString(), (test.text + "!").toStdString());
    }
}

// ISO-8859-1 holds é as the single byte E9 but cannot hold €, the dash or the emoji. These are
// written as decimal references: U+20AC as &#8364;, U+2014 as &#8212; and U+1F600 as &#128512;, in
// text and attribute alike. Reopening turns them back into characters, and saving again gives the
// same bytes.
TEST(XmlEncoding, AnEightBitDocumentWritesWhatItCannotHoldAsReferences) {
    const QString text = QStringLiteral("5 \u20AC \u2014 caf\u00E9 \U0001F600");
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r><t>x</t></r>\n"));
    ASSERT_TRUE(xml.SetNodeValue(text));
    ASSERT_TRUE(xml.SetNodeAttr(QStringLiteral("v"), text));
    const std::string saved = Saved(xml);
    EXPECT_THAT(saved, HasSubstr(">5 &#8364; &#8212; caf\xE9 &#128512;</t>"));
    EXPECT_THAT(saved, HasSubstr("v=\"5 &#8364; &#8212; caf\xE9 &#128512;\""));

    ASSERT_TRUE(Reopen(xml));
    EXPECT_EQ(xml.GetNodeValue(), text);
    EXPECT_EQ(xml.GetNodeAttr(QStringLiteral("v")), text);
    EXPECT_EQ(Saved(xml), saved);
}

// An element name cannot hold a reference, so Ł (U+0141) cannot be written in ISO-8859-1 at all.
// The save fails, the error names both the encoding and the code point, and the file saved before
// is left as it was.
TEST(XmlEncoding, AnEightBitDocumentRefusesACharacterWhereNoReferenceMayStand) {
    clsXMLParser xml;
    ASSERT_TRUE(Open(xml, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r/>\n"));
    const std::string before = Saved(xml);
    ASSERT_TRUE(xml.SelectRoot());
    ASSERT_TRUE(xml.CreateNode(QStringLiteral("\u0141ad")));
    EXPECT_FALSE(xml.SaveToFile(xmltest::DataPath("saved.xml"), 1));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("ISO-8859-1"));
    EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr("U+0141"));
    // The file from before stays as it was.
    EXPECT_EQ(testsupport::readFile(xmltest::DataPath("saved.xml").toStdString()), before);
}

// The mark is a character of the text: without it an edited file would no
// longer say its encoding, and one without a declaration would not read back.
TEST(XmlEncoding, AnEditedDocumentKeepsItsByteOrderMark) {
    // This covers UTF-16 and UTF-32 in both byte orders, with and without a declaration. The
    // edited save must equal the original with x replaced by "y€" and the mark still at the start.
    const QStringConverter::Encoding encodings[] = {
        QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE,
        QStringConverter::Utf32BE};
    const std::string documents[] = {"<r>\n<t>x</t>\n</r>\n",
                                     "<?xml version=\"1.0\"?>\r\n<r>\r\n<t>x</t>\r\n</r>\r\n"};
    for (const QStringConverter::Encoding encoding : encodings) {
        for (const std::string& document : documents) {
            SCOPED_TRACE(QStringConverter::nameForEncoding(encoding) + document);
            clsXMLParser xml;
            ASSERT_TRUE(Open(xml, Utf16(document, encoding, true)));
            ASSERT_TRUE(xml.SetNodeValue(QStringLiteral("y\u20ac")));
            const std::string saved = Saved(xml);
            // text + 1 skips exactly the single character x.
            const size_t text = document.find("x</t>");
            EXPECT_EQ(saved, Utf16(document.substr(0, text) + "y\u20ac" + document.substr(text + 1),
                                   encoding, true));
            ASSERT_TRUE(Reopen(xml));
            EXPECT_EQ(xml.GetNodeValue(), u"y\u20ac");
        }
    }
}

// As with UTF-8: no save could write such bytes back as they were read.
TEST(XmlEncoding, BytesThatAreNoCharacterOfTheirEncodingAreRefusedWithTheirPlace) {
    // Offsets count the mark. head is 8 characters, so in UTF-16 the bad unit starts at 2 + 8 × 2
    // = 18, and in UTF-32 at 4 + 8 × 4 = 36. substr drops the tail's own mark. In
    // HighSurrogateBeforeANonSurrogate, substr(4) also drops the b, and the inserted 0x62 0x00
    // takes its place.
    const auto units = [](const std::string& utf8, QStringConverter::Encoding encoding) {
        return Utf16(utf8, encoding, true);
    };
    const std::string head = "<r>\n<t>a";
    const std::string tail = "b</t>\n</r>\n";
    using E = QStringConverter::Encoding;
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
        // The line defaults to 2, the line holding head's "<t>a".
        int line = 2;
    } cases[] = {
        {"LoneHighSurrogate",
         units(head, E::Utf16LE) + std::string("\x00\xD8", 2) + units(tail, E::Utf16LE).substr(2),
         "The bytes 0x00 0xD8 at offset 18 are not valid UTF-16LE, the document's encoding."},
        {"LoneLowSurrogate",
         units(head, E::Utf16BE) + std::string("\xDC\x00", 2) + units(tail, E::Utf16BE).substr(2),
         "The bytes 0xDC 0x00 at offset 18 are not valid UTF-16BE"},
        {"HighSurrogateBeforeANonSurrogate",
         units(head, E::Utf16LE) + std::string("\x00\xD8\x62\x00", 4) +
             units(tail, E::Utf16LE).substr(4),
         "The bytes 0x00 0xD8 at offset 18 are not valid UTF-16LE"},
        {"OddLength", units(head + tail, E::Utf16LE) + "!",
         "The byte 0x21 at offset 40 is not valid UTF-16LE", 4},
        {"Utf32CutShort", units(head + tail, E::Utf32LE).substr(0, 78),
         "The bytes 0x0A 0x00 at offset 76 are not valid UTF-32LE", 3},
        {"Utf32PastTheLastCodePoint",
         units(head, E::Utf32BE) + std::string("\x00\x11\x00\x00", 4) +
             units(tail, E::Utf32BE).substr(4),
         "The bytes 0x00 0x11 0x00 0x00 at offset 36 are not valid UTF-32BE"},
        {"Utf32Surrogate",
         units(head, E::Utf32LE) + std::string("\x00\xD8\x00\x00", 4) +
             units(tail, E::Utf32LE).substr(4),
         "The bytes 0x00 0xD8 0x00 0x00 at offset 36 are not valid UTF-32LE"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clsXMLParser xml;
        EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("bad.xml", test.bytes)));
        const std::string error = xml.GetLastError().toStdString();
        EXPECT_THAT(error, HasSubstr(test.error));
        EXPECT_THAT(error, testing::EndsWith("Line: " + std::to_string(test.line)));
    }
}

// Long ASCII runs are passed over in blocks: what follows them is read
// whole, wherever it starts.
TEST(XmlEncoding, TextPastLongAsciiRunsIsReadAsWritten) {
    // Run lengths from none up to 200 place the first non-ASCII byte at different offsets. The
    // root has no element child, so the value is read after SelectRoot.
    for (const int run : {0, 56, 57, 63, 64, 200}) {
        SCOPED_TRACE(run);
        const std::string text = std::string(run, 'a') + "caf\xC3\xA9 \xE2\x82\xAC";
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, "<r>" + text + "</r>\n"));
        ASSERT_TRUE(xml.SelectRoot());
        EXPECT_EQ(xml.GetNodeValue(), QString::fromStdString(text));
    }
}

// The library would take these bytes, but no save could write them back as
// they were read: the file is refused with the place of the first bad byte.
TEST(XmlEncoding, BytesThatAreNotUtf8AreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"PastTheLastCodePointInAnInstruction", "<r>\n<?p \xF5\x99\x99\x99?>\n</r>\n",
         "0xF5 at offset 8 "},
        {"LoneContinuationInAComment", "<r>\n<!-- caf\xA9 -->\n</r>\n", "0xA9 at offset 12 "},
        {"Latin1InAText", "<?xml version=\"1.0\"?>\n<r>caf\xE9</r>\n", "0xE9 at offset 28 "},
        {"OverlongInAValue", "<r>\n<t a=\"\xC0\xAF\"/>\n</r>\n", "0xC0 at offset 10 "},
        {"SurrogateInAName", "<r>\n<\xED\xA0\x80/>\n</r>\n", "0xED at offset 5 "},
        {"CutShortAtTheEnd", "<r/>\n<!-- -->\xE2\x82", "0xE2 at offset 13 "},
        // Long ASCII runs are passed over in blocks: a bad byte past them,
        // or past a good sequence that straddles a block's end.
        {"AfterBlocksOfAscii", "<r>\n<!--" + std::string(200, 'a') + "\xA9 -->\n</r>\n",
         "0xA9 at offset 208 "},
        {"AfterAGoodSequenceAcrossABlockEnd",
         "<r>\n<!--" + std::string(55, 'a') + "\xC3\xA9" + std::string(100, 'b') +
             "\xFF -->\n</r>\n",
         "0xFF at offset 165 "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clsXMLParser xml;
        // A document is opened first so the test can show that a refused file leaves it in place.
        ASSERT_TRUE(Open(xml, "<kept/>"));
        EXPECT_FALSE(xml.OpenFile(xmltest::WriteFile("bad.xml", test.bytes)));
        const std::string error = xml.GetLastError().toStdString();
        EXPECT_THAT(error, HasSubstr(test.error));
        EXPECT_THAT(error, HasSubstr("not valid UTF-8"));
        EXPECT_THAT(error, HasSubstr("Line: 2"));
        ASSERT_TRUE(xml.SelectRoot());
        EXPECT_EQ(xml.GetNodeName(), "kept") << "the open document stays";
    }
}

} // namespace

namespace {

// For these two declared encodings, the save writes every non-ASCII character as a reference, é
// included as &#233;, unlike ISO-8859-1 above. The declaration is kept as it was. Reopening gives
// the text back.
TEST(XmlEncoding, AnEncodingTheLibraryCannotConvertKeepsToAscii) {
    const QString text = QStringLiteral("5 \u20AC \u2014 caf\u00E9");
    for (const char* encoding : {"windows-1252", "US-ASCII"}) {
        SCOPED_TRACE(encoding);
        const std::string declaration =
            std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
        clsXMLParser xml;
        ASSERT_TRUE(Open(xml, declaration + "<r><t>x</t></r>\n"));
        ASSERT_TRUE(xml.SetNodeValue(text));
        const std::string saved = Saved(xml);
        EXPECT_EQ(saved, declaration + "<r><t>5 &#8364; &#8212; caf&#233;</t></r>\n");
        ASSERT_TRUE(Reopen(xml));
        EXPECT_EQ(xml.GetNodeValue(), text);

        // Bytes beyond ASCII could only be read by changing them.
        ASSERT_TRUE(xml.SelectRoot());
        // The cursor was put on the root first, so finding it still on r shows the refused file
        // did not replace the document. The 0x80 byte is refused, with the encoding named, both
        // right after "<r>" and after 300 ASCII bytes.
        for (const std::string& before : {std::string(), std::string(300, 'a')}) {
            EXPECT_FALSE(xml.OpenFile(
                xmltest::WriteFile("high.xml", declaration + "<r>" + before + "\x80</r>\n")));
            EXPECT_THAT(xml.GetLastError().toStdString(), HasSubstr(encoding));
            EXPECT_EQ(xml.GetNodeName(), "r") << "the open document stays";
        }
    }
}

} // namespace
