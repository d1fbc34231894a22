#include "gamefiles/clsXMLParser.h"

#include "gamefiles/XmlDocumentWriter.h"
#include "gamefiles/XmlElementText.h"
#include "gamefiles/XmlLayout.h"
#include "gamefiles/XmlWellFormed.h"
#include "gamefiles/mdlZorvObjects.h"
#include "platform/ZorvError.h"

#include <cstdint>
#include <new>

namespace {

using xmlnode::IsElement;

constexpr int32_t kStackStep = 20;
const char* const kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
const char* const kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
// Two NUL-ended texts, compared inline.
bool SameBytes(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (!*a)
            return true;
    return false;
}

// Compares a UTF-8 name with a key without allocating for ASCII keys.
bool SameName(const char* utf8, QStringView name) {
    const char* at = utf8;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return QString::fromUtf8(utf8) == name;
        if (static_cast<unsigned char>(*at) != c.unicode())
            return false;
        ++at;
    }
    return *at == 0;
}

bool IsNameKey(const QVariant& key) {
    const int type = key.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

QString Prefix(const QString& name) {
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? QString() : name.left(colon);
}

QString XmlnsName(const QString& prefix) {
    return prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
}

// The namespace a prefix ("" for the default) stands for at an element.
QString NamespaceOf(pugi::xml_node element, const QString& prefix) {
    if (prefix == u"xml")
        return kXmlNamespace;
    if (prefix == u"xmlns")
        return kXmlnsNamespace;
    const std::string attribute = XmlnsName(prefix).toStdString();
    for (pugi::xml_node node = element; IsElement(node); node = node.parent())
        if (const pugi::xml_attribute declaration = node.attribute(attribute.c_str()))
            return QString::fromUtf8(declaration.value());
    return {};
}

} // namespace

bool clsXMLParser::IsXmlName(QStringView name) {
    return ::IsXmlName(name);
}

clsXMLParser::clsXMLParser() : m_document(std::make_unique<pugi::xml_document>()) {
    ResetStack();
}

clsXMLParser::~clsXMLParser() = default;

bool clsXMLParser::OpenFile(const QString& path) {
    try {
        mdlZorvObjects::LibraryText text;
        try {
            if (!mdlZorvObjects::Zorv_DecodeXMLFile(path, text)) {
                SetLastError(mdlZorvObjects::GetLastErrorText());
                return false;
            }
        } catch (const platform::ZorvError& error) {
            SetLastError(error.description());
            return false;
        }
        auto document = std::make_unique<pugi::xml_document>();
        XmlSource source;
        QString error;
        if (!ReadXmlDocument(path, std::move(text), *document, source, error)) {
            SetLastError(error);
            return false;
        }
        ForgetAllNodes();
        m_document = std::move(document);
        m_source = std::move(source);
    } catch (const std::bad_alloc&) {
        SetLastError("There is not enough memory to read the file \"" + path + "\".");
        return false;
    }
    m_bookmarkCounter = 0;
    ResetStack();
    FirstElementChild(m_document->document_element());
    return true;
}

bool clsXMLParser::SelectRoot() {
    return FirstElementChild(*m_document);
}

