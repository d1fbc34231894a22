// The Text Resource Editor window, driven offscreen with scripted prompts
// and dialogs.
#include "resources/widgets/frmResEditor.h"
#include "common/mdlCommonGlobals.h"
#include "common/widgets/SaveFlow.h"
#include "gamefiles/clsXMLParser.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/ResourceTestSupport.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/frmNewXML.h"
#include "resources/widgets/frmPageEdit.h"
#include "resources/widgets/frmResMerge.h"
#include "resources/widgets/frmStringEdit.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmText.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/TypedKeys.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;
using testing::ElementsAre;
using testsupport::KeyboardIn;
using testsupport::PressKeyHere;
using testsupport::TypeHere;

namespace {

class frmResEditorTest : public testing::Test {
protected:
    // Each test starts from an empty description server and sets the game path to the test data
    // folder. It picks language 44, which the window titles show as English. The window is a
    // fixture member, so deleting it on close would destroy an object the fixture still owns;
    // turning WA_DeleteOnClose off lets tests call close() safely.
    void SetUp() override {
        ResetDescServer();
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(restest::DataPath(""));
        mdlCommon::Settings().SetDescLangID(44);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Resets the shared server again, so pages one test loaded into memory are not seen by the
    // next test.
    void TearDown() override { ResetDescServer(); }

    // Selects through the view's current index rather than a mouse click, so it works while the
    // window is hidden. It only addresses column 0, which is enough to pick the row.
    void SelectPage(int row) {
        window.PageView->setCurrentIndex(window.PageView->model()->index(row, 0));
    }
    void SelectText(int row) {
        window.TextView->setCurrentIndex(window.TextView->model()->index(row, 0));
    }
    // Reads the display text of one cell from the list's model. Column 0 holds the id and column 1
    // the title or text.
    QString Cell(QTreeView* list, int row, int column) {
        return list->model()->index(row, column).data().toString();
    }
    // Collects the text of every message the window has shown, in the order it showed them, so
    // tests can match the whole sequence with ElementsAre.
    std::vector<std::string> Told() const {
        std::vector<std::string> texts;
        for (const auto& question : prompts.messages())
            texts.push_back(question.text.toStdString());
        return texts;
    }
    // A language file of these pages, opened with its first page clicked.
    void OpenFirstPage(const std::string& pages) {
        // Every call writes 440001.xml again with just these pages. Each case of a loop therefore
        // starts from the same file name with a fresh layout.
        window.OpenFile(WriteLanguageFile("440001.xml", Language(44, pages)));
        // A real click rather than SelectPage, so the page's texts are loaded the way a user would
        // load them.
        testsupport::ClickRow(window.PageView, window.PageView->model()->index(0, 0));
    }
    // Saves the document under a name not used before and reads it back.
    std::string SavedAnew() {
        // The counter is increased before use, so the first call writes t/451.xml, the second
        // t/452.xml, and so on. No save reuses an earlier name or triggers an overwrite question.
        // Type 1 is plain, as the TheTypedExtensionDecidesPlainOrPacked cases state.
        const QString saved = restest::DataPath("t/45" + std::to_string(++m_saves) + ".xml");
        // The chooser's answer must be queued before the save, because the save asks for the name
        // inside trigger().
        prompts.answerFile(saved, 1);
        window.actSave->trigger();
        return testsupport::readFile(saved.toStdString());
    }
    // The dialog script is set up before the menu command runs, because the command shows the
    // modal frmStringEdit inside the call. The selected text is replaced with the raw string, and
    // OK stores it.
    void EditTextTo(const QString& raw) {
        dialogs.answerAs<frmStringEdit>([raw](frmStringEdit& edit) {
            edit.TextEdit->setPlainText(raw);
            edit.btnOK->click();
        });
        window.mnuStrEdit_Click();
    }

    // The window is declared after the prompts and dialogs. It is therefore built after them and
    // destroyed before them, so anything it asks while closing still finds them.
    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    platform::ScriptedDialogs dialogs;
    frmResEditor window;
    // Counts SavedAnew calls. Its current value also names the file written last, which one test
    // reopens.
    int m_saves = 0;
};

// Text 2 is a reference with no page number. Raw view shows it as text 1 of the same page plus a
// space, which is "Hawk ".
const std::string kPageOne = Page("1", "Ships", Text("1", "Hawk") + Text("2", "{,1}"));
// These are literal backslash escapes and a (||) marker. Raw view turns them into a line break, a
// line break and a tab.
const std::string kPageTwo = Page("2", "Lasers", Text("7", "Beam\\nRay(||)Gun\\tX"));
const std::string kPageThree = Page("17", "Names", Text("17", "seventeen"));
const std::string kFile = Language(44, kPageOne + kPageTwo + kPageThree);

TEST_F(frmResEditorTest, OpeningAFileListsItsPagesAndTexts) {
    // With no file open the window lists the pages in memory. There is nothing to save, so Save is
    // disabled.
    window.MyShow();
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor [pages in memory]");
    EXPECT_FALSE(window.actSave->isEnabled());
    const QString path = WriteLanguageFile("440001.xml", kFile);
    window.OpenFile(path);
    // Once a file is open, the title carries its full path and the language name, and Save becomes
    // available.
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor [" + path + " (English)]");
    EXPECT_TRUE(window.actSave->isEnabled());
    // The opened path is remembered in the settings. Later Open dialogs start from it.
    EXPECT_EQ(mdlCommon::Settings().LastOpenedXMLFile(), path);
    EXPECT_EQ(window.BarPages->text(), "3 pages");
    EXPECT_EQ(Cell(window.PageView, 2, 0), "17");
    EXPECT_EQ(Cell(window.PageView, 2, 1), "Names");
    // Opening a file lists its pages but selects none.
    EXPECT_FALSE(window.SelectedPage());

    SelectPage(0);
    EXPECT_EQ(window.lblName->text(), "Ships");
    EXPECT_EQ(window.lblDesc->text(), "about Ships");
    EXPECT_EQ(window.BarLines->text(), "2 lines");
    EXPECT_EQ(Cell(window.TextView, 1, 1), "{,1}");
    SelectText(1);
    EXPECT_EQ(window.TextEdit->toPlainText(), "{,1}");
    // The Rawtext checkbox switches the text column and the editor between the stored form and the
    // resolved form. Row 1 changes from "{,1}" to "Hawk " while staying selected.
    window.chkRawtext->click();
    EXPECT_EQ(Cell(window.TextView, 1, 1), "Hawk ");
    EXPECT_EQ(window.SelectedString()->ID, 2) << "the row stays selected";
    EXPECT_EQ(window.TextEdit->toPlainText(), "Hawk ");
}

TEST_F(frmResEditorTest, FormattedTextsShowTheirEscapes) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    SelectPage(1);
    SelectText(0);
    // The formatted view keeps the escapes exactly as they are stored.
    EXPECT_EQ(window.TextEdit->toPlainText(), "Beam\\nRay(||)Gun\\tX");
    window.chkRawtext->click();
    // Raw view makes \n and (||) each a line break and \t a tab. For example,
    // "Beam\nRay(||)Gun\tX" becomes three lines.
    EXPECT_EQ(window.TextEdit->toPlainText(), "Beam\nRay\nGun\tX");
}

TEST_F(frmResEditorTest, AFileThatCannotBeOpenedLeavesAnEmptyEditor) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    // The second file's top element is <texts>, not <language>. It is refused, and the first
    // document is not kept either.
    window.OpenFile(WriteLanguageFile("bad.xml", "<texts/>"));
    EXPECT_THAT(Told(), ElementsAre("Error opening file: File does not contain top level "
                                    "element <language>."));
    // The error box carries the window's own name as its title.
    EXPECT_EQ(prompts.messages().front().title, "Text Resource Editor");
    // The title loses its bracketed part, and the page list and page count go to zero.
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor");
    EXPECT_EQ(window.PageView->model()->rowCount(), 0);
    EXPECT_EQ(window.BarPages->text(), "0 pages");
}

// The window's lead-in, then the XML reader's cause with none of its own.
TEST_F(frmResEditorTest, AFileCutShortIsToldWithOneLeadIn) {
    // The file breaks off after an opening "<", so the XML reader cannot finish it.
    const QString path = WriteLanguageFile(
        "440001.xml", "<language id=\"44\">\n<page id=\"1\">\n<t id=\"1\">a</t>\n<");
    clsXMLParser reader;
    // The reader is run directly to learn the cause it reports for this file.
    ASSERT_FALSE(reader.OpenFile(path));
    // Checks that the reader's cause carries no lead-in of its own. Otherwise the window's message
    // would hold two.
    EXPECT_FALSE(reader.GetLastError().startsWith("Error: "))
        << reader.GetLastError().toStdString();
    window.OpenFile(path);
    // The window's message is exactly its one lead-in followed by the reader's text.
    EXPECT_THAT(Told(), ElementsAre("Error opening file: " + reader.GetLastError().toStdString()));
}

