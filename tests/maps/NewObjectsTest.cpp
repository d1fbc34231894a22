// A new object's element, whichever window makes it, leads with its type and
// subtype and then holds its defaults in one order; a new sector holds the
// same attributes from the tree and from the Universe Map. Saved through the
// toolbar, the file is the file read with the new element put in, so no
// attribute of an element read is moved.
#include "MapEditorFixture.h"

#include "gamefiles/mdlZorvVFS.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/clsDescServer.h"
#include "shell/mdlZorvConst.h"
#include "tfiles/clsArchive.h"

#include <QLineEdit>

#include <functional>

using namespace mapstest;

namespace {

// The elements read hold their attributes in orders of their own.
const std::string kFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<universe xmlns=\"XUNIVERS.xsd\">\n"
                          "    <o x=\"2\" y=\"3\" t=\"1\">\n"
                          "        <o s=\"0\" t=\"2\"/>\n"
                          "        <o z=\"0\" y=\"0\" x=\"0\" t=\"3\" s=\"0\"/>\n"
                          "    </o>\n"
                          "</universe>\n";
const std::string kSectorEnd = "    </o>\n";
const std::string kFileEnd = "</universe>\n";

const std::string kNewSector = "    <o t=\"1\" s=\"0\" r=\"1\" x=\"%X\" y=\"%Y\" color=\"0\" "
                               "ff=\"0\" fc=\"0\" fn=\"0\">\n"
                               "        <o t=\"2\" s=\"0\"/>\n"
                               "    </o>\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class NewObjects;

struct Creation {
    const char* name;
    // Makes the object as a person does; gives the file expected afterwards.
    std::function<std::string(NewObjects&)> run;
};

void PrintTo(const Creation& creation, std::ostream* out) {
    *out << creation.name;
}

class NewObjects : public MapEditorFixture, public testing::WithParamInterface<Creation> {
public:
    void SetUp() override {
        mdlZorvGalaxy::InitGalaxyTables();
        mdlZorvConst::InitArrays();
        // No T-files, so a subtype is typed.
        mdlZorvVFS::ZorvVFS_InitVFS(QString::fromStdString(testsupport::dataDir().string()));
        ResetDescServer();
        CreateArchive();
        ShowEditor(WriteMap(kFile));
    }

    QTreeWidgetItem* SectorRow() const { return editor.Tree->topLevelItem(0); }
    Ptr Sector() const { return editor.Document().parser()->Sectors.at(1); }

    // The sector's row expanded, which reads the sector, and clicked, so the
    // Sector Map shows it.
    void ClickSector() {
        editor.Tree->expandItem(SectorRow());
        testsupport::KeyboardIn(&editor);
        testsupport::ClickRow(editor.Tree, editor.Tree->indexFromItem(SectorRow()));
        ASSERT_EQ(map->ShownSector(), Sector());
    }
    // The new object's dialog answered from the keys: the type walked to
    // (none for a sector, whose type is set), the subtype typed, Enter.
    void Answer(int32_t type, const char* subtype) {
        dialogs.answerAs<frmNewGalObject>([type, subtype](frmNewGalObject& dialog) {
            if (type != 0)
                WalkToType(dialog, type);
            else
                testsupport::KeyboardIn(&dialog);
            ASSERT_EQ(QApplication::focusWidget(), dialog.SubtypeEdit);
            testsupport::TypeHere(QString::fromLatin1(subtype));
            testsupport::PressKeyHere(Qt::Key_Return);
        });
    }

    // The file saved through the toolbar.
    std::string Saved() {
        const auto file = testsupport::dataDir() / "saved.xml";
        prompts.answerFile(QString::fromStdString(file.string()), 1);
        editor.Button(QStringLiteral("save"))->trigger();
        return testsupport::readFile(file);
    }

    platform::ScriptedDialogs dialogs;
};

std::string Cell(std::string element, int x, int y) {
    return Replaced(Replaced(element, "%X", std::to_string(x)), "%Y", std::to_string(y));
}

const Creation kCreations[] = {
    {"TreeAddSector",
     [](NewObjects& t) {
         t.Answer(0, "");
         t.Choose(t.SectorRow(), "Add sector");
         return Replaced(kFile, kFileEnd, Cell(kNewSector, 0, 0) + kFileEnd);
     }},
    {"UniverseMapAddSector",
     [](NewObjects& t) {
         t.ChooseOnMap(t.universe->Map, t.Cell(10, 10), "Add sector");
         return Replaced(kFile, kFileEnd, Cell(kNewSector, 10, 10) + kFileEnd);
     }},
    {"TreeAddObject",
     [](NewObjects& t) {
         t.ClickSector();
         t.Answer(6, "2");
         t.Choose(t.SectorRow(), "Add object...");
         return Replaced(kFile, kSectorEnd,
                         "        <o t=\"6\" s=\"2\" r=\"1\" x=\"0\" y=\"0\" z=\"0\" a=\"0\" "
                         "b=\"0\" g=\"0\">\n"
                         "            <o t=\"23\" s=\"6\"/>\n"
                         "            <o t=\"23\" s=\"7\"/>\n"
                         "            <o t=\"23\" s=\"5\"/>\n"
                         "        </o>\n" +
                             kSectorEnd);
     }},
    {"SectorMapAddObject",
     [](NewObjects& t) {
         t.ClickSector();
         t.Answer(7, "4");
         t.ChooseOnMap(t.map->Map, QPoint(100, 300), "Add object...");
         const Ptr ship = t.Sector()->Childs.at(t.Sector()->Childs.count());
         if (!ship || ship->otype() != 7) {
             ADD_FAILURE() << "no ship made";
             return std::string();
         }
         return Replaced(kFile, kSectorEnd,
                         "        <o t=\"7\" s=\"4\" r=\"1\" x=\"" + std::to_string(ship->x()) +
                             "\" y=\"0\" z=\"" + std::to_string(ship->z()) + "\"/>\n" + kSectorEnd);
     }},
};

TEST_P(NewObjects, LeadWithTypeAndSubtypeAndChangeNothingElse) {
    const std::string expected = GetParam().run(*this);
    EXPECT_TRUE(prompts.messages().empty()) << prompts.messages().front().text.toStdString();
    EXPECT_EQ(Saved(), expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, NewObjects, testing::ValuesIn(kCreations),
                         [](const testing::TestParamInfo<Creation>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
