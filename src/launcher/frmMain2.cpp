/*
 * Runs the launcher window: a free-moving icon list where each item carries a key, and activating
 * an item passes that key to ExecuteItem, which calls the LauncherActions or opens settings.
 * FitCellTo caps item size at the largest program-given caption, MeasureCells grows the grid cell
 * to the largest item, and ArrangeIcons or SnapIconToGrid place items on it. The first show
 * measures and arranges once, then FitToItems sizes the window. Positions, captions and window
 * geometry come from the settings at start and go back on close. An event filter adds F2 renaming,
 * the keyboard menu and snapping after clicks and drags.
 */
#include "launcher/frmMain2.h"

#include "common/mdlCommonGlobals.h"
#include "launcher/LauncherActions.h"
#include "launcher/LauncherCommandLine.h"
#include "launcher/LauncherIcons.h"
#include "launcher/LauncherView.h"
#include "platform/Prompts.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/KeyboardList.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using mdlComFunctions::GetFileTitle;
using mdlComFunctions::GetListItemByKey;
using mdlComFunctions::kItemKeyRole;
using mdlCommon::Settings;

namespace launcher {

namespace {

const QString kTitle = QStringLiteral("Zorv Editor");
// The caption last accepted, so an emptied caption can be put back.
constexpr int kCaptionRole = Qt::UserRole + 2;
// Pixels between the view's edge and the first row and column, also added to every snapped
// position.
constexpr int kMargin = 5;

// The icon of an outside program, or the empty image when the file has none;
// one icon per path.
QIcon ExtractProgramIcon(const QString& path) {
    // The cache lasts the whole run and is never cleared, so a path keeps its first icon,
    // including the empty one for a file that did not exist then.
    static QHash<QString, QIcon> images;
    const auto known = images.constFind(path);
    if (known != images.constEnd())
        return *known;
    const QFileInfo file(path);
    const QIcon icon =
        file.exists() ? QFileIconProvider().icon(file) : BuiltInIcon(QStringLiteral("empty"));
    images.insert(path, icon);
    return icon;
}

// Halves go to the even number, as the grid rules ask.
int snap(int position, int cell) {
    if (cell <= 0)
        return position;
    // With a cell of 50, x = 125 gives 2.5, rounded to 2, so 105; x = 175 gives 3.5, rounded to 4,
    // so 205. A cell of zero, as before the first show, leaves the position as it is, without the
    // margin.
    return static_cast<int>(std::nearbyint(static_cast<double>(position) / cell)) * cell + kMargin;
}

} // namespace

// Items are no larger than the largest one made with the captions the
// program gives them: a caption the user types later wraps inside that cell,
// and what does not fit is cut off with an ellipsis.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize Cell() const { return m_cell; }
    void SetCell(const QSize& cell) { m_cell = cell; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        // An invalid cell, the state while FitCellTo measures, lets an item take its natural size.
        return m_cell.isValid() ? natural.boundedTo(m_cell) : natural;
    }

private:
    QSize m_cell;
};

frmMain2::frmMain2(LauncherActions& actions, QWidget* parent)
    : QWidget(parent), m_actions(actions), m_arguments(QCoreApplication::arguments().mid(1)) {
    setWindowTitle(kTitle);
    setWindowIcon(BuiltInIcon(QStringLiteral("te")));
    View = new LauncherView(this);
    View->setObjectName(QStringLiteral("View"));
    View->setViewMode(QListView::IconMode);
    View->setMovement(QListView::Free);
    View->setIconSize(QSize(48, 48));
    View->setWordWrap(true);
    View->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Mouse and drop events reach the viewport, while keys, context menu and resize reach the list
    // itself, so the filter watches both.
    View->viewport()->installEventFilter(this);
    View->installEventFilter(this);
    platform::KeyboardList(View);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(View);

    m_popup = new QMenu(this);
    QMenu* icons = m_popup->addMenu(QStringLiteral("Icons"));
    m_autoArrange = icons->addAction(QStringLiteral("Auto Arrange"));
    m_autoArrange->setCheckable(true);
    m_rename = m_popup->addAction(QStringLiteral("Rename"));
    connect(m_autoArrange, &QAction::triggered, this, [this] {
        // The setting is toggled rather than the action's check state read; ShowIconMenu sets the
        // check mark from the setting each time the menu opens.
        Settings().SetAutoArrangeIcons(!Settings().AutoArrangeIcons());
        if (Settings().AutoArrangeIcons())
            ArrangeIcons();
    });
    connect(m_rename, &QAction::triggered, this, &frmMain2::RenameSelected);
    platform::OnChosenRowActivated(View, this,
                                   [this](const QModelIndex&) { ExecuteSelectedItem(); });
    connect(View, &QListWidget::itemChanged, this, &frmMain2::OnItemChanged);

    BuildItems();
    m_cells = new CellDelegate(View);
    View->setItemDelegate(m_cells);
    // Cells are fitted to the captions BuildItems gave, before stored captions load, so a long
    // caption the user typed does not widen the grid.
    for (int i = 0; i < View->count(); ++i)
        FitCellTo(View->item(i));
    Settings().LoadWindowPos(this, QStringLiteral("main"), 375, 143);
    // Loading stored icons changes item text; blocking signals keeps OnItemChanged out, and the
    // loop below records the loaded captions as accepted.
    const QSignalBlocker quiet(View);
    Settings().LoadIcons(View);
    for (int i = 0; i < View->count(); ++i)
        View->item(i)->setData(kCaptionRole, View->item(i)->text());
}

