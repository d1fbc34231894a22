// Objects moved in the map editor's tree (pasted through its popup menu,
// dragged before another node, dropped with Alt into a sector) leave the
// file's layout as it was: the element leaves its line and stands on one of
// its own among its new siblings, with their indentation. The saved file
// reads back as the tree showed it and saves again unchanged.
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "platform/widgets/DialogRunner.h"
#include "support/ContextMenus.h"
#include "support/TreeDrag.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace galaxytest;

namespace {

const std::string kMap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<universe xmlns=\"XUNIVERS.xsd\">\n"
                         "    <o t=\"1\" x=\"0\" y=\"0\">\n"
                         "        <o t=\"2\" s=\"0\"/>\n"
                         "        <o t=\"7\" s=\"3\" x=\"1\" y=\"1\" z=\"1\"/>\n"
                         "        <o t=\"4\" s=\"1\" x=\"5\" y=\"6\" z=\"7\"/>\n"
                         "    </o>\n"
                         "    <o t=\"1\" x=\"1\" y=\"0\">\n"
                         "        <o t=\"3\" s=\"0\"/>\n"
                         "        <o t=\"4\" s=\"2\" x=\"8\" y=\"8\" z=\"8\"/>\n"
                         "    </o>\n"
                         "</universe>\n";

const std::string kShip = "        <o t=\"7\" s=\"3\" x=\"1\" y=\"1\" z=\"1\"/>\n";
const std::string kPlanet = "        <o t=\"4\" s=\"1\" x=\"5\" y=\"6\" z=\"7\"/>\n";
const std::string kSun = "        <o t=\"3\" s=\"0\"/>\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class MovesKeepLayoutTest : public GalaxyWindowTest {
protected:
    void SetUp() override {
        QString path = WriteMap(kMap);
        editor.OpenFile(path);
        editor.show();
        editor.Tree->expandItem(Top(0));
    }

    QTreeWidgetItem* Top(int index) const { return editor.Tree->topLevelItem(index); }
    QPoint Center(QTreeWidgetItem* node) const { return testsupport::NodePoint(editor.Tree, node); }

    // The popup menu's item on a node, chosen with the mouse.
    void Choose(QTreeWidgetItem* node, const char* item) {
        QMenu* menu = testsupport::RightClick(editor.Tree, Center(node));
        ASSERT_TRUE(testsupport::ChooseItem(menu, QString::fromLatin1(item))) << item;
    }

    void Drag(QTreeWidgetItem* from, QTreeWidgetItem* onto, Qt::KeyboardModifiers modifiers) {
        testsupport::DragNode(editor.Tree, from, onto, modifiers);
    }

    // Every node of the tree with its object's type, subtype and x, every
    // sector read first.
    static std::string TreeOrder(frmGalaxyEditor& window) {
        for (int i = 0; i < window.Tree->topLevelItemCount(); ++i)
            window.Tree->expandItem(window.Tree->topLevelItem(i));
        std::string order;
        for (QTreeWidgetItemIterator it(window.Tree); *it; ++it) {
            const QString key = (*it)->data(0, GalaxyEditorRoles::kKeyRole).toString();
            const Ptr object = window.Document().parser()->objects.find(key);
            int depth = 0;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            order += std::string(static_cast<size_t>(depth) * 2, ' ');
            order += object ? "t" + std::to_string(object->otype()) + " s" +
                                  std::to_string(object->subtype()) + " x" +
                                  std::to_string(object->x())
                            : Text((*it)->text(0));
            order += '\n';
        }
        return order;
    }

    // Saves through the toolbar; the bytes written.
    static std::string SaveAs(frmGalaxyEditor& window, platform::ScriptedPrompts& answers,
                              const std::string& name) {
        answers.answerFile(PathOf(name), 1);
        window.Button(QStringLiteral("save"))->trigger();
        return testsupport::readFile(testsupport::dataDir() / name);
    }

