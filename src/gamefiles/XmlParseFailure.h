// Why the XML library could not read a text, in words a person can act on.
// The library tells a file that ends too early by whatever it was reading
// then ("Start-end tags mismatch" for a text cut short), so that case is
// found from the text itself: it names what the file ends inside and the
// element left open. An end tag that closes another element names both.
#pragma once

#include "gamefiles/XmlEncoding.h"

#include <pugixml.hpp>

#include <string_view>

// The place and cause of the library's failure on text (UTF-8, as the
// library's offsets count).
XmlFault XmlParseFailure(std::string_view text, const pugi::xml_parse_result& result);
