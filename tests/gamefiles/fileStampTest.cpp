// What a save compares before it overwrites the file a document was read
// from: the bytes of the file or of the catalog entry, never its time.
#include "gamefiles/FileStamp.h"
#include "gamefiles/mdlZorvObjects.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using gamefiles::FileStamp;

// Joins a name onto the test data folder and hands it back as a QString, the form FileStamp takes.
QString DataPath(const std::string& name) {
    return QString::fromStdString((testsupport::dataDir() / name).string());
}

// Writes a catalog of two entries: c.cat lists each name with its size in bytes, and c.dat holds
// their bytes one after the other, first entry first. WriteCatalog("ships", "other") gives sizes 5
// and 5 over the ten bytes "shipsother"; "SHIPS" keeps both sizes, so only the entry's bytes
// differ.
void WriteCatalog(const std::string& entry, const std::string& other) {
    testsupport::writeFile(testsupport::dataDir() / "c.cat",
                           "types\\TShips.txt " + std::to_string(entry.size()) + "\nother.txt " +
                               std::to_string(other.size()) + "\n");
    testsupport::writeFile(testsupport::dataDir() / "c.dat", entry + other);
}

// Writes new bytes and gives the file its old time back, so only the bytes
// tell.
void RewriteKeepingTime(const std::string& name, const std::string& bytes) {
    const fs::path file = testsupport::dataDir() / name;
    // The time is read before the write, which would set it to now.
    const auto time = fs::last_write_time(file);
    testsupport::writeFile(file, bytes);
    fs::last_write_time(file, time);
}

TEST(FileStamp, ASaveToTheStampedFileSeesWhatChangedSince) {
    const QString file = DataPath("a.txt");
    const QString entry = DataPath("c.cat") + "::types\\TShips.txt";
    // Each case stamps the path in stamped, runs change, then asks the stamp whether a save to
    // saved sees a change; changed is the answer expected.
    struct Case {
        const char* what;
        QString stamped;
        std::function<void()> change;
        QString saved;
        bool changed;
    };
    // The time alone, the same bytes written again and a file gone since all count as unchanged,
    // and a save to another file or with nothing stamped sees nothing. In the catalog, other.txt
    // going from 5 to 7 bytes leaves types\TShips.txt as the first five bytes, so only the entry's
    // own bytes count; its name matches in any case and with either slash.
    const Case cases[] = {
        {"nothing changed", file, [] {}, file, false},
        {"the bytes, same size and time", file, [] { RewriteKeepingTime("a.txt", "xyz"); }, file,
         true},
        {"the size", file, [] { testsupport::writeFile(testsupport::dataDir() / "a.txt", "ab"); },
         file, true},
        {"the time alone", file,
         [] {
             const fs::path path = testsupport::dataDir() / "a.txt";
             // An hour earlier, with the same bytes: only the time moves.
             fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
         },
         file, false},
        {"the same bytes written anew", file,
         [] { testsupport::writeFile(testsupport::dataDir() / "a.txt", "abc"); }, file, false},
        {"another spelling of the file", file, [] { RewriteKeepingTime("a.txt", "xyz"); },
         DataPath("sub/../a.txt"), true},
        {"gone since", file, [] { fs::remove(testsupport::dataDir() / "a.txt"); }, file, false},
        {"saved elsewhere", file, [] { RewriteKeepingTime("a.txt", "xyz"); }, DataPath("b.txt"),
         false},
        {"nothing stamped", QString(), [] { RewriteKeepingTime("a.txt", "xyz"); }, file, false},
        {"another entry of the catalog", entry, [] { WriteCatalog("ships", "changed"); }, entry,
         false},
        {"the entry", entry, [] { WriteCatalog("SHIPS", "other"); }, entry, true},
        {"the entry spelled otherwise", entry, [] { WriteCatalog("SHIPS", "other"); },
         DataPath("c.cat") + "::TYPES/tships.txt", true},
    };
    // Every case starts from the same files, so no change carries into the next case: a.txt
    // holding "abc", the folder sub for sub/../a.txt to pass through, and the catalog holding
    // "ships".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(testsupport::dataDir() / "a.txt", "abc");
        fs::create_directories(testsupport::dataDir() / "sub");
        WriteCatalog("ships", "other");
        // The stamp is taken before the change, from the files as they then stand.
        const FileStamp stamp = FileStamp::Take(c.stamped);
        c.change();
        EXPECT_EQ(stamp.ChangedAt(c.saved), c.changed);
    }
}

// A document that read a file takes its stamp from the bytes it read (a
// packed file's unpacked, a catalog entry's own), longer than a piece of the
// hash included: it compares as a stamp the file driver took.
TEST(FileStamp, AStampFromTheBytesReadComparesAsOneTakenFromTheFile) {
    // Index 100'000, changed below, falls inside the run of x's (3 to 200'002), far from both ends
    // of the bytes.
    const std::string bytes = "<r>" + std::string(200'000, 'x') + "</r>";
    const QString plain = DataPath("a.xml");
    const QString packed = DataPath("a.pck");
    const QString entry = DataPath("c.cat") + "::types\\TShips.txt";
    for (const QString& path : {plain, packed, entry}) {
        SCOPED_TRACE(path.toStdString());
        // All three sources are written again each round, which undoes the last round's change;
        // the plain file is encoded with 1 and the packed one with 2, as in the rewrite below.
        ASSERT_TRUE(mdlZorvObjects::Zorv_EncodeXMLFile(plain, QByteArray::fromStdString(bytes), 1));
        ASSERT_TRUE(
            mdlZorvObjects::Zorv_EncodeXMLFile(packed, QByteArray::fromStdString(bytes), 2));
        WriteCatalog(bytes, "other");
        // The stamp takes the path together with the bytes the document read, the same bytes for
        // all three paths.
        const FileStamp stamp = FileStamp::Take(path, QByteArrayView(bytes));
        // Nothing has changed yet, whatever form the path keeps the bytes in.
        EXPECT_FALSE(stamp.ChangedAt(path));
        std::string changed = bytes;
        changed[100'000] = 'y';
        if (path == entry)
            WriteCatalog(changed, "other");
        else
            ASSERT_TRUE(mdlZorvObjects::Zorv_EncodeXMLFile(path, QByteArray::fromStdString(changed),
                                                           path == plain ? 1 : 2));
        EXPECT_TRUE(stamp.ChangedAt(path));
    }
}

} // namespace