bool clsXMLParser::SelectNode(const QString& expression) {
    const pugi::xml_node node = FindNode(expression);
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

bool clsXMLParser::PrevNode() {
    pugi::xml_node node = m_cursor.previous_sibling();
    while (node && !IsElement(node))
        node = node.previous_sibling();
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

bool clsXMLParser::NextNode() {
    pugi::xml_node node = m_cursor.next_sibling();
    while (node && !IsElement(node))
        node = node.next_sibling();
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

QString clsXMLParser::GetNodeValue() const {
    return xmltext::Of(m_cursor);
}

QString clsXMLParser::ChildElement::Value() const {
    return xmltext::Of(m_node);
}

void clsXMLParser::ChildElement::AppendValueUtf8(std::string& out) const {
    xmltext::AppendUtf8(m_node, out);
}

const char* clsXMLParser::ChildElement::AttrText(const char* name) const {
    // The names compared here rather than by the library, which calls
    // strcmp for each; past the last attribute the name is empty, which no
    // attribute's is.
    for (pugi::xml_attribute attribute = m_node.first_attribute();;
         attribute = attribute.next_attribute()) {
        const char* const own = attribute.name();
        if (!*own)
            return own;
        if (SameBytes(own, name))
            return attribute.value();
    }
}

std::string_view clsXMLParser::ChildElement::ValueUtf8(std::string& scratch) const {
    if (const char* single = SingleValueText())
        return single;
    scratch.clear();
    xmltext::AppendUtf8(m_node, scratch);
    return scratch;
}

const char* clsXMLParser::ChildElement::SingleValueText() const {
    const pugi::xml_node only = xmltext::OnlyText(m_node);
    return only ? only.value() : nullptr;
}

QString clsXMLParser::GetNodeAttr(const QVariant& key) const {
    const pugi::xml_attribute attribute = GetAttrNode(key);
    return attribute ? QString::fromUtf8(attribute.value()) : QString();
}

int32_t clsXMLParser::GetNodeAttrCount() const {
    int32_t count = 0;
    for (pugi::xml_attribute attribute = m_cursor.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        ++count;
    return count;
}

QString clsXMLParser::GetAttrName(const QVariant& key) const {
    const pugi::xml_attribute attribute = GetAttrNode(key);
    return attribute ? QString::fromUtf8(attribute.name()) : QString();
}

QByteArrayView clsXMLParser::GetNodeNameUtf8() const {
    return IsElement(m_cursor) ? QByteArrayView(m_cursor.name()) : QByteArrayView();
}

QString clsXMLParser::GetNodeName() const {
    switch (m_cursor.type()) {
    case pugi::node_null:
        return {};
    case pugi::node_document:
        return QStringLiteral("#document");
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_comment:
        return QStringLiteral("#comment");
    default:
        return QString::fromUtf8(m_cursor.name());
    }
}

bool clsXMLParser::Down() {
    const pugi::xml_node previous = m_cursor;
    if (FirstElementChild(m_cursor))
        return true;
    m_cursor = previous;
    return false;
}

bool clsXMLParser::up() {
    const pugi::xml_node previous = m_cursor;
    if (ParentElement(m_cursor))
        return true;
    m_cursor = previous;
    return false;
}

void clsXMLParser::Unload() {
    ForgetAllNodes();
    m_document = std::make_unique<pugi::xml_document>();
    m_source = XmlSource();
}

void clsXMLParser::Push() {
    ++m_top;
    if (m_top >= m_capacity)
        GrowStack(kStackStep);
    m_stack[m_top] = m_cursor;
}

void clsXMLParser::Pop() {
    if (m_top < 0)
        return;
    m_cursor = m_stack[m_top];
    m_stack[m_top] = pugi::xml_node();
    --m_top;
}

bool clsXMLParser::SetNodeAttr(const QVariant& key, const QVariant& value) {
    if (!IsElement(m_cursor)) {
        SetLastError("No element is selected.");
        return false;
    }
    pugi::xml_attribute attribute = GetAttrNode(key);
    const QString name = attribute ? QString::fromUtf8(attribute.name()) : key.toString();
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
    if (!attribute)
        attribute = m_cursor.append_attribute(name.toStdString().c_str());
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

bool clsXMLParser::SaveToFile(const QString& path, int32_t fileType) {
    if (!m_document->document_element()) {
        SetLastError("The document has no root element.");
        return false;
    }
    try {
        QByteArray bytes;
        QString error;
        if (!WriteXmlDocument(*m_document, m_source, m_changes, bytes, error)) {
            SetLastError(error);
            return false;
        }
        if (!mdlZorvObjects::Zorv_EncodeXMLFile(path, QVariant(bytes), fileType)) {
            SetLastError(mdlZorvObjects::GetLastErrorText());
            return false;
        }
    } catch (const platform::ZorvError& error) {
        SetLastError(error.description());
        return false;
    } catch (const std::bad_alloc&) {
        SetLastError("There is not enough memory to save the file \"" + path + "\".");
        return false;
    }
    return true;
}

bool clsXMLParser::InsertNodeBefore(const QString& name, int32_t bookmark, const QVariant& text) {
    const pugi::xml_node before = GetBookmarkNode(bookmark);
    if (!before) {
        SetLastError("Invalid bookmark");
        return false;
    }
    if (!m_cursor || before.parent() != m_cursor) {
        SetLastError("The bookmarked node is not a child of the current node.");
        return false;
    }
    if (!CanHold(text.toString(), QStringLiteral("The text")))
        return false;
    const pugi::xml_node element = NewElement(m_cursor, before, name);
    return element && SetNodeText(element, text.toString());
}

bool clsXMLParser::CreateNode(const QString& name, const QVariant& text,
                              const QString& namespaceURI) {
    const QString prefix = Prefix(name);
    if (!prefix.isEmpty() && namespaceURI.isEmpty()) {
        SetLastError("The prefix of \"" + name + "\" has no namespace.");
        return false;
    }
    if (text.isValid() && !CanHold(text.toString(), QStringLiteral("The text")))
        return false;
    pugi::xml_node element = NewElement(m_cursor, pugi::xml_node(), name);
    if (!element)
        return false;
    if (NamespaceOf(m_cursor, prefix) != namespaceURI)
        element.append_attribute(XmlnsName(prefix).toStdString().c_str())
            .set_value(namespaceURI.toStdString().c_str());
    m_cursor = element;
    return !text.isValid() || SetNodeText(element, text.toString());
}

QString clsXMLParser::GetNodeNamespace() const {
    if (!IsElement(m_cursor))
        return {};
    return NamespaceOf(m_cursor, Prefix(QString::fromUtf8(m_cursor.name())));
}

bool clsXMLParser::DeleteNode(const QString& expression) {
    bool invalid = false;
    const pugi::xml_node node = FindNode(expression, &invalid);
    if (!node) {
        if (!invalid)
            SetLastError("No node matches \"" + expression + "\".");
        return false;
    }
    pugi::xml_node parent = node.parent();
    if (!parent) {
        SetLastError("Node doesn't have parent.");
        return false;
    }
    m_changes.MarkRestructured(parent);
    if (xmllayout::LeavesOnlyLayout(node, m_source.Text())) {
        RemoveChildren(parent);
        return true;
    }
    LeaveLayout(node);
    RemoveNode(node);
    return true;
}

bool clsXMLParser::CreateDocument(const QString& rootName, const QString& namespaceURI) {
    const QString prefix = Prefix(rootName);
    if (!IsXmlName(rootName) || (!prefix.isEmpty() && namespaceURI.isEmpty())) {
        SetLastError("Invalid element name \"" + rootName + "\".");
        return false;
    }
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node declaration = document->append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document->append_child(rootName.toStdString().c_str());
    if (!namespaceURI.isEmpty())
        root.append_attribute(XmlnsName(prefix).toStdString().c_str())
            .set_value(namespaceURI.toStdString().c_str());
    ForgetAllNodes();
    m_document = std::move(document);
    m_source = XmlSource();
    m_cursor = root;
    return true;
}

int32_t clsXMLParser::AddBookmark() {
    if (!m_cursor)
        return 0;
    ++m_bookmarkCounter;
    m_bookmarks.resize(static_cast<size_t>(m_bookmarkCounter) + 1);
    m_bookmarks[static_cast<size_t>(m_bookmarkCounter)] = m_cursor;
    int32_t& first = m_bookmarkOfNode[m_cursor.internal_object()];
    if (first == 0)
        first = m_bookmarkCounter;
    else
        m_moreBookmarksOfNode.emplace(m_cursor.internal_object(), m_bookmarkCounter);
    return m_bookmarkCounter;
}

void clsXMLParser::ReserveBookmarks(int32_t count) {
    if (count <= 0)
        return;
    m_bookmarks.reserve(static_cast<size_t>(m_bookmarkCounter) + 1 + static_cast<size_t>(count));
    m_bookmarkOfNode.reserve(m_bookmarkOfNode.size() + count);
}

bool clsXMLParser::RemoveBookmark(int32_t bookmark) {
    const pugi::xml_node node = GetBookmarkNode(bookmark);
    if (!node)
        return false;
    ForgetBookmarkOfNode(node.internal_object(), bookmark);
    m_bookmarks[static_cast<size_t>(bookmark)] = pugi::xml_node();
    return true;
}

bool clsXMLParser::SelectBookmark(int32_t bookmark) {
    const pugi::xml_node node = GetBookmarkNode(bookmark);
    if (!node) {
        // Callers append the last error to their own message.
        SetLastError("Invalid bookmark.");
        return false;
    }
    m_cursor = node;
    return true;
}

bool clsXMLParser::DeleteNodeAttr(const QVariant& key) {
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
    if (!node.parent() || !to.parent()) {
        SetLastError("Node doesn't have parent.");
        return false;
    }
    if (!asChild && node == to)
        return true;
    pugi::xml_node parent = asChild ? to : to.parent();
    if (IsElement(node) && !CanTakeElement(parent, node))
        return false;
    // Refused before anything changes, the layout included.
    for (pugi::xml_node above = parent; above; above = above.parent()) {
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
    if (startedLine && xmllayout::StartsLine(moved))
        xmllayout::ShiftLines(moved, column, xmllayout::ColumnBefore(moved), m_changes);
    if (emptying && from != parent)
        RemoveChildren(from);
    return true;
}

void clsXMLParser::GrowStack(int32_t count) {
    m_stack.resize(static_cast<size_t>(m_capacity + count));
    m_capacity += count;
}

void clsXMLParser::ResetStack() {
    m_stack.clear();
    m_top = -1;
    m_capacity = 0;
    GrowStack(kStackStep);
}

bool clsXMLParser::FirstElementChild(pugi::xml_node node) {
    pugi::xml_node candidate = node.first_child();
    while (candidate && !IsElement(candidate))
        candidate = candidate.next_sibling();
    m_cursor = candidate;
    return bool(candidate);
}

bool clsXMLParser::ParentElement(pugi::xml_node node) {
    pugi::xml_node candidate = node.parent();
    while (candidate && !IsElement(candidate))
        candidate = candidate.previous_sibling();
    m_cursor = candidate;
    return bool(candidate);
}

void clsXMLParser::SetLastError(const QString& text) {
    m_lastError = text;
}

pugi::xml_node clsXMLParser::FindNode(const QString& expression, bool* invalid) {
    const pugi::xml_node context =
        expression.startsWith(u'/') ? pugi::xml_node(*m_document) : m_cursor;
    if (!context)
        return {};
    try {
        const pugi::xpath_query query(expression.toStdString().c_str());
        return query.evaluate_node(context).node();
    } catch (const pugi::xpath_exception& error) {
        SetLastError("Invalid expression \"" + expression + "\": " + error.what());
    } catch (const std::bad_alloc&) {
        SetLastError("Out of memory evaluating \"" + expression + "\".");
    }
    if (invalid)
        *invalid = true;
    return {};
}

pugi::xml_attribute clsXMLParser::GetAttrNode(const QVariant& key) const {
    pugi::xml_attribute attribute = m_cursor.first_attribute();
    if (IsNameKey(key)) {
        const QString name = key.toString();
        while (attribute && !SameName(attribute.name(), name))
            attribute = attribute.next_attribute();
        return attribute;
    }
    bool number = false;
    const int position = key.toInt(&number);
    if (!number || position < 1)
        return {};
    for (int i = 1; attribute && i < position; ++i)
        attribute = attribute.next_attribute();
    return attribute;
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
    bool placed = value.empty();
    bool written = true;
    xmltext::VisitParts(node, [&](pugi::xml_node child) {
        if (!placed) {
            placed = true;
            if (xmlnode::IsCdata(child) || type == pugi::node_pcdata) {
                m_changes.MarkRewritten(child);
                written = child.set_value(value.c_str());
                return;
            }
            written = node.insert_child_before(type, child).set_value(value.c_str());
        }
        RemoveNode(child);
    });
    if (!placed) {
        // A text put right after layout whitespace would read back joined
        // to it, so the whitespace goes.
        const pugi::xml_node last = node.last_child();
        if (type == pugi::node_pcdata && xmlnode::IsBlankText(last))
            RemoveNode(last);
        written = node.append_child(type).set_value(value.c_str());
    }
    if (!written)
        SetLastError("The text could not be set.");
    return written;
}

pugi::xml_node clsXMLParser::GetBookmarkNode(int32_t bookmark) const {
    return bookmark > 0 && static_cast<size_t>(bookmark) < m_bookmarks.size()
               ? m_bookmarks[static_cast<size_t>(bookmark)]
               : pugi::xml_node();
}

bool clsXMLParser::CanTakeElement(pugi::xml_node parent, pugi::xml_node element) {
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
    ForgetNode(node);
    node.parent().remove_child(node);
}

void clsXMLParser::RemoveChildren(pugi::xml_node element) {
    while (const pugi::xml_node child = element.first_child())
        RemoveNode(child);
}

void clsXMLParser::ForgetNode(pugi::xml_node node) {
    const pugi::xml_node parent = node.parent();
    const pugi::xml_node replacement = IsElement(parent) ? parent : pugi::xml_node();
    const auto inside = [node](pugi::xml_node reference) {
        for (; reference; reference = reference.parent())
            if (reference == node)
                return true;
        return false;
    };
    if (inside(m_cursor))
        m_cursor = replacement;
    for (int32_t i = 0; i <= m_top; ++i)
        if (inside(m_stack[i]))
            m_stack[i] = replacement;
    if (m_bookmarkOfNode.isEmpty() && m_changes.Empty())
        return;
    // Walk the subtree in document order, dropping every node's bookmarks
    // and changes.
    for (pugi::xml_node walk = node; walk;) {
        m_changes.Forget(walk);
        const auto first = m_bookmarkOfNode.constFind(walk.internal_object());
        if (first != m_bookmarkOfNode.cend()) {
            m_bookmarks[static_cast<size_t>(*first)] = pugi::xml_node();
            m_bookmarkOfNode.erase(first);
            const auto [more, last] = m_moreBookmarksOfNode.equal_range(walk.internal_object());
            for (auto it = more; it != last; ++it)
                m_bookmarks[static_cast<size_t>(it->second)] = pugi::xml_node();
            m_moreBookmarksOfNode.erase(more, last);
        }
        if (walk.first_child()) {
            walk = walk.first_child();
            continue;
        }
        while (walk != node && !walk.next_sibling())
            walk = walk.parent();
        walk = walk == node ? pugi::xml_node() : walk.next_sibling();
    }
}

void clsXMLParser::ForgetBookmarkOfNode(pugi::xml_node_struct* node, int32_t bookmark) {
    const auto [more, last] = m_moreBookmarksOfNode.equal_range(node);
    const auto first = m_bookmarkOfNode.find(node);
    if (first == m_bookmarkOfNode.end())
        return;
    if (*first != bookmark) {
        for (auto it = more; it != last; ++it) {
            if (it->second == bookmark) {
                m_moreBookmarksOfNode.erase(it);
                return;
            }
        }
        return;
    }
    // Another bookmark of the node takes the first place.
    if (more != last) {
        *first = more->second;
        m_moreBookmarksOfNode.erase(more);
    } else {
        m_bookmarkOfNode.erase(first);
    }
}

void clsXMLParser::ForgetAllNodes() {
    m_cursor = pugi::xml_node();
    for (int32_t i = 0; i <= m_top; ++i)
        m_stack[i] = pugi::xml_node();
    m_bookmarks.clear();
    m_bookmarkOfNode.clear();
    m_moreBookmarksOfNode.clear();
    m_changes.Clear();
}

QString clsXMLParser::Unwritable(QStringView text, const QString& what) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c.isNull())
            return what + " holds the character U+0000, which an XML document cannot hold.";
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        else
            return what + " holds half of a character (U+" +
                   QString::number(c.unicode(), 16).toUpper() + ").";
    }
    return {};
}

bool clsXMLParser::CanHold(const QString& text, const QString& what) {
    const QString why = Unwritable(text, what);
    if (!why.isEmpty())
        SetLastError(why);
    return why.isEmpty();
}
