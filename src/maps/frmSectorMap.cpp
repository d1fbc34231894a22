/*
 * Window showing the objects of one sector of a galaxy document as a zoomable, pannable map. It
 * keeps one record per shown object in m_records, and m_selected indexes into that vector. The
 * Document_* handlers keep the records in step with the document as objects are added, changed,
 * moved or removed. Alt-dragging the selected object changes only its record and marks it moved;
 * UpdateCoordinates later writes the marked records back through the document, and m_modified
 * tracks whether such moves are pending. Each paint builds a scene from the window's members for
 * SectorMapRenderer, while toolbar buttons, option boxes, keys and a popup menu drive the same
 * state.
 */
#include "maps/frmSectorMap.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"
#include "galaxy/GalaxyDocument.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "maps/MapArea.h"
#include "maps/MapKeys.h"
#include "maps/MapMath.h"
#include "maps/MapSurface.h"
#include "maps/MapWindowSurface.h"
#include "maps/SectorMapLabels.h"
#include "maps/SectorMapOptions.h"
#include "maps/SectorMapRecords.h"
#include "maps/SectorMapRenderer.h"
#include "maps/SectorMapTexts.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <unordered_set>

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

namespace {

// Used as the title of every prompt the window shows through m_prompts.
const QString kTitle = QStringLiteral("Ruvaze Rezivo - Sector Map");
const QString kUnloadQuestion = QStringLiteral(
    "You have modified object coordinates.\n\nDo you want to update them in Ruvaze Rezivo?");
// One notch of a standard wheel reports an angle delta of 120, so Map_Wheel zooms one step per 120
// gathered.
constexpr int kNotch = 120;

// Rounds each coordinate with mapmath::Round; if either one gives no value, the whole fallback is
// returned, so x and y are never mixed from two points.
QPoint RoundPoint(const QPointF& point, const QPoint& fallback) {
    const auto x = mapmath::Round(point.x());
    const auto y = mapmath::Round(point.y());
    return x && y ? QPoint(*x, *y) : fallback;
}

// -v for a world coordinate; -INT32_MIN does not fit and takes the largest.
int32_t Negated(int32_t value) {
    // Records and pressed points keep Y and Z negated, and this turns them back into world values,
    // e.g. a stored 250 becomes -250.
    return value == INT32_MIN ? INT32_MAX : -value;
}

} // namespace

// Order matters: BuildControls must create Map before its size sets the view's scale, and
// LoadSettings must check the boxes before the Update* calls copy them into members.
frmSectorMap::frmSectorMap(SectorMapEvents& events, QWidget* parent, QSize screen)
    : QWidget(parent, Qt::Window), m_events(events), m_prompts(kTitle, this) {
    setObjectName(QStringLiteral("frmSectorMap"));
    BuildControls();
    BuildPopupMenu();
    // The surface is told the background and selection colours the renderer uses.
    m_surface = CreateMapSurface(screen, SectorMapRenderer::kBackground,
                                 SectorMapRenderer::kSelected, this);
    m_renderer = std::make_unique<SectorMapRenderer>(*m_surface);
    // The base scale is the map's real height against its design height, so a larger window shows
    // the same area larger.
    m_view.SetBaseScale(Map->height(), kDesignMapSize.height());
    m_view.SetAreaSize(Map->size());
    LoadSettings();
    UpdateLabelMask();
    UpdateUnits();
    UpdateViewAxis();
    UpdateAutoSync();
    UpdateZoomStatus();
    // Disables the update button and writes the caption before any move is made.
    SetModified(false);
    // The map's keys act as soon as the window opens.
    Map->setFocus();
}

frmSectorMap::~frmSectorMap() = default;