TEST_F(frmResEditorTest, CancellingTheOpenDialogKeepsTheDocument) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    window.OpenFile(path);
    const QString caption = window.windowTitle();
    // OpenFile without a path asks for a file. No file answer is queued here, so the chooser
    // counts as cancelled.
    window.OpenFile();
    // Only one question is asked. No save question comes up, because the document is unmodified.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked().front().file.fileName, path) << "the last file is proposed";
    EXPECT_EQ(window.windowTitle(), caption);
    // After the cancel, both the document name and the file name still point at the opened file.
    EXPECT_EQ(window.Document().DocName(), path);
    EXPECT_EQ(window.Document().FileName(), path);
}

// The file chooser says what it does: Open after a first Save is "Open".
TEST_F(frmResEditorTest, TheChooserIsCaptionedAfterWhatItDoes) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    // Type 1 keeps the saved file plain.
    prompts.answerFile(restest::DataPath("t/450001.xml"), 1);
    window.actSave->trigger();
    window.actOpen2->trigger(); // and cancelled
    QStringList captions;
    // Only file-chooser questions are kept. Yes/No prompts are left out, so the list holds one
    // caption per chooser shown, in order.
    for (const auto& question : prompts.asked())
        if (question.kind == platform::ScriptedPrompts::Kind::File)
            captions << question.file.title;
    EXPECT_EQ(captions, (QStringList{"Save", "Open"}));
}

// Open starts at the window's own file, not at the file another window
// opened last: here an entry of a catalog, whose dialog would open instead.
TEST_F(frmResEditorTest, OpenStartsAtTheWindowsOwnFile) {
    const QString own = WriteLanguageFile("440001.xml", kFile);
    // The catalog line names one entry and its size in bytes. mod.dat holds exactly that many
    // bytes, so the entry is the whole of kFile.
    testsupport::writeFile(testsupport::dataDir() / "mod.cat",
                           "t\\440002.xml " + std::to_string(kFile.size()) + "\n");
    testsupport::writeFile(testsupport::dataDir() / "mod.dat", kFile);
    window.OpenFile(own);
    frmResEditor other;
    other.setAttribute(Qt::WA_DeleteOnClose, false);
    // A "catalog::entry" name opens one entry inside a catalog. The assertion confirms that the
    // second window really holds such a document.
    other.OpenFile(restest::DataPath("mod.cat") + "::t\\440002.xml");
    ASSERT_EQ(other.Document().DocName(), restest::DataPath("mod.cat") + "::t\\440002.xml");
    window.show();
    QCoreApplication::processEvents(); // the toolbar lays its buttons out
    // The click lands at a third of the button's width and half its height.
    QTest::mouseClick(window.btnOpen, Qt::LeftButton, {},
                      QPoint(window.btnOpen->width() / 3, window.btnOpen->height() / 2));
    // No dialog may appear. The only question must be the file chooser, and it must propose this
    // window's file.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_EQ(prompts.asked().back().file.fileName, own);
}

TEST_F(frmResEditorTest, TheSavePromptBeforeOpeningAndClosing) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    window.OpenFile(path);
    SelectPage(2);
    SelectText(0);
    // The edit marks the document modified, which adds " *" to the title and makes leaving it ask
    // first.
    EditTextTo("changed");
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor [" + path + " (English)] *");

    // Cancel on the save question stops the open. The close below is stopped the same way.
    prompts.answer(platform::PromptAnswer::Cancel);
    window.OpenFile(WriteLanguageFile("440002.xml", kFile));
    prompts.answer(platform::PromptAnswer::Cancel);
    window.close();
    // The question before opening and the one on closing name the file the same way. The closing
    // one has an extra blank line before the question.
    EXPECT_THAT(Told(), ElementsAre("You have changed data in file 440001.xml\n"
                                    "Do you want to save your changes?",
                                    "You have changed data in file 440001.xml\n\n"
                                    "Do you want to save your changes?"));
    // A save question offers three answers: Yes, No and Cancel.
    EXPECT_EQ(prompts.messages().front().buttons, platform::PromptButtons::YesNoCancel);
    EXPECT_EQ(window.Document().DocName(), path);
    EXPECT_TRUE(window.Document().Modified());

    // Yes saves and does not open.
    prompts.answer(platform::PromptAnswer::Yes);
    prompts.answerFile(path, 1);
    prompts.answer(platform::PromptAnswer::Yes);
    window.OpenFile(WriteLanguageFile("440002.xml", kFile));
    EXPECT_EQ(window.Document().DocName(), path);
    EXPECT_FALSE(window.Document().Modified());
    // The last question is the one about overwriting an existing file. It is built by SaveFlow,
    // the same way the window builds it.
    EXPECT_EQ(prompts.messages().back().text,
              SaveFlow::Question(gamefiles::SaveResult::FileExists, path));
    // The file on disk now holds the edited text.
    EXPECT_NE(testsupport::readFile(path.toStdString()).find("changed"), std::string::npos);
}

TEST_F(frmResEditorTest, SavingAndReopeningKeepsTheEditsAndTheRestByteForByte) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    window.OpenFile(path);
    SelectPage(0);
    SelectText(0);
    EditTextTo("Falcon");
    // The edit shows at once in the text list's second column.
    EXPECT_EQ(Cell(window.TextView, 0, 1), "Falcon");
    dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
        edit.IDEdit->setText("3");
        edit.TextEdit->setPlainText("Eagle");
        edit.btnOK->click();
    });
    // Adds text 3 to the selected page. It lands as the third row, and the selection stays on text
    // 1.
    window.mnuStrNew_Click();
    EXPECT_EQ(Cell(window.TextView, 2, 1), "Eagle");
    EXPECT_EQ(window.SelectedString()->ID, 1) << "the new row is not selected";
    EXPECT_EQ(window.BarLines->text(), "3 lines");

    const QString saved = restest::DataPath("t/440005.pck");
    // Type 2 chooses the packed form for the .pck name.
    prompts.answerFile(saved, 2);
    ASSERT_TRUE(window.Save());
    // After the save, the title follows the new file name and loses its modified mark.
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor [" + saved + " (English)]");

    frmResEditor reopened;
    reopened.setAttribute(Qt::WA_DeleteOnClose, false);
    // The packed file opens again like a plain one, with both edits present.
    reopened.OpenFile(saved);
    reopened.PageView->setCurrentIndex(reopened.PageView->model()->index(0, 0));
    EXPECT_EQ(Cell(reopened.TextView, 0, 1), "Falcon");
    EXPECT_EQ(Cell(reopened.TextView, 2, 1), "Eagle");

    const QString plain = restest::DataPath("t/440006.xml");
    // Saves the reopened document under a plain name, as type 1.
    prompts.answerFile(plain, 1);
    ASSERT_TRUE(reopened.Save());
    const std::string written = testsupport::readFile(plain.toStdString());
    // Pages 2 and 3 were never touched, so their markup must come out exactly as written in, even
    // after the packed round trip.
    EXPECT_NE(written.find(kPageTwo + kPageThree), std::string::npos) << written;
}

