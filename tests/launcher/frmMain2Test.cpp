/*
 * Drives the launcher window frmMain2 as a person would, through its list of tool items, the
 * rename editor, its keys and its icon menu, and checks what each step leaves behind. Each test
 * gets a fresh LauncherTest fixture: the stored data path points at the test data folder, scripted
 * prompts answer message boxes from a queue and record each one, and RecordingActions collects
 * each started tool as a string such as "xml:440001.xml". Several tests build a window, change it,
 * close it and build a second one, so the second must read back what the first stored in Settings.
 * SetCommandLine is always called before MyShow, which acts on it.
 */
#include "launcher/frmMain2.h"

#include "launcher/LauncherView.h"
#include "launcher/ProgramActions.h"

#include "LauncherTestSupport.h"
#include "common/mdlCommonGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/Eventually.h"
#include "support/TestFolders.h"
#include "support/TypedKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using launcher::frmMain2;
using mdlCommon::Settings;
using platform::PromptAnswer;

namespace {

// Collects item keys in row order from kItemKeyRole, so a comparison with a full list fails on a
// missing, extra or moved item alike.
QStringList keys(const QListWidget* view) {
    QStringList found;
    for (int i = 0; i < view->count(); ++i)
        found << view->item(i)->data(mdlComFunctions::kItemKeyRole).toString();
    return found;
}

// Returns "(absent)" when no item carries the key, so a missing item compares as text instead of
// dereferencing null.
QString caption(const QListWidget* view, const QString& key) {
    const QListWidgetItem* item = mdlComFunctions::GetListItemByKey(view, key);
    return item ? item->text() : QString("(absent)");
}

class LauncherTest : public testing::Test {
protected:
    // The data path is set in the constructor body, before each test body runs; a test that needs
    // no data path clears it first, as MissingDataPathIsAskedAfterTheCommandLine does.
    LauncherTest() { Settings().SetZorvPath(QString::fromStdString(testsupport::dataDir())); }

    platform::ScriptedPrompts prompts;
    // Members initialize in declaration order, so prompts exists before ScopedPrompts takes it,
    // and it is destroyed after it.
    platform::ScopedPrompts installed{prompts};
    // Tests read calls from this one object after driving a window, and one test clears it between
    // windows.
    launchertest::RecordingActions actions;
};

} // namespace

// The first window shows only the default items; the second, built after a custom program, a 3D
// viewer path and a registry entry are set, inserts "zorvmm" after "tre" and "custom" and
// "3Dviwer" before "settings". Captions come from the paths: "My Tool.sh" shows as "My Tool",
// "viewer3d" as itself.
TEST_F(LauncherTest, ItemsFollowTheSettingsInTheirOrder) {
    {
        // The braces destroy this window before the settings change, so the next window is built
        // from the new values.
        frmMain2 window(actions);
        EXPECT_EQ(keys(window.View),
                  (QStringList{"te", "ge", "tre", "zorv", "settings", "help", "about"}));
        EXPECT_EQ(caption(window.View, "te"), "DIV Avuruz");
        EXPECT_EQ(caption(window.View, "tre"), "Text Resource Editor");
    }
    Settings().SetCustomProgram("/opt/tools/My Tool.sh");
    Settings().SetExt3DViewerPath("/usr/bin/viewer3d");
    // A machine-wide registry key with a "path" value is what makes the second window list
    // "zorvmm".
    platform::RegKey::root(platform::Hive::HKEY_LOCAL_MACHINE)
        .createKey("SOFTWARE\\Zorv ModManager")
        .setText("path", "/opt/mm");
    frmMain2 window(actions);
    EXPECT_EQ(keys(window.View), (QStringList{"te", "ge", "tre", "zorvmm", "zorv", "custom",
                                              "3Dviwer", "settings", "help", "about"}));
    EXPECT_EQ(caption(window.View, "custom"), "My Tool");
    EXPECT_EQ(caption(window.View, "3Dviwer"), "viewer3d");
}

// "-XML" with a file name opens that file, recorded as "xml:440001.xml", with no message and a
// title that carries the app version.
TEST_F(LauncherTest, ShowSetsTheCaptionAndOpensTheCommandLineFile) {
    frmMain2 window(actions);
    window.SetCommandLine({"-XML", "440001.xml"});
    window.MyShow();
    EXPECT_EQ(window.windowTitle(),
              QString("Zorv Editor (%1)").arg(mdlComFunctions::GetAppVersion()));
    EXPECT_EQ(actions.calls, QStringList{"xml:440001.xml"});
    EXPECT_TRUE(prompts.messages().empty());
}