void frmSectorMap::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    MainToolbar = new QToolBar(this);
    MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
    MainToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Every toolbar action passes its own key string to MainToolbar_ButtonClick, which selects the
    // command by that key.
    auto button = [this](const QString& name, const QString& caption, const QString& key,
                         const QString& tip) {
        QAction* action = MainToolbar->addAction(caption);
        action->setObjectName(name);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, [this, key] { MainToolbar_ButtonClick(key); });
        return action;
    };
    btnSync = button(QStringLiteral("btnSync"), QStringLiteral("Sync with GE"),
                     QStringLiteral("sync"), QStringLiteral("Synchronize map with Ruvaze Rezivo"));
    btnUpdate =
        button(QStringLiteral("btnUpdate"), QStringLiteral("Update coords"),
               QStringLiteral("update"), QStringLiteral("Update coordinates in Ruvaze Rezivo"));
    MainToolbar->addSeparator();
    btnTop = button(QStringLiteral("btnTop"), QStringLiteral("Top"), QStringLiteral("top"),
                    QStringLiteral("View from top"));
    btnSide = button(QStringLiteral("btnSide"), QStringLiteral("Side"), QStringLiteral("side"),
                     QStringLiteral("View from side"));
    // Both are plain checkable actions without a group; MainToolbar_ButtonClick and LoadSettings
    // keep exactly one of them checked.
    btnTop->setCheckable(true);
    btnSide->setCheckable(true);
    MainToolbar->addSeparator();
    btnCenter = button(QStringLiteral("btnCenter"), QStringLiteral("Center map"),
                       QStringLiteral("center"), QStringLiteral("Center on map origin"));
    btnCenterObj = button(QStringLiteral("btnCenterObj"), QStringLiteral("Center obj"),
                          QStringLiteral("centerobj"), QStringLiteral("Center on selected object"));
    layout->addWidget(MainToolbar);

    auto* options = new QHBoxLayout;
    options->setContentsMargins(4, 0, 4, 0);
    chkAutoSync = new QCheckBox(QStringLiteral("Auto sync with GE"), this);
    chkAutoSync->setObjectName(QStringLiteral("chkAutoSync"));
    chkAutoSync->setToolTip(
        QStringLiteral("Automatically change sector according to Ruvaze Rezivo"));
    connect(chkAutoSync, &QCheckBox::clicked, this, &frmSectorMap::UpdateAutoSync);
    options->addWidget(chkAutoSync);

    auto* labels = new QGroupBox(QStringLiteral("Labels"), this);
    labels->setObjectName(QStringLiteral("Frame1"));
    auto* labelsLayout = new QHBoxLayout(labels);
    const QString labelCaptions[] = {QStringLiteral("ID"), QStringLiteral("Name")};
    const QString labelTips[] = {QStringLiteral("Show IDs of objects"),
                                 QStringLiteral("Show names of objects")};
    // Box i stands for bit i of m_labelBits; the caption and tip arrays need as many entries as
    // chkLabel has.
    for (size_t i = 0; i < chkLabel.size(); ++i) {
        chkLabel[i] = new QCheckBox(labelCaptions[i], labels);
        chkLabel[i]->setObjectName(QStringLiteral("chkLabel") + QString::number(i));
        chkLabel[i]->setToolTip(labelTips[i]);
        connect(chkLabel[i], &QCheckBox::clicked, this, &frmSectorMap::UpdateLabelMask);
        labelsLayout->addWidget(chkLabel[i]);
    }
    options->addWidget(labels);

    auto* units = new QGroupBox(QStringLiteral("Units"), this);
    units->setObjectName(QStringLiteral("Frame2"));
    auto* unitsLayout = new QHBoxLayout(units);
    const QString unitCaptions[] = {QStringLiteral("Meters"), QStringLiteral("Game units"),
                                    QStringLiteral("Miles")};
    // Button i's index is the value stored in m_units and saved in the options.
    for (size_t i = 0; i < rbUnits.size(); ++i) {
        rbUnits[i] = new QRadioButton(unitCaptions[i], units);
        rbUnits[i]->setObjectName(QStringLiteral("rbUnits") + QString::number(i));
        connect(rbUnits[i], &QRadioButton::clicked, this, &frmSectorMap::UpdateUnits);
        unitsLayout->addWidget(rbUnits[i]);
    }
    options->addWidget(units);
    options->addStretch();
    layout->addLayout(options);

    Map = new MapArea(kDesignMapSize, this);
    Map->setObjectName(QStringLiteral("Map"));
    Map->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    MapArea::Handlers handlers;
    handlers.paint = [this] { PaintMap(*Map, Map->size()); };
    handlers.resize = [this] { Map_Resize(); };
    // Positions reach the handlers as floats, and the handlers round them where they need whole
    // pixels.
    handlers.mouseDown = [this](QMouseEvent& event) {
        Map_MouseDown(event.button(), event.modifiers(), static_cast<float>(event.position().x()),
                      static_cast<float>(event.position().y()));
    };
    handlers.mouseMove = [this](QMouseEvent& event) {
        Map_MouseMove(event.buttons(), event.modifiers(), static_cast<float>(event.position().x()),
                      static_cast<float>(event.position().y()));
    };
    handlers.mouseUp = [this](QMouseEvent& event) {
        Map_MouseUp(event.button(), static_cast<float>(event.position().x()),
                    static_cast<float>(event.position().y()));
    };
    handlers.doubleClick = [this] { Map_DblClick(); };
    handlers.wheel = [this](int delta) { Map_Wheel(delta); };
    Map->SetHandlers(std::move(handlers));
    layout->addWidget(Map, 1);

    Bar = new QStatusBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    // Panel 0 shows the zoom, panel 1 the pointer's coordinates and panel 2 the selected object;
    // only the third stretches.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new ElidedLabel(Bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel") + QString::number(i + 1));
        Bar->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[0]->setMinimumWidth(60);
    m_panels[1]->setMinimumWidth(220);
    layout->addWidget(Bar);
}