// Two windows on one language file: the first does not overwrite what the
// second saved without a question. No keeps the file and the first window's
// edit; Yes writes the first window's document.
TEST_F(frmResEditorTest, ASaveOverAFileChangedSinceItWasOpenedAsksFirst) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    frmResEditor second;
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    window.OpenFile(path);
    second.OpenFile(path);
    // Shows the editor, clicks its first page, then double-clicks the first text. The double click
    // opens frmStringEdit, where the scripted answer types the new text and presses OK.
    const auto editFirstText = [&](frmResEditor& editor, const QString& raw) {
        editor.show();
        testsupport::ClickRow(editor.PageView, editor.PageView->model()->index(0, 0));
        dialogs.answerAs<frmStringEdit>([raw](frmStringEdit& edit) {
            edit.TextEdit->setPlainText(raw);
            edit.btnOK->click();
        });
        testsupport::DoubleClickRow(editor.TextView, editor.TextView->model()->index(0, 0));
    };
    // Queues the chooser's answer first, then one answer for each Yes/No question, in the order
    // the save asks them.
    const auto save = [&](frmResEditor& editor,
                          std::initializer_list<platform::PromptAnswer> answers) {
        prompts.answerFile(path, 1);
        for (const platform::PromptAnswer answer : answers)
            prompts.answer(answer);
        editor.actSave->trigger();
    };
    // The whole file that is expected when the first text of page 1 reads first, with every other
    // byte as in kFile.
    const auto fileWith = [](const std::string& first) {
        return Language(44, Page("1", "Ships", Text("1", first) + Text("2", "{,1}")) + kPageTwo +
                                kPageThree);
    };

    editFirstText(second, "Falcon");
    // The second window writes over the file it opened. Its single queued Yes answers the one
    // question this save asks.
    save(second, {platform::PromptAnswer::Yes});
    ASSERT_EQ(testsupport::readFile(path.toStdString()), fileWith("Falcon"));

    editFirstText(window, "Eagle");
    // The first window's save finds the file changed since it opened it. No leaves the disk as the
    // second window wrote it.
    save(window, {platform::PromptAnswer::No});
    const std::string changed =
        SaveFlow::Question(gamefiles::SaveResult::FileChanged, path).toStdString();
    EXPECT_EQ(Told().back(), changed);
    EXPECT_EQ(prompts.messages().back().title, "Text Resource Editor");
    EXPECT_EQ(testsupport::readFile(path.toStdString()), fileWith("Falcon"));
    // After No, the first window's edit is still unsaved.
    EXPECT_TRUE(window.Document().Modified());

    // Yes to the same question writes the first window's whole document and clears its modified
    // mark.
    save(window, {platform::PromptAnswer::Yes});
    EXPECT_EQ(testsupport::readFile(path.toStdString()), fileWith("Eagle"));
    EXPECT_FALSE(window.Document().Modified());
    // One question a save: the second says all there is to say.
    EXPECT_EQ(Told().size(), 3u);
    EXPECT_EQ(Told().back(), changed);
}

// A packed file saved under a plain name with the packed type left
// selected is written plain, as its name says, and the other way round.
TEST_F(frmResEditorTest, TheTypedExtensionDecidesPlainOrPacked) {
    window.OpenFile(WriteLanguageFile("440042.pck", kFile));
    window.show();
    const struct {
        const char* name;
        int typeLeft; // 1 plain, 2 packed
        bool packed;
    } cases[] = {{"440042.xml", 2, false}, {"440043.pck", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString saved = restest::DataPath(std::string("t/") + c.name);
        prompts.answerFile(saved, c.typeLeft);
        QCoreApplication::processEvents(); // the toolbar lays its buttons out
        // Clicks the toolbar button, so the save goes through the same path as a user's click.
        QTest::mouseClick(window.MainToolbar->widgetForAction(window.actSave), Qt::LeftButton);
        EXPECT_EQ(window.Document().FileName(), saved);
        frmResEditor reopened;
        reopened.setAttribute(Qt::WA_DeleteOnClose, false);
        reopened.OpenFile(saved);
        // A window opening the saved file reports the same name. The file is readable in whichever
        // form it was written.
        EXPECT_EQ(reopened.Document().FileName(), saved);
        // The test treats a file that starts with these two bytes as packed.
        EXPECT_EQ(testsupport::readFile(saved.toStdString()).starts_with("\x1f\x8b"), c.packed);
    }
    // The packed source, written out plain, reproduces kFile byte for byte.
    EXPECT_EQ(testsupport::readFile(restest::DataPath("t/440042.xml").toStdString()), kFile);
    // gtest evaluates the streamed message only when the check fails, so front() is only reached
    // on a list that is not empty.
    EXPECT_TRUE(Told().empty()) << Told().front();
}

// A name typed without an extension is saved under the chosen type's, so
// the file is found again: the new-file number counts it and Reload reads it.
TEST_F(frmResEditorTest, ANameSavedWithoutExtensionIsFoundAgain) {
    // This file already holds number 12 in language 44.
    WriteLanguageFile("440012.xml", Language(44, Page("2004", "Kept", Text("1", "kept"))));
    window.MyShow();
    // OK on frmNewXML accepts the proposed language and number unchanged.
    dialogs.answerAs<frmNewXML>([](frmNewXML& dialog) { dialog.btnOK->click(); });
    window.NewDocument();
    // Gives the new document page 2005, so the saved file has content that Reload can later count.
    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) {
        edit.IDEdit->setText("2005");
        edit.TitleEdit->setText("Saved");
        edit.btnOK->click();
    });
    window.mnuPageNew_Click();
    // The name has no extension, and type 2 is chosen. The file must be written as t/440013.pck.
    prompts.answerFile(restest::DataPath("t/440013"), 2);
    QCoreApplication::processEvents(); // the toolbar lays its buttons out
    QTest::mouseClick(window.MainToolbar->widgetForAction(window.actSave), Qt::LeftButton);
    const QString saved = restest::DataPath("t/440013.pck");
    EXPECT_EQ(window.Document().FileName(), saved);
    EXPECT_TRUE(testsupport::readFile(saved.toStdString()).starts_with("\x1f\x8b"));
    // No file is left under the bare name.
    EXPECT_FALSE(std::filesystem::exists(testsupport::dataDir() / "t" / "440013"));

    QString proposed;
    // The second frmNewXML is only read and then cancelled, so the document is not replaced.
    dialogs.answerAs<frmNewXML>([&proposed](frmNewXML& dialog) {
        proposed = dialog.FileNoEdit->text();
        dialog.btnCancel->click();
    });
    window.NewDocument();
    // With 440012.xml and 440013.pck present, the next proposed number is 14. The packed file was
    // counted.
    EXPECT_EQ(proposed, "14");

    restest::OpenDataFolder();
    mdlCommon::Settings().SetLoadDescriptions(true);
    window.ShowPagesInMemory();
    // Reload reads every language 44 file in the data folder into memory. Page 2004 comes from the
    // .xml file and page 2005 from the .pck file, which makes 2 pages.
    window.Reload();
    EXPECT_EQ(window.BarPages->text(), "2 pages");
    EXPECT_EQ(Cell(window.PageView, 1, 0), "2005");
    EXPECT_TRUE(Told().empty()) << Told().front();
}

TEST_F(frmResEditorTest, EveryEditIsRefusedInThePagesInMemory) {
    WriteLanguageFile("440001.xml", Language(44, kPageThree));
    restest::OpenDataFolder();
    // Page 17 is loaded into the shared description server. MyShow then lists it as a page in
    // memory.
    ASSERT_TRUE(DescServer().LoadResources(44));
    window.MyShow();
    SelectPage(0);
    SelectText(0);
    ASSERT_TRUE(window.SelectedString());
    // Every text and page command below is answered with a message instead of a dialog.
    window.mnuStrEdit_Click();
    window.mnuStrNew_Click();
    window.mnuStrDel_Click();
    window.mnuPageEdit_Click();
    window.mnuPageNew_Click();
    window.mnuPageDel_Click();
    const std::string texts = "Texts loaded in memory cannot be modified. \n"
                              "Open the appropriate file and edit them there.";
    const std::string pages = "Pages loaded in memory cannot be modified. \n"
                              "Open the appropriate file and edit them there.";
    // The three text commands and the last two page commands share one wording. Page editing has
    // its own wording, which mentions the Open command.
    EXPECT_THAT(Told(), ElementsAre(texts, texts, texts,
                                    "Pages loaded in memory cannot be modified.\nOpen the "
                                    "appropriate file via the Open command and edit them there.",
                                    pages, pages));
    // These are informational messages, not warnings or questions.
    EXPECT_EQ(prompts.messages().front().icon, platform::PromptIcon::Information);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(window.actSave->isEnabled());
    // The shared server's text is still what the file held.
    EXPECT_EQ(DescServer().GetString(17, 17)->RawText(), "seventeen");
}

TEST_F(frmResEditorTest, ANewDocumentIsProposedInTheLanguageFolder) {
    // Four names in the language folder. One of them, 44abcd.xml, has no number after the
    // language.
    for (const char* name : {"440001.xml", "440007.xml", "44abcd.xml", "440012.pck"})
        testsupport::writeFile(testsupport::dataDir() / "t" / name, "");
    window.MyShow();
    dialogs.answerAs<frmNewXML>([](frmNewXML& dialog) { dialog.btnOK->click(); });
    window.NewDocument();
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor [new document (English)]");
    // With these four names present, the new document is proposed as 440008.xml in the t folder.
    EXPECT_EQ(window.Document().FileName(), restest::DataPath("t/440008.xml"));
    EXPECT_TRUE(window.actSave->isEnabled());
    // A new document gets its own description server and leaves the shared one alone.
    EXPECT_NE(&window.Document().Server(), &DescServer());

    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) {
        edit.IDEdit->setText("17");
        edit.TitleEdit->setText("Names");
        edit.btnOK->click();
    });
    // A new page is selected straight away, so the text commands apply to it at once.
    window.mnuPageNew_Click();
    ASSERT_TRUE(window.SelectedPage()) << "the new page is selected";
    EXPECT_EQ(window.SelectedPage()->PageID, 17);
    EXPECT_EQ(window.BarPages->text(), "1 pages");
    // The chooser proposes the new document's file name.
    window.Save();
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_EQ(prompts.asked().back().file.fileName, restest::DataPath("t/440008.xml"));
}

