// A cell pattern bitmap of any bytes on a small table of fuzzed geometry: loaded as the cell
// pattern chooser loads it, stretched into every cell, written as the cell pattern file or cut
// into a short animation's frames.
//
// Input: the bitmap file's bytes, then six bytes of table geometry and switches at the end
// (FuzzedDataProvider takes numbers from the end).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/anim/stripes/MovingStripesGen.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/save/AnimationSave.h"
#include "core/save/CellPatternSave.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plaxon;
    static const fuzz::FuzzFolder folder;
    FuzzedDataProvider input(data, size);
    MovingStripesGen gen;
    gen.setTableWidth(input.ConsumeIntegralInRange(-2, 120));
    gen.setTableHeight(input.ConsumeIntegralInRange(-2, 120));
    gen.setBorder(input.ConsumeIntegralInRange(-2, 40));
    gen.setRows(input.ConsumeIntegralInRange(-1, 12));
    gen.setColumns(input.ConsumeIntegralInRange(-1, 12));
    const std::uint8_t switches = input.ConsumeIntegral<std::uint8_t>();
    gen.setMaskFlag((switches & 1) != 0);
    gen.setCellColor(makeRgb(switches, 0x80, 0x40));
    gen.setCellPatternPath(folder.file("cell.gif"));
    gen.setAnimationPath(folder.file("animation.gif"));
    const std::vector<std::uint8_t> bitmap = input.ConsumeRemainingBytes<std::uint8_t>();
    const std::string path = folder.write("pattern.bmp", bitmap.data(), bitmap.size());
    if (!fuzz::decodesWithinBudget(path)) {
        return 0;
    }

    MaskBuilder builder(gen);
    (void)builder.loadPatternBitmap(path);
    if (!builder.buildFromBitmap() || !writeCellPatternFile(gen) || !gen.maskFlag()) {
        return 0;
    }
    // The mask cuts every frame of the table-sized animation the Cell Pattern command asks for.
    gen.setWidth(gen.tableWidth());
    gen.setHeight(gen.tableHeight());
    gen.setSpeed(200);
    (void)saveAnimation(gen);
    return 0;
}
