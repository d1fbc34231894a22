#include "tfiles/TFileTestSupport.h"

#include "tfiles/TFileDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using tfiletest::DataPath;
// These saves replace what is there; whether to is asked elsewhere.
constexpr auto kReplace = gamefiles::Overwrite::ExistingFile;

QString Write(const std::string& name, const std::string& bytes) {
    testsupport::writeFile(testsupport::dataDir() / name, bytes);
    return DataPath(name);
}

std::string Read(const std::string& name) {
    return testsupport::readFile(testsupport::dataDir() / name);
}

TEST(TFileDocument, AFailedOpenLeavesTheOpenFileAndItsEditsAlone) {
    const QString first = Write("TLaser.txt", tfiletest::TFile({"1;2;A;", "3;4;B;"}));
    Write("readme.txt", "<?xml version=\"1.0\"?><a/>\n");
    TFileDocument document;
    QString error;
    ASSERT_EQ(document.Open(first, error), TFileDocument::OpenResult::Loaded)
        << error.toStdString();
    const auto record = document.Parser().FindIndex(0);
    ASSERT_TRUE(document.SetValue(record, 0, 9, error));

    EXPECT_EQ(document.Open(DataPath("missing.txt"), error), TFileDocument::OpenResult::NotOpened);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(document.Open(DataPath("readme.txt"), error), TFileDocument::OpenResult::NotLoaded);
    EXPECT_FALSE(error.isEmpty());

    EXPECT_EQ(document.FileName(), first);
    EXPECT_TRUE(document.IsDirty());
    EXPECT_EQ(document.Parser().objects.count(), 2);
    ASSERT_EQ(document.Save(first, 1, kReplace, error), TFileDocument::SaveResult::Saved)
        << error.toStdString();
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
        const QString path = Write("TLaser.txt", text);
        Write("other.txt", other);
        std::filesystem::remove(testsupport::dataDir() / "new.txt");
        TFileDocument document;
        QString error;
        ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
        if (c.changedSince)
            Write("TLaser.txt", other);
        const std::string before = Read(c.target);
        EXPECT_EQ(document.Save(DataPath(c.target), 1, c.overwrite, error), c.result);
        EXPECT_EQ(Read(c.target), c.result == SaveResult::Saved ? text : before);
    }
}

TEST(TFileDocument, UneditedSaveIsByteIdenticalAndPackedSaveUnpacksToThePlainText) {
    const std::string text = "// lasers\r\n1;2;\r\n5;1.25;some text;L1;\r\n7;0;;L2;\r\n";
    const QString path = Write("TLaser.txt", text);
    TFileDocument document;
    QString error;
    ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
    int saved = 0;
    QObject::connect(&document, &TFileDocument::Saved, [&saved] { ++saved; });
    ASSERT_EQ(document.Save(DataPath("copy.txt"), 1, kReplace, error),
              TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("copy.txt"), text);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(document.FileName(), DataPath("copy.txt"));

    ASSERT_EQ(document.Save(DataPath("TLaser.pck"), 2, kReplace, error),
              TFileDocument::SaveResult::Saved);
    EXPECT_NE(Read("TLaser.pck"), text);
    TFileDocument packed;
    ASSERT_EQ(packed.Open(DataPath("TLaser.pck"), error), TFileDocument::OpenResult::Loaded);
    ASSERT_EQ(packed.Save(DataPath("unpacked.txt"), 1, kReplace, error),
              TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("unpacked.txt"), text);
}

TEST(TFileDocument, ValuesKeepTheirKindAndTextsThatBreakALineAreRefused) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({"1;model;A;"}));
    TFileDocument document;
    QString error;
    ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
    const auto record = document.Parser().FindIndex(0);
    int changed = 0;
    QObject::connect(&document, &TFileDocument::ObjectChanged, [&changed] { ++changed; });

    ASSERT_TRUE(document.SetValue(record, 1, QString(4096, u'x'), error)) << error.toStdString();
    ASSERT_TRUE(document.SetValue(record, 1, QStringLiteral("007"), error));
    EXPECT_EQ(record->Value(1), QVariant(QByteArray("007")));
    ASSERT_TRUE(document.SetValue(record, 0, 100.0, error));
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
        EXPECT_FALSE(document.SetValue(record, 1, r.text, error));
        EXPECT_EQ(error, r.error);
    }
    EXPECT_FALSE(document.SetValue(record, 5, 1, error));
    EXPECT_EQ(changed, 3);
    ASSERT_EQ(document.Save(path, 1, kReplace, error), TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("TLaser.txt"), tfiletest::TFile({"100;007;A;"}));
}

