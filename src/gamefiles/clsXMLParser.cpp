/*
 * Reads an XML document through the object store, moves a cursor node over its elements, keeps a
 * stack of saved cursor positions and numbered bookmarks, and writes the document back. OpenFile
 * decodes and parses into a new document first, and swaps it in only after that succeeds,
 * forgetting every node reference the old one held. Down, up, PrevNode and NextNode skip
 * non-element nodes and leave the cursor where it was when they find nothing. Bookmarks are
 * indexed both by number in m_bookmarks and by node in m_bookmarkOfNode and m_moreBookmarksOfNode.
 * That lets ForgetNode null every cursor, stack entry and bookmark that points into a subtree
 * about to be removed.
 */
#include "gamefiles/clsXMLParser.h"

#include "gamefiles/XmlDocumentWriter.h"
#include "gamefiles/XmlElementText.h"
#include "gamefiles/XmlNamespaces.h"
#include "gamefiles/XmlWellFormed.h"
#include "gamefiles/mdlZorvObjects.h"
#include "platform/ZorvError.h"

#include <cstdint>
#include <new>

namespace {

using xmlnode::IsElement;

// Slots the node stack grows by whenever Push reaches its capacity; ResetStack starts it with this
// many.
constexpr int32_t kStackStep = 20;

// Two NUL-ended texts, compared inline.
bool SameBytes(const char* a, const char* b) {
    // Stops at the first differing byte; when both reach the NUL at once the texts are equal, e.g.
    // "id" and "id" meet it together at index 2.
    for (; *a == *b; ++a, ++b)
        if (!*a)
            return true;
    return false;
}

// Compares a UTF-8 name with a key without allocating for ASCII keys.
bool SameName(const char* utf8, QStringView name) {
    const char* at = utf8;
    // Each ASCII key character must equal the next UTF-8 byte: "id" against "idx" matches i and d,
    // then finds 'x' instead of the NUL and gives false.
    for (const QChar c : name) {
        // A non-ASCII key character makes the whole UTF-8 name be decoded and compared as a
        // QString.
        if (c.unicode() >= 0x80)
            return QString::fromUtf8(utf8) == name;
        if (static_cast<unsigned char>(*at) != c.unicode())
            return false;
        ++at;
    }
    // The name must end where the key ends, so a longer attribute name with the key as its prefix
    // does not match.
    return *at == 0;
}

} // namespace

