/*
 * Keeps a QMenu in step with a recent-file list stored in the settings, reading and writing it
 * through the member-function pointers given at construction. Add and Remove each read the stored
 * list afresh, change it, write it back and rebuild the menu. Choosing an entry emits Chosen with
 * the full path kept in the action's data.
 */
#include "common/widgets/RecentFilesMenu.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"

#include <QAction>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QWidget* owner, Load load, Store store)
    : QObject(owner), m_menu(new QMenu(owner)), m_load(load), m_store(store) {
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* entry) { emit Chosen(entry->data().toString()); });
    // Another window may have added to the list since.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { Rebuild(Files()); });
    Rebuild(Files());
}

QStringList RecentFilesMenu::Files() const {
    // Calls the stored read function on the shared settings object.
    return (mdlCommon::Settings().*m_load)();
}

void RecentFilesMenu::Add(const QString& path) {
    QStringList files = Files();
    mdlCommon::AddRecentFile(path, files);
    Save(files);
}

void RecentFilesMenu::Remove(const QString& path) {
    QStringList files = Files();
    mdlCommon::RemoveRecentFile(path, files);
    Save(files);
}

void RecentFilesMenu::Save(const QStringList& files) {
    (mdlCommon::Settings().*m_store)(files);
    Rebuild(files);
}

void RecentFilesMenu::Rebuild(const QStringList& files) {
    m_menu->clear();
    for (int position = 0; position < files.size(); ++position)
        m_menu->addAction(QStringLiteral("%1 - %2").arg(position + 1).arg(files[position]))
            ->setData(files[position]);
}
