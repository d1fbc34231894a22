/*
 * Registers T-file stores and their lines as handles in the shared zorvcore table and releases
 * them. Releasing a store frees only the store's own handle; its lines' handles go to a queue of
 * released stores, and the oldest entries are let go once their lines' bytes pass the budget.
 * parseObject sends XML content to a bare XmlDocument handle and anything else to the T-file
 * reader.
 */
#include "StoreHandles.h"

#include "TFileReader.h"
#include "zorvstore.h"

#include <atomic>
#include <deque>
#include <vector>

namespace zorvstore {
namespace {

// Read at each keep, so a new value takes effect at the next release.
std::atomic<std::size_t> g_releasedLinesBudget{64 * 1024 * 1024};

struct ReleasedStore {
    std::vector<int32_t> lines;
    std::size_t bytes = 0;
};

class ReleasedLines {
public:
    // Evicts from the front while over budget, but never the store just added. With a 64 MiB
    // budget, keeping 40 MiB and then 30 MiB lets the first go and leaves 30 MiB; a single 100 MiB
    // store stays.
    void keep(ReleasedStore store) {
        bytes_ += store.bytes;
        stores_.push_back(std::move(store));
        while (bytes_ > g_releasedLinesBudget && stores_.size() > 1) {
            zorvcore::releaseHandles(stores_.front().lines);
            bytes_ -= stores_.front().bytes;
            stores_.pop_front();
        }
    }

private:
    std::deque<ReleasedStore> stores_;
    std::size_t bytes_ = 0;
};

// An XML document opened where a T-file was expected.
struct XmlDocument final : zorvcore::HandleObject {
    zorvcore::HandleKind kind() const override { return zorvcore::HandleKind::XmlDocument; }
};

ReleasedLines& releasedLines() {
    // Never destroyed: the handle table outlives every library at exit.
    static ReleasedLines* instance = new ReleasedLines;
    return *instance;
}

} // namespace

std::size_t releasedLinesBudget() {
    return g_releasedLinesBudget;
}

void setReleasedLinesBudget(std::size_t bytes) {
    g_releasedLinesBudget = bytes;
}

int32_t registerLine(const std::shared_ptr<TFileLine>& line) {
    line->handle = zorvcore::registerHandle(line);
    return line->handle;
}

// All or nothing: when the store or any line gets no handle, the registrations made are undone and
// the store's handle is reset to 0.
int32_t registerStore(const std::shared_ptr<TFileStore>& store, std::string& error) {
    store->handle = zorvcore::registerHandle(store);
    bool registered = store->handle != 0;
    for (std::size_t i = 0; registered && i < store->lineCount(); ++i)
        registered = registerLine(store->line(i)) != 0;
    if (registered)
        return store->handle;
    for (std::size_t i = 0; i < store->lineCount(); ++i)
        zorvcore::releaseHandle(store->line(i)->handle);
    zorvcore::releaseHandle(store->handle);
    store->handle = 0;
    error = "T-file " + zorvcore::quoted(store->name()) + ": no handles left for its lines.";
    return 0;
}

void releaseStore(TFileStore& store) {
    ReleasedStore released;
    released.lines.reserve(store.lineCount());
    // Handles and sizes are gathered before detachLines, while the store still lists its lines;
    // the line handles stay registered.
    for (std::size_t i = 0; i < store.lineCount(); ++i) {
        const TFileLine& line = *store.line(i);
        released.lines.push_back(line.handle);
        released.bytes += line.memoryBytes();
    }
    store.detachLines();
    zorvcore::releaseHandle(store.handle);
    releasedLines().keep(std::move(released));
}

void releaseLine(TFileLine& line) {
    // A line still in a store is taken out of it first; a kept line of a released store only loses
    // its handle.
    if (line.store)
        line.store->removeLine(line.position);
    zorvcore::releaseHandle(line.handle);
}

int32_t parseTFile(const std::string& content, const std::string& name, std::string& error) {
    std::shared_ptr<TFileStore> store = readTFile(content, name, error);
    return store ? registerStore(store, error) : 0;
}

int32_t parseObject(const std::string& content, const std::string& name, std::string& error) {
    if (!looksLikeXml(content))
        return parseTFile(content, name, error);
    // Only the kind is kept for an XML document; its content is not stored.
    const int32_t handle = zorvcore::registerHandle(std::make_shared<XmlDocument>());
    if (handle == 0)
        error = zorvcore::quoted(name) + ": no handles left.";
    return handle;
}

} // namespace zorvstore