TEST_F(frmResEditorTest, NewAndMergeAskToSaveFirst) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    SelectPage(0);
    SelectText(0);
    EditTextTo("changed");
    // Cancel on the save question stops New before frmNewXML would appear.
    prompts.answer(platform::PromptAnswer::Cancel);
    window.NewDocument();
    // Cancel on the save question likewise stops Merge before its dialog.
    prompts.answer(platform::PromptAnswer::Cancel);
    window.Merge();
    EXPECT_EQ(Told().size(), 2u);
    // The only dialog shown was the one used for the edit.
    EXPECT_EQ(dialogs.shown(), QStringList{"frmStringEdit"});
}

TEST_F(frmResEditorTest, AMergeLoadsTheFilesInNameOrder) {
    // 440002.xml is written first, but the merge reads 440001.xml before it. Page 17's text 5 ends
    // up as the later file's "later".
    WriteLanguageFile("440002.xml",
                      Language(44, Page("17", "-", Text("5", "later") + Text("6", "{20,1}")) +
                                       Page("20", "Twenty", Text("1", "target"))));
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names", Text("5", "early"))));
    dialogs.answerAs<frmResMerge>([](frmResMerge& merge) {
        merge.FileList->selectAll();
        merge.btnOK->click();
    });
    window.Merge();
    // A merged document has no file of its own. It is named "Merged Files" and starts out
    // modified.
    EXPECT_EQ(window.windowTitle(), "Text Resource Editor [Merged Files (English)] *");
    // Page 17 keeps the title "Names" from 440001.xml. The "-" title in 440002.xml does not
    // replace it.
    EXPECT_EQ(Cell(window.PageView, 0, 1), "Names");
    SelectPage(0);
    EXPECT_EQ(Cell(window.TextView, 0, 1), "later");
    window.chkRawtext->click();
    // Text 6 refers to page 20, which only the second file holds. Raw view resolves it across the
    // merged files to "target ".
    EXPECT_EQ(Cell(window.TextView, 1, 1), "target ");
    EXPECT_TRUE(Told().empty());
}

TEST_F(frmResEditorTest, APageIdWithLeadingZerosThatIsTakenIsRefused) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) {
        edit.IDEdit->setText("017");
        // "017" reads as id 17, which page 3 already uses.
        edit.btnOK->click();
    });
    window.mnuPageNew_Click();
    // The refusal leaves the page count at three and the document unmodified.
    EXPECT_THAT(Told(), ElementsAre("This ID is already used in different page."));
    EXPECT_EQ(window.BarPages->text(), "3 pages");
    EXPECT_FALSE(window.Document().Modified());
}

TEST_F(frmResEditorTest, FindingByIdWithWholeWords) {
    window.OpenFile(WriteLanguageFile(
        "440001.xml", Language(44, kPageThree + Page("7", "Sectors", "") + kPageOne)));
    // true opens the Find window for pages, and false for texts.
    window.ShowFind(true);
    QString data = "7";
    QVariant tag;
    bool found = false;
    // From no selection, searching "7" stops at page 7 on row 1, not at page 17 on row 0. tag
    // comes back as 1, the row found.
    window.m_find_OnFindNext(true, true, data, tag, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(window.SelectedPage()->PageID, 7);
    EXPECT_EQ(tag.toInt(), 1);
    // No page after row 1 matches, and the search does not start over at the top.
    window.m_find_OnFindNext(true, true, data, tag, found);
    EXPECT_FALSE(found) << "no wrap";

    SelectPage(0);
    tag = QVariant();
    // With the first flag off, from the selected row 0 and a cleared tag, the search stops at page
    // 17 itself.
    window.m_find_OnFindNext(false, true, data, tag, found);
    EXPECT_EQ(window.SelectedPage()->PageID, 17);

    window.ShowFind(false);
    SelectText(0);
    tag = QVariant();
    // Searching the text list, "sevenTEEN" finds "seventeen" although the case differs.
    data = "sevenTEEN";
    window.m_find_OnFindNext(true, false, data, tag, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(window.SelectedString()->ID, 17);
}

TEST_F(frmResEditorTest, RepeatedTextIdsAreReportedOnFirstSelection) {
    window.OpenFile(WriteLanguageFile(
        "440001.xml", Language(44, Page("3", "Twice", Text("1", "a") + Text("1", "b")))));
    SelectPage(0);
    // Selecting the page opens one frmText report as a child of the window.
    const auto reports = window.findChildren<frmText*>();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front()->windowTitle(), "Duplicit string IDs in page");
    EXPECT_EQ(reports.front()->Text(), "Warning: duplicit string ID=1 found in page 3");
    // Only one row remains for id 1, and it shows the second text, "b".
    EXPECT_EQ(window.TextView->model()->rowCount(), 1);
    EXPECT_EQ(Cell(window.TextView, 0, 1), "b");

    window.PageView->clearSelection();
    // Selecting the same page again opens no second report.
    SelectPage(0);
    EXPECT_EQ(window.findChildren<frmText*>().size(), 1) << "shown once";
}

TEST_F(frmResEditorTest, DeletingAsksAndMarksTheDocumentModified) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    SelectPage(0);
    SelectText(1);
    // No on the delete question keeps the text.
    prompts.answer(platform::PromptAnswer::No);
    window.mnuStrDel_Click();
    EXPECT_EQ(window.TextView->model()->rowCount(), 2);
    prompts.answer(platform::PromptAnswer::Yes);
    window.mnuStrDel_Click();
    EXPECT_EQ(window.TextView->model()->rowCount(), 1);
    // After a delete, no text is selected and the title carries the modified mark.
    EXPECT_FALSE(window.SelectedString());
    EXPECT_TRUE(window.windowTitle().endsWith(" *"));

    prompts.answer(platform::PromptAnswer::Yes);
    // Deletes the still-selected page 1 after a Yes, which leaves two pages and no selection.
    window.mnuPageDel_Click();
    EXPECT_EQ(window.BarPages->text(), "2 pages");
    EXPECT_FALSE(window.SelectedPage());
    EXPECT_THAT(Told(), ElementsAre("Do you really want to remove selected text?",
                                    "Do you really want to remove selected text?",
                                    "Do you really want to remove selected page?"));
}

TEST_F(frmResEditorTest, TheClickedPageAndTextAreShownAndNoneBesideTheRows) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    window.show();
    // Builds the model index of a list row, in column 0.
    const auto row = [](QTreeView* list, int number) { return list->model()->index(number, 0); };
    testsupport::ClickRow(window.PageView, row(window.PageView, 1));
    EXPECT_EQ(window.lblName->text(), "Lasers");
    testsupport::ClickRow(window.PageView, row(window.PageView, 0));
    EXPECT_EQ(window.lblName->text(), "Ships");
    testsupport::ClickRow(window.TextView, row(window.TextView, 1));
    EXPECT_EQ(window.TextEdit->toPlainText(), "{,1}");

    // Beside the rows nothing is chosen: nothing is shown, nothing deleted.
    testsupport::ClickBesideRows(window.TextView);
    // A click beside the rows clears the text selection, so the editor empties and the delete
    // below asks nothing.
    EXPECT_EQ(window.TextEdit->toPlainText(), "");
    window.mnuStrDel_Click();
    testsupport::ClickBesideRows(window.PageView);
    // The same click in the page list clears the labels and the text list.
    EXPECT_EQ(window.lblName->text(), "");
    EXPECT_EQ(window.TextView->model()->rowCount(), 0);
    window.mnuPageDel_Click();
    // Neither delete asked a question, because nothing was selected.
    EXPECT_TRUE(Told().empty());

    // The page dialog is rejected, so the page is not changed.
    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) { edit.reject(); });
    // A double click on a page row selects the page and opens its edit dialog.
    testsupport::DoubleClickRow(window.PageView, row(window.PageView, 2));
    EXPECT_EQ(window.lblName->text(), "Names");
    EXPECT_EQ(dialogs.shown(), QStringList{"frmPageEdit"});
}

