/*
 * Tests the galaxy map window through its tree. Opening shows sectors unread behind "not loaded"
 * placeholders and reads them on expansion, and node labels are built from three name options. The
 * tests also cover adding, pasting, moving and deleting objects, saving, the recent-map list,
 * find, drop, the popup menu and the nebula report. Nodes and parser objects are paired through
 * the key each node keeps under kKeyRole, so most checks map a node back to its object with Object
 * and compare pointers. Scripted prompt and dialog answers are queued before the action that asks,
 * and Messages() then lists what was shown in order.
 */
#include "GalaxyWidgetsTestSupport.h"

#include "common/mdlCommonGlobals.h"
#include "common/widgets/RecentFilesMenu.h"
#include "common/widgets/SaveFlow.h"
#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "galaxy/widgets/ucGalObject.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmText.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/TypedKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

using namespace galaxytest;

namespace {

using Strings = std::vector<std::string>;
using GalaxyEditorRoles::kIconRole;
using GalaxyEditorRoles::kKeyRole;

// Keys seen in these tests: "1k" for the first sector and "<n>dummy" for a placeholder, where n
// counts placeholders made so far.
std::string KeyOf(const QTreeWidgetItem* node) {
    return Text(node->data(0, kKeyRole).toString());
}

// Only direct children, column 0; a collapsed unread sector gives {"not loaded"}.
Strings Labels(const QTreeWidgetItem* node) {
    Strings labels;
    for (int i = 0; i < node->childCount(); ++i)
        labels.push_back(Text(node->child(i)->text(0)));
    return labels;
}

// Unread sectors and placeholders carry a foreground colour, and read nodes carry none, so any set
// value counts as grey.
bool IsGrey(const QTreeWidgetItem* node) {
    return node->data(0, Qt::ForegroundRole).isValid();
}

class frmGalaxyEditorTest : public GalaxyWindowTest {
protected:
    void Open(const std::string& xml, const std::string& name = "map.xml") {
        path = WriteMap(xml, name);
        QString chosen = path;
        editor.OpenFile(chosen);
    }
    QTreeWidgetItem* Top(int index) const { return editor.Tree->topLevelItem(index); }
    // A placeholder's key names no parser object, so this yields null for it; the relabelling test
    // relies on that to tell placeholders apart.
    Ptr Object(const QTreeWidgetItem* node) const {
        return editor.Document().parser()->objects.find(node->data(0, kKeyRole).toString());
    }
    // Setting the current item without the mouse must still move the editor's selection to that
    // node's object.
    void Select(QTreeWidgetItem* node) {
        editor.Tree->setCurrentItem(node);
        ASSERT_EQ(editor.SelectedObject(), Object(node));
    }
    // A click as the mouse makes it: the press changes the current node
    // before the selection.
    void Click(QTreeWidgetItem* node) {
        editor.Tree->scrollToItem(node);
        QTest::mouseClick(editor.Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          editor.Tree->visualItemRect(node).center());
    }
    // The name options set as the person does, by clicking the boxes that
    // differ; each click relabels the tree.
    void Filter(bool name, bool type, bool id) {
        const bool wanted[] = {name, type, id};
        for (int i = 0; i < 3; ++i) {
            QCheckBox* box = editor.chkNameFilter[i];
            if (box->isChecked() != wanted[i])
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(8, box->height() / 2));
            ASSERT_EQ(box->isChecked(), wanted[i]) << "name option " << i;
        }
    }

    frmGalaxyEditor editor;
    QString path;
};

// Before expansion, each sector has one placeholder child and the first sector is selected.
// Expanding reads the sector: the grey goes, the icon changes and five children appear, yet the
// map is not modified.
TEST_F(frmGalaxyEditorTest, OpeningShowsTheSectorsUnread) {
    Open(kTwoSectors);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 2);
    QTreeWidgetItem* first = Top(0);
    EXPECT_EQ(KeyOf(first), "1k");
    EXPECT_TRUE(IsGrey(first));
    EXPECT_EQ(Text(first->data(0, kIconRole).toString()), "sector_noload");
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(KeyOf(first->child(0)), "1dummy");
    EXPECT_EQ(Text(first->child(0)->text(0)), "not loaded");
    EXPECT_EQ(KeyOf(Top(1)->child(0)), "2dummy");
    EXPECT_EQ(Text(editor.StatusPanel->text()), "2 sectors");
    EXPECT_EQ(Text(editor.windowTitle()), "Ruvaze Rezivo [" + Text(path) + "]");
    EXPECT_EQ(editor.SelectedObject(), Object(first));
    EXPECT_EQ(Text(editor.lblObjectName->text()), "Sector - [string 7:1020101]");
    EXPECT_EQ(editor.RecentMaps(), QStringList{path});

    editor.Tree->expandItem(first);
    EXPECT_FALSE(IsGrey(first));
    EXPECT_EQ(Text(first->data(0, kIconRole).toString()), "sector");
    EXPECT_EQ(first->childCount(), 5);
    EXPECT_EQ(Text(first->child(0)->data(0, kIconRole).toString()), "background");
    EXPECT_FALSE(editor.Modified());

    // Placeholder keys keep counting over new fills of the tree.
    editor.FillTree();
    EXPECT_EQ(KeyOf(Top(1)->child(0)), "3dummy");
}

