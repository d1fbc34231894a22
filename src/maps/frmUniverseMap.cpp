/*
 * Shows every sector of the open universe map as cells on a grid that can be panned, selected,
 * moved, added, removed, copied and pasted. Records that UniverseMapLayout fills from the
 * document's parser drive both the layout and UniverseMapRenderer. Rebuild reads them again when
 * the document signals a change to a sector or gate, and keeps the selection by key. The mouse and
 * key handlers turn input into pan offsets, selection steps or an Alt-drag move. Each change to
 * the map goes through GalaxyDocument, and the editor hears of clicks, double clicks and closing
 * through the events object.
 */
#include "maps/frmUniverseMap.h"

#include "common/mdlCommon.h"
#include "galaxy/GalaxyDocument.h"
#include "maps/MapArea.h"
#include "maps/MapKeys.h"
#include "maps/MapMath.h"
#include "maps/MapSurface.h"
#include "maps/MapWindowSurface.h"
#include "maps/UniverseMapOptions.h"
#include "maps/UniverseMapRenderer.h"
#include "platform/BoundedArrayLookups.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

namespace {

// Title of the prompts this window shows; the window caption is set separately by UpdateCaption.
const QString kTitle = QStringLiteral("Ruvaze Rezivo - Universe Map");
// Values compared with otype(): sectors are the cells, and gates matter because the links between
// sectors are made from them.
constexpr int32_t kSectorType = 1;
constexpr int32_t kGateType = 18;
// Pixels the view pans for each Shift+arrow press.
constexpr float kShiftPan = 20;

} // namespace

// The controls are built before the surface and renderer. Grid and name options come from the
// stored UniverseMapOptions, which closeEvent writes back.
frmUniverseMap::frmUniverseMap(UniverseMapEvents& events, QWidget* parent, QSize screen)
    : QWidget(parent, Qt::Window), m_events(events), m_prompts(kTitle, this) {
    setObjectName(QStringLiteral("frmUniverseMap"));
    BuildControls();
    BuildPopupMenu();
    m_surface =
        CreateMapSurface(screen, UniverseMapRenderer::kBackground, QColor(255, 255, 255), this);
    m_renderer = std::make_unique<UniverseMapRenderer>(*m_surface);
    const UniverseMapOptions options = UniverseMapOptions::Load();
    m_showGrid = options.showGrid;
    m_showNames = options.showNames;
    setWindowTitle(QStringLiteral("Universe Map"));
}

frmUniverseMap::~frmUniverseMap() = default;

void frmUniverseMap::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The map area starts at its design size and stretches with the window; all its input comes
    // back through the handlers set below.
    Map = new MapArea(kDesignMapSize, this);
    Map->setObjectName(QStringLiteral("Map"));
    Map->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    MapArea::Handlers handlers;
    handlers.paint = [this] { PaintMap(*Map, Map->size()); };
    handlers.resize = [this] { Repaint(); };
    // The press handler passes no modifiers, because Alt only matters while moving and on release.
    handlers.mouseDown = [this](QMouseEvent& event) {
        Map_MouseDown(event.button(), static_cast<float>(event.position().x()),
                      static_cast<float>(event.position().y()));
    };
    handlers.mouseMove = [this](QMouseEvent& event) {
        Map_MouseMove(event.buttons(), event.modifiers(), static_cast<float>(event.position().x()),
                      static_cast<float>(event.position().y()));
    };
    handlers.mouseUp = [this](QMouseEvent& event) {
        Map_MouseUp(event.button(), event.modifiers(), static_cast<float>(event.position().x()),
                    static_cast<float>(event.position().y()));
    };
    handlers.doubleClick = [this] { Map_DblClick(); };
    // Releasing a key while Alt is no longer held drops a sector that is being moved.
    handlers.keyUp = [this](Qt::KeyboardModifiers modifiers) { Map_KeyUp(modifiers); };
    Map->SetHandlers(std::move(handlers));
    layout->addWidget(Map, 1);
    Bar = new QStatusBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    // Panel 1 shows the cell under the mouse, panel 2 the selected sector's race and panel 3 its
    // name and cell; only panel 3 stretches with the bar.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new ElidedLabel(Bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel") + QString::number(i + 1));
        m_panels[i]->setMinimumWidth(90);
        Bar->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    layout->addWidget(Bar);
}

