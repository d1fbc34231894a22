// Loading the page cache of a language from its files, and the look-ups.
#include "ResourceTestSupport.h"
#include "resources/clsDescServer.h"

#include <gmock/gmock.h>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// A null fallback makes a missing text come back as the placeholder [string page:id] rather than
// empty.
QString Text2(const clsDescServer& server, int32_t page, int32_t id) {
    return server.GetString2(page, id, QString());
}

TEST(DescServerLoad, ALaterFileCompletesAndOverridesAnEarlierOne) {
    WriteLanguageFile("440001.xml", Language(44, Page("7", "Sectors", Text("1", "Home")) +
                                                     Page("17", "Names",
                                                          Text("5", "old five") + Text("6", "six") +
                                                              Text("7", "seven"))));
    WriteLanguageFile("440002.pck",
                      Language(44, Page("17", "-", Text("5", "new five") + Text("7", "-")) +
                                       Page("100", "Other", Text("1", "never cached"))));
    restest::OpenDataFolder();

    clsDescServer server;
    // 440002.pck replaces text 5 of page 17. Its "-" text and "-" title leave the earlier values
    // in place, and its page 100 is not kept in the cache.
    ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
    EXPECT_EQ(Text2(server, 17, 5), "new five");
    EXPECT_EQ(Text2(server, 17, 6), "six");
    EXPECT_EQ(Text2(server, 17, 7), "seven");
    EXPECT_EQ(Text2(server, 7, 1), "Home");
    EXPECT_EQ(server.FindPage(17)->Name, "Names");
    EXPECT_EQ(server.FindPage(100), nullptr);
    EXPECT_EQ(server.pages().count(), 2);
    // Page keys are the id followed by k; page 17 is the second entry, in the order of the cached
    // list.
    EXPECT_EQ(server.pages().keyAt(1), "17k") << "pages in the order of the cached list";
}

TEST(DescServerLoad, ARepeatedTextIdKeepsItsFirstPlaceAndIsLogged) {
    WriteLanguageFile("440001.xml",
                      Language(44, Page("17", "Names",
                                        Text("3", "first") + Text("4", "four") +
                                            Text("3", "second") + Text("5", "{17,3}"))));
    restest::OpenDataFolder();
    clsDescServer server;
    ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
    const auto page = server.FindPage(17);
    ASSERT_NE(page, nullptr);
    // Strings() is indexed from 1 here, so at(1) is the first text read. Three entries remain: 3,
    // 4 and 5.
    ASSERT_EQ(page->Strings().count(), 3);
    EXPECT_EQ(page->Strings().at(1)->ID, 3);
    EXPECT_EQ(page->Strings().at(1)->RawText(), "second");
    // The repeat keeps the first slot but takes the later raw text, so text 5's reference {17,3}
    // resolves to "second ".
    EXPECT_EQ(Text2(server, 17, 5), "second ");
    EXPECT_TRUE(page->DuplicitIDs);
    EXPECT_EQ(page->GetLastError(), "Warning: duplicit string ID=3 found in page 17");
}

TEST(DescServerLoad, ATextKeepsItsTextAfterItsServerAndDocumentAreGone) {
    // Texts are read from the file's bytes when first asked for: those bytes
    // must outlive the document and the server.
    WriteLanguageFile(
        "440001.xml",
        Language(44,
                 Page("17", "Names",
                      Text("1", "Gr\u00fc\u00dfe \u263a") + Text("2", "a<!-- c -->b") +
                          Text("3", "<![CDATA[<x>]]> &amp; y") + Text("4", "") +
                          Text("5", "after") + Text("6", "{17,<!-- c -->5}") + Text("7", "last"))));
    restest::OpenDataFolder();
    // The shared pointers keep the texts alive after the server's scope ends; copy is assigned by
    // value from text 2 while the server still exists.
    std::shared_ptr<clsString> kept[7];
    clsString copy;
    {
        clsDescServer server;
        ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
        const auto page = server.FindPage(17);
        ASSERT_NE(page, nullptr);
        for (int id = 1; id <= 7; ++id) {
            kept[id - 1] = page->FindString(id);
            ASSERT_NE(kept[id - 1], nullptr) << id;
        }
        copy = *kept[1];
    }
    EXPECT_EQ(kept[0]->RawText(), QString::fromUtf8("Gr\u00fc\u00dfe \u263a"));
    // A comment inside a text becomes a single blank, in both the shared object and the copy.
    EXPECT_EQ(kept[1]->RawText(), "a b");
    EXPECT_EQ(copy.RawText(), "a b");
    EXPECT_EQ(kept[2]->RawText(), "<x>  & y") << "the parts joined by a blank";
    EXPECT_EQ(kept[3]->RawText(), "");
    // Single texts and joined ones mixed on one page keep their own bytes;
    // a joined text can be a reference list.
    EXPECT_EQ(kept[4]->RawText(), "after");
    // A reference split by a comment reads raw as {17, 5} and still resolves to text 5, plus a
    // trailing blank.
    EXPECT_EQ(kept[5]->RawText(), "{17, 5}");
    EXPECT_EQ(kept[5]->Text(), "after ");
    EXPECT_EQ(kept[6]->RawText(), "last");
    // For a text without references, the clone's resolved text equals the raw text.
    EXPECT_EQ(kept[0]->Clone()->Text(), kept[0]->RawText());
}