// With all options the sector reads type, coordinates and name, while a child without a name text
// shows "[object t=2 s=0]" for its ID part. A placeholder stays "not loaded" under any option, and
// all options off give an empty label.
TEST_F(frmGalaxyEditorTest, LabelsFollowTheNameOptions) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    EXPECT_EQ(Text(Top(0)->text(0)), "[string 7:1020101]");
    Filter(true, true, true);
    EXPECT_EQ(Text(Top(0)->text(0)), "[Sector] - 00, 00 - [string 7:1020101]");
    EXPECT_EQ(Labels(Top(0))[0], "[Background] - [object t=2 s=0] - Background");
    Filter(false, false, true);
    EXPECT_EQ(Labels(Top(0))[0], "[object t=2 s=0]");
    EXPECT_EQ(Text(Top(1)->child(0)->text(0)), "not loaded");
    Filter(false, true, false);
    EXPECT_EQ(Text(Top(0)->text(0)), "[Sector]");
    Filter(false, false, false);
    EXPECT_EQ(Text(Top(0)->text(0)), "");

    // The language file names text 1020101 of page 7. After LoadResources(44) the name part shows
    // it, and for a sector the ID part is its coordinates, giving "00, 00 - Home Reach".
    testsupport::writeFile(
        testsupport::dataDir() / "t" / "440001.xml",
        R"(<language id="44"><page id="7"><t id="1020101">Home Reach</t></page></language>)");
    UseDataFolder();
    ASSERT_TRUE(DescServer().LoadResources(44));
    Filter(true, false, true);
    editor.RelabelTree();
    EXPECT_EQ(Text(Top(0)->text(0)), "00, 00 - Home Reach");
}

// Objects of one type and subtype show the same texts, unless one has a
// name of its own, under every name option; relabelling shows the texts as
// they are now.
TEST_F(frmGalaxyEditorTest, LabelsOfObjectsOfOneKind) {
    const auto data = testsupport::dataDir();
    // Rewrites both files: page 17 gives text 100 the kind's name and text 2500 "Old Relay", and
    // TShips holds one line naming text 100 and the given ID.
    const auto writeTexts = [&](const std::string& name, const std::string& id) {
        testsupport::writeFile(data / "t" / "440001.xml",
                               R"(<language id="44"><page id="17"><t id="100">)" + name +
                                   R"(</t><t id="2500">Old Relay</t></page></language>)");
        testsupport::writeFile(data / "types" / "TShips.txt",
                               "1;1;\n0;0;0;0;0;0;100;" + id + ";\n");
    };
    writeTexts("Courier", "SS_SH_COURIER");
    UseDataFolder();
    ASSERT_TRUE(DescServer().LoadResources(44));
    // Three ships of one type and subtype 0; only the middle one has its own name, n="2500".
    Open(R"(<universe><o t="1"><o t="7" s="0"/><o t="7" s="0" n="2500"/><o t="7" s="0"/>)"
         R"(</o></universe>)");
    editor.Tree->expandItem(Top(0));
    // All eight combinations of the options. ofKind is expected for nodes 0 and 2, and ownName for
    // the middle node, where the own name replaces only the name part.
    const struct {
        bool name, type, id;
        const char* ofKind;
        const char* ownName;
    } options[] = {
        {false, false, false, "", ""},
        {true, false, false, "Courier", "Old Relay"},
        {false, true, false, "[Ship]", "[Ship]"},
        {true, true, false, "[Ship] - Courier", "[Ship] - Old Relay"},
        {false, false, true, "SS_SH_COURIER", "SS_SH_COURIER"},
        {true, false, true, "SS_SH_COURIER - Courier", "SS_SH_COURIER - Old Relay"},
        {false, true, true, "[Ship] - SS_SH_COURIER", "[Ship] - SS_SH_COURIER"},
        {true, true, true, "[Ship] - SS_SH_COURIER - Courier",
         "[Ship] - SS_SH_COURIER - Old Relay"},
    };
    for (const auto& option : options) {
        Filter(option.name, option.type, option.id);
        EXPECT_EQ(Labels(Top(0)), (Strings{option.ofKind, option.ownName, option.ofKind}));
    }
    // Nodes that share a label still stand for their own objects.
    const Ptr first = Object(Top(0)->child(0));
    const Ptr last = Object(Top(0)->child(2));
    ASSERT_NE(first, last);
    Click(Top(0)->child(2));
    EXPECT_EQ(editor.SelectedObject(), last);
    Click(Top(0)->child(0));
    EXPECT_EQ(editor.SelectedObject(), first);

    // Reloading the texts shows the new name at once, but the ID part stays SS_SH_COURIER. Only
    // after CreateArchive does relabelling show SS_SH_RUNNER.
    Filter(true, false, true);
    writeTexts("Runner", "SS_SH_RUNNER");
    ASSERT_TRUE(DescServer().LoadResources(44));
    editor.RelabelTree();
    EXPECT_EQ(Labels(Top(0)), (Strings{"SS_SH_COURIER - Runner", "SS_SH_COURIER - Old Relay",
                                       "SS_SH_COURIER - Runner"}));
    CreateArchive();
    editor.RelabelTree();
    EXPECT_EQ(Labels(Top(0)), (Strings{"SS_SH_RUNNER - Runner", "SS_SH_RUNNER - Old Relay",
                                       "SS_SH_RUNNER - Runner"}));
}

// A new map starts modified and empty. AddNewObject(true) is answered with the dialog's default
// type, Sector, and the new sector arrives with a Background child.
TEST_F(frmGalaxyEditorTest, ANewMapWithOneSectorSaves) {
    editor.NewMap();
    EXPECT_EQ(Text(editor.windowTitle()), "Ruvaze Rezivo [New Map File] *");
    EXPECT_EQ(Text(editor.StatusPanel->text()), "0 sectors");
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) {
        EXPECT_EQ(Text(dialog.cmbType->currentText()), "Sector");
        dialog.btnOK->click();
    });
    editor.AddNewObject(true);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(KeyOf(Top(0)), "1k");
    EXPECT_EQ(Labels(Top(0)), Strings{"Background"});
    EXPECT_TRUE(Messages().empty()) << Messages().front();

    // File type 1 saves plain XML; the expected text lists every attribute written for a new
    // sector and its background. After the save the title loses its "*".
    prompts.answerFile(PathOf("new.xml"), 1);
    ASSERT_TRUE(editor.SaveMapAs());
    EXPECT_EQ(testsupport::readFile(testsupport::dataDir() / "new.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<universe xmlns=\"XUNIVERS.xsd\">\n"
              "  <o t=\"1\" s=\"0\" r=\"1\" x=\"0\" y=\"0\" color=\"0\" ff=\"0\" fc=\"0\" "
              "fn=\"0\">\n"
              "    <o t=\"2\" s=\"0\"/>\n"
              "  </o>\n"
              "</universe>\n");
    EXPECT_EQ(Text(editor.windowTitle()), "Ruvaze Rezivo [" + Text(PathOf("new.xml")) + "]");
}

