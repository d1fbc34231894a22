/*
 * Tests of TFileDocument that write table files into the test data folder, open them, edit them
 * through the document and compare the saved bytes. Every test checks what the document leaves
 * behind: the result of each call, the reason left in LastError, the modified flag and the signals
 * it emits. The OpenTable fixture records the added, moved, removed and modified signals as text
 * lines in the order they arrive, so a test can compare the whole sequence at once. Most tests end
 * with a save in form 1, which is the plain text, and a byte-for-byte comparison against the
 * expected table.
 */
#include "tfiles/TFileTestSupport.h"

#include "support/DocumentCalls.h"
#include "tfiles/TFileDocument.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using tfiletest::DataPath;
// These saves replace what is there; whether to is asked elsewhere.
constexpr auto kReplace = gamefiles::Overwrite::ExistingFile;

// Writes the bytes into the data folder and returns the path in the form the document is opened
// and saved with.
QString Write(const std::string& name, const std::string& bytes) {
    testsupport::writeFile(testsupport::dataDir() / name, bytes);
    return DataPath(name);
}

// Reads back the raw bytes, so a save can be compared byte for byte, line endings included.
std::string Read(const std::string& name) {
    return testsupport::readFile(testsupport::dataDir() / name);
}

TEST(TFileDocument, AFailedOpenLeavesTheOpenFileAndItsEditsAlone) {
    const QString first = Write("TLaser.txt", tfiletest::TFile({"1;2;A;", "3;4;B;"}));
    Write("readme.txt", "<?xml version=\"1.0\"?><a/>\n");
    TFileDocument document;
    ASSERT_EQ(document.Open(first), TFileDocument::OpenResult::Loaded)
        << document.LastError().toStdString();
    // Editing value 0 of the first line to 9 sets the modified flag, which the two failed opens
    // below must leave set.
    const auto record = document.Parser().FindIndex(0);
    ASSERT_TRUE(document.SetValue(record, 0, 9));

    // A path with no file behind it gives NotOpened, while a file that exists but is not a table,
    // here the XML text of readme.txt, gives NotLoaded; each outcome leaves a reason.
    EXPECT_EQ(document.Open(DataPath("missing.txt")), TFileDocument::OpenResult::NotOpened);
    EXPECT_FALSE(document.LastError().isEmpty());
    EXPECT_EQ(document.Open(DataPath("readme.txt")), TFileDocument::OpenResult::NotLoaded);
    EXPECT_FALSE(document.LastError().isEmpty());

    EXPECT_EQ(document.FileName(), first);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.Parser().objects.count(), 2);
    // The 9 in the saved first line proves that the edit made before the failed opens was kept.
    ASSERT_EQ(document.Save(first, 1, kReplace), TFileDocument::SaveResult::Saved)
        << document.LastError().toStdString();
    EXPECT_EQ(Read("TLaser.txt"), tfiletest::TFile({"9;2;A;", "3;4;B;"}));
}

