// The DIV Avuruz's Save as a person uses it: the toolbar button clicked,
// names typed, every question counted and the written bytes read back.
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "common/mdlCommonGlobals.h"
#include "common/widgets/SaveFlow.h"
#include "gamefiles/mdlZorvFD.h"
#include "gamefiles/widgets/frmCATDialog.h"
#include "support/ClickRows.h"
#include "support/TypedKeys.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

namespace {

using namespace tfilewidgettest;
using platform::PromptAnswer;

class EditorSave : public testing::Test {
protected:
    QString Write(const std::string& name, const std::string& bytes) {
        testsupport::writeFile(testsupport::dataDir() / name, bytes);
        return tfiletest::DataPath(name);
    }
    static std::string Read(const std::string& name) {
        return testsupport::readFile(testsupport::dataDir() / name);
    }
    // The bytes the file driver reads: a packed file or entry unpacked.
    static std::string ReadThroughDriver(const QString& path) {
        const mdlZorvFD::FileHandle file(mdlZorvFD::ZorvFD_OpenFile(path, 0, 0, 0));
        std::string bytes(std::max(mdlZorvFD::ZorvFD_FileSize(file.get()), 0), '\0');
        mdlZorvFD::ZorvFD_ReadFile(file.get(), bytes.data(), static_cast<int32_t>(bytes.size()));
        return bytes;
    }

