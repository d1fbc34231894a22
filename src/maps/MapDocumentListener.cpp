/*
 * Connects a GalaxyDocument's change signals to the listener's virtual handlers, with the window
 * as the receiving context so the connections end with it.
 */
#include "maps/MapDocumentListener.h"

#include "galaxy/GalaxyDocument.h"

void MapDocumentListener::ListenTo(GalaxyDocument& document, QObject& window) {
    // Listening to the same document again returns at once, so no signal is connected twice and no
    // handler runs twice for one change.
    if (m_document == &document)
        return;
    // Cuts every connection from the old document to the window, not only those made here, before
    // the new ones are made.
    if (m_document)
        QObject::disconnect(m_document, nullptr, &window, nullptr);
    m_document = &document;
    QObject::connect(&document, &GalaxyDocument::DocumentReset, &window,
                     [this] { Document_DocumentReset(); });
    QObject::connect(&document, &GalaxyDocument::FileNameChanged, &window,
                     [this](const QString& fileName) { Document_FileNameChanged(fileName); });
    QObject::connect(&document, &GalaxyDocument::SectorLoaded, &window,
                     [this](const Ptr& sector) { Document_SectorLoaded(sector); });
    // The first two signal arguments are dropped; the handler gets only the object.
    QObject::connect(&document, &GalaxyDocument::ObjectAdded, &window,
                     [this](const Ptr&, int, const Ptr& object) { Document_ObjectAdded(object); });
    QObject::connect(&document, &GalaxyDocument::ObjectRemoved, &window,
                     [this](const Ptr& object) { Document_ObjectRemoved(object); });
    QObject::connect(&document, &GalaxyDocument::ObjectMoved, &window,
                     [this](const Ptr&, int, const Ptr& object) { Document_ObjectMoved(object); });
    QObject::connect(&document, &GalaxyDocument::ObjectChanged, &window,
                     [this](const Ptr& object) { Document_ObjectChanged(object); });
}