// Three arguments fit no usage, so the only outcome is one message titled "Zorv Editor" and no
// started tool.
TEST_F(LauncherTest, UsageForThreeArgumentsOpensNothing) {
    frmMain2 window(actions);
    window.SetCommandLine({"a", "b", "c"});
    window.MyShow();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, "Zorv Editor");
    EXPECT_TRUE(prompts.messages()[0].text.startsWith("Invalid command line parameters."));
    EXPECT_TRUE(actions.calls.isEmpty());
}

// Order matters here: the bad file type box comes first, then the data path question. "/x" is
// reported as "-x", the file still opens as a tfile, and Yes to the question records "settings".
TEST_F(LauncherTest, MissingDataPathIsAskedAfterTheCommandLine) {
    Settings().SetZorvPath(QString());
    // Answers are used in the order the boxes appear, one per box.
    prompts.answer(PromptAnswer::Yes); // the invalid type box
    prompts.answer(PromptAnswer::Yes); // the data path question
    frmMain2 window(actions);
    window.SetCommandLine({"/x", "TWareB.txt"});
    window.MyShow();
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Invalid file type: -x\nMust be one of: -tfile, -xml, -map");
    EXPECT_EQ(messages[1].text, "Zorv Editor was unable to find Zorv path in your registry. Do "
                                "you want to set it now manually?");
    EXPECT_EQ(messages[1].buttons, platform::PromptButtons::YesNo);
    EXPECT_EQ(actions.calls, (QStringList{"tfile:TWareB.txt", "settings"}));
}

// Each key records one call; the editors started without a file record nothing after the colon,
// and "custom" records "run:" with its path.
TEST_F(LauncherTest, ItemsStartTheirActions) {
    Settings().SetCustomProgram("/opt/tool");
    frmMain2 window(actions);
    for (const char* key : {"te", "ge", "tre", "custom", "help", "about", "settings"})
        window.ExecuteItem(key);
    EXPECT_EQ(actions.calls, (QStringList{"tfile:", "map:", "xml:", "run:/opt/tool", "help",
                                          "about", "settings"}));
}

// The real ProgramActions is used so a missing program truly fails to start, giving one critical
// message.
TEST_F(LauncherTest, AProgramThatCannotStartIsReported) {
    Settings().SetCustomProgram("/opt/missing");
    launcher::ProgramActions program;
    frmMain2 window(program);
    window.ExecuteItem("custom");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(
        "Error starting program:\n\nthe program \"/opt/missing\" cannot be started"));
    EXPECT_EQ(prompts.messages()[0].icon, platform::PromptIcon::Critical);
}

// A settings callback that returns true counts as OK; the refresh then drops the custom item,
// whose path is now empty, and adds the viewer as the last item.
TEST_F(LauncherTest, SettingsOkRefreshesTheProgramItems) {
    Settings().SetCustomProgram("/opt/old.sh");
    frmMain2 window(actions);
    // The renamed caption is discarded with the item, so "(absent)" below shows the item is gone,
    // not just renamed.
    mdlComFunctions::GetListItemByKey(window.View, "custom")->setText("Renamed");
    actions.settings = [] {
        Settings().SetCustomProgram(QString());
        Settings().SetExt3DViewerPath("/usr/bin/view3d");
        return true;
    };
    window.ShowSettingsAndRefresh();
    EXPECT_EQ(caption(window.View, "custom"), "(absent)");
    EXPECT_EQ(caption(window.View, "3Dviwer"), "view3d");
    EXPECT_EQ(keys(window.View).last(), "3Dviwer");
}

// Renames are kept across a restart; a caption of only blanks is refused and the old one, "Help",
// stays.
TEST_F(LauncherTest, RenamesSurviveARestartAndEmptyOnesAreRefused) {
    {
        frmMain2 window(actions);
        QListWidgetItem* editor = mdlComFunctions::GetListItemByKey(window.View, "te");
        editor->setText("Tables");
        QListWidgetItem* help = mdlComFunctions::GetListItemByKey(window.View, "help");
        help->setText("   ");
        EXPECT_EQ(help->text(), "Help");
        // Closing is what stores the captions the next window reads.
        window.close();
    }
    frmMain2 window(actions);
    EXPECT_EQ(caption(window.View, "te"), "Tables");
    EXPECT_EQ(caption(window.View, "help"), "Help");
}

