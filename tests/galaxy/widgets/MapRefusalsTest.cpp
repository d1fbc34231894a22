// Maps the editor refuses to read, met as a person meets them: opening the
// map, opening a sector, saving.
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/frmGalaxyEditor.h"
#include "gamefiles/clsXMLParser.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace galaxytest;

namespace {

class MapRefusals : public GalaxyWindowTest {
protected:
    void Open(const std::string& xml) {
        QString chosen = WriteMap(xml);
        editor.OpenFile(chosen);
    }

    frmGalaxyEditor editor;
};

TEST_F(MapRefusals, ASectorOrGateValueThatIsNoNumberRefusesTheMap) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(<o t="1" x="0" y="0" z="abc"/>)", R"(The value "abc" of attribute "z")"},
        {R"(<o t="1" x="0" y="0"><o t="18" weird="hello"/></o>)",
         R"(In sector [string 7:1020101] (00, 00): The value "hello" of attribute "weird")"},
        {R"(<o t="1" x="" y="0"/>)", R"(The value "" of attribute "x")"},
        {R"(<o t="1" x="0x10" y="0"/>)", R"(The value "0x10" of attribute "x")"},
    };
    for (const auto& [sector, named] : cases) {
        const std::size_t before = Messages().size();
        Open("<universe>" + sector + "</universe>");
        ASSERT_EQ(Messages().size(), before + 1) << sector;
        EXPECT_EQ(Messages().back(),
                  "Error parsing file: \n" + named + " is not a 32-bit whole number.");
        EXPECT_EQ(editor.Tree->topLevelItemCount(), 0) << sector;
    }
}

// The rest of a sector is read when it is opened: a word there is refused
// then, and the map saves with the word as it was.
TEST_F(MapRefusals, AWordInsideASectorIsRefusedWhenTheSectorOpensAndKept) {
    const std::string map = R"(<universe>
  <o t="1" x="0" y="0">
    <o t="4" s="0" n="word"/>
  </o>
</universe>
)";
    Open(map);
    ASSERT_TRUE(Messages().empty());
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 1);
    editor.Tree->expandItem(editor.Tree->topLevelItem(0));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Error loading children of sector [string 7:1020101] (00, 00)\nThe "
                             "value \"word\" of attribute \"n\" is not a 32-bit whole number.");
    prompts.answerFile(PathOf("saved.xml"), 1);
    ASSERT_TRUE(editor.SaveMapAs());
    EXPECT_EQ(testsupport::readFile(testsupport::dataDir() / "saved.xml"), map);
}

// Each message has one lead-in, its window's, before the cause; a sector
// is named as the tree shows it, by its name and cell.
TEST_F(MapRefusals, MessagesLeadInOnceAndNameTheSector) {
    // The cause of a file cut short is the XML reader's own.
    const std::string cut = "<universe>\n  <o t=\"1\" x=\"0\" y=\"0\"/>\n<";
    clsXMLParser reader;
    ASSERT_FALSE(reader.OpenFile(WriteMap(cut, "reader.xml")));
    const std::string cause = Text(reader.GetLastError());
    EXPECT_FALSE(StartsWith(cause, "Error: ")) << cause;
    Open(cut);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Error parsing file: \n" + cause);

    testsupport::writeFile(
        testsupport::dataDir() / "t" / "440001.xml",
        R"(<language id="44"><page id="7"><t id="1020403">Ashfall Reach</t></page></language>)");
    UseDataFolder();
    ASSERT_TRUE(DescServer().LoadResources(44));
    Open(R"(<universe>
  <o t="1" x="2" y="3"><o t="4" s="0" x="abc"/></o>
  <o t="1" x="4" y="5"><o t="4" s="0" x="abc"/></o>
  <o t="1" x="6" y="7"><o t="18" s="0" x="abc"/></o>
</universe>
)");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "Error parsing file: \nIn sector [string 7:1020807] (06, 07): The "
                             "value \"abc\" of attribute \"x\" is "
                             "not a 32-bit whole number.");
    Open(R"(<universe>
  <o t="1" x="2" y="3"><o t="4" s="0" x="abc"/></o>
  <o t="1" x="4" y="5"><o t="4" s="0" x="abc"/></o>
</universe>
)");
    ASSERT_EQ(Messages().size(), 2u);
    ASSERT_EQ(editor.Tree->topLevelItem(0)->text(0).toStdString(), "Ashfall Reach");
    for (int i = 0; i < 2; ++i)
        editor.Tree->expandItem(editor.Tree->topLevelItem(i));
    ASSERT_EQ(Messages().size(), 4u);
    const std::string abc = "\nThe value \"abc\" of attribute \"x\" is not a 32-bit whole number.";
    EXPECT_EQ(Messages()[2], "Error loading children of sector Ashfall Reach (02, 03)" + abc);
    // Not named in the texts: as the tree shows it.
    EXPECT_EQ(Messages()[3], "Error loading children of sector [string 7:1020605] (04, 05)" + abc);

    // A save that cannot write says so once.
    prompts.answerFile(PathOf("no such folder/saved.xml"), 1);
    EXPECT_FALSE(editor.SaveMapAs());
    ASSERT_EQ(Messages().size(), 5u);
    EXPECT_TRUE(StartsWith(Messages()[4], "Error saving file:\nCannot write \"")) << Messages()[4];
}

