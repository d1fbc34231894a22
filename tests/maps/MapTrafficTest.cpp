// How often each open map window hears of a change: once, whichever window
// made it. Every map operation is made as a person makes it, from the tree,
// the property panel, the Sector Map and the Universe Map, with both maps
// open, and so are opening another map, a new map and Save As, of which the
// maps hear from the document alone; what each map window heard of the
// document is written down as "added 12k", "removed 12k", "moved 12k",
// "changed 12k", "reset" or "file name "C:\map.xml"".
#include "DemoEditor.h"

#include "galaxy/widgets/frmGalEdit.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "galaxy/widgets/ucGalObject.h"
#include "platform/widgets/DialogRunner.h"
#include "support/TreeDrag.h"
#include "support/TypedKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace mapstest;
using platform::PromptAnswer;

namespace {

// Both what the maps record and what each case expects are built here, so the two match character
// for character; a path of C:\map.xml gives file name "C:\map.xml" with the quotes.
QString FileNameHeard(const QString& fileName) {
    return QStringLiteral("file name \"%1\"").arg(fileName);
}

// A map window that writes down each change of the document it hears of.
template <class Window> class Hearing : public Window {
public:
    using Window::Window;
    // Entries in the order the window heard them. Listen() clears it, and the test joins it with
    // ", " to compare it with the expected list, so a missing, extra or duplicate entry shows in
    // the failure message.
    QStringList heard;

protected:
    // Each handler records the entry first and then passes it to the window's own handler, so the
    // window still does its usual work and the test only adds a record.
    void Document_ObjectAdded(const Ptr& object) override {
        Note("added", object);
        Window::Document_ObjectAdded(object);
    }
    void Document_ObjectRemoved(const Ptr& object) override {
        Note("removed", object);
        Window::Document_ObjectRemoved(object);
    }
    void Document_ObjectMoved(const Ptr& object) override {
        Note("moved", object);
        Window::Document_ObjectMoved(object);
    }
    void Document_ObjectChanged(const Ptr& object) override {
        Note("changed", object);
        Window::Document_ObjectChanged(object);
    }
    // A reset carries no object, so it is recorded as the bare word.
    void Document_DocumentReset() override {
        heard << QStringLiteral("reset");
        Window::Document_DocumentReset();
    }
    // The new file name is recorded through FileNameHeard, which is the same format the expected
    // lists use.
    void Document_FileNameChanged(const QString& fileName) override {
        heard << FileNameHeard(fileName);
        Window::Document_FileNameChanged(fileName);
    }

private:
    // Gives the same text as Heard() below, a word, one space and the object's key, so recorded
    // and expected entries compare equal.
    void Note(const char* what, const Ptr& object) {
        heard << QString::fromLatin1(what) + u' ' + object->Key();
    }
};

// Keeps the last window of each kind it created. Listen() and the test dereference both pointers,
// so both maps must already be open when an operation runs.
class HearingFactory : public GalaxyMapFactory {
public:
    SectorMapView* CreateSectorMap(SectorMapEvents& events) override {
        sectorMap = new Hearing<frmSectorMap>(events);
        return sectorMap;
    }
    UniverseMapView* CreateUniverseMap(UniverseMapEvents& events) override {
        universeMap = new Hearing<frmUniverseMap>(events);
        return universeMap;
    }
    // QPointer turns null if the window is destroyed, and each create call replaces the one held
    // before.
    QPointer<Hearing<frmSectorMap>> sectorMap;
    QPointer<Hearing<frmUniverseMap>> universeMap;
};

class MapTraffic;

// The name is used both for printing the parameter and as the generated test name.
struct Operation {
    const char* name;
    // Makes the change after Listen() and gives what each map should hear.
    std::function<QStringList(MapTraffic&)> run;
};

// Without this, gtest would print the parameter as raw bytes in failure messages.
void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

class MapTraffic : public DemoEditor, public testing::WithParamInterface<Operation> {
public:
    // Hands the fixture's factory to DemoEditor, so the map windows created are Hearing ones.
    GalaxyMapFactory& Factory() override { return factory; }

    // From here on what the maps hear counts.
    void Listen() {
        // Whatever was heard while setting up, such as showing a sector or copying an object, is
        // thrown away, so only the operation itself counts.
        factory.sectorMap->heard.clear();
        factory.universeMap->heard.clear();
    }

