// The members of clsXMLParser that change the document.
#include "gamefiles/clsXMLParser.h"

#include "gamefiles/XmlElementText.h"
#include "gamefiles/XmlLayout.h"
#include "gamefiles/XmlNamespaces.h"
#include "gamefiles/XmlWellFormed.h"

using xmlnode::IsElement;

bool clsXMLParser::SetNodeAttr(const QVariant& key, const QVariant& value) {
    // Attributes go only on elements; any other cursor type is refused.
    if (!IsElement(m_cursor)) {
        SetLastError("No element is selected.");
        return false;
    }
    pugi::xml_attribute attribute = GetAttrNode(key);
    // An existing attribute keeps its stored name, so a position key still reports that name in
    // error messages.
    const QString name = attribute ? QString::fromUtf8(attribute.name()) : key.toString();
    // A missing attribute can be added only for a name key with a valid XML name; a position past
    // the last attribute is an error.
    if (!attribute) {
        if (!IsNameKey(key)) {
            SetLastError("No attribute at position " + key.toString() + ".");
            return false;
        }
        if (!IsXmlName(name)) {
            SetLastError("Invalid attribute name \"" + name + "\".");
            return false;
        }
    }
    const QString text = value.toString();
    if (!CanHold(text, "The value of the attribute \"" + name + "\""))
        return false;
    // The value was checked first, so a refused value leaves no new empty attribute behind.
    if (!attribute)
        attribute = m_cursor.append_attribute(name.toStdString().c_str());
    // The element is recorded as changed, so the save writes it instead of copying its bytes as
    // read.
    m_changes.MarkRewritten(m_cursor);
    return attribute.set_value(text.toStdString().c_str());
}

bool clsXMLParser::SetNodeValue(const QVariant& text) {
    if (!IsElement(m_cursor)) {
        SetLastError("No element is selected.");
        return false;
    }
    return SetNodeText(m_cursor, text.toString());
}

bool clsXMLParser::InsertNodeBefore(const QString& name, int32_t bookmark, const QVariant& text) {
    const pugi::xml_node before = GetBookmarkNode(bookmark);
    if (!before) {
        SetLastError("Invalid bookmark");
        return false;
    }
    // The bookmarked node must be a direct child of the cursor, whatever its type.
    if (!m_cursor || before.parent() != m_cursor) {
        SetLastError("The bookmarked node is not a child of the current node.");
        return false;
    }
    // The text is checked before the element is made, so an unwritable text adds nothing.
    if (!CanHold(text.toString(), QStringLiteral("The text")))
        return false;
    const pugi::xml_node element = NewElement(m_cursor, before, name);
    return element && SetNodeText(element, text.toString());
}

bool clsXMLParser::CreateNode(const QString& name, const QVariant& text,
                              const QString& namespaceURI) {
    // A prefixed name needs a namespace URI; an unprefixed one may come with an empty URI.
    const QString prefix = xmlns::Prefix(name);
    if (!prefix.isEmpty() && namespaceURI.isEmpty()) {
        SetLastError("The prefix of \"" + name + "\" has no namespace.");
        return false;
    }
    // An invalid variant means no text, and the element stays empty.
    if (text.isValid() && !CanHold(text.toString(), QStringLiteral("The text")))
        return false;
    pugi::xml_node element = NewElement(m_cursor, pugi::xml_node(), name);
    if (!element)
        return false;
    if (xmlns::Of(m_cursor, prefix) != namespaceURI)
        element.append_attribute(xmlns::DeclarationName(prefix).toStdString().c_str())
            .set_value(namespaceURI.toStdString().c_str());
    // The cursor moves to the new element before its text is set, so it is there whether or not
    // setting the text succeeds.
    m_cursor = element;
    return !text.isValid() || SetNodeText(element, text.toString());
}

bool clsXMLParser::DeleteNode(const QString& expression) {
    bool invalid = false;
    const pugi::xml_node node = FindNode(expression, &invalid);
    if (!node) {
        // For an invalid expression FindNode has already set the message, so only a plain miss
        // sets one here.
        if (!invalid)
            SetLastError("No node matches \"" + expression + "\".");
        return false;
    }
    pugi::xml_node parent = node.parent();
    // The document node has no parent and cannot be deleted.
    if (!parent) {
        SetLastError("Node doesn't have parent.");
        return false;
    }
    m_changes.MarkRestructured(parent);
    // When LeavesOnlyLayout reports that only layout would remain, every child of the parent goes,
    // the node included.
    if (xmllayout::LeavesOnlyLayout(node, m_source.Text())) {
        RemoveChildren(parent);
        return true;
    }
    // Otherwise the whitespace that leaves with the node is removed first, while the node still
    // marks where it is.
    LeaveLayout(node);
    RemoveNode(node);
    return true;
}

