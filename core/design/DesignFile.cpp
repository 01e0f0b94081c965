#include "core/design/DesignFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "core/cellpattern/PatternFolder.h"
#include "core/design/AnimationKinds.h"
#include "core/design/BoundedJson.h"
#include "core/design/DesignSettings.h"
#include "core/design/RepeatedKeys.h"
#include "core/design/SettingJson.h"
#include "core/files/RegularFile.h"

namespace plaxon {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// Far beyond any design; a larger file is something else.
constexpr std::size_t kMaxDesignBytes = 1 << 20;
// A design nests three deep; deeper values are refused before they are parsed.
constexpr int kMaxDesignDepth = 16;

constexpr const char* kSectionKeys[] = {"table", "animation", "cellPattern"};

const char* sectionKey(SettingSection section) {
    return kSectionKeys[static_cast<int>(section)];
}

fs::path folderOf(const std::string& designPath) {
    const fs::path folder = fs::path(designPath).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// `path` relative to the design's folder when it lies inside it, else absolute.
std::string pathForDesign(const std::string& path, const std::string& designPath) {
    if (path.empty())
        return path;
    std::error_code error;
    const fs::path file = fs::absolute(path, error).lexically_normal();
    const fs::path folder = fs::absolute(folderOf(designPath), error).lexically_normal();
    if (error)
        return path;
    const fs::path relative = file.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..")
        return file.string();
    return relative.string();
}

// How the design file names a picture or bitmap: a bitmap of the program's own by its name, a
// file inside the design's folder relative to it, any other by its absolute path.
std::string fileForDesign(const std::string& path, const std::string& designPath,
                          const std::string& programFolder) {
    if (auto name = builtInPatternName(path, patternFolderIn(programFolder)))
        return *name;
    return pathForDesign(path, designPath);
}

ordered_json sectionJson(SettingSection section, const Design& design,
                         const std::string& designPath, const std::string& programFolder) {
    ordered_json object = ordered_json::object();
    if (section == SettingSection::Animation)
        object["kind"] = std::string(kindName(design.kind));
    for (const DesignSetting& setting : designSettings()) {
        if (setting.section != section || !settingApplies(setting, design))
            continue;
        SettingValue value = setting.get(design);
        const bool isFile =
            setting.type == SettingType::Text &&
            (section == SettingSection::Animation || !isShapePattern(std::get<std::string>(value)));
        if (isFile && section == SettingSection::CellPattern)
            value = fileForDesign(std::get<std::string>(value), designPath, programFolder);
        else if (isFile)
            value = pathForDesign(std::get<std::string>(value), designPath);
        object[std::string(setting.key)] = settingJson(value);
    }
    return object;
}

std::string lineOf(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < end; ++i)
        line += text[i] == '\n' ? 1U : 0U;
    return "line " + std::to_string(line);
}

// Where the text quoted in `message` ('...') first appears in `text`, or its end.
std::size_t placeOfQuoted(std::string_view text, std::string_view message) {
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    if (open == std::string_view::npos || close <= open + 1)
        return text.size();
    const std::size_t at = text.find(message.substr(open + 1, close - open - 1));
    return at == std::string_view::npos ? text.size() : at;
}

// The reason in a parse error, without the library's prefix and position.
std::string parseReason(const json::exception& error) {
    const std::string what = error.what();
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos)
        return what.substr(colon + 2);
    const std::size_t prefix = what.find("] ");
    return prefix == std::string::npos ? what : what.substr(prefix + 2);
}

// Where a file the design names is: beside the design first, then as given; nothing when it
// is in neither place. Anything but a regular file (or a link to one) is refused here, where
// the key can be named.
Result<std::optional<std::string>> locateReferencedFile(const std::string& written,
                                                        const std::string& designPath,
                                                        const std::string& key) {
    if (written.empty())
        return Error{key + ": needs a file name"};
    const fs::path given(written);
    std::vector<std::string> places;
    if (given.is_relative())
        places.push_back((folderOf(designPath) / given).string());
    places.push_back(written);
    for (const std::string& place : places) {
        struct stat status {};
        if (::stat(place.c_str(), &status) == 0) {
            if (const std::string reason = notRegularReason(status.st_mode); !reason.empty())
                return Error{key + ": cannot use '" + written + "': " + reason};
            return std::optional<std::string>(place);
        }
        if (errno == ELOOP)
            return Error{key + ": cannot use '" + written + "': " + unreachableReason(ELOOP)};
    }
    return std::optional<std::string>{};
}

class DesignReader {
public:
    DesignReader(const json& root, const std::string& designPath, const DesignReading& reading)
        : root_(root), designPath_(designPath), reading_(reading) {}

    // What was left out of the design read, for the user.
    const std::vector<std::string>& leftOut() const { return leftOut_; }