// A save writes over a file only as far as it was allowed: a file there,
// and changes another program made to the file the document read, each
// need their own agreement, and a refused save writes nothing.
TEST(TFileDocument, ASaveWritesOverAFileOnlyAsFarAsAllowed) {
    using gamefiles::Overwrite;
    using gamefiles::SaveResult;
    const std::string text = tfiletest::TFile({"1;A;"});
    const std::string other = "another program's bytes";
    // Each case names the save target, whether another program rewrote the opened file after it
    // was read, the agreement given for the save, and the result the save must return.
    const struct {
        const char* what;
        const char* target;
        bool changedSince; // another program rewrote the document's file
        Overwrite overwrite;
        SaveResult result;
    } cases[] = {
        {"a new file", "new.txt", false, Overwrite::Nothing, SaveResult::Saved},
        {"another file", "other.txt", false, Overwrite::Nothing, SaveResult::FileExists},
        {"another file, agreed", "other.txt", false, Overwrite::ExistingFile, SaveResult::Saved},
        {"its own file", "TLaser.txt", false, Overwrite::Nothing, SaveResult::FileExists},
        {"its own file changed", "TLaser.txt", true, Overwrite::Nothing, SaveResult::FileChanged},
        {"its own file changed, replacing agreed", "TLaser.txt", true, Overwrite::ExistingFile,
         SaveResult::FileChanged},
        {"its own file changed, agreed", "TLaser.txt", true, Overwrite::ChangedFile,
         SaveResult::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same files: TLaser.txt holds the table, other.txt holds
        // foreign bytes, and new.txt is absent.
        const QString path = Write("TLaser.txt", text);
        Write("other.txt", other);
        std::filesystem::remove(testsupport::dataDir() / "new.txt");
        TFileDocument document;
        ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
        // Rewriting the file after the open makes it differ from what the document read.
        if (c.changedSince)
            Write("TLaser.txt", other);
        // The bytes are taken before the save, so a refused save can be shown to have written
        // nothing.
        const std::string before = Read(c.target);
        EXPECT_EQ(document.Save(DataPath(c.target), 1, c.overwrite), c.result);
        // A save that goes through writes the document's text; any other result must leave the
        // target as it was.
        EXPECT_EQ(Read(c.target), c.result == SaveResult::Saved ? text : before);
    }
}

TEST(TFileDocument, UneditedSaveIsByteIdenticalAndPackedSaveUnpacksToThePlainText) {
    // The CRLF endings, the comment line and the empty field are all kept by an unedited save.
    const std::string text = "// lasers\r\n1;2;\r\n5;1.25;some text;L1;\r\n7;0;;L2;\r\n";
    const QString path = Write("TLaser.txt", text);
    TFileDocument document;
    ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
    int renamed = 0;
    // Saving under another name renames the document, and the rename must be told exactly once.
    QObject::connect(&document, &TFileDocument::FileNameChanged, [&renamed] { ++renamed; });
    ASSERT_EQ(document.Save(DataPath("copy.txt"), 1, kReplace), TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("copy.txt"), text);
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(document.FileName(), DataPath("copy.txt"));

    // Form 2 writes packed bytes that differ from the text; reopening that file and saving it in
    // form 1 must give back the original text.
    ASSERT_EQ(document.Save(DataPath("TLaser.pck"), 2, kReplace), TFileDocument::SaveResult::Saved);
    EXPECT_NE(Read("TLaser.pck"), text);
    TFileDocument packed;
    ASSERT_EQ(packed.Open(DataPath("TLaser.pck")), TFileDocument::OpenResult::Loaded);
    ASSERT_EQ(packed.Save(DataPath("unpacked.txt"), 1, kReplace), TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("unpacked.txt"), text);
}

TEST(TFileDocument, ValuesKeepTheirKindAndTextsThatBreakALineAreRefused) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({"1;model;A;"}));
    TFileDocument document;
    ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
    const auto record = document.Parser().FindIndex(0);
    int changed = 0;
    QObject::connect(&document, &TFileDocument::ObjectChanged, [&changed] { ++changed; });

    // 4096 characters are accepted, so the limit is inclusive; the 4097 below are refused.
    ASSERT_TRUE(document.SetValue(record, 1, QString(4096, u'x')))
        << document.LastError().toStdString();
    // "007" is kept as bytes, so its leading zeros survive instead of being read as the number 7.
    ASSERT_TRUE(document.SetValue(record, 1, QStringLiteral("007")));
    EXPECT_EQ(record->Value(1), QVariant(QByteArray("007")));
    // The number 100.0 is written as "100", as the last line of the test expects.
    ASSERT_TRUE(document.SetValue(record, 0, 100.0));
    const struct {
        QString text;
        const char* error;
    } refused[] = {
        {QStringLiteral("a;b"), "A value cannot hold \";\" or a line break."},
        {QStringLiteral("a\nb"), "A value cannot hold \";\" or a line break."},
        {QStringLiteral("a\x01"
                        "b"),
         "A value cannot hold the control character 0x01."},
        {QStringLiteral("a\x7f"), "A value cannot hold the control character 0x7F."},
        {QString(4097, u'x'), "A value cannot be longer than 4096 bytes; this one has 4097."},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(document.SetValue(record, 1, r.text));
        EXPECT_EQ(document.LastError(), r.error);
    }
    // Offset 5 lies beyond the values this line has, so the call is refused.
    EXPECT_FALSE(document.SetValue(record, 5, 1));
    // Only the three accepted SetValue calls emit ObjectChanged; the refused ones emit nothing.
    EXPECT_EQ(changed, 3);
    ASSERT_EQ(document.Save(path, 1, kReplace), TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("TLaser.txt"), tfiletest::TFile({"100;007;A;"}));
}

