// What the XML library reads more leniently than XML allows: text outside
// the root element, a declaration that does not open the document or is
// malformed, a document type declaration after the root or a second one,
// references to no character, and names that are no XML names (bytes that
// are no characters of the document's encoding are XmlEncoding's). The
// library would read such a file into a document that other tools refuse or
// no save could write back as it was read, so the file is refused on
// opening, with the place of the fault.
//
// The checks walk only what the library leaves unchecked: the top level,
// each "&", and the names of documents that hold characters beyond ASCII
// (the library takes XML's names in ASCII and any character beyond).
#pragma once

#include "gamefiles/XmlEncoding.h"

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

inline bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline constexpr const char* kXmlOneRoot =
    "Only one top level element is allowed in an XML document.";
inline constexpr const char* kXmlDoctypeBeforeRoot =
    "A document type declaration may stand only before the root element.";

// A name as XML 1.0 allows it for elements, attributes and instructions.
bool IsXmlName(QStringView name);

// Where the node's markup starts ("<", "<?", "<!--" ...) in the text the
// document was parsed from; npos when that is not known.
size_t XmlNodeStart(std::string_view text, pugi::xml_node node);

// The rest look at the document's text as UTF-8, which the library's
// offsets count in, a byte order mark included.

// Text outside the root element, a declaration that is not the first
// thing in the document or is not "<?xml", a version 1.x, an optional
// encoding and standalone, and "?>", and a document type declaration after
// the root or after another.
XmlFault TopLevelFault(const pugi::xml_document& document, std::string_view text);
// An "&" outside comments, CDATA sections, instructions and the doctype
// that starts no reference to a character a document can hold (U+0000 and
// the surrogates cannot stand in one, nor any value past U+10FFFF) or to
// one of XML's five entities.
XmlFault ReferenceFault(std::string_view text);
// The first element, attribute or instruction whose name is no XML name.
XmlFault NameFault(const pugi::xml_document& document);
