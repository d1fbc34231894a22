/*
 * Orders a save's checks: consent to lose changes skips both, and a changed stamped file comes
 * before an existing one.
 */
#include "gamefiles/SaveCheck.h"

#include "gamefiles/mdlZorvFD.h"

namespace gamefiles {

std::optional<SaveResult> SaveRefusal(const FileStamp& stamp, const QString& path,
                                      Overwrite overwrite) {
    if (overwrite == Overwrite::ChangedFile)
        return std::nullopt;
    if (stamp.ChangedAt(path))
        return SaveResult::FileChanged;
    // ExistingFile consent skips only this existence check.
    if (overwrite == Overwrite::Nothing && mdlZorvFD::ZorvFD_FileExists(path))
        return SaveResult::FileExists;
    return std::nullopt;
}

} // namespace gamefiles