    std::string LastMessage() const {
        const auto told = Messages();
        return told.empty() ? std::string() : told.back();
    }

    // Deletes a node through its popup menu, answering Yes.
    void Delete(QTreeWidgetItem* node) {
        prompts.answer(platform::PromptAnswer::Yes);
        Choose(node, "Delete...");
        ++asked;
    }

    // The saved file and what becomes of it: it reads back as the tree
    // showed the map and saves again to the same bytes.
    void ExpectSaved(const std::string& expected) {
        EXPECT_EQ(Messages().size(), asked) << LastMessage();
        const std::string order = TreeOrder(editor);
        const std::string saved = SaveAs(editor, prompts, "moved.xml");
        EXPECT_EQ(saved, expected);

        frmGalaxyEditor reopened;
        QString path = PathOf("moved.xml");
        reopened.OpenFile(path);
        EXPECT_EQ(TreeOrder(reopened), order);
        EXPECT_EQ(SaveAs(reopened, prompts, "again.xml"), saved);
        EXPECT_EQ(Messages().size(), asked) << LastMessage();
    }

    frmGalaxyEditor editor;
    // Questions answered on the way: the deletes.
    size_t asked = 0;
};

TEST_F(MovesKeepLayoutTest, APastedCopyStandsOnALineOfItsOwnBeforeTheNodeItWasPastedOn) {
    QTreeWidgetItem* ship = Top(0)->child(1);
    QTreeWidgetItem* planet = Top(0)->child(2);
    Choose(planet, "Copy");
    Choose(ship, "Paste");
    ExpectSaved(Replaced(kMap, kShip, kPlanet + kShip));
}

TEST_F(MovesKeepLayoutTest, ANodeDraggedOntoAnotherStandsBeforeItOnALineOfItsOwn) {
    editor.Tree->expandItem(Top(1));
    QTreeWidgetItem* planet = Top(0)->child(2);
    QTreeWidgetItem* sun = Top(1)->child(0);
    Drag(planet, sun, Qt::NoModifier);
    ExpectSaved(Replaced(Replaced(kMap, kPlanet, ""), kSun, kPlanet + kSun));
}

TEST_F(MovesKeepLayoutTest, ANodeDroppedWithAltIntoAnUnreadSectorBecomesItsLastLine) {
    QTreeWidgetItem* ship = Top(0)->child(1);
    Drag(ship, Top(1), Qt::AltModifier);
    const std::string lastPlanet = "        <o t=\"4\" s=\"2\" x=\"8\" y=\"8\" z=\"8\"/>\n";
    ExpectSaved(Replaced(Replaced(kMap, kShip, ""), lastPlanet, lastPlanet + kShip));
}

// A sector whose objects were all deleted keeps only the line of its end
// tag; what goes into it next gets a line of its own one level deeper.
TEST_F(MovesKeepLayoutTest, AnObjectAddedToASectorEmptiedByDeletesStandsOnALineOfItsOwn) {
    editor.Tree->expandItem(Top(1));
    Delete(Top(1)->child(1));
    Delete(Top(1)->child(0));
    ASSERT_EQ(Top(1)->childCount(), 0);
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) {
        // The arrow keys walk the types to the planet's, as a keyboard user does.
        const int planet = dialog.cmbType->findData(4);
        while (dialog.cmbType->currentIndex() != planet)
            QTest::keyClick(dialog.cmbType,
                            dialog.cmbType->currentIndex() < planet ? Qt::Key_Down : Qt::Key_Up);
        dialog.SubtypeEdit->setText("2");
        dialog.btnOK->click();
    });
    Choose(Top(1), "Add object...");
    ExpectSaved(Replaced(Replaced(kMap, kSun, ""),
                         "        <o t=\"4\" s=\"2\" x=\"8\" y=\"8\" z=\"8\"/>\n",
                         "        <o t=\"4\" s=\"2\" x=\"0\" y=\"0\" z=\"0\" a=\"0\" b=\"0\" "
                         "g=\"0\"/>\n"));
}