TEST(TFileDocument, RenamesThatWouldCorruptTheFileAreRefused) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({"1;A;"}));
    TFileDocument document;
    ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
    const auto record = document.Parser().FindIndex(0);
    // The refused names are an empty name, a ";", a CRLF, and a tab followed by an escape
    // character; a name of 4097 characters is refused as well.
    for (const QString& bad : {QString(), QStringLiteral("X;Y"), QStringLiteral("X\r\nY"),
                               QStringLiteral("X\tY\x1b"), QString(4097, u'N')}) {
        EXPECT_FALSE(document.SetObjectName(record, bad)) << bad.toStdString();
        EXPECT_FALSE(document.LastError().isEmpty());
    }
    // The refused renames left the name as it was opened.
    EXPECT_EQ(record->ObjectName(), "A");
    EXPECT_TRUE(document.SetObjectName(record, QStringLiteral("B")));
    EXPECT_EQ(record->ObjectName(), "B");
}

TEST(TFileDocument, NewObjectNamesCountOnAndNeverOverflow) {
    struct Case {
        std::vector<std::string> lines;
        const char* next;
    };
    // The next name is the highest NEW_OBJECT_n plus one, so 7 and 2 give 8. It counts past
    // 2147483647 without wrapping. A number too long to read, a suffix that is not a number, and a
    // lower-case prefix are all ignored.
    const Case cases[] = {
        {{"1;A;"}, "NEW_OBJECT_1"},
        {{"1;NEW_OBJECT_7;", "1;NEW_OBJECT_2;"}, "NEW_OBJECT_8"},
        {{"1;NEW_OBJECT_2147483647;"}, "NEW_OBJECT_2147483648"},
        {{"1;NEW_OBJECT_99999999999999999999999;"}, "NEW_OBJECT_1"},
        {{"1;NEW_OBJECT_x;", "1;new_object_4;"}, "NEW_OBJECT_1"},
        {{"1;NEW_OBJECT_01;", "1;new_object_2;"}, "NEW_OBJECT_3"}, // no case-blind clash
    };
    for (const Case& c : cases) {
        const QString path = Write("TLaser.txt", tfiletest::TFile(c.lines));
        TFileDocument document;
        ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
        EXPECT_EQ(document.NewObjectName(), c.next);
    }
}

TEST(TFileDocument, CreatedLinesAreSizedAndDiscardedLinesLeaveNothing) {
    const std::string text = tfiletest::TFile({"1;A;", "2;B;"});
    const QString path = Write("TLaser.txt", text);
    TFileDocument document;
    ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
    const auto second = document.Parser().FindIndex(1);
    // The new line has 4 values and is inserted before the second line, so it takes index 1.
    const auto created = document.InsertObject(second, 3, 4);
    ASSERT_TRUE(created) << document.LastError().toStdString();
    EXPECT_EQ(created->size(), 4);
    EXPECT_EQ(created->Index(), 1);
    ASSERT_TRUE(document.RemoveObject(created)) << document.LastError().toStdString();
    EXPECT_EQ(document.Parser().objects.count(), 2);
    ASSERT_EQ(document.Save(path, 1, kReplace), TFileDocument::SaveResult::Saved);
    // Once the created line is removed, the saved file is identical to the original.
    EXPECT_EQ(Read("TLaser.txt"), text);
}