bool clsXMLParser::CreateDocument(const QString& rootName, const QString& namespaceURI) {
    const QString prefix = xmlns::Prefix(rootName);
    // A prefixed root without a namespace is refused with the same invalid-name message.
    if (!IsXmlName(rootName) || (!prefix.isEmpty() && namespaceURI.isEmpty())) {
        SetLastError("Invalid element name \"" + rootName + "\".");
        return false;
    }
    auto document = std::make_unique<pugi::xml_document>();
    // The new document holds an XML 1.0 UTF-8 declaration and the root, which gets an xmlns
    // declaration only for a non-empty URI.
    pugi::xml_node declaration = document->append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document->append_child(rootName.toStdString().c_str());
    if (!namespaceURI.isEmpty())
        root.append_attribute(xmlns::DeclarationName(prefix).toStdString().c_str())
            .set_value(namespaceURI.toStdString().c_str());
    // The old document and its references are dropped only once the new one is built; the empty
    // source leaves no read text to copy from on save.
    ForgetAllNodes();
    m_document = std::move(document);
    m_source = XmlSource();
    m_cursor = root;
    return true;
}

bool clsXMLParser::DeleteNodeAttr(const QVariant& key) {
    // With no matching attribute nothing changes and no error message is set.
    const pugi::xml_attribute attribute = GetAttrNode(key);
    if (!attribute)
        return false;
    m_changes.MarkRewritten(m_cursor);
    return m_cursor.remove_attribute(attribute);
}

bool clsXMLParser::MoveNode(int32_t source, int32_t target, bool asChild) {
    const pugi::xml_node node = GetBookmarkNode(source);
    const pugi::xml_node to = GetBookmarkNode(target);
    if (!node || !to) {
        SetLastError("Invalid bookmark.");
        return false;
    }
    // Both nodes need a parent, so neither can be the document node.
    if (!node.parent() || !to.parent()) {
        SetLastError("Node doesn't have parent.");
        return false;
    }
    // Moving a node to its own place as a sibling succeeds without changing anything.
    if (!asChild && node == to)
        return true;
    // asChild puts the node under the target; otherwise it goes into the target's parent, placed
    // by PlaceAmong relative to the target.
    pugi::xml_node parent = asChild ? to : to.parent();
    // Under the document only the current root itself may move, since it counts as not yet there.
    if (IsElement(node) && !CanTakeElement(parent, node))
        return false;
    // Refused before anything changes, the layout included.
    for (pugi::xml_node above = parent; above; above = above.parent()) {
        // Climbing from the new parent meets node when the target lies in node's own subtree.
        if (above == node) {
            SetLastError("The node cannot be moved into itself or there.");
            return false;
        }
    }
    const pugi::xml_node from = node.parent();
    m_changes.MarkRestructured(from);
    m_changes.MarkRestructured(parent);
    // A delete and an insert: the element leaves its line, and gets one
    // among its new siblings; its subtree's lines follow it.
    const bool startedLine = xmllayout::StartsLine(node);
    const std::string column = xmllayout::ColumnBefore(node);
    const bool emptying = xmllayout::LeavesOnlyLayout(node, m_source.Text());
    LeaveLayout(node);
    const xmllayout::Placement place =
        xmllayout::PlaceAmong(parent, asChild ? pugi::xml_node() : to, node);
    const pugi::xml_node moved =
        place.before ? parent.insert_move_before(node, place.before) : parent.append_move(node);
    if (!moved) {
        SetLastError("The node cannot be moved into itself or there.");
        return false;
    }
    xmllayout::ApplyPlacement(parent, moved, place);
    // The subtree's lines are shifted from the old column to the new one only when the node
    // started a line both before and after the move.
    if (startedLine && xmllayout::StartsLine(moved))
        xmllayout::ShiftLines(moved, column, xmllayout::ColumnBefore(moved), m_changes);
    // An old parent left holding only layout is emptied, unless it is also the new parent.
    if (emptying && from != parent)
        RemoveChildren(from);
    return true;
}

