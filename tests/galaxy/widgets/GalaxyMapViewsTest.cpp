/*
 * Tests of how frmGalaxyEditor drives the sector and universe map windows made through
 * GalaxyMapViews' factory. The fake windows write each call into the factory's shared Calls list.
 * On Unload they report OnClose and delete themselves. FakeFactory keeps the events objects the
 * editor hands in, so tests can raise map events as a window would. The fixture clears the static
 * factory before its member factory is destroyed.
 */
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/GalaxyMapViews.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "platform/widgets/DialogRunner.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace galaxytest;

namespace {

using Strings = std::vector<std::string>;

// Map windows that write down every call as "operation:key".
struct Calls {
    Strings list;
    // Records the operation alone when no object is given, as for a select with nothing selected.
    void Add(const std::string& operation, const GalaxyObjectPtr& object = nullptr) {
        list.push_back(object ? operation + ":" + Text(object->Key()) : operation);
    }
};

class FakeSectorMap : public SectorMapView {
public:
    FakeSectorMap(Calls& calls, SectorMapEvents& events) : calls(calls), events(events) {}
    void ShowMap(GalaxyDocument&, QWidget*) override { calls.Add("map.ShowMap"); }
    void SelectGalObject(const GalaxyObjectPtr& object) override {
        calls.Add("map.Select", object);
    }
    // allowClose scripts the answer; false makes the editor keep this map open.
    bool QueryUnload() override {
        calls.Add("map.QueryUnload");
        return allowClose;
    }
    void ShowAgain(QWidget*) override { calls.Add("map.ShowAgain"); }
    // Reports OnClose and then deletes itself, so after an Unload the factory's sectorMap pointer
    // no longer refers to a live window.
    void Unload() override {
        calls.Add("map.Unload");
        events.OnClose();
        delete this;
    }

    Calls& calls;
    SectorMapEvents& events;
    bool allowClose = true;
};

class FakeUniverseMap : public UniverseMapView {
public:
    FakeUniverseMap(Calls& calls, UniverseMapEvents& events) : calls(calls), events(events) {}
    void ShowUniverse(GalaxyDocument&, QWidget*) override { calls.Add("universe.Show"); }
    void SelectSector(const GalaxyObjectPtr& object) override {
        calls.Add("universe.Select", object);
    }
    void Unload() override {
        calls.Add("universe.Unload");
        events.OnClose();
        delete this;
    }

    Calls& calls;
    UniverseMapEvents& events;
};

class FakeFactory : public GalaxyMapFactory {
public:
    // Keeps the events object so a test can raise events on the editor directly.
    SectorMapView* CreateSectorMap(SectorMapEvents& events) override {
        sectorEvents = &events;
        sectorMap = new FakeSectorMap(calls, events);
        return sectorMap;
    }
    UniverseMapView* CreateUniverseMap(UniverseMapEvents& events) override {
        universeEvents = &events;
        universeMap = new FakeUniverseMap(calls, events);
        return universeMap;
    }

    Calls calls;
    SectorMapEvents* sectorEvents = nullptr;
    UniverseMapEvents* universeEvents = nullptr;
    FakeSectorMap* sectorMap = nullptr;
    FakeUniverseMap* universeMap = nullptr;
};

class GalaxyMapViewsTest : public GalaxyWindowTest {
protected:
    // Runs before the members go, so the static factory never refers to the destroyed member.
    ~GalaxyMapViewsTest() override { GalaxyMapViews::SetFactory(nullptr); }
    void Open() {
        QString path = WriteMap(kTwoSectors);
        editor.OpenFile(path);
    }
    QTreeWidgetItem* Top(int index) const { return editor.Tree->topLevelItem(index); }