void frmUniverseMap::BuildPopupMenu() {
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuPopupAddSec = mnuPopup->addAction(QStringLiteral("Add sector"));
    mnuPopupAddSec->setObjectName(QStringLiteral("mnuPopupAddSec"));
    mnuPopupRemoveSec = mnuPopup->addAction(QStringLiteral("Remove sector..."));
    mnuPopupRemoveSec->setObjectName(QStringLiteral("mnuPopupRemoveSec"));
    mnuPopup->addSeparator();
    mnuPopCopy = mnuPopup->addAction(QStringLiteral("Copy"));
    mnuPopCopy->setObjectName(QStringLiteral("mnuPopCopy"));
    mnuPopPaste = mnuPopup->addAction(QStringLiteral("Paste"));
    mnuPopPaste->setObjectName(QStringLiteral("mnuPopPaste"));
    mnuPopup->addSeparator();
    mnuPopNames = mnuPopup->addAction(QStringLiteral("Show names"));
    mnuPopNames->setObjectName(QStringLiteral("mnuPopNames"));
    mnuPopupGrid = mnuPopup->addAction(QStringLiteral("Show grid"));
    mnuPopupGrid->setObjectName(QStringLiteral("mnuPopupGrid"));
    mnuPopNames->setCheckable(true);
    mnuPopupGrid->setCheckable(true);
    connect(mnuPopupAddSec, &QAction::triggered, this, &frmUniverseMap::mnuPopupAddSec_Click);
    connect(mnuPopupRemoveSec, &QAction::triggered, this, &frmUniverseMap::mnuPopupRemoveSec_Click);
    connect(mnuPopCopy, &QAction::triggered, this, &frmUniverseMap::mnuPopCopy_Click);
    connect(mnuPopPaste, &QAction::triggered, this, &frmUniverseMap::mnuPopPaste_Click);
    connect(mnuPopNames, &QAction::triggered, this, &frmUniverseMap::mnuPopNames_Click);
    connect(mnuPopupGrid, &QAction::triggered, this, &frmUniverseMap::mnuPopupGrid_Click);
    // The default runner blocks in QMenu::exec until the menu closes.
    PopupRunner = [](QMenu& menu, const QPoint& point) { menu.exec(point); };
}

// ---- the editor's calls

void frmUniverseMap::ShowUniverse(GalaxyDocument& document, QWidget* owner) {
    m_layout.ResetMeasurements();
    RefreshUniverse(document);
    // Reparenting keeps the Qt::Window flag, so the map stays a separate top-level window.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Window);
    mdlComFunctions::PlaceNewWindow(this);
    show();
}

void frmUniverseMap::RefreshUniverse(GalaxyDocument& document) {
    // Listening starts before the first rebuild; Rebuild(false) also tells the editor of a
    // selection that survives.
    ListenTo(document, *this);
    Rebuild(false);
    Repaint();
}

// The records come from the new map; no sector of the old one stays
// chosen, copied or moving.
void frmUniverseMap::Document_DocumentReset() {
    m_copied.reset();
    // Deselecting silently before Rebuild means no key of the old map is looked up in the new
    // records.
    SelectIndex(-1, true);
    Rebuild(true);
    Repaint();
}

void frmUniverseMap::Document_FileNameChanged(const QString&) {
    UpdateCaption();
}

// Reading a sector replaces its gates, which the links were made from.
void frmUniverseMap::Document_SectorLoaded(const Ptr&) {
    Rebuild(true);
    Repaint();
}

void frmUniverseMap::Document_ObjectAdded(const Ptr& object) {
    Follow(object);
}

void frmUniverseMap::Document_ObjectRemoved(const Ptr& object) {
    Follow(object);
}

void frmUniverseMap::Document_ObjectMoved(const Ptr& object) {
    Follow(object);
}

void frmUniverseMap::Document_ObjectChanged(const Ptr& object) {
    Follow(object);
}

