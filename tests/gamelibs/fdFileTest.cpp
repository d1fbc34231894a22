// Plain and packed files on disk and inside catalogs, read and written
// through the file driver.
#include "Packing.h"
#include "fdTestSupport.h"
#include "objectsTestSupport.h"
#include "zorvcore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace fdtest;
using objectstest::objectsError;
using objectstest::textValue;
using testing::HasSubstr;

namespace {

// Every read and write case below sends these same bytes through. Its CR LF line ends mean any
// change the driver made to line endings would show up in the byte comparisons.
const std::string kText = "1;2;\r\nline;of;text;\r\n";

// Opens the path with mode 1 and disposition 1, in the given type, then writes the bytes. It is
// true only when the open, the write and the close all succeed. The close result counts because
// the close is where the bytes are committed, as the commit tests below show.
bool writeThroughDriver(const std::string& path, const std::string& bytes, int32_t type) {
    const int32_t file = ZorvFD_OpenFile(path.c_str(), 1, 1, type);
    std::string error;
    const bool written = file != 0 && zorvcore::writeOpenFile(file, bytes, error);
    return ZorvFD_CloseFile(file) != 0 && written;
}

// Runs the system gzip integrity check on the file and throws away its error output. An exit
// status of 0 means gzip read the whole stream as valid.
bool gzipAccepts(const std::string& path) {
    return std::system(("gzip -t '" + path + "' 2>/dev/null").c_str()) == 0;
}

} // namespace

// The packed form is detected from the content, not the name: packed.txt holds gzip bytes yet
// reads back as plain text. Catalog lookups ignore case and accept '/' for '\', so
// "TYPES/packed.PCK" finds the entry "types\Packed.pck".
TEST(FdFile, ReadsPlainAndPackedOnDiskAndInCatalogs) {
    testsupport::writeFile(data("plain.txt"), kText);
    testsupport::writeFile(data("packed.txt"), gzip(kText));
    const std::string cat = makeCatalog(
        data("a.cat"), {{"types\\Plain.txt", kText}, {"types\\Packed.pck", gzip(kText)}});
    for (const std::string& path : {data("plain.txt").string(), data("packed.txt").string(),
                                    cat + "::types\\Plain.txt", cat + "::TYPES/packed.PCK"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(readThroughDriver(path), kText);
    }
}

TEST(FdFile, ReadsInPieces) {
    testsupport::writeFile(data("a.txt"), "abcdef");
    const int32_t file = ZorvFD_OpenFile(data("a.txt").c_str(), 0, 0, 0);
    char buffer[8] = {};
    // The file holds 6 bytes: the first read fills 4, the second gets only the 2 that remain, and
    // the third returns 0 at the end.
    EXPECT_EQ(ZorvFD_ReadFile(file, buffer, 4), 4);
    EXPECT_EQ(ZorvFD_ReadFile(file, buffer + 4, 4), 2);
    EXPECT_EQ(ZorvFD_ReadFile(file, buffer, 4), 0);
    // The buffer was zeroed to 8 bytes, so the byte after "abcdef" ends the string for this
    // comparison.
    EXPECT_STREQ(buffer, "abcdef");
    ZorvFD_CloseFile(file);
}

// The cases show type 1 writes plain and type 2 writes packed. Type 0 keeps the form of an
// existing file or entry: old-packed.txt stays packed and old-plain.pck stays plain. A new file
// with type 0 is packed only with a .pck name.
TEST(FdFile, WritesPlainAndPackedThatReopenToTheSameBytes) {
    testsupport::writeFile(data("old-plain.txt"), "old");
    testsupport::writeFile(data("old-packed.txt"), gzip("old"));
    testsupport::writeFile(data("old-plain.pck"), "old");
    const std::string cat = makeCatalog(data("c.cat"), {{"types\\old.txt", gzip("old")}});
    struct Case {
        std::string path;
        int32_t type;
        bool packed;
    };
    const Case cases[] = {
        {data("new.txt").string(), 1, false},
        {data("new.pck").string(), 2, true},
        {data("plain-by-name.txt").string(), 0, false},
        {data("packed-by-name.pck").string(), 0, true},
        {data("old-plain.txt").string(), 2, true},
        {data("old-packed.txt").string(), 0, true},
        {data("old-plain.pck").string(), 0, false},
        {cat + "::types\\new.txt", 1, false},
        {cat + "::types\\new.pck", 0, true},
        {cat + "::TYPES\\OLD.TXT", 0, true},
        {cat + "::types/old.txt", 1, false},
    };
    // The order of the cases matters. The catalog entry types\old.txt is first rewritten packed
    // (type 0, because the old entry was gzip) and then plain (type 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(writeThroughDriver(c.path, kText, c.type)) << fdError();
        EXPECT_EQ(readThroughDriver(c.path), kText);
        // Only files on disk are checked for their packed form; a catalog entry's bytes sit inside
        // c.dat, so there is no file of its own to inspect.
        if (c.path.find("::") == std::string::npos) {
            EXPECT_EQ(looksPacked(testsupport::readFile(c.path)), c.packed);
            EXPECT_TRUE(!c.packed || gzipAccepts(c.path));
        }
    }
    // Entries rewritten in place keep their spelling and order; new ones follow.
    EXPECT_THAT(testsupport::readFile(data("c.cat")),
                testing::MatchesRegex("types\\\\old.txt [0-9]+\n"
                                      "types\\\\new.txt [0-9]+\n"
                                      "types\\\\new.pck [0-9]+\n"));
    // After all these rewrites, the rebuilt index and data file must still pass the catalog's
    // checks.
    EXPECT_NE(ZorvFD_OpenCatalog(cat.c_str(), 0), 0) << fdError();
}

