// The Ruvaze Rezivo on a copy of the demo map, with the demo's texts and
// tables, so objects carry the names a person sees, and both map windows
// opened from its toolbar. The tree, its popup menu and its keys are driven
// as a person drives them.
#pragma once

#include "MapEditorFixture.h"

#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "gamefiles/mdlZorvVFS.h"
#include "platform/widgets/ChosenRow.h"
#include "resources/clsDescServer.h"
#include "shell/mdlZorvConst.h"
#include "tfiles/clsArchive.h"

#include <QDir>

namespace mapstest {

inline const QString kSamples = QDir::cleanPath(QStringLiteral(ZORV_FIXTURES_DIR "/../../samples"));

class DemoEditor : public MapEditorFixture {
protected:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(kSamples);
        mdlZorvVFS::ZorvVFS_InitVFS(kSamples);
        ResetDescServer();
        ASSERT_TRUE(DescServer().LoadResources(44)) << DescServer().GetLastError().toStdString();
        CreateArchive();
        testsupport::writeFile(
            testsupport::dataDir() / "demo.xml",
            testsupport::readFile((kSamples + "/maps/demo_universe.xml").toStdString()));
        ShowEditor(QString::fromStdString((testsupport::dataDir() / "demo.xml").string()));
    }

public:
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
    static std::string Key(const Ptr& object) {
        return object ? object->Key().toStdString() : "nothing";
    }
    // The row that shows the highlight.
    QTreeWidgetItem* Highlighted() const { return platform::ChosenItem(editor.Tree); }
    std::string UniverseSelection() const {
        const int32_t index = universe->SelectedIndex();
        return index < 0 ? "none" : universe->Records()[index].Key.toStdString();
    }
};

} // namespace mapstest
