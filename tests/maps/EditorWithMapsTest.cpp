// The Ruvaze Rezivo with both map windows open, driven as a person does:
// clicks on the tree's rows, the toolbar's buttons and the maps, and the
// popup menus closed or chosen from.
#include "MapsTestSupport.h"

#include "galaxy/widgets/frmGalaxyEditor.h"
#include "maps/MapViewFactory.h"
#include "maps/frmUniverseMap.h"
#include "shell/mdlZorvConst.h"
#include "support/ClickRows.h"
#include "support/TypedKeys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace mapstest;
using platform::PromptAnswer;

namespace {

// Gives gtest std::string values, so a failed comparison prints the text itself on both sides.
std::string S(const QString& text) {
    return text.toStdString();
}

// Each test starts with the editor shown, the file from WriteMap(kMap) open, and both map windows
// opened by their toolbar buttons, as a person would open them.
class EditorWithMaps : public testing::Test {
protected:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        mdlZorvConst::InitArrays();
        // The factory is set before any map window opens and is cleared in TearDown, so it serves
        // this test only.
        GalaxyMapViews::SetFactory(&factory);
        path = WriteMap(kMap);
        editor.MyShow();
        // OpenFile gets a copy, so path keeps the written file's name for the caption checks.
        QString chosen = path;
        editor.OpenFile(chosen);
        ClickButton("map");
        ClickButton("universe");
        map = editor.findChild<frmSectorMap*>();
        universe = editor.findChild<frmUniverseMap*>();
        // A failed ASSERT in SetUp skips the test body, so each test can use map and universe
        // without checking them.
        ASSERT_TRUE(map && universe);
    }
    void TearDown() override {
        // The escape timer is stopped first so it cannot fire on a closing editor; the deferred
        // deletes are then run so windows left to deleteLater are gone before the factory is
        // cleared.
        m_escape.stop();
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GalaxyMapViews::SetFactory(nullptr);
    }

    QTreeWidgetItem* Top(int index) const { return editor.Tree->topLevelItem(index); }
    // The first and second sectors of the file: Sectors is read from index 1, as the other-map
    // test shows by calling at(1) the first sector.
    Ptr SectorA() const { return editor.Document().parser()->Sectors.at(1); }
    Ptr SectorB() const { return editor.Document().parser()->Sectors.at(2); }
    std::string UniverseSelection() const {
        const int32_t index = universe->SelectedIndex();
        // A negative index means no selection and gives "none", so a cleared selection compares as
        // text; for example SelectedIndex() of -1 gives "none".
        return index < 0 ? "none" : universe->Records()[index].Key.toStdString();
    }

    void ClickButton(const char* key) { testsupport::ClickToolButton(&editor, key); }
    // The middle of a cell of the Universe Map as it is drawn now.
    QPoint CellMiddle(int x, int y) const {
        const UniverseMapLayout& layout = universe->Layout();
        // With a cell drawn at (200, 250) and cells 40 by 30, the middle is (220, 265); odd sizes
        // round down.
        return layout.CellToScreen(x, y) + QPoint(layout.CellWidth() / 2, layout.CellHeight() / 2);
    }
    // The popup menu that opens next is closed with Escape once it shows.
    void EscapeNextPopup() {
        // Drops the handler of an earlier call, so one tick never sends Escape twice.
        m_escape.disconnect();
        QObject::connect(&m_escape, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                m_escape.stop();
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        // The timer is armed before the click that opens the menu; every 5 ms it looks for a
        // popup, and the first one found is closed and the timer stopped.
        m_escape.start(5);
    }
    // A right click on a row of the tree opens its popup menu.
    QMenu* TreePopup(QTreeWidgetItem* node) {
        const QPoint at = testsupport::RowPoint(editor.Tree, editor.Tree->indexFromItem(node));
        QWidget* viewport = editor.Tree->viewport();
        // The left or right click makes the row current; QTest's mouse clicks send no context menu
        // event, so one is sent by hand next.
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // The menu is returned even when it did not show, so the caller's clicks fail visibly
        // rather than here.
        EXPECT_TRUE(editor.mnuPop->isVisible());
        return editor.mnuPop;
    }
    void Choose(QMenu* menu, QAction* item) {
        // A disabled item fails with its text; being an ASSERT in a helper, it ends Choose only,
        // not the test.
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(item).center());
    }

