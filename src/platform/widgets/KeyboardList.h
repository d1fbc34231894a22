// A list as a person at the keyboard meets it: the row the keys act on is
// highlighted, and its context menu opens from the keyboard.
#pragma once

class QAbstractItemView;

namespace platform {

// When the list takes the keys by Tab or as its window turns active, the
// row they act on is highlighted: the view itself makes its first row
// current without selecting it, so Enter found no chosen row and Down went
// on to the second. A list whose rows are chosen one at a time only; one
// that collects several keeps what was collected. Shift+F10 asks for the
// list's context menu as the Menu key does.
void KeyboardList(QAbstractItemView* view);

} // namespace platform