// Each path is opened for writing and closed with no write in between. The existing file keeps its
// bytes, no new file appears, and the catalog index stays byte for byte the same, even for the new
// entry b.txt.
TEST(FdFile, NothingWrittenMeansNothingChanges) {
    testsupport::writeFile(data("keep.txt"), "old bytes");
    const std::string cat = makeCatalog(data("k.cat"), {{"a.txt", "entry"}});
    const std::string catIndex = testsupport::readFile(data("k.cat"));
    for (const std::string& path : {data("keep.txt").string(), data("never.txt").string(),
                                    cat + "::a.txt", cat + "::b.txt"}) {
        SCOPED_TRACE(path);
        const int32_t file = ZorvFD_OpenFile(path.c_str(), 1, 1, 1);
        ASSERT_NE(file, 0) << fdError();
        EXPECT_EQ(ZorvFD_CloseFile(file), 1);
    }
    EXPECT_EQ(testsupport::readFile(data("keep.txt")), "old bytes");
    EXPECT_FALSE(std::filesystem::exists(data("never.txt")));
    EXPECT_EQ(testsupport::readFile(data("k.cat")), catIndex);
    EXPECT_EQ(readThroughDriver(cat + "::a.txt"), "entry");
}

// Unlike the no-write case above, SetEndOfFile marks the handle as changed, so the close commits a
// file of 0 bytes.
TEST(FdFile, SetEndOfFileCommitsAnExplicitlyEmptiedFile) {
    testsupport::writeFile(data("full.txt"), "old bytes");
    const int32_t file = ZorvFD_OpenFile(data("full.txt").c_str(), 1, 1, 0);
    EXPECT_EQ(ZorvFD_SetEndOfFile(file), 1);
    ZorvFD_CloseFile(file);
    EXPECT_EQ(testsupport::readFile(data("full.txt")), "");
}

// A commit writes the bytes so far to the path and leaves the handle usable. The later write adds
// to the same content, and the close commits "first+more".
TEST(FdFile, CommitBeforeCloseReportsAndKeepsTheHandleOpen) {
    const std::string path = data("early.txt").string();
    const int32_t file = ZorvFD_OpenFile(path.c_str(), 1, 1, 1);
    std::string error;
    ASSERT_TRUE(zorvcore::writeOpenFile(file, "first", error));
    ASSERT_TRUE(zorvcore::commitOpenFile(file, error)) << error;
    EXPECT_EQ(testsupport::readFile(path), "first");
    ASSERT_TRUE(zorvcore::writeOpenFile(file, "+more", error));
    ZorvFD_CloseFile(file);
    EXPECT_EQ(testsupport::readFile(path), "first+more");
}

TEST(FdFile, FailedCommitIsNotRetriedOnClose) {
    const std::string cat = makeCatalog(data("f.cat"), {{"a.txt", "old"}});
    const int32_t file = ZorvFD_OpenFile((cat + "::a.txt").c_str(), 1, 1, 1);
    std::string error;
    ASSERT_TRUE(zorvcore::writeOpenFile(file, "new", error));
    // The index lists 3 bytes, but "broken" is 6, so the commit's rebuild refuses this catalog.
    testsupport::writeFile(data("f.dat"), "broken");
    EXPECT_FALSE(zorvcore::commitOpenFile(file, error));
    EXPECT_THAT(error, HasSubstr(cat));
    // Here the data file is restored before the close. The entry still reads "old", which shows
    // the close did not try the failed commit again.
    testsupport::writeFile(data("f.dat"), "old");
    ZorvFD_CloseFile(file);
    EXPECT_EQ(readThroughDriver(cat + "::a.txt"), "old");
}