    Result<Design> read() {
        if (!root_.is_object())
            return Error{"not a Plaxon design: the file holds no JSON object"};
        if (Status header = readHeader(); !header)
            return header.error();
        Design design;
        for (const auto& [key, value] : root_.items()) {
            if (key == "format" || key == "version")
                continue;
            Status read;
            if (key == "table")
                read = readTable(value, design);
            else if (key == "animation")
                read = readAnimation(value, design);
            else if (key == "cellPattern")
                read = readCellPattern(value, design);
            else
                read = Error{shownKey(key) + ": unknown key"};
            if (!read)
                return read.error();
        }
        return design;
    }

private:
    Status readHeader() const {
        const auto format = root_.find("format");
        if (format == root_.end() || *format != kDesignFormat)
            return Error{"format: not a Plaxon design (expected \"format\": \"" +
                         std::string(kDesignFormat) + "\")"};
        const auto version = root_.find("version");
        if (version == root_.end())
            return Error{"version: missing"};
        if (!version->is_number_integer() || *version != kDesignVersion) {
            return Error{"version: version " + quotedJson(*version) +
                         " is not one this program reads (it reads version " +
                         std::to_string(kDesignVersion) + ")"};
        }
        return Status::ok();
    }

    // Sets the settings of `section` that `object` gives, in the table's order.
    static Status readSettings(SettingSection section, const json& object, Design& design,
                               std::string_view skipKey = {}) {
        const std::string prefix = std::string(sectionKey(section)) + ".";
        for (const auto& [key, value] : object.items()) {
            if (key == skipKey)
                continue;
            const DesignSetting* setting = findSetting(section, key);
            if (setting == nullptr)
                return Error{prefix + shownKey(key) + ": unknown key"};
        }
        for (const DesignSetting& setting : designSettings()) {
            if (setting.section != section)
                continue;
            const auto value = object.find(std::string(setting.key));
            if (value == object.end())
                continue;
            const std::string key = prefix + std::string(setting.key);
            if (!settingApplies(setting, design))
                return Error{key + ": " + notApplying(section, design)};
            Result<SettingValue> read = settingFromJson(setting, *value);
            if (!read)
                return Error{key + ": " + read.message()};
            setting.set(design, read.value());
        }
        return Status::ok();
    }

    static std::string notApplying(SettingSection section, const Design& design) {
        if (section == SettingSection::Animation)
            return "does not apply to " + std::string(kindTitle(design.kind));
        return "does not apply to the pattern " + design.cellPattern->pattern;
    }

    static Status needObject(const json& value, const std::string& key) {
        if (!value.is_object())
            return Error{key + ": needs an object of settings"};
        return Status::ok();
    }

    static Status readTable(const json& value, Design& design) {
        if (Status object = needObject(value, "table"); !object)
            return object;
        return readSettings(SettingSection::Table, value, design);
    }

    Status readAnimation(const json& value, Design& design) {
        if (value.is_null())
            return Status::ok();
        if (Status object = needObject(value, "animation"); !object)
            return object;
        const auto kindValue = value.find("kind");
        if (kindValue == value.end() || !kindValue->is_string())
            return Error{"animation.kind: needs the animation's name, such as \"moving-stripes\""};
        const auto kind = kindNamed(kindValue->get<std::string>());
        if (!kind)
            return Error{"animation.kind: unknown animation " + quotedJson(*kindValue)};
        design.kind = *kind;
        design.animation = defaultAnimationSettings(*kind);
        if (Status read = readSettings(SettingSection::Animation, value, design, "kind"); !read)
            return read;
        if (qualityWithoutWebP(design.animation.output))
            return Error{"animation.quality: applies to the format \"webp\" only"};
        if (design.kind != AnimationKind::DynamicPicture)
            return Status::ok();
        Result<std::optional<std::string>> picture = referencedFile(
            design.animation.picture, "animation.picture",
            "the picture of its " + std::string(kindTitle(design.kind)) + " animation");
        if (!picture)
            return picture.status();
        if (picture.value()) {
            design.animation.picture = std::move(*picture.value());
        } else {
            design.kind = AnimationKind::None;
            design.animation = {};
        }
        return Status::ok();
    }

    Status readCellPattern(const json& value, Design& design) {
        if (value.is_null())
            return Status::ok();
        if (Status object = needObject(value, "cellPattern"); !object)
            return object;
        const auto pattern = value.find("pattern");
        if (pattern == value.end() || !pattern->is_string())
            return Error{
                "cellPattern.pattern: needs rect, roundrect, a name such as circle or a "
                "bitmap file"};
        // The pattern decides which measurements it has.
        design.cellPattern = defaultCellPattern(pattern->get<std::string>());
        if (Status read = readSettings(SettingSection::CellPattern, value, design); !read)
            return read;
        std::string& written = design.cellPattern->pattern;
        if (isShapePattern(written))
            return Status::ok();
        if (auto own = builtInPatternFile(written, patternFolderIn(reading_.programFolder))) {
            written = std::move(*own);
            return Status::ok();
        }
        Result<std::optional<std::string>> bitmap =
            referencedFile(written, "cellPattern.pattern", "the cell pattern bitmap");
        if (!bitmap)
            return bitmap.status();
        if (bitmap.value())
            written = std::move(*bitmap.value());
        else
            design.cellPattern.reset();
        return Status::ok();
    }

