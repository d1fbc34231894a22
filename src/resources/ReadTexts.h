// The texts of a page as a file gave them: ids and UTF-8 bytes, with what
// the reference lists among them resolve to. Most pages a language caches
// are never shown, so a page keeps its texts in this form, a few bytes each,
// and makes them into text objects only when they are first asked for.
#pragma once

#include "platform/KeyedCollection.h"
#include "resources/clsString.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class ReadTexts {
public:
    // Room for count texts of bytes bytes in all; no more may be added.
    ReadTexts(size_t count, size_t bytes);

    // Appends a text; false when its id was read before: the id then stands
    // for this text, in the place of the first.
    bool Add(int32_t id, std::string_view utf8);
    // The bytes of the text with that id.
    std::optional<std::string_view> Find(int32_t id) const;
    void SetResolved(int32_t id, QString text) { m_resolved.emplace_back(id, std::move(text)); }

    // Appends the texts, each in the place of the first of its id, made in
    // one allocation that shares the bytes.
    void MakeInto(int32_t pageId, platform::KeyedCollection<clsString>& texts) &&;

private:
    // A text's bytes end where the next one's start.
    struct Record {
        int32_t id;
        size_t offset;
    };
    // A slot holds the record of an id's text; kFree marks a free one.
    static constexpr uint32_t kFree = ~0u;

    uint32_t& SlotOf(int32_t id);
    const uint32_t& SlotOf(int32_t id) const;
    // The text of a record, in bytes laid out as m_bytes.
    std::string_view Bytes(const char* bytes, uint32_t record) const;

    std::unique_ptr<char[]> m_bytes;
    size_t m_used = 0;
    std::vector<Record> m_records;
    // Open addressing, at most half full.
    std::vector<uint32_t> m_slots;
    bool m_repeated = false;
    std::vector<std::pair<int32_t, QString>> m_resolved;
};