// For every type 0 to 2, a write aimed at the index file itself is refused, both by the open and
// by the whole-file write. The index bytes are left as they were.
TEST(FdFile, WritingOverACatalogIndexIsRefused) {
    const std::string cat = makeCatalog(data("m.cat"), {{"a.txt", "entry"}});
    const std::string index = testsupport::readFile(cat);
    std::string error;
    for (int32_t type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(ZorvFD_OpenFile(cat.c_str(), 1, 1, type), 0);
        EXPECT_THAT(fdError(), HasSubstr(cat));
        EXPECT_FALSE(zorvcore::writeFile(cat, "x", type, error));
    }
    EXPECT_EQ(testsupport::readFile(cat), index);
}

// Type 0 on the .pck name stores the entry gzip-packed inside w.dat. The read, spelled with a
// different case, finds the entry and returns it unpacked.
TEST(FdFile, WholeFileAccessByPath) {
    const std::string cat = makeCatalog(data("w.cat"), {});
    std::string error, content;
    ASSERT_TRUE(zorvcore::writeFile(cat + "::doc.pck", kText, 0, error)) << error;
    ASSERT_TRUE(zorvcore::readFile(cat + "::DOC.pck", content, error)) << error;
    EXPECT_EQ(content, kText);
    EXPECT_TRUE(looksPacked(testsupport::readFile(data("w.dat"))));
}

TEST(FdFile, BadPackedDataIsRefusedWithThePath) {
    // 5000 repeated bytes make the packed stream long enough that cutting it in half, or flipping
    // a byte in its middle, lands inside the compressed data.
    std::string packed = gzip(std::string(5000, 'x') + kText);
    std::string corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[corrupt.size() - 6] ^= 0x55; // the checksum too, so the fault cannot hide
    // Half the stream and just its first 2 bytes both end early. The flipped bytes fail the check,
    // and bytes after a complete member are reported as unexpected.
    const std::pair<std::string, std::string> cases[] = {
        {packed.substr(0, packed.size() / 2), "truncated"},
        {packed.substr(0, 2), "truncated"},
        {corrupt, "corrupt"},
        {packed + "junk", "unexpected bytes"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        testsupport::writeFile(data("bad.pck"), bytes);
        EXPECT_EQ(ZorvFD_OpenFile(data("bad.pck").c_str(), 0, 0, 0), 0);
        EXPECT_THAT(fdError(), HasSubstr(data("bad.pck").string()));
        EXPECT_THAT(fdError(), HasSubstr(reason));
    }
    // Two members back to back are one valid file, as gzip makes them.
    testsupport::writeFile(data("two.pck"), gzip("ab") + gzip("cd"));
    // Each member unpacks in turn, so "ab" followed by "cd" reads as "abcd".
    EXPECT_EQ(readThroughDriver(data("two.pck").string()), "abcd");
}

TEST(FdFile, PackedDataBeyondTheBoundIsRefused) {
    // The default bound is 512 << 20 bytes, which is 512 MiB.
    EXPECT_EQ(zorvfd::unpackLimit(), std::size_t{512} << 20);
    // The same bound at 1 MiB, which the test crosses without half a gigabyte.
    struct LowerBound {
        // The limit is lowered for this scope only. The destructor puts back kContentLimit when
        // the test leaves, even after a failed ASSERT.
        LowerBound() { zorvfd::setUnpackLimit(std::size_t{1} << 20); }
        ~LowerBound() { zorvfd::setUnpackLimit(zorvfd::kContentLimit); }
    } lower;
    const std::string full(std::size_t{1} << 20, '\0');
    testsupport::writeFile(data("full.pck"), gzip(full));
    // This is exactly 1 MiB of zero bytes plus one more, so it crosses the bound by a single byte.
    testsupport::writeFile(data("bomb.pck"), gzip(full + '\0'));
    EXPECT_TRUE(readThroughDriver(data("full.pck").string()) == full) << "the bound itself";
    EXPECT_EQ(ZorvFD_OpenFile(data("bomb.pck").c_str(), 0, 0, 0), 0);
    EXPECT_THAT(fdError(), HasSubstr("more than 1 MiB"));
    EXPECT_THAT(fdError(), HasSubstr("bomb.pck"));
}

// Only a regular file or an existing catalog entry counts as existing. A folder, a missing entry,
// an entry of a broken catalog (its data file is absent) and the empty path all give 0. The entry
// lookup ignores case.
TEST(FdFile, FileExistsOnDiskAndInCatalogs) {
    testsupport::writeFile(data("here.txt"), "x");
    std::filesystem::create_directories(data("folder"));
    const std::string cat = makeCatalog(data("e.cat"), {{"types\\TShips.txt", "x"}});
    testsupport::writeFile(data("broken.cat"), "a.txt 1\n");
    const std::pair<std::string, int32_t> cases[] = {
        {data("here.txt").string(), 1},
        {data("missing.txt").string(), 0},
        {data("folder").string(), 0},
        {cat + "::TYPES\\tships.TXT", 1},
        {cat + "::types\\TLaser.txt", 0},
        {data("broken.cat").string() + "::a.txt", 0},
        {"", 0},
    };
    for (const auto& [path, exists] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ZorvFD_FileExists(path.c_str()), exists);
    }
}

