// The one file dialog of the editors: asks for a file to open or a name to
// save under, on disk (through the prompt layer's file chooser) or inside a
// catalog (through frmCATDialog), and gives the choice as one path: a disk
// path, or "catalog path::inner path". Choosing a .cat file in the chooser
// continues in the catalog; leaving the catalog goes back to the chooser in
// the catalog's folder.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QWidget;

class ZorvFileDialog : public QObject {
    Q_OBJECT

public:
    explicit ZorvFileDialog(QWidget* owner = nullptr);

    // Description and pattern pairs: "Text files (*.txt)|*.txt;*.pck|All Files (*.*)|*.*".
    QString filter;
    // The 1-based pair to preselect; after a choice, the pair chosen.
    int16_t FilterIndex = 0;
    // Where the chooser starts; set to the catalog's folder when the user
    // leaves a catalog.
    QString InitDir;
    // In: the proposed name; out: the chosen path.
    QString FileName;
    // The caller's caption; when empty, each show is captioned after what it
    // does, "Open" or "Save".
    QString DialogTitle;
    // True when a file was chosen; false after cancel or a failure.
    bool ModalResult = false;

    // Where Open starts: at the window's own file when it has one (the
    // chooser in its folder, or the catalog dialog when it is an entry), else
    // at the newest recent file, else in the folder; under the first type.
    void StartOpenAt(const QString& ownFile, const QString& recentFile, const QString& folder);

    // Each returns ModalResult. A name saved on the disk without an extension
    // gets the chosen pair's; after ShowSave, FilterIndex is the pair whose
    // patterns hold the chosen name's extension, when one does.
    bool ShowOpen();
    bool ShowSave();

    // A path inside a catalog ("::") or of a catalog file (".cat", any case).
    static bool IsCatalogPath(const QString& path);
    // The pair whose patterns hold FileName's extension (letter case ignored);
    // FilterIndex when FileName is empty, 0 when no pair has it.
    int FilterIndexForExtension(const QString& filterText) const;

private:
    bool Show(bool save);
    bool Chosen(bool save);
    bool ShowCatalog(bool save, int proposed, bool& leftCatalog);
    bool ShowChooser(bool save);
    void AddTypeExtension();
    QString Caption(bool save) const;
    QWidget* Owner() const;
};
