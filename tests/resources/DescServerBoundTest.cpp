// The page cache holds no more than its bound, however many texts the
// language files claim; the bounds here are made small.
#include "ResourceTestSupport.h"
#include "resources/clsDescServer.h"

#include <gmock/gmock.h>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;

namespace {

std::string Texts(int from, int count, const std::string& text = "name") {
    std::string texts;
    for (int id = from; id < from + count; ++id)
        texts += Text(std::to_string(id), text);
    return texts;
}

// Each file a page 17 and a page 7 of three texts each: eight entries,
// texts and pages, of 4 bytes of text per text.
void WriteFiles(int count) {
    for (int file = 1; file <= count; ++file)
        WriteLanguageFile("44000" + std::to_string(file) + ".xml",
                          Language(44, Page("17", "N", Texts(file * 10, 3)) +
                                           Page("7", "S", Texts(file * 10, 3))));
}

TEST(DescServerBound, TheCacheStopsInTheFileThatPassesItsBound) {
    struct Case {
        clsDescServer::CacheBound bound;
        bool secondPage17;
    };
    // 440001 fills 8 entries and 56 bytes (a page's title and description
    // count at two bytes a character); 440002 passes the bound in its page
    // 17 or in its page 7; 440003 is never read.
    const Case cases[] = {
        {{11, 1 << 20}, false},
        {{12, 1 << 20}, true},
        {{100, 83}, false},
        {{100, 84}, true},
    };
    WriteFiles(3);
    restest::OpenDataFolder();
    for (const Case& c : cases) {
        clsDescServer server;
        server.SetCacheBound(c.bound);
        // A reload starts from nothing: it stops where the first load did.
        for (int load = 0; load < 2; ++load) {
            EXPECT_FALSE(server.LoadResources(44));
            EXPECT_THAT(
                server.GetLastError().toStdString(),
                testing::StartsWith("File " + restest::DataPath("t/440002.xml").toStdString()));
            EXPECT_THAT(server.GetLastError().toStdString(), testing::HasSubstr("reading stopped"));
            EXPECT_EQ(server.GetString2(17, 12), "name") << "the texts read before stay";
            EXPECT_EQ(server.GetString2(7, 12), "name");
            EXPECT_EQ(server.GetString2(17, 22, "-"), c.secondPage17 ? "name" : "-");
            EXPECT_EQ(server.GetString2(7, 22, "-"), "-");
            EXPECT_EQ(server.GetString2(17, 32, "-"), "-");
        }
    }
}

TEST(DescServerBound, AMergeStopsAtTheBoundOfWhatItHoldsInAll) {
    WriteFiles(2);
    const QString first = restest::DataPath("t/440001.xml");
    const QString second = restest::DataPath("t/440002.xml");
    clsDescServer server;
    server.SetCacheBound({12, 1 << 20});
    EXPECT_TRUE(server.LoadResourcesAr(44, {first}));
    EXPECT_FALSE(server.LoadResourcesAr(44, {second}));
    EXPECT_THAT(server.GetLastError().toStdString(),
                testing::StartsWith("File " + second.toStdString()));
    EXPECT_EQ(server.GetString2(7, 12), "name");
    EXPECT_EQ(server.GetString2(17, 22), "name");
    EXPECT_EQ(server.GetString2(7, 22, "-"), "-");

    // A page without texts counts too.
    WriteLanguageFile("440003.xml",
                      Language(44, Page("1", "", "") + Page("2", "", "") + Page("3", "", "")));
    clsDescServer pages;
    pages.SetCacheBound({2, 1 << 20});
    EXPECT_FALSE(pages.LoadResourcesAr(44, {restest::DataPath("t/440003.xml")}));
    EXPECT_EQ(pages.pages().count(), 2);
}

} // namespace
