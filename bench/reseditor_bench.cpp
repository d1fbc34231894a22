// The Text Resource Editor on a generated language file of 50 pages whose
// largest page holds 10,000 texts: listing that page's texts, finding its
// last text by its text, and saving, each against the model doing the same
// work alone.
#include "platform/ScriptedPrompts.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/ResEditorPresentation.h"
#include "resources/widgets/frmResEditor.h"
#include "shell/mdlZorvConst.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 50;
// Given to the 25th page written, so the big page sits mid-file; page 1 gets id 1001 and page 50
// gets 1050.
constexpr int kBigPage = 17;
constexpr int kBigTexts = 10000;
constexpr int kSmallTexts = 100;
// Held only by the big page's last text and found in no other text, so the find's first match is
// row 9,999.
const QString kLastText = QStringLiteral("The very last text of the big page");

struct Fixture {
    QTemporaryDir folder;
    QString path;
    QString savePath;

    Fixture() {
        path = folder.filePath("440001.xml");
        savePath = folder.filePath("440002.xml");
        std::string xml;
        const auto add = [&xml](const auto&... parts) { (xml.append(parts), ...); };
        add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n");
        for (int page = 1; page <= kPages; ++page) {
            const int pageId = page == 25 ? kBigPage : 1000 + page;
            const int texts = pageId == kBigPage ? kBigTexts : kSmallTexts;
            const std::string pageText = std::to_string(pageId);
            add("  <page id=\"", pageText, "\" title=\"Page ", pageText,
                "\" descr=\"Generated\">\n");
            for (int id = 1; id <= texts; ++id) {
                add("    <t id=\"", std::to_string(id), "\">");
                // Tested first: text 10,000 is a multiple of ten but holds kLastText, not a
                // reference.
                if (pageId == kBigPage && id == texts)
                    add(kLastText.toStdString());
                else if (id % 10 == 0)
                    add("{", pageText, ",", std::to_string(id - 1), "}");
                else
                    add("Text ", pageText, "/", std::to_string(id),
                        " of the generated set\\nwith a second line");
                add("</t>\n");
            }
            add("  </page>\n");
        }
        add("</language>\n");
        std::ofstream(path.toStdString(), std::ios::binary) << xml;
    }
};

// Built on first use, so the file is written once per process; the folder goes with the fixture at
// exit.
Fixture& Files() {
    static Fixture fixture;
    return fixture;
}

// The model alone: the file opened, its pages listed and the big page's
// texts read. What it read stays until the next load, so that the one who
// asks decides when it goes.
struct ModelLoad {
    std::unique_ptr<clsDescServer> server;
    std::shared_ptr<clsPage> page;
    int pages = 0;

    // Builds a fresh server and page on each call; true only when all 50 pages were announced and
    // the big page holds all 10,000 texts.
    bool operator()() {
        server = std::make_unique<clsDescServer>();
        page = std::make_shared<clsPage>();
        page->PageID = kBigPage;
        pages = 0;
        // Connected before any reading, so the signals sent during EnumPages and EnumStrings are
        // caught.
        QObject::connect(server.get(), &clsDescServer::OnPageRead, [this] { ++pages; });
        QObject::connect(server.get(), &clsDescServer::OnStringRead,
                         [this](const std::shared_ptr<clsString>& text) { page->AddString(text); });
        if (!server->OpenXMLFile(Files().path) || !server->EnumPages())
            return false;
        server->EnumStrings(kBigPage);
        return pages == kPages && page->Strings().count() == kBigTexts;
    }
    // Called untimed between rounds, so freeing last round's data is not charged to the model.
    void Drop() {
        server.reset();
        page.reset();
    }
};

// Opened once, untimed; every iteration writes the same contents over savePath.
void ModelSave(benchmark::State& state) {
    clsDescServer server;
    if (!server.OpenXMLFile(Files().path))
        state.SkipWithError("open");
    for (auto _ : state)
        if (!server.SaveFile(Files().savePath, 1))
            state.SkipWithError("save");
}