    // A sector's row, read and selected, so the Sector Map shows it.
    QTreeWidgetItem* ShowSector(const char* name) {
        // Expanding the row reads the sector and clicking selects it. The check compares keys, so
        // it confirms the Sector Map moved to this sector.
        QTreeWidgetItem* sector = Row(QString::fromLatin1(name));
        editor.Tree->expandItem(sector);
        Click(sector);
        EXPECT_EQ(Key(map->ShownSector()), Key(ObjectOf(sector)));
        return sector;
    }
    // The sector's first child of the type.
    QTreeWidgetItem* ChildOfType(QTreeWidgetItem* sector, int32_t type, int nth = 0) {
        // nth counts down on each match and the post-decrement is tested against 0: with nth = 1,
        // the first match sees 1 and skips, and the second sees 0 and is returned. If there are
        // too few matches, a failure is recorded and null is returned.
        for (int i = 0; i < sector->childCount(); ++i)
            if (ObjectOf(sector->child(i))->otype() == type && nth-- == 0)
                return sector->child(i);
        ADD_FAILURE() << "no child of type " << type;
        return nullptr;
    }
    // The last object of the sector: where a new one or a copy goes.
    Ptr LastChild(QTreeWidgetItem* sector) {
        const Ptr object = ObjectOf(sector);
        // Childs is indexed from 1 here, as Sectors.at(1) is the first sector, so at(count()) is
        // the last child: with three children, at(3).
        return object->Childs.at(object->Childs.count());
    }

    // The object's marker on the Sector Map, seen from the top.
    QPoint Marker(const Ptr& object) const {
        // The object's x and its negated z go through the map's transform, and the result is
        // rounded to a widget point where a click lands on the marker.
        return map->Transform()
            .WorldToScreen(static_cast<float>(object->x()), static_cast<float>(-object->z()))
            .toPoint();
    }
    // A quarter across and three quarters down; in a 400 x 400 area that is (100, 300).
    QPoint EmptyPlace() const { return {map->Map->width() / 4, map->Map->height() * 3 / 4}; }

