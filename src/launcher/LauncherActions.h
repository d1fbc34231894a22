// What the launcher's items start. The program's own actions open the real
// windows and processes; tests put a recording one in their place.
#pragma once

#include <QString>

class QWidget;

namespace launcher {

class LauncherActions {
public:
    virtual ~LauncherActions() = default;

    virtual void OpenTXTEditor(QWidget* owner, const QString& file) = 0;
    virtual void OpenGalaxyEditor(QWidget* owner, const QString& file) = 0;
    virtual void OpenResEditor(QWidget* owner, const QString& file) = 0;
    // True when the settings dialog was closed with OK.
    virtual bool ShowSettings(QWidget* owner) = 0;
    virtual void ShowAbout(QWidget* owner) = 0;
    virtual void ShowHelp(QWidget* owner) = 0;
    // Starts an outside program; an empty path starts nothing.
    virtual void RunProgram(QWidget* owner, const QString& path) = 0;
};

} // namespace launcher