void frmMain2::BuildItems() {
    AddItem(QStringLiteral("te"), QStringLiteral("DIV Avuruz"), BuiltInIcon(QStringLiteral("te")));
    AddItem(QStringLiteral("ge"), QStringLiteral("Ruvaze Rezivo"),
            BuiltInIcon(QStringLiteral("ge")));
    AddItem(QStringLiteral("tre"), QStringLiteral("Text Resource Editor"),
            BuiltInIcon(QStringLiteral("tre")));
    AddProgramItem(QStringLiteral("zorvmm"), Settings().ZorvMMFullPath(),
                   QStringLiteral("Zorv ModManager"));
    AddItem(QStringLiteral("zorv"), QStringLiteral("Zorv"),
            ExtractProgramIcon(Settings().ZorvEXEPath()));
    AddProgramItem(QStringLiteral("custom"), Settings().CustomProgram(), QString());
    AddProgramItem(QStringLiteral("3Dviwer"), Settings().Ext3DViewerPath(), QString());
    AddItem(QStringLiteral("settings"), QStringLiteral("Settings"),
            BuiltInIcon(QStringLiteral("settings")));
    AddItem(QStringLiteral("help"), QStringLiteral("Help"), BuiltInIcon(QStringLiteral("help")));
    AddItem(QStringLiteral("about"), QStringLiteral("About"), BuiltInIcon(QStringLiteral("about")));
}

QListWidgetItem* frmMain2::AddItem(const QString& key, const QString& caption, const QIcon& icon) {
    auto* item = new QListWidgetItem(icon, caption);
    item->setData(kItemKeyRole, key);
    item->setData(kCaptionRole, caption);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    View->addItem(item);
    return item;
}

// An item for an outside program exists only while its path is set; without
// a fixed caption it is named after the program file.
void frmMain2::AddProgramItem(const QString& key, const QString& path, const QString& caption) {
    if (path.isEmpty())
        return;
    AddItem(key, caption.isEmpty() ? GetFileTitle(path, true) : caption, ExtractProgramIcon(path));
}

void frmMain2::MyShow(bool modal, QWidget* owner) {
    if (owner && owner != this)
        setParent(owner, Qt::Window);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    setWindowTitle(QStringLiteral("%1 (%2)").arg(kTitle, mdlComFunctions::GetAppVersion()));
    // Runs after show(), so the first-show arrangement in showEvent has already happened.
    ProcessCommandLine();
    if (Settings().ZorvPath().isEmpty() &&
        m_prompts.confirm(QStringLiteral("Zorv Editor was unable to find Zorv path in your "
                                         "registry. Do you want to set it now manually?")))
        ShowSettingsAndRefresh();
}

void frmMain2::ProcessCommandLine() {
    const CommandLinePlan plan = launcher::ProcessCommandLine(m_arguments);
    for (const QString& warning : plan.warnings)
        m_prompts.tell(warning, platform::PromptIcon::Exclamation);
    switch (plan.editor) {
    case EditorKind::TFile:
        m_actions.OpenTXTEditor(this, plan.file);
        break;
    case EditorKind::Map:
        m_actions.OpenGalaxyEditor(this, plan.file);
        break;
    case EditorKind::Xml:
        m_actions.OpenResEditor(this, plan.file);
        break;
    case EditorKind::None:
        break;
    }
}