void frmSectorMap::BuildPopupMenu() {
    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuPopAddObj = mnuPop->addAction(QStringLiteral("Add object..."));
    mnuPopAddObj->setObjectName(QStringLiteral("mnuPopAddObj"));
    mnuPop->addSeparator();
    mnuPopCopy = mnuPop->addAction(QStringLiteral("Copy"));
    mnuPopCopy->setObjectName(QStringLiteral("mnuPopCopy"));
    mnuPopPaste = mnuPop->addAction(QStringLiteral("Paste"));
    mnuPopPaste->setObjectName(QStringLiteral("mnuPopPaste"));
    mnuPopSep2 = mnuPop->addSeparator();
    mnuPopSep2->setObjectName(QStringLiteral("mnuPopSep2"));
    mnuPopGate = mnuPop->addMenu(QStringLiteral("Gate"));
    mnuPopGate->setObjectName(QStringLiteral("mnuPopGate"));
    mnuPopGateSelect = mnuPopGate->addAction(QStringLiteral("Select"));
    mnuPopGateSelect->setObjectName(QStringLiteral("mnuPopGateSelect"));
    mnuPopGateLink = mnuPopGate->addAction(QStringLiteral("Link with selected..."));
    mnuPopGateLink->setObjectName(QStringLiteral("mnuPopGateLink"));
    mnuPop->addSeparator();
    mnuPopDist = mnuPop->addAction(QStringLiteral("Distance measurement"));
    mnuPopDist->setObjectName(QStringLiteral("mnuPopDist"));
    mnuPopDist->setCheckable(true);
    mnuPop->addSeparator();
    mnuPopDelete = mnuPop->addAction(QStringLiteral("Delete object..."));
    mnuPopDelete->setObjectName(QStringLiteral("mnuPopDelete"));
    connect(mnuPopAddObj, &QAction::triggered, this, &frmSectorMap::mnuPopAddObj_Click);
    connect(mnuPopCopy, &QAction::triggered, this, &frmSectorMap::mnuPopCopy_Click);
    connect(mnuPopPaste, &QAction::triggered, this, &frmSectorMap::mnuPopPaste_Click);
    connect(mnuPopGateSelect, &QAction::triggered, this, &frmSectorMap::mnuPopGateSelect_Click);
    connect(mnuPopGateLink, &QAction::triggered, this, &frmSectorMap::mnuPopGateLink_Click);
    connect(mnuPopDist, &QAction::triggered, this, &frmSectorMap::mnuPopDist_Click);
    connect(mnuPopDelete, &QAction::triggered, this, &frmSectorMap::mnuPopDelete_Click);
    // PopupRunner is a member that can be replaced; by default it runs the menu modally at the
    // global point.
    PopupRunner = [](QMenu& menu, const QPoint& point) { menu.exec(point); };
}

// ---- options

void frmSectorMap::LoadSettings() {
    // Only the controls are set here; the Update* calls in the constructor copy them into the
    // members.
    const SectorMapOptions options = SectorMapOptions::Load();
    for (size_t i = 0; i < chkLabel.size(); ++i)
        chkLabel[i]->setChecked(options.labels & (1 << i));
    // The stored unit is used as an index into rbUnits unchecked, so it must lie within that
    // array.
    rbUnits[options.units]->setChecked(true);
    chkAutoSync->setChecked(options.autoSync);
    // Setting both buttons keeps exactly one view checked.
    btnTop->setChecked(options.topView);
    btnSide->setChecked(!options.topView);
}

// Saves the members rather than the controls, since the Update* handlers have copied every change
// into them.
void frmSectorMap::SaveSettings() const {
    SectorMapOptions options;
    options.labels = m_labelBits;
    options.units = m_units;
    options.autoSync = m_autoSync;
    options.topView = m_topView;
    options.Save();
}

void frmSectorMap::UpdateAutoSync() {
    m_autoSync = chkAutoSync->isChecked();
}

// Bit i is set for each checked box i, e.g. only Name checked gives 2 and both give 3.
void frmSectorMap::UpdateLabelMask() {
    m_labelBits = 0;
    for (size_t i = 0; i < chkLabel.size(); ++i)
        if (chkLabel[i]->isChecked())
            m_labelBits |= 1 << i;
    // A label's size depends on the bits, so every record is measured again before the repaint.
    const auto measure = [this](const QString& text) { return MeasureText(text); };
    for (SectorMapObjectRecord& record : m_records)
        SectorMapLabels::MeasureLabel(record, m_labelBits, measure);
    Repaint();
}

// Takes the first checked button; with none checked m_units keeps its value.
void frmSectorMap::UpdateUnits() {
    for (size_t i = 0; i < rbUnits.size(); ++i) {
        if (rbUnits[i]->isChecked()) {
            m_units = static_cast<int32_t>(i);
            break;
        }
    }
    // The status text is formatted in the chosen unit, so the selected object's status is written
    // again.
    if (m_selected >= 0)
        ShowObjectStatus(m_records[m_selected]);
}

void frmSectorMap::UpdateViewAxis() {
    m_topView = btnTop->isChecked();
    // The top view's vertical axis is Z and the side view's is Y; the label is used for the
    // pointer status and the scene.
    m_axisLabel = m_topView ? QStringLiteral("Z") : QStringLiteral("Y");
    Repaint();
}

// ---- the editor's calls

void frmSectorMap::ShowMap(GalaxyDocument& document, QWidget* owner) {
    // The window gets the document's notifications from here on, through the Document_* handlers.
    ListenTo(document, *this);
    // Reparents only to a new owner; Qt::Window is added again because setParent replaces the
    // window flags.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Window);
    mdlComFunctions::PlaceNewWindow(this);
    show();
}

// Unlike ShowMap, this does not register with the document again or place the window; it brings
// the existing window to the front.
void frmSectorMap::ShowAgain(QWidget* owner) {
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Window);
    show();
    raise();
    activateWindow();
}

// With m_unloading set, closeEvent closes without asking about unwritten moves.
void frmSectorMap::Unload() {
    m_unloading = true;
    close();
}

