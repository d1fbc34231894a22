/*
 * Finds, in one forward scan, where each element's start tag, end tag and end stand in a text, and
 * where comments, CDATA sections, instructions and doctypes end. ScanXmlElements walks from each
 * "<" to the next, asks XmlMarkupEnd where that markup ends, and keeps a stack of the indices of
 * open elements. XmlMarkupEnd picks its rule from the opening characters; DoctypeEnd and TagEnd
 * skip quoted values so that a ">" inside one ends nothing. Markup that never ends stops the scan.
 */
#include "gamefiles/XmlSourceSpans.h"

namespace {

size_t After(std::string_view text, size_t from, std::string_view close) {
    const size_t at = text.find(close, from);
    // Returns npos when close is not found, else the position just past it: "a-->" from 0 finds
    // "-->" at 1 and gives 4.
    return at == std::string_view::npos ? at : at + close.size();
}

// A doctype ends at the ">" outside its brackets, quotes, comments and
// processing instructions.
size_t DoctypeEnd(std::string_view text, size_t open) {
    // Counts "[" against "]", so a ">" inside the internal subset does not end the doctype.
    int depth = 0;
    for (size_t at = open + 2; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = text.find(c, at + 1);
            if (at == std::string_view::npos)
                return at;
        } else if (text.substr(at, 4) == "<!--") {
            at = After(text, at + 4, "-->");
            if (at == std::string_view::npos)
                return at;
            // Steps back one so that the loop's ++at resumes just past the closing "-->" or "?>".
            --at;
        } else if (text.substr(at, 2) == "<?") {
            at = After(text, at + 2, "?>");
            if (at == std::string_view::npos)
                return at;
            --at;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Just after the ">" of the tag at open, outside quoted values.
size_t TagEnd(std::string_view text, size_t open) {
    for (size_t at = open + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = text.find(c, at + 1);
            if (at == std::string_view::npos)
                return at;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

size_t XmlMarkupEnd(std::string_view text, size_t open) {
    const std::string_view rest = text.substr(open);
    // A comment ends only at a "-->" that starts after its "<!--".
    if (rest.substr(0, 4) == "<!--")
        return After(text, open + 4, "-->");
    // Must come before the plain "<!" test, which would take a CDATA section for a doctype.
    if (rest.substr(0, 9) == "<![CDATA[")
        return After(text, open + 9, "]]>");
    if (rest.substr(0, 2) == "<?")
        return After(text, open + 2, "?>");
    if (rest.substr(0, 2) == "<!")
        return DoctypeEnd(text, open);
    return TagEnd(text, open);
}

std::vector<XmlElementSpan> ScanXmlElements(std::string_view text, size_t* unfinished) {
    std::vector<XmlElementSpan> spans;
    std::vector<size_t> open;
    if (unfinished)
        *unfinished = std::string_view::npos;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const char next = at + 1 < text.size() ? text[at + 1] : 0;
        const size_t end = XmlMarkupEnd(text, at);
        if (end == std::string_view::npos) {
            if (unfinished)
                *unfinished = at;
            break;
        }
        // Closes whichever element is open on top, without comparing names; an end tag with none
        // open is skipped.
        if (next == '/') {
            if (!open.empty()) {
                XmlElementSpan& element = spans[open.back()];
                element.endTag = at;
                element.end = end;
                open.pop_back();
            }
        } else if (next != '!' && next != '?') {
            XmlElementSpan element;
            element.start = at;
            element.tagEnd = end;
            element.depth = static_cast<int>(open.size());
            // "<a/>" at 0 gives end 4, and text[2] is '/': the start tag ends the element.
            if (end >= 2 && text[end - 2] == '/') {
                element.endTag = end;
                element.end = end;
            } else {
                // Keeps an index, not a reference, because push_back may move the elements.
                open.push_back(spans.size());
            }
            spans.push_back(element);
        }
        at = end;
    }
    return spans;
}
