/*
 * Implements the catalog pair: reading NAME.cat's index against NAME.dat, reading entries by
 * offset, and rebuilding both files to replace or add one entry. Each open and rebuild first tries
 * CatalogLock on the lock file beside the catalog, and then cleanUp settles what an interrupted
 * rebuild left, before read parses the index. A rebuild writes the new data to a temporary file,
 * then records that file's identity and the new index in the pending file, and keeps the old data
 * under the previous name. Only then does it rename the new data into place and replace the index,
 * so that the index or the pending file matches the data in place.
 */
#include "Catalog.h"

#include "DiskFile.h"
#include "FdPaths.h"
#include "Packing.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zorvfd {
namespace {

using zorvcore::quoted;

// A rebuild first writes NAME.cat.pending: a line naming the new data file
// (device, inode, size), then the new index. It is removed once NAME.cat is
// replaced. When the process stops between replacing NAME.dat and NAME.cat,
// the pending index is the one that matches the data file in place.
constexpr std::string_view kPendingTag = "zorv-pending";

// The pending index sits beside the catalog as NAME.cat.pending, the suffix isLeftoverName
// recognises.
std::string pendingPathFor(const std::string& catalogPath) {
    return catalogPath + ".pending";
}

// A second name of the old data file while a rebuild replaces it, so a
// rebuild whose index cannot be written can put the old pair back.
std::string previousPathFor(const std::string& dataPath) {
    // Removed by cleanUp and again just before a rebuild links the old data file here, since link
    // fails on a name that already exists.
    return dataPath + ".previous";
}

// Only '/' separates folders here: "a/b.cat" gives "b.cat", and a name without a slash comes back
// whole.
std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "dir/TLaser.cat" this is "dir/.TLaser.cat.lock", the dotted form isLeftoverName accepts.
std::string lockPathFor(const std::string& catalogPath) {
    return folderOf(catalogPath) + "/." + fileNameOf(catalogPath) + ".lock";
}

// The suffix must be given in lower case, and the text must be strictly longer than it, so a bare
// ".cat.pending" does not count.
bool endsWithCaseless(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() &&
           lowerAscii(text.substr(text.size() - suffix.size())) == suffix;
}

// A unique temporary name for the new data file, created empty.
int createTempData(const std::string& dataPath, std::string& tempPath) {
    // One counter for the whole process, so two rebuilds in it never try the same name; the
    // process id separates processes, in the form removeDeadTemporaries parses back into a target
    // name and a pid.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folderOf(dataPath) + "/." + fileNameOf(dataPath) + ".tmp" +
                   std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL refuses a name already there, so only EEXIST moves on to the next number; any
        // other failure returns -1 at once with errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Holds the catalog's lock while it lives. The lock file is removed by its
// holder before it lets go; a waiter that then finds its file gone tries
// again on the new one, so two holders never lock different files.
class CatalogLock {
public:
    // fd_ stays -1 until acquire succeeds, which is what held reports and what keeps the
    // destructor from unlinking a file this object never locked.
    CatalogLock() = default;
    CatalogLock(const CatalogLock&) = delete;
    CatalogLock& operator=(const CatalogLock&) = delete;
    ~CatalogLock() {
        if (fd_ < 0)
            return;
        ::unlink(path_.c_str());
        ::close(fd_);
    }

    // Waits a while for another program's rebuild. Without a lock file
    // (a folder nobody may write, so nobody rebuilds there) only a required
    // lock fails.
    bool acquire(const std::string& catalogPath, bool required, std::string& error) {
        using namespace std::chrono;
        // The retries below go on until this deadline, 10 seconds after the first attempt, polling
        // every 5 milliseconds.
        path_ = lockPathFor(catalogPath);
        const auto deadline = steady_clock::now() + seconds(10);
        while (true) {
            // A planted link must not make the lock create a file elsewhere.
            const int fd =
                ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
            // A lock file that cannot be opened fails a required lock; otherwise the caller goes
            // on unlocked, with error saying why.
            if (fd < 0) {
                const int failure = errno;
                error = "Cannot lock catalog " + quoted(catalogPath) + ": " +
                        (failure == ELOOP ? quoted(path_) + " is a symbolic link"
                                          : systemError(failure)) +
                        ".";
                return !required;
            }
            struct stat locked {};
            // The open used O_NONBLOCK so a FIFO under the lock name cannot hang it; anything but
            // a regular file is treated like a lock file that cannot be opened.
            if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
                ::close(fd);
                error = "Cannot lock catalog " + quoted(catalogPath) + ": " + quoted(path_) +
                        " is not a file.";
                return !required;
            }
            // Non-blocking, so the wait stays bounded by the deadline; EWOULDBLOCK below means
            // another holder has it.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                struct stat current {};
                // The name must still lead to the locked inode. A holder that unlinked the file
                // just before letting go leaves this descriptor on a file nobody else will lock,
                // so it is closed and the loop opens the new one.
                if (::lstat(path_.c_str(), &current) == 0 && locked.st_dev == current.st_dev &&
                    locked.st_ino == current.st_ino) {
                    fd_ = fd;
                    return true;
                }
                ::close(fd);
                continue;
            }
            const int failure = errno;
            ::close(fd);
            // Only contention and interruption are retried; any other flock error is treated like
            // a lock file that cannot be opened.
            if (failure != EWOULDBLOCK && failure != EINTR) {
                error = "Cannot lock catalog " + quoted(catalogPath) + ": " + systemError(failure) +
                        ".";
                return !required;
            }
            // A timeout fails even a lock that is not required, since another program holds it.
            if (steady_clock::now() > deadline) {
                error = "Catalog " + quoted(catalogPath) +
                        " is being written by another program; try again later.";
                return false;
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
    }

    bool held() const { return fd_ >= 0; }

private:
    std::string path_;
    // The locked file's descriptor, open for as long as the lock is held; -1 when not held.
    int fd_ = -1;
};

bool parseSize(std::string_view text, std::uint64_t& size) {
    // Eighteen decimal digits stay below 10^18, far under UINT64_MAX, so the running total cannot
    // overflow; empty text or any non-digit, a sign included, is refused.
    if (text.empty() || text.size() > 18)
        return false;
    size = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        size = size * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// Compared as a whole to match a pending header against the data file now at the data path.
struct DataIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    bool operator==(const DataIdentity&) const = default;
};

// lstat, not stat: a symbolic link at the path has no identity, so a pending index never matches
// through one.
bool identityOf(const std::string& path, DataIdentity& identity) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                static_cast<std::uint64_t>(info.st_size)};
    return true;
}

