// What every window and dialog must do for a person at the keyboard, checked
// on a shown window: where the focus starts, that typed keys reach it, the
// order Tab visits the inputs in, what Enter and Escape do, where the keys
// are after an OK the window refuses, and that no label or button text is cut
// at the window's minimum size.
#pragma once

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>

class QPushButton;
class QWidget;

namespace windowkeys {

// Runs the checks on the window while it is up.
using Checks = std::function<void(QWidget& window)>;

// Opens the window the way the program opens it, runs the checks while it is
// up and closes what it opened.
using Opener = std::function<void(const Checks& whileUp)>;

// An OK the window refuses: what a person types before Enter, one text per
// field and Tab between them, from the field the keys start in; what the
// window says then; and the field the refusal is about, which has the keys
// afterwards, its text selected to be typed over.
struct Refusal {
    QStringList typed;
    QString told;
    QString field;
};

struct Row {
    const char* name;
    // The class of the window the row opens.
    QString window;
    Opener open;
    // The control a user types into first, and the keys typed into it.
    QString first;
    QString typed;
    // Every input Tab visits from the first one, in reading order.
    QStringList tabOrder;
    // The button Enter presses; empty where Enter belongs to the control
    // (main windows, lists).
    QString defaultButton = {};
    // Escape closes the window without a change; false where Escape does
    // nothing (main windows).
    bool escapeCloses = true;
    // The text inputs that select their whole text whenever they take the
    // focus, a click into them included.
    QStringList selectedOnFocus = {};
    // What the window edits, when it is up and after Escape.
    std::function<QString()> state = [] { return QString(); };
    std::optional<Refusal> refusal = {};
    // The lists with a context menu, each with an entry of its menu that the
    // highlighted row enables.
    QList<QPair<QString, QString>> listMenus = {};
};

inline void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The widget's name, or that of its nearest named parent.
QString NameOf(const QWidget* widget);
QString FocusName();

// The push button Enter presses.
QPushButton* DefaultButton(QWidget& window);

// Shows the window active, as a window manager does when it opens.
void Activate(QWidget& window);

// The inputs Tab visits from the focused one until it comes back.
QList<QWidget*> TabStops(QWidget& window);
QStringList Names(const QList<QWidget*>& widgets);

// Where Tab from a field a person types into goes elsewhere than to the next
// input below or beside it, or to a button: "IDEdit -> MainTab, not
// TextEdit". A tab bar is no input: it comes after the inputs of its page.
QStringList TabPastTheNextInput(QWidget& window, const QList<QWidget*>& stops);

// The inputs that can take the focus by Tab and that TabStops did not reach.
QStringList Unreached(QWidget& window, const QStringList& walked);

// Tab until the input of that name has the keyboard; false when Tab never
// reaches it.
bool TabTo(QWidget& window, const QString& name);

// The lists that took the keyboard by Tab, their rows none highlighted or
// another than the one the keys act on.
QStringList ListsWithoutHighlight(QWidget& window);

// The pick lists that show the text of one of their entries while another
// entry is current, so Alt+Down would open on that one ("name: shown, not
// current").
QStringList PickListsOffTheValueShown(const QWidget& window);

// Enter types a line break there instead of pressing the default button.
bool IsMultiLine(const QWidget* widget);

// The multi-line texts of the window a person can type into, one entry
// each; a read-only one shows what the highlighted row holds.
QStringList MultiLineTexts(const QWidget& window);

// The labels and buttons whose text does not fit their place with the window
// at its minimum size ("class name: needed width x height in width x height").
QStringList CutTexts(QWidget& window);

// The keys that reached the focused widget while typing the text, and whether
// a text input shows them.
struct Typed {
    int received = 0;
    bool shown = true;
};
Typed TypeIntoFocus(const QString& text);

// The focused text input's whole text is selected (nothing for other
// widgets): what a person types next replaces it.
bool FocusTextSelected();

} // namespace windowkeys
