/*
 * Implements the checks the keyboard tests run on a window that is up. Each check drives the
 * window with QTest key clicks and reads QApplication::focusWidget, so the window must have the
 * keyboard first: Activate asserts that. Tab walks stop after 60 steps, when the focus leaves the
 * window or is lost, or when it comes back to where it started. Widgets are reported by NameOf, so
 * reports and the expected orders compare names, not pointers. CutTexts changes the window, since
 * it resizes it to its minimum size before measuring.
 */
#include "WindowKeys.h"

#include "support/TypedKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace windowkeys {

namespace {

// The text a text input shows; nothing for other widgets.
std::optional<QString> ShownText(const QWidget* widget) {
    // Gives a value only for widgets whose text can be read back; TypeIntoFocus skips its "shown"
    // check on std::nullopt.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    // A non-editable combo shows only its entries and yields nothing, like a button.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && combo->isEditable())
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    return std::nullopt;
}

// Counts the key presses that reach one widget while it is installed as that widget's event
// filter.
class KeyCount : public QObject {
public:
    explicit KeyCount(QWidget* watched) { watched->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // Returning false lets every key go on to the widget, so counting never swallows input.
        return false;
    }
};

// A window of its own (a dialog it opened) is not part of it.
bool InWindow(const QWidget* widget, const QWidget& window) {
    // isVisibleTo also drops widgets hidden inside the window, such as those on a tab page that is
    // not current.
    return widget->window() == &window && widget->isVisibleTo(&window);
}

// A field a person types into: a text that is not read-only, a list to
// choose from, a number box.
bool IsTypedInto(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    // Combo and spin boxes count whether or not they are editable.
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A control of the window that Tab can give the keys to.
bool TakesTab(const QWidget* widget, const QWidget& window) {
    // A widget with a focus proxy is skipped, because Tab gives the keyboard to the proxy. Only
    // the TabFocus bit of the policy matters.
    return InWindow(widget, window) && widget->isEnabled() && !widget->focusProxy() &&
           (widget->focusPolicy() & Qt::TabFocus);
}

QString Describe(const QWidget* widget, const QString& text, const QSize& needed) {
    // Gives, for example, "QLabel lblName \"Name\": needs 120x16, has 80x16".
    return QStringLiteral("%1 %2 \"%3\": needs %4x%5, has %6x%7")
        .arg(QString::fromLatin1(widget->metaObject()->className()), NameOf(widget), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(widget->width())
        .arg(widget->height());
}

} // namespace

QString NameOf(const QWidget* widget) {
    // Walks up the parents and skips names starting with "qt_", so an unnamed inner part of a
    // named box reports the box's name. A null widget, or a chain with no usable name, gives
    // "(unnamed)".
    for (; widget; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
            return widget->objectName();
    return QStringLiteral("(unnamed)");
}

QPushButton* DefaultButton(QWidget& window) {
    // Takes the first default push button that belongs to this window, so one in a dialog the
    // window opened is not taken.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && InWindow(button, window))
            return button;
    return nullptr;
}

QString FocusName() {
    return NameOf(QApplication::focusWidget());
}

void Activate(QWidget& window) {
    window.raise();
    const QWidget* keyboard = testsupport::KeyboardIn(&window);
    // An ASSERT in a void helper returns only from this helper; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(keyboard && keyboard->window() == &window)
        << "no keyboard in " << window.metaObject()->className();
}

// The starting widget is listed once. The cap of 60 ends a Tab cycle that never returns to the
// start.
QList<QWidget*> TabStops(QWidget& window) {
    QWidget* start = QApplication::focusWidget();
    QList<QWidget*> stops{start};
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || now->window() != &window)
            break;
        stops << now;
    }
    return stops;
}

QStringList Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets)
        names << NameOf(widget);
    return names;
}