TEST_F(frmResEditorTest, ReloadNeedsDescriptionsSwitchedOn) {
    mdlCommon::Settings().SetLoadDescriptions(false);
    // Reload refuses to run while loading descriptions is off in the settings.
    window.Reload();
    EXPECT_THAT(Told(), ElementsAre("Loading descriptions is turned off in settings."));
}

} // namespace

namespace {

TEST_F(frmResEditorTest, EditingAPageRefreshesItsRowAndLabels) {
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    SelectPage(1);
    // Changes the title and description of the selected page 2.
    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) {
        edit.TitleEdit->setText("Beams");
        edit.DescEdit->setText("All lasers");
        edit.btnOK->click();
    });
    window.mnuPageEdit_Click();
    // The page row, both labels and the title's modified mark all follow the edit at once.
    EXPECT_EQ(Cell(window.PageView, 1, 1), "Beams");
    EXPECT_EQ(window.lblName->text(), "Beams");
    EXPECT_EQ(window.lblDesc->text(), "All lasers");
    EXPECT_TRUE(window.windowTitle().endsWith(" *"));
}

TEST_F(frmResEditorTest, TheSplitterKeepsBothListsUsable) {
    window.resize(800, 500);
    window.show();
    // Even when asked for 5 pixels, each list keeps at least 2000/15 pixels. Integer division
    // makes that 133.
    window.Splitter->setSizes({5, 795});
    EXPECT_GE(window.PageView->width(), 2000 / 15);
    window.Splitter->setSizes({795, 5});
    EXPECT_GE(window.TextView->width(), 2000 / 15);
}

TEST_F(frmResEditorTest, ThePopupMenusNeedADocument) {
    // Emitting the signal runs the page list's context menu handler directly. No document is open,
    // so adding and deleting pages are disabled.
    emit window.PageView->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(window.mnuPageNew->isEnabled());
    EXPECT_FALSE(window.mnuPageDel->isEnabled());
    // Closes the menu that the request opened before the next step.
    window.mnuPage->close();
    window.MyShow();
    emit window.TextView->customContextMenuRequested(QPoint(5, 5));
    // In memory mode the text commands stay enabled and answer with their message.
    EXPECT_TRUE(window.mnuStrNew->isEnabled()) << "memory mode answers with its message instead";
    EXPECT_TRUE(window.mnuStrEdit->isEnabled());
    window.mnuStr->close();
}

TEST_F(frmResEditorTest, CtrlFOpensTheFindWindowForTheFocusedList) {
    window.show();
    window.OpenFile(WriteLanguageFile("440001.xml", kFile));
    // Ctrl+F in the page list opens a Find window for pages.
    QTest::keyClick(window.PageView, Qt::Key_F, Qt::ControlModifier);
    auto* find = window.findChild<frmFind*>();
    ASSERT_TRUE(find);
    EXPECT_EQ(find->windowTitle(), "Find Page");
    QTest::keyClick(window.TextView, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F in the text list reuses the open Find window and retitles it.
    EXPECT_EQ(window.findChildren<frmFind*>().size(), 1) << "the open one is reused";
    EXPECT_EQ(find->windowTitle(), "Find Text");
}

TEST_F(frmResEditorTest, DroppingAFileOnThePageListOpensIt) {
    const QString path = WriteLanguageFile("440001.xml", kFile);
    QMimeData data;
    // Two files are dropped together. Only the first one is opened.
    data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(restest::DataPath("other.xml"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.PageView->viewport(), &enter);
    // The drag must be accepted on entry, or no drop would follow.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.PageView->viewport(), &drop);
    EXPECT_EQ(window.Document().DocName(), path);
    QMimeData text;
    text.setText("not a file");
    // A drop that carries plain text and no file URL is ignored, and the open document stays.
    QDropEvent ignored(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.PageView->viewport(), &ignored);
    EXPECT_EQ(window.Document().DocName(), path);
}

TEST_F(frmResEditorTest, ReloadRefreshesThePagesInMemory) {
    window.MyShow();
    // Nothing is loaded yet, so memory mode shows no pages.
    EXPECT_EQ(window.BarPages->text(), "0 pages");
    WriteLanguageFile("440001.xml", Language(44, kPageThree));
    restest::OpenDataFolder();
    mdlCommon::Settings().SetLoadDescriptions(true);
    // With the folder and settings set, Reload loads page 17 from 440001.xml.
    window.Reload();
    EXPECT_EQ(window.BarPages->text(), "1 pages");
    EXPECT_EQ(Cell(window.PageView, 0, 1), "Names");
    EXPECT_TRUE(Told().empty());

    // No file in the folder starts with language 33, so Reload reports that instead.
    mdlCommon::Settings().SetDescLangID(33);
    window.Reload();
    EXPECT_THAT(Told(), ElementsAre("No XML/PCK resource files with LangID=33 found."));
}

// The texts of a cached page are made when the page is first shown: every
// file's copy of it, in order, with its reference lists resolved.
TEST_F(frmResEditorTest, ACachedPageShowsTheTextsOfEveryFile) {
    // Text 3 refers to text 2 of the same page in this file.
    WriteLanguageFile("440001.xml", Language(44, Page("17", "Names",
                                                      Text("1", "one") + Text("2", "two") +
                                                          Text("3", "{17,2}"))));
    // The second file gives page 17 a new text 2, a "-" text 1 and a new text 4.
    WriteLanguageFile(
        "440002.xml",
        Language(44, Page("17", "-", Text("2", "TWO") + Text("1", "-") + Text("4", "four"))));
    restest::OpenDataFolder();
    mdlCommon::Settings().SetLoadDescriptions(true);
    window.MyShow();
    window.Reload();
    testsupport::ClickRow(window.PageView, window.PageView->model()->index(0, 0));
    // Four rows: texts 1 and 3 from the first file, then "TWO" and "four" from the second. Text 1
    // keeps "one".
    ASSERT_EQ(window.TextView->model()->rowCount(), 4);
    const QStringList shown = {Cell(window.TextView, 0, 1), Cell(window.TextView, 1, 1),
                               Cell(window.TextView, 2, 1), Cell(window.TextView, 3, 1)};
    EXPECT_EQ(shown, QStringList({"one", "{17,2}", "TWO", "four"}));
    EXPECT_EQ(window.BarLines->text(), "4 lines");
    EXPECT_EQ(DescServer().GetString2(17, 3, QString()), "two ") << "resolved in its own file";
}

// A text added after a comment stands on a line of its own at the end of its
// page, indented as the text before it; the file keeps its line ends.
TEST_F(frmResEditorTest, ATextAddedAfterACommentStandsOnALineOfItsOwn) {
    // Every line ends in CR LF, and a comment follows the last text.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<language id=\"44\">\r\n"
                             "\t<page id=\"1\" title=\"Ships\" descr=\"\">\r\n"
                             "\t\t<t id=\"1\">Hawk</t>\r\n"
                             "\t\t<!-- c -->\r\n";
    const std::string tail = "\t</page>\r\n</language>\r\n";
    window.show();
    window.OpenFile(WriteLanguageFile("440001.xml", head + tail));
    testsupport::ClickRow(window.PageView, window.PageView->model()->index(0, 0));
    dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
        edit.IDEdit->setText("2");
        edit.TextEdit->setPlainText("Eagle");
        edit.btnOK->click();
    });
    const QPoint onText =
        testsupport::RowPoint(window.TextView, window.TextView->model()->index(0, 0));
    // Adds text 2 with a right click on a text row, through the menu's "Add text..." item.
    ASSERT_TRUE(testsupport::ChooseItem(testsupport::RightClick(window.TextView, onText),
                                        QStringLiteral("Add text...")));
    const QString saved = restest::DataPath("t/440002.xml");
    prompts.answerFile(saved, 1);
    window.actSave->trigger();
    const std::string written = testsupport::readFile(saved.toStdString());
    // The new line goes after the comment. It gets the tab indent of the text before it and the
    // file's CR LF.
    EXPECT_EQ(written, head + "\t\t<t id=\"2\">Eagle</t>\r\n" + tail);
    EXPECT_TRUE(Told().empty()) << Told().front();

    frmResEditor reopened;
    reopened.setAttribute(Qt::WA_DeleteOnClose, false);
    reopened.OpenFile(saved);
    testsupport::ClickRow(reopened.PageView, reopened.PageView->model()->index(0, 0));
    // The reopened file shows the added text as the second row.
    EXPECT_EQ(Cell(reopened.TextView, 1, 1), "Eagle");
    const QString again = restest::DataPath("t/440003.xml");
    prompts.answerFile(again, 1);
    reopened.actSave->trigger();
    // Saving the reopened file again writes the same bytes.
    EXPECT_EQ(testsupport::readFile(again.toStdString()), written);
}

