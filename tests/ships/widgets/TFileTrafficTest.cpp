// How often each view of the DIV Avuruz hears of a change of its file: once,
// whichever command made it. Every command is made as a person makes it:
// from the object list's popup menu and keys, the raw data page, the ship
// panel's toolbar and lists and the ware panel's rows, with every question
// and dialog answered by the keys. What the object list, the window (its
// raw data page) and each panel heard of the document is written down as
// "added 12k at 1", "moved 12k to 15k at 2", "changed 12k" or
// "removed 12k at 1"; the file saved afterwards holds exactly the bytes the
// command makes.
#include "ShipWidgetTestSupport.h"

#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/TypedKeys.h"

#include "ships/widgets/frmGunEdit.h"
#include "ships/widgets/frmTurretEdit.h"
#include "ships/widgets/ucShip.h"
#include "ships/widgets/ucTurret.h"
#include "tfiles/widgets/TFileObjectModel.h"
#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/frmTXTEditor.h"
#include "tfiles/widgets/ucWare.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace shipwidgettest;
using platform::PromptAnswer;

// A ship line of 55 values without sections.
std::string Ship(const std::string& name) {
    return shiptest::Head({{43, 10}}) + "0;0;11;12;13;14;3;" + name + ";";
}

// The fixed fields of a ship with its front gun and one turret of type 1
// at the rear (28, 29); the gun count (19) as given.
std::string ArmedHead(int guns) {
    return shiptest::Head({{19, guns}, {28, 1}, {29, 2}, {43, 10}}) + "2;" + "1;0;0;0;" +
           "2;1;0;0;";
}
const std::string kArmedTail = "11;12;13;14;3;SS_ARMED;";
// Each section with its gun group; the turret's group holds one gun.
const std::string kArmed =
    ArmedHead(1) + "2;" + "1;0;1;0;" + "1;1;2;1;" + "1;0;0;0;0;0;" + kArmedTail;

// The line with another ID string.
std::string Named(const std::string& line, const std::string& name) {
    const std::size_t end = line.rfind(';', line.size() - 2);
    return line.substr(0, end + 1) + name + ";";
}

// Every value followed by ";": the number of zeros, then the ID string.
std::string Zeros(int count, const std::string& name) {
    std::string line;
    for (int value = 0; value < count; ++value)
        line += "0;";
    return line + name + ";";
}

QString Heard(const char* what, const TFileDocument::Record& record, int at) {
    return QStringLiteral("%1 %2 at %3").arg(QString::fromLatin1(what), record->Key()).arg(at);
}
QString Heard(const char* what, const TFileDocument::Record& record) {
    return QString::fromLatin1(what) + u' ' + record->Key();
}
QString HeardMove(const TFileDocument::Record& from, const TFileDocument::Record& to, int at) {
    return QStringLiteral("moved %1 to %2 at %3").arg(from->Key(), to->Key()).arg(at);
}

// A view that writes down each change of the document it hears of.
template <class View> class Hearing : public View {
public:
    using View::View;
    using Record = TFileDocument::Record;
    QStringList heard;

protected:
    void Document_ObjectAdded(const Record& record, int index) override {
        heard << Heard("added", record, index);
        View::Document_ObjectAdded(record, index);
    }
    void Document_ObjectMoved(const Record& from, const Record& to, int index) override {
        heard << HeardMove(from, to, index);
        View::Document_ObjectMoved(from, to, index);
    }
    void Document_ObjectChanged(const Record& record) override {
        heard << Heard("changed", record);
        View::Document_ObjectChanged(record);
    }
    void Document_ObjectRemoved(const Record& record, int index) override {
        heard << Heard("removed", record, index);
        View::Document_ObjectRemoved(record, index);
    }
};

