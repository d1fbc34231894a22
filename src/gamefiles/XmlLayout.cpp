#include "gamefiles/XmlLayout.h"

#include "gamefiles/XmlElementText.h"
#include "gamefiles/XmlSourceSpans.h"
#include "gamefiles/XmlWellFormed.h"

#include <cstring>

namespace xmllayout {
namespace {

using xmlnode::IsBlankText;
using xmlnode::IsElement;
using xmlnode::IsText;

// The whitespace that puts an element on a line of its own with the
// indentation of a node this whitespace stands before: a line end and what
// follows the last one (a blank line is not repeated), or the whitespace as
// it is when it holds no line end.
std::string LineIndent(const char* whitespace) {
    const char* const lineEnd = std::strrchr(whitespace, '\n');
    return lineEnd ? std::string(lineEnd) : std::string(whitespace);
}

// The node before this one, leaving out the one being moved.
pugi::xml_node PreviousBesides(pugi::xml_node node, pugi::xml_node moving) {
    const pugi::xml_node previous = node.previous_sibling();
    return previous && previous == moving ? previous.previous_sibling() : previous;
}

// The first child of an element that stands on a line of its own goes on a
// line of its own one level deeper, the level the element's own indentation
// shows against its parent's, and the element's end tag back on its line.
Placement FirstChildPlacement(pugi::xml_node parent) {
    if (!StartsLine(parent))
        return {};
    const std::string own = ColumnBefore(parent);
    const std::string outer = IsElement(parent.parent()) ? ColumnBefore(parent.parent()) : "";
    std::string level = own.size() > outer.size() && own.compare(0, outer.size(), outer) == 0
                            ? own.substr(outer.size())
                            : std::string();
    if (level.empty() && !own.empty())
        level = own.front() == '\t' ? "\t" : "  ";
    return {{}, "\n" + own + level, false, "\n" + own};
}

// Whitespace with its line ends as the file holds them.
std::string_view WhitespaceAsRead(pugi::xml_node space, std::string_view source) {
    const ptrdiff_t offset = space.offset_debug();
    if (offset < 0 || static_cast<size_t>(offset) >= source.size())
        return space.value();
    const size_t start = static_cast<size_t>(offset);
    return source.substr(start, source.find('<', start) - start);
}

bool HasEndTagAsRead(pugi::xml_node element, std::string_view source) {
    const size_t start = XmlNodeStart(source, element);
    if (start == std::string_view::npos)
        return false;
    const size_t end = XmlMarkupEnd(source, start);
    return end != std::string_view::npos && source[end - 2] != '/';
}

} // namespace

Placement PlaceAmong(pugi::xml_node parent, pugi::xml_node before, pugi::xml_node moving) {
    if (before) {
        const pugi::xml_node indent = PreviousBesides(before, moving);
        if (!IsBlankText(indent))
            return {before, {}, false, {}};
        return {before, LineIndent(indent.value()), true, {}};
    }
    if (!parent.first_child() && IsElement(parent))
        return FirstChildPlacement(parent);
    pugi::xml_node reference;
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
        if (child == moving || IsText(child))
            continue;
        if (!reference || IsElement(child))
            reference = child;
        if (IsElement(child))
            break;
    }
    pugi::xml_node closing = parent.last_child();
    if (closing && closing == moving)
        closing = closing.previous_sibling();
    // Only the end tag's line is left (its children were deleted or moved
    // out): the element goes on a line of its own before it.
    if (!reference && IsElement(parent) && IsBlankText(closing) &&
        !PreviousBesides(closing, moving) && std::strchr(closing.value(), '\n')) {
        const Placement first = FirstChildPlacement(parent);
        if (!first.indent.empty())
            return {closing, first.indent, false, {}};
    }
    const pugi::xml_node indent = reference ? PreviousBesides(reference, moving) : reference;
    if (!IsBlankText(indent) || (IsText(closing) && !IsBlankText(closing)))
        return {};
    return {
        IsBlankText(closing) ? closing : pugi::xml_node(), LineIndent(indent.value()), false, {}};
}

void ApplyPlacement(pugi::xml_node parent, pugi::xml_node element, const Placement& place) {
    if (!place.closing.empty())
        parent.insert_child_after(pugi::node_pcdata, element).set_value(place.closing.c_str());
    if (place.indent.empty())
        return;
    pugi::xml_node space = place.indentAfter
                               ? parent.insert_child_after(pugi::node_pcdata, element)
                               : parent.insert_child_before(pugi::node_pcdata, element);
    space.set_value(place.indent.c_str());
}

bool StartsLine(pugi::xml_node node) {
    const pugi::xml_node space = node.previous_sibling();
    return IsBlankText(space) && std::strchr(space.value(), '\n');
}

std::string ColumnBefore(pugi::xml_node node) {
    const pugi::xml_node space = node.previous_sibling();
    if (!IsBlankText(space))
        return {};
    const char* const lineEnd = std::strrchr(space.value(), '\n');
    return lineEnd ? std::string(lineEnd + 1) : std::string();
}

pugi::xml_node SpaceLeavingWith(pugi::xml_node element, std::string_view source) {
    const pugi::xml_node before = element.previous_sibling();
    const pugi::xml_node after = element.next_sibling();
    if (!IsElement(element) || !IsBlankText(before) || !IsBlankText(after))
        return {};
    // The element's line is the indentation before it and the line end
    // after it. The run after goes where that leaves exactly the rest, a
    // blank line or another line end before it; else the one before.
    const std::string_view ahead = WhitespaceAsRead(before, source);
    const std::string_view behind = WhitespaceAsRead(after, source);
    const size_t lastEnd = ahead.rfind('\n');
    const size_t firstEnd = behind.find('\n');
    const bool keepAhead = lastEnd != std::string_view::npos &&
                           firstEnd != std::string_view::npos &&
                           ahead.substr(0, lastEnd + 1) != behind.substr(0, firstEnd + 1) &&
                           ahead.substr(lastEnd + 1) == behind.substr(firstEnd + 1);
    return keepAhead ? after : before;
}

void ShiftLines(pugi::xml_node element, const std::string& from, const std::string& to,
                XmlChanges& changes) {
    if (from == to)
        return;
    // Only what follows the last line end of a run indents a node (or an
    // end tag); the lines before it are blank lines, left as they are.
    for (pugi::xml_node node = element.first_child(); node && node != element;) {
        if (xmltext::IsLayout(node)) {
            const std::string_view value = node.value();
            const size_t lineEnd = value.rfind('\n');
            if (lineEnd != std::string_view::npos &&
                value.substr(lineEnd + 1, from.size()) == from) {
                const std::string shifted = std::string(value.substr(0, lineEnd + 1)) + to +
                                            std::string(value.substr(lineEnd + 1 + from.size()));
                changes.MarkRewritten(node);
                node.set_value(shifted.c_str());
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling())
            node = node.parent();
        if (node != element)
            node = node.next_sibling();
    }
}

bool LeavesOnlyLayout(pugi::xml_node element, std::string_view source) {
    const pugi::xml_node parent = element.parent();
    if (!IsElement(element) || !IsElement(parent) || HasEndTagAsRead(parent, source))
        return false;
    // Beside an element child, blanks are layout.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child != element && !IsBlankText(child))
            return false;
    return true;
}

} // namespace xmllayout