// The same texts compared in a plain loop, as the find compares them.
void PlainFindLoop(benchmark::State& state) {
    // Reading and copying happen once, untimed; only the comparisons are measured.
    clsDescServer server;
    server.OpenXMLFile(Files().path);
    clsPage page;
    QObject::connect(&server, &clsDescServer::OnStringRead,
                     [&page](const std::shared_ptr<clsString>& text) { page.AddString(text); });
    server.EnumStrings(kBigPage);
    std::vector<QString> texts;
    texts.reserve(page.Strings().count());
    for (const auto& text : page.Strings())
        texts.push_back(text->RawText());
    // The only match is the last row, so each iteration compares all 10,000 texts.
    for (auto _ : state) {
        int found = -1;
        for (int row = 0; row < int(texts.size()); ++row)
            if (texts[row].contains(kLastText, Qt::CaseInsensitive)) {
                found = row;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}

// With WA_DeleteOnClose off, closing never deletes the window, and the unique_ptr stays its only
// owner.
std::unique_ptr<frmResEditor> OpenWindow() {
    auto window = std::make_unique<frmResEditor>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(900, 600);
    window->show();
    window->OpenFile(Files().path);
    return window;
}

// The view's row is taken as the key's position in the document's page list less one.
int BigPageRow(frmResEditor& window) {
    return window.Document().Pages().indexOf(clsPage::MakeKey(kBigPage)) - 1;
}

// The file opened in the window and the big page selected: its texts are
// read and listed, and with paint both lists drawn; side by side with the
// model alone. Each round has a new window, made and shown untimed.
void OpenAndList(benchmark::State& state, bool paint) {
    std::unique_ptr<frmResEditor> window;
    ModelLoad model;
    const auto listed = [&] {
        // True before the first window exists; otherwise it checks the round just done, from the
        // untimed step or after the loop.
        return !window || window->TextView->model()->rowCount() == kBigTexts;
    };
    SideBySide(
        state,
        [&] {
            if (!listed())
                state.SkipWithError("not listed");
            // Assigning here destroys last round's window, untimed.
            window = std::make_unique<frmResEditor>();
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->resize(900, 600);
            window->show();
            // Events from show() are handled here, not inside the timed work.
            QApplication::processEvents();
            model.Drop();
        },
        [&] {
            // Selecting the big page is what makes the window list its texts.
            window->OpenFile(Files().path);
            window->PageView->setCurrentIndex(
                window->PageView->model()->index(BigPageRow(*window), 0));
            if (paint) {
                // repaint() draws at once, so the drawing falls inside the timed work.
                window->PageView->viewport()->repaint();
                window->TextView->viewport()->repaint();
            }
        },
        [&] {
            // A false result, from a failed open or a wrong count, marks the benchmark failed.
            if (!model())
                state.SkipWithError("not read");
        });
    if (!listed())
        state.SkipWithError("not listed");
}

void WindowOpenAndList(benchmark::State& state) {
    OpenAndList(state, true);
}

// The same without drawing: what is left is the window's own work.
void WindowOpenAndListUnpainted(benchmark::State& state) {
    OpenAndList(state, false);
}

void WindowFindLastText(benchmark::State& state) {
    auto window = OpenWindow();
    window->PageView->setCurrentIndex(window->PageView->model()->index(BigPageRow(*window), 0));
    window->ShowFind(false);
    for (auto _ : state) {
        // Each round's find starts with no row selected, not with the one found in the round
        // before.
        state.PauseTiming();
        window->TextView->clearSelection();
        // Success here needs found set and tag equal to 9,999, the big page's last row, after the
        // call.
        QString data = kLastText;
        QVariant tag;
        bool found = false;
        state.ResumeTiming();
        window->m_find_OnFindNext(false, false, data, tag, found);
        if (!found || tag.toInt() != kBigTexts - 1)
            state.SkipWithError("not found");
    }
}

void WindowSave(benchmark::State& state) {
    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped(prompts);
    auto window = OpenWindow();
    for (auto _ : state) {
        // A file answer and a Yes are queued afresh each round, so each Save has its own.
        prompts.answerFile(Files().savePath, 1);
        prompts.answer(platform::PromptAnswer::Yes);
        if (!window->Save())
            state.SkipWithError("save");
    }
}

// main's ratio list looks benchmarks up by these names; a name that misses prints no ratio line.
BENCHMARK(ModelSave)->Name("floor_model_save")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFindLoop)->Name("floor_plain_find_loop")->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowOpenAndList)->Name("reseditor_open_and_list")->Unit(benchmark::kMillisecond);
BENCHMARK(WindowOpenAndListUnpainted)
    ->Name("reseditor_open_and_list_unpainted")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WindowFindLastText)->Name("reseditor_find_last_text")->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowSave)->Name("reseditor_save")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Overwrite flag 0 keeps a platform already set in the environment; otherwise Qt runs
    // offscreen, with no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    mdlZorvConst::InitArrays();
    // Its window does more than its floor (see ShortRounds).
    return RunBenchmarks(argc, argv,
                         {SideBySideOverFloor("reseditor_open_and_list_unpainted", 0),
                          TimeOverFloor("reseditor_save", "floor_model_save", 0),
                          SideBySideOverFloor("reseditor_open_and_list", 2),
                          TimeOverFloor("reseditor_find_last_text", "floor_plain_find_loop", 2)},
                         ShortRounds);
}