void frmSectorMap::closeEvent(QCloseEvent* event) {
    // After Form_Unload has run, any later close is accepted so settings are not saved or OnClose
    // sent twice.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Only a close the user starts asks about moves, and Cancel keeps the window open.
    if (!m_unloading && !QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

// The window deletes itself later, after the editor has been told through OnClose.
void frmSectorMap::Form_Unload() {
    m_unloaded = true;
    SaveSettings();
    m_events.OnClose();
    deleteLater();
}

// True allows the window to close; it asks only when moves are pending.
bool frmSectorMap::QueryUnload() {
    if (!m_modified)
        return true;
    return AskToKeepMoves();
}

// Returns false only for Cancel, which leaves the records and the modified state as they were.
bool frmSectorMap::AskToKeepMoves() {
    const PromptAnswer answer =
        m_prompts.ask(kUnloadQuestion, PromptIcon::Question, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Cancel)
        return false;
    if (answer == PromptAnswer::Yes)
        UpdateCoordinates(true);
    else
        // Declined once is not asked again; the moves stay marked, so a
        // later Yes still writes them.
        SetModified(false);
    return true;
}

void frmSectorMap::SelectGalObject(const GalaxyObjectPtr& object) {
    // Loads the object's sector first when it is not the shown one, or when it was read again
    // since it was shown (Loaded differs from m_loadedMark).
    const Ptr sector = mdlCommon::GetSectorOf(object);
    if (sector && (sector != m_sector || sector->Loaded != m_loadedMark)) {
        // After a successful load the second call finds the sector shown and goes on to select;
        // without auto sync nothing happens.
        if (m_autoSync && LoadSector(sector, false))
            SelectGalObject(object);
        return;
    }
    // An object that is already selected returns here, which stops the click SelectIndex reports
    // to the editor from coming back as a new selection.
    if (!object || (m_selected >= 0 && m_records[m_selected].key == object->Key()))
        return;
    const int32_t index = FindRecordIndex(object->Key());
    if (index < 0)
        return;
    SelectIndex(index, false);
    Repaint();
}

// The shown sector's contents were read: show them.
void frmSectorMap::Document_SectorLoaded(const Ptr& sector) {
    // Forced, so the contents show even without auto sync; the keep-moves question can still
    // refuse the reload.
    if (sector == m_sector)
        LoadSector(sector, true);
}

void frmSectorMap::Document_ObjectChanged(const Ptr& object) {
    // The shown sector's name is in the caption, so a change to the sector rewrites it.
    if (object && object == m_sector)
        UpdateCaption();
    if (!ShowsObjectsOf(object))
        return;
    const int32_t index = FindRecordIndex(object->Key());
    // An object without a record gets one only if it now qualifies for one.
    if (index < 0) {
        if (SectorMapRecords::HasRecord(object)) {
            AddRecord(object);
            Repaint();
        }
        return;
    }
    // A record whose object no longer qualifies is removed, and the selection with it if it was
    // that record.
    if (!SectorMapRecords::HasRecord(object)) {
        RemoveRecords({object->Key()});
        Repaint();
        return;
    }
    SectorMapObjectRecord& record = m_records[index];
    // Copied before the record is filled again, so that moved coordinates can be restored from the
    // copy.
    const SectorMapObjectRecord kept = record;
    record = FillRecord(object);
    // Coordinates moved on the map and not written back survive any edit.
    if (kept.moved) {
        record.x = kept.x;
        record.negY = kept.negY;
        record.negZ = kept.negZ;
        record.moved = true;
    }
    if (index == m_selected)
        ShowObjectStatus(record);
    Repaint();
}

void frmSectorMap::Document_ObjectAdded(const Ptr& object) {
    if (!ShowsObjectsOf(object))
        return;
    // AddRecords skips keys that already have records, so a repeated notice adds no duplicates.
    AddRecords(object);
    Repaint();
}

// An object that stays in the shown sector keeps its records, and with them
// coordinates moved on the map; one that left it takes them along.
void frmSectorMap::Document_ObjectMoved(const Ptr& object) {
    // The shown sector moving changes none of its objects' records.
    if (object == m_sector)
        return;
    if (ShowsObjectsOf(object)) {
        // Existing records are kept as they are, with their moves; only new keys get records.
        AddRecords(object);
    } else {
        std::vector<QString> keys;
        SectorMapRecords::CollectKeys(object, keys);
        RemoveRecords(keys);
    }
    Repaint();
}

void frmSectorMap::Document_ObjectRemoved(const Ptr& object) {
    // Without the shown sector nothing is left to show; the selection is cleared silently, so the
    // editor is not told.
    if (object == m_sector) {
        m_sector.reset();
        m_records.clear();
        SelectIndex(-1, true);
        UpdateCaption();
    } else {
        std::vector<QString> keys;
        SectorMapRecords::CollectKeys(object, keys);
        RemoveRecords(keys);
    }
    // A removed chosen gate would otherwise still be offered for linking.
    ForgetGoneObjects();
    // Moves of objects that are gone cannot be written, so with none left the window is no longer
    // modified.
    if (m_modified && !HasMovedRecords())
        SetModified(false);
    Repaint();
}

// Another map: its objects are not the old one's, so nothing of the old
// one stays, moves not written back included (the editor offered them before
// it replaced the map).
void frmSectorMap::Document_DocumentReset() {
    m_records.clear();
    m_chosenGate.reset();
    m_copiedKey.clear();
    SelectIndex(-1, false);
    m_sector.reset();
    SetModified(false);
    Repaint();
}

// ---- records and selection

clsGalaxyParser* frmSectorMap::Parser() const {
    // Null without a document; callers that dereference it rely on a document being present.
    return m_document ? m_document->parser().get() : nullptr;
}

frmSectorMap::Ptr frmSectorMap::ObjectOf(const SectorMapObjectRecord& record) const {
    // Null when there is no parser or when the key no longer names an object.
    return Parser() ? Parser()->objects.find(record.key) : nullptr;
}

// An object below the shown sector, at any depth.
bool frmSectorMap::ShowsObjectsOf(const Ptr& object) const {
    return object && m_sector && object != m_sector && mdlCommon::GetSectorOf(object) == m_sector;
}

bool frmSectorMap::SectorReady() const {
    // Objects may be added or pasted only when this holds: the sector is shown, its contents are
    // read and the document still has it.
    return m_document && m_sector && m_sector->Loaded && m_document->Contains(m_sector);
}

QSize frmSectorMap::MeasureText(const QString& text) const {
    return m_surface->TextSize(text);
}

// Dereferences Parser(), so it may be called only while a document is present.
SectorMapObjectRecord frmSectorMap::FillRecord(const Ptr& object) const {
    return SectorMapRecords::FillRecord(*Parser(), object, m_labelBits,
                                        [this](const QString& text) { return MeasureText(text); });
}

// Returns false when loading is not allowed (no auto sync and not forced) or the user cancels the
// keep-moves question; otherwise true, also for a null sector, which empties the map.
bool frmSectorMap::LoadSector(const Ptr& sector, bool force) {
    if (!m_autoSync && !force)
        return false;
    // Asks only when some moved record still has its object to write to.
    if (m_modified && HasMovedRecords() && !AskToKeepMoves())
        return false;
    // The copied key survives a reload of the same sector but not a change to another one.
    if (sector != m_sector)
        m_copiedKey.clear();
    m_sector = sector;
    // Nothing of the sector is selected yet, so the status names nothing.
    SelectIndex(-1, true);
    m_records.clear();
    if (sector && Parser()) {
        // Remembered so SelectGalObject can tell when this sector's contents were read again.
        m_loadedMark = sector->Loaded;
        m_records =
            SectorMapRecords::Collect(*Parser(), sector, m_labelBits,
                                      [this](const QString& text) { return MeasureText(text); });
    }
    // Any moves were written or declined by now, so none are pending.
    SetModified(false);
    Repaint();
    return true;
}

void frmSectorMap::SelectIndex(int32_t index, bool silent) {
    // Set before the editor is told, so a handler that calls back sees the new selection.
    m_selected = index;
    if (index >= 0) {
        if (!silent)
            m_events.OnObjectClick(ObjectOf(m_records[index]));
        // The handler may have changed the records.
        if (m_selected >= 0 && m_selected < static_cast<int32_t>(m_records.size()))
            ShowObjectStatus(m_records[m_selected]);
    } else {
        // With no selection the object panel is emptied.
        m_panels[2]->SetText(QString());
    }
}

void frmSectorMap::SelectAt(int x, int y) {
    // A click on empty space keeps the current selection.
    const int32_t index = SectorMapLabels::HitTest(m_records, m_view, m_topView, x, y);
    if (index < 0)
        return;
    SelectIndex(index, false);
    Repaint();
}

void frmSectorMap::AddRecord(const Ptr& object) {
    m_records.push_back(FillRecord(object));
}

void frmSectorMap::AddRecords(const Ptr& object) {
    std::vector<QString> keys;
    SectorMapRecords::CollectKeys(object, keys);
    for (const QString& key : keys) {
        const Ptr added = Parser()->objects.find(key);
        if (SectorMapRecords::HasRecord(added) && FindRecordIndex(key) < 0)
            AddRecord(added);
    }
}

void frmSectorMap::RemoveRecords(const std::vector<QString>& keys) {
    const std::unordered_set<QString> gone(keys.begin(), keys.end());
    // Kept by key because erasing shifts indexes: with records A, B, C and C selected at 2,
    // removing A leaves C at index 1.
    const QString selectedKey = m_selected >= 0 ? m_records[m_selected].key : QString();
    std::erase_if(m_records,
                  [&](const SectorMapObjectRecord& record) { return gone.contains(record.key); });
    if (m_selected < 0)
        return;
    // A removed selection is cleared silently; a kept one only gets its new index.
    const int32_t index = gone.contains(selectedKey) ? -1 : FindRecordIndex(selectedKey);
    if (index < 0)
        SelectIndex(-1, true);
    else
        m_selected = index;
}

// Linear search; the first record with the key wins, and -1 means none.
int32_t frmSectorMap::FindRecordIndex(const QString& key) const {
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].key == key)
            return static_cast<int32_t>(i);
    return -1;
}