// A change the person made elsewhere selects nothing here: the editor tells
// this window what to select. A call tells of each sector and gate it changed
// once all its changes are made, so the first of its signals rebuilds for all.
void frmUniverseMap::Follow(const Ptr& object) {
    // Example: one call that moves a sector and changes two of its gates sends three signals with
    // the same call number. Only the first rebuilds, because Rebuild stores that number in
    // m_rebuiltCall.
    if ((object->otype() != kSectorType && object->otype() != kGateType) ||
        m_rebuiltCall == m_document->CallNumber())
        return;
    Rebuild(true);
    Repaint();
}

void frmUniverseMap::SelectSector(const GalaxyObjectPtr& object) {
    // Any object maps to the sector that holds it; an object with no sector clears the selection.
    const Ptr sector = mdlCommon::GetSectorOf(object);
    if (!sector) {
        SelectIndex(-1, true);
        Repaint();
        return;
    }
    // Selecting the sector that is already selected does nothing, so the view is not scrolled
    // again.
    if (m_selected >= 0 && m_records[m_selected].Key == sector->Key())
        return;
    const int32_t index = IndexOfKey(sector->Key());
    // A sector without a record leaves the current selection as it is.
    if (index < 0)
        return;
    // Silent, so the editor is not told of the selection it asked for.
    SelectIndex(index, true);
    BringIntoView(index);
    Repaint();
}

void frmUniverseMap::Unload() {
    close();
}

void frmUniverseMap::closeEvent(QCloseEvent* event) {
    event->accept();
    // A second close neither saves the options nor tells the editor again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    UniverseMapOptions options;
    options.showGrid = m_showGrid;
    options.showNames = m_showNames;
    options.Save();
    m_events.OnClose();
    deleteLater();
}

// ---- records

clsGalaxyParser* frmUniverseMap::Parser() const {
    return m_document ? m_document->parser().get() : nullptr;
}

bool frmUniverseMap::Good() const {
    return m_document && m_document->Good();
}

// Records hold only keys, so the sector is looked up in the parser on each call; an index out of
// range or a missing parser gives null.
frmUniverseMap::Ptr frmUniverseMap::SectorOf(int32_t index) const {
    if (!Parser() || index < 0 || index >= static_cast<int32_t>(m_records.size()))
        return nullptr;
    return Parser()->Sectors.find(m_records[static_cast<size_t>(index)].Key);
}

QSize frmUniverseMap::MeasureText(const QString& text) const {
    return m_surface->TextSize(text);
}

void frmUniverseMap::Rebuild(bool silent) {
    if (!Parser())
        return;
    // The selection is kept by key because the new records may come in another order; a sector
    // that is gone leaves nothing selected.
    const QString selected = m_selected >= 0 && m_selected < static_cast<int32_t>(m_records.size())
                                 ? m_records[static_cast<size_t>(m_selected)].Key
                                 : QString();
    // Storing the call number lets Follow skip the remaining signals of the same document call.
    m_rebuiltCall = m_document->CallNumber();
    m_records = UniverseMapLayout::FillRecords(*Parser());
    // A move in progress is dropped, because its index belongs to the old records.
    m_moving = -1;
    m_selected = selected.isEmpty() ? -1 : IndexOfKey(selected);
    UpdateCaption();
    // The layout places the new records and gets text sizes through MeasureText, so names are
    // measured with the surface that draws them.
    m_layout.Rebuild(*Parser(), m_records, m_showNames,
                     [this](const QString& text) { return MeasureText(text); });
    // Called even for -1 so the status panels follow; when not silent, the editor hears of the
    // kept selection.
    SelectIndex(m_selected, silent);
}

void frmUniverseMap::UpdateCaption() {
    QString caption = QStringLiteral("Universe Map");
    // Example: a FileName of "a.xml" gives "Universe Map [a.xml]", and an empty one gives plain
    // "Universe Map".
    if (Parser() && !Parser()->FileName.isEmpty())
        caption += QStringLiteral(" [") + Parser()->FileName + QLatin1Char(']');
    setWindowTitle(caption);
}

