// What changed in a read document since it was read, node by node, so that
// a save writes anew only that and copies the rest as it stands in the file.
//
// A node's entry goes with the node: whoever frees a node forgets it first
// (Forget), so a node made later at the same address starts unchanged.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <unordered_map>

class XmlChanges {
public:
    enum : uint8_t {
        // The node or something below it changed.
        Touched = 1,
        // The node's own markup (an element's start tag, a text) is written anew.
        Rewritten = 2,
        // Children were added, removed or moved.
        Restructured = 4,
    };

    uint8_t Of(pugi::xml_node node) const {
        if (m_flags.empty())
            return 0;
        const auto found = m_flags.find(node.internal_object());
        return found == m_flags.end() ? 0 : found->second;
    }
    bool Empty() const { return m_flags.empty(); }

    // The node and every node above it hold a change.
    void MarkTouched(pugi::xml_node node);
    void MarkRewritten(pugi::xml_node node);
    void MarkRestructured(pugi::xml_node node);
    // The node is about to be freed (its subtree is forgotten node by node).
    void Forget(pugi::xml_node node) { m_flags.erase(node.internal_object()); }
    void Clear() { m_flags.clear(); }

private:
    std::unordered_map<pugi::xml_node_struct*, uint8_t> m_flags;
};
