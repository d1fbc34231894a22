// Where the layout unit puts what an edit inserts, moves or removes, shown
// by what a read document saves after the edit: the file keeps its look.
#include "xmlTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

const std::string kTree = "<r>\r\n"
                          "\t<s id=\"1\">\r\n"
                          "\t\t<o id=\"a\"/>\r\n"
                          "\t\t<o id=\"b\"/>\r\n"
                          "\t\t<!-- c -->\r\n"
                          "\t</s>\r\n"
                          "\t<s id=\"2\">\r\n"
                          "\t\t<o id=\"c\">\r\n"
                          "\t\t\t<o id=\"d\"/>\r\n"
                          "\t\t</o>\r\n"
                          "\t</s>\r\n"
                          "</r>\r\n";

int32_t BookmarkAt(clsXMLParser& xml, const QString& expression) {
    EXPECT_TRUE(xml.SelectNode(expression)) << expression.toStdString();
    return xml.AddBookmark();
}

// A move is a delete and an insert: the element leaves its line and stands
// on one of its own among its new siblings, with their indentation; what it
// is inserted after (an element, a comment) does not matter, and the file's
// own line end and indentation are kept.
TEST(XmlLayout, MovedAndInsertedElementsStandOnLinesOfTheirOwn) {
    const auto move = [](const char* node, const char* target, bool asChild) {
        return [=](clsXMLParser& xml) {
            const int32_t from = BookmarkAt(xml, QString("//*[@id='%1']").arg(node));
            const int32_t to = BookmarkAt(xml, QString("//*[@id='%1']").arg(target));
            ASSERT_TRUE(xml.MoveNode(from, to, asChild)) << xml.GetLastError().toStdString();
        };
    };
    struct Case {
        const char* name;
        std::function<void(clsXMLParser&)> edit;
        std::string expected;
        std::string before = kTree;
    } cases[] = {
        {"before a sibling", move("b", "a", false),
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"b\"/>\r\n\t\t<o id=\"a\"/>\r\n\t\t<!-- c "
         "-->\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o "
         "id=\"d\"/>\r\n\t\t</o>\r\n\t</"
         "s>\r\n</r>\r\n"},
        {"before an element of another parent, with its subtree", move("c", "a", false),
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o id=\"d\"/>\r\n\t\t</o>\r\n\t\t<o "
         "id=\"a\"/>\r\n\t\t<o id=\"b\"/>\r\n\t\t<!-- c -->\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t</"
         "s>\r\n</r>\r\n"},
        {"last child after a comment", move("a", "1", true),
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"b\"/>\r\n\t\t<!-- c -->\r\n\t\t<o "
         "id=\"a\"/>\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o "
         "id=\"d\"/>\r\n\t\t</o>\r\n\t</s>\r\n</r>\r\n"},
        {"last child of another parent, one level deeper", move("b", "c", true),
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"a\"/>\r\n\t\t<!-- c -->\r\n\t</s>\r\n\t<s "
         "id=\"2\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o id=\"d\"/>\r\n\t\t\t<o id=\"b\"/>\r\n\t\t</"
         "o>\r\n\t</s>\r\n</r>\r\n"},
        {"a top-level sibling before another", move("2", "1", false),
         "<r>\r\n\t<s id=\"2\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o id=\"d\"/>\r\n\t\t</o>\r\n\t</"
         "s>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"a\"/>\r\n\t\t<o id=\"b\"/>\r\n\t\t<!-- c "
         "-->\r\n\t</s>\r\n</r>\r\n"},
        {"created after a comment",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectNode("//s[@id=1]"));
             ASSERT_TRUE(xml.CreateNode(QStringLiteral("t"), QStringLiteral("x")));
         },
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"a\"/>\r\n\t\t<o id=\"b\"/>\r\n\t\t<!-- c "
         "-->\r\n\t\t<t>x</t>\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o "
         "id=\"d\"/>\r\n\t\t</o>\r\n\t</s>\r\n</r>\r\n"},
        // An element whose children all left keeps only its end tag's line.
        {"into an element another move emptied",
         [&](clsXMLParser& xml) {
             move("c", "a", false)(xml);
             move("a", "2", true)(xml);
         },
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<o id=\"d\"/>\r\n\t\t</o>\r\n\t\t<o "
         "id=\"b\"/>\r\n\t\t<!-- c -->\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t\t<o "
         "id=\"a\"/>\r\n\t</s>\r\n</r>\r\n"},
        {"an only child moved into its own parent", move("d", "c", true), kTree},
        {"created in an element a delete emptied",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.DeleteNode("//*[@id='d']"));
             ASSERT_TRUE(xml.SelectNode("//*[@id='c']"));
             ASSERT_TRUE(xml.CreateNode(QStringLiteral("t"), QStringLiteral("x")));
         },
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"a\"/>\r\n\t\t<o id=\"b\"/>\r\n\t\t<!-- c "
         "-->\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t\t<o id=\"c\">\r\n\t\t\t<t>x</t>\r\n\t\t</"
         "o>\r\n\t</s>\r\n</r>\r\n"},
        // A moved subtree takes the change of its element's indentation
        // line by line, deeper or shallower; an empty-element tag that gets
        // a child gets an end tag of its own.
        {"a subtree into an empty-element tag, one level deeper", move("c", "b", true),
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"a\"/>\r\n\t\t<o id=\"b\">\r\n\t\t\t<o "
         "id=\"c\">\r\n\t\t\t\t<o id=\"d\"/>\r\n\t\t\t</o>\r\n\t\t</o>\r\n\t\t<!-- c "
         "-->\r\n\t</s>\r\n\t<s id=\"2\">\r\n\t</s>\r\n</r>\r\n"},
        {"a subtree one level up", move("c", "2", false),
         "<r>\r\n\t<s id=\"1\">\r\n\t\t<o id=\"a\"/>\r\n\t\t<o id=\"b\"/>\r\n\t\t<!-- c "
         "-->\r\n\t</s>\r\n\t<o id=\"c\">\r\n\t\t<o id=\"d\"/>\r\n\t</o>\r\n\t<s "
         "id=\"2\">\r\n\t</s>\r\n</r>\r\n"},
        // An element written as an empty-element tag is one again when what
        // was put into it leaves.
        {"into an empty-element tag and out again",
         [&](clsXMLParser& xml) {
             move("d", "b", true)(xml);
             move("d", "c", true)(xml);
         },
         kTree},
        {"created in an empty-element tag and deleted",
         [](clsXMLParser& xml) {
             ASSERT_TRUE(xml.SelectNode("//*[@id='b']"));
             ASSERT_TRUE(xml.CreateNode(QStringLiteral("t"), QStringLiteral("x")));
             ASSERT_TRUE(xml.DeleteNode(QStringLiteral(".")));
         },
         kTree},
        // Blank lines and texts inside the subtree are no indentation.
        {"blanks, a blank line and a text of two lines in the subtree", move("a", "b", true),
         "<r>\n  <b id=\"b\">\n    <a id=\"a\">\n      <t>line1\n  line2</t>\n\n      "
         "<u/>\n    </a>\n  </b>\n</r>\n",
         "<r>\n  <a id=\"a\">\n    <t>line1\n  line2</t>\n\n    <u/>\n  </a>\n  <b "
         "id=\"b\"/>\n</r>\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        xmltest::ExpectEditSaved(test.before, test.edit, test.expected);
    }
}

} // namespace
