/*
 * Runs one save. It shows the save dialog, turns the chosen filter into a file type, then calls
 * the document's write in a loop. A FileExists or FileChanged refusal becomes one yes/no question,
 * and a yes retries with the matching Overwrite permission. A failure shows the window's text
 * followed by the reason, and any std::exception becomes a critical message with a false result.
 */
#include "common/widgets/SaveFlow.h"

#include "gamefiles/widgets/ZorvFileDialog.h"
#include "platform/Prompts.h"
#include "shell/widgets/frmWait.h"

#include <exception>
#include <optional>

namespace SaveFlow {
namespace {

using gamefiles::Overwrite;
using gamefiles::SaveResult;
using platform::PromptIcon;

// The type the chosen pair stands for: plain, packed, or the file's own.
int32_t FileType(int16_t filterIndex) {
    // Filters 1 and 2 pass through as plain and packed; any other, such as 3, gives 0, which
    // writes the file as it is.
    return filterIndex == 1 || filterIndex == 2 ? filterIndex : 0;
}

// The one question for a save the document refused; what the person allows,
// or nothing for No.
std::optional<Overwrite> AskLeave(const platform::WindowPrompts& prompts, const QString& path,
                                  SaveResult refusal) {
    if (refusal == SaveResult::FileChanged) {
        // It says all that the question about replacing would; No stays its
        // default.
        if (!prompts.confirm(Question(refusal, path), PromptIcon::Exclamation, 1))
            return std::nullopt;
        return Overwrite::ChangedFile;
    }
    // Any other refusal asks with the prompt's default icon and button.
    if (!prompts.confirm(Question(refusal, path)))
        return std::nullopt;
    return Overwrite::ExistingFile;
}

} // namespace

QString Question(SaveResult refusal, const QString& path) {
    if (refusal == SaveResult::FileChanged)
        return path + QStringLiteral(" has been changed since it was opened or last saved in this "
                                     "window.\n\nDo you want to overwrite it?");
    return path + QStringLiteral(" already exist.\nDo you want to replace it?");
}

bool Run(ZorvFileDialog& dialog, const platform::WindowPrompts& prompts, QWidget* window,
         const FailureTexts& failures, const Write& write) {
    try {
        if (!dialog.ShowSave())
            return false;
        const QString path = dialog.FileName;
        const int32_t fileType = FileType(dialog.FilterIndex);
        // The first attempt allows nothing, so the document can refuse to write over a file.
        Overwrite overwrite = Overwrite::Nothing;
        for (;;) {
            QString error;
            SaveResult result;
            {
                // The wait window lives only inside this block, so it is closed before any
                // question or message appears.
                mdlCommon::WaitScope wait(QStringLiteral("Saving file..."), window);
                result = write(path, fileType, overwrite, error);
            }
            switch (result) {
            case SaveResult::Saved:
                return true;
            case SaveResult::FileChanged:
            case SaveResult::FileExists: {
                const std::optional<Overwrite> allowed = AskLeave(prompts, path, result);
                if (!allowed)
                    return false;
                // Only the latest answer's permission is kept for the retry; earlier ones are not
                // combined with it.
                overwrite = *allowed;
                break;
            }
            case SaveResult::NotOpened:
                prompts.tell(failures.notOpened + error, PromptIcon::Critical);
                return false;
            case SaveResult::NotWritten:
                prompts.tell(failures.notWritten + error, PromptIcon::Critical);
                return false;
            }
        }
    } catch (const std::exception& error) {
        // The exception text is read as UTF-8.
        prompts.tell(QString::fromUtf8(error.what()), PromptIcon::Critical);
        return false;
    }
}

} // namespace SaveFlow
