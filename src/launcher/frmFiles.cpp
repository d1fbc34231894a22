/*
 * Shows the files the virtual file system has loaded, as rows of VFS name and real name, under a
 * read-only line naming the active mod. ShowFiles fills the rows from ListFiles when called, then
 * runs the dialog modally or just shows it.
 */
#include "launcher/frmFiles.h"

#include "common/mdlCommonGlobals.h"
#include "launcher/VFSFileList.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/KeyboardList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace launcher {

frmFiles::frmFiles(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFiles"));
    setWindowTitle(QStringLiteral("Loaded Files"));
    ActiveModEdit = new QLineEdit(this);
    ActiveModEdit->setObjectName(QStringLiteral("ActiveModEdit"));
    ActiveModEdit->setReadOnly(true);
    View = new QTreeWidget(this);
    View->setObjectName(QStringLiteral("View"));
    View->setFocus();
    platform::KeyboardList(View);
    View->setRootIsDecorated(false);
    View->setUniformRowHeights(true);
    View->setHeaderLabels({QStringLiteral("VFS name"), QStringLiteral("Real name")});
    View->header()->setStretchLastSection(true);
    // Integer division gives a first column of 133 pixels; the last column stretches over the
    // rest.
    View->setColumnWidth(0, 2000 / 15);
    auto* mod = new QHBoxLayout;
    mod->addWidget(new QLabel(QStringLiteral("Active mod file:")));
    mod->addWidget(ActiveModEdit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mod);
    layout->addWidget(View);
    resize(640, 420);
}

void frmFiles::ShowFiles(bool modal, QWidget* owner) {
    // Rows are appended to whatever the tree already holds.
    const QList<VFSFileRow> rows = ListFiles();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const VFSFileRow& row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.vfsName, row.realName}));
    View->addTopLevelItems(items);
    const QString mod = mdlCommon::Settings().ActiveModName();
    ActiveModEdit->setText(mod.isEmpty() ? QStringLiteral("(none)") : mod);
    // Reparenting keeps the dialog's own window flags, so it stays a separate dialog window rather
    // than becoming a child widget of the owner.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    if (modal)
        platform::RunModal(*this);
    else
        show();
}

} // namespace launcher