    platform::ScriptedPrompts prompts;
    // Declared before editor, so the scripted prompts outlive the editor, which members destroy in
    // reverse order.
    platform::ScopedPrompts scoped{prompts};
    MapViewFactory factory;
    frmGalaxyEditor editor;
    QString path;
    // QPointer turns null once a window is deleted, as in TearDown's deferred deletes.
    QPointer<frmSectorMap> map;
    QPointer<frmUniverseMap> universe;

private:
    QTimer m_escape;
};

TEST_F(EditorWithMaps, ClickingTheSelectedNodeAgainSelectsItsSectorOnTheUniverseMap) {
    testsupport::ClickRow(editor.Tree, Top(1));
    ASSERT_EQ(UniverseSelection(), SectorB()->Key().toStdString());

    // A right click on an empty cell clears the map's selection; the menu is
    // closed without a choice.
    EscapeNextPopup();
    // Cell (0, 0) holds no sector here, so the right click clears the Universe Map's selection
    // while the tree keeps sector B.
    QTest::mouseClick(universe->Map, Qt::RightButton, Qt::NoModifier, CellMiddle(0, 0));
    ASSERT_EQ(UniverseSelection(), "none");
    ASSERT_EQ(editor.SelectedObject(), SectorB());

    // Clicking the row the tree already has selected must still select the sector again on the
    // Universe Map; panel 3 then shows sector B's cell (4, 5).
    testsupport::ClickRow(editor.Tree, Top(1));
    EXPECT_EQ(UniverseSelection(), SectorB()->Key().toStdString());
    EXPECT_TRUE(universe->PanelText(3).endsWith("(4, 5)")) << S(universe->PanelText(3));
}

TEST_F(EditorWithMaps, TheUniverseMapsCaptionFollowsSaveAs) {
    EXPECT_EQ(S(universe->windowTitle()), S("Universe Map [" + path + "]"));
    const QString saved =
        QString::fromStdString((testsupport::dataDir() / "saved as.xml").string());
    // Scripts the file question that Save asks with the new name, so the editor and the Universe
    // Map captions both take it.
    prompts.answerFile(saved, 1);
    ClickButton("save");
    ASSERT_EQ(S(editor.windowTitle()), S("Ruvaze Rezivo [" + saved + "]"));
    EXPECT_EQ(S(universe->windowTitle()), S("Universe Map [" + saved + "]"));
}

TEST_F(EditorWithMaps, OpenAnsweredNoAndThenCancelledChangesNothing) {
    editor.Tree->expandItem(Top(0));
    QTreeWidgetItem* planet = Top(0)->child(3);
    testsupport::ClickRow(editor.Tree, editor.Tree->indexFromItem(planet));
    ASSERT_EQ(editor.SelectedObject()->otype(), 4);
    // The copied planet is checked again at the end: Paste must stay enabled after the cancelled
    // Open.
    Choose(TreePopup(planet), editor.mnuPopCopy);
    ASSERT_NE(editor.CopiedObject(), nullptr);
    // An unsaved change: the asteroid deleted.
    QTreeWidgetItem* asteroid = Top(0)->child(4);
    testsupport::ClickRow(editor.Tree, editor.Tree->indexFromItem(asteroid));
    prompts.answer(PromptAnswer::Yes);
    // Yes confirms the delete; the " *" in the caption proves the document now holds an unsaved
    // change.
    testsupport::PressKey(editor.Tree, Qt::Key_Delete);
    const std::string caption = S("Ruvaze Rezivo [" + path + "] *");
    ASSERT_EQ(S(editor.windowTitle()), caption);
    const size_t records = map->Records().size();
    const std::string selectedCell = UniverseSelection();
    ASSERT_EQ(map->ShownSector(), SectorA());
    ASSERT_EQ(selectedCell, SectorA()->Key().toStdString());

    // No to saving, then the file chooser cancelled (an unscripted chooser is).
    prompts.answer(PromptAnswer::No);
    ClickButton("open");
    ASSERT_EQ(prompts.asked().back().kind, platform::ScriptedPrompts::Kind::File);

    EXPECT_EQ(S(editor.windowTitle()), caption);
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(map->ShownSector(), SectorA());
    EXPECT_EQ(map->Records().size(), records);
    // The map file holds two sectors, so the Universe Map still lists both.
    EXPECT_EQ(universe->Records().size(), 2u);
    EXPECT_EQ(UniverseSelection(), selectedCell);
    QMenu* popup = TreePopup(Top(1));
    EXPECT_TRUE(editor.mnuPopPaste->isEnabled()) << "the copied object is kept";
    EXPECT_TRUE(editor.mnuPopAddSector->isEnabled()) << "the map still has its file";
    popup->close();
}

