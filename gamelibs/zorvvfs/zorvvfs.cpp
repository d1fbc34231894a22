// The virtual file system's C entry points.
#include "zorvvfs.h"

#include "Catalog.h"
#include "FolderTree.h"
#include "VirtualFileSystem.h"
#include "zorvcore.h"
#include "zorvstore.h"

#include <algorithm>
#include <cstring>
#include <vector>

using zorvcore::HandleKind;
using zorvcore::Library;

namespace {

// These are the codes this library records as its last error. Each entry point clears that error
// first through begin.
enum ErrorCode : int32_t {
    kBadArgument = 1,
    kBadHandle = 2,
    kSourceFailed = 3,
    kNotFound = 4,
    kLoadFailed = 5,
};

// Records the code and text, then returns 0. Entry points return that 0 as their failure value,
// where success is 1, a handle or a store.
int32_t fail(ErrorCode code, std::string text) {
    zorvcore::setError(Library::Vfs, code, std::move(text));
    return 0;
}

void begin() {
    zorvcore::clearError(Library::Vfs);
}

zorvvfs::VirtualFileSystem& vfs() {
    // The instance is created on first use and never deleted.
    static auto* instance = new zorvvfs::VirtualFileSystem;
    return *instance;
}

// The records of one search, handed out one by one.
struct Search : zorvcore::HandleObject {
    HandleKind kind() const override { return HandleKind::Search; }
    // Every match of the search is gathered once, when the search starts.
    std::vector<zorvvfs::FindRecord> records;
    // This is the index of the next record to hand out. startSearch hands out record 0 itself, so
    // it starts at 1.
    std::size_t next = 0;
};

// One catalog's entries as a tree, for the catalog dialog.
struct CatalogContext : zorvcore::HandleObject {
    HandleKind kind() const override { return HandleKind::CatalogContext; }
    zorvvfs::FolderTree tree;
};

constexpr std::size_t kNameSize = sizeof(ZorvVFSFindData::name);

// The record's fields hold 255 bytes; a longer name could only be cut into
// a wrong path, so such entries are not reported.
bool fits(const zorvvfs::FindRecord& record) {
    return record.name.size() <= kNameSize && record.realName.size() <= kNameSize;
}

void fill(const zorvvfs::FindRecord& record, ZorvVFSFindData* data) {
    // The whole record is zeroed first, so every byte after a copied name is zero.
    std::memset(data, 0, sizeof *data);
    data->kind = record.kind;
    std::memcpy(data->name, record.name.data(), record.name.size());
    std::memcpy(data->realName, record.realName.data(), record.realName.size());
}

// Gathers all matches, drops the ones too long for the record, fills the record with the first
// match and returns a new search handle. If nothing is left, it returns 0 and no handle is made.
int32_t startSearch(const zorvvfs::FolderTree& tree, const char* pattern,
                    const zorvvfs::SearchStyle& style, ZorvVFSFindData* data) {
    if (!pattern || !data)
        return fail(kBadArgument, "A search needs a pattern and a find record.");
    auto search = std::make_shared<Search>();
    search->records = tree.search(pattern, style);
    // Over-long entries are dropped before the emptiness check, so a pattern that matches only
    // such names reports kNotFound.
    std::erase_if(search->records, [](const zorvvfs::FindRecord& r) { return !fits(r); });
    if (search->records.empty())
        return fail(kNotFound, "Nothing matches " + zorvcore::quoted(pattern) + ".");
    fill(search->records.front(), data);
    search->next = 1;
    return zorvcore::registerHandle(search);
}

} // namespace