// Moves of objects that left the map have nothing left to write.
bool frmSectorMap::HasMovedRecords() const {
    return std::any_of(
        m_records.begin(), m_records.end(),
        [this](const SectorMapObjectRecord& record) { return record.moved && ObjectOf(record); });
}

void frmSectorMap::ForgetGoneObjects() {
    // The gate is forgotten once there is no document or the document no longer holds it.
    if (m_chosenGate && !(m_document && m_document->Contains(m_chosenGate)))
        m_chosenGate.reset();
}

// ---- texts

void frmSectorMap::SetModified(bool modified) {
    m_modified = modified;
    // The update button is usable only while moves are pending, and the caption shows the modified
    // state.
    btnUpdate->setEnabled(modified);
    UpdateCaption();
}

void frmSectorMap::UpdateCaption() {
    const QString name = m_sector && Parser() ? Parser()->GetObjectName(m_sector) : QString();
    setWindowTitle(SectorMapTexts::Caption(m_sector != nullptr, name, m_modified));
}

void frmSectorMap::ShowObjectStatus(const SectorMapObjectRecord& record) {
    m_panels[2]->SetText(SectorMapTexts::ObjectStatus(record, m_units));
}

void frmSectorMap::UpdateZoomStatus() {
    m_panels[0]->SetText(m_view.ZoomText());
}