// Items start 5 pixels in from the corner and step by CellSize. An item dropped at (2w+3, h-2),
// with w and h the cell size, snaps to the nearer cell, column 2 and row 1, so its corner lands at
// (2w+5, h+5).
TEST_F(LauncherTest, IconsSnapToTheGridAndArrangeInRows) {
    frmMain2 window(actions);
    window.resize(375, 300);
    window.show();
    // Layout positions are only final once the window is on screen, so the test polls until it is
    // exposed.
    ASSERT_TRUE(testsupport::Eventually([&] { return window.windowHandle()->isExposed(); }));
    const QSize cell = window.CellSize();
    ASSERT_GT(cell.width(), 0);
    ASSERT_GT(cell.height(), 0);
    QListWidgetItem* first = window.View->item(0);
    QListWidgetItem* second = window.View->item(1);
    EXPECT_EQ(window.View->visualItemRect(first).topLeft(), QPoint(5, 5));
    EXPECT_EQ(window.View->visualItemRect(second).topLeft(), QPoint(5 + cell.width(), 5));

    window.View->PlaceItem(first, QPoint(cell.width() * 2 + 3, cell.height() - 2));
    window.SnapIconToGrid(first);
    EXPECT_EQ(window.View->visualItemRect(first).topLeft(),
              QPoint(cell.width() * 2 + 5, cell.height() + 5));
}

// Enter and double-click start only a highlighted item; a click beside the icons clears the
// highlight, after which Enter records nothing.
TEST_F(LauncherTest, EnterAndDoubleClicksStartOnlyTheHighlightedTool) {
    frmMain2 window(actions);
    window.resize(600, 400);
    window.show();
    const auto row = [&](const QString& key) {
        return window.View->model()->index(
            window.View->row(mdlComFunctions::GetListItemByKey(window.View, key)), 0);
    };
    testsupport::ClickRow(window.View, row("help"));
    testsupport::PressKey(window.View, Qt::Key_Return);
    EXPECT_EQ(actions.calls, QStringList{"help"});

    // Beside the icons the highlight goes, and Enter starts nothing.
    testsupport::ClickBesideRows(window.View);
    ASSERT_TRUE(window.View->selectedItems().isEmpty());
    testsupport::PressKey(window.View, Qt::Key_Return);
    EXPECT_EQ(actions.calls, QStringList{"help"});

    testsupport::DoubleClickRow(window.View, row("about"));
    EXPECT_EQ(actions.calls, (QStringList{"help", "about"}));
}

// With both optional items added, the window opens at least 375 by 143 and every item rectangle
// lies inside the viewport.
TEST_F(LauncherTest, OpensShowingEveryItemWithoutScrolling) {
    Settings().SetCustomProgram("/opt/tools/My Tool.sh");
    Settings().SetExt3DViewerPath("/usr/bin/viewer3d");
    frmMain2 window(actions);
    window.show();
    EXPECT_GE(window.width(), 375);
    EXPECT_GE(window.height(), 143);
    const QRect shown = window.View->viewport()->rect();
    for (int i = 0; i < window.View->count(); ++i)
        EXPECT_TRUE(shown.contains(window.View->visualItemRect(window.View->item(i))))
            << window.View->item(i)->text().toStdString();
    // Scroll bar visibility is updated by queued layout events, so they are processed before it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.View->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(window.View->verticalScrollBar()->isVisible());
}

// Enter that ends a rename belongs to the caption's editor: it renames and
// starts nothing; the next Enter on the list starts the tool.
TEST_F(LauncherTest, EnterThatEndsARenameOnlyRenames) {
    // Each pair is a tool key and the call that Enter on it records; both runs must behave the
    // same.
    const std::vector<std::pair<QString, QString>> tools = {{"tre", "xml:"}, {"te", "tfile:"}};
    for (const auto& [key, started] : tools) {
        // Cleared so each pass checks only its own window's calls.
        actions.calls.clear();
        frmMain2 window(actions);
        window.resize(600, 400);
        window.show();
        QListWidgetItem* item = mdlComFunctions::GetListItemByKey(window.View, key);
        testsupport::ClickRow(window.View, item);
        testsupport::PressKey(window.View, Qt::Key_F2);
        // F2 opens the rename editor as a QLineEdit inside the viewport; without one the pass
        // cannot go on.
        auto* editor = window.View->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor) << key.toStdString();
        editor->selectAll();
        QTest::keyClicks(editor, "My tool");
        QTest::keyClick(editor, Qt::Key_Return);
        // The new caption may land only after the editor commits, so it is polled.
        EXPECT_TRUE(testsupport::Eventually([&] { return item->text() == "My tool"; }));
        EXPECT_EQ(actions.calls, QStringList()) << key.toStdString();

        // With the editor gone, this Enter goes to the list and starts the tool once.
        testsupport::PressKey(window.View, Qt::Key_Return);
        EXPECT_EQ(actions.calls, QStringList{started});
        window.close();
    }
}

