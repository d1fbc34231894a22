// A launcher whose actions are recorded instead of opening windows.
#pragma once

#include "launcher/LauncherActions.h"

#include <QStringList>

#include <functional>

namespace launchertest {

class RecordingActions : public launcher::LauncherActions {
public:
    QStringList calls;
    // Runs inside ShowSettings, as a person would change the settings.
    std::function<bool()> settings = [] { return false; };

    void OpenTXTEditor(QWidget*, const QString& file) override { calls << "tfile:" + file; }
    void OpenGalaxyEditor(QWidget*, const QString& file) override { calls << "map:" + file; }
    void OpenResEditor(QWidget*, const QString& file) override { calls << "xml:" + file; }
    bool ShowSettings(QWidget*) override {
        calls << "settings";
        return settings();
    }
    void ShowAbout(QWidget*) override { calls << "about"; }
    void ShowHelp(QWidget*) override { calls << "help"; }
    void RunProgram(QWidget*, const QString& path) override { calls << "run:" + path; }
};

} // namespace launchertest
