/*
 * Holds a page's texts as raw UTF-8 bytes in one buffer, with a record per text and an
 * open-addressing table from each id to its latest record. Add appends a text and indexes it, and
 * Find reads its bytes back. MakeInto is called once, on an rvalue: it hands the buffer to a
 * shared Block, makes one clsString per id, and then applies the texts given to SetResolved.
 */
#include "resources/ReadTexts.h"

#include <cstring>

namespace {

// The smallest power of two, at least 16, that is twice count or more: 20 texts give 64 slots. The
// table therefore stays at most half full, so the probe loop in SlotOf always reaches a free slot.
size_t TableSize(size_t count) {
    size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    return size;
}

size_t Home(int32_t id, size_t mask) {
    uint32_t hash = uint32_t(id) * 0x9E3779B1u;
    return (hash ^ (hash >> 16)) & mask;
}

// The texts made from one page, in one allocation, beside the bytes they
// are read from; each text handed out shares both.
struct Block {
    Block(size_t count, std::unique_ptr<char[]> from) : bytes(std::move(from)) {
        // Reserved to the final count so that emplace_back never reallocates: every text handed
        // out aliases an element of this vector.
        texts.reserve(count);
    }
    std::vector<clsString> texts;
    std::unique_ptr<char[]> bytes;
};

} // namespace

ReadTexts::ReadTexts(size_t count, size_t bytes)
    : m_bytes(std::make_unique_for_overwrite<char[]>(bytes)), m_slots(TableSize(count), kFree) {
    m_records.reserve(count);
}

bool ReadTexts::Add(int32_t id, std::string_view utf8) {
    std::memcpy(m_bytes.get() + m_used, utf8.data(), utf8.size());
    const auto record = uint32_t(m_records.size());
    m_records.push_back(Record{id, m_used});
    m_used += utf8.size();
    uint32_t& slot = SlotOf(id);
    const bool first = slot == kFree;
    slot = record;
    m_repeated = m_repeated || !first;
    return first;
}

std::optional<std::string_view> ReadTexts::Find(int32_t id) const {
    const uint32_t record = SlotOf(id);
    if (record == kFree)
        return std::nullopt;
    return Bytes(m_bytes.get(), record);
}

void ReadTexts::MakeInto(int32_t pageId, platform::KeyedCollection<clsString>& texts) && {
    auto block = std::make_shared<Block>(m_records.size(), std::move(m_bytes));
    const char* const bytes = block->bytes.get();
    texts.reserve(texts.count() + int(m_records.size()));
    for (uint32_t record = 0; record < m_records.size(); ++record) {
        const int32_t id = m_records[record].id;
        const platform::CollectionKey key(pageId, id);
        // A repeated id: the first's place, the last one's text.
        if (m_repeated && texts.contains(key))
            continue;
        // With repeats, the slot names the id's last record. Records 0 (id 5, "x") and 1 (id 5,
        // "y") make one text "y" in record 0's place, and record 1 is skipped because its key is
        // now present.
        const uint32_t made = m_repeated ? SlotOf(id) : record;
        clsString& text = block->texts.emplace_back(pageId, id, Bytes(bytes, made));
        texts.add(std::shared_ptr<clsString>(block, &text), key);
    }
    for (auto& [id, resolved] : m_resolved)
        if (const auto text = texts.find(platform::CollectionKey(pageId, id)))
            text->SetText(std::move(resolved));
}

std::string_view ReadTexts::Bytes(const char* bytes, uint32_t record) const {
    const size_t offset = m_records[record].offset;
    // Records are appended back to back, so a text ends at the next record's offset, and the last
    // one ends at m_used.
    const size_t end = record + 1 < m_records.size() ? m_records[record + 1].offset : m_used;
    return {bytes + offset, end - offset};
}

uint32_t& ReadTexts::SlotOf(int32_t id) {
    return const_cast<uint32_t&>(std::as_const(*this).SlotOf(id));
}

const uint32_t& ReadTexts::SlotOf(int32_t id) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(id, mask);; i = (i + 1) & mask) {
        const uint32_t& slot = m_slots[i];
        if (slot == kFree || m_records[slot].id == id)
            return slot;
    }
}