void frmUniverseMap::SelectIndex(int32_t index, bool silent) {
    m_selected = index;
    // Panel 1 is left alone, since it shows the mouse cell and not the selection.
    if (index < 0) {
        m_panels[1]->SetText(QString());
        m_panels[2]->SetText(QString());
        return;
    }
    // The editor is told before the panels change. The index is then checked against the records,
    // so an index past the end updates no panel.
    if (!silent)
        m_events.OnSectorClick(SectorOf(index));
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_records.size()))
        return;
    const UniverseSectorRecord& record = m_records[static_cast<size_t>(m_selected)];
    m_panels[1]->SetText(mdlCommon::GetArrayString(mdlZorvConst::RaceNames, record.race));
    // Example: a sector named "Vega" in cell 3, 4 shows "Vega (3, 4)".
    m_panels[2]->SetText(record.name + QStringLiteral(" (") + QString::number(record.x) +
                         QStringLiteral(", ") + QString::number(record.y) + QLatin1Char(')'));
}

void frmUniverseMap::BringIntoView(int32_t index) {
    const QRect cell = m_records[static_cast<size_t>(index)].cell;
    // A record without a cell can't be scrolled to.
    if (cell.isNull())
        return;
    QPointF pan = m_layout.Pan();
    // Cells are in layout coordinates; adding the pan gives their place in the map area.
    const double left = cell.left() + pan.x();
    const double top = cell.top() + pan.y();
    const QSize area = Map->size();
    const int width = m_layout.CellWidth();
    const int height = m_layout.CellHeight();
    // On each axis where the cell is partly outside, the pan centres it. Example: area width 400,
    // cell width 40, cell left 500 and pan 0 give a new pan of 0-500+200-20 = -320. The cell then
    // sits at 180..220 on screen.
    if (left < 0 || left + width > area.width())
        pan.setX(pan.x() - left + area.width() / 2.0 - width / 2.0);
    if (top < 0 || top + height > area.height())
        pan.setY(pan.y() - top + area.height() / 2.0 - height / 2.0);
    if (pan != m_layout.Pan()) {
        m_layout.SetPan(pan);
        Repaint();
    }
}

int32_t frmUniverseMap::PickAt(QPoint cell) const {
    // Repeated clicks on one cell cycle through its sectors. With records {3, 7, 9} there and 7
    // selected, the pick is 9; with 9 selected it wraps to 3; with none of them selected it is 3.
    const std::vector<int32_t>& here = m_layout.RecordsAt(cell);
    if (here.empty())
        return -1;
    const auto selected = std::find(here.begin(), here.end(), m_selected);
    if (selected == here.end() || selected + 1 == here.end())
        return here.front();
    return *(selected + 1);
}

int32_t frmUniverseMap::IndexOfKey(const QString& key) const {
    // Linear search: the first record with the key wins, and -1 means none.
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].Key == key)
            return static_cast<int32_t>(i);
    return -1;
}

QPoint frmUniverseMap::MouseCell() const {
    return m_layout.CellAt(QPointF(m_lastMouse));
}

QString frmUniverseMap::PanelText(int panel) const {
    // Panels are numbered from 1; a number outside 1..3 makes at() throw std::out_of_range.
    return m_panels.at(static_cast<size_t>(panel - 1))->Text();
}

// ---- painting

void frmUniverseMap::Repaint() {
    Map->update();
}

void frmUniverseMap::PaintMap(QPaintDevice& target, QSize size) {
    // The scene holds pointers into this window's members and lives only for this paint.
    UniverseMapScene scene;
    scene.layout = &m_layout;
    scene.records = &m_records;
    scene.area = size;
    scene.selected = m_selected;
    scene.moving = m_moving;
    scene.mouse = m_lastMouse;
    scene.showGrid = m_showGrid;
    m_surface->Paint(target, size, UniverseMapRenderer::kBackground,
                     [&](QPainter& painter) { m_renderer->Draw(painter, scene); });
}

// ---- mouse and keys

void frmUniverseMap::Map_MouseDown(Qt::MouseButton button, float x, float y) {
    // Other buttons are ignored.
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const QPointF pan = m_layout.Pan();
    // The anchor is the pressed point in layout coordinates (screen minus pan), so a drag keeps
    // that point under the mouse; a coordinate that can't be rounded counts as 0.
    m_dragAnchor =
        QPoint(mapmath::Round(x - pan.x()).value_or(0), mapmath::Round(y - pan.y()).value_or(0));
    const int32_t index = PickAt(m_layout.CellAt(QPointF(x, y)));
    // A right press always sets the selection, even to none on an empty cell, so the popup acts on
    // what was clicked. A left press on an empty cell keeps the selection and only starts a pan.
    if (button == Qt::RightButton || index >= 0)
        SelectIndex(index, false);
    Repaint();
}