void frmMain2::ExecuteSelectedItem() {
    if (const QListWidgetItem* item = platform::ChosenItem(View))
        ExecuteItem(item->data(kItemKeyRole).toString());
}

void frmMain2::ExecuteItem(const QString& key) {
    if (key == QLatin1String("te"))
        m_actions.OpenTXTEditor(this, QString());
    else if (key == QLatin1String("ge"))
        m_actions.OpenGalaxyEditor(this, QString());
    else if (key == QLatin1String("tre"))
        m_actions.OpenResEditor(this, QString());
    else if (key == QLatin1String("zorvmm"))
        m_actions.RunProgram(this, Settings().ZorvMMFullPath());
    else if (key == QLatin1String("zorv"))
        m_actions.RunProgram(this, Settings().ZorvEXEPath());
    else if (key == QLatin1String("custom"))
        m_actions.RunProgram(this, Settings().CustomProgram());
    else if (key == QLatin1String("3Dviwer"))
        m_actions.RunProgram(this, Settings().Ext3DViewerPath());
    else if (key == QLatin1String("settings"))
        ShowSettingsAndRefresh();
    else if (key == QLatin1String("help"))
        m_actions.ShowHelp(this);
    else if (key == QLatin1String("about"))
        m_actions.ShowAbout(this);
}

void frmMain2::ShowSettingsAndRefresh() {
    // Only a dialog closed with OK refreshes anything, and only the custom program and 3D viewer
    // items are rebuilt.
    if (!m_actions.ShowSettings(this))
        return;
    RefreshProgramItem(QStringLiteral("custom"), Settings().CustomProgram());
    RefreshProgramItem(QStringLiteral("3Dviwer"), Settings().Ext3DViewerPath());
}

void frmMain2::RefreshProgramItem(const QString& key, const QString& path) {
    if (path.isEmpty()) {
        // An emptied path removes the item, as AddProgramItem would not have made it.
        mdlComFunctions::RemoveListItemByKey(View, key);
        return;
    }
    // Blocked so the new text is not taken by OnItemChanged as a user rename.
    const QSignalBlocker quiet(View);
    QListWidgetItem* item = GetListItemByKey(View, key);
    if (!item)
        item = AddItem(key, QString(), QIcon());
    const QString caption = GetFileTitle(path, true);
    item->setText(caption);
    item->setData(kCaptionRole, caption);
    item->setIcon(ExtractProgramIcon(path));
    // The cells fit the new caption at once, as at the next start.
    FitCellTo(item);
    // Before the first show m_arranged is false and showEvent arranges everything; afterwards only
    // a grid that grew rearranges the icons.
    if (m_arranged && MeasureCells() && Settings().AutoArrangeIcons())
        ArrangeIcons();
    // Snapped even when nothing was rearranged, so a newly added item lands on the grid.
    SnapIconToGrid(item);
}

void frmMain2::FitCellTo(const QListWidgetItem* item) {
    const QSize cell = m_cells->Cell();
    // The cell is cleared first so the delegate reports the item's natural size; the old cell then
    // grows to hold it and never shrinks: a cell of 80x70 and an item needing 96x64 give 96x70.
    m_cells->SetCell(QSize());
    m_cells->SetCell(
        cell.expandedTo(View->sizeHintForIndex(View->model()->index(View->row(item), 0))));
    View->Remeasure(item);
}

bool frmMain2::MeasureCells() {
    const QSize before = CellSize();
    for (int i = 0; i < View->count(); ++i) {
        // visualItemRect gives the size the delegate allowed, so the grid holds the largest item
        // and never shrinks when items get smaller or go away.
        const QSize size = View->visualItemRect(View->item(i)).size();
        m_cellWidth = std::max(m_cellWidth, size.width());
        m_cellHeight = std::max(m_cellHeight, size.height());
    }
    return CellSize() != before;
}

void frmMain2::ArrangeIcons() {
    int x = 0;
    int y = 0;
    for (int i = 0; i < View->count(); ++i) {
        // A new row starts when the next cell plus the margin would reach the viewport's width:
        // with a viewport 300 wide and cells 100 wide, items go to x = 5 and 105, and the third,
        // needing 200 + 105 = 305 ≥ 300, moves down a row.
        if (View->viewport()->width() <= x + m_cellWidth + kMargin) {
            y += m_cellHeight;
            x = 0;
        }
        View->PlaceItem(View->item(i), QPoint(x + kMargin, y + kMargin));
        x += m_cellWidth;
    }
}