TEST_F(frmResEditorTest, AFirstTextGoesOnALineOfItsOwnWhateverLayoutItsPageHeld) {
    // Page 6 with one text. The text is indented two spaces deeper than its page's tag, and the
    // lines end in LF.
    const std::string added = "  <page id=\"6\">\n    <t id=\"1\">Hawk</t>\n  </page>\n";
    struct Case {
        const char* name;
        std::string page;
        std::string expected;
    };
    const Case cases[] = {
        {"empty element", "  <page id=\"6\"/>\n", added},
        {"start and end tag", "  <page id=\"6\"></page>\n", added},
        {"end tag on a line of its own", "  <page id=\"6\">\n  </page>\n", added},
        {"blank lines kept", "  <page id=\"6\">\n\n  </page>\n",
         "  <page id=\"6\">\n    <t id=\"1\">Hawk</t>\n\n  </page>\n"},
        {"tabs", "\t<page id=\"6\">\n\t</page>\n",
         "\t<page id=\"6\">\n\t\t<t id=\"1\">Hawk</t>\n\t</page>\n"},
    };
    window.show();
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        OpenFirstPage(shape.page);
        // The page starts with no texts.
        ASSERT_EQ(window.TextView->model()->rowCount(), 0);
        dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
            edit.IDEdit->setText("1");
            edit.TextEdit->setPlainText("Hawk");
            edit.btnOK->click();
        });
        ASSERT_TRUE(testsupport::ChooseItem(
            testsupport::RightClick(window.TextView, window.TextView->viewport()->rect().center()),
            QStringLiteral("Add text...")));
        // Each save gets a new name, so every case is checked against a file of its own.
        EXPECT_EQ(SavedAnew(), Language(44, shape.expected));
    }
    EXPECT_TRUE(Told().empty()) << Told().front();
}

TEST_F(frmResEditorTest, ADeletedTextTakesItsOwnLineAndNoOther) {
    // Three text lines, each indented four spaces and ended with LF.
    const std::string a = "    <t id=\"1\">a</t>\n";
    const std::string b = "    <t id=\"2\">b</t>\n";
    const std::string c = "    <t id=\"3\">c</t>\n";
    struct Case {
        const char* name;
        std::string page;
        int row;
        std::string expected;
    };
    const Case cases[] = {
        {"the first of a group after a blank line",
         "  <page id=\"6\">\n" + a + "\n" + b + c + "  </page>\n", 1,
         "  <page id=\"6\">\n" + a + "\n" + c + "  </page>\n"},
        {"the last of a group before a blank line",
         "  <page id=\"6\">\n" + a + b + "\n" + c + "  </page>\n", 1,
         "  <page id=\"6\">\n" + a + "\n" + c + "  </page>\n"},
        {"the line before ends in CR LF", "  <page id=\"6\">\r\n" + a + b + "  </page>\n", 0,
         "  <page id=\"6\">\r\n" + b + "  </page>\n"},
        {"the next one is indented otherwise",
         "  <page id=\"6\">\n" + a + "\n  " + b + "  </page>\n", 0,
         "  <page id=\"6\">\n\n  " + b + "  </page>\n"},
    };
    window.show();
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        OpenFirstPage(shape.page);
        const QPoint onText =
            testsupport::RowPoint(window.TextView, window.TextView->model()->index(shape.row, 0));
        // Queues Yes for the delete question before the menu is used.
        prompts.answer(platform::PromptAnswer::Yes);
        ASSERT_TRUE(testsupport::ChooseItem(testsupport::RightClick(window.TextView, onText),
                                            QStringLiteral("Delete text...")));
        EXPECT_EQ(SavedAnew(), Language(44, shape.expected));
    }
}

TEST_F(frmResEditorTest, OkWithoutAChangeWritesNothingAnew) {
    // Spellings the program would not write itself.
    const std::string page = "  <page id='6'  title='Ships' descr=\"a &apos;b&apos;\">\n"
                             "    <t id='1'>Hawk &#65; &apos;x&apos;</t>\n"
                             "    <t id=\"2\">Kite</t>\n"
                             "  </page>\n";
    window.show();
    OpenFirstPage(page);
    // Both dialogs name their OK button btnOK, so one script serves both.
    const auto okUnchanged = [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    };
    dialogs.answerAs<frmPageEdit>(okUnchanged);
    testsupport::DoubleClickRow(window.PageView, window.PageView->model()->index(0, 0));
    dialogs.answerAs<frmStringEdit>(okUnchanged);
    testsupport::DoubleClickRow(window.TextView, window.TextView->model()->index(0, 0));
    // Both dialogs were shown and closed with OK.
    EXPECT_EQ(dialogs.shown(), (QStringList{"frmPageEdit", "frmStringEdit"}));
    // Pressing OK without a change does not mark the document modified.
    EXPECT_FALSE(window.windowTitle().endsWith(" *"));

    testsupport::ClickRow(window.TextView, window.TextView->model()->index(1, 0));
    EditTextTo("Eagle");
    std::string expected = page;
    // Only Kite is rewritten. Every unusual spelling elsewhere on the page must survive the save
    // unchanged.
    expected.replace(expected.find("Kite"), 4, "Eagle");
    EXPECT_EQ(SavedAnew(), Language(44, expected));
    EXPECT_TRUE(Told().empty()) << Told().front();
}

TEST_F(frmResEditorTest, LineBreaksTypedIntoACdataTextTakeTheFilesLineEnd) {
    // Most lines end in CR LF.
    const std::string page = "  <page id=\"6\">\r\n    <t id=\"1\"><![CDATA[a <b>]]></t>\r\n"
                             "    <t id=\"2\">c</t>\r\n  </page>\r\n";
    OpenFirstPage(page);
    SelectText(0);
    EditTextTo("one <b>\ntwo");
    std::string expected = page;
    // The typed line break is written as CR LF, like the file's lines, and the text stays in
    // CDATA.
    expected.replace(expected.find("a <b>"), 5, "one <b>\r\ntwo");
    EXPECT_EQ(SavedAnew(), Language(44, expected));
}