// One line, for example "zorv-pending 2049 131 600000\n" for device 2049, inode 131 and 600000
// bytes.
std::string pendingHeader(const DataIdentity& id) {
    return std::string(kPendingTag) + " " + std::to_string(id.device) + " " +
           std::to_string(id.inode) + " " + std::to_string(id.size) + "\n";
}

// The index of an interrupted rebuild, when it belongs to the data file in place.
bool pendingIndex(const std::string& catalogPath, const std::string& dataPath, std::string& index) {
    std::string text, ignored;
    DataIdentity current;
    if (diskKind(pendingPathFor(catalogPath)) != DiskKind::File ||
        !readDiskFile(pendingPathFor(catalogPath), text, ignored, Links::Refuse) ||
        !identityOf(dataPath, current))
        return false;
    // The first line must equal the header built from the current data file, with the newline left
    // out of the comparison; a missing newline or any differing field means the pending index is
    // ignored.
    const auto newline = text.find('\n');
    if (newline == std::string::npos ||
        text.compare(0, newline, pendingHeader(current), 0, pendingHeader(current).size() - 1) != 0)
        return false;
    // Everything after the header line is the index, in the format of the catalog file.
    index = text.substr(newline + 1);
    return true;
}

// Under the lock, whatever an interrupted rebuild left: a pending index that
// matches the data file in place becomes the index (the rebuild got that
// far), anything else of it goes, and so do the temporary files of rebuilds
// whose writer no longer runs (a live one would hold the lock). False when
// the index cannot be written.
bool cleanUp(const std::string& catalogPath, std::string& error) {
    const std::string dataPath = Catalog::dataPathFor(catalogPath);
    const std::string pendingPath = pendingPathFor(catalogPath);
    const std::string previousPath = previousPathFor(dataPath);
    std::string recovered;
    // A matching pending index is copied over the catalog before the pending file is unlinked; if
    // that write fails, everything is left for the next locked open to try again.
    if (pendingIndex(catalogPath, dataPath, recovered) &&
        !writeDiskFileAtomically(catalogPath, recovered, error, Links::Refuse))
        return false;
    ::unlink(pendingPath.c_str());
    ::unlink(previousPath.c_str());
    // Only temporaries made for the catalog, the pending file or the data file are touched, and
    // only those whose process no longer runs.
    removeDeadTemporaries(folderOf(catalogPath),
                          {fileNameOf(catalogPath), fileNameOf(pendingPath), fileNameOf(dataPath)});
    return true;
}