// What the object list tells of its rows, written down as the views write
// down what they hear.
class ListHearing : public QObject {
public:
    explicit ListHearing(const TFileObjectModel& list) {
        connect(&list, &QAbstractItemModel::rowsInserted, this,
                [&list, this](const QModelIndex&, int row) {
                    heard << Heard("added", list.RecordAt(row), row);
                });
        connect(&list, &QAbstractItemModel::rowsAboutToBeMoved, this,
                [&list, this](const QModelIndex&, int row) { moving = list.RecordAt(row); });
        connect(&list, &QAbstractItemModel::rowsMoved, this,
                [&list, this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
                    const int row = before > from ? before - 1 : before;
                    heard << HeardMove(moving, list.RecordAt(row), row);
                });
        connect(&list, &QAbstractItemModel::dataChanged, this,
                [&list, this](const QModelIndex& first) {
                    heard << Heard("changed", list.RecordAt(first.row()));
                });
        connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&list, this](const QModelIndex&, int row) {
                    heard << Heard("removed", list.RecordAt(row), row);
                });
    }
    QStringList heard;

private:
    TFileDocument::Record moving;
};

class Traffic;

struct Operation {
    const char* name;
    // The file the command works on: its name and lines.
    const char* file;
    std::vector<std::string> lines;
    // Makes the change and gives what each view should hear.
    std::function<QStringList(Traffic&)> run;
    // The lines of the file saved afterwards.
    std::vector<std::string> saved;
    // A ships file opened in the window before, or nothing.
    const char* shipsBefore = nullptr;
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

class Traffic : public testing::TestWithParam<Operation> {
public:
    Traffic() {
        WriteGameData();
        PanelClaims::Register(PanelClaims::Slot::Ship,
                              [](QWidget* parent) { return new Hearing<ucShip>(parent); });
        PanelClaims::Register(PanelClaims::Slot::Turret,
                              [](QWidget* parent) { return new Hearing<ucTurret>(parent); });
        PanelClaims::Register(PanelClaims::Slot::Ware,
                              [](QWidget* parent) { return new Hearing<ucWare>(parent); });
        window = std::make_unique<Hearing<frmTXTEditor>>();
        window->show();
        if (auto* sorted = window->findChild<QCheckBox*>("chkSort"); sorted->isChecked())
            sorted->click();
        const Operation& operation = GetParam();
        if (operation.shipsBefore) {
            testsupport::writeFile(testsupport::dataDir() / operation.shipsBefore,
                                   tfiletest::TFile({Ship("SS_EARLIER")}));
            QString earlier = tfiletest::DataPath(operation.shipsBefore);
            window->OpenFile(earlier);
        }
        testsupport::writeFile(testsupport::dataDir() / operation.file,
                               tfiletest::TFile(operation.lines));
        QString path = tfiletest::DataPath(operation.file);
        window->OpenFile(path);
        list = std::make_unique<ListHearing>(*window->findChild<TFileObjectModel*>());
    }
    ~Traffic() override {
        list.reset();
        window.reset();
        PanelClaims::Register(PanelClaims::Slot::Ship, nullptr);
        PanelClaims::Register(PanelClaims::Slot::Turret, nullptr);
        PanelClaims::Register(PanelClaims::Slot::Ware,
                              [](QWidget* parent) { return new ucWare(parent); });
        ForgetGameData();
    }

    // From here on what the views hear counts.
    void Listen() {
        window->heard.clear();
        list->heard.clear();
        for (QStringList* heard : PanelsHeard())
            heard->clear();
    }
    // What each panel heard, ship, turret type and ware panel in turn.
    std::vector<QStringList*> PanelsHeard() const {
        return {&window->findChild<Hearing<ucShip>*>()->heard,
                &window->findChild<Hearing<ucTurret>*>()->heard,
                &window->findChild<Hearing<ucWare>*>()->heard};
    }
    TFileDocument::Record Line(int32_t index) const {
        return window->Document().Parser().FindIndex(index);
    }