// The only object of a sector dropped with Alt onto its own sector stays on
// its line.
TEST_F(MovesKeepLayoutTest, ASectorsOnlyObjectDroppedBackIntoItKeepsItsLine) {
    editor.Tree->expandItem(Top(1));
    Delete(Top(1)->child(0));
    ASSERT_EQ(Top(1)->childCount(), 1);
    Drag(Top(1)->child(0), Top(1), Qt::AltModifier);
    ExpectSaved(Replaced(kMap, kSun, ""));
}

// Dragged out and dropped back with Alt, an emptied sector's object returns
// to a line of its own.
TEST_F(MovesKeepLayoutTest, ANodeDroppedWithAltIntoASectorItEmptiedStandsOnALineOfItsOwn) {
    editor.Tree->expandItem(Top(1));
    Delete(Top(1)->child(0));
    QTreeWidgetItem* planet = Top(1)->child(0);
    Drag(planet, Top(0)->child(0), Qt::NoModifier);
    Drag(editor.Tree->currentItem(), Top(1), Qt::AltModifier);
    ExpectSaved(Replaced(kMap, kSun, ""));
}

// A station with its containers and a docked ship dropped with Alt onto a
// factory written as an empty element: the station's whole subtree moves one
// level deeper, line by line, and the factory gets an end tag of its own.
// Dragged back before the factory, the subtree moves back and the factory
// is an empty element again: the file is as it was.
TEST_F(MovesKeepLayoutTest, AMovedSubtreeTakesTheDepthOfItsNewPlaceLineByLine) {
    const std::string dock = "        <o t=\"5\" s=\"3\" x=\"1\" y=\"1\" z=\"1\">\n"
                             "            <o t=\"23\" s=\"8\"/>\n"
                             "            <o t=\"23\" s=\"5\">\n"
                             "                <o t=\"7\" s=\"1\"/>\n"
                             "            </o>\n"
                             "        </o>\n";
    const std::string factory = "        <o t=\"6\" s=\"4\" x=\"5\" y=\"6\" z=\"7\"/>\n";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<universe xmlns=\"XUNIVERS.xsd\">\n"
                             "    <o t=\"1\" x=\"0\" y=\"0\">\n"
                             "        <o t=\"2\" s=\"0\"/>\n";
    const std::string tail = "    </o>\n</universe>\n";
    const std::string map = head + dock + factory + tail;
    QString path = WriteMap(map, "nested.xml");
    editor.OpenFile(path);
    editor.Tree->expandItem(Top(0));
    ASSERT_EQ(Top(0)->childCount(), 3);

    Drag(Top(0)->child(1), Top(0)->child(2), Qt::AltModifier);
    std::string deeper;
    for (size_t line = 0, next; line < dock.size(); line = next + 1) {
        next = dock.find('\n', line);
        deeper += "    " + dock.substr(line, next + 1 - line);
    }
    const std::string holding =
        "        <o t=\"6\" s=\"4\" x=\"5\" y=\"6\" z=\"7\">\n" + deeper + "        </o>\n";
    const std::string saved = SaveAs(editor, prompts, "deeper.xml");
    EXPECT_EQ(saved, head + holding + tail);
    {
        frmGalaxyEditor reopened;
        QString deeperPath = PathOf("deeper.xml");
        reopened.OpenFile(deeperPath);
        EXPECT_EQ(SaveAs(reopened, prompts, "deeper-again.xml"), saved);
    }

    QTreeWidgetItem* factoryNode = Top(0)->child(1);
    editor.Tree->expandItem(factoryNode);
    ASSERT_EQ(factoryNode->childCount(), 1);
    Drag(factoryNode->child(0), factoryNode, Qt::NoModifier);
    ExpectSaved(map);
}

} // namespace