// The inverse of read's parsing: one "path size" line per entry, with offsets implied by the
// order.
std::string indexText(const std::vector<CatalogEntry>& entries) {
    std::string text;
    for (const CatalogEntry& entry : entries)
        text += entry.path + " " + std::to_string(entry.size) + "\n";
    return text;
}

// Copies size bytes starting at offset in from to the current position of to; pread needs no seek,
// so from's own position does not matter.
bool copyRange(int from, std::uint64_t offset, std::uint64_t size, int to) {
    char chunk[1 << 16];
    while (size > 0) {
        const std::size_t want =
            size < sizeof chunk ? static_cast<std::size_t>(size) : sizeof chunk;
        const ssize_t got = ::pread(from, chunk, want, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // A zero read means the source ended before size bytes, which fails the copy instead of
        // looping.
        if (got <= 0 || !writeAll(to, std::string_view(chunk, static_cast<std::size_t>(got))))
            return false;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::uint64_t>(got);
    }
    return true;
}

} // namespace

// Only the letter after the last dot changes: "a.cat" gives "a.dat" and "A.CAT" gives "A.DAT"; a
// path that ends in a dot comes back unchanged.
std::string Catalog::dataPathFor(const std::string& catalogPath) {
    std::string data = catalogPath;
    const auto dot = data.rfind('.');
    if (dot != std::string::npos && dot + 1 < data.size())
        data[dot + 1] = data[dot + 1] == 'C' ? 'D' : 'd';
    return data;
}

// Matches the temporary names of createTempData and writeDiskFileAtomically, the pending and
// previous files, and the lock file, which must start with a dot.
bool Catalog::isLeftoverName(std::string_view fileName) {
    return isTemporaryName(fileName) || endsWithCaseless(fileName, ".cat.pending") ||
           endsWithCaseless(fileName, ".dat.previous") ||
           (fileName.size() > 1 && fileName[0] == '.' && endsWithCaseless(fileName, ".cat.lock"));
}

// The lock is optional here: where no lock file can be made, the catalog is still read, only
// without cleanUp; a timeout against another writer does stop the open.
std::shared_ptr<const Catalog> Catalog::open(const std::string& path, std::string& error) {
    CatalogLock lock;
    if (!lock.acquire(path, false, error))
        return nullptr;
    std::string ignored;
    // Cleanup failures are ignored and the error cleared, because read itself prefers a matching
    // pending index.
    if (lock.held())
        cleanUp(path, ignored);
    error.clear();
    return read(path, error);
}