QString frmSectorMap::PanelText(int panel) const {
    // Panels are numbered from 1 here; at() throws for a number outside the panels.
    return m_panels.at(static_cast<size_t>(panel - 1))->Text();
}

// ---- painting and view

void frmSectorMap::Repaint() {
    // Schedules a paint of the map instead of drawing at once, so several calls before it draw
    // once.
    Map->update();
}

void frmSectorMap::Map_Resize() {
    m_view.SetAreaSize(Map->size());
    Repaint();
}

void frmSectorMap::PaintMap(QPaintDevice& target, QSize size) {
    // The view takes the size of the device being painted, which need not be Map.
    m_view.SetAreaSize(size);
    SectorMapScene scene;
    scene.view = &m_view;
    scene.records = &m_records;
    // Without a sector the scene's content keeps its default.
    if (m_sector)
        scene.content = m_sector->Loaded ? SectorMapScene::Content::Objects
                                         : SectorMapScene::Content::NotLoaded;
    scene.selected = m_selected;
    scene.topView = m_topView;
    scene.axisLabel = m_axisLabel;
    scene.labelBits = m_labelBits;
    scene.units = m_units;
    scene.measuring = m_measuring;
    scene.measureOrigin = m_measureOrigin;
    scene.mouse = m_lastMouse;
    // The scene points into this window's members and is used only during this call.
    m_surface->Paint(target, size, SectorMapRenderer::kBackground,
                     [&](QPainter& painter) { m_renderer->Draw(painter, scene); });
}

void frmSectorMap::Zoom(bool zoomIn) {
    // A zoom the view refuses changes neither the status nor the picture.
    if (!m_view.Zoom(zoomIn))
        return;
    UpdateZoomStatus();
    Repaint();
}

void frmSectorMap::Map_Wheel(int delta) {
    // Deltas are gathered until one whole notch is reached, e.g. two of 60 zoom in once, 300 zooms
    // in twice and keeps 60, and -120 zooms out.
    m_wheelRemainder += delta;
    while (std::abs(m_wheelRemainder) >= kNotch) {
        const bool zoomIn = m_wheelRemainder > 0;
        m_wheelRemainder += zoomIn ? -kNotch : kNotch;
        Zoom(zoomIn);
    }
}

void frmSectorMap::CenterView() {
    m_view.SetPan(0, 0);
    Repaint();
}

// Sets the pan to the view centre minus the selected object's current screen position; with
// nothing selected nothing happens.
void frmSectorMap::CenterOnSelected() {
    if (m_selected < 0)
        return;
    const SectorMapObjectRecord& record = m_records[m_selected];
    // V gives the record's vertical coordinate for the current view, Z from the top and Y from the
    // side.
    const QPointF pixel =
        m_view.WorldToScreen(static_cast<float>(record.x), static_cast<float>(record.V(m_topView)));
    const QPoint center = m_view.GetCenter();
    m_view.SetPan(static_cast<float>(center.x() - pixel.x()),
                  static_cast<float>(center.y() - pixel.y()));
    Repaint();
}

// ---- mouse and keys

void frmSectorMap::Map_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y) {
    // Every button records the world point it pressed; adding, pasting and measuring use it.
    m_lastPressed = RoundPoint(m_view.ScreenToWorld(x, y), m_lastPressed);
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // The press's offset from the view centre is kept so that left dragging can pan relative to
    // it.
    m_dragAnchor = RoundPoint(QPointF(x, y) - QPointF(m_view.GetCenter()), m_dragAnchor);
    const QPoint point = RoundPoint(QPointF(x, y), QPoint());
    // Both left and right buttons select, so the popup menu acts on the object under the pointer.
    SelectAt(point.x(), point.y());
}

void frmSectorMap::Map_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x,
                                 float y) {
    const QPoint center = m_view.GetCenter();
    const bool left = buttons & Qt::LeftButton;
    const bool alt = modifiers & Qt::AltModifier;
    bool repaint = false;
    // Left dragging without Alt pans the map by how far the pointer is from the anchor plus the
    // view centre.
    if (left && !alt) {
        m_view.PanBy(x - static_cast<float>(m_dragAnchor.x() + center.x()),
                     y - static_cast<float>(m_dragAnchor.y() + center.y()));
        repaint = true;
    }
    m_lastMouse = RoundPoint(QPointF(x, y), m_lastMouse);
    const QPointF world = m_view.ScreenToWorld(x, y);
    // The pointer's world coordinates are shown on every move, with or without a button pressed.
    m_panels[1]->SetText(SectorMapTexts::PointerStatus(
        static_cast<float>(world.x()), static_cast<float>(world.y()), m_axisLabel, m_units));
    // Left dragging with Alt moves the selected object to the pointer's rounded world point
    // instead of panning.
    if (left && alt && m_selected >= 0) {
        const QPoint moved = RoundPoint(world, QPoint());
        if (!m_modified)
            SetModified(true);
        SectorMapObjectRecord& record = m_records[m_selected];
        record.x = moved.x();
        (m_topView ? record.negZ : record.negY) = moved.y();
        record.moved = true;
        ShowObjectStatus(record);
        repaint = true;
    }
    // While measuring, every move is repainted so the distance line follows the pointer.
    if (repaint || m_measuring)
        Repaint();
}

