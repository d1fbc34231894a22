#include "platform/widgets/KeyboardList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace platform {
namespace {

bool fromKeyboard(const QFocusEvent* event) {
    // A click picks its own row; focus back from a menu finds the row it left.
    return event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason;
}

bool isShiftF10(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
}

// Runs before the view's own focus handling, which then finds a current row
// and leaves it as it is.
void highlightCurrentRow(QAbstractItemView* view) {
    const QItemSelectionModel* selection = view->selectionModel();
    if (!selection || selection->hasSelection() ||
        view->selectionMode() != QAbstractItemView::SingleSelection)
        return;
    QModelIndex row = view->currentIndex();
    if (!row.isValid() && view->model())
        row = view->model()->index(0, 0, view->rootIndex());
    if (row.isValid())
        view->setCurrentIndex(row);
}

// The event the platform gives a widget for the Menu key.
void requestMenu(QAbstractItemView* view) {
    const QPoint at = view->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &event);
}

class KeyboardListFilter : public QObject {
public:
    explicit KeyboardListFilter(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_view)
            return false;
        if (event->type() == QEvent::FocusIn && fromKeyboard(static_cast<QFocusEvent*>(event)))
            highlightCurrentRow(m_view);
        // An in-place editor leaves the key unaccepted; it is not the list's.
        if (isShiftF10(event) && m_view->hasFocus()) {
            requestMenu(m_view);
            return true;
        }
        return false;
    }

private:
    QAbstractItemView* m_view;
};

} // namespace

void KeyboardList(QAbstractItemView* view) {
    view->installEventFilter(new KeyboardListFilter(view));
}

} // namespace platform