// Adding under the unread second sector reads it, so it has its two children plus the factory at
// index 2.
TEST_F(frmGalaxyEditorTest, AFactoryComesWithItsDefaults) {
    Open(kTwoSectors);
    Select(Top(1));
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) {
        // Type 1 is not offered when adding below a sector. setCurrentIndex alone does not emit
        // activated in Qt, so the signal is emitted as a person's choice would.
        EXPECT_EQ(dialog.cmbType->findData(1), -1);
        dialog.cmbType->setCurrentIndex(dialog.cmbType->findData(6));
        emit dialog.cmbType->activated(dialog.cmbType->currentIndex());
        dialog.SubtypeEdit->setText("0");
        dialog.btnOK->click();
    });
    editor.AddNewObject(false);
    QTreeWidgetItem* sector = Top(1);
    EXPECT_FALSE(IsGrey(sector));
    ASSERT_EQ(sector->childCount(), 3);
    QTreeWidgetItem* factory = sector->child(2);
    std::string names;
    // Append joins the names with spaces; the order is the order in which the new factory holds
    // its properties.
    for (const auto& property : Object(factory)->NewEnum())
        Append(names, Text(property->Name));
    EXPECT_EQ(names, "t s r x y z a b g");
    EXPECT_EQ(Labels(factory), (Strings{"Primary resources", "Product", "Docked ships"}));
    EXPECT_EQ(Text(factory->data(0, kIconRole).toString()), "factory");
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(Text(editor.windowTitle()), "Ruvaze Rezivo [" + Text(path) + "] *");
}

// "New Object" offers the types the map format defines, and no blank entry
// for the codes it leaves unnamed: after "Gate" comes "Special".
TEST_F(frmGalaxyEditorTest, ANewObjectTakesOnlyADefinedType) {
    Open(kTwoSectors);
    editor.show();
    ASSERT_TRUE(testsupport::KeyboardIn(&editor));
    platform::ScriptedDialogs dialogs;
    dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) {
        ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.cmbType);
        EXPECT_EQ(testsupport::EntriesByKeys(),
                  (QStringList{"Background", "Sun",    "Planet",  "Dock",     "Factory",
                               "Ship",       "Laser",  "Shield",  "Missiles", "Ware E",
                               "Ware N",     "Ware B", "Ware F",  "Ware M",   "Ware T",
                               "Asteroid",   "Gate",   "Special", "Nebula",   "Sub objects"}));
        testsupport::PressKeyHere(Qt::Key_Up);
        testsupport::PressKeyHere(Qt::Key_Up);
        EXPECT_EQ(dialog.cmbType->currentText(), "Special");
        testsupport::PressKeyHere(Qt::Key_Return);
    });
    editor.Tree->scrollToItem(Top(1));
    ASSERT_TRUE(testsupport::ChooseItem(
        testsupport::RightClick(editor.Tree, editor.Tree->visualItemRect(Top(1)).center()),
        QStringLiteral("Add object...")));
    ASSERT_EQ(dialogs.shown(), QStringList{"frmNewGalObject"});
    const Ptr special = Object(Top(1)->child(Top(1)->childCount() - 1));
    EXPECT_EQ(special->otype(), 20);
}

// A copied planet cannot be pasted with a sector selected, and a copied sector cannot be pasted
// with a planet selected. Each refusal only shows a message and leaves the map unmodified.
TEST_F(frmGalaxyEditorTest, PasteAndMoveRefusals) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    QTreeWidgetItem* planet = Top(0)->child(2);
    ASSERT_EQ(Object(planet)->otype(), 4);
    Select(planet);
    editor.mnuPopCopy->trigger();
    Select(Top(0));
    editor.PasteObject();
    editor.SetCopiedObject(Object(Top(0)));
    Select(planet);
    editor.PasteObject();
    EXPECT_EQ(Messages(), (Strings{"Cannot paste non-sector object as siblink of sector.",
                                   "Cannot paste sector as a child."}));
    EXPECT_EQ(Text(prompts.messages().front().title), "Ruvaze Rezivo");
    EXPECT_FALSE(editor.Modified());

    // Arguments are the moved node, the target and whether to drop as a child. A sector into or
    // beside a planet gives "nop", and beside a sector gives "movesiblink". A planet into the gate
    // gives "moveparent". Beside the unread sector's placeholder gives "nop", and the move itself
    // fails because that node has no object in the parser.
    EXPECT_EQ(Text(editor.DragOverIcon(Top(0), planet, false)), "nop");
    EXPECT_EQ(Text(editor.DragOverIcon(Top(0), Top(1), true)), "nop");
    EXPECT_EQ(Text(editor.DragOverIcon(Top(0), Top(1), false)), "movesiblink");
    EXPECT_EQ(Text(editor.DragOverIcon(planet, Top(0)->child(1), true)), "moveparent");
    EXPECT_EQ(Text(editor.DragOverIcon(planet, Top(1)->child(0), false)), "nop");
    EXPECT_FALSE(editor.MoveDraggedNode(planet, Top(1)->child(0), false));
    EXPECT_EQ(Messages().back(), "Moved node or target node not found in parser.");
}

