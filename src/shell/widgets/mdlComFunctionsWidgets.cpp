/*
 * Widget helpers. The private overloads rowCount, row and keyOf let one template serve both icon
 * lists (QListWidget) and report lists (top-level rows of a QTreeWidget), so key lookup, removal
 * and the selected row work the same way for both. New windows are sized and placed by
 * PlaceNewWindow, which borrows frame margins from FrameMargins and positions the frame through
 * PlaceFrame.
 */
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include "platform/widgets/ChosenRow.h"
#include "shell/mdlComFunctions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace mdlComFunctions {
namespace {

// An invalid stored value never matches, not even an empty key; otherwise case is ignored, so
// "abc" finds a row keyed "ABC".
bool sameKey(const QVariant& stored, const QString& key) {
    return stored.isValid() && stored.toString().compare(key, Qt::CaseInsensitive) == 0;
}

// Icon lists and report lists seen alike: their rows from 0.
int rowCount(const QListWidget* list) {
    return list->count();
}
int rowCount(const QTreeWidget* list) {
    return list->topLevelItemCount();
}
QListWidgetItem* row(const QListWidget* list, int i) {
    return list->item(i);
}
QTreeWidgetItem* row(const QTreeWidget* list, int i) {
    return list->topLevelItem(i);
}

// Selects the whole text of its field when the field takes the focus.
class SelectAllOnFocusFilter : public QObject {
public:
    explicit SelectAllOnFocusFilter(QLineEdit* field) : QObject(field), m_field(field) {}

    // Returns false, so the event still reaches its target; FocusIn only queues the select-all.
    bool eventFilter(QObject*, QEvent* event) override {
        // Queued: a click places the cursor after the focus arrives.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(
                m_field, [field = m_field] { SelectAllText(field, false); }, Qt::QueuedConnection);
        return false;
    }

private:
    QLineEdit* m_field;
};

QVariant keyOf(const QListWidgetItem* item) {
    return item->data(kItemKeyRole);
}
QVariant keyOf(const QTreeWidgetItem* item) {
    return item->data(0, kItemKeyRole);
}

// A linear search, so with duplicate keys the first row wins. A null list gives -1, which the
// callers treat as not found.
template <class List> int rowOfKey(const List* list, const QString& key) {
    for (int i = 0; list && i < rowCount(list); ++i)
        if (sameKey(keyOf(row(list, i)), key))
            return i;
    return -1;
}

template <class List> auto itemByKey(const List* list, const QString& key) {
    const int i = rowOfKey(list, key);
    return i < 0 ? nullptr : row(list, i);
}

// Deleting a Qt list or tree item also takes it out of its widget. An out-of-range i, such as the
// -1 of a key not found, gives false.
template <class List> bool removeRow(List* list, int i) {
    if (!list || i < 0 || i >= rowCount(list))
        return false;
    delete row(list, i);
    return true;
}

// Whatever platform::ChosenItem gives is returned as it is. Only when it gives nothing does the
// first row become current and selected, so only an empty or null list gives nullptr.
template <class List> auto selectedRow(List* list) -> decltype(row(list, 0)) {
    if (!list)
        return nullptr;
    if (const auto chosen = platform::ChosenItem(list))
        return chosen;
    if (rowCount(list) == 0)
        return nullptr;
    auto first = row(list, 0);
    list->setCurrentItem(first);
    first->setSelected(true);
    return first;
}

} // namespace

QListWidgetItem* GetListItemByKey(const QListWidget* list, const QString& key) {
    return itemByKey(list, key);
}

QTreeWidgetItem* GetListItemByKey(const QTreeWidget* list, const QString& key) {
    return itemByKey(list, key);
}

bool RemoveListItemByKey(QListWidget* list, const QString& key) {
    return removeRow(list, rowOfKey(list, key));
}

bool RemoveListItemByKey(QTreeWidget* list, const QString& key) {
    return removeRow(list, rowOfKey(list, key));
}

// position 1 removes row 0; position 0 removes nothing.
bool RemoveListItemByKey(QListWidget* list, int position) {
    return removeRow(list, position - 1);
}

bool RemoveListItemByKey(QTreeWidget* list, int position) {
    return removeRow(list, position - 1);
}

QListWidgetItem* GetSelectedListItem(QListWidget* list) {
    return selectedRow(list);
}

QTreeWidgetItem* GetSelectedListItem(QTreeWidget* list) {
    return selectedRow(list);
}

void AutoSizeColumns(QTreeWidget* list, bool scrollBarRoom) {
    if (!list || list->columnCount() == 0)
        return;
    const int last = list->columnCount() - 1;
    // Twips are 1/1440 inch. At 96 dpi, 350 twips is 350*96/1440 = 23 pixels by integer division,
    // and 100 twips is 6.
    const int twips = scrollBarRoom ? 350 : 100;
    const int room = twips * list->logicalDpiX() / 1440;
    // When earlier columns already pass the edge, the width comes out negative and is raised to 0.
    const int width = list->width() - list->header()->sectionPosition(last) - room;
    list->setColumnWidth(last, std::max(0, width));
}

