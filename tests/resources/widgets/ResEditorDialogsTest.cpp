// The text, page, new-file and merge dialogs, driven through their controls.
#include "common/mdlCommonGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "resources/ResEditorDocument.h"
#include "resources/ResourceTestSupport.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/frmNewXML.h"
#include "resources/widgets/frmPageEdit.h"
#include "resources/widgets/frmResMerge.h"
#include "resources/widgets/frmStringEdit.h"
#include "shell/mdlZorvConst.h"
#include "support/ClickRows.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;

namespace {

// Each test works on one ResEditorDocument, with prompts recorded instead of shown and the game
// path set to the test data.
class ResEditorDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(restest::DataPath(""));
    }

    // Writes the XML as 440001.xml, opens it and loads the texts of one page found by its key. It
    // returns null when there is no such page, and then no texts are loaded.
    std::shared_ptr<clsPage> Open(const std::string& xml, int32_t pageId) {
        EXPECT_TRUE(document.Open(WriteLanguageFile("440001.xml", xml)));
        auto page = document.Pages().find(clsPage::MakeKey(pageId));
        if (page)
            document.LoadPageTexts(*page);
        return page;
    }

    // All message texts shown so far, in order, for whole-list comparisons.
    std::vector<std::string> Told() const {
        std::vector<std::string> texts;
        for (const auto& question : prompts.messages())
            texts.push_back(question.text.toStdString());
        return texts;
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    ResEditorDocument document;
};

// Pages 0 and 17 with two texts each. Id 0 appears both as a page and as a text, so tests can
// check that 0 counts as a real id.
const std::string kFile =
    Language(44, Page("0", "Zero", Text("0", "none") + Text("1", "one")) +
                     Page("17", "Names", Text("7", "seven") + Text("17", "seventeen")));

TEST_F(ResEditorDialogsTest, EditingATextKeepsItsIdAndTellsWhetherItChanged) {
    const auto page = Open(kFile, 0);
    const auto text = page->FindString(0);
    frmStringEdit dialog;
    // false marks an existing text, so the id field is shown but locked.
    dialog.ShowString(document, page, text, false);
    EXPECT_FALSE(dialog.IDEdit->isEnabled());
    EXPECT_EQ(dialog.IDEdit->text(), "0") << "an existing text with id 0 is edited";
    EXPECT_EQ(dialog.TextEdit->toPlainText(), "none");
    // OK on an unchanged text closes with 1 but marks neither the text nor the document as
    // changed.
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_FALSE(text->Dirty);
    EXPECT_FALSE(document.Modified());

    // A changed text marks the text Dirty, stores the new raw text and marks the document
    // modified.
    frmStringEdit again;
    again.ShowString(document, page, text, false);
    again.TextEdit->setPlainText("nothing");
    again.btnOK_Click();
    EXPECT_TRUE(text->Dirty);
    EXPECT_EQ(text->RawText(), "nothing");
    EXPECT_TRUE(document.Modified());
}

TEST_F(ResEditorDialogsTest, ANewTextNeedsAFreeId) {
    const auto page = Open(kFile, 17);
    auto text = std::make_shared<clsString>();
    text->PageID = 17;
    frmStringEdit dialog;
    // true marks a new text: the id field is open and empty.
    dialog.ShowString(document, page, text, true);
    EXPECT_TRUE(dialog.IDEdit->isEnabled());
    EXPECT_EQ(dialog.IDEdit->text(), "");
    dialog.TextEdit->setPlainText("added");
    // An empty id is refused first, then id 7, which page 17 already has. Both leave ModalResult 0
    // and add nothing.
    dialog.btnOK_Click();
    dialog.IDEdit->setText("7");
    dialog.btnOK_Click();
    EXPECT_THAT(Told(), testing::ElementsAre("You must enter text ID.",
                                             "This text ID is already used in this page."));
    EXPECT_EQ(dialog.ModalResult, 0);
    EXPECT_EQ(page->Strings().count(), 2);

    // Page 17 has no text 0, so id 0 is free and accepted.
    dialog.IDEdit->setText("0");
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.ModalResult, 1);
    ASSERT_EQ(page->Strings().count(), 3);
    // The new text is last of three, reached as at(3). The dialog fills the same object it was
    // given with id and raw text.
    EXPECT_EQ(page->Strings().at(3)->RawText(), "added");
    EXPECT_EQ(text->ID, 0);
    EXPECT_EQ(text->RawText(), "added");
}