// The result lists each typed-into stop whose Tab goes to a non-button other than the input that
// follows it in reading order.
QStringList TabPastTheNextInput(QWidget& window, const QList<QWidget*>& stops) {
    // The inputs that are no buttons, in reading order: line by line from
    // the top, each line from the left.
    QList<QWidget*> inputs;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (TakesTab(widget, window) && !qobject_cast<QAbstractButton*>(widget) &&
            !qobject_cast<QTabBar*>(widget))
            inputs << widget;
    const auto place = [&window](const QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    };
    // The sort is not stable, so widgets with the same top may come in any order; each line is
    // then sorted by its left edge.
    std::sort(inputs.begin(), inputs.end(),
              [&](const QWidget* a, const QWidget* b) { return place(a).top() < place(b).top(); });
    QList<QList<QWidget*>> lines;
    for (QWidget* widget : inputs) {
        // A widget starts a new line when its centre lies below the bottom of the line's first
        // widget. Example: the first widget has top 10 and height 20 (bottom 29). A widget at top
        // 15, height 20 (centre 24) joins its line; one at top 40 (centre 49) starts a new line.
        if (lines.isEmpty() || place(widget).center().y() > place(lines.last().first()).bottom())
            lines.append(QList<QWidget*>());
        lines.last() << widget;
    }
    QList<QWidget*> reading;
    for (QList<QWidget*>& line : lines) {
        std::sort(line.begin(), line.end(), [&](const QWidget* a, const QWidget* b) {
            return place(a).left() < place(b).left();
        });
        reading << line;
    }
    QStringList past;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const QWidget* from = stops[i];
        if (!IsTypedInto(from))
            continue;
        // The modulo wraps the last stop round to the first, since Tab cycles.
        QWidget* to = stops[(i + 1) % stops.size()];
        const qsizetype at = reading.indexOf(from);
        // A field that is not in the reading order, or is its last entry, has no next input, so
        // only a button is accepted after it.
        QWidget* next = at >= 0 && at + 1 < reading.size() ? reading[at + 1] : nullptr;
        if (to != next && !qobject_cast<QAbstractButton*>(to))
            past << NameOf(from) + " -> " + NameOf(to) + ", not " +
                        (next ? NameOf(next) : QStringLiteral("a button"));
    }
    return past;
}

// Reached is judged by name, so an unnamed widget whose name comes from a walked parent counts as
// reached.
QStringList Unreached(QWidget& window, const QStringList& walked) {
    QStringList missing;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!TakesTab(widget, window))
            continue;
        if (!walked.contains(NameOf(widget)))
            missing << QString::fromLatin1(widget->metaObject()->className()) + " " +
                           NameOf(widget);
    }
    return missing;
}

bool TabTo(QWidget& window, const QString& name) {
    // Stops once the named input has the keyboard, after 60 Tabs, or with false as soon as the
    // focus leaves the window or is lost.
    for (int step = 0; step < 60 && FocusName() != name; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &window)
            return false;
    }
    return FocusName() == name;
}

// Uses the same walk as TabStops and checks each widget the keyboard passes.
QStringList ListsWithoutHighlight(QWidget& window) {
    QStringList lists;
    QWidget* start = QApplication::focusWidget();
    for (int step = 0; step < 60; ++step) {
        // A single-selection list with at least one row counts as unhighlighted when its current
        // index is not selected.
        const auto* list = qobject_cast<const QAbstractItemView*>(QApplication::focusWidget());
        // A list of many choices keeps what was chosen, and the platform's
        // file chooser keeps its own keys.
        if (list && list->selectionMode() == QAbstractItemView::SingleSelection &&
            !qobject_cast<const QFileDialog*>(&window) && list->model() &&
            list->model()->rowCount(list->rootIndex()) > 0 &&
            !list->selectionModel()->isSelected(list->currentIndex()))
            lists << NameOf(list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || now->window() != &window)
            break;
    }
    return lists;
}

