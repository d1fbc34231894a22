// The editor's document: opening, the pages in memory, new and merged
// documents, edits and saving.
#include "resources/ResEditorDocument.h"
#include "ResourceTestSupport.h"
#include "resources/clsDescServer.h"
#include "support/DocumentCalls.h"

#include <gmock/gmock.h>

#include <QFileInfo>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;

namespace {

// These saves replace what is there; whether to is asked elsewhere.
constexpr auto kReplace = gamefiles::Overwrite::ExistingFile;

// Fixture giving each test a fresh ResEditorDocument and calling ResetDescServer both before and
// after every test. Pages that ReloadMemory or other server use leave behind therefore cannot
// carry into the next test.
class ResEditorDocumentTest : public testing::Test {
protected:
    void SetUp() override { ResetDescServer(); }
    void TearDown() override { ResetDescServer(); }

    // Writes the document to saved.xml with format 1, overwriting any earlier copy, and returns
    // the file's bytes so tests can compare exact XML. EXPECT rather than ASSERT lets a failed
    // save still return whatever is on disk, with LastError printed. Saving also renames the
    // document to saved.xml and clears Modified, so later checks in a test see a saved document.
    std::string Saved() {
        const QString path = restest::DataPath("saved.xml");
        EXPECT_EQ(document.Save(path, 1, kReplace), gamefiles::SaveResult::Saved)
            << document.LastError().toStdString();
        return testsupport::readFile(path.toStdString());
    }

    // Finds a page by the key clsPage::MakeKey builds and reads its texts, because opening reads
    // only page headers. A missing page comes back null without a load. Calling LoadPageTexts on a
    // page already read is harmless: it just returns false.
    std::shared_ptr<clsPage> OpenedPage(int32_t pageId) {
        auto page = document.Pages().find(clsPage::MakeKey(pageId));
        if (page)
            document.LoadPageTexts(*page);
        return page;
    }

    // Created anew for each test by the fixture, so no opened file or edit survives between tests.
    ResEditorDocument document;
};

// Language 44 with pages 1 and 2. Text 2 of page 1 is "{,1}", a reference with no page number:
// Text() resolves it to text 1 of the same page, giving "one ", while RawText keeps the braces.
const std::string kFile = Language(44, Page("1", "A", Text("1", "one") + Text("2", "{,1}")) +
                                           Page("2", "B", Text("5", "five")));

// Opening fills the page list from the headers alone. Each page stays NotLoaded with no strings
// until LoadPageTexts is first called on it.
TEST_F(ResEditorDocumentTest, OpeningListsThePagesAndReadsTextsOnFirstSelection) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(document.DocName(), path);
    EXPECT_EQ(document.FileName(), path);
    EXPECT_EQ(document.LangID(), 44);
    EXPECT_FALSE(document.MemoryMode());
    ASSERT_EQ(document.Pages().count(), 2);
    // Pages() and Strings() are indexed from 1 in document order, so at(1) is page 1, titled "A".
    const auto page = document.Pages().at(1);
    EXPECT_EQ(page->Name, "A");
    EXPECT_TRUE(page->NotLoaded);
    EXPECT_EQ(page->Strings().count(), 0);

    EXPECT_TRUE(document.LoadPageTexts(*page));
    // The second call returns false because the page is already loaded, so callers can ask on
    // every selection.
    EXPECT_FALSE(document.LoadPageTexts(*page)) << "read once";
    ASSERT_EQ(page->Strings().count(), 2);
    EXPECT_EQ(page->Strings().at(2)->Text(), "one ");
}

// Two elements share id 3 and two share id 4, and each pair becomes one page entry. A later title
// replaces Name for page 4, but the "-" of the second page-3 element does not. RowTitle still
// shows the later element's "-". Only the first page-3 element supplies texts, and within it the
// repeated id 1 keeps the later "b" and records a warning.
TEST_F(ResEditorDocumentTest, RepeatedPagesAndTextsOfOneFile) {
    const std::string file = Language(44, Page("3", "First", Text("1", "a") + Text("1", "b")) +
                                              Page("3", "-", Text("2", "c")) +
                                              Page("4", "Four", "") + Page("4", "Later", ""));
    ASSERT_TRUE(document.Open(WriteLanguageFile("440001.xml", file)));
    ASSERT_EQ(document.Pages().count(), 2);
    const auto three = document.Pages().at(1);
    EXPECT_EQ(three->Name, "First");
    EXPECT_EQ(document.RowTitle(*three), "-") << "the list shows the later element's title";
    EXPECT_EQ(document.Pages().at(2)->Name, "Later");

    document.LoadPageTexts(*three);
    ASSERT_EQ(three->Strings().count(), 1) << "the first page element of the id holds the texts";
    EXPECT_EQ(three->Strings().at(1)->RawText(), "b");
    EXPECT_TRUE(three->DuplicitIDs);
    EXPECT_EQ(three->GetLastError(), "Warning: duplicit string ID=1 found in page 3");
}

