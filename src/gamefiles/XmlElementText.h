// What an element's text is: its text children in document order, joined
// by one blank where a comment or an element splits them. Plain whitespace
// beside child elements is layout, not text; a CDATA section is always
// text. Sections side by side, and CRs between two sections, are parts of
// one text that a save split (a section cannot hold "]]>" or a CR), so they
// join without a blank.
#pragma once

#include "gamefiles/XmlNodes.h"

#include <QString>

#include <pugixml.hpp>

#include <string>

namespace xmltext {

// A text of CRs alone between two CDATA sections: what a save writes for
// CRs in a text kept as CDATA. Only references give a text of CRs (a CR in
// the file reads as a line end), so it is never layout.
bool IsCrBetweenSections(pugi::xml_node node);

// Whether a text part goes on the one before it without a blank.
bool ContinuesText(pugi::xml_node part);

// Whether the node is layout whitespace of its element.
inline bool IsLayout(pugi::xml_node node) {
    return xmlnode::IsBlankText(node) && xmlnode::HasElementChild(node.parent()) &&
           !IsCrBetweenSections(node);
}

// Visits the text children that make up the element's text, in document
// order. The visitor may remove the node it is given.
template <class Visit> void VisitParts(pugi::xml_node element, Visit visit) {
    const bool layout = xmlnode::HasElementChild(element);
    for (pugi::xml_node child = element.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (xmlnode::IsText(child) &&
            !(layout && xmlnode::IsBlankText(child) && !IsCrBetweenSections(child)))
            visit(child);
        child = next;
    }
}

// The element's text child when it is the only child: most elements hold
// one text and nothing else.
inline pugi::xml_node OnlyText(pugi::xml_node element) {
    const pugi::xml_node only = element.first_child();
    return xmlnode::IsText(only) && !only.next_sibling() ? only : pugi::xml_node();
}

// The element's text as UTF-8, appended to out.
void AppendUtf8(pugi::xml_node element, std::string& out);
QString Of(pugi::xml_node element);

} // namespace xmltext