void frmUniverseMap::Map_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                   float x, float y) {
    // A coordinate that can't be rounded keeps the previous value.
    m_lastMouse = QPoint(mapmath::Round(x).value_or(m_lastMouse.x()),
                         mapmath::Round(y).value_or(m_lastMouse.y()));
    const bool left = buttons & Qt::LeftButton;
    const bool alt = modifiers & Qt::AltModifier;
    if (left && !alt) {
        const QPointF pan = m_layout.Pan();
        // Example: anchor (100, 50), pan (0, 0) and the mouse now at (130, 60) give a step of (30,
        // 10). The pan becomes (30, 10), and the pressed point is under the mouse again; rounding
        // keeps the pan on whole pixels.
        const QPointF step = QPointF(m_lastMouse) - (QPointF(m_dragAnchor) + pan);
        m_layout.SetPan(pan + QPointF(std::nearbyint(step.x()), std::nearbyint(step.y())));
    }
    // With Alt held, the sector under the mouse is picked once and stays the moving one until
    // FinishMove.
    if (left && alt && m_moving < 0)
        m_moving = m_layout.FindSectorIndex(MouseCell().x(), MouseCell().y());
    if (left)
        Repaint();
    const QPoint cell = MouseCell();
    // Panel 1 follows the cell under the mouse on every move, whether a button is pressed or not.
    m_panels[0]->SetText(QStringLiteral("X: ") + QString::number(cell.x()) +
                         QStringLiteral(", Y: ") + QString::number(cell.y()));
}

void frmUniverseMap::Map_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                                 float y) {
    // Releasing the left button always ends a move; another button ends it only when Alt is
    // already up, as Map_KeyUp does for the key.
    if (button == Qt::LeftButton || !(modifiers & Qt::AltModifier))
        FinishMove();
    if (button == Qt::RightButton) {
        // The release point becomes the mouse position that MouseCell and the menu's enabling
        // read.
        m_lastMouse = QPoint(mapmath::Round(x).value_or(0), mapmath::Round(y).value_or(0));
        UpdatePopupMenu();
        PopupRunner(*mnuPopup, Map->mapToGlobal(m_lastMouse));
    }
}

void frmUniverseMap::Map_KeyUp(Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::AltModifier))
        FinishMove();
}

void frmUniverseMap::Map_DblClick() {
    // Uses the layout's sector at the mouse cell, not the one PickAt would cycle to.
    const int32_t index = m_layout.FindSectorIndex(MouseCell().x(), MouseCell().y());
    if (index >= 0)
        m_events.OnDisplaySector(SectorOf(index));
}

void frmUniverseMap::keyPressEvent(QKeyEvent* event) {
    const int code = MapKeys::KeyCode(event->key(), event->modifiers());
    // Keys that MapKeys doesn't map get QWidget's default handling.
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyDown(code, event->modifiers() & Qt::ShiftModifier);
}

void frmUniverseMap::Form_KeyDown(int keyCode, bool shift) {
    // Without Shift an arrow steps the selection. With Shift it pans by kShiftPan, and the offset
    // moves the map against the key: Left adds 20 to the pan's x.
    auto arrow = [&](Direction direction, float dx, float dy) {
        if (!shift) {
            StepSelection(direction);
            return;
        }
        m_layout.SetPan(m_layout.Pan() + QPointF(dx, dy));
        Repaint();
    };
    switch (keyCode) {
    case MapKeys::kEnter:
        if (m_selected >= 0)
            m_events.OnDisplaySector(SectorOf(m_selected));
        break;
    case MapKeys::kLeft:
        arrow(Direction::Left, kShiftPan, 0);
        break;
    case MapKeys::kUp:
        arrow(Direction::Up, 0, kShiftPan);
        break;
    case MapKeys::kRight:
        arrow(Direction::Right, -kShiftPan, 0);
        break;
    case MapKeys::kDown:
        arrow(Direction::Down, 0, -kShiftPan);
        break;
    case MapKeys::kDelete:
        RemoveSector();
        break;
    default:
        break;
    }
}