// Text 5 is edited first so the failed open below is shown to discard even a modified document.
// Nothing is kept: the name, the pages and the modified flag are all cleared.
TEST_F(ResEditorDocumentTest, AFileThatIsNotALanguageFileLeavesAnEmptyDocument) {
    ASSERT_TRUE(document.Open(WriteLanguageFile("440001.xml", kFile)));
    ASSERT_TRUE(document.UpdateText(*OpenedPage(2)->FindString(5), "changed"));
    ASSERT_TRUE(document.Modified());

    EXPECT_FALSE(document.Open(WriteLanguageFile("440002.xml", "<texts/>")));
    EXPECT_EQ(document.LastError(), "File does not contain top level element <language>.");
    EXPECT_EQ(document.DocName(), "");
    EXPECT_EQ(document.Pages().count(), 0);
    EXPECT_FALSE(document.Modified());
}

// Covers every edit call on an opened file, then checks the saved XML and that the save clears
// Modified.
TEST_F(ResEditorDocumentTest, EditsChangeTheDocumentAndMarkItModified) {
    ASSERT_TRUE(document.Open(WriteLanguageFile("440001.xml", kFile)));
    const auto page = OpenedPage(1);
    // Records the key TextAdded reports for each added text; for text 0 of page 1 the key is
    // "1-0k".
    std::vector<std::string> told;
    QObject::connect(
        &document, &ResEditorDocument::TextAdded,
        [&](const QString&, const QString& key) { told.push_back(key.toStdString()); });

    auto added = std::make_shared<clsString>();
    added->ID = 1;
    added->SetRawText("again");
    // Text ids must be unique within a page. Refusing id 1 leaves the document unmodified.
    EXPECT_FALSE(document.AddText(page, added));
    EXPECT_EQ(document.LastError(), "This text ID is already used in this page.");
    EXPECT_FALSE(document.Modified());

    added->ID = 0;
    ASSERT_TRUE(document.AddText(page, added)) << document.LastError().toStdString();
    // Index 3 means the new text follows the two texts read from the file.
    EXPECT_EQ(page->Strings().at(3), added) << "a new text joins at the end";
    EXPECT_THAT(told, testing::ElementsAre("1-0k"));
    EXPECT_TRUE(document.Modified());

    auto text = page->FindString(0);
    ASSERT_TRUE(document.UpdateText(*text, "zero")) << "a text with id 0 can be edited";
    EXPECT_TRUE(text->Dirty);
    // Dirty follows the last update only. Setting "zero" again changes nothing, so Dirty goes back
    // to false even though the text differs from its added value "again".
    ASSERT_TRUE(document.UpdateText(*text, "zero"));
    EXPECT_FALSE(text->Dirty);

    ASSERT_TRUE(document.UpdatePage(*page, "Title", "Desc"));
    EXPECT_TRUE(page->Dirty);
    ASSERT_TRUE(document.DeleteText(page, page->FindString(2)));
    ASSERT_TRUE(document.DeletePage(document.Pages().find("2k")));
    EXPECT_EQ(document.Pages().count(), 1);
    // The new title and description are written on page 1. Text 0 is saved after text 1, and both
    // text 2 and all of page 2 are gone.
    EXPECT_EQ(Saved(), Language(44, "  <page id=\"1\" title=\"Title\" descr=\"Desc\">\n" +
                                        Text("1", "one") + Text("0", "zero") + "  </page>\n"));
    EXPECT_FALSE(document.Modified());
}