TEST(TFileDocument, RenamesThatWouldCorruptTheFileAreRefused) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({"1;A;"}));
    TFileDocument document;
    QString error;
    ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
    const auto record = document.Parser().FindIndex(0);
    for (const QString& bad : {QString(), QStringLiteral("X;Y"), QStringLiteral("X\r\nY"),
                               QStringLiteral("X\tY\x1b"), QString(4097, u'N')}) {
        error.clear();
        EXPECT_FALSE(document.SetObjectName(record, bad, error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(record->ObjectName(), "A");
    EXPECT_TRUE(document.SetObjectName(record, QStringLiteral("B"), error));
    EXPECT_EQ(record->ObjectName(), "B");
}

TEST(TFileDocument, NewObjectNamesCountOnAndNeverOverflow) {
    struct Case {
        std::vector<std::string> lines;
        const char* next;
    };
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
        QString error;
        ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
        EXPECT_EQ(document.NewObjectName(), c.next);
    }
}

TEST(TFileDocument, CreatedLinesAreSizedAndDiscardedLinesLeaveNothing) {
    const std::string text = tfiletest::TFile({"1;A;", "2;B;"});
    const QString path = Write("TLaser.txt", text);
    TFileDocument document;
    QString error;
    ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
    const auto second = document.Parser().FindIndex(1);
    const auto created = document.InsertObject(second, 3, 4, error);
    ASSERT_TRUE(created) << error.toStdString();
    EXPECT_EQ(created->size(), 4);
    EXPECT_EQ(created->Index(), 1);
    ASSERT_TRUE(document.RemoveObject(created, error)) << error.toStdString();
    EXPECT_EQ(document.Parser().objects.count(), 2);
    ASSERT_EQ(document.Save(path, 1, kReplace, error), TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("TLaser.txt"), text);
}

// A laser table open in a document that writes down what it tells.
class OpenTable : public testing::Test {
protected:
    void Open(const std::vector<std::string>& lines) {
        text = tfiletest::TFile(lines);
        path = Write("TLaser.txt", text);
        ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded)
            << error.toStdString();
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
        QObject::connect(&document, &TFileDocument::ModifiedChanged, [this](bool modified) {
            told << QStringLiteral("modified %1").arg(modified);
        });
    }

    TFileDocument::Record Line(int32_t index) const { return document.Parser().FindIndex(index); }

    std::string Saved() {
        EXPECT_EQ(document.Save(path, 1, kReplace, error), TFileDocument::SaveResult::Saved)
            << error.toStdString();
        return Read("TLaser.txt");
    }

    std::string text;
    QString path;
    TFileDocument document;
    QString error;
    int changed = 0;
    QStringList told;
};

TEST_F(OpenTable, InsertsNameCopyOrKeepTheNameOfTheirSource) {
    Open({"1;2;A;", "3;4;B;"});
    const auto fresh = document.InsertObject(nullptr, 3, 3, error);
    ASSERT_TRUE(fresh) << error.toStdString();
    EXPECT_EQ(fresh->otype, 3);
    const auto copy = document.PasteObject(Line(0), Line(1), 3, error);
    ASSERT_TRUE(copy) << error.toStdString();
    EXPECT_EQ(copy->otype, 3);
    const auto b = Line(2);
    b->otype = 3;
    const auto moved = document.MoveObject(b, nullptr, error);
    ASSERT_TRUE(moved) << error.toStdString();
    EXPECT_EQ(moved->otype, 3);
    // Each change is told once, with the place of its line.
    EXPECT_EQ(told, (QStringList{"added " + fresh->Key() + " at 2", "modified 1",
                                 "added " + copy->Key() + " at 1",
                                 "moved " + b->Key() + " as " + moved->Key() + " at 3"}));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Saved(),
              tfiletest::TFile({"1;2;A;", "1;2;NEW_OBJECT_2;", "0;0;NEW_OBJECT_1;", "3;4;B;"}));
    EXPECT_EQ(told.last(), "modified 0");
}

