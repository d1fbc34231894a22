/*
 * Provides the file primitives the catalog code builds on: an owning descriptor, full reads and
 * writes, opening regular files only, kind checks, and replacing a file atomically through a
 * temporary file beside it. Temporary files are named ".NAME.tmpPID-N". splitTemporaryName parses
 * that form back, so isTemporaryName can recognise such names and removeDeadTemporaries can delete
 * those whose process no longer runs. writeDiskFileAtomically writes and syncs the temporary file,
 * renames it over the target and syncs the folder.
 */
#include "DiskFile.h"

#include "Packing.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvfd {

using zorvcore::quoted;

// Closes only a valid descriptor, so an Fd holding -1 from a failed open needs no check by its
// user.
Fd::~Fd() {
    if (fd_ >= 0)
        ::close(fd_);
}

// write may take only part of the bytes, so the loop resumes after what was written and retries on
// EINTR; any other error returns false with errno set.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty text is not all digits, so a name like ".x.tmp-1" is refused.
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A temporary file's name gives the target's name and the writer's process id.
bool splitTemporaryName(std::string_view name, std::string_view& target, pid_t& pid) {
    // The last ".tmp" is taken, so a target that contains ".tmp" still parses:
    // ".a.tmp.txt.tmp12-3" gives target "a.tmp.txt" and pid 12.
    const auto at = name.rfind(".tmp");
    // at < 2 demands at least one character between the leading dot and ".tmp".
    if (name.size() < 2 || name[0] != '.' || at == std::string_view::npos || at < 2)
        return false;
    const std::string_view tail = name.substr(at + 4);
    const auto dash = tail.find('-');
    // At most nine pid digits keep std::stol in range below.
    if (dash == std::string_view::npos || !allDigits(tail.substr(0, dash)) ||
        !allDigits(tail.substr(dash + 1)) || dash > 9)
        return false;
    target = name.substr(1, at - 1);
    pid = static_cast<pid_t>(std::stol(std::string(tail.substr(0, dash))));
    return true;
}

bool isRunning(pid_t pid) {
    // Signal 0 only checks that the process exists; EPERM means it runs under another user, so
    // only ESRCH counts as gone, and a pid of 0 or less never counts as running.
    return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}

// The link's target, so a save through a link changes the linked file.
std::string resolveLink(const std::string& path) {
    // Only a link at the path itself is resolved, realpath then following the whole chain; on any
    // failure the path is used unchanged.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

std::string systemError(int code) {
    return std::strerror(code);
}

// stat follows links, so a link reports its target's kind and a dangling link is Missing.
DiskKind diskKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return DiskKind::Missing;
    if (S_ISREG(info.st_mode))
        return DiskKind::File;
    return S_ISDIR(info.st_mode) ? DiskKind::Folder : DiskKind::Other;
}

bool isTemporaryName(std::string_view fileName) {
    std::string_view target;
    pid_t pid = 0;
    return splitTemporaryName(fileName, target, pid);
}

// Unlinks only names in the temporary form whose target is one of names and whose writer is gone;
// a folder that cannot be opened is skipped without error.
void removeDeadTemporaries(const std::string& folder, std::initializer_list<std::string> names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* item = ::readdir(dir)) {
        std::string_view target;
        pid_t pid = 0;
        if (splitTemporaryName(item->d_name, target, pid) &&
            std::find(names.begin(), names.end(), target) != names.end() && !isRunning(pid))
            ::unlink((folder + "/" + item->d_name).c_str());
    }
    ::closedir(dir);
}