// Two sectors in one cell are stepped through in index order first.
void frmUniverseMap::StepSelection(Direction direction) {
    // With nothing selected, the first step picks record 0 whatever the direction.
    if (m_selected < 0) {
        if (m_records.empty())
            return;
        m_selected = 0;
        BringIntoView(0);
        Repaint();
        return;
    }
    const UniverseSectorRecord& selected = m_records[static_cast<size_t>(m_selected)];
    // Right and Down count up on the grid; Left and Right move along the row, Up and Down along
    // the column.
    const bool forward = direction == Direction::Right || direction == Direction::Down;
    const bool across = direction == Direction::Left || direction == Direction::Right;
    int32_t target = -1;
    const std::vector<int32_t>& here = m_layout.RecordsAt(QPoint(selected.x, selected.y));
    const auto self = std::find(here.begin(), here.end(), m_selected);
    // Sectors that share the selected cell are stepped through first, in the layout's order for
    // that cell.
    if (forward && self != here.end() && self + 1 != here.end())
        target = *(self + 1);
    else if (!forward && self != here.end() && self != here.begin())
        target = *(self - 1);
    if (target < 0) {
        const int step = forward ? 1 : -1;
        const QPoint neighbour(selected.x + (across ? step : 0), selected.y + (across ? 0 : step));
        target = m_layout.FindSectorIndex(neighbour.x(), neighbour.y());
        if (target < 0) {
            // The nearest sector beyond the empty neighbour in the same row or column.
            const int32_t from = across ? neighbour.x() : neighbour.y();
            // Example: the selection is at (2, 5), Right is pressed, (3, 5) is empty and row 5 has
            // sectors at x 1, 6 and 9. From is 3, the smallest x above it is 6, and the target is
            // the sector at (6, 5).
            std::optional<int32_t> best;
            for (const UniverseSectorRecord& record : m_records) {
                if ((across ? record.y != selected.y : record.x != selected.x))
                    continue;
                const int32_t at = across ? record.x : record.y;
                if ((forward ? at > from : at < from) &&
                    (!best || (forward ? at < *best : at > *best)))
                    best = at;
            }
            if (best)
                target = across ? m_layout.FindSectorIndex(*best, selected.y)
                                : m_layout.FindSectorIndex(selected.x, *best);
        }
    }
    // If there is no sector further that way, the selection stays as it is.
    if (target < 0 || target == m_selected)
        return;
    // Not silent: the editor is told, and then the view scrolls to the new sector.
    SelectIndex(target, false);
    Repaint();
    BringIntoView(target);
}

// ---- commands

// A cell off the grid is told; a taken one is passed over.
bool frmUniverseMap::MayTake(QPoint cell, const Ptr& sector) {
    // CheckSectorCell judges the cell for the given sector; only Free allows the change.
    switch (m_document->CheckSectorCell(cell.x(), cell.y(), sector)) {
    case GalaxyDocument::Cell::Free:
        return true;
    case GalaxyDocument::Cell::OffGrid:
        m_prompts.tell(m_document->LastError(), PromptIcon::Exclamation);
        return false;
    case GalaxyDocument::Cell::Taken:
        break;
    }
    return false;
}

void frmUniverseMap::ShowError(const QString& text) {
    m_prompts.tell(text, PromptIcon::Critical);
}

void frmUniverseMap::UpdatePopupMenu() {
    // The cell under the mouse decides the items: an empty cell allows Add and Paste, a taken one
    // Remove and Copy. Without a good document, only the two check items still work.
    const bool good = Good();
    const bool empty = m_layout.RecordsAt(MouseCell()).empty();
    mnuPopupAddSec->setEnabled(empty && good);
    // Remove acts on the selection, which the right press has just set to the sector clicked.
    mnuPopupRemoveSec->setEnabled(!mnuPopupAddSec->isEnabled() && good);
    mnuPopCopy->setEnabled(!empty && good);
    mnuPopPaste->setEnabled(m_copied && empty && good);
    mnuPopNames->setChecked(m_showNames);
    mnuPopupGrid->setChecked(m_showGrid);
}