TEST_F(ResEditorDialogsTest, TheTranslatedTabShowsReferencesAndEscapesReadOnly) {
    const auto page = Open(kFile, 17);
    const auto text = page->FindString(7);
    frmStringEdit dialog;
    dialog.ShowString(document, page, text, false);
    // "{17,17}" names text 17 of page 17. The translated tab shows it resolved as "seventeen",
    // with a trailing space, and read-only; tab 0 gives back the raw text for editing.
    dialog.TextEdit->setPlainText("{17,17}");
    dialog.MainTab->setCurrentIndex(1);
    EXPECT_EQ(dialog.TextEdit->toPlainText(), "seventeen ");
    EXPECT_TRUE(dialog.TextEdit->isReadOnly());
    dialog.MainTab->setCurrentIndex(0);
    EXPECT_EQ(dialog.TextEdit->toPlainText(), "{17,17}");
    EXPECT_FALSE(dialog.TextEdit->isReadOnly());

    // On the translated tab "\n" and "(||)" both show as a line break and "\t" as a tab.
    dialog.TextEdit->setPlainText("First\\nSecond(||)Third\\tFourth");
    dialog.MainTab->setCurrentIndex(1);
    EXPECT_EQ(dialog.TextEdit->toPlainText(), "First\nSecond\nThird\tFourth");
    // OK after viewing tab 1 stores the raw text with its escapes, not the shown one.
    dialog.btnOK_Click();
    EXPECT_EQ(text->RawText(), "First\\nSecond(||)Third\\tFourth") << "stored with its escapes";
}

// Cancel closes with 2 and writes nothing into the text or the page, so the document stays
// unmodified.
TEST_F(ResEditorDialogsTest, CancelChangesNothing) {
    const auto page = Open(kFile, 17);
    const auto text = page->FindString(7);
    frmStringEdit dialog;
    dialog.ShowString(document, page, text, false);
    dialog.TextEdit->setPlainText("changed");
    dialog.btnCancel_Click();
    EXPECT_EQ(dialog.ModalResult, 2);
    EXPECT_EQ(text->RawText(), "seven");

    frmPageEdit pageDialog;
    pageDialog.ShowPage(document, page, false);
    pageDialog.TitleEdit->setText("changed");
    pageDialog.btnCancel_Click();
    EXPECT_EQ(pageDialog.ModalResult, 2);
    EXPECT_EQ(page->Name, "Names");
    EXPECT_FALSE(document.Modified());
}

TEST_F(ResEditorDialogsTest, ANewPageNeedsAnIdNoOtherPageHas) {
    Open(kFile, 17);
    auto page = std::make_shared<clsPage>();
    frmPageEdit dialog;
    dialog.ShowPage(document, page, true);
    EXPECT_TRUE(dialog.IDEdit->isEnabled());
    // An empty id is refused. "017" is refused like "0" because page 17 already exists; both give
    // the same message.
    dialog.btnOK_Click();
    dialog.IDEdit->setText("017");
    dialog.btnOK_Click();
    dialog.IDEdit->setText("0");
    dialog.btnOK_Click();
    EXPECT_THAT(Told(), testing::ElementsAre("You must enter page ID.",
                                             "This ID is already used in different page.",
                                             "This ID is already used in different page."));
    dialog.IDEdit->setText("18");
    dialog.TitleEdit->setText("Ships");
    dialog.DescEdit->setText("More");
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_EQ(page->PageID, 18);
    EXPECT_EQ(page->Name, "Ships");
    // The accepted page is added to the document under key "18k", with its description.
    ASSERT_TRUE(document.Pages().find("18k"));
    EXPECT_EQ(document.Pages().find("18k")->desc, "More");
}