// The document is told anew, its names each time they are others and its
// flag once each time it changes, not on every edit; a reason lasts until
// the next call.
TEST_F(ResEditorDocumentTest, ModifiedAndTheNamesAreToldOncePerChange) {
    // Collects the three notifications in order so the whole sequence below can be compared at
    // once.
    QStringList told;
    QObject::connect(&document, &ResEditorDocument::DocumentReset, [&] { told << "reset"; });
    QObject::connect(&document, &ResEditorDocument::FileNameChanged,
                     [&](const QString& name) { told << "name " + QFileInfo(name).fileName(); });
    QObject::connect(&document, &ResEditorDocument::ModifiedChanged,
                     [&](bool modified) { told << QStringLiteral("modified %1").arg(modified); });
    const QString saved = restest::DataPath("saved.xml");
    const auto text = [this] { return OpenedPage(2)->FindString(5); };
    const auto taken = std::make_shared<clsString>();
    taken->ID = 5;
    // Each entry gives a label, the call, a flag that is true only for the two entries after which
    // unsaved edits exist, and the error text expected from LastError.
    testsupport::ExpectCalls(
        document,
        {
            {"an opened file",
             [&] { return document.Open(WriteLanguageFile("440001.xml", kFile)); }, false, ""},
            {"a text of a taken id", [&] { return document.AddText(OpenedPage(2), taken); }, false,
             "This text ID is already used in this page."},
            {"a changed text", [&] { return document.UpdateText(*text(), "changed"); }, true, ""},
            {"a text changed again", [&] { return document.UpdateText(*text(), "again"); }, true,
             ""},
            {"a save under another name",
             [&] { return document.Save(saved, 1, kReplace) == gamefiles::SaveResult::Saved; },
             false, ""},
            {"a save under the same name",
             [&] { return document.Save(saved, 1, kReplace) == gamefiles::SaveResult::Saved; },
             false, ""},
            {"a page given what it has",
             [&] { return document.UpdatePage(*OpenedPage(2), "B", "about B"); }, false, ""},
            {"a file that is no language file",
             [&] { return document.Open(WriteLanguageFile("440002.xml", "<texts/>")); }, false,
             "File does not contain top level element <language>."},
            {"a new document", [&] { return document.New(49, "/t/490003.xml"); }, false, ""},
            {"a merge of nothing", [&] { return document.Merge(nullptr, 44); }, false,
             "No files were merged."},
        });
    // Worked trace: the open gives reset and its name. The refused add gives nothing. The first
    // edit gives "modified 1" and the second edit nothing, since the flag is already set. The
    // first save gives the new name and "modified 0", and the second save nothing. A page update
    // to the title and description it already has gives nothing. The failed open gives reset and
    // an empty name, and New gives reset and its name. The failed merge gives nothing.
    EXPECT_EQ(told, (QStringList{"reset", "name 440001.xml", "modified 1", "name saved.xml",
                                 "modified 0", "reset", "name ", "reset", "name 490003.xml"}));
}

// Deleting a text and deleting a page each set the modified flag on their own.
TEST_F(ResEditorDocumentTest, DeletingMarksTheDocumentModified) {
    ASSERT_TRUE(document.Open(WriteLanguageFile("440001.xml", kFile)));
    const auto page = OpenedPage(2);
    ASSERT_TRUE(document.DeleteText(page, page->FindString(5)));
    EXPECT_TRUE(document.Modified());
    // The save clears the flag, so the check after DeletePage shows that call set it anew.
    Saved();
    ASSERT_TRUE(document.DeletePage(page));
    EXPECT_TRUE(document.Modified());
}

// Each failed edit names the page or text it could not find. None of them changes the modified
// flag.
TEST_F(ResEditorDocumentTest, FailedEditsSayWhatIsMissing) {
    ASSERT_TRUE(document.Open(WriteLanguageFile("440001.xml", kFile)));
    auto ghost = std::make_shared<clsPage>();
    ghost->PageID = 9;
    EXPECT_FALSE(document.UpdatePage(*ghost, "x", "y"));
    EXPECT_EQ(document.LastError(), "Page 9 is not in the document.");
    auto text = std::make_shared<clsString>();
    text->PageID = 9;
    text->ID = 4;
    EXPECT_FALSE(document.UpdateText(*text, "x"));
    EXPECT_EQ(document.LastError(), "Text 4 of page 9 is not in the document.");
    // AddText checks the page before the text, so the page error is reported.
    EXPECT_FALSE(document.AddText(ghost, text));
    EXPECT_EQ(document.LastError(), "Page 9 is not in the document.");

    auto seventeen = std::make_shared<clsPage>();
    seventeen->PageID = 1;
    // Page id 1 already exists in the file, so AddPage refuses it.
    EXPECT_FALSE(document.AddPage(seventeen));
    EXPECT_EQ(document.LastError(), "This ID is already used in different page.");
    EXPECT_FALSE(document.Modified());
}