    // The file `written` names. One that is missing refuses the design, or is left out (nothing)
    // when the reading allows it, named as `what` for the user.
    Result<std::optional<std::string>> referencedFile(const std::string& written,
                                                      const std::string& key,
                                                      const std::string& what) {
        Result<std::optional<std::string>> found = locateReferencedFile(written, designPath_, key);
        if (!found || found.value())
            return found;
        if (!reading_.leaveOutMissingFiles) {
            return Error{key + ": no such file: '" + written +
                         "' (looked for beside the design too)"};
        }
        leftOut_.push_back(what + " '" + written + "'");
        return found;
    }

    const json& root_;
    const std::string& designPath_;
    const DesignReading& reading_;
    std::vector<std::string> leftOut_;
};

}  // namespace

std::string designText(const Design& design, const std::string& designPath,
                       const std::string& programFolder) {
    const auto section = [&](SettingSection which) {
        return sectionJson(which, design, designPath, programFolder);
    };
    ordered_json root;
    root["format"] = kDesignFormat;
    root["version"] = kDesignVersion;
    root["table"] = section(SettingSection::Table);
    root["animation"] =
        design.kind == AnimationKind::None ? ordered_json() : section(SettingSection::Animation);
    root["cellPattern"] =
        design.cellPattern ? section(SettingSection::CellPattern) : ordered_json();
    return root.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

Result<OpenedDesign> parseDesign(std::string_view text, const std::string& designPath,
                                 const DesignReading& reading) {
    if (const auto tooDeep = nestedTooDeepAt(text, kMaxDesignDepth)) {
        return requestError(designPath + ": " + lineOf(text, *tooDeep) +
                            ": values nested more than " + std::to_string(kMaxDesignDepth) +
                            " deep are not a Plaxon design");
    }
    // The library would end the text at a NUL byte, taking what follows for nothing.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return requestError(designPath + ": " + lineOf(text, nul) +
                            ": a NUL byte is not part of a design");
    }
    json root;
    RepeatedKeyWatch repeatedKeys;
    try {
        root = json::parse(text, repeatedKeys.callback());
    } catch (const json::parse_error& error) {
        if (error.byte > text.size()) {
            return requestError(designPath + ": " + lineOf(text, error.byte) +
                                ": the file ends before the design does (is it cut short?)");
        }
        return requestError(designPath + ": " + lineOf(text, error.byte) +
                            ": not valid JSON: " + parseReason(error));
    } catch (const json::out_of_range& error) {
        // A number beyond any floating-point range; the library names it, not its place.
        return requestError(designPath + ": " + lineOf(text, placeOfQuoted(text, error.what())) +
                            ": not valid JSON: " + parseReason(error));
    }
    if (const auto& repeated = repeatedKeys.repeated()) {
        return requestError(designPath + ": " + shownKey(*repeated) +
                            ": given twice (a design gives each key once)");
    }
    DesignReader reader(root, designPath, reading);
    Result<Design> design = reader.read();
    if (!design)
        return requestError(designPath + ": " + design.message());
    return OpenedDesign{std::move(design).value(), reader.leftOut()};
}

Result<Design> parseDesign(std::string_view text, const std::string& designPath,
                           const std::string& programFolder) {
    Result<OpenedDesign> opened = parseDesign(text, designPath, DesignReading{programFolder});
    if (!opened)
        return opened.error();
    return std::move(opened).value().design;
}

Result<OpenedDesign> readDesignFile(const std::string& path, const DesignReading& reading) {
    // A FIFO or device is refused before it is opened, so reading never waits on one.
    Result<RegularFile> file = openRegularFile(path);
    if (!file)
        return requestError(file.message());
    std::FILE* const stream = file->stream.get();
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, got);
        if (text.size() > kMaxDesignBytes)
            return requestError(path + ": too large to be a Plaxon design");
    }
    if (std::ferror(stream))
        return requestError("Cannot read " + path + ": " + std::strerror(errno));
    return parseDesign(text, path, reading);
}

Result<Design> readDesignFile(const std::string& path, const std::string& programFolder) {
    Result<OpenedDesign> opened = readDesignFile(path, DesignReading{programFolder});
    if (!opened)
        return opened.error();
    return std::move(opened).value().design;
}

}  // namespace plaxon
