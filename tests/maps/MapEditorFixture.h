// The Ruvaze Rezivo on a map file with both map windows opened from its
// toolbar, driven as a person drives them: the tree's popup menu, a right
// click on a map window and an item of the menu it opens, and the new
// object's dialog answered from the keys.
#pragma once

#include "MapsTestSupport.h"

#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "maps/MapViewFactory.h"
#include "maps/UniverseMapLayout.h"
#include "maps/frmUniverseMap.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/TypedKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace mapstest {

class MapEditorFixture : public testing::Test {
protected:
    void TearDown() override {
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GalaxyMapViews::SetFactory(nullptr);
    }

    // The editor shown with the map file open, and both map windows opened
    // from its toolbar.
    void ShowEditor(QString path) {
        GalaxyMapViews::SetFactory(&Factory());
        editor.MyShow();
        ASSERT_TRUE(testsupport::KeyboardIn(&editor));
        editor.OpenFile(path);
        testsupport::ClickToolButton(&editor, "map");
        testsupport::ClickToolButton(&editor, "universe");
        map = editor.findChild<frmSectorMap*>();
        universe = editor.findChild<frmUniverseMap*>();
        ASSERT_TRUE(map && universe);
        const auto choose = [this](QMenu& menu, const QPoint&) { ChooseIn(menu); };
        map->PopupRunner = choose;
        universe->PopupRunner = choose;
    }

public:
    // The map windows the toolbar opens.
    virtual GalaxyMapFactory& Factory() { return m_factory; }

    // A right click on the node and a click on the item of its popup menu.
    void Choose(QTreeWidgetItem* node, const char* item) {
        const QPoint at = testsupport::RowPoint(editor.Tree, editor.Tree->indexFromItem(node));
        QMenu* menu = testsupport::RightClick(editor.Tree, at);
        ASSERT_TRUE(testsupport::ChooseItem(menu, QString::fromLatin1(item))) << item;
    }
    // A right click on a map window's area and the item of its popup menu,
    // found by its text in the menu or one of its submenus.
    void ChooseOnMap(QWidget* area, QPoint at, const char* item) {
        m_choice = QString::fromLatin1(item);
        QTest::mouseClick(area, Qt::RightButton, {}, at);
        EXPECT_TRUE(m_choice.isEmpty()) << "no item " << item;
    }
    // The middle of a cell of the Universe Map as it is drawn now.
    QPoint Cell(int x, int y) const {
        const UniverseMapLayout& layout = universe->Layout();
        return layout.CellToScreen(x, y) + QPoint(layout.CellWidth() / 2, layout.CellHeight() / 2);
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    frmGalaxyEditor editor;
    QPointer<frmSectorMap> map;
    QPointer<frmUniverseMap> universe;

private:
    void ChooseIn(QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (QMenu* submenu = action->menu(); submenu && action->isVisible())
                ChooseIn(*submenu);
            if (m_choice.isEmpty())
                return;
            if (action->text() != m_choice)
                continue;
            ASSERT_TRUE(action->isEnabled()) << m_choice.toStdString();
            m_choice.clear();
            action->trigger();
            return;
        }
    }

    MapViewFactory m_factory;
    QString m_choice;
};

// In the new object's dialog, the type walked to with the arrow keys where
// the keys start, then Tab to the subtype.
inline void WalkToType(frmNewGalObject& dialog, int32_t type) {
    ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.cmbType);
    const int wanted = dialog.cmbType->findData(type);
    ASSERT_GE(wanted, 0) << type;
    while (dialog.cmbType->currentIndex() != wanted)
        testsupport::PressKeyHere(dialog.cmbType->currentIndex() < wanted ? Qt::Key_Down
                                                                          : Qt::Key_Up);
    testsupport::PressKeyHere(Qt::Key_Tab);
}

} // namespace mapstest
