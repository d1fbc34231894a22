// The shared routines of the common module that work on widgets: value
// lists (QTreeWidget report lists of top-level rows, the row's tag in
// kRowTagRole of column 0), combo boxes filled from text tables, and the help.
#pragma once

#include "platform/BoundedArray.h"

#include <QString>
#include <QVariant>
#include <qnamespace.h>

#include <cstdint>

class QComboBox;
class QTreeWidget;
class QWidget;
class clsTXTObject;

namespace platform {
class WindowPrompts;
}

namespace mdlCommon {

constexpr int kRowTagRole = Qt::UserRole;

// The 1-based position of the selected row; -1 when none is.
int GetSelectedIndex(const QTreeWidget* list);
// Selects the row at the 1-based position and scrolls it into view; false,
// and no row selected, when there is no such row.
bool SelectListIndex(QTreeWidget* list, int index);
void AddListRow(QTreeWidget* list, const QString& caption, const QString& value,
                const QVariant& tag = QVariant(), const QString& third = QString());
// The "Price info" row of the value at the index.
void AddWarePriceRows(QTreeWidget* list, const clsTXTObject& object, int32_t index);
// The rows of values 0 and 1.
void AddCommonHeadRows(QTreeWidget* list, const clsTXTObject& object);
// The rows of values size-6 to size-2.
void AddCommonTailRows(QTreeWidget* list, const clsTXTObject& object);
// The row of a value the line is too short to hold.
void AddMissingValueRow(QTreeWidget* list, const QString& caption);

// Clears the box and adds every entry in index order, each with its index
// as item data.
void FillComboFromArray(QComboBox* combo, const platform::BoundedArray<QString>& table);
// Shows the text in an editable list with the entry at the position current
// (-1 for none), so the list opens on the value shown and the arrow keys go
// on from it.
void ShowComboValue(QComboBox* combo, int entry, const QString& text);

// Opens the help page of the topic in the desktop's browser; the empty
// topic opens the start page. Without a program to show it, says which page.
void ShowHelp(const platform::WindowPrompts& prompts, const QString& topic = QString());

// Starts the program in its own folder as a process of its own, neither
// waited for nor watched; one that cannot be started is told. A path that is
// not set starts nothing and says nothing.
void RunProgram(const platform::WindowPrompts& prompts, const QString& path);
// Starts the game; without a path for it, says where to give one.
void RunGame(const platform::WindowPrompts& prompts);

// The invalid-number message, preceded by the field name and ": "; with a
// reason, that reason in place of the demand for a number.
void ShowInvalidNumber(QWidget* owner, const QString& fieldName = QString(),
                       const QString& reason = QString());

// Tells why a dialog's OK was refused and gives the keyboard to the field the
// refusal is about, a text box's text selected to be typed over; the key
// that pressed OK may have come from another field.
void RefuseField(const platform::WindowPrompts& prompts, const QString& text, QWidget* field);
// Gives the keyboard to the field, a text box's (or editable list's) text
// selected to be typed over.
void TakeKeysToTypeOver(QWidget* field);

} // namespace mdlCommon
