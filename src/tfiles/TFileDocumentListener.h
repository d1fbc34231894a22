// What a view of the DIV Avuruz does with the changes of the TFileDocument
// it shows. ListenTo connects the document's line signals to these for as
// long as the view lives; nothing else passes a change on to a view, so it
// hears of each changed line once, whoever made the change.
#pragma once

#include "tfiles/TFileDocument.h"

#include <QMetaObject>

#include <vector>

class QObject;

class TFileDocumentListener {
public:
    using Record = TFileDocument::Record;

    virtual ~TFileDocumentListener() = default;

protected:
    // From now on the view hears the document (none for nullptr), and no
    // longer the one it heard before; view is the QObject that receives the
    // signals.
    void ListenTo(TFileDocument* document, QObject& view);

    // The places are 0-based positions in the file.
    virtual void Document_ObjectAdded(const Record& record, int index) = 0;
    virtual void Document_ObjectMoved(const Record& from, const Record& to, int index) = 0;
    virtual void Document_ObjectChanged(const Record& record) = 0;
    virtual void Document_ObjectRemoved(const Record& record, int index) = 0;

private:
    TFileDocument* m_document = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
};