// The editor's page 7 is the one inside the nested language element, because that element comes
// first. The loop runs once with a root page 7 after it and once without one. Each time, the edits
// and the delete must touch only the nested element, and any root page 7 must be saved unchanged.
TEST_F(ResEditorDocumentTest, EditsChangeThePageElementTheEditorShowsWhereverItStands) {
    // Page 7 inside a nested language element comes first in the document;
    // the root may hold a page 7 of its own after it.
    const auto nested = [](const std::string& page) {
        return "  <language id=\"49\">\n" + page + "  </language>\n";
    };
    const std::string shown =
        Page("7", "Nested", Text("1", "nested one") + Text("2", "nested two"));
    const std::string edited =
        "  <page id=\"7\" title=\"Title\" descr=\"Desc\">\n" + Text("1", "changed") + "  </page>\n";
    for (const std::string& rootPage :
         {Page("7", "Root", Text("1", "root one") + Text("2", "root two")), std::string()}) {
        SCOPED_TRACE(rootPage.empty() ? "only the nested page" : "the root's page after it");
        ASSERT_TRUE(
            document.Open(WriteLanguageFile("440001.xml", Language(44, nested(shown) + rootPage))));
        const auto page = OpenedPage(7);
        ASSERT_TRUE(page);
        ASSERT_EQ(page->Name, "Nested");
        ASSERT_EQ(page->FindString(1)->RawText(), "nested one");

        ASSERT_TRUE(document.UpdateText(*page->FindString(1), "changed"));
        ASSERT_TRUE(document.UpdatePage(*page, "Title", "Desc"));
        ASSERT_TRUE(document.DeleteText(page, page->FindString(2)));
        // The nested wrapper stays in place and holds the edited page, now with only text 1.
        EXPECT_EQ(Saved(), Language(44, nested(edited) + rootPage));

        ASSERT_TRUE(document.DeletePage(page));
        // Deleting the page removes only its element and leaves the empty nested language element.
        EXPECT_EQ(Saved(), Language(44, nested("") + rootPage));
    }
}

// Text ids are matched as written, so "1.0" is never treated as text 1. It survives both the edit
// and the delete of text 1.
TEST_F(ResEditorDocumentTest, AnEditOfATextLeavesElementsWhoseIdOnlyComparesEqual) {
    // "1.0" equals 1 as a number, but the editor does not list it as text 1.
    const std::string others = Text("1.0", "decimal");
    ASSERT_TRUE(document.Open(
        WriteLanguageFile("440001.xml", Language(44, Page("7", "P", Text("1", "one") + others)))));
    const auto page = OpenedPage(7);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->FindString(1)->RawText(), "one");
    ASSERT_TRUE(document.UpdateText(*page->FindString(1), "changed"));
    EXPECT_EQ(Saved(), Language(44, Page("7", "P", Text("1", "changed") + others)));
    ASSERT_TRUE(document.DeleteText(page, page->FindString(1)));
    EXPECT_EQ(Saved(), Language(44, Page("7", "P", others)));
}

TEST_F(ResEditorDocumentTest, ATextTitleOrDescriptionHoldingU0000IsRefusedAndNothingIsSaved) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    ASSERT_TRUE(document.Open(path));
    // A QString can hold U+0000, but an XML document cannot contain that character, so every edit
    // path must refuse it.
    const QString nul = QStringLiteral("cut") + QChar(0) + QStringLiteral("here");
    const auto page = OpenedPage(2);
    EXPECT_FALSE(document.UpdateText(*page->FindString(5), nul));
    EXPECT_THAT(document.LastError().toStdString(),
                testing::StartsWith("The text holds the character U+0000"));
    auto text = std::make_shared<clsString>();
    text->ID = 6;
    text->SetRawText(nul);
    EXPECT_FALSE(document.AddText(page, text));
    EXPECT_THAT(document.LastError().toStdString(), testing::HasSubstr("U+0000"));
    EXPECT_FALSE(document.UpdatePage(*page, nul, ""));
    EXPECT_THAT(document.LastError().toStdString(), testing::StartsWith("The title holds"));
    auto added = std::make_shared<clsPage>();
    added->PageID = 3;
    added->desc = nul;
    EXPECT_FALSE(document.AddPage(added));
    EXPECT_THAT(document.LastError().toStdString(), testing::StartsWith("The description holds"));
    // None of the four refusals changes anything. Saving the unmodified document then reproduces
    // the opened file byte for byte.
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(page->FindString(5)->RawText(), "five");
    EXPECT_EQ(Saved(), testsupport::readFile(path.toStdString()));
}

