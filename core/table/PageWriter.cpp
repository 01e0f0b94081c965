#include "core/table/PageWriter.h"

#include "core/base/Color.h"
#include "core/base/Motion.h"
#include "core/files/AtomicFile.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

constexpr std::string_view kHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\n"
    "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n<head>\n<title>Plaxon</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
    "<style type=\"text/css\">\n<!--\nbody {\n\tbackground-color: ";

// The class of the table whose picture the page moves, and the name of its keyframes.
constexpr std::string_view kMotionName = "plaxon-motion";

constexpr std::string_view kTableAttributes =
    "\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" background=\"";

// A keyframe's place in the loop, in ten-thousandths of a percent, for frame `index` of
// `count`: just before the frame's start time, so a browser rounding the time never shows the
// frame before it at that moment.
long long keyframePlace(int index, int count) {
    const long long exact = static_cast<long long>(index) * 1'000'000;
    return index == 0 ? 0 : (exact - 1) / count;
}

std::string percentText(long long place) {
    std::string text = std::to_string(place / 10'000);
    const long long fraction = place % 10'000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text + "%";
}

std::string positionRule(Point offset) {
    return "{ background-position: " + std::to_string(offset.x) + "px " + std::to_string(offset.y) +
           "px; }\n";
}

// The style that moves the table's picture: every frame's offset from its start time on, or a
// slide from the first offset to where the loop meets it again; looping forever.
std::string motionStyle(const CssMotion& motion) {
    const int count = static_cast<int>(motion.offsets.size());
    std::string style =
        "<style type=\"text/css\">\n<!--\n@keyframes " + std::string(kMotionName) + " {\n";
    if (motion.timing == MotionTiming::Smooth) {
        style += "0% " + positionRule(motion.offsets.front());
        style += "100% " + positionRule(motion.loopEnd);
    } else {
        for (int k = 0; k < count; ++k)
            style += percentText(keyframePlace(k, count)) + " " +
                     positionRule(motion.offsets[static_cast<std::size_t>(k)]);
        style += "100% " + positionRule(motion.offsets.front());
    }
    const long long loop = static_cast<long long>(motion.frameMilliseconds) * count;
    style += "}\ntable." + std::string(kMotionName) +
             " {\n\tanimation: " + std::string(kMotionName) + " " + std::to_string(loop) + "ms " +
             (motion.timing == MotionTiming::Smooth ? "linear" : "step-end") +
             " infinite;\n}\n-->\n</style>\n";
    return style;
}

// False when `stopped` asked to stop before every row was written.
bool appendCellGrid(std::string& page, const TableModel& model, const StopCheck& stopped) {
    const std::string cellColor = colorText(model.cellColor());
    page += "<table width=\"";
    page += std::to_string(model.tableWidth());
    page += "\" height=\"";
    page += std::to_string(model.tableHeight());
    page += "\" border=\"0\" cellpadding=\"0\" cellspacing=\"";
    page += std::to_string(model.border());
    page += "\">\n";
    const std::string cell = "<td bgcolor=\"" + cellColor + "\">&nbsp;</td>\n";
    for (int row = 0; row < model.rows(); ++row) {
        if (stopRequested(stopped))
            return false;
        page += "<tr>\n";
        for (int column = 0; column < model.columns(); ++column)
            page += cell;
        page += "</tr>";
    }
    page += "\n</table>\n";
    return true;
}

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

std::string imageStem(std::string_view pagePath, std::string_view baseName) {
    if (!baseName.empty())
        return std::string(baseName);
    const auto dot = pagePath.rfind('.');
    const auto slash = pagePath.rfind('/');
    const long long d = dot == std::string_view::npos ? -1 : static_cast<long long>(dot);
    const long long s = slash == std::string_view::npos ? -1 : static_cast<long long>(slash);
    const long long length = d - s - 1;
    if (length <= 0)
        return {};
    return std::string(
        pagePath.substr(static_cast<std::size_t>(s + 1), static_cast<std::size_t>(length)));
}

std::string encodeFileNameForUrl(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::int64_t drawnCells(const TableModel& model) {
    return model.showCells() ? std::int64_t{model.rows()} * std::int64_t{model.columns()} : 0;
}

Status checkPageCells(const TableModel& model) {
    if (drawnCells(model) > kMaxPageCells) {
        return requestError(
            "The table has too many cells to write: " + std::to_string(model.rows()) + " rows by " +
            std::to_string(model.columns()) + " columns (at most " + std::to_string(kMaxPageCells) +
            " cells)");
    }
    return Status::ok();
}

Result<std::string> pageText(const TableModel& model, std::string_view stem,
                             const StopCheck& stopped) {
    if (Status fits = checkPageCells(model); !fits)
        return fits.error();
    const std::string width = std::to_string(model.tableWidth());
    const std::string height = std::to_string(model.tableHeight());
    const std::string extension(formatExtension(model.imageFormat()));
    const std::string animation =
        encodeFileNameForUrl(std::string(stem) + std::string(model.animationExtension()));

    std::string page(kHead);
    page += colorText(model.pageColor());
    page += ";\n}\n-->\n</style>\n";
    // A motion without frames moves nothing: the picture stays put.
    const bool moves = model.motion() && !model.motion()->offsets.empty();
    if (moves)
        page += motionStyle(*model.motion());
    page += "</head>\n<body>\n<table ";
    if (moves)
        page += "class=\"" + std::string(kMotionName) + "\" ";
    page += "width=\"";
    page += width;
    page += "\" height=\"";
    page += height;
    page += kTableAttributes;
    page += animation;
    page += "\" bgcolor=\"";
    page += colorText(model.cellColor());
    if (!model.hasCellPattern()) {
        page += "\">\n<tr>\n<td>";
        if (model.showCells() && !appendCellGrid(page, model, stopped))
            return stoppedError();
        page += "</td>\n</tr>\n</table>\n</body>\n</html>\n";
        return page;
    }
    page += "\">\n<tr>\n<td>\n<table width=\"";
    page += width;
    page += "\" height=\"";
    page += height;
    page += kTableAttributes;
    page += encodeFileNameForUrl(std::string(stem) + "-cell" + extension);
    page += "\">\n<tr>\n<td>\n";
    if (model.showCells() && !appendCellGrid(page, model, stopped))
        return stoppedError();
    page += "</td>\n</tr>\n</table>\n</td>\n</tr>\n</table>\n</body>\n</html>\n";
    return page;
}

Result<AtomicFile> writePageTemporary(const TableModel& model, const std::string& pagePath,
                                      const std::string& baseName, const StopCheck& stopped) {
    const auto text = pageText(model, imageStem(pagePath, baseName), stopped);
    if (!text)
        return text.error();
    return writeTemporary(pagePath, withCrLf(text.value()));
}

Status writePage(const TableModel& model, const std::string& pagePath, const std::string& baseName,
                 Durability durability) {
    const auto text = pageText(model, imageStem(pagePath, baseName));
    if (!text)
        return text.status();
    return writeFileAtomically(pagePath, withCrLf(text.value()), durability);
}

}  // namespace plaxon