namespace {

// Focus lands in a window only once it is shown and active.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // An ASSERT in a helper returns only from the helper, so a caller goes on even when the window
    // never became active.
    ASSERT_TRUE(testsupport::Eventually([&] { return QApplication::activeWindow() == &window; }));
}

QWidget* typingTarget() {
    // Keys go to whatever holds focus, so after F2 they follow focus into the rename editor
    // without a pointer to it.
    return QApplication::focusWidget();
}

} // namespace

// Nothing says where the launcher was at the first start: it opens in the
// middle of the screen, title bar included, where it can be dragged. A stored
// place comes back as it was left.
TEST_F(LauncherTest, FirstStartOpensInTheMiddleOfTheScreenAndAStoredPlaceComesBack) {
    {
        frmMain2 window(actions);
        window.show();
        const QRect area = window.screen()->availableGeometry();
        // The middle third of the available area: for a 1920 by 1080 area at the origin it is the
        // rectangle at (640, 360) of size 640 by 360, and the frame's centre must fall in it.
        const QRect middle(area.topLeft() + QPoint(area.width(), area.height()) / 3,
                           area.size() / 3);
        // The whole frame, title bar included, must be on the available area.
        EXPECT_TRUE(area.contains(window.frameGeometry()));
        EXPECT_TRUE(middle.contains(window.frameGeometry().center()));
        // Moved and resized before close, so these exact values must come back in the next window.
        window.move(60, 70);
        window.resize(640, 320);
        window.close();
    }
    frmMain2 window(actions);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(60, 70));
    EXPECT_EQ(window.size(), QSize(640, 320));
}

