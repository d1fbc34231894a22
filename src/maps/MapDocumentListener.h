// What a map window does with the changes of the GalaxyDocument it is shown
// with. ListenTo connects the document's signals to these for as long as the
// window lives: the window calls it when it is shown, and nothing else passes
// the document's changes on to it, so it hears of each change once, whoever
// made it (the tree, the property panel, either map), and of another map, a
// new one or a new file name from the document alone.
#pragma once

#include "galaxy/clsGalaxyObject.h"

class GalaxyDocument;
class QObject;
class QString;

class MapDocumentListener {
public:
    using Ptr = clsGalaxyObject::Ptr;

    virtual ~MapDocumentListener() = default;

protected:
    // From now on the window hears the document, and no longer the one it
    // heard before; window is the QObject that receives the signals.
    void ListenTo(GalaxyDocument& document, QObject& window);

    // Another map was read, or a new one made: nothing of the old one stays.
    virtual void Document_DocumentReset() = 0;
    // A window that shows no file name has nothing to do.
    virtual void Document_FileNameChanged(const QString&) {}
    virtual void Document_SectorLoaded(const Ptr& sector) = 0;
    virtual void Document_ObjectAdded(const Ptr& object) = 0;
    virtual void Document_ObjectRemoved(const Ptr& object) = 0;
    virtual void Document_ObjectMoved(const Ptr& object) = 0;
    virtual void Document_ObjectChanged(const Ptr& object) = 0;

    // The document the window is shown with, or nothing.
    GalaxyDocument* m_document = nullptr;
};
