/*
 * Finds the row a list's keys and buttons should act on: the current row when it is selected, else
 * the first selected one, else none. The same rule serves plain views and the tree and list item
 * widgets. OnChosenRowChanged connects a slot to whichever selection signal the view offers.
 * OnChosenRowActivated runs a slot when a selected row is activated and installs a filter that
 * takes Enter on the chosen row. The filter is parented to the view, so it is deleted with the
 * view.
 */
#include "platform/widgets/ChosenRow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QTreeWidget>

namespace platform {
namespace {

// Item-widget form of the ChosenRow rule, giving QTreeWidgetItem* or QListWidgetItem* as the list
// type decides; null for a null list or when nothing is selected.
template <class List> auto chosenItem(const List* list) -> decltype(list->currentItem()) {
    if (!list)
        return nullptr;
    const auto current = list->currentItem();
    if (current && current->isSelected())
        return current;
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Return on the main keys and Enter on the keypad both count.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Takes Enter on a chosen row and acts on it; the view's own handling would
// act and then pass the key on to the window's default button.
class EnterOnChosenRow : public QObject {
public:
    EnterOnChosenRow(QAbstractItemView* view, std::function<void(const QModelIndex&)> slot)
        : QObject(view), m_view(view), m_slot(std::move(slot)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_view || !isEnter(event))
            return false;
        // Enter that ends an in-place edit is the editor's: it comes on to the
        // view only because the editor leaves it unaccepted.
        const QWidget* focus = m_view->window()->focusWidget();
        if (focus && focus != m_view && m_view->isAncestorOf(focus))
            return false;
        const QModelIndex row = ChosenRow(m_view);
        // No chosen row (the current row is unselected and nothing is selected): the key goes on
        // to the view and the window as usual.
        if (!row.isValid())
            return false;
        m_slot(row);
        // Returning true consumes the event, so the view never sees this Enter.
        return true;
    }

private:
    QAbstractItemView* m_view;
    std::function<void(const QModelIndex&)> m_slot;
};

} // namespace

// Invalid index for a null view or one without a selection model. Example: current row 3
// unselected while rows 5 and 7 are selected gives whichever of them selectedIndexes lists first.
QModelIndex ChosenRow(const QAbstractItemView* view) {
    const QItemSelectionModel* selection = view ? view->selectionModel() : nullptr;
    if (!selection)
        return {};
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && selection->isSelected(current))
        return current;
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

QTreeWidgetItem* ChosenItem(const QTreeWidget* list) {
    return chosenItem(list);
}

QListWidgetItem* ChosenItem(const QListWidget* list) {
    return chosenItem(list);
}

// The item widgets connect by their own itemSelectionChanged; other views use the selection
// model's selectionChanged, whose arguments the lambda drops. With context as receiver, the
// connection ends when context is destroyed.
void OnChosenRowChanged(QAbstractItemView* view, QObject* context, std::function<void()> slot) {
    if (auto* tree = qobject_cast<QTreeWidget*>(view))
        QObject::connect(tree, &QTreeWidget::itemSelectionChanged, context, std::move(slot));
    else if (auto* list = qobject_cast<QListWidget*>(view))
        QObject::connect(list, &QListWidget::itemSelectionChanged, context, std::move(slot));
    else
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, context,
                         [slot = std::move(slot)] { slot(); });
}

void OnChosenRowActivated(QAbstractItemView* view, QObject* context,
                          std::function<void(const QModelIndex& row)> slot) {
    QObject::connect(view, &QAbstractItemView::activated, context,
                     [view, slot](const QModelIndex& row) {
                         // Activation of a row that is not selected is ignored, so only the chosen
                         // row acts.
                         if (view->selectionModel()->isSelected(row))
                             slot(row);
                     });
    // Must come after the connect: the lambda copied slot, and this move leaves the local one
    // empty.
    view->installEventFilter(new EnterOnChosenRow(view, std::move(slot)));
}

} // namespace platform