TEST_F(frmGalaxyEditorTest, MovingAndPastingInTheTree) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    QTreeWidgetItem* planet = Top(0)->child(2);
    const Ptr moved = Object(planet);
    // The planet becomes the only child of the gate at index 1, and the current item follows it to
    // its new place.
    ASSERT_TRUE(editor.MoveDraggedNode(planet, Top(0)->child(1), true));
    QTreeWidgetItem* gate = Top(0)->child(1);
    ASSERT_EQ(gate->childCount(), 1);
    EXPECT_EQ(Object(gate->child(0)), moved);
    EXPECT_EQ(editor.Tree->currentItem(), gate->child(0));
    EXPECT_TRUE(editor.Modified());

    // An unread sector moved before another keeps its placeholder.
    const Ptr second = Object(Top(1));
    ASSERT_TRUE(editor.MoveDraggedNode(Top(1), Top(0), false));
    EXPECT_EQ(Object(Top(0)), second);
    EXPECT_EQ(editor.Document().parser()->Sectors.at(1), second);
    EXPECT_TRUE(IsGrey(Top(0)));
    EXPECT_EQ(Labels(Top(0)), Strings{"not loaded"});

    // A sector pasted beside a sector stands before it with new IDs.
    editor.SetCopiedObject(Object(Top(0)));
    Select(Top(1));
    editor.PasteObject();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 3);
    EXPECT_EQ(editor.Document().parser()->Sectors.count(), 3);
    EXPECT_EQ(Text(editor.StatusPanel->text()), "3 sectors");
}

// Relabelling finds each node where the tree keeps it, also after nodes
// were moved and pasted.
TEST_F(frmGalaxyEditorTest, RelabellingReachesEveryNodeAfterMovesAndPastes) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    ASSERT_TRUE(editor.MoveDraggedNode(Top(0)->child(2), Top(0)->child(1), true));
    ASSERT_TRUE(editor.MoveDraggedNode(Top(1), Top(0), false));
    editor.SetCopiedObject(Object(Top(1)->child(0)));
    Select(Top(1)->child(1));
    editor.PasteObject();
    editor.SetCopiedObject(Object(Top(1)));
    Select(Top(0));
    editor.PasteObject();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 3);
    Filter(false, true, false);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(editor.Tree); *it; ++it) {
        const Ptr object = Object(*it);
        const std::string shown = Text((*it)->text(0));
        EXPECT_EQ(shown, object ? "[" + Text(object->ObjectTypeName()) + "]" : "not loaded");
        nodes += object ? 1 : 0;
    }
    EXPECT_GT(nodes, 20);
}

// No leaves all five children. Both answers follow the same question, which names the object twice
// by its label. After the deletion, key lookup finds nothing, and the selection moves to the
// object of whatever node became current.
TEST_F(frmGalaxyEditorTest, DeletingAsksFirst) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    QTreeWidgetItem* planet = Top(0)->child(2);
    const Ptr object = Object(planet);
    Select(planet);
    prompts.answer(platform::PromptAnswer::No);
    editor.DeleteSelectedObject();
    EXPECT_EQ(Top(0)->childCount(), 5);
    prompts.answer(platform::PromptAnswer::Yes);
    editor.DeleteSelectedObject();
    EXPECT_EQ(Messages(),
              (Strings{"Do you really want to delete selected object [object t=4 s=1] ([object "
                       "t=4 s=1]) ?",
                       "Do you really want to delete selected object [object t=4 s=1] ([object "
                       "t=4 s=1]) ?"}));
    EXPECT_EQ(Top(0)->childCount(), 4);
    EXPECT_EQ(editor.Node(object->Key()), nullptr);
    EXPECT_NE(editor.SelectedObject(), object);
    EXPECT_EQ(editor.SelectedObject(), Object(editor.Tree->currentItem()));
    EXPECT_TRUE(editor.Modified());
}

// A map another program changed since it was opened is not overwritten
// without a question, one a save: No keeps that program's file and the
// edit; Yes writes the map.
TEST_F(frmGalaxyEditorTest, ASaveOverAMapChangedSinceItWasOpenedAsksOnce) {
    Open(kTwoSectors);
    editor.show();
    editor.Tree->expandItem(Top(0));
    Click(Top(0)->child(2));
    prompts.answer(platform::PromptAnswer::Yes);
    testsupport::PressKey(editor.Tree, Qt::Key_Delete);
    ASSERT_TRUE(editor.Modified());
    // Replaces "two" in the map with "2" and writes it over the open file, as another program
    // would.
    std::string other = kTwoSectors;
    other.replace(other.find("two sectors"), 3, "2");
    WriteMap(other);

    // Queues the file answer and then the given answers in order, and triggers the toolbar's save
    // action.
    const auto save = [&](std::initializer_list<platform::PromptAnswer> answers) {
        prompts.answerFile(path, 1);
        for (const platform::PromptAnswer answer : answers)
            prompts.answer(answer);
        editor.Button("save")->trigger();
    };
    const std::string changed = Text(SaveFlow::Question(gamefiles::SaveResult::FileChanged, path));
    save({platform::PromptAnswer::No});
    EXPECT_EQ(Messages().back(), changed);
    EXPECT_EQ(Text(prompts.messages().back().title), "Ruvaze Rezivo");
    EXPECT_EQ(testsupport::readFile(path.toStdString()), other);
    EXPECT_TRUE(editor.Modified());

    // Yes writes the map as read minus the planet's line, so the save reproduces kTwoSectors byte
    // for byte apart from the deletion.
    save({platform::PromptAnswer::Yes});
    std::string deleted = kTwoSectors;
    const std::string planet = "<o t=\"4\" s=\"1\" x=\"5\" y=\"6\" z=\"7\"/>\n    ";
    deleted.erase(deleted.find(planet), planet.size());
    EXPECT_EQ(testsupport::readFile(path.toStdString()), deleted);
    EXPECT_FALSE(editor.Modified());
    // The deletion's question, then the one question of each save.
    EXPECT_EQ(Messages(), (Strings{Messages().front(), changed, changed}));
}

