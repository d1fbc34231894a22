// A launcher whose actions are recorded instead of opening windows.
#pragma once

#include "common/mdlCommonGlobals.h"
#include "launcher/LauncherActions.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QStringList>

#include <filesystem>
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

// The demo data of samples/, copied into the test's data folder and made the
// game's data folder; its path.
inline QString UseSampleData() {
    const QString samples = QDir::cleanPath(QStringLiteral(ZORV_FIXTURES_DIR "/../../samples"));
    const auto data = testsupport::dataDir() / "zorv";
    std::filesystem::copy(samples.toStdString(), data, std::filesystem::copy_options::recursive);
    const QString path = QString::fromStdString(data.string());
    mdlCommon::Settings().SetZorvPath(path);
    return path;
}

} // namespace launchertest
