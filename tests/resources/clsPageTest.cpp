// Pages and texts in memory: repeated ids, completing a page from a later
// copy, keys and copies.
#include "resources/clsPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a text already tagged with its page and id, so a test can add it straight to a page. The
// raw text goes in through SetRawText, which is also what RawText reads back.
std::shared_ptr<clsString> MakeText(int32_t pageId, int32_t id, const QString& raw) {
    auto text = std::make_shared<clsString>();
    text->PageID = pageId;
    text->ID = id;
    text->SetRawText(raw);
    return text;
}

// Flattens a page's texts into "id=raw" strings in the order Strings() yields them, so one
// comparison checks both order and content, e.g. {"1=one", "3=three"}.
std::vector<QString> RawTexts(const clsPage& page) {
    std::vector<QString> texts;
    for (const auto& text : page.Strings())
        texts.push_back(QString::number(text->ID) + "=" + text->RawText());
    return texts;
}

// A second AddString with id 3 adds no entry. It writes "second" into the object already stored,
// so FindString(3) still returns the first pointer and its place in the list stays the same.
TEST(Page, ARepeatedIdKeepsThePlaceOfTheFirstAndTheTextOfTheLater) {
    clsPage page;
    page.PageID = 17;
    const auto first = MakeText(17, 3, "first");
    page.AddString(first);
    page.AddString(MakeText(17, 4, "other"));
    page.AddString(MakeText(17, 3, "second"));
    // Two entries, not three: ids 3 and 4, with id 3 seen twice.
    EXPECT_EQ(page.Strings().count(), 2);
    EXPECT_EQ(page.FindString(3), first);
    EXPECT_EQ(first->RawText(), "second");
    // The repeat sets DuplicitIDs and records a warning that names both the text id and the page
    // id.
    EXPECT_TRUE(page.DuplicitIDs);
    EXPECT_EQ(page.GetLastError(), "Warning: duplicit string ID=3 found in page 17");

    // A further repeat appends the same warning on a new line rather than replacing it, so
    // GetLastError gathers one line per repeat.
    page.AddString(MakeText(17, 3, "third"));
    EXPECT_EQ(page.GetLastError(), "Warning: duplicit string ID=3 found in page 17\n"
                                   "Warning: duplicit string ID=3 found in page 17");
}

// A later value replaces the earlier one unless it is empty, only spaces or exactly "-". " - "
// with spaces around it is not taken as a dash, so it does replace.
TEST(Page, ALaterTitleOrDescriptionReplacesOnlyWhenItSaysSomething) {
    struct Case {
        const char* later;
        const char* result;
    };
    const Case cases[] = {
        {"New", "New"}, {"   ", "Old"}, {"-", "Old"}, {" - ", " - "}, {"", "Old"}};
    for (const Case& c : cases) {
        clsPage page;
        // Both fields start as "Old" so that a kept value can be told apart from a replaced one.
        page.Name = page.desc = "Old";
        auto later = std::make_shared<clsPage>();
        later->Name = c.later;
        // "Desc" always says something, so desc is replaced in every case; this shows that Name
        // and desc are judged each on its own.
        later->desc = "Desc";
        page.CompleteFrom(later);
        EXPECT_EQ(page.Name, c.result) << c.later;
        EXPECT_EQ(page.desc, "Desc");

        // The roles swap: Name is always meaningful and desc takes the case value. page.desc is
        // reset because the first half already set it to "Desc".
        later = std::make_shared<clsPage>();
        later->Name = "Title";
        later->desc = c.later;
        page.desc = "Old";
        page.CompleteFrom(later);
        EXPECT_EQ(page.desc, c.result) << c.later;
    }
}

// Texts merge by id. 2 is replaced, 3 is kept because the later raw text is "-", and 4 and 5 are
// new and are added even when their text is "-".
TEST(Page, ALaterCopysTextsReplaceEarlierOnesExceptADash) {
    clsPage page;
    page.PageID = 17;
    for (const auto& [id, raw] : {std::pair{1, "one"}, {2, "two"}, {3, "three"}})
        page.AddString(MakeText(17, id, raw));
    const auto later = std::make_shared<clsPage>();
    later->PageID = 17;
    for (const auto& [id, raw] : {std::pair{2, "TWO"}, {3, "-"}, {4, "-"}, {5, "five"}})
        later->AddString(MakeText(17, id, raw));

    page.CompleteFrom(later);
    // Trace of CompleteFrom over later's order: 2 replaces and goes to the end, giving [1,3,2]; 3
    // "-" stays in place; 4 and 5 are appended, giving [1,3,2,4,5].
    const std::vector<QString> expected = {"1=one", "3=three", "2=TWO", "4=-", "5=five"};
    EXPECT_EQ(RawTexts(page), expected);
    // The page now holds later's own object for id 2, not a copy of it, so both pages share it
    // afterwards.
    EXPECT_EQ(page.FindString(2), later->FindString(2)) << "the later objects are taken over";

    // One text at a time gives the same.
    clsPage single;
    // A second page with the same start shows that the one-at-a-time path gives the same result.
    single.PageID = 17;
    for (const auto& [id, raw] : {std::pair{1, "one"}, {2, "two"}, {3, "three"}})
        single.AddString(MakeText(17, id, raw));
    // OverwriteString applied in later's order must yield the same order and content as
    // CompleteFrom, so the text rules of the two must stay in step.
    for (const auto& text : later->Strings())
        single.OverwriteString(text);
    EXPECT_EQ(RawTexts(single), expected);
}

