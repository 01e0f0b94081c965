/*
 * Checks that text is read as an int without ever reporting an error: leading blanks are skipped,
 * a sign may follow, and reading stops at the first character that is not a digit. Text without a
 * leading number gives 0, and values outside the int range are held at its ends.
 */
#include "core/base/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

namespace plaxon {
namespace {

struct NumberCase {
    const char* text;
    int value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "{text " << testing::PrintToString(c.text) << ", value " << c.value << "}";
}

class ParseNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumber, ReadsLikeTheFields) {
    EXPECT_EQ(parseNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// A sign counts only directly before a digit, so "- 5" gives 0. 2147483648 is one above INT_MAX
// and stays at INT_MAX, while -2147483648 is INT_MIN itself and still fits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumber,
    testing::Values(NumberCase{"", 0}, NumberCase{"450", 450}, NumberCase{"12abc", 12},
                    NumberCase{"abc", 0}, NumberCase{"-30", -30}, NumberCase{"+7", 7},
                    NumberCase{"  42", 42}, NumberCase{"\t-5x", -5}, NumberCase{"- 5", 0},
                    NumberCase{"4 5", 4}, NumberCase{"2147483647", INT_MAX},
                    NumberCase{"2147483648", INT_MAX}, NumberCase{"99999999999999999999", INT_MAX},
                    NumberCase{"-2147483648", INT_MIN}, NumberCase{"-99999999999999", INT_MIN},
                    NumberCase{"007", 7}));

}  // namespace
}  // namespace plaxon