    QTreeView* List() const { return window->findChild<QTreeView*>("ObjectView"); }
    ucShip* Ships() const { return dynamic_cast<ucShip*>(window->CurrentPanel()); }
    ucWare* Wares() const { return dynamic_cast<ucWare*>(window->CurrentPanel()); }

    void ClickLine(int line) { testsupport::ClickRow(List(), List()->model()->index(line, 0)); }
    // A right click on the line and the item of the popup menu.
    void Choose(int line, const char* item) {
        const QPoint at = testsupport::RowPoint(List(), List()->model()->index(line, 0));
        QMenu* menu = testsupport::RightClick(List(), at);
        ASSERT_TRUE(testsupport::ChooseItem(menu, QString::fromLatin1(item))) << item;
    }
    // Cut on a line and Paste on another, before it (Yes) or at the end
    // (No); what the views hear of the line moved to its place.
    QStringList CutAndPaste(int line, int pasteOn, PromptAnswer where, int place) {
        const TFileDocument::Record cut = Line(line);
        Choose(line, "Cut");
        script.prompts.answer(where);
        Choose(pasteOn, "Paste...");
        return {HeardMove(cut, Line(place), place)};
    }
    // The key to whatever has the keyboard once the line was clicked.
    void KeyOnLine(int line, Qt::Key key) {
        ASSERT_TRUE(testsupport::KeyboardIn(window.get()));
        ClickLine(line);
        testsupport::PressKeyHere(key);
    }
    static void ClickTab(QTabWidget* tabs, int tab) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    // The row of a panel's list that reads the caption, clicked, and Enter
    // given to the list.
    void EnterOnRow(QTreeWidget* list, const QString& caption) {
        ASSERT_TRUE(testsupport::KeyboardIn(window.get()));
        const auto found = list->findItems(caption, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        testsupport::ClickRow(list, found.first());
        ASSERT_EQ(QApplication::focusWidget(), list);
        testsupport::PressKeyHere(Qt::Key_Return);
    }
    // Value Edit answered with the text typed over the value, then Enter.
    void TypeInValueEdit(const QString& text) {
        script.dialogs.answerAs<frmEdit>([text](frmEdit& dialog) {
            ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.cmbValue());
            testsupport::TypeHere(text);
            testsupport::PressKeyHere(Qt::Key_Return);
        });
    }
    // A dialog of boxes answered with each text typed into the box that has
    // the keyboard, Tab between them, then Enter.
    template <class Dialog> void TypeInBoxes(const QStringList& texts) {
        script.dialogs.answerAs<Dialog>([texts](Dialog& dialog) {
            ASSERT_TRUE(testsupport::KeyboardIn(&dialog));
            for (const QString& text : texts) {
                testsupport::TypeHere(text);
                testsupport::PressKeyHere(Qt::Key_Tab);
            }
            testsupport::PressKeyHere(Qt::Key_Return);
        });
    }
    // The ship panel's page, one of its section lists' rows clicked and a
    // button of its toolbar.
    void ShipCommand(int line, int tab, QTreeWidget* (ucShip::*list)() const, std::vector<int> rows,
                     const char* button) {
        ClickLine(line);
        ClickTab(Ships()->MainTab(), tab);
        for (const int row : rows)
            testsupport::ClickRow((Ships()->*list)(), (Ships()->*list)()->topLevelItem(row));
        testsupport::ClickToolButton(Ships(), button);
    }

    std::string Saved() {
        script.prompts.answerFile(tfiletest::DataPath("saved.txt"), 1);
        EXPECT_TRUE(window->SaveFile());
        return testsupport::readFile(testsupport::dataDir() / "saved.txt");
    }