TEST(DescServerLoad, APageFirstAskedForAfterItsServerIsGoneHasEveryText) {
    // Ids far apart and close together, negative and the largest, each
    // referred to before any text of the page is asked for.
    const std::vector<int32_t> ids = {0, 16, 32, 1 << 16, -1, -65536, 2147483647, 7, 8, 9};
    std::string texts;
    for (const int32_t id : ids)
        texts += Text(std::to_string(id), "t" + std::to_string(id));
    // Each reference text gets id 1000000 plus its position, so all of them follow the plain
    // texts.
    for (size_t at = 0; at < ids.size(); ++at)
        texts += Text(std::to_string(1000000 + at), "{17," + std::to_string(ids[at]) + "}");
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", texts)));
    restest::OpenDataFolder();
    std::shared_ptr<clsPage> page;
    {
        clsDescServer server;
        ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
        // Only the page pointer leaves the scope, and none of its texts has been asked for before
        // the server is destroyed.
        page = server.FindPage(17);
        ASSERT_NE(page, nullptr);
    }
    // Ten plain texts and ten references make 20 entries.
    ASSERT_EQ(page->Strings().count(), int(2 * ids.size()));
    for (int at = 0; at < int(ids.size()); ++at) {
        const int32_t id = ids[at];
        const auto text = page->FindString(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(text->Text(), "t" + QString::number(id));
        EXPECT_EQ(page->Strings().at(at + 1), text) << "in the order read";
        // Reference texts sit at positions n+1 to 2n; each resolves to its target's text plus a
        // trailing blank.
        const auto list = page->Strings().at(int(ids.size()) + at + 1);
        EXPECT_EQ(list->Text(), "t" + QString::number(id) + " ") << list->RawText().toStdString();
    }
}

TEST(DescServerLoad, ARepeatedTextIdIsResolvedAsItsLaterText) {
    // The later text decides whether the kept one is a reference list.
    WriteLanguageFile(
        "440001.xml",
        Language(44, Page("17", "Names",
                          Text("3", "plain") + Text("4", "four") + Text("6", "{17,4}") +
                              Text("3", "{17,4}") + Text("6", "plain six"))));
    restest::OpenDataFolder();
    clsDescServer server;
    ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
    // Text 3 keeps its first place, but its later value {17,4} is resolved to "four ". Text 6
    // takes its later plain value, and Translated() reports false for it.
    EXPECT_EQ(Text2(server, 17, 3), "four ");
    EXPECT_EQ(Text2(server, 17, 6), "plain six");
    EXPECT_FALSE(server.GetString(17, 6)->Translated());
}

TEST(DescServerLoad, LookUpsFallBackToTheDefaultOrAPlaceholder) {
    WriteLanguageFile("440001.xml", Language(44, Page("2000", "Extra", Text("1", "first"))));
    restest::OpenDataFolder();
    clsDescServer server;
    ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
    EXPECT_EQ(server.GetString(2000, 1)->Text(), "first");
    // GetString returns null both for a missing text and for a missing page.
    EXPECT_EQ(server.GetString(2000, 2), nullptr);
    EXPECT_EQ(server.GetString(17, 1), nullptr);
    EXPECT_EQ(server.GetString2(17, 3, QString()), "[string 17:3]");
    // GetString2 gives the placeholder for a null fallback, and otherwise returns the fallback.
    EXPECT_EQ(server.GetString2(17, 3, QStringLiteral("fallback")), "fallback");

    const auto kept = server.FindPage(2000);
    // Unload empties the cache, yet a page pointer taken earlier keeps its texts.
    server.Unload();
    EXPECT_TRUE(server.pages().isEmpty());
    EXPECT_EQ(kept->FindString(1)->Text(), "first") << "a window keeps its pages";
}

TEST(DescServerLoad, IdsWithLeadingZerosAreFoundByTheirNumber) {
    WriteLanguageFile(
        "440001.xml",
        Language(44, Page("017", "Names", Text("005", "five") + Text("6", "{017,05}"))));
    restest::OpenDataFolder();
    clsDescServer server;
    ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
    // Ids are parsed as numbers, so 017 is page 17, 005 is text 5, and {017,05} refers to it.
    EXPECT_EQ(Text2(server, 17, 5), "five");
    EXPECT_EQ(Text2(server, 17, 6), "five ");
}

TEST(DescServerLoad, FilesOfOtherLanguagesOrWithoutNumbersAreLeftOut) {
    // Each file misses one condition: 440001 declares language 49, 44notes has no number, and
    // 490001 is named for another language. None contributes a page, yet LoadResources returns
    // true.
    WriteLanguageFile("440001.xml", Language(49, Page("17", "German", Text("1", "eins"))));
    WriteLanguageFile("44notes.xml", Language(44, Page("17", "Notes", Text("1", "note"))));
    WriteLanguageFile("490001.xml", Language(44, Page("17", "Elsewhere", Text("1", "x"))));
    restest::OpenDataFolder();
    clsDescServer server;
    EXPECT_TRUE(server.LoadResources(44)) << "another language id contributes nothing";
    EXPECT_TRUE(server.pages().isEmpty());
}

TEST(DescServerLoad, WithoutFilesTheErrorSaysWhy) {
    restest::OpenDataFolder();
    clsDescServer server;
    EXPECT_FALSE(server.LoadResources(44));
    // With no file at all, the message is exactly this.
    EXPECT_EQ(server.GetLastError(), "No XML/PCK resource files with LangID=44 found.");

    // A file with the id prefix but no number makes the message go on to mention a number.
    WriteLanguageFile("44readme.txt", "not a language file");
    restest::OpenDataFolder();
    EXPECT_FALSE(server.LoadResources(44));
    EXPECT_THAT(server.GetLastError().toStdString(),
                StartsWith("No XML/PCK resource files with LangID=44 found"));
    EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr("number"));
}

