// What kind of node a node of a document is, as the XML layer tells them.
#pragma once

#include "gamefiles/XmlWellFormed.h"

#include <pugixml.hpp>

namespace xmlnode {

inline bool IsElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

inline bool IsCdata(pugi::xml_node node) {
    return node.type() == pugi::node_cdata;
}

// Plain text or a CDATA section.
inline bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || IsCdata(node);
}

inline bool IsBlank(const char* text) {
    for (; *text; ++text)
        if (!IsXmlSpace(*text))
            return false;
    return true;
}

// Plain text of whitespace alone (none included).
inline bool IsBlankText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata && IsBlank(node.value());
}

inline bool HasElementChild(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (IsElement(child))
            return true;
    return false;
}

} // namespace xmlnode