// Parses and checks without taking the lock; writeEntry calls it while holding the lock already.
std::shared_ptr<const Catalog> Catalog::read(const std::string& path, std::string& error) {
    auto catalog = std::make_shared<Catalog>();
    catalog->path_ = path;
    catalog->dataPath_ = dataPathFor(path);
    const std::string& dataPath = catalog->dataPath_;

    std::string text;
    // A pending index that matches the data in place wins over NAME.cat, because a rebuild that
    // stopped there had already replaced the data but not the index.
    if (!pendingIndex(path, dataPath, text)) {
        const DiskKind kind = diskKind(path);
        if (kind != DiskKind::File) {
            error = "Catalog " + quoted(path) +
                    (kind == DiskKind::Missing ? " does not exist." : ": it is not a file.");
            return nullptr;
        }
        if (!readDiskFile(path, text, error, Links::Refuse))
            return nullptr;
    }
    // Counting newlines before parsing bounds the number of entries that can be built.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > kEntryLimit) {
        error = "Catalog " + quoted(path) + ": its index has more than " +
                std::to_string(kEntryLimit) + " lines.";
        return nullptr;
    }
    // A missing data file gets its own message; any other problem with it is reported by
    // openRegularFile below.
    if (diskKind(dataPath) == DiskKind::Missing) {
        error = "Catalog " + quoted(path) + ": its data file " + quoted(dataPath) + " is missing.";
        return nullptr;
    }
    std::string reason;
    // Kept open for the catalog's whole life, so readEntry reads the file checked here even after
    // a rebuild renames another one over its name.
    catalog->data_ =
        std::make_unique<Fd>(openRegularFile(dataPath, O_RDONLY, Links::Refuse, reason));
    struct stat data {};
    if (catalog->data_->get() < 0 || ::fstat(catalog->data_->get(), &data) != 0) {
        error = "Catalog " + quoted(path) + ": " + reason;
        return nullptr;
    }

    // Entries sit back to back, and each offset is the sum of the sizes before it: for lines "a 3"
    // and "b 5" the offsets are 0 and 3, and the data file must hold 8 bytes.
    std::uint64_t offset = 0;
    std::size_t lineNumber = 0;
    std::string_view rest(text);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        // CRLF line ends are accepted; blank lines are skipped but still counted, so line numbers
        // in errors match the file.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::string where =
            "Catalog " + quoted(path) + ", line " + std::to_string(lineNumber) + ": ";
        // The last space splits the line, so an inner path may itself contain spaces.
        const auto space = line.rfind(' ');
        CatalogEntry entry;
        if (space == std::string_view::npos || !parseSize(line.substr(space + 1), entry.size)) {
            error = where + "expected an inner path, a space and a size.";
            return nullptr;
        }
        if (!normalizeInnerPath(line.substr(0, space), entry.path, reason)) {
            error = where + reason + ".";
            return nullptr;
        }
        // Keys are lower-cased ASCII, so two entries that differ only in letter case are
        // duplicates, and find ignores case.
        const std::string key = lowerAscii(entry.path);
        if (catalog->byKey_.count(key) != 0) {
            error = where + "the entry " + quoted(entry.path) + " is listed twice.";
            return nullptr;
        }
        entry.offset = offset;
        // The checked add refuses sizes whose sum wraps past UINT64_MAX, which could otherwise
        // pass the total check below.
        if (__builtin_add_overflow(offset, entry.size, &offset)) {
            error =
                where + "the entries add up to more than " + std::to_string(UINT64_MAX) + " bytes.";
            return nullptr;
        }
        catalog->byKey_.emplace(key, catalog->entries_.size());
        catalog->entries_.push_back(std::move(entry));
    }
    // The sizes must cover the data file exactly; any other total means the index and the data do
    // not belong together.
    if (offset != static_cast<std::uint64_t>(data.st_size)) {
        error = "Catalog " + quoted(path) + ": its entries add up to " + std::to_string(offset) +
                " bytes, but " + quoted(dataPath) + " holds " + std::to_string(data.st_size) +
                " bytes.";
        return nullptr;
    }
    return catalog;
}