// "]]>" typed into a text kept as CDATA ends that section: the save splits it
// across two, and the text reads back, and is edited on, as typed.
TEST_F(frmResEditorTest, AnEndOfSectionTypedIntoACdataTextReadsBackAsTyped) {
    // The stored text is "Press <Enter>", kept as CDATA.
    const std::string page = "  <page id=\"6\">\n    <t id=\"1\"><![CDATA[Press <Enter>]]></t>\n"
                             "  </page>\n";
    window.show();
    OpenFirstPage(page);
    // Typed after the text in its dialog, opened by a double click on its row.
    const auto typeAtEnd = [this](frmResEditor& editor, const QString& typed) {
        dialogs.answerAs<frmStringEdit>([typed](frmStringEdit& edit) {
            QTest::mouseClick(edit.TextEdit->viewport(), Qt::LeftButton);
            QWidget* focus = edit.focusWidget();
            ASSERT_EQ(focus, edit.TextEdit);
            QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(focus, typed);
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
        testsupport::DoubleClickRow(editor.TextView, editor.TextView->model()->index(0, 0));
    };
    typeAtEnd(window, QStringLiteral(" ]]> now"));
    // The list shows the text exactly as typed.
    EXPECT_EQ(Cell(window.TextView, 0, 1), "Press <Enter> ]]> now");
    std::string expected = page;
    // The section closes after "]]", and a new one holds "> now". Read together the two give back
    // "]]> now".
    expected.replace(expected.find("Press <Enter>"), 13, "Press <Enter> ]]]]><![CDATA[> now");
    EXPECT_EQ(SavedAnew(), Language(44, expected));

    frmResEditor reopened;
    reopened.setAttribute(Qt::WA_DeleteOnClose, false);
    reopened.show();
    // m_saves still names the file that SavedAnew just wrote.
    reopened.OpenFile(restest::DataPath("t/45" + std::to_string(m_saves) + ".xml"));
    testsupport::ClickRow(reopened.PageView, reopened.PageView->model()->index(0, 0));
    EXPECT_EQ(Cell(reopened.TextView, 0, 1), "Press <Enter> ]]> now");
    // The next edit keeps what was typed before.
    typeAtEnd(reopened, QStringLiteral("!"));
    EXPECT_EQ(Cell(reopened.TextView, 0, 1), "Press <Enter> ]]> now!");
    const QString again = restest::DataPath("t/440009.xml");
    prompts.answerFile(again, 1);
    reopened.actSave->trigger();
    // Only the end of the text changes. The split section stays as the first save wrote it.
    expected.replace(expected.find("> now"), 5, "> now!");
    EXPECT_EQ(testsupport::readFile(again.toStdString()), Language(44, expected));
    // Two edits, so two dialogs, one in each window.
    EXPECT_EQ(dialogs.shown(), (QStringList{"frmStringEdit", "frmStringEdit"}));
    EXPECT_TRUE(Told().empty()) << Told().front();
}

// The object names of the widgets the keyboard visits, one key each.
QStringList Walk(Qt::KeyboardModifiers modifiers, int keys) {
    // Each Tab moves the focus once. The name of the widget that then has the keyboard is
    // recorded, so the list shows the tab order.
    QStringList visited;
    for (int i = 0; i < keys; ++i) {
        PressKeyHere(Qt::Key_Tab, modifiers);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // from must occur in text. A failed find returns npos, and replace then throws
    // std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

QString SelectedText(QWidget* field) {
    // Returns the selection of whichever kind of field it is given. Other widgets give an empty
    // string.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->selectedText();
    // Reads the combo box's line edit, so the combo has to be editable.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit()->selectedText();
    // QTextCursor reports a line break in the selection as U+2029, not as "\n".
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->textCursor().selectedText();
    return QString();
}

// The dialogs under the keyboard alone, as a person at the keys meets them:
// each opens with the keys in the field typed first, its text selected; Tab
// and Shift+Tab move between the controls and never type into a text; Enter
// presses OK and Escape cancels.
class ResEditorKeys : public frmResEditorTest {
protected:
    // The window is shown so that it can hold the keyboard focus these tests check.
    void SetUp() override {
        frmResEditorTest::SetUp();
        window.show();
    }
    void TearDown() override {
        window.close();
        frmResEditorTest::TearDown();
    }
    // A row clicked in the active window; the list then has the keyboard.
    void ClickRow(QTreeView* list, int row) {
        // Clicks only when the window holds the keyboard, then checks that the list took it.
        ASSERT_TRUE(KeyboardIn(&window));
        testsupport::ClickRow(list, list->model()->index(row, 0));
        ASSERT_EQ(QApplication::focusWidget(), list);
    }
    // A right click on a row of the list and a click on the menu's item.
    static void ChooseFromMenu(QTreeView* list, int row, const char* item) {
        // Right-clicks the row's point and chooses the menu item with this text. The assertion
        // names the item if it is missing.
        const QPoint point = testsupport::RowPoint(list, list->model()->index(row, 0));
        ASSERT_TRUE(testsupport::ChooseItem(testsupport::RightClick(list, point), item)) << item;
    }
    // Where the keyboard starts in the dialog, and the text selected there.
    static void ExpectKeyboardIn(QDialog& dialog, QWidget* field, const QString& selected) {
        // Checks where the keyboard is when the dialog opens. On failure it names the widget that
        // has it instead.
        ASSERT_EQ(KeyboardIn(&dialog), field)
            << "the keys go to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : QStringLiteral("nothing"))
                   .toStdString();
        EXPECT_EQ(SelectedText(field), selected);
    }
};

// Text 1001 holds a real tab character, not an escape.
const std::string kLasers =
    Page("1", "Lasers", Text("1000", "Pulse Cannon Mk1") + Text("1001", "Beam\tRay"));

TEST_F(ResEditorKeys, TheTextDialogTypesIntoTheTextAndTabOnlyMovesOn) {
    window.OpenFile(WriteLanguageFile("440001.xml", Language(44, kLasers)));
    ClickRow(window.PageView, 0);
    ClickRow(window.TextView, 0);
    dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
        // The dialog opens with the whole text selected, so the typing below replaces it.
        ExpectKeyboardIn(edit, edit.TextEdit, "Pulse Cannon Mk1");
        TypeHere("Pulse Cannon Mk2");
        // Tab moves on through OK, Cancel, MainTab and back to the text without typing into it.
        // Shift+Tab walks back the same way.
        EXPECT_EQ(Walk(Qt::NoModifier, 4),
                  (QStringList{"btnOK", "btnCancel", "MainTab", "TextEdit"}));
        EXPECT_EQ(Walk(Qt::ShiftModifier, 3), (QStringList{"MainTab", "btnCancel", "btnOK"}));
        // After seven Tab presses, the text is still exactly what was typed.
        EXPECT_EQ(edit.TextEdit->toPlainText(), "Pulse Cannon Mk2");
        PressKeyHere(Qt::Key_Return);
    });
    // Enter on the highlighted text row opens its edit dialog, which runs the script above.
    PressKeyHere(Qt::Key_Return);

    // A tab already in a text stays as it is: Tab to OK, Enter.
    ClickRow(window.TextView, 1);
    dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
        ExpectKeyboardIn(edit, edit.TextEdit, "Beam\tRay");
        PressKeyHere(Qt::Key_Tab);
        // Tab leaves the selected tab character in place and moves to OK. ModalResult reads 1
        // after the Enter.
        PressKeyHere(Qt::Key_Return);
        EXPECT_EQ(edit.ModalResult, 1);
    });
    PressKeyHere(Qt::Key_Return);

    // Escape leaves what was typed unsaved.
    ClickRow(window.TextView, 1);
    dialogs.answerAs<frmStringEdit>([](frmStringEdit&) {
        TypeHere("gone");
        // Escape closes the dialog, and the typed "gone" is not stored.
        PressKeyHere(Qt::Key_Escape);
    });
    PressKeyHere(Qt::Key_Return);

    // A new text starts at its id; Tab goes on to the text, Enter adds it.
    dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
        // A new text's dialog opens in the empty id field.
        ExpectKeyboardIn(edit, edit.IDEdit, "");
        TypeHere("1002");
        PressKeyHere(Qt::Key_Tab);
        TypeHere("Ion Disruptor");
        PressKeyHere(Qt::Key_Tab);
        // The second Tab moves from the text to OK.
        PressKeyHere(Qt::Key_Return);
    });
    const QPoint onText =
        window.TextView->visualRect(window.TextView->model()->index(1, 0)).center();
    ASSERT_TRUE(testsupport::ChooseItem(testsupport::RightClick(window.TextView, onText),
                                        QStringLiteral("Add text...")));
    EXPECT_EQ(dialogs.shown(),
              (QStringList{"frmStringEdit", "frmStringEdit", "frmStringEdit", "frmStringEdit"}));

    // The new text is appended after the edited text and the one with the tab.
    EXPECT_EQ(SavedAnew(),
              Language(44, Page("1", "Lasers",
                                Text("1000", "Pulse Cannon Mk2") + Text("1001", "Beam\tRay") +
                                    Text("1002", "Ion Disruptor"))));
}

TEST_F(ResEditorKeys, ThePageDialogStartsAtTheTitleOrAtANewPagesId) {
    window.OpenFile(WriteLanguageFile("440001.xml", Language(44, kLasers)));
    ClickRow(window.PageView, 0);
    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) {
        // An existing page's dialog opens in the title, with the title selected.
        ExpectKeyboardIn(edit, edit.TitleEdit, "Lasers");
        TypeHere("Guns");
        PressKeyHere(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), edit.DescEdit);
        TypeHere("about guns");
        PressKeyHere(Qt::Key_Return);
    });
    // Enter on the highlighted page row opens its edit dialog.
    PressKeyHere(Qt::Key_Return);
    // Only the title and description attributes change in the saved file.
    EXPECT_EQ(SavedAnew(),
              Replaced(Language(44, kLasers), "title=\"Lasers\" descr=\"about Lasers\"",
                       "title=\"Guns\" descr=\"about guns\""));

    ClickRow(window.PageView, 0);
    dialogs.answerAs<frmPageEdit>([](frmPageEdit& edit) {
        // A new page's dialog opens in the empty id field, and Escape adds nothing.
        ExpectKeyboardIn(edit, edit.IDEdit, "");
        PressKeyHere(Qt::Key_Escape);
    });
    window.mnuPageNew->trigger();
    EXPECT_EQ(dialogs.shown(), (QStringList{"frmPageEdit", "frmPageEdit"}));
}