void frmSectorMap::Map_MouseUp(Qt::MouseButton button, float x, float y) {
    // Right release opens the popup at the release point, after the press has already selected.
    if (button == Qt::RightButton) {
        const QPoint point = RoundPoint(QPointF(x, y), QPoint());
        ShowPopupMenu(point.x(), point.y());
    } else if (button == Qt::MiddleButton) {
        // Middle release toggles measuring, starting from the point just pressed.
        mnuPopDist_Click();
    }
}

void frmSectorMap::Map_DblClick() {
    // The handler gets no position, so the last pointer position from MouseMove is tested.
    const int32_t index =
        SectorMapLabels::HitTest(m_records, m_view, m_topView, m_lastMouse.x(), m_lastMouse.y());
    if (index >= 0)
        m_events.OnShowObject(ObjectOf(m_records[index]));
}

// A wheel notch over any part of the window zooms, as one over the map does.
void frmSectorMap::wheelEvent(QWheelEvent* event) {
    Map_Wheel(event->angleDelta().y());
    event->accept();
}

void frmSectorMap::keyPressEvent(QKeyEvent* event) {
    // Code 0 means the key is not one of the map's keys, and Qt handles it as usual.
    const int code = MapKeys::KeyCode(event->key(), event->modifiers());
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyDown(code);
}

void frmSectorMap::Form_KeyDown(int keyCode) {
    switch (keyCode) {
    case MapKeys::kEnter:
        if (m_selected >= 0)
            m_events.OnShowObject(ObjectOf(m_records[m_selected]));
        break;
    // Arrow keys pan by 10 pixels against the key's direction, e.g. Left adds 10 to the horizontal
    // pan.
    case MapKeys::kLeft:
        m_view.PanBy(10, 0);
        Repaint();
        break;
    case MapKeys::kUp:
        m_view.PanBy(0, 10);
        Repaint();
        break;
    case MapKeys::kRight:
        m_view.PanBy(-10, 0);
        Repaint();
        break;
    case MapKeys::kDown:
        m_view.PanBy(0, -10);
        Repaint();
        break;
    case MapKeys::kDelete:
        DeleteSelectedObject();
        break;
    case MapKeys::kAdd:
        Zoom(true);
        break;
    case MapKeys::kSubtract:
        Zoom(false);
        break;
    default:
        break;
    }
}

void frmSectorMap::MainToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("sync")) {
        SyncWithEditor();
    } else if (key == QLatin1String("update")) {
        UpdateCoordinates(false);
    } else if (key == QLatin1String("top") || key == QLatin1String("side")) {
        // Keeps exactly one of Top and Side checked before the axis is updated.
        const bool top = key == QLatin1String("top");
        btnTop->setChecked(top);
        btnSide->setChecked(!top);
        UpdateViewAxis();
    } else if (key == QLatin1String("center")) {
        CenterView();
    } else if (key == QLatin1String("centerobj")) {
        CenterOnSelected();
    }
}

// ---- commands

void frmSectorMap::SyncWithEditor() {
    // The editor names its current object; its sector is loaded by force, and a null sector
    // empties the map.
    const Ptr object = m_events.OnNeedSync();
    if (object && LoadSector(mdlCommon::GetSectorOf(object), true))
        SelectGalObject(object);
}

void frmSectorMap::UpdateCoordinates(bool noQuestion) {
    // Writes nothing without a shown sector and a document.
    if (!m_sector || !m_document)
        return;
    if (!noQuestion && !m_prompts.confirm(QStringLiteral(
                           "Do you want to update coordinates of objects in Ruvaze Rezivo?")))
        return;
    std::vector<GalaxyDocument::MovedPosition> moves;
    // Only moved records whose objects still exist are written, with Y and Z turned back from
    // their stored negated values.
    for (const SectorMapObjectRecord& record : m_records)
        if (record.moved)
            if (const Ptr object = ObjectOf(record))
                moves.push_back({object, record.x, Negated(record.negY), Negated(record.negZ)});
    // The document tells this window of each change; the moved marks keep
    // the records' values meanwhile.
    m_document->WriteBackPositions(moves);
    // Every mark is cleared, so records whose objects were gone are no longer counted as moves.
    for (SectorMapObjectRecord& record : m_records)
        record.moved = false;
    SetModified(false);
}

void frmSectorMap::ShowPopupMenu(int x, int y) {
    // Menu items are enabled for the current state just before the menu is shown.
    UpdatePopupMenu();
    // The popup runs at the global position of the clicked map point.
    PopupRunner(*mnuPop, Map->mapToGlobal(QPoint(x, y)));
}

void frmSectorMap::UpdatePopupMenu() {
    const bool selected = m_selected >= 0;
    const bool shown = m_sector != nullptr;
    mnuPopDist->setChecked(m_measuring);
    mnuPopDelete->setEnabled(shown && selected);
    // Objects made in a sector whose contents were not read would be lost
    // when they are read.
    mnuPopAddObj->setEnabled(SectorReady());
    mnuPopCopy->setEnabled(selected);
    mnuPopPaste->setEnabled(!m_copiedKey.isEmpty() && SectorReady());
    // Only a selected gate shows the Gate menu and the separator above it.
    const bool gate = shown && selected && m_records[m_selected].type == SectorMapLabels::kGateType;
    mnuPopGate->menuAction()->setVisible(gate);
    mnuPopSep2->setVisible(gate);
    // Linking needs a gate chosen earlier with Gate, Select.
    mnuPopGateLink->setEnabled(m_chosenGate != nullptr);
}