    FakeFactory factory;
    frmGalaxyEditor editor;
};

// Without a factory both map buttons stay disabled and ShowSectorMap opens nothing.
TEST_F(GalaxyMapViewsTest, WithoutAFactoryTheMapButtonsStayOff) {
    editor.MyShow();
    EXPECT_FALSE(editor.Button("map")->isEnabled());
    EXPECT_FALSE(editor.Button("universe")->isEnabled());
    editor.ShowSectorMap();
    EXPECT_EQ(editor.SectorMap(), nullptr);
}

TEST_F(GalaxyMapViewsTest, TheMapsFollowTheEditor) {
    GalaxyMapViews::SetFactory(&factory);
    editor.MyShow();
    EXPECT_TRUE(editor.Button("map")->isEnabled());
    Open();
    editor.ShowSectorMap();
    editor.ShowUniverseMap();
    EXPECT_TRUE(editor.Button("map")->isChecked());
    EXPECT_TRUE(editor.Button("universe")->isChecked());
    // Each map is shown and then selects the first sector, 1k.
    EXPECT_EQ(factory.calls.list,
              (Strings{"map.ShowMap", "map.Select:1k", "universe.Show", "universe.Select:1k"}));

    // Opening a map first lets the sector map offer its moves; a Cancel there
    // keeps the open map.
    factory.calls.list.clear();
    factory.sectorMap->allowClose = false;
    const auto before = editor.Document().parser();
    Open();
    EXPECT_EQ(factory.calls.list, Strings{"map.QueryUnload"});
    EXPECT_EQ(editor.Document().parser(), before);
    factory.sectorMap->allowClose = true;

    // Then the maps hear of the map from the document; the editor only
    // selects the first sector. They hear of a new map, and of a map saved
    // under another name, from the document too.
    factory.calls.list.clear();
    Open();
    EXPECT_EQ(factory.calls.list,
              (Strings{"map.QueryUnload", "map.Select:1k", "universe.Select:1k"}));
    factory.calls.list.clear();
    editor.NewMap();
    // A new map has no selection, so both selects carry no key.
    EXPECT_EQ(factory.calls.list, (Strings{"map.QueryUnload", "map.Select", "universe.Select"}));
    factory.calls.list.clear();
    prompts.answerFile(PathOf("saved.xml"));
    ASSERT_TRUE(editor.SaveMapAs());
    // Saving under another name reaches neither map.
    EXPECT_EQ(factory.calls.list, Strings{});
    Open();

    // The maps hear of changes from the document, not from the editor: it
    // calls them only to select.
    factory.calls.list.clear();
    editor.Tree->setCurrentItem(Top(0));
    platform::ScriptedDialogs dialogs;
    // The scripted dialog picks type 4 and confirms, as a person would.
    dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) {
        dialog.cmbType->setCurrentIndex(dialog.cmbType->findData(4));
        emit dialog.cmbType->activated(dialog.cmbType->currentIndex());
        dialog.btnOK->click();
    });
    editor.AddNewObject(false);
    // The new object is the sector's sixth child.
    const GalaxyObjectPtr planet = editor.Document().parser()->Sectors.at(1)->Childs.at(6);
    ASSERT_EQ(planet->otype(), 4);
    EXPECT_EQ(factory.calls.list, Strings{});
    editor.Tree->setCurrentItem(editor.Node(planet->Key()));
    factory.calls.list.clear();
    prompts.answer(platform::PromptAnswer::Yes);
    editor.DeleteSelectedObject();
    // After the delete the selection moves to another object, which the sector map is told to
    // select, while the universe map stays on 1k.
    const std::string next = Text(editor.SelectedObject()->Key());
    EXPECT_EQ(factory.calls.list, (Strings{"map.Select:" + next, "universe.Select:1k"}));
}

TEST_F(GalaxyMapViewsTest, EventsOfTheMaps) {
    GalaxyMapViews::SetFactory(&factory);
    editor.MyShow();
    Open();
    editor.ShowSectorMap();
    editor.ShowUniverseMap();
    const auto parser = editor.Document().parser();
    const GalaxyObjectPtr second = parser->Sectors.at(2);

    // A sector click selects that sector in the editor, and the sector map's sync query returns
    // it.
    factory.universeEvents->OnSectorClick(second);
    EXPECT_EQ(editor.SelectedObject(), second);
    EXPECT_EQ(factory.sectorEvents->OnNeedSync(), second);

    // Double-clicking an unread sector reads it and raises the sector map.
    factory.universeEvents->OnDisplaySector(second);
    EXPECT_TRUE(second->Loaded);
    EXPECT_EQ(factory.calls.list.back(), "map.ShowAgain");

    const GalaxyObjectPtr ship = second->Childs.at(2);
    factory.sectorEvents->OnObjectClick(ship);
    // An object click selects its tree node.
    EXPECT_EQ(editor.Tree->currentItem(), editor.Node(ship->Key()));
    // A delete made elsewhere moves the selection on.
    ASSERT_TRUE(editor.Document().DeleteObject(ship));
    EXPECT_NE(editor.SelectedObject(), ship);
    EXPECT_TRUE(editor.Modified());

    // A sector map that keeps its moved coordinates stays open.
    factory.sectorMap->allowClose = false;
    // QueryUnload answers no, so the toggle leaves the map open and the button checked.
    editor.ShowSectorMap();
    EXPECT_NE(editor.SectorMap(), nullptr);
    EXPECT_TRUE(editor.Button("map")->isChecked());
    factory.sectorMap->allowClose = true;
    editor.ShowSectorMap();
    EXPECT_EQ(editor.SectorMap(), nullptr);
    EXPECT_FALSE(editor.Button("map")->isChecked());

    // A window closed by the person reports it and goes by itself.
    factory.universeEvents->OnClose();
    EXPECT_EQ(editor.UniverseMap(), nullptr);
    EXPECT_FALSE(editor.Button("universe")->isChecked());
    // OnClose was raised directly, not through Unload, so the fake did not free itself and the
    // test deletes it.
    delete factory.universeMap;
}

} // namespace
