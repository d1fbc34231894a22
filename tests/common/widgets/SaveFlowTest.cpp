// The one save of the three editors: the chooser gives the name and the
// type, the document's write refuses to write over what it may not, and each
// refusal is one question whose answer lets the write go on or ends the save.
// The write here is a stand-in that gives the results it is told to.
#include "common/widgets/SaveFlow.h"

#include "gamefiles/widgets/ZorvFileDialog.h"
#include "platform/Prompts.h"
#include "platform/ScriptedPrompts.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

namespace {

using gamefiles::Overwrite;
using gamefiles::SaveResult;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

const QString kPath = QStringLiteral("/games/types/TLaser.txt");

// A message as the person saw it.
struct Told {
    QString text;
    PromptIcon icon;
    PromptButtons buttons;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
    *out << told.text.toStdString() << " (icon " << static_cast<int>(told.icon) << ", buttons "
         << static_cast<int>(told.buttons) << ")";
}

const Told kReplace{kPath + " already exist.\nDo you want to replace it?", PromptIcon::Question,
                    PromptButtons::YesNo};
const Told kChanged{kPath + " has been changed since it was opened or last saved in this "
                            "window.\n\nDo you want to overwrite it?",
                    PromptIcon::Exclamation, PromptButtons::YesNo};

TEST(SaveFlow, EachRefusalAsksItsOneQuestionAndTheAnswerDecides) {
    const struct {
        const char* what;
        // The chooser's answer: the type chosen, or none for Cancel.
        int filterIndex;
        // What the write gives, call by call, and the answers given.
        std::vector<SaveResult> results;
        std::vector<PromptAnswer> answers;
        // What the person was told, what each write was allowed to write
        // over, and whether the document was written.
        std::vector<Told> told;
        std::vector<Overwrite> allowed;
        bool written;
    } cases[] = {
        {"a new file", 1, {SaveResult::Saved}, {}, {}, {Overwrite::Nothing}, true},
        {"a file there, replaced",
         1,
         {SaveResult::FileExists, SaveResult::Saved},
         {PromptAnswer::Yes},
         {kReplace},
         {Overwrite::Nothing, Overwrite::ExistingFile},
         true},
        {"a file there, kept",
         1,
         {SaveResult::FileExists},
         {PromptAnswer::No},
         {kReplace},
         {Overwrite::Nothing},
         false},
        {"a file there, the question left to its default",
         1,
         {SaveResult::FileExists, SaveResult::Saved},
         {},
         {kReplace},
         {Overwrite::Nothing, Overwrite::ExistingFile},
         true},
        {"a file changed since it was read, overwritten",
         1,
         {SaveResult::FileChanged, SaveResult::Saved},
         {PromptAnswer::Yes},
         {kChanged},
         {Overwrite::Nothing, Overwrite::ChangedFile},
         true},
        {"a file changed since it was read, kept",
         1,
         {SaveResult::FileChanged},
         {PromptAnswer::No},
         {kChanged},
         {Overwrite::Nothing},
         false},
        {"a file changed since it was read, the question left to its default",
         1,
         {SaveResult::FileChanged},
         {},
         {kChanged},
         {Overwrite::Nothing},
         false},
        {"a file that cannot be opened",
         1,
         {SaveResult::NotOpened},
         {},
         {{"Could not open: disk full", PromptIcon::Critical, PromptButtons::OK}},
         {Overwrite::Nothing},
         false},
        {"a file that cannot be written, after the question",
         1,
         {SaveResult::FileExists, SaveResult::NotWritten},
         {PromptAnswer::Yes},
         {kReplace, {"Could not write: disk full", PromptIcon::Critical, PromptButtons::OK}},
         {Overwrite::Nothing, Overwrite::ExistingFile},
         false},
        {"the chooser cancelled", 0, {}, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScriptedPrompts prompts;
        const platform::ScopedPrompts installed(prompts);
        if (c.filterIndex)
            prompts.answerFile(kPath, c.filterIndex);
        for (const PromptAnswer answer : c.answers)
            prompts.answer(answer);
        QWidget window;
        ZorvFileDialog dialog(&window);
        dialog.filter = QStringLiteral("Plain (*.txt)|*.txt|Packed (*.pck)|*.pck");
        std::deque<SaveResult> results(c.results.begin(), c.results.end());
        std::vector<Overwrite> allowed;
        const bool written = SaveFlow::Run(
            dialog, platform::WindowPrompts(QStringLiteral("Editor"), &window), &window,
            {QStringLiteral("Could not open: "), QStringLiteral("Could not write: ")},
            [&](const QString& path, int32_t, Overwrite overwrite, QString& error) {
                EXPECT_EQ(path, kPath);
                allowed.push_back(overwrite);
                error = QStringLiteral("disk full");
                const SaveResult result =
                    results.empty() ? SaveResult::NotWritten : results.front();
                results.pop_front();
                return result;
            });
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(allowed, c.allowed);
        std::vector<Told> told;
        for (const auto& message : prompts.messages()) {
            EXPECT_EQ(message.title, "Editor");
            told.push_back({message.text, message.icon, message.buttons});
        }
        EXPECT_EQ(told, c.told);
    }
}

// The pair chosen in the chooser decides the type written: the first plain,
// the second packed, any other the file's own; a write that fails outright
// is told with its reason.
TEST(SaveFlow, TheChosenPairGivesTheTypeAndAFailedWriteIsTold) {
    const struct {
        const char* name;
        int filterIndex;
        int32_t fileType;
    } cases[] = {{"TLaser.txt", 1, 1}, {"TLaser.pck", 2, 2}, {"TLaser.dat", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedPrompts prompts;
        const platform::ScopedPrompts installed(prompts);
        prompts.answerFile(QStringLiteral("/games/") + c.name, c.filterIndex);
        ZorvFileDialog dialog;
        dialog.filter =
            QStringLiteral("Plain (*.txt)|*.txt|Packed (*.pck)|*.pck|Other (*.dat)|*.dat");
        int32_t fileType = -1;
        EXPECT_TRUE(SaveFlow::Run(dialog, platform::WindowPrompts(QStringLiteral("Editor")),
                                  nullptr, {},
                                  [&](const QString&, int32_t type, Overwrite, QString&) {
                                      fileType = type;
                                      return SaveResult::Saved;
                                  }));
        EXPECT_EQ(fileType, c.fileType);
    }

    platform::ScriptedPrompts prompts;
    const platform::ScopedPrompts installed(prompts);
    prompts.answerFile(kPath, 1);
    ZorvFileDialog dialog;
    dialog.filter = QStringLiteral("Plain (*.txt)|*.txt");
    EXPECT_FALSE(SaveFlow::Run(dialog, platform::WindowPrompts(QStringLiteral("Editor")), nullptr,
                               {}, [](const QString&, int32_t, Overwrite, QString&) -> SaveResult {
                                   throw std::runtime_error("Out of memory.");
                               }));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, "Out of memory.");
    EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Critical);
}

} // namespace