TEST_F(ResEditorDialogsTest, EditingAPageWithIdZeroAndAFailedWrite) {
    const auto zero = Open(kFile, 0);
    frmPageEdit dialog;
    // An existing page shows its id locked, here "0", and a title change marks the page Dirty.
    dialog.ShowPage(document, zero, false);
    EXPECT_EQ(dialog.IDEdit->text(), "0");
    EXPECT_FALSE(dialog.IDEdit->isEnabled());
    dialog.TitleEdit->setText("Nothing");
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_EQ(zero->Name, "Nothing");
    EXPECT_TRUE(zero->Dirty);

    // Page 9 is not in the document, so writing it fails. The dialog stays open with 0 and reports
    // the error.
    auto gone = std::make_shared<clsPage>();
    gone->PageID = 9;
    frmPageEdit failing;
    failing.ShowPage(document, gone, false);
    failing.btnOK_Click();
    EXPECT_EQ(failing.ModalResult, 0);
    EXPECT_THAT(Told(), testing::ElementsAre("Error saving page to XML:\n"
                                             "Page 9 is not in the document."));
}

// Creates empty files; only their names matter when the new-file dialog looks for numbers.
void Files(std::initializer_list<const char*> names) {
    for (const char* name : names)
        testsupport::writeFile(testsupport::dataDir() / "t" / name, "");
}

TEST_F(ResEditorDialogsTest, TheNewFileDialogProposesTheNextFreeNumber) {
    // For language 44 only 440001.xml and 440007.xml count: "abcd" is no number, .pck is another
    // extension and 070003.xml is another language. The proposal is the highest plus one, 8, not
    // the gap at 2.
    Files({"440001.xml", "440007.xml", "44abcd.xml", "440012.pck", "070003.xml"});
    mdlCommon::Settings().SetDescLangID(44);
    frmNewXML dialog;
    dialog.ShowNewFile();
    EXPECT_EQ(dialog.cmbLangID->currentText(), "44 - English");
    EXPECT_EQ(dialog.FileNoEdit->text(), "8");
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_EQ(dialog.LangID, 44);
    EXPECT_EQ(dialog.FileName, "440008.xml");

    frmNewXML typed;
    typed.ShowNewFile();
    // Typing a language id proposes again: language 7 has number 3, so 4 is offered.
    typed.cmbLangID->setEditText("7");
    EXPECT_EQ(typed.FileNoEdit->text(), "4");
    // With the number field cleared, OK takes the proposed number, and language 7 is written with
    // two digits: "070004.xml".
    typed.FileNoEdit->clear();
    typed.btnOK_Click();
    EXPECT_EQ(typed.FileName, "070004.xml") << "an empty number is proposed first";
}

TEST_F(ResEditorDialogsTest, TheNewFileDialogNeedsALanguage) {
    mdlCommon::Settings().SetDescLangID(99);
    frmNewXML dialog;
    dialog.ShowNewFile();
    // A language with no name is shown as its bare id, and with no files for it the number is 1.
    EXPECT_EQ(dialog.cmbLangID->currentText(), "99");
    EXPECT_EQ(dialog.FileNoEdit->text(), "1");
    // Text that is no language id leaves the proposed number as it was, and OK is refused with a
    // message.
    dialog.cmbLangID->setEditText("none");
    EXPECT_EQ(dialog.FileNoEdit->text(), "1") << "left as it was";
    dialog.btnOK_Click();
    EXPECT_THAT(Told(),
                testing::ElementsAre("You must either select language name or enter lang id."));
    dialog.cmbLangID->setEditText("44");
    // A number too large leaves ModalResult at 0; Cancel then gives 2 and an empty FileName.
    dialog.FileNoEdit->setText("99999999999");
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.ModalResult, 0) << "a number too large keeps the dialog open";
    dialog.btnCancel_Click();
    EXPECT_EQ(dialog.ModalResult, 2);
    EXPECT_EQ(dialog.FileName, "");
}

// Selects each named file, asserting that the list holds exactly one item of that name.
void SelectFiles(QListWidget* list, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        found.front()->setSelected(true);
    }
}