// A laser table open in a document that writes down what it tells.
class OpenTable : public testing::Test {
protected:
    // Writes the lines as TLaser.txt, opens the file, and from then on records every signal the
    // document emits.
    void Open(const std::vector<std::string>& lines) {
        text = tfiletest::TFile(lines);
        path = Write("TLaser.txt", text);
        ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded)
            << document.LastError().toStdString();
        // Each structural signal becomes a line such as "added <key> at 2", using the record's Key
        // and its index.
        const auto note = [this](const char* what, const TFileDocument::Record& record, int index) {
            told << QStringLiteral("%1 %2 at %3").arg(what, record->Key()).arg(index);
        };
        QObject::connect(&document, &TFileDocument::ObjectChanged, [this] { ++changed; });
        QObject::connect(&document, &TFileDocument::ObjectAdded,
                         [note](const TFileDocument::Record& record, int index) {
                             note("added", record, index);
                         });
        QObject::connect(
            &document, &TFileDocument::ObjectMoved,
            [note](const TFileDocument::Record& from, const TFileDocument::Record& to, int index) {
                note(qPrintable("moved " + from->Key() + " as"), to, index);
            });
        QObject::connect(&document, &TFileDocument::ObjectRemoved,
                         [note](const TFileDocument::Record& record, int index) {
                             note("removed", record, index);
                         });
        // Modified is told as "modified 1" or "modified 0".
        QObject::connect(&document, &TFileDocument::ModifiedChanged, [this](bool modified) {
            told << QStringLiteral("modified %1").arg(modified);
        });
    }

    // The record that currently sits at that position in the parser.
    TFileDocument::Record Line(int32_t index) const { return document.Parser().FindIndex(index); }

    // Saves over the opened path in plain form and returns the bytes on disk; a failed save is
    // reported with its reason.
    std::string Saved() {
        EXPECT_EQ(document.Save(path, 1, kReplace), TFileDocument::SaveResult::Saved)
            << document.LastError().toStdString();
        return Read("TLaser.txt");
    }

    std::string text;
    QString path;
    TFileDocument document;
    int changed = 0;
    QStringList told;
};

TEST_F(OpenTable, InsertsNameCopyOrKeepTheNameOfTheirSource) {
    Open({"1;2;A;", "3;4;B;"});
    // A null position appends, so the fresh line takes index 2 with two zero values and gets the
    // name NEW_OBJECT_1.
    const auto fresh = document.InsertObject(nullptr, 3, 3);
    ASSERT_TRUE(fresh) << document.LastError().toStdString();
    EXPECT_EQ(fresh->otype, 3);
    const auto copy = document.PasteObject(Line(0), Line(1), 3);
    ASSERT_TRUE(copy) << document.LastError().toStdString();
    EXPECT_EQ(copy->otype, 3);
    const auto b = Line(2);
    // B's otype is set directly, so the test can show that a move keeps it.
    b->otype = 3;
    // B moves to the end and keeps its name; the moved record is told alongside the one it came
    // from.
    const auto moved = document.MoveObject(b, nullptr);
    ASSERT_TRUE(moved) << document.LastError().toStdString();
    EXPECT_EQ(moved->otype, 3);
    // Each change is told once, with the place of its line.
    EXPECT_EQ(told, (QStringList{"added " + fresh->Key() + " at 2", "modified 1",
                                 "added " + copy->Key() + " at 1",
                                 "moved " + b->Key() + " as " + moved->Key() + " at 3"}));
    // Inserts, pastes and moves do not emit ObjectChanged.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Saved(),
              tfiletest::TFile({"1;2;A;", "1;2;NEW_OBJECT_2;", "0;0;NEW_OBJECT_1;", "3;4;B;"}));
    // The save clears the flag and tells it.
    EXPECT_EQ(told.last(), "modified 0");
}