// An insert, paste or move that cannot be made whole leaves the file as it
// was and tells nothing; the reason is given.
TEST_F(OpenTable, AnInsertThatFailsLeavesNoLineBehind) {
    Open({"1;2;A;", "3;4;B;"});
    TFileDocument other;
    ASSERT_EQ(other.Open(Write("TOther.txt", tfiletest::TFile({"5;C;"})), error),
              TFileDocument::OpenResult::Loaded);
    const auto foreign = other.Parser().FindIndex(0);
    const struct {
        const char* what;
        std::function<TFileDocument::Record()> make;
        const char* reason;
    } cases[] = {
        {"a line of no values", [&] { return document.InsertObject(nullptr, 3, 0, error); },
         "No line of this kind can be made."},
        {"a line longer than a line may be",
         [&] { return document.InsertObject(nullptr, 3, ZORV_MAX_LINE_VALUES + 1, error); },
         "more than 65536 values"},
        {"before a line of another file",
         [&] { return document.InsertObject(foreign, 3, 3, error); },
         "The object to insert before is not in this file."},
        {"a move of a line of another file",
         [&] { return document.MoveObject(foreign, nullptr, error); },
         "The object is not in this file."},
        {"a paste of a line deleted from its file",
         [&] {
             QString removed;
             EXPECT_TRUE(other.RemoveObject(foreign, removed));
             return document.PasteObject(foreign, nullptr, 3, error);
         },
         "Zorv_TXTCopyObject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(c.make());
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
    EXPECT_EQ(document.Parser().objects.count(), 2);
    EXPECT_EQ(document.Parser().UnsortedObjects.count(), 2);
    EXPECT_TRUE(told.isEmpty()) << told.join(", ").toStdString();
    EXPECT_EQ(Saved(), text);
}

// Values of one line change together or not at all.
TEST_F(OpenTable, SeveralValuesAreStoredTogetherOrNotAtAll) {
    Open({"1;2;3;A;"});
    EXPECT_FALSE(document.SetValues(Line(0), {{0, 7}, {1, QStringLiteral("a;b")}}, error));
    EXPECT_EQ(error, "A value cannot hold \";\" or a line break.");
    EXPECT_FALSE(document.SetValues(Line(0), {{0, 7}, {4, 8}}, error));
    EXPECT_EQ(error, "The object has no value at offset 4.");
    EXPECT_EQ(changed, 0);
    ASSERT_TRUE(document.SetValues(Line(0), {{0, 7}, {2, QStringLiteral("x")}}, error));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Saved(), tfiletest::TFile({"7;2;x;A;"}));
}

TEST_F(OpenTable, ALineEditSignalsOnceWhenMadeAndReportsWhatItRaises) {
    Open({"1;2;A;"});
    const auto record = Line(0);
    EXPECT_TRUE(document.EditLine(
        record, [&](QString&) { return record->SetValue(0, 5) && record->SetValue(1, 6); }, error));
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(document.EditLine(
        record,
        [](QString& reason) {
            reason = QStringLiteral("cancelled");
            return false;
        },
        error));
    EXPECT_EQ(error, "cancelled");
    EXPECT_FALSE(document.EditLine(
        record, [](QString&) -> bool { throw std::runtime_error("List index out of bounds."); },
        error));
    EXPECT_EQ(error, "List index out of bounds.");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Saved(), tfiletest::TFile({"5;6;A;"}));
}

} // namespace

namespace {

TEST(TFileDocument, ChangesTheStoreRefusesAreReported) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({"1;A;", "2;B;"}));
    TFileDocument document;
    QString error;
    ASSERT_EQ(document.Open(path, error), TFileDocument::OpenResult::Loaded);
    const auto removed = document.Parser().FindIndex(0);
    ASSERT_TRUE(document.RemoveObject(removed, error));
    int changed = 0;
    QObject::connect(&document, &TFileDocument::ObjectChanged, [&changed] { ++changed; });
    error.clear();
    EXPECT_FALSE(document.SetObjectName(removed, QStringLiteral("C"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(document.RemoveObject(removed, error));
    EXPECT_EQ(changed, 0);
}

} // namespace
