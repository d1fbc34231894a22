// Windows that have no place of their own open with their whole frame on the
// screen: an editor in the middle of the screen's free area, a map window
// centred on the Ruvaze Rezivo it belongs to, each moved only as far as the
// screen's edge asks.
#include "common/mdlCommonGlobals.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "launcher/ProgramActions.h"
#include "launcher/frmMain2.h"
#include "maps/frmSectorMap.h"
#include "maps/frmUniverseMap.h"
#include "platform/ScriptedPrompts.h"
#include "resources/widgets/frmResEditor.h"
#include "shell/mdlZorvConst.h"
#include "support/ClickRows.h"
#include "support/TestFolders.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

template <class W> W* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(window); typed && typed->isVisible())
            return typed;
    return nullptr;
}

// Centred on what the window belongs to, unless that would put part of it
// off the free area: then it touches the area's edge.
void ExpectPlaced(const QWidget* window, const QRect& around) {
    ASSERT_TRUE(window);
    SCOPED_TRACE(window->metaObject()->className());
    // A window the program gives no place is placed by the window manager,
    // which may put it partly off the screen; the offscreen platform centres
    // such a window itself, so here only the place given shows.
    EXPECT_TRUE(window->testAttribute(Qt::WA_Moved)) << "no place given";
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame));
    const QPoint off = frame.center() - around.center();
    EXPECT_TRUE(std::abs(off.x()) <= 1 || frame.left() == area.left() ||
                frame.right() == area.right())
        << "frame " << frame.x() << "," << frame.y() << " "
        << " off centre by " << off.x();
    EXPECT_TRUE(std::abs(off.y()) <= 1 || frame.top() == area.top() ||
                frame.bottom() == area.bottom())
        << "frame " << frame.x() << "," << frame.y() << " off centre by " << off.y();
}

} // namespace

TEST(WindowPlaces, AWindowWithNoPlaceOpensWholeAndCentred) {
    mdlZorvConst::InitArrays();
    mdlZorvGalaxy::InitGalaxyTables();
    mdlCommon::Settings().SetZorvPath(QString::fromStdString(testsupport::dataDir().string()));
    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts installed{prompts};
    launcher::ProgramActions actions;
    launcher::frmMain2 launcher(actions);
    launcher.SetCommandLine({});
    launcher.MyShow();
    actions.OpenTXTEditor(nullptr, QString());
    actions.OpenResEditor(nullptr, QString());
    actions.OpenGalaxyEditor(nullptr, QString());
    auto* mapEditor = Shown<frmGalaxyEditor>();
    for (const QWidget* editor : std::initializer_list<const QWidget*>{
             Shown<frmTXTEditor>(), Shown<frmResEditor>(), mapEditor})
        ExpectPlaced(editor, editor ? editor->screen()->availableGeometry() : QRect());
    ASSERT_TRUE(mapEditor);
    testsupport::ClickToolButton(mapEditor, "map");
    testsupport::ClickToolButton(mapEditor, "universe");
    ExpectPlaced(Shown<frmSectorMap>(), mapEditor->frameGeometry());
    ExpectPlaced(Shown<frmUniverseMap>(), mapEditor->frameGeometry());
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
}