void frmUniverseMap::mnuPopupAddSec_Click() {
    AddSector();
}

void frmUniverseMap::mnuPopupRemoveSec_Click() {
    RemoveSector();
}

void frmUniverseMap::mnuPopCopy_Click() {
    const int32_t index = m_layout.FindSectorIndex(MouseCell().x(), MouseCell().y());
    // Copy keeps the sector itself; Paste checks that it is still in the document.
    if (index >= 0)
        m_copied = SectorOf(index);
}

void frmUniverseMap::mnuPopPaste_Click() {
    PasteSector();
}

void frmUniverseMap::mnuPopNames_Click() {
    m_showNames = !m_showNames;
    // Names change the layout, so the records are rebuilt, and the editor is told of the selection
    // again.
    Rebuild(false);
    Repaint();
}

void frmUniverseMap::mnuPopupGrid_Click() {
    m_showGrid = !m_showGrid;
    Repaint();
}

// The cell is checked before anything is made.
void frmUniverseMap::AddSector() {
    const QPoint cell = MouseCell();
    if (!Good() || !MayTake(cell))
        return;
    // The new sector has no parent and gets its type before the document adds it at the cell; a
    // failed add is taken back.
    const Ptr sector = Parser()->NewGalObject(nullptr);
    sector->Setotype(kSectorType);
    if (!m_document->AddNewObject(
            sector, GalaxyDocument::Failed::TakeBack,
            {{QStringLiteral("x"), cell.x()}, {QStringLiteral("y"), cell.y()}})) {
        ShowError(m_document->LastError());
        return;
    }
    // The key is found only if the document's signal has already rebuilt the records; otherwise
    // the selection clears.
    SelectIndex(IndexOfKey(sector->Key()), false);
    Repaint();
}

void frmUniverseMap::RemoveSector() {
    // Removal works on the selection, not on the cell under the mouse.
    const int32_t index = m_selected;
    const Ptr sector = SectorOf(index);
    if (!sector || !m_document)
        return;
    const QString question = QStringLiteral("Do you really want to remove sector ") +
                             Parser()->GetObjectName(sector) + QStringLiteral(" (") +
                             Parser()->GetObjectID(sector) + QStringLiteral(") ?");
    if (!m_prompts.confirm(question))
        return;
    // The outcome is judged by Contains rather than by the return value, so a failed delete still
    // shows its error first.
    if (!m_document->DeleteObject(sector))
        ShowError(QStringLiteral("Error deleting object:\n") + m_document->LastError());
    // A delete that failed half way still took the sector out of the map.
    if (m_document->Contains(sector))
        return;
    if (m_copied == sector)
        m_copied.reset();
    // The sector that now stands in its place is the selection.
    if (index < static_cast<int32_t>(m_records.size()))
        SelectIndex(index, false);
    // When the old index is past the end of the records, no new selection is made.
    Repaint();
}

void frmUniverseMap::PasteSector() {
    const QPoint cell = MouseCell();
    // The copied sector must still be in the document and the target cell free. The paste has no
    // parent, takes the mouse cell and is taken back on failure.
    if (!Good() || !m_copied || !MayTake(cell) || !m_document->Contains(m_copied))
        return;
    if (!m_document->PasteObject(
            m_copied, nullptr, GalaxyDocument::Failed::TakeBack,
            {{QStringLiteral("x"), cell.x()}, {QStringLiteral("y"), cell.y()}}))
        ShowError(m_document->LastError());
}

void frmUniverseMap::FinishMove() {
    if (m_moving < 0)
        return;
    // The sector drops into the cell under the mouse at release.
    const QPoint target = MouseCell();
    const Ptr sector = SectorOf(m_moving);
    // Cleared before the document call, so the rebuild its signals cause, or a second release,
    // finds no move in progress.
    m_moving = -1;
    // A taken or off-grid cell leaves the sector where it was.
    if (sector && MayTake(target, sector) &&
        !m_document->MoveSector(sector, target.x(), target.y()))
        ShowError(m_document->LastError());
    Repaint();
}