void frmSectorMap::mnuPopAddObj_Click() {
    CreateObject();
}

void frmSectorMap::mnuPopCopy_Click() {
    // Only the key is kept, so pasting looks the object up again and does nothing once it is gone.
    if (m_selected >= 0)
        m_copiedKey = m_records[m_selected].key;
}

void frmSectorMap::mnuPopPaste_Click() {
    PasteObject();
}

void frmSectorMap::mnuPopGateSelect_Click() {
    // The chosen gate is the first of a link; a later selection is the second.
    if (m_selected >= 0)
        m_chosenGate = ObjectOf(m_records[m_selected]);
}

void frmSectorMap::mnuPopGateLink_Click() {
    LinkGates();
}

void frmSectorMap::mnuPopDist_Click() {
    m_measuring = !m_measuring;
    // Measuring starts at the world point pressed last.
    if (m_measuring)
        m_measureOrigin = m_lastPressed;
    Repaint();
}

void frmSectorMap::mnuPopDelete_Click() {
    DeleteSelectedObject();
}

void frmSectorMap::ShowError(const QString& text) {
    m_prompts.tell(text, PromptIcon::Critical);
}

// Position for a new or pasted object: x and, by view, z or y taken from the last pressed point
// with its vertical value negated back.
GalaxyDocument::Values frmSectorMap::PressedPoint() const {
    return {{QStringLiteral("x"), m_lastPressed.x()},
            {m_topView ? QStringLiteral("z") : QStringLiteral("y"), Negated(m_lastPressed.y())}};
}

void frmSectorMap::CreateObject() {
    if (!SectorReady())
        return;
    // The parser makes the new object for the shown sector; the dialog fills it before the
    // document adds it.
    const Ptr object = Parser()->NewGalObject(m_sector);
    {
        // The dialog lives only in this block, so it is gone before the document adds the object.
        frmNewGalObject dialog(this);
        dialog.NewObject(*Parser(), object, true, true, this);
        // Any other result leaves without adding the object to the document.
        if (dialog.ModalResult != 1)
            return;
    }
    if (!m_document->AddNewObject(object, GalaxyDocument::Failed::TakeBack, PressedPoint())) {
        ShowError(m_document->LastError());
        return;
    }
    // The new record is the selection, named in the status; the click tells
    // the editor.
    SelectIndex(FindRecordIndex(object->Key()), false);
    Repaint();
}

void frmSectorMap::PasteObject() {
    if (!SectorReady())
        return;
    // Looked up by the copied key, so an object deleted since copying gives nothing to paste.
    const Ptr copied = Parser()->objects.find(m_copiedKey);
    if (!copied)
        return;
    const Ptr copy =
        m_document->PasteObject(copied, nullptr, GalaxyDocument::Failed::TakeBack, PressedPoint());
    if (!copy) {
        ShowError(m_document->LastError());
        return;
    }
    // The copy's record becomes the selection, and the editor is told of it as of a click.
    SelectIndex(FindRecordIndex(copy->Key()), false);
    Repaint();
}

void frmSectorMap::DeleteSelectedObject() {
    // Nothing is deleted without a selection or a document, or when the selected record's object
    // is gone.
    if (m_selected < 0 || !m_document)
        return;
    const Ptr object = ObjectOf(m_records[m_selected]);
    if (!object)
        return;
    const QString question = QStringLiteral("Do you really want to delete selected object ") +
                             Parser()->GetObjectName(object) + QStringLiteral(" (") +
                             Parser()->GetObjectID(object) + QStringLiteral(") ?");
    if (!m_prompts.confirm(question))
        return;
    // The document's news takes the records away, also of a delete that
    // failed half way but took the object out of the map.
    if (!m_document->DeleteObject(object))
        ShowError(QStringLiteral("Error deleting object: \n") + m_document->LastError());
    Repaint();
}

void frmSectorMap::LinkGates() {
    // A chosen gate that has left the document is dropped first.
    ForgetGoneObjects();
    if (!m_chosenGate || m_selected < 0)
        return;
    const Ptr first = m_chosenGate;
    // The question names the first gate's sector, so a gate without one cannot be linked.
    const Ptr firstSector = mdlCommon::GetSectorOf(first);
    if (!firstSector) {
        ShowError(QStringLiteral("Previously selected gate does not have parent!"));
        return;
    }
    const QString question =
        QStringLiteral("Do you want to cross-link the gates or just to link this gate to the "
                       "previously selected one?\nPreviously selected gate: ") +
        Parser()->GetObjectName(firstSector) + QStringLiteral(", GID = ") +
        QString::number(first->NamedProperty(QStringLiteral("gid"))) +
        QStringLiteral("\n\nPress Yes to cross-link the gates.\nPress No to make one way "
                       "connection.");
    const PromptAnswer answer =
        m_prompts.ask(question, PromptIcon::Question, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Cancel)
        return;
    // The current selection is the second gate; its object is looked up after the answer, and a
    // gone object ends the command.
    const Ptr second = ObjectOf(m_records[m_selected]);
    if (!second)
        return;
    // Yes links both ways and No only one way; a failure linking a gate to itself is shown with
    // the milder icon.
    if (!m_document->LinkGates(second, first, answer == PromptAnswer::Yes))
        m_prompts.tell(m_document->LastError(),
                       second == first ? PromptIcon::Exclamation : PromptIcon::Critical);
}
