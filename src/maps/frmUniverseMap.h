// The Universe Map: every sector of the open map as a cell of the 20 x 15
// grid, with its race colour, name and gate links. Sectors are selected,
// opened, added, removed, copied, pasted and moved here; a moved sector takes
// the gates that led to it along. It changes the map only through the
// GalaxyDocument it is shown with, follows the document's changes itself
// and tells the editor what the person did through its events.
#pragma once

#include "galaxy/widgets/GalaxyMapViews.h"
#include "maps/MapDocumentListener.h"
#include "maps/UniverseMapLayout.h"
#include "platform/Prompts.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MapArea;
class MapSurface;
class QAction;
class ElidedLabel;
class QMenu;
class QPaintDevice;
class QStatusBar;
class UniverseMapRenderer;
class clsGalaxyParser;

class frmUniverseMap : public QWidget, public UniverseMapView, public MapDocumentListener {
    Q_OBJECT

public:
    enum class Direction { Left, Up, Right, Down };

    static constexpr QSize kDesignMapSize{480, 390};

    explicit frmUniverseMap(UniverseMapEvents& events, QWidget* parent = nullptr,
                            QSize screen = QSize());
    ~frmUniverseMap() override;

    // UniverseMapView
    void ShowUniverse(GalaxyDocument& document, QWidget* owner) override;
    void SelectSector(const GalaxyObjectPtr& object) override;
    void Unload() override;

    // Listens to the document and shows its sectors anew.
    void RefreshUniverse(GalaxyDocument& document);

    const std::vector<UniverseSectorRecord>& Records() const { return m_records; }
    int32_t SelectedIndex() const { return m_selected; }
    const UniverseMapLayout& Layout() const { return m_layout; }
    bool ShowGrid() const { return m_showGrid; }
    bool ShowNames() const { return m_showNames; }
    const MapSurface& Surface() const { return *m_surface; }
    QString PanelText(int panel) const;
    void PaintMap(QPaintDevice& target, QSize size);

    MapArea* Map = nullptr;
    QStatusBar* Bar = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuPopupAddSec = nullptr;
    QAction* mnuPopupRemoveSec = nullptr;
    QAction* mnuPopCopy = nullptr;
    QAction* mnuPopPaste = nullptr;
    QAction* mnuPopNames = nullptr;
    QAction* mnuPopupGrid = nullptr;
    std::function<void(QMenu& menu, const QPoint& globalPoint)> PopupRunner;

    void Map_MouseDown(Qt::MouseButton button, float x, float y);
    void Map_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y);
    void Map_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void Map_KeyUp(Qt::KeyboardModifiers modifiers);
    void Map_DblClick();
    void Form_KeyDown(int keyCode, bool shift);
    void mnuPopupAddSec_Click();
    void mnuPopupRemoveSec_Click();
    void mnuPopCopy_Click();
    void mnuPopPaste_Click();
    void mnuPopNames_Click();
    void mnuPopupGrid_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // MapDocumentListener: the cells follow every change of a sector or a
    // gate, and the selection stays on its sector; another map leaves
    // nothing of the old one, and the caption names the map's file.
    void Document_DocumentReset() override;
    void Document_FileNameChanged(const QString& fileName) override;
    void Document_SectorLoaded(const Ptr& sector) override;
    void Document_ObjectAdded(const Ptr& object) override;
    void Document_ObjectRemoved(const Ptr& object) override;
    void Document_ObjectMoved(const Ptr& object) override;
    void Document_ObjectChanged(const Ptr& object) override;

private:
    void BuildControls();
    void BuildPopupMenu();
    clsGalaxyParser* Parser() const;
    bool Good() const;
    Ptr SectorOf(int32_t index) const;
    QSize MeasureText(const QString& text) const;

    // The records anew from the document; the selection stays on its sector
    // and is reported again unless silent.
    void Rebuild(bool silent);
    void UpdateCaption();
    // A rebuild for a change of the object when it is a sector or a gate,
    // one for each call of the document.
    void Follow(const Ptr& object);
    void SelectIndex(int32_t index, bool silent);
    void BringIntoView(int32_t index);
    void Repaint();
    // The record to select at a cell: the first there, or the next one
    // after the selected record when two sectors share the cell.
    int32_t PickAt(QPoint cell) const;
    int32_t IndexOfKey(const QString& key) const;
    QPoint MouseCell() const;
    void StepSelection(Direction direction);
    // Whether the sector (or a new one) may go to the cell, as the document
    // says.
    bool MayTake(QPoint cell, const Ptr& sector = nullptr);
    void ShowError(const QString& text);
    void UpdatePopupMenu();

    void AddSector();
    void RemoveSector();
    void PasteSector();
    void FinishMove();

    UniverseMapEvents& m_events;
    const platform::WindowPrompts m_prompts;
    std::unique_ptr<MapSurface> m_surface;
    std::unique_ptr<UniverseMapRenderer> m_renderer;
    UniverseMapLayout m_layout;
    std::array<ElidedLabel*, 3> m_panels{};

    std::vector<UniverseSectorRecord> m_records;
    int32_t m_selected = -1;
    int32_t m_moving = -1;
    // The document's call the records were last built for.
    uint64_t m_rebuiltCall = 0;
    Ptr m_copied;
    bool m_showGrid = true;
    bool m_showNames = true;
    QPoint m_lastMouse;
    QPoint m_dragAnchor;
    bool m_unloaded = false;
};
