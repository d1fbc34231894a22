// What a read document was read from, and the reading itself: the file's
// text is parsed and checked for everything a save could not write back as
// it was read, so that a save copies every part the program did not change
// as it stands in the file.
#pragma once

#include "gamefiles/mdlZorvObjects.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <string_view>

struct XmlSource {
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    // The 8-bit encoding the declaration names when the library cannot
    // convert it: the document then holds only ASCII.
    QString asciiOnlyEncoding;
    // The file's bytes, and its text as UTF-8 (what the node offsets count
    // in); both empty for a created document.
    QByteArray original;
    QByteArray text;
    // What the document was parsed in: its names and values point into it.
    mdlZorvObjects::LibraryText parsed;

    std::string_view Text() const {
        return std::string_view(text.constData(), static_cast<size_t>(text.size()));
    }
};

// Parses the file's text (read from path) into the document; false with the
// reason in error, in the form "<reason>\nSource: <the line> Line: <number>"
// where a place is to blame. The window that tells it puts its lead-in first.
bool ReadXmlDocument(const QString& path, mdlZorvObjects::LibraryText file,
                     pugi::xml_document& document, XmlSource& source, QString& error);
