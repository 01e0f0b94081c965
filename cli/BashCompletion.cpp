#include "cli/BashCompletion.h"

#include <CLI/CLI.hpp>

#include <map>
#include <string_view>

#include "cli/CommandLineOptions.h"
#include "core/base/Color.h"
#include "core/cellpattern/CellPatternChoice.h"
#include "core/design/AnimationKinds.h"

namespace plaxon {

namespace {

std::string joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : std::string(separator)) + word;
    return text;
}

std::string wordsOf(std::string_view valueType, const std::vector<std::string>& patternNames) {
    std::vector<std::string> words;
    if (valueType == kKindValue) {
        for (const AnimationKind kind : animationKinds())
            words.emplace_back(kindName(kind));
    } else if (valueType == kColorValue) {
        for (int i = kCustomColorItem + 1; i < kColorItemCount; ++i)
            words.emplace_back(colorItem(ColorList::Page, i).name);
    } else if (valueType == kPatternValue) {
        words = {std::string(kRectanglePattern), std::string(kRoundRectPattern)};
        words.insert(words.end(), patternNames.begin(), patternNames.end());
    } else if (valueType.find('|') != std::string_view::npos) {
        // A choice names its words: "gif|webp".
        std::size_t start = 0;
        for (std::size_t bar = valueType.find('|'); bar != std::string_view::npos;
             start = bar + 1, bar = valueType.find('|', start))
            words.emplace_back(valueType.substr(start, bar - start));
        words.emplace_back(valueType.substr(start));
    }
    return joined(words, " ");
}

// What bash offers after an option that takes a value of `valueType`; nothing for a number.
std::string completionOf(std::string_view valueType, const std::vector<std::string>& patternNames) {
    const std::string words = wordsOf(valueType, patternNames);
    if (valueType == kFileValue)
        return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))";
    if (valueType == kFolderValue)
        return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\"))";
    if (valueType == kPatternValue) {
        return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -W '" + words +
               "' -- \"$cur\") $(compgen -f -X '!*.[bB][mM][pP]' -- \"$cur\") $(compgen -d -- "
               "\"$cur\"))";
    }
    if (!words.empty())
        return "COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\"))";
    return "COMPREPLY=()";
}

}  // namespace

std::string bashCompletion(const CLI::App& app, const std::vector<std::string>& patternNames) {
    std::vector<std::string> names;
    // Options taking a value, by what their value is.
    std::map<std::string, std::vector<std::string>> byValue;
    for (const CLI::Option* option : app.get_options()) {
        if (!option->nonpositional())
            continue;
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
        if (option->get_expected_min() > 0) {
            for (const std::string& name : option->get_lnames())
                byValue[option->get_type_name()].push_back("--" + name);
        }
    }
    std::string script =
        "# bash completion for plaxon-cli, made from its options by `plaxon-cli --completion "
        "bash`\n"
        "_plaxon_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
        "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
        "    case $prev in\n";
    for (const auto& [valueType, options] : byValue) {
        script += "        " + joined(options, "|") + ")\n            " +
                  completionOf(valueType, patternNames) + "\n            return ;;\n";
    }
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W '" +
        joined(names, " ") +
        "' -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "}\n"
        "complete -F _plaxon_cli plaxon-cli\n";
    return script;
}

}  // namespace plaxon