bool clsXMLParser::SetNodeText(pugi::xml_node node, const QString& text) {
    if (!CanHold(text, QStringLiteral("The text")))
        return false;
    m_changes.MarkTouched(node);
    const std::string value = text.toStdString();
    // Plain whitespace beside child elements would read back as layout, so
    // such a text is kept in a CDATA section.
    const pugi::xml_node_type type =
        !value.empty() && xmlnode::IsBlank(value.c_str()) && xmlnode::HasElementChild(node)
            ? pugi::node_cdata
            : pugi::node_pcdata;
    // An empty text places nothing, so every existing text part is removed.
    bool placed = value.empty();
    bool written = true;
    pugi::xml_node part;
    // The first text part is reused when it is CDATA or the new text is plain; otherwise a new
    // part of the chosen type goes before it. Every later part is removed.
    xmltext::VisitParts(node, [&](pugi::xml_node child) {
        if (!placed) {
            placed = true;
            if (xmlnode::IsCdata(child) || type == pugi::node_pcdata) {
                m_changes.MarkRewritten(child);
                written = child.set_value(value.c_str());
                part = child;
                return;
            }
            part = node.insert_child_before(type, child);
            written = part.set_value(value.c_str());
        }
        RemoveNode(child);
    });
    // With no part to reuse, the new text is appended after any children.
    if (!placed) {
        part = node.append_child(type);
        written = part.set_value(value.c_str());
    }
    // Plain text beside the layout that is left (the parts between went)
    // would read back joined to it: the layout goes, however many pieces of
    // it now stand together.
    if (part.type() == pugi::node_pcdata) {
        while (part.previous_sibling().type() == pugi::node_pcdata)
            RemoveNode(part.previous_sibling());
        while (part.next_sibling().type() == pugi::node_pcdata)
            RemoveNode(part.next_sibling());
    }
    if (!written)
        SetLastError("The text could not be set.");
    return written;
}

bool clsXMLParser::CanTakeElement(pugi::xml_node parent, pugi::xml_node element) {
    // An element takes any number of element children; the document takes only one, and the
    // element being moved counts as not yet there.
    if (IsElement(parent))
        return true;
    if (parent.type() != pugi::node_document) {
        SetLastError("Only an element can hold child elements.");
        return false;
    }
    pugi::xml_node root = parent.first_child();
    while (root && !IsElement(root))
        root = root.next_sibling();
    if (root && root != element) {
        SetLastError(kXmlOneRoot);
        return false;
    }
    return true;
}

pugi::xml_node clsXMLParser::NewElement(pugi::xml_node parent, pugi::xml_node before,
                                        const QString& name) {
    if (!IsXmlName(name)) {
        SetLastError("Invalid element name \"" + name + "\".");
        return {};
    }
    if (!CanTakeElement(parent))
        return {};
    // The parent is recorded as restructured before the insert, so the save writes it anew.
    m_changes.MarkRestructured(parent);
    const std::string utf8 = name.toStdString();
    const xmllayout::Placement place = xmllayout::PlaceAmong(parent, before, pugi::xml_node());
    const pugi::xml_node element = place.before
                                       ? parent.insert_child_before(utf8.c_str(), place.before)
                                       : parent.append_child(utf8.c_str());
    xmllayout::ApplyPlacement(parent, element, place);
    return element;
}

void clsXMLParser::LeaveLayout(pugi::xml_node node) {
    if (const pugi::xml_node gone = xmllayout::SpaceLeavingWith(node, m_source.Text()))
        RemoveNode(gone);
}

void clsXMLParser::RemoveNode(pugi::xml_node node) {
    // References are forgotten while the node is still in the tree, since ForgetNode reads its
    // parent and walks its subtree.
    ForgetNode(node);
    node.parent().remove_child(node);
}

void clsXMLParser::RemoveChildren(pugi::xml_node element) {
    // Each child goes through RemoveNode, so bookmarks and changes in every child's subtree are
    // dropped.
    while (const pugi::xml_node child = element.first_child())
        RemoveNode(child);
}

QString clsXMLParser::Unwritable(QStringView text, const QString& what) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // U+0000 is refused outright.
        if (c.isNull())
            return what + " holds the character U+0000, which an XML document cannot hold.";
        if (!c.isSurrogate())
            continue;
        // A high surrogate followed by a low one is a whole character and both are passed; a lone
        // surrogate of either kind is refused, e.g. U+D800 alone reports "(U+D800)".
        if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        else
            return what + " holds half of a character (U+" +
                   QString::number(c.unicode(), 16).toUpper() + ").";
    }
    return {};
}

bool clsXMLParser::CanHold(const QString& text, const QString& what) {
    // The last error is set only when the text is refused.
    const QString why = Unwritable(text, what);
    if (!why.isEmpty())
        SetLastError(why);
    return why.isEmpty();
}