// A name typed without an extension is saved under the chosen type's, so
// the program's own Open lists it; an unchanged map saves as it was read.
TEST_F(frmGalaxyEditorTest, ANameSavedWithoutExtensionGetsTheChosenTypes) {
    // File type 2 gives .pck and gzip bytes, which start with 0x1f 0x8b. Type 1 gives .xml
    // identical to kTwoSectors. The document name and the head of the recent list both take the
    // extended name.
    Open(kTwoSectors);
    editor.show();
    const struct {
        int type;
        const char* saved;
        bool packed;
    } cases[] = {{2, "crlf3.pck", true}, {1, "crlf3.xml", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        prompts.answerFile(PathOf("crlf3"), c.type);
        editor.Button("save")->trigger();
        EXPECT_EQ(Text(editor.Document().FileName()), Text(PathOf(c.saved)));
        EXPECT_EQ(Text(editor.RecentMaps().value(0)), Text(PathOf(c.saved)));
        const std::string bytes = testsupport::readFile(testsupport::dataDir() / c.saved);
        EXPECT_EQ(bytes.starts_with("\x1f\x8b"), c.packed);
        if (!c.packed) {
            EXPECT_EQ(bytes, kTwoSectors);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(testsupport::dataDir() / "crlf3"));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Open starts at the window's own map, not at the map another window
// opened last: here an entry of a catalog, whose dialog would open instead.
TEST_F(frmGalaxyEditorTest, OpenStartsAtTheWindowsOwnMap) {
    Open(kTwoSectors);
    // The catalog line names the entry and its size in mod.dat, whose whole content is the entry.
    testsupport::writeFile(testsupport::dataDir() / "mod.cat",
                           "maps\\other.xml " + std::to_string(kTwoSectors.size()) + "\n");
    testsupport::writeFile(testsupport::dataDir() / "mod.dat", kTwoSectors);
    frmGalaxyEditor other;
    QString entry = PathOf("mod.cat") + "::maps\\other.xml";
    other.OpenFile(entry);
    ASSERT_EQ(Text(other.Document().FileName()), Text(entry));
    platform::ScriptedDialogs dialogs;
    editor.show();
    testsupport::ClickToolButton(&editor, "open");
    // No scripted dialog appears, so the catalog's own dialog was not opened. The file question
    // starts at this window's map.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_EQ(Text(prompts.asked().back().file.fileName), Text(path));
}

// Two windows keep one list of recent maps: each adds what it opens to the
// stored list, and closing either drops nothing the other added.
TEST_F(frmGalaxyEditorTest, TwoWindowsKeepOneListOfRecentMaps) {
    frmGalaxyEditor second;
    editor.MyShow();
    second.MyShow();
    QStringList newestFirst;
    const auto open = [&](frmGalaxyEditor& window, const std::string& name) {
        QString chosen = WriteMap(kTwoSectors, name);
        window.OpenFile(chosen);
        newestFirst.prepend(chosen);
    };
    // Five maps in the first window and two in the second. The shared list keeps the five newest
    // across both, b1, b0, a4, a3, a2, and the first window shows the second's additions too.
    for (int i = 0; i < 5; ++i)
        open(editor, "a" + std::to_string(i) + ".xml");
    for (int i = 0; i < 2; ++i)
        open(second, "b" + std::to_string(i) + ".xml");
    const std::string kept = Text(newestFirst.mid(0, 5).join(" | "));
    EXPECT_EQ(Text(editor.RecentMaps().join(" | ")), kept);
    ASSERT_TRUE(editor.close());
    ASSERT_TRUE(second.close());
    EXPECT_EQ(Text(mdlCommon::Settings().LoadRecentGalaxyMaps().join(" | ")), kept);
}

TEST_F(frmGalaxyEditorTest, AClickShowsTheClickedNodeAndOneBesideTheNodesShowsNothing) {
    Open(kTwoSectors);
    editor.show();
    editor.Tree->expandItem(Top(0));
    QTreeWidgetItem* planet = Top(0)->child(2);
    Click(planet);
    EXPECT_EQ(editor.SelectedObject(), Object(planet));
    EXPECT_EQ(editor.ObjectEdit->Object(), Object(planet));
    Click(Top(1));
    EXPECT_EQ(editor.ObjectEdit->Object(), Object(Top(1)));
    EXPECT_EQ(Text(editor.lblObjectName->text()), "Sector - [string 7:1020102]");

    // Below the last node: the highlight goes, and with it what is shown.
    const QRect last = editor.Tree->visualItemRect(Top(1));
    ASSERT_LT(last.bottom() + 20, editor.Tree->viewport()->height());
    QTest::mouseClick(editor.Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.center().x(), last.bottom() + 20));
    ASSERT_TRUE(editor.Tree->selectedItems().isEmpty());
    EXPECT_EQ(editor.SelectedObject(), nullptr);
    EXPECT_EQ(editor.ObjectEdit->Object(), nullptr);
    EXPECT_EQ(Text(editor.lblObjectName->text()), "");
    // No command acts on the sector clicked before.
    QTest::keyClick(editor.Tree, Qt::Key_Delete);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(editor.Tree->topLevelItemCount(), 2);
    QString text = "[string";
    QVariant position;
    bool found = true;
    editor.ShowFindWindow();
    emit editor.FindWindow()->OnFindNext(false, false, text, position, found);
    EXPECT_FALSE(found) << "a search starts at the selected node";
    editor.FindWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Deleting the sector of the copied planet clears the copy, so the paste does nothing: one sector
// left, still with its two children. A fresh copy of its child then pastes, making three children.
TEST_F(frmGalaxyEditorTest, PasteAfterTheCopiedObjectsSectorWasDeleted) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    editor.Tree->expandItem(Top(1));
    Select(Top(0)->child(2));
    editor.mnuPopCopy->trigger();
    Select(Top(0));
    prompts.answer(platform::PromptAnswer::Yes);
    editor.DeleteSelectedObject();
    EXPECT_EQ(editor.CopiedObject(), nullptr);
    Select(Top(0)->child(1));
    editor.PasteObject();
    EXPECT_EQ(editor.Document().parser()->Sectors.count(), 1);
    EXPECT_EQ(Top(0)->childCount(), 2);
    editor.mnuPopCopy->trigger();
    editor.PasteObject();
    EXPECT_EQ(Top(0)->childCount(), 3);

    // A new map forgets the copied object.
    ASSERT_NE(editor.CopiedObject(), nullptr);
    // No answers the save question that NewMap asks for the modified map.
    prompts.answer(platform::PromptAnswer::No);
    editor.NewMap();
    EXPECT_EQ(editor.CopiedObject(), nullptr);
}

TEST_F(frmGalaxyEditorTest, AMapFileDroppedOnTheTreeOpens) {
    Open(kTwoSectors);
    const QString other = WriteMap(R"(<universe><o t="1" x="4" y="2"/></universe>)", "dropped.xml");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The window's filter of the tree's drop events, as the drag manager calls it.
    static_cast<QObject&>(editor).eventFilter(editor.Tree->viewport(), &drop);
    EXPECT_EQ(editor.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(Text(editor.MapFileName()), Text(other));
}

TEST_F(frmGalaxyEditorTest, FindNextReachesEveryLaterNode) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    editor.Tree->expandItem(Top(1));
    Filter(false, true, false);
    Select(Top(0));
    QVariant position;
    std::vector<QTreeWidgetItem*> found;
    // Each call continues after the current node and selects what it finds, returning false after
    // the last match. The third gate is in the second sector, which was expanded to be read.
    while (editor.FindNextNode(true, "[gate]", position))
        found.push_back(editor.Tree->currentItem());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], Top(0)->child(1));
    EXPECT_EQ(found[1], Top(0)->child(3));
    EXPECT_EQ(found[2], Top(1)->child(0));
    EXPECT_EQ(editor.SelectedObject(), Object(found[2]));

    Select(Top(0));
    position = QVariant();
    // Both "[gate]" and "sub OBJ" match labels that differ in case, "[Gate]" and "[Sub objects]".
    // With false, part of a label suffices; the last call, with true, finds no match for "sub".
    EXPECT_TRUE(editor.FindNextNode(false, "sub OBJ", position));
    EXPECT_EQ(editor.Tree->currentItem(), Top(0)->child(3)->child(0));
    EXPECT_FALSE(editor.FindNextNode(true, "sub", position));
}

