/*
 * Builds the virtual file system's folder tree from a data folder. init first adds the entries of
 * each top-level catalog, taken in letter-case-blind name order, then every loose file below the
 * folder except those catalogs and their data files. Each tree file maps a backslash-separated
 * virtual path to where its bytes lie: "catalog path::entry path" for a catalog entry, the disk
 * path for a loose file. init starts from an empty tree on each call, while appendCatalog adds one
 * more catalog's entries on top of what is already there.
 */
#include "VirtualFileSystem.h"

#include "Catalog.h"
#include "FdPaths.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace zorvvfs {
namespace {

// The data folder's top-level catalogs in name order, letter case ignored.
std::vector<std::string> topCatalogNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder cannot be listed, the iterator starts at its end and the list is empty.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // A failed status check counts as not a regular file.
        if (zorvfd::isCatalogName(name) && item.is_regular_file(ec))
            names.push_back(name);
    }
    // Lower case decides first and the exact name breaks ties, so the order is fixed: "A.cat" and
    // "b.cat" sort A then b, and "A.cat" comes before "a.cat" because 'A' is below 'a'.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::make_pair(zorvfd::lowerAscii(a), a) < std::make_pair(zorvfd::lowerAscii(b), b);
    });
    return names;
}

// Loose files as (path in the file system, disk path), sorted so that the
// result does not depend on the order the folder lists them in.
std::vector<std::pair<std::string, std::string>>
looseFiles(const fs::path& folder, const std::set<std::string>& skippedTopNames) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // Linked folders are not followed, so a link loop cannot recurse.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // The first error from increment ends the walk, and the files gathered so far are kept.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        // An entry whose status cannot be read is skipped.
        if (!it->is_regular_file(ignored))
            continue;
        const fs::path relative = it->path().lexically_relative(folder);
        // Only names directly in the data folder are compared, so a file of the same name in a
        // subfolder is still listed.
        if (it.depth() == 0 && skippedTopNames.count(relative.string()) != 0)
            continue;
        // What a catalog's rebuild or lock left is no file of the game.
        if (zorvfd::Catalog::isLeftoverName(it->path().filename().string()))
            continue;
        std::string vfsPath;
        bool addressable = true;
        // The parts are joined with backslashes. A part that itself holds a backslash could not be
        // told apart from a folder step, so that file is left out.
        for (const fs::path& part : relative) {
            const std::string text = part.string();
            addressable = addressable && text.find('\\') == std::string::npos;
            vfsPath += (vfsPath.empty() ? "" : "\\") + text;
        }
        if (addressable)
            files.emplace_back(std::move(vfsPath), it->path().string());
    }
    // Pairs sort by virtual path first, then by disk path.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// The real name "catalog path::entry path" is the form that GetVFSCatalogPart and GetVFSFilePart
// split again.
void addCatalogEntries(const zorvfd::Catalog& catalog, FolderTree& tree) {
    for (const zorvfd::CatalogEntry& entry : catalog.entries())
        tree.addFile(entry.path, catalog.path() + "::" + entry.path);
}

bool VirtualFileSystem::init(const std::string& dataFolder, std::string& error) {
    // The tree is reset before anything can fail, so a failed init leaves an empty or partly
    // filled tree.
    tree_ = FolderTree();
    // An empty folder name gives an empty file system and counts as success.
    if (dataFolder.empty())
        return true;
    std::error_code ec;
    if (!fs::is_directory(dataFolder, ec)) {
        error = "The data folder " + zorvcore::quoted(dataFolder) + " does not exist.";
        return false;
    }
    const fs::path folder(dataFolder);
    std::set<std::string> skipped;
    std::string failures;
    for (const std::string& name : topCatalogNames(folder)) {
        const std::string path = (folder / name).string();
        // Both names are skipped even when the catalog fails to open, so its bytes never show up
        // as loose files.
        skipped.insert(name);
        skipped.insert(fs::path(zorvfd::Catalog::dataPathFor(path)).filename().string());
        std::string reason;
        // A catalog that fails to open does not stop the rest: later catalogs and the loose files
        // are still added, and the reasons are joined with newlines.
        if (auto catalog = zorvfd::Catalog::open(path, reason))
            addCatalogEntries(*catalog, tree_);
        else
            failures += (failures.empty() ? "" : "\n") + reason;
    }
    for (auto& [vfsPath, diskPath] : looseFiles(folder, skipped))
        tree_.addFile(vfsPath, std::move(diskPath));
    if (!failures.empty())
        error = failures;
    // False means at least one catalog failed, yet the tree still holds everything that did load.
    return failures.empty();
}

bool VirtualFileSystem::appendCatalog(const std::string& catalogPath, std::string& error) {
    // On failure, Catalog::open fills error and the tree is left unchanged.
    auto catalog = zorvfd::Catalog::open(catalogPath, error);
    if (!catalog)
        return false;
    addCatalogEntries(*catalog, tree_);
    return true;
}

} // namespace zorvvfs