TEST(FdFile, OpenFailuresNameWhatFailed) {
    testsupport::writeFile(data("plain.txt"), "x");
    const std::string cat = makeCatalog(data("f.cat"), {{"a.txt", "x"}});
    const std::string missing = data("missing.txt").string();
    struct Case {
        std::string path;
        int32_t mode, disposition, type;
        std::string expected;
    };
    // The FIFO case expects an immediate refusal that names the path as not a file.
    ASSERT_EQ(::mkfifo(data("pipe").c_str(), 0666), 0);
    // Each case is one failing open (path, mode, disposition, type), paired with the part of the
    // message that names the cause: the missing path, the unknown entry, a plain file used as a
    // catalog, "..", the missing folder, unknown type 3, unknown mode 2, a control byte, or the
    // FIFO.
    const Case cases[] = {
        {missing, 0, 0, 0, missing},
        {cat + "::b.txt", 0, 0, 0, "\"b.txt\""},
        {data("plain.txt").string() + "::a.txt", 0, 0, 0, "is not a catalog"},
        {cat + "::..\\a.txt", 1, 1, 1, "\"..\""},
        {data("no-folder/x.txt").string(), 1, 1, 1, "does not exist"},
        {data("x.txt").string(), 1, 1, 3, "unknown file type 3"},
        {data("x.txt").string(), 2, 0, 0, "mode 2"},
        {cat + "::a\tb.txt", 1, 1, 1, "control character (0x09)"},
        {cat + "::a\x1b.txt", 1, 1, 1, "control character (0x1B)"},
        {data("pipe").string(), 0, 0, 0, "\"" + data("pipe").string() + "\" is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZorvFD_OpenFile(c.path.c_str(), c.mode, c.disposition, c.type), 0);
        EXPECT_THAT(fdError(), HasSubstr(c.expected));
    }
}

// Names from outside reach the messages with their control bytes shown as
// \xHH, so no message holds a raw line break or terminal escape.
TEST(FdFile, ControlBytesOfNamesAreEscapedInMessages) {
    const std::string cat = makeCatalog(data("m.cat"), {{"a.txt", "x"}});
    ZorvVFS_InitVFS(testsupport::dataDir().c_str());
    const std::string document = "<a/>";
    const ZorvVariant text = textValue(document);
    ZorvVFSFindData found{};
    struct Case {
        std::function<std::string()> fail;
        std::string shown;
    };
    const std::string folder = testsupport::dataDir().string();
    // Each lambda returns the error text, or "" when the call unexpectedly succeeds. An empty
    // message then fails the HasSubstr check.
    const Case cases[] = {
        {[&] {
             // The literal is split after \x01 because a hex escape takes every hex digit that
             // follows, so "\x01b" would be the single byte 0x1B.
             return ZorvFD_OpenFile((cat + "::a\x01"
                                           "b")
                                        .c_str(),
                                    1, 1, 1)
                        ? ""
                        : fdError();
         },
         "\"" + cat + "::a\\x01b\""},
        {[&] {
             // The line break in the path must appear in the message as \x0a, with lowercase hex.
             return ZorvFD_OpenFile((folder + "/no\nfile.txt").c_str(), 0, 0, 0) ? "" : fdError();
         },
         "\"" + folder + "/no\\x0afile.txt\""},
        {[&] { return ZorvFD_OpenFile((cat + "::b\x7f.txt").c_str(), 0, 0, 0) ? "" : fdError(); },
         "\"b\\x7f.txt\""},
        {[&] {
             return ZorvFD_OpenCatalog((folder + "/gone\x1b[31m.cat").c_str(), 0) ? "" : fdError();
         },
         "gone\\x1b[31m.cat\""},
        {[] { return ZorvVFS_LoadFile("types\\a\tb.txt") ? "" : vfsError(); }, "a\\x09b.txt\""},
        {[&] { return ZorvVFS_FindFirstFile("none\r*", &found) ? "" : vfsError(); },
         "\"none\\x0d*\""},
        {[&] {
             // An XML encode to a file name holding byte 0x02 goes through the same escaping; its
             // error comes from objectsError, not fdError.
             return Zorv_EncodeXMLFile((folder + "/x\x02.xml").c_str(), &text, 3) ? ""
                                                                                  : objectsError();
         },
         "x\\x02.xml\""},
    };
    for (const Case& c : cases) {
        const std::string message = c.fail();
        SCOPED_TRACE(message);
        EXPECT_THAT(message, HasSubstr(c.shown));
        // No byte of any message may be below 0x20 or equal to 0x7F, so no raw line break, tab or
        // escape sequence gets through.
        EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f;
        }));
    }
}