    tfilewidgettest::Scripted script;
    std::unique_ptr<Hearing<frmTXTEditor>> window;
    std::unique_ptr<ListHearing> list;
};

const Operation kOperations[] = {
    {"AddBeforeAShip",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.script.prompts.answer(PromptAnswer::Yes); // before the line
         t.Choose(1, "Add...");
         return QStringList{Heard("added", t.Line(1), 1)};
     },
     {Ship("SS_MULE"), Zeros(54, "NEW_OBJECT_1"), kArmed}},
    {"PasteAShip",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.Choose(1, "Copy");
         t.script.prompts.answer(PromptAnswer::Yes); // before the line
         t.Choose(0, "Paste...");
         return QStringList{Heard("added", t.Line(0), 0)};
     },
     {Named(kArmed, "NEW_OBJECT_1"), Ship("SS_MULE"), kArmed}},
    {"CutAndPasteAShip",
     "TShips.txt",
     {kArmed, Ship("SS_MULE"), Ship("SS_WASP")},
     [](Traffic& t) { return t.CutAndPaste(0, 2, PromptAnswer::No, 2); },
     {Ship("SS_MULE"), Ship("SS_WASP"), kArmed}},
    {"DeleteAShip",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed, Ship("SS_WASP")},
     [](Traffic& t) {
         const auto deleted = t.Line(1);
         t.script.prompts.answer(PromptAnswer::Yes);
         t.KeyOnLine(1, Qt::Key_Delete);
         return QStringList{Heard("removed", deleted, 1)};
     },
     {Ship("SS_MULE"), Ship("SS_WASP")}},
    {"RawValueOfAShip",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.ClickLine(1);
         t.ClickTab(t.window->findChild<QTabWidget*>("MainTab"), 0);
         t.TypeInValueEdit("777");
         t.EnterOnRow(t.window->findChild<QTreeWidget*>("ObjectDataView"), "43");
         return QStringList{Heard("changed", t.Line(1))};
     },
     {Ship("SS_MULE"), shiptest::WithField(kArmed, 43, "777")}},
    {"ShipPanelValue",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.ClickLine(0);
         t.TypeInValueEdit("777");
         t.EnterOnRow(t.Ships()->GlobalView(), "Hull strength");
         return QStringList{Heard("changed", t.Line(0))};
     },
     {shiptest::WithField(Ship("SS_MULE"), 43, "777"), kArmed}},
    {"AddFrontGun",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.TypeInBoxes<frmTurretEdit>({"5", "6"});
         t.ShipCommand(0, ucShip::kTurrets, &ucShip::TurView, {}, "newturret");
         return QStringList{Heard("changed", t.Line(0))};
     },
     {shiptest::Head({{43, 10}}) + "1;" + "1;0;5;6;" + "1;" + "1;0;1;0;" + "11;12;13;14;3;SS_MULE;",
      kArmed}},
    {"RemoveTurret",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.script.prompts.answer(PromptAnswer::Yes);
         t.ShipCommand(1, ucShip::kTurrets, &ucShip::TurView, {1}, "delturret");
         return QStringList{Heard("changed", t.Line(1))};
     },
     {Ship("SS_MULE"),
      shiptest::Head({{43, 10}}) + "1;" + "1;0;0;0;" + "1;" + "1;0;1;0;" + kArmedTail}},
    {"AddGun",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.TypeInBoxes<frmGunEdit>({"1", "2", "3", "4", "5"});
         t.ShipCommand(1, ucShip::kGuns, &ucShip::GunGroupView, {0}, "newgun");
         return QStringList{Heard("changed", t.Line(1))};
     },
     {Ship("SS_MULE"), ArmedHead(2) + "2;" + "1;1;1;1;" + "1;1;2;3;4;5;" + "2;1;2;1;" +
                           "2;0;0;0;0;0;" + kArmedTail}},
    {"RemoveGun",
     "TShips.txt",
     {Ship("SS_MULE"), kArmed},
     [](Traffic& t) {
         t.script.prompts.answer(PromptAnswer::Yes);
         t.ClickLine(1);
         t.ClickTab(t.Ships()->MainTab(), ucShip::kGuns);
         testsupport::ClickRow(t.Ships()->GunGroupView(),
                               t.Ships()->GunGroupView()->topLevelItem(1));
         testsupport::ClickRow(t.Ships()->GunView(), t.Ships()->GunView()->topLevelItem(0));
         testsupport::ClickToolButton(t.Ships(), "delgun");
         return QStringList{Heard("changed", t.Line(1))};
     },
     {Ship("SS_MULE"), ArmedHead(0) + "2;" + "1;0;1;0;" + "1;0;2;0;" + kArmedTail}},
    {"AddALaser",
     "TLaser.txt",
     {tfilewidgettest::Laser("L0"), tfilewidgettest::Laser("L1")},
     [](Traffic& t) {
         t.script.prompts.answer(PromptAnswer::No); // at the end
         t.Choose(0, "Add...");
         return QStringList{Heard("added", t.Line(2), 2)};
     },
     {tfilewidgettest::Laser("L0"), tfilewidgettest::Laser("L1"), Zeros(17, "NEW_OBJECT_1")}},
    {"CutAndPasteALaser",
     "TLaser.txt",
     {tfilewidgettest::Laser("L0"), tfilewidgettest::Laser("L1"), tfilewidgettest::Laser("L2")},
     [](Traffic& t) { return t.CutAndPaste(2, 0, PromptAnswer::Yes, 0); },
     {tfilewidgettest::Laser("L2"), tfilewidgettest::Laser("L0"), tfilewidgettest::Laser("L1")}},
    {"BulletColour",
     "TBullets.txt",
     {tfilewidgettest::Bullet("B0"), tfilewidgettest::Bullet("B1")},
     [](Traffic& t) {
         t.ClickLine(0);
         t.script.prompts.answerColor(0x102030);
         t.EnterOnRow(t.Wares()->PropView(), "Color (RGB)");
         return QStringList{Heard("changed", t.Line(0))};
     },
     {tfilewidgettest::Bullet("B0", {{13, "48"}, {14, "32"}, {15, "16"}}),
      tfilewidgettest::Bullet("B1")}},
    {"WarePanelValue",
     "TLaser.txt",
     {tfilewidgettest::Laser("L0"), tfilewidgettest::Laser("L1")},
     [](Traffic& t) {
         t.ClickLine(1);
         t.TypeInValueEdit("99");
         t.EnterOnRow(t.Wares()->PropView(), "Energy");
         return QStringList{Heard("changed", t.Line(1))};
     },
     {tfilewidgettest::Laser("L0"), tfilewidgettest::Laser("L1", {{10, "99"}})},
     "TShips.txt"},
};

