// What the XML library reads more leniently than XML allows: bytes that are
// no characters of the document's encoding, text outside the root element, a
// declaration that does not open the document or is malformed, references
// to no character, and names that are no XML names. The library would read
// such a file into a document that no save could write back as it was read,
// so the file is refused on opening, with the place of the fault.
//
// The checks walk only what the library leaves unchecked: the bytes of
// UTF-16 and UTF-32 files and of UTF-8 files beyond ASCII, the top level,
// each "&", and the names of documents that hold characters beyond ASCII
// (the library takes XML's names in ASCII and any character beyond).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

// A place (a byte offset) and what is wrong there; no place when nothing is.
struct XmlFault {
    qsizetype at = -1;
    QString reason;
    explicit operator bool() const { return at >= 0; }
};

inline bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name as XML 1.0 allows it for elements, attributes and instructions.
bool IsXmlName(QStringView name);

// Where the first byte of 0x80 or more stands; -1 when there is none.
qsizetype FirstNonAscii(QByteArrayView bytes);
// Where the first byte stands that is neither printable ASCII nor a tab or
// line end; -1 when there is none.
qsizetype FirstNotPlainAscii(QByteArrayView bytes);

// The first bytes that stand for no character of the encoding (UTF-8, and
// UTF-16 and UTF-32 of either byte order; any other encoding holds every
// byte), with the reason naming them, their offset and the encoding.
XmlFault FirstInvalidBytes(QByteArrayView bytes, pugi::xml_encoding encoding);

// Where the node's markup starts ("<", "<?", "<!--" ...) in the text the
// document was parsed from; npos when that is not known.
size_t XmlNodeStart(std::string_view text, pugi::xml_node node);

// The rest look at the document's text as UTF-8, which the library's
// offsets count in, a byte order mark included.

// Text outside the root element, and a declaration that is not the first
// thing in the document or is not "<?xml", a version 1.x, an optional
// encoding and standalone, and "?>".
XmlFault TopLevelFault(const pugi::xml_document& document, std::string_view text);
// An "&" outside comments, CDATA sections, instructions and the doctype
// that starts no reference to a character a document can hold (U+0000 and
// the surrogates cannot stand in one, nor any value past U+10FFFF) or to
// one of XML's five entities.
XmlFault ReferenceFault(std::string_view text);
// The first element, attribute or instruction whose name is no XML name.
XmlFault NameFault(const pugi::xml_document& document);
