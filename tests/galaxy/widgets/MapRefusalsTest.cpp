// Maps the editor refuses to read, met as a person meets them: opening the
// map, opening a sector, saving.
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/frmGalaxyEditor.h"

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
         R"(The value "hello" of attribute "weird")"},
        {R"(<o t="1" x="" y="0"/>)", R"(The value "" of attribute "x")"},
        {R"(<o t="1" x="0x10" y="0"/>)", R"(The value "0x10" of attribute "x")"},
    };
    for (const auto& [sector, named] : cases) {
        const std::size_t before = Messages().size();
        Open("<universe>" + sector + "</universe>");
        ASSERT_EQ(Messages().size(), before + 1) << sector;
        EXPECT_EQ(Messages().back(), "Error parsing file: \nFailed to load object: " + named +
                                         " is not a 32-bit whole number.");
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
    EXPECT_EQ(Messages()[0], "Error loading children of sector idx=0\nThe value \"word\" of "
                             "attribute \"n\" is not a 32-bit whole number.");
    prompts.answerFile(PathOf("saved.xml"), 1);
    ASSERT_TRUE(editor.SaveMapAs());
    EXPECT_EQ(testsupport::readFile(testsupport::dataDir() / "saved.xml"), map);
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
              "Error loading children of sector idx=1\nA map may hold at most 4 objects.");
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
         "Error: The file ends inside a tag starting on line 4, before the element <universe> "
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
