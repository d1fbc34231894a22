// How the Ruvaze Rezivo reaches its two map windows, the Sector Map and the
// Universe Map, which are built above this folder: the editor sees them only
// through these interfaces and gets them from the factory that the program
// installs. With no factory installed the editor's map buttons stay off.
//
// Traffic:
// - Every change of the map is one call of the GalaxyDocument, whoever
//   makes it: the tree, the property panel or a map window. Each map window
//   listens to the document it is shown with and follows its signals
//   itself, also when another map is opened, a new one made or the map
//   saved under another name; the editor passes no change on. So each
//   window hears of each change once.
// - The editor calls the operations below when its selection changes, and
//   to open and close the windows.
// - A map window reports through its events object (given at creation, it
//   outlives the window) only what the person did there: a click on an
//   object or sector, a wish to see an object in the editor or a sector on
//   the Sector Map, the sync request and the close.
// - A window closed by its own close box, or by Unload, raises OnClose once
//   and then destroys itself (deleteLater); the editor forgets it at OnClose.
#pragma once

#include "galaxy/clsGalaxyObject.h"

class GalaxyDocument;
class QWidget;

using GalaxyObjectPtr = clsGalaxyObject::Ptr;

// Events of the Sector Map, handled by the editor.
class SectorMapEvents {
public:
    virtual ~SectorMapEvents() = default;
    virtual void OnClose() = 0;
    // A record was selected; nothing when its object is gone.
    virtual void OnObjectClick(const GalaxyObjectPtr& object) = 0;
    // The toolbar's "sync": the editor's selected object, or nothing.
    virtual GalaxyObjectPtr OnNeedSync() = 0;
    // Bring the editor forward.
    virtual void OnShowObject(const GalaxyObjectPtr& object) = 0;
};

// Events of the Universe Map, handled by the editor.
class UniverseMapEvents {
public:
    virtual ~UniverseMapEvents() = default;
    virtual void OnClose() = 0;
    virtual void OnSectorClick(const GalaxyObjectPtr& sector) = 0;
    // Show the sector (read first when needed) on the Sector Map.
    virtual void OnDisplaySector(const GalaxyObjectPtr& sector) = 0;
};

// What both map windows take from the editor.
class GalaxyMapView {
public:
    virtual ~GalaxyMapView() = default;
    // Closes the window without a question (see OnClose above).
    virtual void Unload() = 0;
};

class SectorMapView : public GalaxyMapView {
public:
    // Shows the window, modeless, with the owner (the launcher), and listens
    // to the document.
    virtual void ShowMap(GalaxyDocument& document, QWidget* owner) = 0;
    virtual void SelectGalObject(const GalaxyObjectPtr& object) = 0;
    // May ask about moved coordinates; false cancels the close.
    virtual bool QueryUnload() = 0;
    // Shows the window again and brings it forward.
    virtual void ShowAgain(QWidget* owner) = 0;
};

class UniverseMapView : public GalaxyMapView {
public:
    // Shows the window, as ShowMap does.
    virtual void ShowUniverse(GalaxyDocument& document, QWidget* owner) = 0;
    // Selects the cell of the sector that holds the object, silently.
    virtual void SelectSector(const GalaxyObjectPtr& object) = 0;
};

// Makes the map windows; the program installs one (the map views' own).
class GalaxyMapFactory {
public:
    virtual ~GalaxyMapFactory() = default;
    // A new window, not shown yet; the events object outlives it.
    virtual SectorMapView* CreateSectorMap(SectorMapEvents& events) = 0;
    virtual UniverseMapView* CreateUniverseMap(UniverseMapEvents& events) = 0;
};

namespace GalaxyMapViews {

// The installed factory (not owned), or nothing.
GalaxyMapFactory* Factory();
// nullptr removes it. Editors opened later see the change.
void SetFactory(GalaxyMapFactory* factory);

} // namespace GalaxyMapViews