TEST_F(ResEditorDialogsTest, MergingLoadsTheChosenFilesInNameOrder) {
    // Files are written, and then selected, in reverse name order. 490001.xml is another language,
    // so only two files are listed.
    WriteLanguageFile("440002.xml", Language(44, Page("17", "-", Text("5", "later"))));
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("5", "early"))));
    WriteLanguageFile("490001.xml", Language(49, ""));
    mdlCommon::Settings().SetDescLangID(44);
    frmResMerge dialog;
    ASSERT_TRUE(dialog.MyShow());
    EXPECT_EQ(dialog.Folder(), restest::DataPath("t"));
    EXPECT_EQ(dialog.LangIDEdit->text(), "44");
    ASSERT_EQ(dialog.FileList->count(), 2);
    SelectFiles(dialog.FileList, {"440002.xml", "440001.xml"});
    // Loading runs 440001 then 440002 regardless of the selection order. The later file's text
    // "later" wins for id 5, while its title "-" leaves "Names".
    dialog.btnOK_Click();
    ASSERT_EQ(dialog.ModalResult, 1);
    EXPECT_EQ(dialog.LangID, 44);
    const auto page = dialog.DS->FindPage(17);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Name, "Names");
    EXPECT_EQ(page->FindString(5)->RawText(), "later");
}

TEST_F(ResEditorDialogsTest, MergingTellsWhatIsMissingOrWrong) {
    WriteLanguageFile("440001.xml", "<texts/>");
    frmResMerge dialog;
    // Language 49 lists nothing, so OK reports that no files are selected. A cleared id is refused
    // next. Then 440001.xml, whose root is <texts>, fails to load. Each attempt keeps ModalResult
    // at 0.
    ASSERT_TRUE(dialog.SetFolder(restest::DataPath("t")));
    dialog.LangIDEdit->setText("49");
    EXPECT_EQ(dialog.FileList->count(), 0);
    dialog.btnOK_Click();
    dialog.LangIDEdit->clear();
    dialog.btnOK_Click();
    dialog.LangIDEdit->setText("44");
    SelectFiles(dialog.FileList, {"440001.xml"});
    dialog.btnOK_Click();
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], "No files are selected.");
    EXPECT_EQ(told[1], "You must specify which language ID to use.");
    EXPECT_EQ(told[2], "Error loading files: \nFile does not start with element <language> - " +
                           restest::DataPath("t/440001.xml").toStdString());
    EXPECT_EQ(dialog.ModalResult, 0);
}

TEST_F(ResEditorDialogsTest, MergingMovesThroughFolders) {
    WriteLanguageFile("440001.xml", Language(44, ""));
    frmResMerge dialog;
    dialog.LangIDEdit->setText("44");
    // A missing folder is refused. Going up gives the absolute path of the parent, where no file
    // is listed.
    EXPECT_FALSE(dialog.SetFolder(restest::DataPath("missing")));
    ASSERT_TRUE(dialog.SetFolder(restest::DataPath("t")));
    dialog.UpOneLevel();
    EXPECT_EQ(dialog.Folder(), QDir(restest::DataPath("")).absolutePath());
    EXPECT_EQ(dialog.FileList->count(), 0);
    dialog.show();
    const auto folder = [&dialog](const QString& name) {
        const QList<QListWidgetItem*> found = dialog.DirList->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    };
    ASSERT_TRUE(folder("t"));
    // Double-clicking "t" enters it and lists its one language 44 file.
    testsupport::DoubleClickRow(
        dialog.DirList, dialog.DirList->model()->index(dialog.DirList->row(folder("t")), 0));
    EXPECT_EQ(dialog.Folder(), restest::DataPath("t"));
    EXPECT_EQ(dialog.FileList->count(), 1);

    // Enter goes into the highlighted folder and presses no button; with no
    // folder highlighted it is the dialog's OK.
    dialog.UpOneLevel();
    // Enter on a highlighted folder enters it and presses no button, so nothing is reported.
    testsupport::ClickRow(dialog.DirList, folder("t"));
    testsupport::PressKey(dialog.DirList, Qt::Key_Return);
    EXPECT_EQ(dialog.Folder(), restest::DataPath("t"));
    EXPECT_TRUE(Told().empty());
    dialog.UpOneLevel();
    testsupport::ClickRow(dialog.DirList, folder("t"));
    // Clicking beside the rows clears the highlight, so Enter reaches OK. OK reports that no files
    // are selected while the dialog stays in the parent folder.
    testsupport::ClickBesideRows(dialog.DirList);
    testsupport::PressKey(dialog.DirList, Qt::Key_Return);
    EXPECT_EQ(dialog.Folder(), QDir(restest::DataPath("")).absolutePath());
    EXPECT_EQ(Told(), std::vector<std::string>{"No files are selected."});
}

} // namespace