// The flag is told once each time it changes, not on every edit, and the
// name each time it is another, with the flag already as the call left it;
// a reason lasts until the next call.
TEST_F(OpenTable, ModifiedAndTheNameAreToldOncePerChange) {
    using Result = TFileDocument::SaveResult;
    Open({"1;2;A;", "3;4;B;"});
    QStringList names;
    QObject::connect(&document, &TFileDocument::FileNameChanged, [&](const QString& name) {
        // The " *" is added when the flag is still set as the name is told; "copy.txt" appearing
        // without it shows that the save clears the flag before announcing the new name.
        names << QFileInfo(name).fileName() + (document.Modified() ? " *" : "");
    });
    const auto refuse = [](QString& reason) {
        reason = QStringLiteral("refused");
        return false;
    };
    // Each step is checked in turn: it succeeds exactly when its expected reason is "", a success
    // clears the earlier reason, and the expected flag is the one the step leaves.
    testsupport::ExpectCalls(
        document,
        {
            {"a refused value", [&] { return document.SetValue(Line(0), 9, 1); }, false,
             "The object has no value at offset 9."},
            {"a value", [&] { return document.SetValue(Line(0), 0, 5); }, true, ""},
            {"a name", [&] { return document.SetObjectName(Line(0), "C"); }, true, ""},
            {"a refused line", [&] { return !!document.InsertObject(nullptr, 3, 0); }, true,
             "No line of this kind can be made."},
            {"a removed line", [&] { return document.RemoveObject(Line(1)); }, true, ""},
            {"a save", [&] { return document.Save(path, 1, kReplace) == Result::Saved; }, false,
             ""},
            {"a save of the clean file",
             [&] { return document.Save(path, 1, kReplace) == Result::Saved; }, false, ""},
            {"a refused line edit", [&] { return document.EditLine(Line(0), refuse); }, false,
             "refused"},
            {"a line", [&] { return !!document.InsertObject(nullptr, 3, 3); }, true, ""},
            {"a save under another name",
             [&] { return document.Save(DataPath("copy.txt"), 1, kReplace) == Result::Saved; },
             false, ""},
            {"the first name opened again",
             [&] { return document.Open(path) == TFileDocument::OpenResult::Loaded; }, false, ""},
        });
    // Only four changes of the flag are told: edits made while the flag is already set, the save
    // of a clean file, and the reopen all tell nothing.
    EXPECT_EQ(told.filter("modified"),
              (QStringList{"modified 1", "modified 0", "modified 1", "modified 0"}));
    EXPECT_EQ(names, (QStringList{"copy.txt", "TLaser.txt"}));
}

