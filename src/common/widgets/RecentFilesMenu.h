// A window's recent-files menu over the list its kind of window keeps in the
// settings: newest first, at most clsSettings::MaxRecentFiles, each entry
// "N - path". Every change is made to the stored list at once, so windows of
// one kind share the list and none drops what another added.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
class clsSettings;

class RecentFilesMenu : public QObject {
    Q_OBJECT

public:
    // The settings' pair of calls that read and write the list.
    using Load = QStringList (clsSettings::*)() const;
    using Store = void (clsSettings::*)(const QStringList&) const;

    // The menu belongs to the owner.
    RecentFilesMenu(QWidget* owner, Load load, Store store);

    QMenu* Menu() const { return m_menu; }
    // The stored list.
    QStringList Files() const;
    // The newest entry; "" when the list is empty.
    QString Latest() const { return Files().value(0); }

    // Moves the path to the front.
    void Add(const QString& path);
    void Remove(const QString& path);

signals:
    void Chosen(const QString& path);

private:
    void Save(const QStringList& files);
    void Rebuild(const QStringList& files);

    QMenu* m_menu;
    Load m_load;
    Store m_store;
};