extern "C" {

// Each entry point is a function-try-block, so an exception comes back as failFromException's
// value. A null folder becomes "", which init takes as an empty file system.
int32_t ZorvVFS_InitVFS(const char* dataDirectory) try {
    begin();
    std::string error;
    if (!vfs().init(dataDirectory ? dataDirectory : "", error))
        return fail(kSourceFailed, error);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_AppendCatalog(const char* catalogPath) try {
    begin();
    // Unlike ZorvVFS_InitVFS, a null or empty name is refused here.
    if (!catalogPath || !*catalogPath)
        return fail(kBadArgument, "No catalog name was given.");
    std::string error;
    if (!vfs().appendCatalog(catalogPath, error))
        return fail(kSourceFailed, error);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_LoadFile(const char* path) try {
    begin();
    if (!path || !*path)
        return fail(kBadArgument, "No file name was given.");
    // The tree gives the real name: a disk path, or "catalog::entry" for a catalog file.
    const std::string* realName = vfs().tree().findFile(path);
    if (!realName)
        return fail(kNotFound,
                    "File " + zorvcore::quoted(path) + " is not in the virtual file system.");
    std::string content, error;
    if (!zorvcore::readFile(*realName, content, error))
        return fail(kLoadFailed, error);
    const int32_t store = zorvstore::parseObject(content, path, error);
    // A store of 0 means parsing failed. When the parser gave no reason, a general one is used.
    if (store == 0)
        return fail(kLoadFailed,
                    error.empty() ? "Cannot load " + zorvcore::quoted(path) + "." : error);
    return store;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_FindFirstFile(const char* pattern, ZorvVFSFindData* data) try {
    begin();
    // The whole virtual file system is searched with a different SearchStyle from the one used for
    // a catalog context.
    return startSearch(vfs().tree(), pattern, zorvvfs::SearchStyle{true, true, false}, data);
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_FindNextFile(int32_t search, ZorvVFSFindData* data) try {
    begin();
    // The lookup also checks the kind, so a catalog or other handle counts as invalid here.
    auto found = zorvcore::lookup<Search>(search, HandleKind::Search);
    if (!found)
        return fail(kBadHandle, "Invalid search handle " + std::to_string(search) + ".");
    if (!data)
        return fail(kBadArgument, "A search needs a find record.");
    // At the end of the records the call returns 0 without recording an error. Since begin cleared
    // the last error, a caller can tell running out apart from a bad handle.
    if (found->next >= found->records.size())
        return 0;
    fill(found->records[found->next++], data);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_FindClose(int32_t handle) try {
    begin();
    // Handle 0 is what a failed search start returns, so closing it is a harmless success.
    if (handle == 0)
        return 1;
    auto object = zorvcore::lookupHandle(handle);
    // Catalog contexts from ZorvVFS_CatFindInit are released through this same call.
    if (!object ||
        (object->kind() != HandleKind::Search && object->kind() != HandleKind::CatalogContext))
        return fail(kBadHandle, "Invalid search handle " + std::to_string(handle) + ".");
    zorvcore::releaseHandle(handle);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_CatFindInit(int32_t catalog) try {
    begin();
    // The handle must name an open catalog of kind Catalog.
    auto open = zorvcore::lookup<zorvfd::CatalogHandle>(catalog, HandleKind::Catalog);
    if (!open)
        return fail(kBadHandle, "Invalid catalog handle " + std::to_string(catalog) + ".");
    auto context = std::make_shared<CatalogContext>();
    // The context gets its own tree holding only that catalog's entries, separate from the global
    // file system.
    zorvvfs::addCatalogEntries(*open->catalog, context->tree);
    return zorvcore::registerHandle(context);
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

int32_t ZorvVFS_CatFindFirstFile(int32_t context, const char* pattern, ZorvVFSFindData* data) try {
    begin();
    auto found = zorvcore::lookup<CatalogContext>(context, HandleKind::CatalogContext);
    if (!found)
        return fail(kBadHandle, "Invalid catalog search context " + std::to_string(context) + ".");
    return startSearch(found->tree, pattern, zorvvfs::SearchStyle{false, false, true}, data);
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

// No begin here, so reading the last error does not clear it.
int32_t ZorvVFS_GetLastError(void) try { return zorvcore::lastError(Library::Vfs); } catch (...) {
    return zorvcore::kCaughtExceptionCode;
}

int32_t ZorvVFS_TranslateError(int32_t code, char* buffer, int32_t size, int32_t* needed) try {
    // This also skips begin and leaves the last error in place.
    return zorvcore::translateError(Library::Vfs, code, buffer, size, needed);
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Vfs, __func__);
}

void ZorvVFS_Version(int32_t* parts) {
    if (!parts)
        return;
    const int32_t version[4] = {1, 0, 0, 1};
    // Four values are written, so the caller's array needs room for at least four.
    std::copy(version, version + 4, parts);
}

} // extern "C"
