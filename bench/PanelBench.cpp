// panel-bench: the Table Properties panel's path from a keystroke to the page on disk, for
// the default table: one clamping setter, then the page written to its working path, unsynced as
// the panel writes it. Prints
// one JSON object with the median, 95th percentile and worst time per keystroke in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/table/PageWriter.h"
#include "core/table/TableModel.h"

namespace {

// Times `keystroke` over kKeystrokes calls; sorted milliseconds.
template <class Keystroke>
std::vector<double> timed(Keystroke&& keystroke) {
    constexpr int kKeystrokes = 500;
    std::vector<double> times;
    times.reserve(kKeystrokes);
    for (int i = 0; i < kKeystrokes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!keystroke(i)) {
            return {};
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    return times;
}

double at(const std::vector<double>& times, double fraction) {
    return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: panel-bench FOLDER\n";
        return 2;
    }
    const std::string page = (std::filesystem::path(argv[1]) / "Table1.htm").string();
    plaxon::TableModel model;
    // Typing in the width field: 4, 45, 450, then again.
    const int typed[] = {4, 45, 450};
    const std::vector<double> written = timed([&](int i) {
        model.setTableWidth(typed[i % 3]);
        return model.writePage(page, "", plaxon::Durability::Unsynced).isOk();
    });
    // The same without the disk: the page's text alone, to show what the file costs.
    const std::vector<double> text = timed([&](int i) {
        model.setTableWidth(typed[i % 3]);
        return plaxon::pageText(model, "Table1").isOk();
    });
    if (written.empty() || text.empty()) {
        std::cerr << "panel-bench: cannot write " << page << "\n";
        return 1;
    }
    std::printf(
        "{\"keystrokes\": %zu, \"medianMs\": %.4f, \"p95Ms\": %.4f, \"maxMs\": %.4f, "
        "\"textMedianMs\": %.4f, \"textP95Ms\": %.4f}\n",
        written.size(), at(written, 0.5), at(written, 0.95), written.back(), at(text, 0.5),
        at(text, 0.95));
    return 0;
}
