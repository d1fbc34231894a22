// The Ruvaze Rezivo on a copy of the demo map, with the demo's texts and
// tables, so objects carry the names a person sees, and both map windows
// opened from its toolbar. The tree, its popup menu and its keys are driven
// as a person drives them.
#pragma once

#include "MapsTestSupport.h"

#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "gamefiles/mdlZorvVFS.h"
#include "maps/MapViewFactory.h"
#include "maps/UniverseMapLayout.h"
#include "maps/frmUniverseMap.h"
#include "platform/widgets/ChosenRow.h"
#include "resources/clsDescServer.h"
#include "shell/mdlZorvConst.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/TypedKeys.h"
#include "tfiles/clsArchive.h"

#include <QDir>
#include <QTreeWidget>

namespace mapstest {

inline const QString kSamples = QDir::cleanPath(QStringLiteral(ZORV_FIXTURES_DIR "/../../samples"));

class DemoEditor : public testing::Test {
protected:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(kSamples);
        mdlZorvVFS::ZorvVFS_InitVFS(kSamples);
        ResetDescServer();
        ASSERT_TRUE(DescServer().LoadResources(44)) << DescServer().GetLastError().toStdString();
        CreateArchive();
        GalaxyMapViews::SetFactory(&Factory());
        testsupport::writeFile(
            testsupport::dataDir() / "demo.xml",
            testsupport::readFile((kSamples + "/maps/demo_universe.xml").toStdString()));
        editor.MyShow();
        ASSERT_TRUE(testsupport::KeyboardIn(&editor));
        QString path = QString::fromStdString((testsupport::dataDir() / "demo.xml").string());
        editor.OpenFile(path);
        testsupport::ClickToolButton(&editor, "map");
        testsupport::ClickToolButton(&editor, "universe");
        map = editor.findChild<frmSectorMap*>();
        universe = editor.findChild<frmUniverseMap*>();
        ASSERT_TRUE(map && universe);
    }
    void TearDown() override {
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GalaxyMapViews::SetFactory(nullptr);
    }

public:
    // The map windows the toolbar opens.
    virtual GalaxyMapFactory& Factory() { return m_factory; }

    // The node of the tree that reads the label, at any depth.
    QTreeWidgetItem* Row(const QString& label) const {
        const auto found = editor.Tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_FALSE(found.isEmpty()) << label.toStdString();
        return found.value(0);
    }
    // The node's child that reads the label.
    static QTreeWidgetItem* ChildRow(QTreeWidgetItem* node, const QString& label) {
        for (int i = 0; node && i < node->childCount(); ++i)
            if (node->child(i)->text(0) == label)
                return node->child(i);
        ADD_FAILURE() << "no row " << label.toStdString();
        return nullptr;
    }
    Ptr ObjectOf(const QTreeWidgetItem* node) const {
        return node ? editor.Document().parser()->objects.find(
                          node->data(0, GalaxyEditorRoles::kKeyRole).toString())
                    : nullptr;
    }
    // A click on the row, the editor's window brought forward first as a
    // person's click brings it.
    void Click(QTreeWidgetItem* node) {
        testsupport::KeyboardIn(&editor);
        testsupport::ClickRow(editor.Tree, editor.Tree->indexFromItem(node));
    }
    // A right click on the node and a click on the item of its popup menu.
    void Choose(QTreeWidgetItem* node, const char* item) {
        const QPoint at = testsupport::RowPoint(editor.Tree, editor.Tree->indexFromItem(node));
        QMenu* menu = testsupport::RightClick(editor.Tree, at);
        ASSERT_TRUE(testsupport::ChooseItem(menu, QString::fromLatin1(item))) << item;
    }
    static std::string Key(const Ptr& object) {
        return object ? object->Key().toStdString() : "nothing";
    }
    // The row that shows the highlight.
    QTreeWidgetItem* Highlighted() const { return platform::ChosenItem(editor.Tree); }
    std::string UniverseSelection() const {
        const int32_t index = universe->SelectedIndex();
        return index < 0 ? "none" : universe->Records()[index].Key.toStdString();
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    frmGalaxyEditor editor;
    QPointer<frmSectorMap> map;
    QPointer<frmUniverseMap> universe;

private:
    MapViewFactory m_factory;
};

} // namespace mapstest