// "x/y/z" gives "x/y", "/a" gives "/", and a bare name gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Syncing the folder makes a rename in it durable; the callers here ignore the result.
bool syncFolder(const std::string& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

int openRegularFile(const std::string& path, int flags, Links links, std::string& error) {
    const int nofollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK keeps the open of a FIFO or device from blocking before fstat can refuse it;
    // O_NOFOLLOW makes a final link fail with ELOOP.
    Fd fd(::open(path.c_str(), flags | nofollow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        const int code = errno;
        error =
            "Cannot open file " + quoted(path) + ": " +
            (code == ELOOP && nofollow ? std::string("it is a symbolic link") : systemError(code)) +
            ".";
        return -1;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = quoted(path) + " is not a file.";
        return -1;
    }
    // Once the file is known to be regular, O_NONBLOCK is cleared so reads and writes block
    // normally.
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        error = "Cannot open file " + quoted(path) + ": " + systemError(errno) + ".";
        return -1;
    }
    return fd.release();
}

bool readDiskFile(const std::string& path, std::string& bytes, std::string& error, Links links) {
    return zorvcore::readIntoString(bytes, [&](const zorvcore::Room& room, std::string_view& got) {
        return readDiskFile(path, room, got, error, links);
    });
}

// The size comes from fstat before reading; if the file shrinks meanwhile, the read stops at its
// end and bytes is shorter, and growth past that size is not read.
bool readDiskFile(const std::string& path, const zorvcore::Room& room, std::string_view& bytes,
                  std::string& error, Links links) {
    bytes = {};
    Fd fd(openRegularFile(path, O_RDONLY, links, error));
    if (fd.get() < 0)
        return false;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = "Cannot read file " + quoted(path) + ": " + systemError(errno) + ".";
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > kContentLimit) {
        error = "File " + quoted(path) + " is larger than " + std::to_string(kContentLimit >> 20) +
                " MiB.";
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    char* const to = room(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd.get(), to + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "Cannot read file " + quoted(path) + ": " + systemError(errno) + ".";
            return false;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes = {to, done};
    return true;
}

// One read of up to count bytes; any failure, a refused open included, gives an empty string.
std::string readDiskPrefix(const std::string& path, std::size_t count) {
    std::string bytes(count, '\0'), ignored;
    Fd fd(openRegularFile(path, O_RDONLY, Links::Follow, ignored));
    const ssize_t got = fd.get() < 0 ? -1 : ::read(fd.get(), bytes.data(), count);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool keepModeAndOwner(int fd, const struct stat& old) {
    // Owner first: a change of owner may clear set-id bits of the mode. An
    // owner we may not give (another user's) leaves the group to try alone;
    // what cannot be kept at all does not stop the save.
    [[maybe_unused]] const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A target that does not exist yet passes; the checks are the resolved target's kind and whether
// its folder exists and can be written under access's real ids.
bool checkWritableTarget(const std::string& path, std::string& error) {
    const std::string target = resolveLink(path);
    const DiskKind kind = diskKind(target);
    if (kind == DiskKind::Folder || kind == DiskKind::Other) {
        error = "Cannot write " + quoted(path) + ": it is not a file.";
        return false;
    }
    const std::string folder = folderOf(target);
    if (diskKind(folder) != DiskKind::Folder) {
        error =
            "Cannot write " + quoted(path) + ": the folder " + quoted(folder) + " does not exist.";
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "Cannot write " + quoted(path) + ": " + systemError(errno) + ".";
        return false;
    }
    return true;
}

// The temporary file lives in the target's own folder, so the rename replaces the target in one
// step on the same filesystem.
bool writeDiskFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                             Links links) {
    static std::atomic<unsigned> counter{0};
    if (links == Links::Refuse && isSymbolicLink(path)) {
        error = "Cannot write " + quoted(path) + ": it is a symbolic link.";
        return false;
    }
    // With Follow, a link is replaced at its target, so the link itself stays.
    const std::string target = links == Links::Follow ? resolveLink(path) : path;
    const std::string folder = folderOf(target);
    struct stat old {};
    // Only an existing target passes on its mode and owner; a new file keeps the mode open gave
    // it.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // A write killed half-way left up to the file's size; it goes before
    // this one takes room of its own.
    removeDeadTemporaries(folder, {fileNameOf(target)});

    std::string temp;
    int raw = -1;
    // Up to 100 names are tried; only EEXIST moves on, and any other error ends the loop with
    // errno kept for the message.
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = folder + "/." + fileNameOf(target) + ".tmp" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST)
            break;
    }
    if (raw < 0) {
        error = "Cannot write " + quoted(path) + ": " + systemError(errno) + ".";
        return false;
    }
    Fd fd(raw);
    const bool written = (!replacing || keepModeAndOwner(fd.get(), old)) &&
                         writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // errno is saved before close, so a write failure reports its own cause.
    const int writeErrno = errno;
    const bool closed = ::close(fd.release()) == 0;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int code = !written ? writeErrno : errno;
        ::unlink(temp.c_str());
        error = "Cannot write " + quoted(path) + ": " + systemError(code) + ".";
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace zorvfd