// Normalises the way read did, so "A/B" finds an entry stored as "a\b"; a path that cannot be
// normalised finds nothing.
const CatalogEntry* Catalog::find(std::string_view innerPath) const {
    std::string normalized, reason;
    if (!normalizeInnerPath(innerPath, normalized, reason))
        return nullptr;
    auto it = byKey_.find(lowerAscii(normalized));
    return it == byKey_.end() ? nullptr : &entries_[it->second];
}

bool Catalog::readEntry(const CatalogEntry& entry, std::string& bytes, std::string& error,
                        std::uint64_t limit) const {
    return zorvcore::readIntoString(bytes, [&](const zorvcore::Room& room, std::string_view& got) {
        return readEntry(entry, room, got, error, limit);
    });
}

bool Catalog::readEntry(const CatalogEntry& entry, const zorvcore::Room& room,
                        std::string_view& bytes, std::string& error, std::uint64_t limit) const {
    bytes = {};
    // The limit only shortens the read: limit 10 on a 100-byte entry reads its first 10 bytes at
    // entry.offset.
    const std::uint64_t size = entry.size < limit ? entry.size : limit;
    const std::string name = quoted(path_ + "::" + entry.path);
    if (size > kContentLimit) {
        error = "File " + name + " is larger than " + std::to_string(kContentLimit >> 20) + " MiB.";
        return false;
    }
    // room gives a buffer of size bytes; bytes views it only once the whole range is read.
    char* const to = room(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // A zero read means the data file is shorter than the index says; the loop stops and the check
    // below reports it.
    while (done < size) {
        const ssize_t got =
            ::pread(data_->get(), to + done, size - done, static_cast<off_t>(entry.offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done != size) {
        error = "Cannot read " + name + " from " + quoted(dataPath_) + ".";
        return false;
    }
    bytes = {to, done};
    return true;
}

bool Catalog::writeEntry(const std::string& catalogPath, const std::string& innerPath,
                         std::string_view bytes, std::string& error) {
    const std::string name = quoted(catalogPath + "::" + innerPath);
    std::string normalized, reason;
    if (!normalizeInnerPath(innerPath, normalized, reason)) {
        error = "Cannot write " + name + ": " + reason + ".";
        return false;
    }
    const std::string dataPath = dataPathFor(catalogPath);
    const std::string pendingPath = pendingPathFor(catalogPath);
    // An interrupted rebuild is finished first: a failure below can then go
    // back to an index and a data file that match without it.
    CatalogLock lock;
    if (!lock.acquire(catalogPath, true, error) || !cleanUp(catalogPath, error))
        return false;
    // Both names are refused as links, since the renames and atomic writes below would replace the
    // link itself.
    for (const std::string& own : {catalogPath, dataPath})
        if (isSymbolicLink(own)) {
            error = "Cannot write " + name + ": " + quoted(own) + " is a symbolic link.";
            return false;
        }
    std::shared_ptr<const Catalog> old;
    // An existing catalog must read cleanly before it is rebuilt; a data file without an index is
    // refused so its bytes are not overwritten, and a new pair needs a folder that can be written.
    if (diskKind(catalogPath) != DiskKind::Missing) {
        old = read(catalogPath, error);
        if (!old)
            return false;
    } else if (diskKind(dataPath) != DiskKind::Missing) {
        error = "Cannot write " + name + ": " + quoted(dataPath) +
                " exists without its index; it is left alone.";
        return false;
    } else if (!checkWritableTarget(catalogPath, error)) {
        return false;
    }

    // The copy keeps the old offsets, which the loop below reads before overwriting them.
    std::vector<CatalogEntry> entries = old ? old->entries() : std::vector<CatalogEntry>();
    std::size_t target = entries.size();
    // A replaced entry keeps its place, found by its position in the old vector; a new one goes
    // last with size and offset 0.
    if (const CatalogEntry* existing = old ? old->find(normalized) : nullptr)
        target = static_cast<std::size_t>(existing - old->entries().data());
    else
        entries.push_back({normalized, 0, 0});

    std::string tempPath;
    // Without an old catalog there is nothing to copy: from stays -1 and only the new entry is
    // written.
    const int from = old ? old->data_->get() : -1;
    Fd to(createTempData(dataPath, tempPath));
    const bool created = to.get() >= 0;
    struct stat oldData {};
    bool ok = created;
    // The new data file takes the old one's mode and owner; if the old one cannot be stat'ed, it
    // keeps the mode it was created with.
    if (ok && old && ::fstat(from, &oldData) == 0)
        ok = keepModeAndOwner(to.get(), oldData);
    std::uint64_t offset = 0;
    // Replacing a with 2 bytes in [a 3][b 5] writes [a 2][b 5], and b's offset becomes 2.
    for (std::size_t i = 0; ok && i < entries.size(); ++i) {
        CatalogEntry& entry = entries[i];
        if (i == target) {
            ok = writeAll(to.get(), bytes);
            entry.size = bytes.size();
        } else {
            ok = copyRange(from, entry.offset, entry.size, to.get());
        }
        // Recomputed only after copyRange has used the old offset.
        entry.offset = offset;
        offset += entry.size;
    }
    // The data reaches the disk before the pending file names it.
    ok = ok && ::fsync(to.get()) == 0;
    // errno is saved before close can change it, for the message when writing failed.
    const int failure = errno;
    ok = ::close(to.release()) == 0 && ok;
    DataIdentity written;
    // Taken from the closed temporary file; rename keeps the inode, so after it this is the
    // identity that pendingIndex compares.
    ok = ok && identityOf(tempPath, written);
    const std::string index = indexText(entries);
    std::string pendingError;
    // The pending file must be in place before the data file is replaced, or an interruption after
    // the rename would leave data that no index matches.
    ok = ok && writeDiskFileAtomically(pendingPath, pendingHeader(written) + index, pendingError,
                                       Links::Refuse);
    const std::string previousPath = previousPathFor(dataPath);
    ::unlink(previousPath.c_str());
    // The hard link keeps the old data reachable under the previous name, so a failed index write
    // can rename it back.
    const bool kept = ok && old && ::link(dataPath.c_str(), previousPath.c_str()) == 0;
    // Up to this point the old pair is untouched: a failure removes only what this rebuild made.
    if (!ok || ::rename(tempPath.c_str(), dataPath.c_str()) != 0) {
        const int code = ok ? errno : failure;
        if (created)
            ::unlink(tempPath.c_str());
        if (ok)
            ::unlink(pendingPath.c_str());
        if (kept)
            ::unlink(previousPath.c_str());
        error = "Cannot write " + name + ": " +
                (pendingError.empty() ? systemError(code) + "." : pendingError);
        return false;
    }
    // From here the new data is in place; if the index cannot follow, the old data is put back, or
    // for a new catalog the new data is removed.
    if (!writeDiskFileAtomically(catalogPath, index, error, Links::Refuse)) {
        // The new data file goes again, so the catalog reads as before.
        const bool restored = old ? kept && ::rename(previousPath.c_str(), dataPath.c_str()) == 0
                                  : ::unlink(dataPath.c_str()) == 0;
        // When the old state cannot be restored, the pending file stays: it matches the data now
        // in place, so the next open recovers from it.
        if (restored)
            ::unlink(pendingPath.c_str());
        else
            error +=
                " The catalog is recovered from " + quoted(pendingPath) + " when it is opened.";
        return false;
    }
    ::unlink(pendingPath.c_str());
    if (kept)
        ::unlink(previousPath.c_str());
    // The previous link went only after the index was replaced; the folder sync makes the renames
    // durable.
    syncFolder(folderOf(catalogPath));
    return true;
}

} // namespace zorvfd
