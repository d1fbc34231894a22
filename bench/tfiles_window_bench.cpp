// The DIV Avuruz window over a large T-file: opening it (load, fill the
// list, show the first object) against the model's load alone, and sorting
// the list by name against a stable sort of the same case-folded names, each
// side by side with its floor in every iteration.
#include "gamefiles/mdlZorvFD.h"
#include "shell/mdlZorvConst.h"
#include "tfiles/clsTxtParser.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include "support/BenchMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLines = 10000;
constexpr int kValuesPerLine = 60;

std::string GenerateTFile() {
    std::string text = "1;" + std::to_string(kLines) + ";\n";
    for (int line = 0; line < kLines; ++line) {
        for (int value = 0; value < kValuesPerLine - 1; ++value)
            text += std::to_string((line * 31 + value * 7) % 100000) + ";";
        text +=
            (line % 2 ? "ss_laser_" : "SS_LASER_") + std::to_string((line * 7919) % kLines) + ";\n";
    }
    return text;
}

struct BenchFile {
    QTemporaryDir folder;
    QString path;

    BenchFile() {
        path = folder.filePath("TLaser.txt");
        std::ofstream(path.toStdString(), std::ios::binary) << GenerateTFile();
    }
};

BenchFile& File() {
    static BenchFile file;
    return file;
}

bool LoadModel(clsTxtParser& parser) {
    const int32_t file = mdlZorvFD::ZorvFD_OpenFile(File().path, 0, 0, 0);
    const bool loaded = file && parser.Load(file);
    mdlZorvFD::ZorvFD_CloseFile(file);
    return loaded;
}

// Opening the file into the window side by side with the model's load alone.
void WindowOpen(benchmark::State& state) {
    frmTXTEditor window;
    window.show();
    auto* list = window.findChild<QTreeView*>("ObjectView");
    clsTxtParser parser;
    SideBySide(
        state,
        [&] {
            QString path = File().path;
            window.OpenFile(path);
            list->setCurrentIndex(list->model()->index(0, 0));
            QApplication::processEvents();
            if (list->model()->rowCount() != kLines)
                state.SkipWithError("the list is not filled");
        },
        [&] {
            if (!LoadModel(parser))
                state.SkipWithError(parser.GetLastError().toStdString().c_str());
        });
}

// Sorting the list by name side by side with a stable sort of a copy of the
// names as the list shows them, folded once.
void SortByName(benchmark::State& state) {
    frmTXTEditor window;
    window.show();
    QString path = File().path;
    window.OpenFile(path);
    auto* sorted = window.findChild<QCheckBox*>("chkSort");
    clsTxtParser parser;
    LoadModel(parser);
    std::vector<std::pair<QString, int>> folded;
    for (const auto& object : parser.UnsortedObjects)
        folded.emplace_back(object->ObjectName().toCaseFolded(), static_cast<int>(folded.size()));
    std::vector<std::pair<QString, int>> names;
    names.reserve(folded.size());
    SideBySide(
        state,
        [&] {
            if (sorted->isChecked())
                sorted->click();
            QApplication::processEvents();
        },
        [&] {
            sorted->click();
            QApplication::processEvents();
        },
        [&] {
            names.assign(folded.begin(), folded.end());
            std::stable_sort(names.begin(), names.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            benchmark::DoNotOptimize(names.data());
        });
}

BENCHMARK(WindowOpen)->Name("window_open")->Unit(benchmark::kMillisecond);
BENCHMARK(SortByName)->Name("window_sort_by_name")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir registry;
    setenv("ZORV_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    mdlZorvConst::InitArrays();
    return RunBenchmarks(
        argc, argv,
        {SideBySideOverFloor("window_open", 2), SideBySideOverFloor("window_sort_by_name", 2)},
        ShortRounds);
}