// While the error of a map that failed to open is up, the window no longer
// shows the map open before: neither its name in the caption nor its tree,
// so the message reads as about the file just chosen.
TEST_F(frmGalaxyEditorTest, AFailedOpenIsToldOverAWindowThatNoLongerShowsTheOldMap) {
    // Records the caption and the number of top-level nodes at the moment each prompt is asked.
    class Witness : public platform::ScriptedPrompts {
    public:
        explicit Witness(const frmGalaxyEditor& editor) : m_editor(editor) {}
        platform::PromptAnswer ask(const platform::Message& message) override {
            behind << m_editor.windowTitle() + " | " +
                          QString::number(m_editor.Tree->topLevelItemCount());
            return ScriptedPrompts::ask(message);
        }
        QStringList behind;

    private:
        const frmGalaxyEditor& m_editor;
    };
    Open(R"(<universe><o t="1" x="0" y="0"/></universe>)", "good.xml");
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 1);
    Witness witness(editor);
    const platform::ScopedPrompts scope(witness);
    // "<map/>" has no universe tag, so opening fails and its error prompt is asked. By then the
    // window shows its plain caption and an empty tree.
    Open("<map/>", "bad.xml");
    EXPECT_EQ(Text(witness.behind.join(", ")), "Ruvaze Rezivo | 0");
}

TEST_F(frmGalaxyEditorTest, UnreadableMapsAreReported) {
    // A failed open leaves no recent entry, a plain title and 0 sectors. SaveMapAs then refuses
    // with its own message, which becomes Messages()[1].
    Open("<map/>", "bad.xml");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(
        StartsWith(Messages()[0], "Error parsing file: \nCannot find tag 'universe' in file.\n"));
    EXPECT_TRUE(editor.RecentMaps().isEmpty());
    EXPECT_EQ(Text(editor.windowTitle()), "Ruvaze Rezivo");
    EXPECT_EQ(Text(editor.StatusPanel->text()), "0 sectors");
    EXPECT_FALSE(editor.SaveMapAs());
    EXPECT_TRUE(StartsWith(Messages()[1], "Error saving file:\nThe map could not be read"));

    // A non-"o" tag as the sector's first child fails at opening, and the message names the sector
    // and its coordinates.
    Open(R"(<universe><o t="1"><x t="18"/></o></universe>)", "gate.xml");
    EXPECT_EQ(Messages()[2],
              "Error parsing file: \nIn sector [string 7:1020101] (00, 00): Starting tag is not "
              "'o'");

    // Here the bad tag follows a valid child, so opening succeeds. The error comes only when the
    // first sector is expanded; that sector stays unread while the second reads without a message.
    Open(R"(<universe><o t="1"><o t="18"/><x t="4"/></o><o t="1" x="1"/></universe>)", "deep.xml");
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 2);
    editor.Tree->expandItem(Top(0));
    EXPECT_TRUE(StartsWith(Messages()[3],
                           "Error loading children of sector [string 7:1020101] (00, 00)\n"));
    EXPECT_TRUE(IsGrey(Top(0)));
    EXPECT_EQ(Labels(Top(0)), Strings{"not loaded"});
    editor.Tree->expandItem(Top(1));
    EXPECT_FALSE(IsGrey(Top(1)));
    EXPECT_EQ(Messages().size(), 4u);
}

