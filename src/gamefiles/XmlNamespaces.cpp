/*
 * Resolves namespace prefixes the way the document declares them, by reading xmlns attributes on
 * an element and its ancestors.
 */
#include "gamefiles/XmlNamespaces.h"

#include "gamefiles/XmlNodes.h"

#include <string>

namespace xmlns {

QString Prefix(const QString& name) {
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? QString() : name.left(colon);
}

QString DeclarationName(const QString& prefix) {
    return prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
}

// The xml and xmlns prefixes are bound by the XML namespaces rules and need no declaration. Any
// other prefix takes the nearest declaration going up, so xmlns="" there gives empty, as does
// having no declaration.
QString Of(pugi::xml_node element, const QString& prefix) {
    if (prefix == u"xml")
        return QStringLiteral("http://www.w3.org/XML/1998/namespace");
    if (prefix == u"xmlns")
        return QStringLiteral("http://www.w3.org/2000/xmlns/");
    const std::string attribute = DeclarationName(prefix).toStdString();
    for (pugi::xml_node node = element; xmlnode::IsElement(node); node = node.parent())
        if (const pugi::xml_attribute declaration = node.attribute(attribute.c_str()))
            return QString::fromUtf8(declaration.value());
    return {};
}

} // namespace xmlns