TEST(DescServerLoad, ABadFileIsReportedAndTheOthersStillLoad) {
    struct Case {
        const char* name;
        std::string content;
        const char* error;
    };
    const Case cases[] = {
        {"440002.xml", "<language id=\"44\"><page id=\"7\"></language>", " Line: 1"},
        {"440002.xml", "<?xml version=\"1.0\"?><texts id=\"44\"/>",
         "File does not start with element <language> - "},
        {"440002.pck", "\x1F\x8B not really packed", "440002.pck"},
        {"440002.pck", "plain bytes, not gzip and not XML", " Line: 1"},
    };
    for (const Case& c : cases) {
        // The folder is cleared for each case, so only these three files exist; the broken one
        // sits between two good ones.
        std::filesystem::remove_all(testsupport::dataDir() / "t");
        WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("1", "kept"))));
        testsupport::writeFile(testsupport::dataDir() / "t" / c.name, c.content);
        WriteLanguageFile("440003.xml", Language(44, Page("7", "Sectors", Text("1", "also"))));
        restest::OpenDataFolder();

        clsDescServer server;
        // The load returns false and the error names 440002, yet both good files are still cached.
        // XML faults give a line number, a wrong root names the expected element, and the two .pck
        // cases give a file-name error and a line error.
        EXPECT_FALSE(server.LoadResources(44)) << c.name;
        EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr(c.error)) << c.content;
        EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr("440002")) << c.content;
        EXPECT_EQ(Text2(server, 17, 1), "kept") << c.content;
        EXPECT_EQ(Text2(server, 7, 1), "also") << c.content;
    }
}