// The maps follow another map and a new one from the document: the first
// sector of the map read is shown and chosen, and a new map shows nothing.
TEST_F(EditorWithMaps, TheMapsShowAnotherMapAndANewOne) {
    const auto other = testsupport::dataDir() / "other.xml";
    // Three sectors at cells (7, 1), (8, 1) and (9, 1); only the first holds an object, so the
    // Universe Map lists three records and the first is shown.
    testsupport::writeFile(other, R"(<universe>
  <o t="1" x="7" y="1"><o t="4" s="0" x="0" y="0" z="0"/></o>
  <o t="1" x="8" y="1"/>
  <o t="1" x="9" y="1"/>
</universe>)");
    const QString otherPath = QString::fromStdString(other.string());
    prompts.answerFile(otherPath);
    ClickButton("open");
    const Ptr first = editor.Document().parser()->Sectors.at(1);
    EXPECT_EQ(universe->Records().size(), 3u);
    EXPECT_EQ(UniverseSelection(), first->Key().toStdString());
    EXPECT_EQ(S(universe->windowTitle()), S("Universe Map [" + otherPath + "]"));
    EXPECT_EQ(map->ShownSector(), first);
    EXPECT_EQ(S(map->windowTitle()),
              "Sector Map [" + S(editor.Document().parser()->GetObjectName(first)) + "]");

    ClickButton("new");
    EXPECT_TRUE(universe->Records().empty());
    EXPECT_EQ(UniverseSelection(), "none");
    EXPECT_EQ(S(universe->windowTitle()), "Universe Map");
    EXPECT_EQ(map->ShownSector(), nullptr);
    EXPECT_EQ(S(map->windowTitle()), "Sector Map");
    EXPECT_EQ(S(editor.windowTitle()), "Ruvaze Rezivo [New Map File] *");
    // A new map clears both windows without any message.
    EXPECT_TRUE(prompts.messages().empty());
}

// A delete the file refuses says why in each window that deletes, after the
// window's own words, and the object stays.
TEST_F(EditorWithMaps, ARefusedDeleteSaysWhyInEachWindow) {
    editor.Tree->expandItem(Top(0));
    const Ptr planet = SectorA()->Childs.at(4);
    ASSERT_EQ(planet->otype(), 4);
    // The planet's marker on the Sector Map: its x and its negated z go through the view's
    // transform.
    const QPoint marker =
        map->Transform().WorldToScreen(static_cast<float>(planet->x()), -planet->z()).toPoint();
    struct Case {
        const char* window;
        Ptr object;
        std::function<void()> clickAndDelete;
        std::string text;
    };
    // Each case clicks the object in one window and gives the exact expected text and window
    // title; the Sector Map's text has a space before the line break and is compared as it stands.
    const std::vector<Case> cases = {
        {"Ruvaze Rezivo", planet,
         [&] {
             testsupport::KeyboardIn(&editor);
             testsupport::ClickRow(editor.Tree,
                                   editor.Tree->indexFromItem(editor.Node(planet->Key())));
         },
         "Error deleting object:\nUnable to select object bookmark."},
        {"Ruvaze Rezivo - Sector Map", planet,
         [&] {
             testsupport::KeyboardIn(map);
             QTest::mouseClick(map->Map, Qt::LeftButton, {}, marker);
         },
         "Error deleting object: \nUnable to select object bookmark."},
        {"Ruvaze Rezivo - Universe Map", SectorB(),
         [&] {
             testsupport::KeyboardIn(universe);
             QTest::mouseClick(universe->Map, Qt::LeftButton, {}, CellMiddle(4, 5));
         },
         "Error deleting object:\nUnable to select object bookmark."},
    };
    for (const Case& refused : cases) {
        // The bookmark is swapped for 987654, keeping the old one, so the delete stops with the
        // expected error.
        const int32_t bookmark = std::exchange(refused.object->XMLBookmark, 987654);
        refused.clickAndDelete();
        prompts.answer(PromptAnswer::Yes);
        // Delete goes to whichever window clickAndDelete left with the keyboard, after Yes
        // confirms.
        testsupport::PressKeyHere(Qt::Key_Delete);
        // Restored before any ASSERT, so a failing case leaves the object whole for the cases
        // after it.
        refused.object->XMLBookmark = bookmark;
        ASSERT_FALSE(prompts.messages().empty()) << refused.window;
        EXPECT_EQ(S(prompts.messages().back().text), refused.text) << refused.window;
        EXPECT_EQ(S(prompts.messages().back().title), refused.window);
        EXPECT_TRUE(editor.Document().Contains(refused.object)) << refused.window;
    }
}

} // namespace