TEST_P(Traffic, EachViewHearsOfEachChangedLineOnce) {
    Listen();
    QStringList expected;
    ASSERT_NO_FATAL_FAILURE(expected = GetParam().run(*this));
    const auto text = [](const QStringList& heard) { return heard.join(", ").toStdString(); };
    EXPECT_EQ(text(list->heard), text(expected)) << "the object list";
    EXPECT_EQ(text(window->heard), text(expected)) << "the window";
    // The panel that took the file hears of its changes, the others of none.
    const std::vector<QStringList*> panels = PanelsHeard();
    const QStringList* claimant = Ships() ? panels[0] : panels[2];
    for (const QStringList* panel : panels)
        EXPECT_EQ(text(*panel), text(panel == claimant ? expected : QStringList()))
            << "panel " << (panel - panels.front());
    // The ship panel's ships are the file's lines.
    if (Ships())
        for (const auto& line : window->Document().Parser().UnsortedObjects) {
            const auto ship = Ships()->GetObject(line.get());
            ASSERT_TRUE(ship) << line->ObjectName().toStdString();
            EXPECT_EQ(ship->Object, line);
        }

    EXPECT_EQ(script.dialogs.pending(), 0);
    for (const auto& message : script.prompts.messages())
        EXPECT_EQ(message.icon, platform::PromptIcon::Question) << message.text.toStdString();
    EXPECT_EQ(Saved(), tfiletest::TFile(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(Commands, Traffic, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