// An insert, paste or move that cannot be made whole leaves the file as it
// was and tells nothing; the reason is given.
TEST_F(OpenTable, AnInsertThatFailsLeavesNoLineBehind) {
    Open({"1;2;A;", "3;4;B;"});
    TFileDocument other;
    ASSERT_EQ(other.Open(Write("TOther.txt", tfiletest::TFile({"5;C;"}))),
              TFileDocument::OpenResult::Loaded);
    // A record that belongs to a second document, so it is foreign to the first.
    const auto foreign = other.Parser().FindIndex(0);
    const struct {
        const char* what;
        std::function<TFileDocument::Record()> make;
        const char* reason;
    } cases[] = {
        {"a line of no values", [&] { return document.InsertObject(nullptr, 3, 0); },
         "No line of this kind can be made."},
        {"a line longer than a line may be",
         [&] { return document.InsertObject(nullptr, 3, ZORV_MAX_LINE_VALUES + 1); },
         "more than 65536 values"},
        {"before a line of another file", [&] { return document.InsertObject(foreign, 3, 3); },
         "The object to insert before is not in this file."},
        {"a move of a line of another file", [&] { return document.MoveObject(foreign, nullptr); },
         "The object is not in this file."},
        {"a paste of a line deleted from its file",
         [&] {
             // The record is removed from its own document first, so the paste has a line that no
             // file holds; its reason names Zorv_TXTCopyObject.
             EXPECT_TRUE(other.RemoveObject(foreign));
             return document.PasteObject(foreign, nullptr, 3);
         },
         "Zorv_TXTCopyObject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.make());
        // Reasons are matched as substrings, since some carry detail around the fixed words.
        EXPECT_TRUE(document.LastError().contains(c.reason)) << document.LastError().toStdString();
    }
    // Both the ordered list and the unsorted one still hold exactly two lines, so no half-made
    // line was left in either.
    EXPECT_EQ(document.Parser().objects.count(), 2);
    EXPECT_EQ(document.Parser().UnsortedObjects.count(), 2);
    EXPECT_TRUE(told.isEmpty()) << told.join(", ").toStdString();
    EXPECT_EQ(Saved(), text);
}

// Values of one line change together or not at all.
TEST_F(OpenTable, SeveralValuesAreStoredTogetherOrNotAtAll) {
    Open({"1;2;3;A;"});
    // The valid 7 is not stored either, because another value in the same set is refused.
    EXPECT_FALSE(document.SetValues(Line(0), {{0, 7}, {1, QStringLiteral("a;b")}}));
    EXPECT_EQ(document.LastError(), "A value cannot hold \";\" or a line break.");
    EXPECT_FALSE(document.SetValues(Line(0), {{0, 7}, {4, 8}}));
    EXPECT_EQ(document.LastError(), "The object has no value at offset 4.");
    EXPECT_EQ(changed, 0);
    // Both values change, ObjectChanged is emitted once for the whole set, and the 3 is replaced
    // by x.
    ASSERT_TRUE(document.SetValues(Line(0), {{0, 7}, {2, QStringLiteral("x")}}));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Saved(), tfiletest::TFile({"7;2;x;A;"}));
}

TEST_F(OpenTable, ALineEditSignalsOnceWhenMadeAndReportsWhatItRaises) {
    Open({"1;2;A;"});
    const auto record = Line(0);
    // The callback edits the record directly; the document then tells a single change for the
    // whole edit.
    EXPECT_TRUE(document.EditLine(
        record, [&](QString&) { return record->SetValue(0, 5) && record->SetValue(1, 6); }));
    EXPECT_EQ(changed, 1);
    // A callback that returns false leaves its reason as LastError and tells no change.
    EXPECT_FALSE(document.EditLine(record, [](QString& reason) {
        reason = QStringLiteral("cancelled");
        return false;
    }));
    EXPECT_EQ(document.LastError(), "cancelled");
    // The message of an exception thrown inside the edit becomes LastError, and no change is told.
    EXPECT_FALSE(document.EditLine(
        record, [](QString&) -> bool { throw std::runtime_error("List index out of bounds."); }));
    EXPECT_EQ(document.LastError(), "List index out of bounds.");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Saved(), tfiletest::TFile({"5;6;A;"}));
}

} // namespace

namespace {

TEST(TFileDocument, ChangesTheStoreRefusesAreReported) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({"1;A;", "2;B;"}));
    TFileDocument document;
    ASSERT_EQ(document.Open(path), TFileDocument::OpenResult::Loaded);
    // After this removal the record no longer belongs to the file, so renaming it or removing it
    // again must fail with a reason and emit no ObjectChanged.
    const auto removed = document.Parser().FindIndex(0);
    ASSERT_TRUE(document.RemoveObject(removed));
    int changed = 0;
    QObject::connect(&document, &TFileDocument::ObjectChanged, [&changed] { ++changed; });
    EXPECT_FALSE(document.SetObjectName(removed, QStringLiteral("C")));
    EXPECT_FALSE(document.LastError().isEmpty());
    EXPECT_FALSE(document.RemoveObject(removed));
    EXPECT_EQ(changed, 0);
}

} // namespace