// ReloadMemory reads language 44 from the folder OpenDataFolder set. ShowMemory then lists the
// server's cached pages, with LangID -1 and the shared page objects themselves. Every edit is
// refused, and Save returns NotWritten.
TEST_F(ResEditorDocumentTest, ThePagesInMemoryAreReadOnly) {
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("1", "Ship"))));
    restest::OpenDataFolder();
    ASSERT_TRUE(document.ReloadMemory(44)) << document.LastError().toStdString();
    document.ShowMemory();
    EXPECT_EQ(document.DocName(), "pages in memory");
    EXPECT_EQ(document.LangID(), -1);
    ASSERT_EQ(document.Pages().count(), 1);
    const auto page = document.Pages().at(1);
    EXPECT_EQ(page, DescServer().FindPage(17)) << "the cached page itself";

    auto text = std::make_shared<clsString>();
    text->ID = 2;
    EXPECT_FALSE(document.AddText(page, text));
    EXPECT_FALSE(document.UpdateText(*page->FindString(1), "x"));
    EXPECT_FALSE(document.DeleteText(page, page->FindString(1)));
    EXPECT_FALSE(document.UpdatePage(*page, "x", "y"));
    EXPECT_FALSE(document.DeletePage(page));
    auto added = std::make_shared<clsPage>();
    added->PageID = 5;
    EXPECT_FALSE(document.AddPage(added));
    EXPECT_EQ(document.Save(restest::DataPath("out.xml"), 1, kReplace),
              gamefiles::SaveResult::NotWritten);
    EXPECT_EQ(page->FindString(1)->RawText(), "Ship");
    EXPECT_EQ(page->Name, "Names");
    EXPECT_EQ(document.Pages().count(), 1);
    EXPECT_FALSE(document.Modified());
}

// New gives the document its own server, separate from the program's DescServer. Pages added to it
// never reach the shared cache, and a later ReloadMemory does not replace them.
TEST_F(ResEditorDocumentTest, ANewDocumentNeverUsesTheProgramsServer) {
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("1", "Ship"))));
    restest::OpenDataFolder();
    document.ReloadMemory(44);
    document.ShowMemory();
    ASSERT_TRUE(document.New(49, "/t/490003.xml"));
    EXPECT_EQ(document.DocName(), "new document");
    EXPECT_EQ(document.FileName(), "/t/490003.xml");
    EXPECT_EQ(document.LangID(), 49);
    EXPECT_FALSE(document.MemoryMode());
    EXPECT_EQ(document.Pages().count(), 0);
    EXPECT_NE(&document.Server(), &DescServer());

    auto page = std::make_shared<clsPage>();
    page->PageID = 3;
    ASSERT_TRUE(document.AddPage(page));
    ASSERT_TRUE(document.ReloadMemory(44));
    EXPECT_EQ(document.Pages().count(), 1) << "a reload leaves the new document alone";
    // A page with no texts is saved as a self-closed element with empty title and descr.
    EXPECT_EQ(Saved(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"49\">\n"
                       "  <page id=\"3\" title=\"\" descr=\"\"/>\n</language>\n");
    // The shared server still holds only page 17 from the reload; page 3 went to the new
    // document's own server.
    EXPECT_EQ(DescServer().pages().count(), 1);
}