// Six opens leave five entries, newest first; the oldest, map0, drops out. Each menu entry's text
// is numbered from 1, and its data holds the bare path.
TEST_F(frmGalaxyEditorTest, RecentMapsKeepFiveNewestFirst) {
    QStringList opened;
    for (int i = 0; i < 6; ++i) {
        Open(kTwoSectors, "map" + std::to_string(i) + ".xml");
        opened.prepend(path);
    }
    opened.removeLast();
    EXPECT_EQ(editor.RecentMaps(), opened);
    const auto entries = editor.mnuRecent->Menu()->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(Text(entries[0]->text()), "1 - " + Text(path));
    EXPECT_EQ(entries[0]->data().toString(), path);
}

TEST_F(frmGalaxyEditorTest, OpeningWithUnsavedChangesAsks) {
    Open(kTwoSectors);
    // SetProperty marks the map modified. Cancel keeps the old map open, so the recent list keeps
    // one entry; No discards the change and opens the other map.
    ASSERT_TRUE(editor.Document().SetProperty(Object(Top(0)), "color", 5));
    prompts.answer(platform::PromptAnswer::Cancel);
    Open(kTwoSectors, "other.xml");
    EXPECT_EQ(editor.RecentMaps().size(), 1);
    EXPECT_EQ(Text(prompts.messages().back().title), "Zorv Editor");
    EXPECT_EQ(Messages().back(),
              "You have modified some objects.\n\nDo you want to save your changes?");
    prompts.answer(platform::PromptAnswer::No);
    Open(kTwoSectors, "other.xml");
    EXPECT_EQ(editor.RecentMaps().size(), 2);
    EXPECT_FALSE(editor.Modified());
}

TEST_F(frmGalaxyEditorTest, TheMissingGamePath) {
    // With no game path known, RunGame shows one exclamation message.
    editor.RunGame();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].icon, platform::PromptIcon::Exclamation);
    EXPECT_EQ(Messages()[0],
              "Program cannot found registry entry of the Zorv - Tessarine. You will have to "
              "specify path to the game executable in the Settings window.");
}

TEST_F(frmGalaxyEditorTest, PanelChangesReachTheTreeAndCaption) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    Filter(false, true, false);
    QTreeWidgetItem* planet = Top(0)->child(2);
    Select(planet);
    // A change made through the document reaches the node's label and icon, the title's "*" and
    // the object name label without any call to the tree.
    ASSERT_TRUE(editor.Document().SetProperty(Object(planet), "t", 3));
    EXPECT_EQ(Text(planet->text(0)), "[Sun]");
    EXPECT_EQ(Text(planet->data(0, kIconRole).toString()), "sun");
    EXPECT_EQ(Text(editor.windowTitle()), "Ruvaze Rezivo [" + Text(path) + "] *");
    EXPECT_TRUE(StartsWith(Text(editor.lblObjectName->text()), "Sun - "));
}

TEST_F(frmGalaxyEditorTest, ClosingWithUnsavedChanges) {
    Open(kTwoSectors);
    editor.show();
    ASSERT_TRUE(editor.Document().SetProperty(Object(Top(0)), "color", 5));
    // Cancel keeps the window open. No closes it without saving, so the two close attempts asked
    // two questions in all.
    prompts.answer(platform::PromptAnswer::Cancel);
    EXPECT_FALSE(editor.close());
    prompts.answer(platform::PromptAnswer::No);
    EXPECT_TRUE(editor.close());
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Text(prompts.messages().back().title), "Ruvaze Rezivo");
}

TEST_F(frmGalaxyEditorTest, PopupItemsFollowTheNodeAndTheCopy) {
    Open(kTwoSectors);
    // (-5,-5) hits no node, so Delete and Paste are off while AddSector stays on. Paste turns on
    // over a node only once something has been copied.
    editor.ShowPopupMenu(QPoint(-5, -5), false);
    EXPECT_FALSE(editor.mnuPopDelete->isEnabled());
    EXPECT_FALSE(editor.mnuPopPaste->isEnabled());
    EXPECT_TRUE(editor.mnuPopAddSector->isEnabled());
    editor.show();
    const QPoint onFirst = editor.Tree->visualItemRect(Top(0)).center();
    editor.ShowPopupMenu(onFirst, false);
    EXPECT_TRUE(editor.mnuPopCopy->isEnabled());
    EXPECT_FALSE(editor.mnuPopPaste->isEnabled());
    editor.mnuPopCopy->trigger();
    editor.ShowPopupMenu(onFirst, false);
    EXPECT_TRUE(editor.mnuPopPaste->isEnabled());
}

TEST_F(frmGalaxyEditorTest, TheFindWindowSearchesTheTree) {
    Open(kTwoSectors);
    editor.Tree->expandItem(Top(0));
    Filter(false, true, false);
    editor.ShowFindWindow();
    ASSERT_NE(editor.FindWindow(), nullptr);
    QString text = "[planet]";
    QVariant position;
    bool found = false;
    // The signal hands back the result in found and keeps its place in position between calls. The
    // second search finds no later "[planet]".
    emit editor.FindWindow()->OnFindNext(true, false, text, position, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(editor.SelectedObject(), Object(Top(0)->child(2)));
    emit editor.FindWindow()->OnFindNext(true, false, text, position, found);
    EXPECT_FALSE(found);
    // Closing deletes the find window later, so posted deferred deletes are run before checking
    // that the editor no longer holds it.
    editor.FindWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor.FindWindow(), nullptr);
}