TEST(Page, LaterCopiesTakenBeforeAnyTextIsAskedForApplyInTheirOrder) {
    // Builds a fresh page 17 from (id, raw) pairs, so each CompleteFrom gets its own copy.
    const auto copy = [](std::initializer_list<std::pair<int32_t, const char*>> texts) {
        auto page = std::make_shared<clsPage>();
        page->PageID = 17;
        for (const auto& [id, raw] : texts)
            page->AddString(MakeText(17, id, raw));
        return page;
    };
    clsPage page;
    page.PageID = 17;
    page.AddString(MakeText(17, 1, "one"));
    // Start [1=one]. 1 "ONE" replaces it and 2 is added, giving [1=ONE,2=two].
    page.CompleteFrom(copy({{1, "ONE"}, {2, "two"}}));
    // 2 "-" keeps "two", and 3 is added, giving [1=ONE,2=two,3=three].
    page.CompleteFrom(copy({{2, "-"}, {3, "three"}}));
    // 1 "uno" replaces and moves to the end, and 3 "-" keeps "three", giving
    // [2=two,3=three,1=uno].
    page.CompleteFrom(copy({{1, "uno"}, {3, "-"}}));
    const std::vector<QString> expected = {"2=two", "3=three", "1=uno"};
    EXPECT_EQ(RawTexts(page), expected);
    EXPECT_EQ(page.FindString(1)->RawText(), "uno");
}

// Keys join the page id, and the text id after "-", then end in "k". Negative ids are joined
// unchanged, so -2 and -5 give "-2--5k".
TEST(Page, LookUpsKeysAndCopies) {
    clsPage page;
    page.PageID = 17;
    page.Name = "Names";
    page.desc = "Objects";
    page.Dirty = page.DuplicitIDs = page.NotLoaded = true;
    page.ID = 9;
    const auto text = MakeText(17, 100, "raw");
    page.AddString(text);
    EXPECT_EQ(page.Key(), "17k");
    EXPECT_EQ(text->Key(), "17-100k");
    EXPECT_EQ(clsString::MakeKey(-2, -5), "-2--5k");

    QString found = "untouched";
    // A missing id makes StringText return false and leaves its out parameter as it was.
    EXPECT_FALSE(page.StringText(1, found));
    EXPECT_EQ(found, "untouched");
    EXPECT_EQ(page.FindString(1), nullptr);
    EXPECT_TRUE(page.StringText(100, found));
    EXPECT_EQ(found, "raw");

    // SetText stores a resolved text beside the raw one: Translated turns true, Text returns the
    // resolved one and RawText still returns "raw".
    text->SetText("resolved");
    EXPECT_TRUE(text->Translated());
    EXPECT_EQ(text->Text(), "resolved");
    EXPECT_EQ(text->RawText(), "raw");
    // A cloned text keeps both its key and its resolved text.
    const auto copy = text->Clone();
    EXPECT_EQ(copy->Key(), "17-100k");
    EXPECT_EQ(copy->Text(), "resolved");

    // A page clone carries over PageID, Name, desc, Dirty and DuplicitIDs. It does not carry over
    // ID, NotLoaded, the texts or the last error.
    const auto clone = page.Clone();
    EXPECT_EQ(clone->PageID, 17);
    EXPECT_EQ(clone->Name, "Names");
    EXPECT_EQ(clone->desc, "Objects");
    EXPECT_TRUE(clone->Dirty && clone->DuplicitIDs);
    EXPECT_EQ(clone->ID, 0);
    EXPECT_FALSE(clone->NotLoaded);
    EXPECT_TRUE(clone->Strings().isEmpty());
    EXPECT_TRUE(clone->GetLastError().isEmpty());

    // The first removal finds the text; the second returns false because it is already gone.
    EXPECT_TRUE(page.RemoveString(*text));
    EXPECT_FALSE(page.RemoveString(*text));
}

} // namespace
