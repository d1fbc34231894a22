// Exported calls on whole T-files: load, save, enumerate, create and delete.
#include "ApiSupport.h"
#include "StoreHandles.h"
#include "zorvobjects.h"
#include "zorvstore.h"

#include <limits>

using namespace zorvstore;

namespace {

// The only flags value that Zorv_LoadFromFile and Zorv_CreateObject accept.
constexpr int32_t kTFileFlags = 1;

// The caller reports the file driver's error after a failed save, so the
// reason goes there (and to the store's own last error).
int32_t failSave(const std::string& text) {
    zorvcore::setError(zorvcore::Library::FileDriver, kFileDriverSaveFailed, text);
    return fail(kWriteFailed, text);
}

} // namespace

extern "C" {

int32_t Zorv_LoadFromFile(int32_t file, int32_t flags) try {
    constexpr const char* function = "Zorv_LoadFromFile";
    beginCall();
    if (flags != kTFileFlags)
        return fail(function, kBadArgument,
                    "flags " + std::to_string(flags) + " (1 loads a T-file, nothing else)");
    std::string error;
    // Works on a file already opened through the file driver; that file's path names the store in
    // later messages.
    const auto content = zorvcore::readOpenFile(file, error);
    if (!content)
        return fail(kReadFailed, error);
    const int32_t store = parseObject(*content, zorvcore::openFilePath(file), error);
    if (store == 0)
        return fail(kNotTFile, error);
    return store;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

int32_t Zorv_GetObjectType(int32_t store) try {
    beginCall();
    // The XML check comes first and records nothing, because findStore would record a bad-handle
    // error for an XML document's handle.
    if (zorvcore::lookup<zorvcore::HandleObject>(store, zorvcore::HandleKind::XmlDocument))
        return ZORV_OBJECT_XML;
    return findStore("Zorv_GetObjectType", store) ? ZORV_OBJECT_TFILE : 0;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

// Returns the total number of lines whatever length is, and copies at most length handles. With 5
// lines and length 3, the first 3 handles are written and 5 is returned; length 0 with a null
// array only asks for the count.
int32_t Zorv_EnumObjects(int32_t store, int32_t* array, int32_t length, int32_t* count) try {
    constexpr const char* function = "Zorv_EnumObjects";
    beginCall();
    auto file = findStore(function, store);
    if (!file)
        return 0;
    if (length < 0 || (length > 0 && !array))
        return fail(function, kBadArgument, "no room for " + std::to_string(length) + " handles");
    // The cast holds because Zorv_CreateObject stops a store short of INT32_MAX lines.
    const auto lines = static_cast<int32_t>(file->lineCount());
    if (count)
        *count = lines;
    for (int32_t i = 0; i < length && i < lines; ++i)
        array[i] = file->line(static_cast<std::size_t>(i))->handle;
    return lines;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

int32_t Zorv_TXTGetHeader(int32_t store, ZorvTXTHeader* header) try {
    constexpr const char* function = "Zorv_TXTGetHeader";
    beginCall();
    auto file = findStore(function, store);
    if (!file)
        return 0;
    if (!header)
        return fail(function, kBadArgument, "no header to fill");
    header->version = file->version();
    // Filled from recordedCount(), not from the number of lines held.
    header->lineCount = file->recordedCount();
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

int32_t Zorv_CreateObject(int32_t store, int32_t flags, int32_t before) try {
    constexpr const char* function = "Zorv_CreateObject";
    beginCall();
    auto file = findStore(function, store);
    if (!file)
        return 0;
    if (flags != kTFileFlags)
        return fail(function, kBadArgument,
                    "flags " + std::to_string(flags) + " (1 creates a T-file line)");
    // Tested before inserting, so the count never passes INT32_MAX.
    if (file->lineCount() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return fail(function, kBadArgument,
                    zorvcore::quoted(file->name()) + " cannot hold more lines");
    // Without before, the line is appended; with it, the new line takes that line's position and
    // goes ahead of it.
    std::size_t position = file->lineCount();
    if (before != 0) {
        auto next = findLine(function, before);
        if (!next)
            return 0;
        // A line of a released store has no store, so it fails here too.
        if (next->store != file.get())
            return fail(function, kBadHandle,
                        "line handle " + std::to_string(before) + " is not a line of " +
                            zorvcore::quoted(file->name()));
        position = next->position;
    }
    auto line = std::make_shared<TFileLine>();
    line->ending = file->defaultEnding();
    line->dirty = true;
    // Registered before inserting, so a failure leaves the store unchanged.
    if (registerLine(line) == 0)
        return fail(function, kNoHandles, "no handles left for a new line");
    file->insertLine(line, position);
    return line->handle;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

int32_t Zorv_DeleteHandle(int32_t handle) try {
    beginCall();
    // 0 returns 0 without recording an error.
    if (handle == 0)
        return 0;
    // Kinds are tried in order: store, XML document, then line; releasing a store keeps its lines
    // readable.
    if (auto file = zorvcore::lookup<TFileStore>(handle, zorvcore::HandleKind::Store)) {
        releaseStore(*file);
        return 1;
    }
    if (zorvcore::lookup<zorvcore::HandleObject>(handle, zorvcore::HandleKind::XmlDocument))
        return zorvcore::releaseHandle(handle) ? 1 : 0;
    auto line = zorvcore::lookup<TFileLine>(handle, zorvcore::HandleKind::Line);
    if (!line)
        return fail("Zorv_DeleteHandle", kBadHandle, handleProblem(handle, "T-file store or line"));
    releaseLine(*line);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

int32_t Zorv_SaveToFile(int32_t file, int32_t store) try {
    beginCall();
    // Both libraries' errors are cleared, since every failure here is recorded in both through
    // failSave.
    zorvcore::clearError(zorvcore::Library::FileDriver);
    auto tfile = zorvcore::lookup<TFileStore>(store, zorvcore::HandleKind::Store);
    if (!tfile)
        return failSave("Nothing was saved: handle " + std::to_string(store) +
                        " is not an open T-file.");
    const std::string path = zorvcore::openFilePath(file);
    std::string content;
    std::string problem;
    if (!tfile->serialize(content, problem))
        return failSave("T-file " + zorvcore::quoted(path.empty() ? tfile->name() : path) +
                        " was not saved: " + problem + ".");
    // Committing here, not at ZorvFD_CloseFile, lets a failed write reach
    // the caller, which does not look at the close.
    std::string error;
    if (!zorvcore::writeOpenFile(file, content, error) || !zorvcore::commitOpenFile(file, error))
        return failSave(error);
    // Reached only after the commit succeeds.
    tfile->markSaved(path);
    return 1;
} catch (...) {
    return zorvcore::failFromException(zorvcore::Library::Objects, __func__);
}

} // extern "C"