// Only string and byte-array variants name an attribute; any other type, numbers included, is read
// as a position by GetAttrNode.
bool clsXMLParser::IsNameKey(const QVariant& key) {
    const int type = key.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

bool clsXMLParser::IsXmlName(QStringView name) {
    return ::IsXmlName(name);
}

// Starts with an empty document and kStackStep stack slots, so Push and the cursor moves work
// before any file is opened.
clsXMLParser::clsXMLParser() : m_document(std::make_unique<pugi::xml_document>()) {
    ResetStack();
}

clsXMLParser::~clsXMLParser() = default;

bool clsXMLParser::OpenFile(const QString& path) {
    try {
        // The decoded text moves into ReadXmlDocument, which parses into a fresh document; the
        // current document, source and references stay untouched until that succeeds.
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
        // Every cursor, stack entry, bookmark and change points into the old document, so they are
        // dropped before it is destroyed.
        ForgetAllNodes();
        m_document = std::move(document);
        // The document is replaced first, so the old document is destroyed while the source it was
        // parsed from still exists.
        m_source = std::move(source);
    } catch (const std::bad_alloc&) {
        SetLastError("There is not enough memory to read the file \"" + path + "\".");
        return false;
    }
    // Bookmark numbers start again from 1 for the new document.
    m_bookmarkCounter = 0;
    ResetStack();
    // The cursor lands on the root's first element child, or becomes null when the root has none.
    FirstElementChild(m_document->document_element());
    return true;
}

bool clsXMLParser::SelectRoot() {
    // Starting from the document node selects its first element child, the root element; with no
    // root the cursor becomes null.
    return FirstElementChild(*m_document);
}

bool clsXMLParser::SelectNode(const QString& expression) {
    // On no match the cursor stays; FindNode sets the last error only when the expression could
    // not be evaluated.
    const pugi::xml_node node = FindNode(expression);
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

bool clsXMLParser::PrevNode() {
    // Text, comment and other non-element siblings are skipped; past the first element the walk
    // reaches null and the cursor stays.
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
        // The empty name is returned as the "none" result, so callers get "" and never nullptr.
        if (!*own)
            return own;
        if (SameBytes(own, name))
            return attribute.value();
    }
}

std::string_view clsXMLParser::ChildElement::ValueUtf8(std::string& scratch) const {
    // A single text node is handed back without copying; otherwise scratch is cleared and filled,
    // and the view lasts only while scratch is unchanged.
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
    // A missing attribute, or a key that is neither a name nor a position of one, gives a null
    // QString.
    return attribute ? QString::fromUtf8(attribute.value()) : QString();
}

int32_t clsXMLParser::GetNodeAttrCount() const {
    // Counts by walking the attribute list; 0 when the cursor is null or has no attributes.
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
    // Node types without a name get DOM-style names such as "#text"; elements and the other types
    // give their name from the document.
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
    // FirstElementChild sets the cursor even when it finds nothing, so the old position is kept to
    // restore.
    const pugi::xml_node previous = m_cursor;
    if (FirstElementChild(m_cursor))
        return true;
    m_cursor = previous;
    return false;
}

bool clsXMLParser::up() {
    // ParentElement likewise sets the cursor to null at the root, so the old position is restored
    // on failure.
    const pugi::xml_node previous = m_cursor;
    if (ParentElement(m_cursor))
        return true;
    m_cursor = previous;
    return false;
}

void clsXMLParser::Unload() {
    // References are dropped before the old document goes, and an empty document replaces it so
    // m_document is never null.
    ForgetAllNodes();
    m_document = std::make_unique<pugi::xml_document>();
    m_source = XmlSource();
}

void clsXMLParser::Push() {
    // m_top indexes the last saved node; with 20 slots the 21st Push finds m_top at 20 and grows
    // the stack to 40.
    ++m_top;
    if (m_top >= m_capacity)
        GrowStack(kStackStep);
    m_stack[m_top] = m_cursor;
}

void clsXMLParser::Pop() {
    // Popping an empty stack leaves the cursor alone.
    if (m_top < 0)
        return;
    m_cursor = m_stack[m_top];
    // The freed slot is nulled, so slots above m_top never hold a node that ForgetNode, which
    // scans only up to m_top, would miss.
    m_stack[m_top] = pugi::xml_node();
    --m_top;
}

bool clsXMLParser::SaveToFile(const QString& path, int32_t fileType) {
    // A document without a root element is refused before anything is written.
    if (!m_document->document_element()) {
        SetLastError("The document has no root element.");
        return false;
    }
    try {
        // The whole file is built in memory first; Zorv_EncodeXMLFile writes it, plain or packed
        // by fileType, only once it is complete.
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

QString clsXMLParser::GetNodeNamespace() const {
    if (!IsElement(m_cursor))
        return {};
    // The prefix is taken from the element's own qualified name and resolved from the cursor
    // element by xmlns::Of.
    return xmlns::Of(m_cursor, xmlns::Prefix(QString::fromUtf8(m_cursor.name())));
}

int32_t clsXMLParser::AddBookmark() {
    if (!m_cursor)
        return 0;
    // Numbers only count up and slot 0 stays unused, so 0 can mean failure; the first bookmark
    // grows the vector to 2 and fills slot 1.
    ++m_bookmarkCounter;
    m_bookmarks.resize(static_cast<size_t>(m_bookmarkCounter) + 1);
    m_bookmarks[static_cast<size_t>(m_bookmarkCounter)] = m_cursor;
    // operator[] inserts 0 for a node without bookmarks, so 0 means the node's first place is
    // free; further bookmarks of the node go to the multimap.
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
    // The vector is indexed up to the counter, so it needs counter + 1 + count slots; the multimap
    // gets no reservation.
    m_bookmarks.reserve(static_cast<size_t>(m_bookmarkCounter) + 1 + static_cast<size_t>(count));
    m_bookmarkOfNode.reserve(m_bookmarkOfNode.size() + count);
}

bool clsXMLParser::RemoveBookmark(int32_t bookmark) {
    // Unknown, removed and out-of-range numbers are refused; the per-node entry goes first, then
    // the slot is nulled so the number stays unused.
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

void clsXMLParser::GrowStack(int32_t count) {
    // New slots are null nodes; existing entries keep their indexes.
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
    // The cursor is set even on failure, to null; Down keeps the old position to undo that.
    return bool(candidate);
}

bool clsXMLParser::ParentElement(pugi::xml_node node) {
    // The parent is an element or the document; the document has no previous siblings, so at the
    // root the walk ends at null.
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
    // Expressions beginning with '/' run from the document node; others need a cursor, and without
    // one the result is null with no error set.
    const pugi::xml_node context =
        expression.startsWith(u'/') ? pugi::xml_node(*m_document) : m_cursor;
    if (!context)
        return {};
    try {
        const pugi::xpath_query query(expression.toStdString().c_str());
        // An XPath result that is an attribute has no node, so it counts as no match.
        return query.evaluate_node(context).node();
    } catch (const pugi::xpath_exception& error) {
        SetLastError("Invalid expression \"" + expression + "\": " + error.what());
    } catch (const std::bad_alloc&) {
        SetLastError("Out of memory evaluating \"" + expression + "\".");
    }
    // invalid is set only after a caught failure, never for a valid expression that matches
    // nothing.
    if (invalid)
        *invalid = true;
    return {};
}

pugi::xml_attribute clsXMLParser::GetAttrNode(const QVariant& key) const {
    pugi::xml_attribute attribute = m_cursor.first_attribute();
    // Each attribute in order is compared with SameName, so the first one with the name wins.
    if (IsNameKey(key)) {
        const QString name = key.toString();
        while (attribute && !SameName(attribute.name(), name))
            attribute = attribute.next_attribute();
        return attribute;
    }
    // Any other key must convert to an int of at least 1: position 3 steps twice from the first
    // attribute, and a position past the last gives a null attribute.
    bool number = false;
    const int position = key.toInt(&number);
    if (!number || position < 1)
        return {};
    for (int i = 1; attribute && i < position; ++i)
        attribute = attribute.next_attribute();
    return attribute;
}

pugi::xml_node clsXMLParser::GetBookmarkNode(int32_t bookmark) const {
    // 0, negatives and numbers beyond those handed out give a null node, as does the nulled slot
    // of a removed bookmark.
    return bookmark > 0 && static_cast<size_t>(bookmark) < m_bookmarks.size()
               ? m_bookmarks[static_cast<size_t>(bookmark)]
               : pugi::xml_node();
}

void clsXMLParser::ForgetNode(pugi::xml_node node) {
    const pugi::xml_node parent = node.parent();
    // References inside the subtree move to the node's parent when that is an element, and become
    // null when it is the document.
    const pugi::xml_node replacement = IsElement(parent) ? parent : pugi::xml_node();
    // Tells whether a reference is the node or one of its descendants by climbing the reference's
    // ancestors.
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
    // With no bookmarks and no recorded changes there is nothing per node to drop, so the subtree
    // walk is skipped.
    if (m_bookmarkOfNode.isEmpty() && m_changes.Empty())
        return;
    // Walk the subtree in document order, dropping every node's bookmarks
    // and changes.
    for (pugi::xml_node walk = node; walk;) {
        m_changes.Forget(walk);
        const auto first = m_bookmarkOfNode.constFind(walk.internal_object());
        if (first != m_bookmarkOfNode.cend()) {
            // The node's first bookmark and each further one are nulled in the vector and removed
            // from both tables.
            m_bookmarks[static_cast<size_t>(*first)] = pugi::xml_node();
            m_bookmarkOfNode.erase(first);
            const auto [more, last] = m_moreBookmarksOfNode.equal_range(walk.internal_object());
            for (auto it = more; it != last; ++it)
                m_bookmarks[static_cast<size_t>(it->second)] = pugi::xml_node();
            m_moreBookmarksOfNode.erase(more, last);
        }
        // Preorder: descend first, else climb to the nearest ancestor with a next sibling,
        // stopping at node so its own siblings are never visited.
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
    // When the bookmark is not the node's first, it is looked for among the further ones; an
    // unknown number changes nothing.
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
    // Only slots up to m_top can hold nodes, since Pop nulls the rest; m_top stays, so the stack
    // keeps its depth with every entry null.
    m_cursor = pugi::xml_node();
    for (int32_t i = 0; i <= m_top; ++i)
        m_stack[i] = pugi::xml_node();
    m_bookmarks.clear();
    m_bookmarkOfNode.clear();
    m_moreBookmarksOfNode.clear();
    m_changes.Clear();
}
