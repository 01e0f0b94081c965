/*
 * Codes and decodes 8-bit pictures as BI_RLE8 data, whose rows run from the bottom up while the
 * pixel buffers run from the top down. The encoder treats each row by itself, as runs and literal
 * blocks, and closes it with a mark. The decoder draws onto the picture it is given, so pixels
 * that the codes skip keep their old value; that is how delta frames work.
 */
#include "core/clips/Rle8.h"

#include <algorithm>
#include <cstddef>

namespace plaxon {

namespace {

constexpr std::size_t kMaxRun = 255;
// Shorter stretches of differing pixels cost less as runs of one than as a literal block.
constexpr std::size_t kMinLiteral = 3;

// `at` must lie inside the row. The result is from 1 to 255, as a run's count is a single byte.
std::size_t runLength(std::span<const std::uint8_t> row, std::size_t at) {
    std::size_t end = at + 1;
    while (end < row.size() && end - at < kMaxRun && row[end] == row[at]) {
        ++end;
    }
    return end - at;
}

// The row 4 4 4 4 1 2 3 becomes 04 04 for the run, then 00 03 01 02 03 00: a literal block of
// three with a pad byte.
void encodeRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < row.size()) {
        const std::size_t run = runLength(row, i);
        if (run >= kMinLiteral) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // Gather differing pixels up to the next worthwhile run.
        std::size_t end = i;
        while (end < row.size() && end - i < kMaxRun) {
            const std::size_t next = runLength(row, end);
            if (next >= kMinLiteral) {
                break;
            }
            // A pair is taken in whole, which could carry the block one pixel past 255, hence the
            // cap.
            end = std::min(end + next, i + kMaxRun);
        }
        const std::size_t count = end - i;
        // Literal blocks of one or two pixels cannot be written at all: after a zero byte, 1 and 2
        // mean end of picture and skip.
        if (count >= kMinLiteral) {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(count));
            out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i),
                       row.begin() + static_cast<std::ptrdiff_t>(end));
            if (count % 2 != 0) {
                out.push_back(0);
            }
        } else {
            for (std::size_t k = i; k < end; ++k) {
                out.push_back(1);
                out.push_back(row[k]);
            }
        }
        i = end;
    }
}

}  // namespace

std::vector<std::uint8_t> encodeRle8(std::span<const std::uint8_t> pixels, int width, int height) {
    std::vector<std::uint8_t> out;
    const auto w = static_cast<std::size_t>(width);
    for (int line = height - 1; line >= 0; --line) {
        encodeRow(pixels.subspan(static_cast<std::size_t>(line) * w, w), out);
        out.push_back(0);
        // 0 0 ends a row; the top row, written last, gets 0 1 instead, which ends the picture.
        out.push_back(line == 0 ? 1 : 0);
    }
    return out;
}

Status decodeRle8(std::span<const std::uint8_t> data, int width, int height,
                  std::vector<std::uint8_t>& pixels) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || pixels.size() != w * h) {
        return Error{"The run-length picture has no valid size."};
    }
    std::size_t x = 0;
    std::size_t line = 0;  // counted from the bottom
    std::size_t at = 0;
    // x never exceeds w, because pixels are put only after this test and skips are checked, so w -
    // x cannot wrap.
    const auto fits = [&](std::size_t count) { return line < h && count <= w - x; };
    const auto put = [&](std::uint8_t value) { pixels[(h - 1 - line) * w + x++] = value; };
    while (at < data.size()) {
        if (data.size() - at < 2) {
            return Error{"The run-length data ends inside a code."};
        }
        const std::uint8_t first = data[at];
        const std::uint8_t second = data[at + 1];
        at += 2;
        if (first > 0) {
            if (!fits(first)) {
                return Error{"A run-length run reaches outside the picture."};
            }
            for (int k = 0; k < first; ++k) {
                put(second);
            }
        } else if (second == 0) {
            x = 0;
            // May step to h after the top row; that is accepted as long as no more pixels follow.
            ++line;
        } else if (second == 1) {
            return Status::ok();
        } else if (second == 2) {
            if (data.size() - at < 2) {
                return Error{"The run-length data ends inside a code."};
            }
            x += data[at];
            line += data[at + 1];
            at += 2;
            // A skip may end exactly at the right or top edge; drawing from there is refused by
            // fits.
            if (x > w || line > h) {
                return Error{"A run-length skip reaches outside the picture."};
            }
        } else {
            const std::size_t count = second;
            // Blocks are padded to an even length: three pixels take four bytes, and the pad byte
            // is passed over without being drawn.
            const std::size_t padded = count + count % 2;
            if (data.size() - at < padded) {
                return Error{"The run-length data ends inside a code."};
            }
            if (!fits(count)) {
                return Error{"A run-length block reaches outside the picture."};
            }
            for (std::size_t k = 0; k < count; ++k) {
                put(data[at + k]);
            }
            at += padded;
        }
    }
    // Data that stops after a whole code without the end mark still gives the picture drawn.
    return Status::ok();
}

}  // namespace plaxon