TEST_F(frmGalaxyEditorTest, NebulaSectorsAreReported) {
    Open(R"(<universe>
  <o t="1" x="0" y="0"><o t="21" s="100"/></o>
  <o t="1" x="1" y="0"><o t="21" s="93"/><o t="21" s="110"/></o>
  <o t="1" x="2" y="0"><o t="21" s="112"/></o>
</universe>)");
    // Searching reads sectors that were unread. Only the sectors at x 1 and 2 are listed, and the
    // sectors read for the report keep their children in the tree.
    editor.Command1->click();
    const auto reports = editor.findChildren<frmText*>();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Text(reports[0]->Text()),
              "[string 7:1020102] [01, 00]\n[string 7:1020103] [02, 00]\n");
    // The sectors read for the report show their contents in the tree.
    EXPECT_FALSE(IsGrey(Top(0)));
    EXPECT_EQ(Top(1)->childCount(), 2);
}

TEST_F(frmGalaxyEditorTest, LabelOptionsAndRecentMapsAreKept) {
    editor.MyShow();
    Open(kTwoSectors);
    // The options and recent maps are kept when the window closes. The next window restores them,
    // and its open dialog starts at the recent map.
    Filter(false, true, true);
    ASSERT_TRUE(editor.close());
    frmGalaxyEditor next;
    next.MyShow();
    EXPECT_FALSE(next.chkNameFilter[0]->isChecked());
    EXPECT_TRUE(next.chkNameFilter[1]->isChecked());
    EXPECT_TRUE(next.chkNameFilter[2]->isChecked());
    EXPECT_EQ(next.RecentMaps(), QStringList{path});
    // With a recent map, the open dialog offers it.
    next.Button("open")->trigger();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].file.fileName, path);
}

} // namespace

// Reading a sector turns its placeholder into the node of its first child:
// that node is found, shown, labelled and removed like its siblings.
TEST_F(frmGalaxyEditorTest, TheFirstNodeOfAReadSectorIsLikeTheOthers) {
    // The sector's first child is a dock with a child of its own. Expanding the sector turns
    // placeholder 1 into the dock's node, while sector 2 keeps "2dummy".
    Open(R"(<universe><o t="1"><o t="5" s="0"><o t="23" s="8"/></o><o t="4" s="1"/></o>)"
         R"(<o t="1" x="1"/></universe>)",
         "first.xml");
    editor.show();
    editor.Tree->expandItem(Top(0));
    ASSERT_EQ(Top(0)->childCount(), 2);
    QTreeWidgetItem* dock = Top(0)->child(0);
    const Ptr object = Object(dock);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->otype(), 5);
    EXPECT_EQ(editor.Node(object->Key()), dock);
    EXPECT_EQ(editor.Node("1dummy"), nullptr);
    EXPECT_EQ(editor.Node("2dummy"), Top(1)->child(0));
    // Key lookup is exact: "02dummy" does not find the node keyed "2dummy".
    EXPECT_EQ(editor.Node("02dummy"), nullptr);
    EXPECT_EQ(Text(dock->data(0, kIconRole).toString()), "dock");
    EXPECT_FALSE(dock->icon(0).isNull());
    EXPECT_FALSE(IsGrey(dock));

    Click(dock);
    EXPECT_EQ(editor.SelectedObject(), object);
    EXPECT_EQ(Text(editor.lblObjectName->text()), "Dock - [object t=5 s=0]");
    Filter(false, true, false);
    EXPECT_EQ(Labels(Top(0)), (Strings{"[Dock]", "[Planet]"}));
    EXPECT_EQ(Labels(dock), Strings{"[Sub objects]"});
    EXPECT_EQ(Labels(Top(1)), Strings{"not loaded"});

    // Deleting the dock removes its node and its key's lookup, leaving only the planet.
    prompts.answer(platform::PromptAnswer::Yes);
    editor.DeleteSelectedObject();
    EXPECT_EQ(Labels(Top(0)), Strings{"[Planet]"});
    EXPECT_EQ(editor.Node(object->Key()), nullptr);
}

// A found placeholder is opened to be shown, which reads its sector: the
// search ends on the node then in its place.
TEST_F(frmGalaxyEditorTest, FindingAPlaceholderReadsItsSector) {
    // In the first map the sector's first child is a planet, type 4. The second map's sectors have
    // no children, and the search is expected to end on a sector.
    const struct {
        const char* map;
        int foundType;
    } cases[] = {
        {R"(<universe><o t="1"><o t="4" s="1"/><o t="18"/></o></universe>)", 4},
        {R"(<universe><o t="1" x="3"/><o t="1" x="4"/></universe>)", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.map);
        Open(test.map);
        Click(Top(0));
        ASSERT_EQ(editor.SelectedObject(), Object(Top(0)));
        QVariant position;
        // The match is the placeholder, which is expanded to be shown. That reads its sector, so
        // the search ends on the node now in its place, and position holds that node's key.
        ASSERT_TRUE(editor.FindNextNode(true, "not loaded", position));
        const Ptr found = editor.SelectedObject();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->otype(), test.foundType);
        EXPECT_EQ(Object(editor.Tree->currentItem()), found);
        EXPECT_EQ(position.toString(), found->Key());
        EXPECT_FALSE(IsGrey(Top(0)));
        EXPECT_TRUE(Messages().empty());
    }
}