// A save killed half-way leaves its temporary file beside the target. The
// file system never lists it, and the next save of that file removes it once
// its writer is gone; another file's, or a running writer's, stays.
TEST(FdFile, WhatADeadSaveLeftIsNeverListedAndGoesWithTheNextSave) {
    testsupport::writeFile(data("types/TShips.txt"), "old");
    // There are three leftovers: TShips.txt's from a dead writer, its own from this running
    // process (index 9), and TLaser.txt's from a dead writer.
    const std::string dead = temporaryName("TShips.txt", deadPid());
    const std::string live = temporaryName("TShips.txt", ::getpid(), 9);
    const std::string other = temporaryName("TLaser.txt", deadPid());
    for (const std::string& name : {dead, live, other})
        testsupport::writeFile(data("types/" + name), "half a save");

    ASSERT_EQ(ZorvVFS_InitVFS(testsupport::dataDir().c_str()), 1) << vfsError();
    // Temporary files are never listed, so only the real file shows.
    EXPECT_THAT(vfsNames("types\\*"), testing::ElementsAre("TShips.txt"));

    ASSERT_TRUE(writeThroughDriver(data("types/TShips.txt").string(), "new", 1)) << fdError();
    EXPECT_EQ(testsupport::readFile(data("types/TShips.txt")), "new");
    // The save removed only the dead writer's leftover of this same file. This process's leftover
    // and TLaser.txt's remain.
    EXPECT_THAT(namesIn(data("types")), testing::UnorderedElementsAre("TShips.txt", live, other));
}

// A save replaces the file with a new one; it keeps the old one's mode,
// owner and group, on disk and in a catalog's data file.
TEST(FdFile, ASaveKeepsModeOwnerAndGroup) {
    // chown to another owner needs root, so without it the test is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    const std::string cat = makeCatalog(data("owned.cat"), {{"a.txt", "a"}});
    testsupport::writeFile(data("owned.txt"), "old");
    // Both the plain file and the catalog's data file are given uid 1234, gid 5678 and mode 0640
    // before they are saved again.
    for (const char* name : {"owned.txt", "owned.dat"}) {
        ASSERT_EQ(::chown(data(name).c_str(), 1234, 5678), 0);
        ASSERT_EQ(::chmod(data(name).c_str(), 0640), 0);
    }
    std::string error;
    ASSERT_TRUE(zorvcore::writeFile(data("owned.txt").string(), "new", 1, error)) << error;
    // Writing the entry rebuilds owned.dat, which is the catalog file whose ownership is checked
    // below.
    ASSERT_TRUE(zorvcore::writeFile(cat + "::a.txt", "new", 1, error)) << error;
    for (const char* name : {"owned.txt", "owned.dat"}) {
        SCOPED_TRACE(name);
        struct stat info {};
        ASSERT_EQ(::stat(data(name).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 5678u);
        // The mask 07777 keeps the permission and special bits and drops the file type bits, so
        // the value compares with 0640.
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(testsupport::readFile(data(name)), "new");
    }
}
