// A file named on the command line that cannot be opened is told in a box in
// front of its editor, and the editor behind the box is drawn: every control
// is painted while the box waits for the person.
#include "LauncherTestSupport.h"
#include "launcher/Main.h"
#include "launcher/ProgramActions.h"
#include "launcher/frmMain2.h"
#include "platform/widgets/QtPrompts.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QSet>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// Notes every widget that paints.
class PaintWatch : public QObject {
public:
    // Installed on the application object, the filter sees every event of every object, including
    // widgets made later by the launcher, so the watch must exist before the editor opens.
    PaintWatch() { qApp->installEventFilter(this); }
    bool painted(const QObject* widget) const { return m_painted.contains(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted.insert(watched);
        // Returning false lets each event go on to its widget; the filter only notes paints and
        // never stops one.
        return false;
    }

private:
    QSet<const QObject*> m_painted;
};

// With several shown main windows, the first one in the application's top-level list is taken.
QMainWindow* shownEditor() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("QMainWindow"))
            return static_cast<QMainWindow*>(window);
    return nullptr;
}

// The editor's shown controls that have not painted yet.
QStringList unpainted(const PaintWatch& watch) {
    QStringList missing;
    const QMainWindow* editor = shownEditor();
    if (!editor)
        return {"(no editor shown)"};
    for (QWidget* control : editor->findChildren<QWidget*>()) {
        // Controls not visible within the editor, such as those on a page not shown, would never
        // paint, so they are not asked for.
        if (!control->isVisibleTo(editor))
            continue;
        QWidget* drawn = control;
        // An item view paints into its viewport and not into itself, so the viewport's paint is
        // looked for; any control that is not a view, button, line edit, combo box or tab bar is
        // skipped.
        if (auto* view = qobject_cast<QAbstractItemView*>(control))
            drawn = view->viewport();
        else if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
                 !qobject_cast<QComboBox*>(control) && !qobject_cast<QTabBar*>(control))
            continue;
        if (!watch.painted(drawn))
            missing << control->metaObject()->className() + QStringLiteral(" ") +
                           control->objectName();
    }
    return missing;
}

struct FailedFile {
    const char* type;
    const char* file;
    friend void PrintTo(const FailedFile& failed, std::ostream* out) {
        *out << failed.type << " " << failed.file;
    }
};

class FailedFileOnCommandLine : public testing::TestWithParam<FailedFile> {};

} // namespace

TEST_P(FailedFileOnCommandLine, TheEditorIsDrawnBehindTheErrorBox) {
    const QString dataPath = launchertest::UseSampleData();

    platform::QtPrompts boxes;
    platform::ScopedPrompts installed{boxes};
    PaintWatch watch;
    // It starts as a failure text so that the test fails if no box ever appears; the box handler
    // overwrites it.
    QStringList notDrawn{"(no box shown)"};
    testsupport::ModalDriver person;
    person.onBox = [&](QMessageBox&) {
        // Only the first box is checked; a second one is counted but changes nothing here.
        if (person.boxes.size() > 1)
            return;
        // While the box is open, it waits up to ten seconds for every control to paint, then keeps
        // what is still unpainted for the check below.
        testsupport::Eventually([&] { return unpainted(watch).isEmpty(); },
                                std::chrono::seconds(10));
        notDrawn = unpainted(watch);
    };

    launcher::ProgramActions actions;
    const auto launcher =
        launcher::Main(actions, {GetParam().type, dataPath + "/" + GetParam().file});
    ASSERT_TRUE(launcher);
    EXPECT_EQ(person.boxes.size(), 1) << person.boxes.join("\n---\n").toStdString();
    EXPECT_EQ(notDrawn.join(", ").toStdString(), "");
    // Each pass closes one shown editor, until none is visible.
    while (QMainWindow* editor = shownEditor())
        editor->close();
    launcher->close();
}

// Each instance is named by its index in this list.
INSTANTIATE_TEST_SUITE_P(EachEditor, FailedFileOnCommandLine,
                         testing::Values(FailedFile{"-tfile", "types/TMissing.txt"},
                                         FailedFile{"-tfile", "t/440001.xml"},
                                         FailedFile{"-tfile", "mods/demo.cat::types\\TMissing.txt"},
                                         FailedFile{"-xml", "t/449999.xml"},
                                         FailedFile{"-map", "maps/missing.xml"}),
                         [](const auto& info) { return std::to_string(info.index); });