// An id that is taken is refused with the keys back in the id, selected: the
// corrected id typed next replaces it and nothing else.
TEST_F(ResEditorKeys, ATakenIdIsRefusedAndTypedOver) {
    window.OpenFile(WriteLanguageFile("440001.xml", Language(44, kLasers)));
    ClickRow(window.PageView, 0);
    ClickRow(window.TextView, 0);
    struct Case {
        QTreeView* list;
        const char* command;
        // Typed into the fields in turn, Tab between them, before Enter.
        QStringList typed;
        QString corrected;
    };
    const Case cases[] = {
        {window.TextView, "Add text...", {"1001", "Ion Disruptor", ""}, "1002"},
        {window.PageView, "Add page...", {"01", "Shields"}, "2"},
    };
    for (const Case& dialog : cases) {
        SCOPED_TRACE(dialog.command);
        dialogs.answer([&dialog](QDialog& shown) {
            ASSERT_TRUE(KeyboardIn(&shown));
            for (const QString& field : dialog.typed) {
                // A Tab goes before every field except the first, by comparing addresses against
                // the list's first element.
                if (&field != &dialog.typed.front())
                    PressKeyHere(Qt::Key_Tab);
                TypeHere(field);
            }
            PressKeyHere(Qt::Key_Return);
            ASSERT_TRUE(shown.isVisible()) << "the taken id was not refused";
            // The id comes back selected, so the corrected id replaces it completely.
            TypeHere(dialog.corrected);
            PressKeyHere(Qt::Key_Return);
        });
        ChooseFromMenu(dialog.list, 0, dialog.command);
    }
    // One refusal for the text id and one for the page id, each with its own wording.
    EXPECT_THAT(Told(), ElementsAre("This text ID is already used in this page.",
                                    "This ID is already used in different page."));
    EXPECT_EQ(SavedAnew(),
              Language(44, Page("1", "Lasers",
                                Text("1000", "Pulse Cannon Mk1") + Text("1001", "Beam\tRay") +
                                    Text("1002", "Ion Disruptor")) +
                               "  <page id=\"2\" title=\"Shields\" descr=\"\"/>\n"));
}

// Delete on a highlighted text or page asks what "Delete text..." and
// "Delete page..." ask and acts on the answer; without a highlighted row it
// asks nothing.
TEST_F(ResEditorKeys, DeleteOnAHighlightedRowAsksToDeleteIt) {
    const std::string names = Page("17", "Names", Text("17", "seventeen"));
    window.OpenFile(WriteLanguageFile("440001.xml", Language(44, kLasers + names)));
    ClickRow(window.PageView, 0);
    ClickRow(window.TextView, 1);
    prompts.answer(platform::PromptAnswer::No);
    // No keeps the highlighted text, so both rows remain.
    PressKeyHere(Qt::Key_Delete);
    EXPECT_EQ(window.TextView->model()->rowCount(), 2);
    prompts.answer(platform::PromptAnswer::Yes);
    PressKeyHere(Qt::Key_Delete);
    EXPECT_EQ(window.TextView->model()->rowCount(), 1);
    // After the delete no text row is highlighted, so this Delete asks nothing.
    PressKeyHere(Qt::Key_Delete);

    ClickRow(window.PageView, 1);
    prompts.answer(platform::PromptAnswer::Yes);
    // Delete on the highlighted page Names removes it after a Yes.
    PressKeyHere(Qt::Key_Delete);
    EXPECT_THAT(Told(), ElementsAre("Do you really want to remove selected text?",
                                    "Do you really want to remove selected text?",
                                    "Do you really want to remove selected page?"));
    // The delete question offers only Yes and No.
    EXPECT_EQ(prompts.messages().back().buttons, platform::PromptButtons::YesNo);
    EXPECT_EQ(SavedAnew(), Language(44, Page("1", "Lasers", Text("1000", "Pulse Cannon Mk1"))));
}

TEST_F(ResEditorKeys, TheNewFileDialogStartsAtTheLanguage) {
    dialogs.answerAs<frmNewXML>([](frmNewXML& dialog) {
        // The dialog opens in the language box, with its current entry selected.
        ExpectKeyboardIn(dialog, dialog.cmbLangID, "44 - English");
        // Typing 49 replaces the selected entry and picks language 49.
        TypeHere("49");
        PressKeyHere(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.FileNoEdit);
        // A number past 32 bits is refused where it stands, to be typed over.
        TypeHere("99999999999");
        PressKeyHere(Qt::Key_Tab, Qt::ShiftModifier);
        // Enter is refused because the number field holds a value past 32 bits. ModalResult stays
        // 0, and the keys go back to the number with it selected.
        PressKeyHere(Qt::Key_Return);
        ASSERT_EQ(dialog.ModalResult, 0);
        EXPECT_EQ(QApplication::focusWidget(), dialog.FileNoEdit);
        EXPECT_EQ(SelectedText(dialog.FileNoEdit), "99999999999");
        // The new number replaces the selected one, so the file becomes 12.
        TypeHere("12");
        PressKeyHere(Qt::Key_Return);
    });
    window.actNew->trigger();
    // Language 49 with number 12 gives 490012.xml in the t folder.
    EXPECT_EQ(window.Document().FileName(), restest::DataPath("t/490012.xml"));
}

TEST_F(ResEditorKeys, TheMergeDialogStartsAtTheLanguage) {
    restest::WriteLanguageFile("490001.xml", Language(49, Page("1", "Lasers", "")));
    dialogs.answerAs<frmResMerge>([](frmResMerge& dialog) {
        // The dialog opens in the language id, which starts at 44 and is selected.
        ExpectKeyboardIn(dialog, dialog.LangIDEdit, "44");
        TypeHere("49");
        // From the language the keys move through the drive, the folders and then the files.
        EXPECT_EQ(Walk(Qt::NoModifier, 3), (QStringList{"DriveSelector", "DirList", "FileList"}));
        // Space chooses the only file, 490001.xml, and Enter merges it.
        PressKeyHere(Qt::Key_Space);
        PressKeyHere(Qt::Key_Return);
    });
    window.actMerge->trigger();
    EXPECT_EQ(dialogs.shown(), QStringList{"frmResMerge"});
    // The merge brings in the one page that file holds.
    EXPECT_EQ(window.Document().Pages().count(), 1);
}

// OK with no file chosen hands the keys to the files, where Space chooses one.
TEST_F(ResEditorKeys, TheMergeDialogRefusesNoFilesAtTheFiles) {
    restest::WriteLanguageFile("490001.xml", Language(49, Page("1", "Lasers", "")));
    dialogs.answerAs<frmResMerge>([](frmResMerge& dialog) {
        ASSERT_TRUE(KeyboardIn(&dialog));
        TypeHere("49");
        // Enter with no file chosen is refused. ModalResult stays 0, and the keys move to the file
        // list.
        PressKeyHere(Qt::Key_Return);
        ASSERT_EQ(dialog.ModalResult, 0);
        EXPECT_EQ(QApplication::focusWidget(), dialog.FileList);
        PressKeyHere(Qt::Key_Space);
        PressKeyHere(Qt::Key_Return);
    });
    window.actMerge->trigger();
    // The refusal is reported once, and the merge that follows loads the file.
    EXPECT_THAT(Told(), ElementsAre("No files are selected."));
    EXPECT_EQ(window.Document().Pages().count(), 1);
}

} // namespace

// A document that replaces the one shown hands the keys to its pages, also
// from the text list it emptied.
TEST_F(ResEditorKeys, AnotherDocumentGivesTheKeysToItsPageList) {
    // Two ways of replacing the document shown: New through frmNewXML, and Open through the button
    // with the chooser answered.
    const std::function<void()> replacements[] = {
        [&] {
            dialogs.answerAs<frmNewXML>([](frmNewXML& dialog) {
                ASSERT_TRUE(KeyboardIn(&dialog));
                PressKeyHere(Qt::Key_Return);
            });
            window.actNew->trigger();
        },
        [&] {
            // The chooser is answered with a file holding only page 17, "Names".
            prompts.answerFile(WriteLanguageFile("440002.xml", Language(44, kPageThree)));
            QTest::mouseClick(window.btnOpen, Qt::LeftButton);
        },
    };
    for (const auto& replace : replacements) {
        // Each case starts from the Lasers file with its first text row holding the keyboard.
        window.OpenFile(WriteLanguageFile("440001.xml", Language(44, kLasers)));
        ClickRow(window.PageView, 0);
        ClickRow(window.TextView, 0);
        replace();
        // After the replacement, the keyboard is in the page list even though the text list had it
        // before.
        ASSERT_EQ(KeyboardIn(&window), window.PageView);
    }
    // The loop ended with the opened file. Space in its page list selects the current page, which
    // is Names.
    PressKeyHere(Qt::Key_Space);
    ASSERT_TRUE(window.SelectedPage());
    EXPECT_EQ(window.SelectedPage()->Name, "Names");
}
