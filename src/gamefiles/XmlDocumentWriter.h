// Writes a document into its file's bytes: every node of a read document
// that the program did not change is copied from the text it was read from,
// everything else is written in the program's own spelling (see
// XmlOutputEncoding), in the document's own encoding.
#pragma once

#include "gamefiles/XmlChanges.h"
#include "gamefiles/XmlSource.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// False, with the reason in error, when the encoding cannot hold what must be
// written.
bool WriteXmlDocument(const pugi::xml_document& document, const XmlSource& source,
                      const XmlChanges& changes, QByteArray& bytes, QString& error);
