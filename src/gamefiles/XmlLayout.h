// Where what the program puts into a read document goes among the file's
// own layout, so that the file keeps its look: an inserted or moved element
// gets a line of its own with its new siblings' indentation, a leaving
// element takes its line along, a moved subtree takes its new indentation
// line by line, and an element whose children all left is written in the
// form it had.
//
// `source` is the text the document was read from, as UTF-8 (empty for a
// created document): whitespace is judged as the file holds it.
#pragma once

#include "gamefiles/XmlChanges.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace xmllayout {

// Where an element put among a parent's children goes, and the whitespace
// that goes with it. Put before a node that follows whitespace, it takes
// that node's indentation and the new whitespace goes after it; put last
// where the last element (or, without one, the last other markup) follows
// whitespace, it takes that indentation, ahead of the parent's closing
// whitespace. The first child of an element that stands on a line of its
// own goes on a line of its own one level deeper. Elsewhere it stays on the
// line it is put into.
struct Placement {
    // The node to insert before; none to append.
    pugi::xml_node before;
    std::string indent;
    bool indentAfter = false;
    // Whitespace after the element that puts its parent's end tag back on a
    // line of its own, when the element is the parent's first child.
    std::string closing;
};
// `moving` is the element itself when it is moved.
Placement PlaceAmong(pugi::xml_node parent, pugi::xml_node before, pugi::xml_node moving);
// Puts the placement's whitespace beside the element.
void ApplyPlacement(pugi::xml_node parent, pugi::xml_node element, const Placement& place);

// Whether whitespace with a line end stands before the node.
bool StartsLine(pugi::xml_node node);
// What follows the last line end of the whitespace before the node: its
// indentation; nothing when it starts no line.
std::string ColumnBefore(pugi::xml_node node);

// The whitespace that leaves with an element standing between two runs of
// it, so no blank line is left where it stood and the lines around keep
// their blank lines and line ends; none when nothing goes with it.
pugi::xml_node SpaceLeavingWith(pugi::xml_node element, std::string_view source);

// Moves each line of the element's subtree from the indentation `from` to
// `to`, as the element itself moved; the whitespace changed is marked.
void ShiftLines(pugi::xml_node element, const std::string& from, const std::string& to,
                XmlChanges& changes);

// Whether the element is the only child, beside layout alone, of a parent
// that was read as an empty-element tag or is new: when it leaves, the
// layout goes too, so the parent is written in the form it had.
bool LeavesOnlyLayout(pugi::xml_node element, std::string_view source);

} // namespace xmllayout