// Bounds set small: a file with more sectors than a map may hold is refused
// whole; a sector that would take the map past its objects is not read.
TEST_F(MapRefusals, MapsPastTheBoundsOfWhatAMapHolds) {
    const std::string map = R"(<universe>
  <o t="1" x="0" y="0"><o t="4"/></o>
  <o t="1" x="1" y="0"><o t="4"/><o t="4"/></o>
</universe>
)";
    const auto parser = editor.Document().parser();
    parser->MaxSectors = 1;
    Open(map);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Error parsing file: \nThe map holds 2 sectors; a map may hold at most 1.");
    EXPECT_EQ(editor.Tree->topLevelItemCount(), 0);

    parser->MaxSectors = 2;
    parser->MaxObjects = 4;
    Open(map);
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 2);
    editor.Tree->expandItem(editor.Tree->topLevelItem(0));
    editor.Tree->expandItem(editor.Tree->topLevelItem(1));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1],
              "Error loading children of sector [string 7:1020102] (01, 00)\nA map may hold at "
              "most 4 objects.");
    EXPECT_EQ(editor.Tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(editor.Tree->topLevelItem(1)->child(0)->text(0).toStdString(), "not loaded");
    prompts.answerFile(PathOf("saved.xml"), 1);
    ASSERT_TRUE(editor.SaveMapAs());
    EXPECT_EQ(testsupport::readFile(testsupport::dataDir() / "saved.xml"), map);
}

// Opened through the Open button: a file holding a NUL byte, whose bytes
// after it the reader would never see, and a file cut short are refused
// with their cause, and no part of them reaches the tree.
TEST_F(MapRefusals, AFileWithANulOrCutShortIsRefusedNamingItsCause) {
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral(ZORV_FIXTURES_DIR "/../fuzz/universe_map/sector-after-a-nul-refused.xml"),
         "U+0000 (NUL)"},
        {WriteMap("<universe>\n  <o t=\"1\" x=\"0\" y=\"0\">\n  </o>\n<", "cut.xml"),
         "The file ends inside a tag starting on line 4, before the element <universe> "
         "opened on line 1 is closed.\nSource: < Line: 4"},
    };
    editor.show();
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(says);
        Open("<universe><o t=\"1\" x=\"5\" y=\"5\"/></universe>");
        ASSERT_EQ(editor.Tree->topLevelItemCount(), 1);
        const std::size_t before = Messages().size();
        prompts.answerFile(path, 1);
        QTest::mouseClick(editor.findChild<QToolBar*>()->widgetForAction(editor.Button("open")),
                          Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_THAT(Messages().back(), testing::HasSubstr(says));
        EXPECT_EQ(editor.Tree->topLevelItemCount(), 0);
    }
}

} // namespace