// Works without the keyboard, so it needs no Activate. Example: entries "A" and "B" with index 0
// current while the edit shows "B" gives "name: B, not A".
QStringList PickListsOffTheValueShown(const QWidget& window) {
    QStringList off;
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        const QString shown = list->currentText();
        // findText must succeed, so a typed value that matches no entry is not reported.
        if (list->isVisibleTo(&window) && list->findText(shown) >= 0 &&
            list->itemText(list->currentIndex()) != shown)
            off << NameOf(list) + ": " + shown + ", not " + list->itemText(list->currentIndex());
    }
    return off;
}

bool IsMultiLine(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// Read-only texts are left out. The test compares this list before and after the Tab walk to catch
// Tab typed into a text.
QStringList MultiLineTexts(const QWidget& window) {
    QStringList texts;
    for (const QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>())
        if (!edit->isReadOnly())
            texts << edit->toPlainText();
    for (const QTextEdit* edit : window.findChildren<QTextEdit*>())
        if (!edit->isReadOnly())
            texts << edit->toPlainText();
    return texts;
}

QStringList CutTexts(QWidget& window) {
    // The window is shrunk first. The posted layout requests are then delivered and the events
    // run, so the widgets have their new sizes before they are measured.
    window.resize(window.minimumSize());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QStringList cut;
    const auto check = [&](const QWidget* widget, const QString& text, QSize needed) {
        // Empty texts are never reported, whatever their size.
        if (!text.isEmpty() &&
            (needed.width() > widget->width() || needed.height() > widget->height()))
            cut << Describe(widget, text, needed);
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!InWindow(widget, window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // What the label shows: a label that cuts its text with an
            // ellipsis shows the shortened text.
            const QMargins margins = label->contentsMargins();
            // Single-line width is the text's advance plus the left and right contents margins and
            // the label margin on both sides. Example: advance 70, margins 2 and 2, margin 1 gives
            // 76; a label 75 wide is reported.
            const QSize plain(label->fontMetrics().horizontalAdvance(label->text()) +
                                  margins.left() + margins.right() + 2 * label->margin(),
                              label->fontMetrics().height());
            const QSize needed = label->wordWrap()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : Qt::mightBeRichText(label->text()) ? label->sizeHint()
                                                                      : plain;
            check(label, label->text(), needed);
        } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
            // The text and the style's margin and frame around it; the
            // style's least width of a push button is room to click, not
            // room for its text.
            const QStyle* style = push->style();
            // TextShowMnemonic measures the text as shown, with the "&" marker not counted as a
            // character.
            const int around = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
            const QSize text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
            check(push, push->text(), QSize(text.width() + around, text.height()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            check(button, button->text(), button->sizeHint());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            check(group, group->title(), group->minimumSizeHint());
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            // Only widths are compared for tabs; a visible tab narrower than its text's advance is
            // reported by its text.
            for (int i = 0; i < tabs->count(); ++i) {
                const int needed = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
                if (tabs->isTabVisible(i) && tabs->tabRect(i).width() < needed)
                    cut << QStringLiteral("QTabBar tab \"%1\"").arg(tabs->tabText(i));
            }
        }
    }
    return cut;
}

// Returns {0, false} when nothing has the keyboard. Otherwise it counts the key presses that
// arrived while the text was typed.
Typed TypeIntoFocus(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return {0, false};
    const std::optional<QString> before = ShownText(target);
    KeyCount count(target);
    QTest::keyClicks(target, text);
    Typed typed;
    typed.received = count.presses;
    // `shown` stays true for widgets ShownText cannot read. contains is used rather than equality,
    // because the field may already hold text around what was typed.
    if (before)
        typed.shown = ShownText(target)->contains(text);
    return typed;
}

// Reports whether the focused text input's whole text is selected; widgets that are not text
// inputs count as selected.
bool FocusTextSelected() {
    const QWidget* focus = QApplication::focusWidget();
    const QLineEdit* line = qobject_cast<const QLineEdit*>(focus);
    // A non-editable combo has no line edit, so it falls through to the checks below and counts as
    // selected.
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        line = combo->lineEdit();
    if (line)
        return line->selectedText() == line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return plain->textCursor().selectedText().size() == plain->toPlainText().size();
    return true;
}

} // namespace windowkeys
