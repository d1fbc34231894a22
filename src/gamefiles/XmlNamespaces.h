// Namespaces as elements declare them: a name's prefix, the attribute that
// declares one, and what a prefix stands for at an element.
#pragma once

#include <QString>

#include <pugixml.hpp>

namespace xmlns {

// The part of a name before its colon; empty without one.
QString Prefix(const QString& name);
// "xmlns" for the default namespace, else "xmlns:" and the prefix.
QString DeclarationName(const QString& prefix);
// The namespace the prefix ("" for the default) stands for at the element.
QString Of(pugi::xml_node element, const QString& prefix);

} // namespace xmlns
