// The one save of the three editors. The window fills its file dialog (the
// filter's first pair is the plain type, its second the packed one) and
// gives the write of its document; the flow asks for the name, lets the
// document refuse to write over a file, turns each refusal into its one
// question and tells a failure in the window's words.
#pragma once

#include "gamefiles/SaveCheck.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class ZorvFileDialog;

namespace platform {
class WindowPrompts;
}

namespace SaveFlow {

// Writes the document to path, fileType 1 plain, 2 packed, 0 as the file
// is; error holds the reason of a failure.
using Write = std::function<gamefiles::SaveResult(const QString& path, int32_t fileType,
                                                  gamefiles::Overwrite overwrite, QString& error)>;

// The write of a document whose Save leaves the reason of a failure in its
// LastError.
template <class Document> Write WriteOf(Document& document) {
    return [&document](const QString& path, int32_t fileType, gamefiles::Overwrite overwrite,
                       QString& error) {
        const gamefiles::SaveResult result = document.Save(path, fileType, overwrite);
        error = document.LastError();
        return result;
    };
}

// What the window's message puts before the reason of a failure.
struct FailureTexts {
    QString notOpened;
    QString notWritten;
};

// The one question asked before writing to path over what the document
// refused to write over (FileExists, FileChanged).
QString Question(gamefiles::SaveResult refusal, const QString& path);

// True when the document was written, to the dialog's FileName. The wait
// window shows over the window while the document is written.
bool Run(ZorvFileDialog& dialog, const platform::WindowPrompts& prompts, QWidget* window,
         const FailureTexts& failures, const Write& write);

} // namespace SaveFlow