// Every file that fails is named, in file order, the first ten of many with
// a count of the rest; the good files are read all the same.
TEST(DescServerLoad, EveryFileThatFailsIsNamedAndManyAreCounted) {
    QStringList paths;
    for (int file = 1; file <= 13; ++file) {
        // Builds names 440001 to 440013; only the seventh, index 6, is valid, and the others are
        // cut-off XML.
        const std::string name =
            "4400" + std::string(file < 10 ? "0" : "") + std::to_string(file) + ".xml";
        paths << WriteLanguageFile(name, file == 7
                                             ? Language(44, Page("17", "Names", Text("1", "good")))
                                             : "<language id=\"44\"><page id=\"7\">");
    }
    clsDescServer server;
    EXPECT_FALSE(server.LoadResourcesAr(44, paths));
    const QString error = server.GetLastError();
    for (int file = 0; file < 13; ++file)
        EXPECT_EQ(error.contains(paths[file]), file != 6 && file < 11) << file;
    EXPECT_TRUE(error.endsWith("\n\n... and 2 more files.")) << error.toStdString();
    EXPECT_LT(error.indexOf(paths[0]), error.indexOf(paths[1]));
    EXPECT_EQ(Text2(server, 17, 1), "good");
}

TEST(DescServerLoad, AnElementWhoseIdIsNoWholeNumberIsLeftOutAndReported) {
    struct Case {
        std::string pages;
        const char* error;
    };
    const Case cases[] = {
        {Page("abc", "Bad", Text("1", "x")), "The id \"abc\" of the page \"Bad\" is not a 32-bit"},
        {"  <page title=\"No id\"/>\n", "The page \"No id\" has no id"},
        {Page("2147483648", "Huge", ""), "The id \"2147483648\" of the page \"Huge\""},
        {Page("7", "Sectors", Text("x1", "bad")),
         "The id \"x1\" of a text in page 7 is not a 32-bit whole number"},
        {Page("7", "Sectors", Text("4294967297", "bad")), "\"4294967297\" of a text in page 7"},
    };
    for (const Case& c : cases) {
        const QString path = WriteLanguageFile(
            "440001.xml", Language(44, Page("17", "Names", Text("1", "read first")) + c.pages +
                                           Page("7", "Sectors", Text("2", "read after"))));
        clsDescServer server;
        EXPECT_FALSE(server.LoadResourcesAr(44, {path}));
        EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr(c.error));
        EXPECT_THAT(server.GetLastError().toStdString(), StartsWith("File " + path.toStdString()));
        // Only the bad element is skipped: page 17 before it and page 7 after it are both read,
        // and the error starts with the file path.
        EXPECT_EQ(Text2(server, 17, 1), "read first");
        EXPECT_EQ(Text2(server, 7, 2), "read after") << c.error;
    }
}

TEST(DescServerLoad, TheCacheReadsOnPastABadIdAndNamesItsFile) {
    // The file holds its pages in another order than the page list
    // (17, 7, 2000 ... 2013); page 2005 has bad text ids.
    WriteLanguageFile("440001.xml", Language(44, Page("2006", "After", Text("1", "read")) +
                                                     Page("2005", "Bad",
                                                          Text("1", "ok") + Text("x", "bad") +
                                                              Text("", "") + Text("2", "ok too")) +
                                                     Page("17", "Names", Text("1", "seventeen"))));
    WriteLanguageFile("440002.xml", Language(44, Page("7", "Sectors", Text("1", "seven"))));
    restest::OpenDataFolder();
    clsDescServer server;
    // Within page 2005, the texts with ids x and empty are skipped and its two good texts remain.
    // The pages after it and the later file are still read.
    EXPECT_FALSE(server.LoadResources(44));
    const std::string error = server.GetLastError().toStdString();
    EXPECT_THAT(error, HasSubstr("440001.xml"));
    EXPECT_THAT(error, HasSubstr("The id \"x\" of a text in page 2005"));
    EXPECT_THAT(error, HasSubstr("A text in page 2005 has no id"));
    EXPECT_EQ(Text2(server, 17, 1), "seventeen");
    EXPECT_EQ(Text2(server, 2005, 2), "ok too");
    EXPECT_EQ(Text2(server, 2006, 1), "read");
    EXPECT_EQ(Text2(server, 7, 1), "seven") << "a later file is still read";
    EXPECT_EQ(server.FindPage(2005)->Strings().count(), 2);
}

