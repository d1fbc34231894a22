// Attribute texts that are no whole numbers, met as a person meets them:
// opening the map, opening a sector, saving.
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/frmGalaxyEditor.h"

#include <QTreeWidget>

using namespace galaxytest;

namespace {

class MapValueTexts : public GalaxyWindowTest {
protected:
    void Open(const std::string& xml) {
        QString chosen = WriteMap(xml);
        editor.OpenFile(chosen);
    }

    frmGalaxyEditor editor;
};

TEST_F(MapValueTexts, ASectorOrGateValueThatIsNoNumberRefusesTheMap) {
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
TEST_F(MapValueTexts, AWordInsideASectorIsRefusedWhenTheSectorOpensAndKept) {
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

} // namespace