    void Open(frmTXTEditor& editor, const QString& path) {
        QString chosen = path;
        editor.OpenFile(chosen);
    }
    void ClickSave(frmTXTEditor& editor) {
        editor.show();
        testsupport::ClickToolButton(&editor, "save");
    }
    Scripted script;
    frmTXTEditor window;
    const std::string lasers = tfiletest::TFile({Laser("L0")});
    const std::string edited = tfiletest::TFile({Laser("L0", {{9, "11"}})});
};

// A catalog holds no catalog: saving into one offers the T-file types
// alone, and a name typed with ".cat" is refused with a word, nothing
// written.
TEST_F(EditorSave, NoEntryOfACatalogIsSavedAsACatalog) {
    const QString path = Write("TLaser.txt", lasers);
    const QString catalog = Write("mod.cat", "readme.txt 2\n");
    Write("mod.dat", "hi");
    Open(window, path);
    const struct {
        const char* what;
        Qt::Key typeKey; // pressed in "Save as type"
        QString typed;
        QString entry; // "" when nothing may be written
    } cases[] = {
        {"the last type picked, a bare name typed", Qt::Key_End, "nested", "nested.pck"},
        {"the first type, a catalog's name typed", Qt::Key_Home, "nested.cat", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList offered;
        script.dialogs.answerAs<frmCATDialog>([&](frmCATDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>("cmbFilter");
            for (int i = 0; i < types->count(); ++i)
                offered << types->itemText(i);
            QTest::keyClick(types, c.typeKey);
            // The name box has the keys, its proposed name selected.
            ASSERT_EQ(testsupport::KeyboardIn(&dialog),
                      dialog.findChild<QComboBox*>("cmbFileName"));
            testsupport::TypeHere(c.typed);
            testsupport::PressKeyHere(Qt::Key_Return);
        });
        // The first save asks the chooser, which leads into the catalog.
        if (!window.Document().FileName().contains("::"))
            script.prompts.answerFile(catalog, 1);
        const qsizetype told = script.messages().size();
        ClickSave(window);
        EXPECT_EQ(offered,
                  QStringList({"Zorv T files - plain (*.txt)", "Zorv T files - packed (*.pck)"}));
        if (c.entry.isEmpty()) {
            EXPECT_EQ(script.messages().mid(told),
                      QStringList{"The file name nested.cat must not end in \".cat\": a "
                                  "catalog cannot hold another catalog."});
            EXPECT_EQ(Read("mod.cat").find(".cat"), std::string::npos);
            EXPECT_EQ(window.Document().FileName(), catalog + "::nested.pck");
        } else {
            EXPECT_EQ(script.messages().size(), told);
            EXPECT_EQ(window.Document().FileName(), catalog + "::" + c.entry);
            EXPECT_EQ(ReadThroughDriver(catalog + "::" + c.entry), lasers);
        }
    }
    EXPECT_EQ(Read("mod.cat").rfind("readme.txt 2\nnested.pck ", 0), 0u) << Read("mod.cat");
}

// The extension typed decides the type where it names one: packed bytes
// never go under a plain name, nor plain ones under ".pck", whichever type
// was left selected.
TEST_F(EditorSave, TheTypedExtensionDecidesPlainOrPacked) {
    Open(window, Write("TLaser.txt", lasers));
    const struct {
        const char* name;
        int typeLeft; // 1 plain, 2 packed
        bool packed;
    } cases[] = {{"copy.txt", 2, false}, {"copy.pck", 1, true}, {"COPY2.PCK", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.prompts.answerFile(tfiletest::DataPath(c.name), c.typeLeft);
        ClickSave(window);
        const std::string written = Read(c.name);
        EXPECT_EQ(written.starts_with("\x1f\x8b"), c.packed);
        EXPECT_EQ(ReadThroughDriver(tfiletest::DataPath(c.name)), lasers);
    }
    EXPECT_EQ(Read("copy.txt"), lasers);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A file whose bytes are those the window read is unchanged, whatever its
// time says: after a touch Save asks only whether to replace it.
TEST_F(EditorSave, ATouchedFileIsNoChangedFile) {
    const QString file = Write("TLaser.txt", lasers);
    const QString entry = tfiletest::DataPath("mod.cat") + "::TLaser.txt";
    const auto touch = [](const char* name) {
        const auto path = testsupport::dataDir() / name;
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                   std::chrono::hours(1));
    };
    const struct {
        const char* what;
        QString path;
        std::function<void()> touch;
    } cases[] = {
        {"a file", file, [&] { touch("TLaser.txt"); }},
        {"a catalog entry", entry,
         [&] {
             touch("mod.cat");
             touch("mod.dat");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("TLaser.txt", lasers);
        Write("mod.cat", "TLaser.txt " + std::to_string(lasers.size()) + "\n");
        Write("mod.dat", lasers);
        frmTXTEditor editor;
        Open(editor, c.path);
        ChangeValue(script, editor, 0, 9, "11");
        c.touch();
        if (c.path.contains("::"))
            script.dialogs.answerAs<frmCATDialog>(
                [](frmCATDialog& dialog) { dialog.findChild<QPushButton*>("btnOK")->click(); });
        else
            script.prompts.answerFile(c.path, 1);
        script.prompts.answer(PromptAnswer::Yes);
        const qsizetype told = script.messages().size();
        ClickSave(editor);
        EXPECT_EQ(script.messages().mid(told),
                  QStringList{SaveFlow::Question(gamefiles::SaveResult::FileExists, c.path)});
        EXPECT_EQ(ReadThroughDriver(c.path), edited);
    }
}

// Open starts at the window's own file: the chooser in its folder, or the
// catalog dialog on its entry. Only a window without a file starts at the
// newest recent file, whichever window opened it.
TEST_F(EditorSave, OpenStartsAtTheWindowsOwnFile) {
    const QString disk = Write("TLaser.txt", lasers);
    const QString catalog =
        Write("mod.cat", "readme.txt 2\ntypes\\TLaser.txt " + std::to_string(lasers.size()) + "\n");
    Write("mod.dat", "hi" + lasers);
    frmTXTEditor onEntry, withoutFile;
    Open(window, disk);
    Open(onEntry, catalog + "::types\\TLaser.txt");
    const struct {
        const char* name;
        frmTXTEditor* editor;
        QString chooserGets; // empty: the catalog dialog opens
    } cases[] = {{"a file on the disk", &window, disk},
                 {"an entry of a catalog", &onEntry, {}},
                 {"no file", &withoutFile, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = script.prompts.asked().size();
        const int shown = script.dialogs.shown().size();
        QString caption, proposed;
        if (c.chooserGets.isEmpty())
            script.dialogs.answerAs<frmCATDialog>([&](frmCATDialog& dialog) {
                caption = dialog.windowTitle();
                proposed = dialog.findChild<QComboBox*>("cmbFileName")->currentText();
                dialog.findChild<QPushButton*>("btnCancel")->click();
            });
        c.editor->show();
        testsupport::ClickToolButton(c.editor, "open");
        if (c.chooserGets.isEmpty()) {
            EXPECT_EQ(script.dialogs.shown().size(), shown + 1);
            EXPECT_EQ(caption, "Catalog " + catalog + " - Open");
            EXPECT_EQ(proposed, "TLaser.txt");
        } else {
            EXPECT_EQ(script.dialogs.shown().size(), shown);
            ASSERT_EQ(script.prompts.asked().size(), asked + 1);
            EXPECT_EQ(script.prompts.asked().back().file.fileName, c.chooserGets);
        }
    }
}

// Two windows keep one list of recent files: each adds what it opens to
// the stored list, and closing either drops nothing the other added.
TEST_F(EditorSave, TwoWindowsKeepOneListOfRecentFiles) {
    frmTXTEditor second;
    QStringList newestFirst;
    const auto open = [&](frmTXTEditor& editor, const std::string& name) {
        const QString path = Write(name, lasers);
        Open(editor, path);
        newestFirst.prepend(path);
    };
    for (int i = 0; i < 5; ++i)
        open(window, "TLaser" + std::to_string(i) + ".txt");
    for (int i = 0; i < 2; ++i)
        open(second, "TLaserB" + std::to_string(i) + ".txt");
    const QStringList kept = newestFirst.mid(0, 5);
    EXPECT_EQ(window.RecentFiles(), kept);
    window.show();
    second.show();
    ASSERT_TRUE(window.close());
    ASSERT_TRUE(second.close());
    EXPECT_EQ(mdlCommon::Settings().LoadRecentTFiles(), kept);
}

} // namespace