QTreeWidgetItem* GetTreeNode(const QTreeWidget* tree, const QString& key) {
    if (!tree)
        return nullptr;
    // The iterator visits every item, parents before children, so a key matches at any depth.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (sameKey(keyOf(*it), key))
            return *it;
    return nullptr;
}

QTreeWidgetItem* GetTreeNode(const QTreeWidget* tree, int position) {
    if (!tree || position < 1)
        return nullptr;
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree));
    // A position past the last node leaves the iterator at its end, where *it is nullptr.
    for (int i = 1; *it && i < position; ++i)
        ++it;
    return *it;
}

int32_t GetComboItemData(const QComboBox* combo) {
    if (!combo)
        return 0;
    if (combo->currentIndex() < 0)
        return -1;
    bool ok = false;
    const int32_t data = combo->itemData(combo->currentIndex()).toInt(&ok);
    return ok ? data : 0;
}

bool SelectComboItemByData(QComboBox* combo, int32_t data) {
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        // ok is checked because toInt gives 0 for non-numeric data, which would otherwise match
        // data 0.
        if (combo->itemData(i).toInt(&ok) == data && ok) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    combo->setCurrentIndex(-1);
    return false;
}

void SendControlMessage(QComboBox* combo, int width) {
    if (combo)
        combo->view()->setMinimumWidth(width);
}

void SelectAllText(QLineEdit* field, bool takeFocus) {
    if (!field)
        return;
    if (takeFocus)
        field->setFocus();
    field->setSelection(0, static_cast<int>(field->text().size()));
}

void SelectAllOnFocus(QLineEdit* field) {
    if (!field)
        return;
    // The field of a combo box takes the focus through the box, which hands
    // it on past the field's event filters.
    QWidget* taker = field;
    // Follows the whole proxy chain down to the widget that actually takes the focus.
    while (taker->focusProxy())
        taker = taker->focusProxy();
    // The filter is owned by the field, and each call adds another filter.
    taker->installEventFilter(new SelectAllOnFocusFilter(field));
}

void SetWindowStyle(QLineEdit* field) {
    if (field)
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

void CopyWindowPosition(QWidget* target, const QWidget* source) {
    if (target && source)
        target->setGeometry(source->geometry());
}

void ResizeWithinScreen(QWidget* window, QSize wanted) {
    // On a 1920x1040 free area the window is at most 1728x936; a smaller wanted size is kept.
    if (const QScreen* screen = window->screen())
        wanted = wanted.boundedTo(screen->availableSize() * 0.9);
    window->resize(wanted);
}

namespace {

// The window manager frames a window only once it is shown: the frame of a
// window it framed already, the owner or another one shown, stands for it.
QMargins FrameMargins(const QWidget* owner, const QWidget* window) {
    QList<const QWidget*> shown{owner};
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->windowType() == Qt::Window)
            shown << other;
    for (const QWidget* framed : shown)
        if (const QWindow* handle = framed ? framed->windowHandle() : nullptr;
            handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
    return {};
}

} // namespace

QRect PlaceFrame(QSize frame, const QRect& owner, const QRect& area) {
    // Cutting the frame to the area keeps each clamp's upper bound from falling below its lower
    // one.
    frame = frame.boundedTo(area.size());
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame,
                                       owner.isEmpty() ? area : owner);
    // Example: a 400x300 frame, an owner at (1800,0) sized 200x200, and an area at (0,0) sized
    // 1920x1040. Centring gives (1700,-50), and the clamps move it to (1520,0), the least shift
    // that keeps the frame whole.
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
    return placed;
}

void PlaceNewWindow(QWidget* window) {
    // move and setGeometry set WA_Moved, so a window already given a place keeps it.
    if (!window || window->testAttribute(Qt::WA_Moved))
        return;
    // The owner is the parent's top-level window; a window with no parent is centred on its
    // screen's area.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = (owner ? owner : window)->screen();
    if (!screen)
        return;
    const QMargins frame = FrameMargins(owner, window);
    const QRect area = screen->availableGeometry();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    window->resize(window->size().boundedTo(area.marginsRemoved(frame).size()));
    const QRect placed =
        PlaceFrame(window->size().grownBy(frame), owner ? owner->frameGeometry() : QRect(), area);
    // A window's position is that of its frame.
    window->move(placed.topLeft());
}

bool TakeFileDrop(QEvent* event, QString& path) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (!HasDroppedFiles(drop->mimeData()))
        return false;
    drop->acceptProposedAction();
    // Drag enter and drag move are only accepted so that the drop can follow; path is set on the
    // drop alone.
    if (type != QEvent::Drop)
        return true;
    const QList<QUrl> urls = drop->mimeData()->urls();
    path = std::find_if(urls.begin(), urls.end(), [](const QUrl& url) {
               return url.isLocalFile();
           })->toLocalFile();
    return true;
}

} // namespace mdlComFunctions