    // A press, a move and a release with Alt held.
    static void AltDrag(QWidget* area, QPoint from, QPoint to) {
        // The first move stays on the press point with the left button held before the move to the
        // target, and every event carries Alt.
        Send(area, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(area, QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
        Send(area, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(area, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // A click on the area of the active window, then a key to whatever has
    // the keyboard.
    static void KeyAfterClick(QWidget* area, QPoint at, Qt::Key key) {
        // The key goes to whatever has focus, so the window must be active before the click. The
        // ASSERT returns early from this void helper if it is not.
        testsupport::KeyboardIn(area->window());
        ASSERT_EQ(QApplication::activeWindow(), area->window());
        QTest::mouseClick(area, Qt::LeftButton, {}, at);
        testsupport::PressKeyHere(key);
    }

    HearingFactory factory;

private:
    static void Send(QWidget* area, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons buttons) {
        // Local and global positions are both filled in from the area's own mapping. sendEvent
        // delivers the event at once, so the drag has finished by the time AltDrag returns.
        QMouseEvent event(type, QPointF(at), area->mapToGlobal(QPointF(at)), button, buttons,
                          Qt::AltModifier);
        QApplication::sendEvent(area, &event);
    }
};

QString Heard(const char* what, const Ptr& object) {
    return QString::fromLatin1(what) + u' ' + object->Key();
}

// A map file beside the demo map, as the person chooses it.
QString OtherMap(const char* name) {
    // The demo universe is copied under the given name, so opening it reads the same content from
    // a different path, and that path is returned for the file prompt to answer with.
    const auto file = testsupport::dataDir() / name;
    testsupport::writeFile(
        file, testsupport::readFile((kSamples + "/maps/demo_universe.xml").toStdString()));
    return QString::fromStdString(file.string());
}

// The new object's type and its first subtype chosen with the keys, as a
// keyboard user does.
void ChooseType(frmNewGalObject& dialog, int32_t type) {
    WalkToType(dialog, type);
    // Walking to the type must leave focus on the subtype box, or the Down key would land
    // elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmbSubtype);
    testsupport::PressKeyHere(Qt::Key_Down);
    dialog.btnOK->click();
}

// Each case does its setup, calls Listen() just before the action that is counted, and builds its
// expected list afterwards, since the new objects only exist then.
const Operation kOperations[] = {
    {"TreeAddObject",
     [](MapTraffic& t) {
         QTreeWidgetItem* ashfall = t.ShowSector("Ashfall Reach");
         // The scripted answer lives until the lambda returns, so it is in place when the menu
         // choice opens the new-object dialog.
         platform::ScriptedDialogs dialogs;
         dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) { ChooseType(dialog, 4); });
         t.Listen();
         t.Choose(ashfall, "Add object...");
         return QStringList{Heard("added", t.LastChild(ashfall))};
     }},
    {"TreeAddSector",
     [](MapTraffic& t) {
         platform::ScriptedDialogs dialogs;
         dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) { dialog.btnOK->click(); });
         t.Listen();
         t.Choose(t.Row("Ashfall Reach"), "Add sector");
         const auto& sectors = t.editor.Document().parser()->Sectors;
         // The added sector is looked up as the last entry of Sectors, counted from 1.
         return QStringList{Heard("added", sectors.at(sectors.count()))};
     }},
    {"TreePasteObject",
     [](MapTraffic& t) {
         QTreeWidgetItem* ashfall = t.ShowSector("Ashfall Reach");
         QTreeWidgetItem* planet = t.ChildOfType(ashfall, 4);
         t.Click(planet);
         // The planet is copied, then the sun is selected as the paste target; the copy is
         // expected as the sector's last child.
         t.Choose(planet, "Copy");
         QTreeWidgetItem* sun = t.ChildOfType(ashfall, 3);
         t.Click(sun);
         t.Listen();
         t.Choose(sun, "Paste");
         return QStringList{Heard("added", t.LastChild(ashfall))};
     }},
    {"TreePasteSector",
     [](MapTraffic& t) {
         QTreeWidgetItem* brine = t.ShowSector("Brine Hollow");
         QTreeWidgetItem* ashfall = t.ShowSector("Ashfall Reach");
         t.Choose(ashfall, "Copy");
         t.Click(brine);
         t.Listen();
         t.Choose(brine, "Paste");
         // The copy stands before the sector it was pasted on.
         const auto& sectors = t.editor.Document().parser()->Sectors;
         // indexOf gives Brine Hollow's position after the paste, and the copy is the entry just
         // before it.
         return QStringList{
             Heard("added", sectors.at(sectors.indexOf(t.ObjectOf(brine)->Key()) - 1))};
     }},
    {"TreeDelete",
     [](MapTraffic& t) {
         QTreeWidgetItem* planet = t.ChildOfType(t.ShowSector("Ashfall Reach"), 4);
         const Ptr object = t.ObjectOf(planet);
         t.Click(planet);
         // The confirmation is answered Yes before the key is pressed, so the delete goes ahead.
         t.prompts.answer(PromptAnswer::Yes);
         t.Listen();
         // After Click the tree holds focus, so Delete acts on the selected planet.
         testsupport::PressKeyHere(Qt::Key_Delete);
         return QStringList{Heard("removed", object)};
     }},
    {"TreeMove",
     [](MapTraffic& t) {
         QTreeWidgetItem* ashfall = t.ShowSector("Ashfall Reach");
         QTreeWidgetItem* planet = t.ChildOfType(ashfall, 4);
         const Ptr object = t.ObjectOf(planet);
         t.Listen();
         // Dropping the planet's row on the sun's row inside the same sector is expected to be
         // heard as "moved".
         testsupport::DragNode(t.editor.Tree, planet, t.ChildOfType(ashfall, 3), Qt::NoModifier);
         return QStringList{Heard("moved", object)};
     }},
    {"PanelEdit",
     [](MapTraffic& t) {
         QTreeWidgetItem* planet = t.ChildOfType(t.ShowSector("Ashfall Reach"), 4);
         t.Click(planet);
         QTreeWidget* rows = t.editor.ObjectEdit->PropView;
         const auto x = rows->findItems(QStringLiteral("X"), Qt::MatchExactly);
         // If the X row is missing, value(0) gives a null item and the click goes nowhere.
         EXPECT_EQ(x.size(), 1);
         testsupport::KeyboardIn(&t.editor);
         testsupport::ClickRow(rows, rows->indexFromItem(x.value(0)));
         platform::ScriptedDialogs dialogs;
         dialogs.answerAs<frmGalEdit>([](frmGalEdit& dialog) {
             // Inside the edit dialog, focus must be on the value field before 2.000 is typed;
             // Return then accepts it.
             ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.ValEdit);
             testsupport::TypeHere(QStringLiteral("2.000"));
             testsupport::PressKeyHere(Qt::Key_Return);
         });
         t.Listen();
         // This Return on the selected X row starts the edit whose dialog is answered above.
         testsupport::PressKeyHere(Qt::Key_Return);
         return QStringList{Heard("changed", t.ObjectOf(planet))};
     }},
    {"SectorMapAdd",
     [](MapTraffic& t) {
         QTreeWidgetItem* ashfall = t.ShowSector("Ashfall Reach");
         platform::ScriptedDialogs dialogs;
         dialogs.answerAs<frmNewGalObject>([](frmNewGalObject& dialog) { ChooseType(dialog, 4); });
         t.Listen();
         // The context menu is opened on an empty place so that "Add object..." applies to the
         // sector.
         t.ChooseOnMap(t.map->Map, t.EmptyPlace(), "Add object...");
         return QStringList{Heard("added", t.LastChild(ashfall))};
     }},
    {"SectorMapPaste",
     [](MapTraffic& t) {
         QTreeWidgetItem* ashfall = t.ShowSector("Ashfall Reach");
         const Ptr planet = t.ObjectOf(t.ChildOfType(ashfall, 4));
         // Copy is chosen at the planet's marker, and Paste at an empty place adds the copy at the
         // sector's end.
         t.ChooseOnMap(t.map->Map, t.Marker(planet), "Copy");
         t.Listen();
         t.ChooseOnMap(t.map->Map, t.EmptyPlace(), "Paste");
         return QStringList{Heard("added", t.LastChild(ashfall))};
     }},
    {"SectorMapDelete",
     [](MapTraffic& t) {
         const Ptr planet = t.ObjectOf(t.ChildOfType(t.ShowSector("Ashfall Reach"), 4));
         t.prompts.answer(PromptAnswer::Yes);
         t.Listen();
         MapTraffic::KeyAfterClick(t.map->Map, t.Marker(planet), Qt::Key_Delete);
         return QStringList{Heard("removed", planet)};
     }},
    {"SectorMapMove",
     [](MapTraffic& t) {
         const Ptr planet = t.ObjectOf(t.ChildOfType(t.ShowSector("Ashfall Reach"), 4));
         // Moving a marker is followed by a Yes answer and a press of btnUpdate. The maps are
         // expected to hear "changed", not "moved".
         t.prompts.answer(PromptAnswer::Yes);
         t.Listen();
         MapTraffic::AltDrag(t.map->Map, t.Marker(planet), t.EmptyPlace());
         testsupport::ClickToolButton(t.map, "btnUpdate");
         return QStringList{Heard("changed", planet)};
     }},
    {"SectorMapLinkGates",
     [](MapTraffic& t) {
         QTreeWidgetItem* second = t.ShowSector("Kestrel Gap");
         // Kestrel Gap needs at least two gates (type 18). The expected order is the linked gate,
         // then the one selected first.
         const Ptr first = t.ObjectOf(t.ChildOfType(second, 18, 0));
         const Ptr other = t.ObjectOf(t.ChildOfType(second, 18, 1));
         t.ChooseOnMap(t.map->Map, t.Marker(first), "Select");
         t.prompts.answer(PromptAnswer::Yes);
         t.Listen();
         t.ChooseOnMap(t.map->Map, t.Marker(other), "Link with selected...");
         return QStringList{Heard("changed", other), Heard("changed", first)};
     }},
    {"UniverseAdd",
     [](MapTraffic& t) {
         t.Listen();
         // After the add, FindSector(10, 10) returns the sector the menu created at that cell.
         t.ChooseOnMap(t.universe->Map, t.Cell(10, 10), "Add sector");
         return QStringList{Heard("added", t.editor.Document().parser()->FindSector(10, 10))};
     }},
    {"UniversePaste",
     [](MapTraffic& t) {
         t.ShowSector("Ashfall Reach");
         t.ChooseOnMap(t.universe->Map, t.Cell(1, 1), "Copy");
         t.Listen();
         t.ChooseOnMap(t.universe->Map, t.Cell(10, 10), "Paste");
         return QStringList{Heard("added", t.editor.Document().parser()->FindSector(10, 10))};
     }},
    {"UniverseRemove",
     [](MapTraffic& t) {
         // The sector is fetched before removal, so its key is still there for the expected entry.
         const Ptr sector = t.editor.Document().parser()->FindSector(3, 1);
         t.prompts.answer(PromptAnswer::Yes);
         t.Listen();
         MapTraffic::KeyAfterClick(t.universe->Map, t.Cell(3, 1), Qt::Key_Delete);
         return QStringList{Heard("removed", sector)};
     }},
    {"UniverseMove",
     [](MapTraffic& t) {
         const auto parser = t.editor.Document().parser();
         const Ptr sector = parser->FindSector(1, 1);
         QStringList expected{Heard("changed", sector)};
         // Gates whose gx and gy both point at (1, 1) are expected to change along with the
         // sector. Property() checks that the attribute is present before NamedProperty() reads
         // it.
         for (const Ptr& object : parser->objects)
             if (object->otype() == 18 && object->Property("gx") && object->Property("gy") &&
                 object->NamedProperty("gx") == 1 && object->NamedProperty("gy") == 1)
                 expected << Heard("changed", object);
         EXPECT_GE(expected.size(), 2) << "gates lead to the sector";
         t.Listen();
         MapTraffic::AltDrag(t.universe->Map, t.Cell(1, 1), t.Cell(10, 10));
         // This confirms the drag really moved the sector to column 10.
         EXPECT_EQ(sector->x(), 10);
         return expected;
     }},
    {"OpenAnotherMap",
     [](MapTraffic& t) {
         t.ShowSector("Ashfall Reach");
         const QString other = OtherMap("other.xml");
         t.prompts.answerFile(other);
         t.Listen();
         testsupport::ClickToolButton(&t.editor, "open");
         EXPECT_EQ(t.editor.Document().FileName(), other);
         // Opening a file is heard as a reset followed by the new file name, in that order.
         return QStringList{"reset", FileNameHeard(other)};
     }},
    {"NewMap",
     [](MapTraffic& t) {
         t.ShowSector("Ashfall Reach");
         t.Listen();
         testsupport::ClickToolButton(&t.editor, "new");
         EXPECT_EQ(t.editor.Document().parser()->Sectors.count(), 0);
         // A new map resets the document and clears the file name; it is checked to hold no
         // sectors.
         return QStringList{"reset", FileNameHeard("")};
     }},
    {"SaveAs",
     [](MapTraffic& t) {
         t.ShowSector("Ashfall Reach");
         const QString saved =
             QString::fromStdString((testsupport::dataDir() / "saved as.xml").string());
         t.prompts.answerFile(saved);
         t.Listen();
         testsupport::ClickToolButton(&t.editor, "save");
         EXPECT_EQ(t.editor.Document().FileName(), saved);
         // Save As only renames the document, so no reset is expected.
         return QStringList{FileNameHeard(saved)};
     }},
};

TEST_P(MapTraffic, EachOpenMapHearsOfEachChangeOnce) {
    // Both maps must hear exactly the same list, which is what "once, whichever window made it"
    // requires.
    const QStringList expected = GetParam().run(*this);
    EXPECT_EQ(factory.sectorMap->heard.join(", ").toStdString(), expected.join(", ").toStdString())
        << "the Sector Map";
    EXPECT_EQ(factory.universeMap->heard.join(", ").toStdString(),
              expected.join(", ").toStdString())
        << "the Universe Map";
    // This fails only when there are at least two messages and the last one is critical. The
    // streamed text is built only on failure, so back() is never called on an empty list.
    EXPECT_TRUE(prompts.messages().size() <= 1 ||
                prompts.messages().back().icon != platform::PromptIcon::Critical)
        << prompts.messages().back().text.toStdString();
}

// The test names come from the operation names, so each must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, MapTraffic, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
