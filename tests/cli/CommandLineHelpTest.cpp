#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/base/ProgramVersion.h"
#include "core/design/AnimationKinds.h"
#include "core/design/DesignSettings.h"
#include "tests/support/CliTestSupport.h"

namespace plaxon::test {
namespace {

// --help cut at its headings ("Table options:"), each group's text by its heading.
std::map<std::string, std::string> helpGroups() {
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    std::map<std::string, std::string> groups;
    std::string heading;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == ':' && line.front() != ' ')
            heading = line.substr(0, line.size() - 1);
        else if (!heading.empty())
            groups[heading] += line + "\n";
    }
    return groups;
}

// The entry of `option` in a group's text, its description's lines joined; empty when absent.
std::string entry(const std::string& group, const std::string& option) {
    const std::regex start("(^|\\n)  (" + std::regex_replace(option, std::regex("[|+.]"), "\\$&") +
                           ")( [^\\n]*)?\\n((?:                              [^\\n]*\\n)*)");
    std::smatch match;
    if (!std::regex_search(group, match, start))
        return "";
    std::string text = match[3].str() + " " + match[4].str();
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    return text;
}

TEST(CommandLineHelp, VersionIsTheBuildsVersion) {
    const CliRun run = runCli({"--version"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "plaxon-cli " + std::string(programVersion()) + "\n");
    EXPECT_TRUE(std::regex_match(std::string(programVersion()), std::regex("[0-9]+(\\.[0-9]+)+")));
}

struct HelpCase {
    const char* group;
    const char* option;
    const char* says;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.group << " " << c.option;
}

class HelpEntry : public testing::TestWithParam<HelpCase> {};

// Each group lists its options with their range and the default of that group's kind.
TEST_P(HelpEntry, CarriesRangeAndDefault) {
    const HelpCase& c = GetParam();
    const auto groups = helpGroups();
    ASSERT_TRUE(groups.count(c.group)) << c.group;
    EXPECT_NE(entry(groups.at(c.group), c.option).find(c.says), std::string::npos)
        << c.option << ": " << entry(groups.at(c.group), c.option);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, HelpEntry,
    testing::Values(
        HelpCase{"Table options", "--table-width N", "at least 2; default 450"},
        HelpCase{"Table options", "--cell-color COLOR", "#rrggbb or a colour name; default White"},
        HelpCase{"Table options", "--hide-cells", "checked by default"},
        HelpCase{"Moving Stripes options (--animation moving-stripes)", "--stripes N",
                 "1 to 5; default 1"},
        HelpCase{"Moving Stripes options (--animation moving-stripes)", "--background-stripes",
                 "unchecked by default"},
        HelpCase{"Moving Stripes options (--animation moving-stripes)", "--tile", "tiles"},
        HelpCase{"Rotating Stripes options (--animation rotating-stripes)", "--fit-to-cell",
                 "cell"},
        HelpCase{"Blinking Clouds options (--animation blinking-clouds)", "--seed N",
                 "0 to 4294967295; default the time"},
        HelpCase{"Dynamic Picture options (--animation dynamic-picture)", "--speed N",
                 "at least 1; default 30"},
        HelpCase{"Cell pattern options", "--pattern-margin N",
                 "default 0 for rect, 2 for roundrect"},
        HelpCase{"Output options", "-q, --quiet", "standard error"},
        HelpCase{"Output options", "--version", "version"},
        HelpCase{"Exit status", "2", "The request is wrong"},
        HelpCase{"Exit status", "128 + N", "Signal N"}));

// Every animation setting is in the group of every kind it applies to, with that kind's
// default, and in no other kind's group.
TEST(CommandLineHelp, EachKindListsExactlyItsSettings) {
    const auto groups = helpGroups();
    for (const AnimationKind kind : animationKinds()) {
        const std::string heading = std::string(kindTitle(kind)) + " options (--animation " +
                                    std::string(kindName(kind)) + ")";
        ASSERT_TRUE(groups.count(heading)) << heading;
        const std::string& group = groups.at(heading);
        const Design design = defaultDesign(kind);
        for (const DesignSetting& setting : designSettings()) {
            if (setting.section != SettingSection::Animation)
                continue;
            const std::string text = entry(group, std::string(setting.option));
            EXPECT_EQ(!text.empty(), setting.appliesTo(kind)) << heading << " " << setting.option;
            const SettingValue value = setting.get(design);
            const auto* number = std::get_if<std::int64_t>(&value);
            if (setting.appliesTo(kind) && number && setting.type == SettingType::Number) {
                EXPECT_NE(text.find("default " + std::to_string(*number)), std::string::npos)
                    << heading << " " << setting.option << ": " << text;
            }
        }
    }
}

std::string completionScript() {
    const CliRun run = runCli({"--completion", "bash"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
}

// The completion is made from the same options as the help, so neither can miss one.
TEST(BashCompletion, OffersEveryOptionOfTheHelp) {
    const std::string script = completionScript();
    const std::regex offered("compgen -W '(--[^']*)'");
    std::smatch words;
    ASSERT_TRUE(std::regex_search(script, words, offered)) << script;
    std::set<std::string> names;
    std::istringstream list(words[1].str());
    for (std::string name; list >> name;)
        names.insert(name);

    const CliRun help = runCli({"--help"});
    const std::regex option("\\n  (?:-[a-z], )?(--[a-z0-9-]+)");
    int listed = 0;
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
         it != std::sregex_iterator(); ++it, ++listed) {
        EXPECT_TRUE(names.count((*it)[1].str())) << (*it)[1].str() << " is not completed";
    }
    EXPECT_GT(listed, 50);
    EXPECT_TRUE(names.count("-q"));
}

struct CompletionCase {
    const char* name;
    std::vector<std::string> words;  // the command line, the last word being completed
    std::string replies;             // COMPREPLY joined by spaces
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class BashCompletes : public testing::TestWithParam<CompletionCase> {};

// The script loads in bash, registers itself for plaxon-cli, and completes as a user expects.
TEST_P(BashCompletes, TheWordBeingTyped) {
    if (access("/bin/bash", X_OK) != 0)
        GTEST_SKIP() << "no bash";
    const CompletionCase& c = GetParam();
    const TestDir folder;
    std::ofstream(folder.file("completion")) << completionScript();
    std::string words;
    for (const std::string& word : c.words)
        words += " '" + word + "'";
    std::ofstream(folder.file("probe.sh"))
        << "source '" << folder.file("completion") << "'\n"
        << "complete -p plaxon-cli >/dev/null || exit 3\n"
        << "COMP_WORDS=(" << words << ")\n"
        << "COMP_CWORD=" << c.words.size() - 1 << "\n"
        << "_plaxon_cli\n"
        << "echo \"${COMPREPLY[*]}\" >'" << folder.file("replies") << "'\n";
    ASSERT_EQ(std::system(("cd '" + folder.path().string() + "' && /bin/bash probe.sh").c_str()),
              0);
    EXPECT_EQ(readFile(folder.file("replies")), c.replies + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Words, BashCompletes,
    testing::Values(
        CompletionCase{
            "OptionName", {"plaxon-cli", "--backg"}, "--background-stripes --background-color"},
        CompletionCase{"Kind", {"plaxon-cli", "--animation", "flo"}, "flowing-clouds"},
        CompletionCase{"ColourName", {"plaxon-cli", "--stripe-color3", "Bl"}, "Black Blue"},
        CompletionCase{"Pattern", {"plaxon-cli", "--cell-pattern", "round"}, "roundrect"},
        CompletionCase{"ProgramsBitmap", {"plaxon-cli", "--cell-pattern", "ci"}, "circle"},
        CompletionCase{"NoWordsForANumber", {"plaxon-cli", "--rows", ""}, ""},
        CompletionCase{"File", {"plaxon-cli", "--design", "prob"}, "probe.sh"}),
    [](const testing::TestParamInfo<CompletionCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace plaxon::test
