// What a document's save must be told before it writes over a file: a save
// never replaces a file, nor changes another program made to the file the
// document was read from, unless the person agreed to it.
#pragma once

#include "gamefiles/FileStamp.h"

#include <QString>

#include <optional>

namespace gamefiles {

// What a save may write over, as the person agreed. Agreeing to lose another
// program's changes agrees to replace the file as well.
enum class Overwrite { Nothing, ExistingFile, ChangedFile };

// What a document's save did; FileExists and FileChanged write nothing and
// say what the person must agree to first.
enum class SaveResult { Saved, FileExists, FileChanged, NotOpened, NotWritten };

// Why a save to path may not write yet, or nothing when it may: the file the
// stamp was taken of changed since, or a file is there. The change counts
// first, so a person is asked once.
std::optional<SaveResult> SaveRefusal(const FileStamp& stamp, const QString& path,
                                      Overwrite overwrite);

} // namespace gamefiles
