#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plaxon {

// Chooses, per pixel that did not change, whether a frame writes it clear or in its own colour:
// both show the same, and the choice that continues the string the LZW encoder is matching
// makes the frame smaller. It follows the encoder's string table as the chosen indices build
// it, looking ahead where either index would do, so runs of either kind stay long.
class UnchangedPixelChoice {
public:
    // `shown`: the box's indices as they show; `changes`: the same with the unchanged pixels at
    // `clear` (a pixel of `shown` at `clear` shows through in both). Returns `count` indices of
    // `codeSize` bits (2 to 8) that show what `shown` shows.
    const std::vector<std::uint8_t>& choose(const std::uint8_t* shown, const std::uint8_t* changes,
                                            std::size_t count, int codeSize, std::uint8_t clear);

private:
    // Per string code and next index, the code of the longer string, tagged with the table's
    // generation so that starting the table afresh costs nothing.
    std::uint32_t child(std::uint32_t code, std::uint8_t index) const;
    void learn(std::uint32_t code, std::uint8_t index, std::uint32_t child);
    // How many pixels from `from` on the string `code` goes on matching, each unchanged pixel
    // taken as the pass would take it (`before`: the index just before `from`).
    std::size_t reach(std::uint32_t code, const std::uint8_t* shown, const std::uint8_t* changes,
                      std::size_t from, std::size_t count, std::uint8_t clear, bool followRuns,
                      std::uint8_t before) const;
    // One choice into `out`, writing unchanged pixels clear or, with `followRuns`, continuing
    // the run before them where that is their colour; returns the codes the encoder will write.
    std::size_t pass(const std::uint8_t* shown, const std::uint8_t* changes, std::size_t count,
                     std::uint8_t clear, bool followRuns, std::vector<std::uint8_t>& out);

    std::vector<std::uint32_t> table_;
    std::uint32_t generation_ = 0;
    int symbolBits_ = 0;
    std::vector<std::uint8_t> chosen_;
    std::vector<std::uint8_t> other_;
};

}  // namespace plaxon