void frmMain2::SnapIconToGrid(QListWidgetItem* item) {
    if (!item)
        return;
    const QPoint position = View->ItemPosition(item);
    View->PlaceItem(item,
                    QPoint(snap(position.x(), m_cellWidth), snap(position.y(), m_cellHeight)));
}

void frmMain2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show arranges; later shows keep icons where the user left them.
    if (m_arranged)
        return;
    m_arranged = true;
    MeasureCells();
    ArrangeIcons();
    FitToItems();
}

// The window opens showing every item without scrolling; the stored or
// default size is the least, the screen the most.
void frmMain2::FitToItems() {
    QRect items;
    for (int i = 0; i < View->count(); ++i) {
        const QListWidgetItem* item = View->item(i);
        items |= QRect(View->ItemPosition(item), View->visualItemRect(item).size());
    }
    const QSize room = View->maximumViewportSize();
    // How far items reach past the viewport plus the margin: items ending at x = 404 in a viewport
    // 380 wide are 404 + 1 + 5 - 380 = 30 too wide.
    const QSize missing(std::max(0, items.right() + 1 + kMargin - room.width()),
                        std::max(0, items.bottom() + 1 + kMargin - room.height()));
    if (missing.width() == 0 && missing.height() == 0)
        return;
    QSize fitting = size() + missing;
    if (const QScreen* shown = screen())
        fitting = fitting.boundedTo(shown->availableSize());
    // expandedTo keeps the window from shrinking below its current size, even on a smaller screen.
    resize(fitting.expandedTo(size()));
}

void frmMain2::closeEvent(QCloseEvent* event) {
    // Only a normal window's geometry is stored, so a maximised or minimised state does not
    // overwrite it; icons are saved in every case.
    if (windowState() == Qt::WindowNoState)
        Settings().SaveWindowPos(this, QStringLiteral("main"));
    Settings().SaveIcons(View);
    QWidget::closeEvent(event);
}

bool frmMain2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == View && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        RenameSelected();
        return true;
    }
    // The Menu key, or Shift+F10, on the list: the menu a right click gives.
    if (watched == View && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            ShowIconMenu(request->globalPos());
            return true;
        }
    }
    if (watched == View && event->type() == QEvent::Resize && m_arranged &&
        Settings().AutoArrangeIcons())
        QTimer::singleShot(0, this, &frmMain2::ArrangeIcons);
    if (watched != View->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressed = View->itemAt(mouse->position().toPoint());
        // A press on empty space clears the selection; only a left press is remembered for the
        // release or drop that follows.
        if (!m_pressed)
            View->clearSelection();
        if (mouse->button() != Qt::LeftButton)
            m_pressed = nullptr;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            ShowIconMenu(mouse->globalPosition().toPoint());
            break;
        }
        // A click that starts and ends on the same item rearranges all icons or snaps that one; a
        // release elsewhere only forgets the press.
        if (m_pressed && View->itemAt(mouse->position().toPoint()) == m_pressed)
            Settings().AutoArrangeIcons() ? ArrangeIcons() : SnapIconToGrid(m_pressed);
        m_pressed = nullptr;
        break;
    }
    case QEvent::Drop:
        // A drag ends in a drop, not a release: snap once the list has moved it.
        if (QListWidgetItem* moved = m_pressed) {
            m_pressed = nullptr;
            QTimer::singleShot(0, this, [this, moved] {
                Settings().AutoArrangeIcons() ? ArrangeIcons() : SnapIconToGrid(moved);
            });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain2::ShowIconMenu(const QPoint& globalPosition) {
    // The check mark and Rename's enabled state are read afresh each time the menu opens.
    m_autoArrange->setChecked(Settings().AutoArrangeIcons());
    m_rename->setEnabled(platform::ChosenItem(View) != nullptr);
    m_popup->popup(globalPosition);
}

void frmMain2::RenameSelected() {
    if (QListWidgetItem* item = platform::ChosenItem(View))
        View->editItem(item);
}

// An emptied caption is refused: the last accepted one comes back.
void frmMain2::OnItemChanged(QListWidgetItem* item) {
    // Blocked so restoring or recording the caption does not re-enter this slot; trimmed() makes a
    // caption of only spaces count as empty.
    const QSignalBlocker quiet(View);
    if (item->text().trimmed().isEmpty())
        item->setText(item->data(kCaptionRole).toString());
    else
        item->setData(kCaptionRole, item->text());
}

} // namespace launcher