TEST(DescServerLoad, ALanguageFileInAMissingCatalogIsReported) {
    const QString catalog = restest::DataPath("mod/01.cat");
    std::filesystem::create_directories(testsupport::dataDir() / "mod");
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("1", "loose"))));
    // Writes 440002.xml as an entry inside the catalog, so the load finds one loose file and one
    // catalog entry.
    ASSERT_TRUE(mdlZorvObjects::Zorv_EncodeXMLFile(
        catalog + "::t\\440002.xml",
        QByteArray::fromStdString(Language(44, Page("7", "Sectors", Text("1", "packed")))), 1))
        << mdlZorvObjects::GetLastErrorText().toStdString();
    restest::OpenDataFolder();
    // The catalog is appended after OpenDataFolder, which makes its entry visible to the next
    // load.
    ASSERT_TRUE(mdlZorvVFS::ZorvVFS_AppendCatalog(catalog))
        << mdlZorvVFS::GetLastErrorText().toStdString();
    clsDescServer server;
    ASSERT_TRUE(server.LoadResources(44)) << server.GetLastError().toStdString();
    EXPECT_EQ(Text2(server, 7, 1), "packed");

    std::filesystem::remove(testsupport::dataDir() / "mod" / "01.dat");
    std::filesystem::remove(testsupport::dataDir() / "mod" / "01.cat");
    // With the catalog and its data file removed, the listed entry can't be read. The error names
    // it by catalog path and entry, while the loose file still loads.
    EXPECT_FALSE(server.LoadResources(44));
    EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr("01.cat::t\\440002.xml"));
    EXPECT_EQ(Text2(server, 17, 1), "loose");
}

TEST(DescServerLoad, MergingReadsEveryPageAndCompletesARepeatedOne) {
    const QString first =
        WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("1", "one")) +
                                                         Page("300", "Extra", Text("1", "extra")) +
                                                         Page("17", "-", Text("2", "two"))));
    const QString second =
        WriteLanguageFile("440002.xml", Language(44, Page("17", "Later", Text("1", "ONE"))));
    const QString bad =
        WriteLanguageFile("440003.xml", Language(44, Page("5", "x", Text("?", ""))));

    const QString missing = restest::DataPath("t/440000.xml");

    clsDescServer server;
    // A single missing file fails, with an error that starts with File and names the file.
    EXPECT_FALSE(server.LoadResourcesAr(44, {missing}));
    EXPECT_THAT(server.GetLastError().toStdString(), StartsWith("File "));
    EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr("440000.xml"));
    // After this call, text 1 of page 17 comes from second and text 2 from first's repeated page
    // 17. The title is Later, page 300 is kept, the empty path adds no error, and the bad file is
    // named.
    EXPECT_FALSE(server.LoadResourcesAr(44, {bad, second, QString(), first}));
    EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr("440003.xml"));
    EXPECT_THAT(server.GetLastError().toStdString(), HasSubstr("The id \"?\" of a text"));
    EXPECT_EQ(Text2(server, 17, 1), "ONE");
    EXPECT_EQ(Text2(server, 17, 2), "two");
    EXPECT_EQ(Text2(server, 300, 1), "extra");
    EXPECT_EQ(server.FindPage(17)->Name, "Later");

    EXPECT_TRUE(server.LoadResourcesAr(44, {first}));
    // Merging first on its own over the same cache replaces text 1 with its value.
    EXPECT_EQ(Text2(server, 17, 1), "one") << "adds to the cache";
}

TEST(DescServerLoad, TheProgramsServerCanBeReplaced) {
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("1", "one"))));
    restest::OpenDataFolder();
    // Successive DescServer() calls reach the same loaded server. After ResetDescServer the lookup
    // gives the placeholder, so the loaded text is no longer reachable there.
    ASSERT_TRUE(DescServer().LoadResources(44));
    EXPECT_EQ(DescServer().GetString2(17, 1), "one");
    ResetDescServer();
    EXPECT_EQ(DescServer().GetString2(17, 1), "[string 17:1]");
}

} // namespace
