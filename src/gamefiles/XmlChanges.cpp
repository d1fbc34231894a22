/*
 * Marking sets a node's own flag, then Touched on it and up its ancestors.
 */
#include "gamefiles/XmlChanges.h"

void XmlChanges::MarkTouched(pugi::xml_node node) {
    for (; node; node = node.parent()) {
        uint8_t& change = m_flags[node.internal_object()];
        // A touched node's ancestors are already touched, so the walk stops here.
        if (change & Touched)
            return;
        change |= Touched;
    }
}

void XmlChanges::MarkRewritten(pugi::xml_node node) {
    m_flags[node.internal_object()] |= Rewritten;
    MarkTouched(node);
}

void XmlChanges::MarkRestructured(pugi::xml_node node) {
    m_flags[node.internal_object()] |= Restructured;
    MarkTouched(node);
}
