/*
 * Checks two helpers for JSON that may be huge: one scans raw text for nesting beyond a limit, the
 * other writes a value cut to a number of characters. The depth cases run against a limit of 3.
 * The quoting cases go from values that fit whole to ones that must end in dots.
 */
#include "core/design/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace plaxon {
namespace {

std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct DepthCase {
    const char* name;
    std::string text;
    // Offset of the first bracket that goes past the limit, or nullopt when none does.
    std::optional<std::size_t> tooDeepAt;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class NestingDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(NestingDepth, IsFoundBeforeParsing) {
    const DepthCase& c = GetParam();
    EXPECT_EQ(nestedTooDeepAt(c.text, 3), c.tooDeepAt);
}

// In nested(4) the brackets at offsets 0 to 2 use up the limit, so offset 3 is reported; four
// stray closers in front shift that to 7 and must not push the depth below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, NestingDepth,
    testing::Values(DepthCase{"AtTheLimit", nested(3), std::nullopt},
                    DepthCase{"OneDeeper", nested(4), 3},
                    DepthCase{"ObjectsCountToo", R"({"a":{"b":{"c":{}}}})", 15},
                    DepthCase{"SiblingsDoNotAddUp", "[[1],[2],[3],[[4]]]", std::nullopt},
                    DepthCase{"BracketsInTextDoNotCount", R"(["[[[[{{{{", "\"[[[["])",
                              std::nullopt},
                    DepthCase{"FarTooDeep", nested(80000), 3},
                    DepthCase{"StrayClosingBrackets", "]]]]" + nested(4), 7}),
    [](const testing::TestParamInfo<DepthCase>& param) { return std::string(param.param.name); });

TEST(QuotedJson, ShortValuesAreQuotedWhole) {
    EXPECT_EQ(quotedJson(2.5), "2.5");
    EXPECT_EQ(quotedJson("yes"), "\"yes\"");
    EXPECT_EQ(quotedJson(nlohmann::json::parse(R"({"a":[1,true,null]})")),
              R"({"a":[1,true,null]})");
}

// However large or deep, only a prefix is written.
TEST(QuotedJson, LongValuesAreCutAfterTheLength) {
    const std::string deep = nested(10000);
    nlohmann::json value = nlohmann::json::parse(deep);
    EXPECT_EQ(quotedJson(value, 8), "[[[[[[[[...");
    // The opening quote counts towards the 4 characters, which leaves room for three x.
    EXPECT_EQ(quotedJson(std::string(100000, 'x'), 4), "\"xxx...");
    EXPECT_EQ(quotedJson(nlohmann::json::parse("[1,2,3,4,5,6,7,8,9]"), 6), "[1,2,3...");
}

}  // namespace
}  // namespace plaxon
