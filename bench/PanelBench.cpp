// panel-bench: the Table Properties panel's path from a keystroke to the page on disk, for
// the default table: one clamping setter, then the page written to its working path. Prints
// one JSON object with the median, 95th percentile and worst time per keystroke in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "table/TableModel.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: panel-bench FOLDER\n";
        return 2;
    }
    const std::string page = (std::filesystem::path(argv[1]) / "Table1.htm").string();
    plaxon::TableModel model;
    constexpr int kKeystrokes = 500;
    std::vector<double> times;
    times.reserve(kKeystrokes);
    for (int i = 0; i < kKeystrokes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Typing in the width field: 4, 45, 450, then again.
        const int typed[] = {4, 45, 450};
        model.setTableWidth(typed[i % 3]);
        if (!model.writePage(page, "")) {
            std::cerr << "panel-bench: cannot write " << page << "\n";
            return 1;
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double fraction) {
        return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))];
    };
    std::printf("{\"keystrokes\": %d, \"medianMs\": %.4f, \"p95Ms\": %.4f, \"maxMs\": %.4f}\n",
                kKeystrokes, at(0.5), at(0.95), times.back());
    return 0;
}
