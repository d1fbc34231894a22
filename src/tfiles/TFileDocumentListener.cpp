/*
 * Switches which document a view hears. The connections made before are dropped, then the four
 * line signals are connected to the virtual handlers with view as context object, so Qt also drops
 * them when the view is destroyed.
 */
#include "tfiles/TFileDocumentListener.h"

void TFileDocumentListener::ListenTo(TFileDocument* document, QObject& view) {
    // Calling again with the same document keeps the existing connections, so no handler runs
    // twice for one signal.
    if (m_document == document)
        return;
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_document = document;
    if (!document)
        return;
    // Only the line signals are connected; DocumentReset, FileNameChanged and ModifiedChanged are
    // left to the view.
    m_connections = {
        QObject::connect(
            document, &TFileDocument::ObjectAdded, &view,
            [this](const Record& record, int index) { Document_ObjectAdded(record, index); }),
        QObject::connect(document, &TFileDocument::ObjectMoved, &view,
                         [this](const Record& from, const Record& to, int index) {
                             Document_ObjectMoved(from, to, index);
                         }),
        QObject::connect(document, &TFileDocument::ObjectChanged, &view,
                         [this](const Record& record) { Document_ObjectChanged(record); }),
        QObject::connect(
            document, &TFileDocument::ObjectRemoved, &view,
            [this](const Record& record, int index) { Document_ObjectRemoved(record, index); }),
    };
}