// The two files both define page 17. From 440002.xml, text 5 "later" replaces "early", but its "-"
// text 6 keeps "kept" and its "-" title keeps "Names". Page 20 exists only in 440002.xml, yet the
// reference in text 7 resolves to it.
TEST_F(ResEditorDocumentTest, AMergeResolvesReferencesAcrossTheMergedFiles) {
    const QString second = WriteLanguageFile(
        "440002.xml", Language(44, Page("17", "-", Text("5", "later") + Text("6", "-")) +
                                       Page("20", "Twenty", Text("1", "target"))));
    const QString first = WriteLanguageFile(
        "440001.xml",
        Language(44, Page("17", "Names",
                          Text("5", "early") + Text("6", "kept") + Text("7", "{20,1}{17,5}"))));
    auto merged = std::make_unique<clsDescServer>();
    ASSERT_TRUE(merged->LoadResourcesAr(44, {second, first}));
    // Merge takes ownership of the loaded server. The result has no file name and starts out
    // modified, since it exists only in memory.
    ASSERT_TRUE(document.Merge(std::move(merged), 44)) << document.LastError().toStdString();
    EXPECT_EQ(document.DocName(), "Merged Files");
    EXPECT_EQ(document.FileName(), "");
    EXPECT_TRUE(document.Modified());
    ASSERT_EQ(document.Pages().count(), 2);
    const auto names = document.Pages().at(1);
    EXPECT_EQ(names->Name, "Names");
    EXPECT_EQ(names->FindString(5)->RawText(), "later");
    EXPECT_EQ(names->FindString(6)->RawText(), "kept");
    // "{20,1}{17,5}" resolves to "target" from 440002.xml and to the merged text 5, giving "target
    // later ".
    EXPECT_EQ(names->FindString(7)->Text(), "target later ");

    // The saved page 17 lists texts 6 and 7 before 5 and carries the description of the 440002.xml
    // element.
    EXPECT_EQ(Saved(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n"
                       "  <page id=\"17\" title=\"Names\" descr=\"about -\">\n"
                       "    <t id=\"6\">kept</t>\n    <t id=\"7\">{20,1}{17,5}</t>\n"
                       "    <t id=\"5\">later</t>\n  </page>\n"
                       "  <page id=\"20\" title=\"Twenty\" descr=\"about Twenty\">\n"
                       "    <t id=\"1\">target</t>\n  </page>\n</language>\n");
}

// Format 2 writes a packed file. Its first two bytes are the gzip signature 1F 8B, and saving
// renames the document to that path.
TEST_F(ResEditorDocumentTest, SavingPackedAndReopeningKeepsTheEdits) {
    ASSERT_TRUE(document.Open(WriteLanguageFile("440001.xml", kFile)));
    const auto page = OpenedPage(2);
    ASSERT_TRUE(document.UpdateText(*page->FindString(5), "FIVE"));
    const QString packed = restest::DataPath("t/440001.pck");
    ASSERT_EQ(document.Save(packed, 2, kReplace), gamefiles::SaveResult::Saved)
        << document.LastError().toStdString();
    EXPECT_EQ(document.DocName(), packed);
    EXPECT_EQ(testsupport::readFile(packed.toStdString()).substr(0, 2), "\x1F\x8B");

    ResEditorDocument reopened;
    // A new document opens the packed file directly, and the edited text reads back.
    ASSERT_TRUE(reopened.Open(packed));
    const auto again = reopened.Pages().find("2k");
    reopened.LoadPageTexts(*again);
    EXPECT_EQ(again->FindString(5)->RawText(), "FIVE");
}

// A path of the form "catalog::inner" addresses a file stored inside a catalog. The folder is
// created first, then kFile is encoded into the catalog as the starting content.
TEST_F(ResEditorDocumentTest, AFileInsideACatalogIsOpenedAndSavedBack) {
    std::filesystem::create_directories(testsupport::dataDir() / "mod");
    const QString inside = restest::DataPath("mod/01.cat") + "::t\\440001.xml";
    ASSERT_TRUE(mdlZorvObjects::Zorv_EncodeXMLFile(inside, QByteArray::fromStdString(kFile), 2))
        << mdlZorvObjects::GetLastErrorText().toStdString();
    ASSERT_TRUE(document.Open(inside)) << document.LastError().toStdString();
    EXPECT_EQ(document.DocName(), inside);
    ASSERT_TRUE(document.UpdateText(*OpenedPage(2)->FindString(5), "cinq"));
    // Saving to the same inner path writes back into the catalog, and a fresh document opened from
    // it sees the edit.
    ASSERT_EQ(document.Save(inside, 2, kReplace), gamefiles::SaveResult::Saved)
        << document.LastError().toStdString();

    ResEditorDocument reopened;
    ASSERT_TRUE(reopened.Open(inside));
    const auto page = reopened.Pages().find("2k");
    reopened.LoadPageTexts(*page);
    EXPECT_EQ(page->FindString(5)->RawText(), "cinq");
}

} // namespace
