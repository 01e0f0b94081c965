// Draws the program's cell pattern bitmaps and the two shape previews of the cell pattern
// chooser as black-and-white 1-bit BMP files.
//
//     plaxon-make-patterns <pattern folder> <preview folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/image/BmpWriter.h"

namespace {

using plaxon::BmpImage;

// Black is index 0 and white index 1, as the mask builders read them: black pixels are where
// the animation shows through.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 1;

constexpr int kPatternSide = 128;
constexpr int kPreviewWidth = 224;
constexpr int kPreviewHeight = 158;
constexpr int kSamples = 4;  // per pixel and axis; a pixel is black when most samples are

// Whether a point lies in the shape; pattern shapes take u and v from -1 to 1, v upwards.
using Shape = std::function<bool(double u, double v)>;

BmpImage draw(int width, int height, const std::function<bool(double x, double y)>& inside) {
    BmpImage image{width, height, {}, {plaxon::kBlack, plaxon::kWhite}};
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
                }
            }
            image.pixels.push_back(2 * hits >= kSamples * kSamples ? kBlack : kWhite);
        }
    }
    return image;
}

BmpImage drawPattern(const Shape& shape) {
    constexpr double half = kPatternSide / 2.0;
    return draw(kPatternSide, kPatternSide,
                [&](double x, double y) { return shape((x - half) / half, (half - y) / half); });
}

bool inPolygon(const std::vector<std::pair<double, double>>& corners, double u, double v) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [ui, vi] = corners[i];
        const auto [uj, vj] = corners[j];
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<std::pair<double, double>> starCorners() {
    constexpr double outer = 0.97;
    constexpr double inner = outer * 0.382;           // the classic five-pointed star's proportion
    constexpr double drop = outer * (1 - 0.809) / 2;  // centres the star's height
    std::vector<std::pair<double, double>> corners;
    for (int k = 0; k < 10; ++k) {
        const double angle = std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double radius = k % 2 == 0 ? outer : inner;
        corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - drop);
    }
    return corners;
}

bool inHeart(double u, double v) {
    // The curve (x² + y² − 1)³ = x² y³, which spans y from -1 to about 1.25.
    const double x = u * 1.3;
    const double y = v * 1.3 + 0.125;
    const double r = x * x + y * y - 1;
    return r * r * r - x * x * y * y * y <= 0;
}

bool inDots(double u, double v) {
    // Three rows of three dots.
    const auto nearest = [](double t) { return std::round(t * 1.5) / 1.5; };
    const double du = u - nearest(u);
    const double dv = v - nearest(v);
    return du * du + dv * dv <= 0.24 * 0.24;
}

// A box from (left, top) to (right, bottom), exclusive, with corners rounded by `radius`.
bool inRoundedBox(double x, double y, double left, double top, double right, double bottom,
                  double radius) {
    if (x < left || x >= right || y < top || y >= bottom) {
        return false;
    }
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

constexpr int kOutline = 4;

// A 4-pixel outline whose outer edge runs from (left, top) to (right, bottom).
BmpImage drawOutline(double left, double top, double right, double bottom, double radius) {
    return draw(kPreviewWidth, kPreviewHeight, [=](double x, double y) {
        return inRoundedBox(x, y, left, top, right, bottom, radius) &&
               !inRoundedBox(x, y, left + kOutline, top + kOutline, right - kOutline,
                             bottom - kOutline, std::max(0.0, radius - kOutline));
    });
}

bool save(const std::filesystem::path& path, const BmpImage& image) {
    const plaxon::Status written = plaxon::writeBmp(path.string(), image, 1);
    if (!written) {
        std::fprintf(stderr, "plaxon-make-patterns: %s\n", written.message().c_str());
    }
    return written.isOk();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plaxon-make-patterns <pattern folder> <preview folder>\n");
        return 2;
    }
    const std::filesystem::path patterns = argv[1];
    const std::filesystem::path previews = argv[2];
    std::error_code error;
    std::filesystem::create_directories(patterns, error);
    std::filesystem::create_directories(previews, error);

    const std::vector<std::pair<std::string, Shape>> shapes = {
        {"Circle", [](double u, double v) { return u * u + v * v <= 0.92 * 0.92; }},
        {"Cross",
         [](double u, double v) {
             return (std::abs(u) <= 0.3 && std::abs(v) <= 0.92) ||
                    (std::abs(v) <= 0.3 && std::abs(u) <= 0.92);
         }},
        {"Diamond", [](double u, double v) { return std::abs(u) + std::abs(v) <= 0.95; }},
        {"Dots", inDots},
        {"Heart", inHeart},
        {"Ring",
         [](double u, double v) {
             const double r = u * u + v * v;
             return r <= 0.92 * 0.92 && r >= 0.55 * 0.55;
         }},
        {"Star",
         [corners = starCorners()](double u, double v) { return inPolygon(corners, u, v); }},
    };
    bool ok = true;
    for (const auto& [name, shape] : shapes) {
        ok = save(patterns / (name + ".bmp"), drawPattern(shape)) && ok;
    }
    ok = save(previews / "rectangle.bmp", drawOutline(4, 4, 218, 152, 0)) && ok;
    ok = save(previews / "rounded-rectangle.bmp", drawOutline(2, 3, 221, 153, 40)) && ok;
    return ok ? 0 : 1;
}