// A caption without blanks is cut off with an ellipsis inside its cell: it
// neither covers the other items nor widens the grid, and after renaming it
// back the grid is the one a fresh start gives.
TEST_F(LauncherTest, ALongCaptionStaysInsideItsCell) {
    // Measured on a fresh start with the default captions, as the grid every later window must
    // keep.
    QSize usualCell;
    {
        frmMain2 window(actions);
        showActive(window);
        usualCell = window.CellSize();
        window.close();
    }
    // 120 letters with no blank cannot wrap, so only cutting it can keep it inside a cell.
    const QString longCaption(120, u'W');
    const auto renameTo = [](frmMain2& window, const QString& caption) {
        testsupport::ClickRow(window.View, window.View->item(0));
        // F2 moves focus into the rename editor only after events run, hence the poll for a
        // QLineEdit with focus.
        QTest::keyClick(typingTarget(), Qt::Key_F2);
        ASSERT_TRUE(
            testsupport::Eventually([] { return qobject_cast<QLineEdit*>(typingTarget()); }));
        // Ctrl+A selects the old caption so the typed one replaces it instead of being added to
        // it.
        QTest::keyClick(typingTarget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typingTarget(), caption);
        QTest::keyClick(typingTarget(), Qt::Key_Return);
        ASSERT_TRUE(
            testsupport::Eventually([&] { return window.View->item(0)->text() == caption; }));
    };
    // Checks that the cell size is unchanged, each item fits its cell and the viewport, no item
    // overlaps one before it, and no scroll bar shows.
    const auto expectItemsInTheirCells = [](frmMain2& window, const QSize& cell) {
        QCoreApplication::processEvents();
        EXPECT_EQ(window.CellSize(), cell);
        for (int i = 0; i < window.View->count(); ++i) {
            const QRect item = window.View->visualItemRect(window.View->item(i));
            EXPECT_LE(item.width(), cell.width()) << i;
            EXPECT_LE(item.height(), cell.height()) << i;
            EXPECT_TRUE(window.View->viewport()->rect().contains(item)) << i;
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(item.intersects(window.View->visualItemRect(window.View->item(j))))
                    << i << " covers " << j;
        }
        EXPECT_FALSE(window.View->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(window.View->verticalScrollBar()->isVisible());
    };
    {
        frmMain2 window(actions);
        showActive(window);
        renameTo(window, longCaption);
        expectItemsInTheirCells(window, usualCell);
        // Renaming back must return the grid to the usual cell, not keep the width the long
        // caption would need.
        renameTo(window, "DIV Avuruz");
        expectItemsInTheirCells(window, usualCell);
        renameTo(window, longCaption);
        window.close();
    }
    // The long caption was stored at close; after the restart it must still be cut inside the
    // usual cell.
    frmMain2 window(actions);
    showActive(window);
    EXPECT_EQ(window.View->item(0)->text(), longCaption);
    expectItemsInTheirCells(window, usualCell);
    window.close();
}

// The launcher as a newcomer meets it: the first tool is highlighted, Enter
// starts it, and the arrow keys go on from it.
TEST_F(LauncherTest, TheKeysStartAtTheHighlightedFirstTool) {
    frmMain2 window(actions);
    window.SetCommandLine({});
    window.MyShow();
    ASSERT_EQ(testsupport::KeyboardIn(&window), window.View);
    EXPECT_TRUE(window.View->item(0)->isSelected());
    testsupport::PressKeyHere(Qt::Key_Return);
    EXPECT_EQ(actions.calls, QStringList{"tfile:"});
    // Right moves the highlight to the second item, "ge", whose Enter records "map:".
    testsupport::PressKeyHere(Qt::Key_Right);
    EXPECT_TRUE(window.View->item(1)->isSelected());
    testsupport::PressKeyHere(Qt::Key_Return);
    EXPECT_EQ(actions.calls, (QStringList{"tfile:", "map:"}));
    window.close();
}

// The icon menu has a keyboard route: the Menu key or Shift+F10 opens it,
// the arrow keys and Enter choose Icons, Auto Arrange.
TEST_F(LauncherTest, TheMenuKeysOpenTheIconMenu) {
    // Auto arrange starts off, so choosing it from the menu is seen as the setting turning on.
    Settings().SetAutoArrangeIcons(false);
    frmMain2 window(actions);
    window.SetCommandLine({});
    window.MyShow();
    ASSERT_EQ(testsupport::KeyboardIn(&window), window.View);
    const auto menuUp = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    ASSERT_TRUE(testsupport::PressMenuKey());
    // The first menu is closed before the Shift+F10 route is tried, so that route opens a menu of
    // its own.
    QTest::keyClick(menuUp(), Qt::Key_Escape);
    ASSERT_TRUE(testsupport::Eventually([&] { return !menuUp(); }));

    testsupport::PressKeyHere(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menuUp());
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return})
        QTest::keyClick(QApplication::activePopupWidget(), key);
    EXPECT_TRUE(Settings().AutoArrangeIcons());
    EXPECT_TRUE(testsupport::Eventually([&] { return !menuUp(); }));
    window.close();
}

// A program added in Settings shows its caption in the cell the next start
// gives it, not cut to the cells measured before it was added.
TEST_F(LauncherTest, AProgramAddedInSettingsFitsItsCaptionAtOnce) {
    // A first window started with the program set gives the item size and cell to expect; the
    // second starts without it and adds it through Settings.
    const QString program = "/opt/tools/xmessage";
    QRect nextStart;
    QSize nextCell;
    {
        Settings().SetCustomProgram(program);
        frmMain2 window(actions);
        showActive(window);
        nextStart =
            window.View->visualItemRect(mdlComFunctions::GetListItemByKey(window.View, "custom"));
        nextCell = window.CellSize();
        window.close();
    }
    // Cleared so the second window starts without the custom item.
    Settings().SetCustomProgram(QString());
    frmMain2 window(actions);
    showActive(window);
    actions.settings = [&] {
        Settings().SetCustomProgram(program);
        return true;
    };
    // Running the settings item calls the callback above and then refreshes the items.
    window.ExecuteItem("settings");
    // Lets the new layout run before sizes are read.
    QCoreApplication::processEvents();
    const QListWidgetItem* added = mdlComFunctions::GetListItemByKey(window.View, "custom");
    ASSERT_TRUE(added);
    EXPECT_EQ(window.View->visualItemRect(added).size(), nextStart.size());
    EXPECT_EQ(window.CellSize(), nextCell);
    window.close();
}
