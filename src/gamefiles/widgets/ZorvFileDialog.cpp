#include "gamefiles/widgets/ZorvFileDialog.h"

#include "gamefiles/widgets/frmCATDialog.h"
#include "platform/PathParts.h"
#include "platform/Prompts.h"
#include "platform/ZorvError.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

const QString kCatalogSeparator = QStringLiteral("::");

bool isCatalogFile(const QString& path) {
    return platform::HasExtension(path, QStringLiteral("cat"));
}

} // namespace

ZorvFileDialog::ZorvFileDialog(QWidget* owner) : QObject(owner) {}

void ZorvFileDialog::StartOpenAt(const QString& ownFile, const QString& recentFile,
                                 const QString& folder) {
    FileName = ownFile.isEmpty() ? recentFile : ownFile;
    InitDir = folder;
    FilterIndex = 1;
}

bool ZorvFileDialog::ShowOpen() {
    return Show(false);
}

bool ZorvFileDialog::ShowSave() {
    return Show(true);
}

bool ZorvFileDialog::IsCatalogPath(const QString& path) {
    return path.contains(kCatalogSeparator) || isCatalogFile(path);
}

int ZorvFileDialog::FilterIndexForExtension(const QString& filterText) const {
    if (FileName.isEmpty())
        return FilterIndex;
    const QStringList parts = filterText.split(u'|');
    for (qsizetype i = 1; i < parts.size(); i += 2)
        for (const QString& pattern : parts[i].split(u';'))
            if (platform::HasExtension(FileName, platform::GetFileExt(pattern.trimmed())))
                return static_cast<int>((i + 1) / 2);
    return 0;
}

bool ZorvFileDialog::Show(bool save) {
    ModalResult = false;
    // The type of the file being saved, proposed inside a catalog reached
    // from the chooser under the catalogs' own type.
    const int proposed = save ? FilterIndexForExtension(filter) : FilterIndex;
    try {
        for (;;) {
            if (IsCatalogPath(FileName)) {
                bool leftCatalog = false;
                if (ShowCatalog(save, proposed, leftCatalog))
                    return Chosen(save);
                if (!leftCatalog)
                    return false;
                continue;
            }
            if (!ShowChooser(save))
                return false;
            if (save)
                AddTypeExtension();
            if (!isCatalogFile(FileName))
                return Chosen(save);
        }
    } catch (const platform::ZorvError& error) {
        if (error.number() != platform::kCancelError)
            platform::prompts().ask({QGuiApplication::applicationDisplayName(), error.description(),
                                     platform::PromptIcon::Critical, platform::PromptButtons::OK, 0,
                                     Owner()});
    }
    ModalResult = false;
    return false;
}

// A name saved with the extension of one of the types is saved as that
// type, whichever was left selected: packed bytes never go under a plain
// name, nor plain ones under a packed name.
bool ZorvFileDialog::Chosen(bool save) {
    if (const int typed = save ? FilterIndexForExtension(filter) : 0)
        FilterIndex = static_cast<int16_t>(typed);
    return ModalResult = true;
}

// A name typed without an extension gets the chosen type's, as inside a
// catalog: the editors' Open lists files by their extensions, and the name
// of the catalogs' type leads into the catalog so named.
void ZorvFileDialog::AddTypeExtension() {
    const QStringList parts = filter.split(u'|');
    const qsizetype patterns = 2 * qsizetype(FilterIndex) - 1;
    if (patterns > 0 && patterns < parts.size())
        platform::AddPatternExtension(FileName, parts[patterns]);
}

bool ZorvFileDialog::ShowCatalog(bool save, int proposed, bool& leftCatalog) {
    // The catalog's path, and the path inside it (empty for a bare catalog).
    const QString catalog = FileName.section(kCatalogSeparator, 0, 0);
    frmCATDialog dialog(Owner());
    dialog.InitDir = InitDir;
    dialog.FileName = FileName.section(kCatalogSeparator, 1);
    dialog.filter = save ? filter : QStringLiteral("All Files (*.*)|*.*");
    if (!save || !dialog.FileName.isEmpty()) {
        dialog.FilterIndex = save ? FilterIndexForExtension(filter) : FilterIndex;
    } else {
        // A bare catalog keeps the type chosen in the chooser; the catalogs'
        // own type would hide every entry and name the save ".cat".
        const bool catalogsType = FilterIndex == FilterIndexForExtension(filter);
        dialog.FilterIndex = catalogsType ? proposed : FilterIndex;
    }
    dialog.DialogTitle = Caption(save);
    if (save)
        dialog.ShowSave(catalog);
    else
        dialog.ShowOpen(catalog);
    switch (dialog.ModalResult()) {
    case frmCATDialog::kChosen:
        FileName = dialog.FileName;
        FilterIndex = static_cast<int16_t>(dialog.FilterIndex);
        return true;
    case frmCATDialog::kLeaveCatalog:
        InitDir = platform::GetFileDir(catalog);
        FileName.clear();
        leftCatalog = true;
        return false;
    default:
        return false;
    }
}

bool ZorvFileDialog::ShowChooser(bool save) {
    platform::FileChoice choice;
    choice.save = save;
    choice.title = Caption(save);
    choice.filter = filter;
    choice.initDir = InitDir;
    choice.fileName = FileName;
    choice.filterIndex = save ? FilterIndexForExtension(filter) : FilterIndex;
    choice.owner = Owner();
    if (!platform::prompts().chooseFile(choice))
        return false;
    FileName = choice.fileName;
    FilterIndex = static_cast<int16_t>(choice.filterIndex);
    return true;
}

QString ZorvFileDialog::Caption(bool save) const {
    if (!DialogTitle.isEmpty())
        return DialogTitle;
    return save ? tr("Save") : tr("Open");
}

QWidget* ZorvFileDialog::Owner() const {
    return qobject_cast<QWidget*>(parent());
}
