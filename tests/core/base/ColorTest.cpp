/*
 * Checks the conversion between colours and their text, and the two lists of named colours. Text
 * is written in one fixed form but read more freely, and a failed parse or lookup gives an empty
 * result instead of a fallback colour. Names are looked up within the list passed in, since the
 * same name can mean different colours.
 */
#include "core/base/Color.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

TEST(Color, TextIsLowercaseRedGreenBlue) {
    EXPECT_EQ(colorText(kWhite), "#ffffff");
    EXPECT_EQ(colorText(makeRgb(0, 128, 255)), "#0080ff");
    EXPECT_EQ(colorText(makeRgb(1, 2, 3)), "#010203");
    // Upper-case digits are accepted on reading, though the output is lower case. The leading #
    // and exactly six hex digits are required.
    EXPECT_EQ(parseColorText("#0080FF"), makeRgb(0, 128, 255));
    EXPECT_FALSE(parseColorText("0080ff"));
    EXPECT_FALSE(parseColorText("#0080fg"));
    EXPECT_FALSE(parseColorText("#0080f"));
}

TEST(Color, ListsDifferOnlyInBlack) {
    for (int i = 0; i < kColorItemCount; ++i) {
        const NamedColor page = colorItem(ColorList::Page, i);
        const NamedColor animation = colorItem(ColorList::Animation, i);
        // Both lists must keep the same order, so that an index names the same entry in either.
        EXPECT_EQ(page.name, animation.name);
        if (page.name == "Black") {
            EXPECT_EQ(page.color, kBlack);
            EXPECT_EQ(animation.color, makeRgb(15, 15, 15));
        } else {
            EXPECT_EQ(page.color, animation.color) << page.name;
        }
    }
    EXPECT_EQ(colorItem(ColorList::Page, 0).name, "Custom...");
    EXPECT_EQ(colorItem(ColorList::Page, 16).name, "Teal");
    EXPECT_EQ(colorItem(ColorList::Page, 10).color, makeRgb(128, 128, 128));
}

TEST(Color, NamesResolveInTheirList) {
    EXPECT_EQ(colorByNameOrText(ColorList::Page, "black"), kBlack);
    EXPECT_EQ(colorByNameOrText(ColorList::Animation, "Black"), makeRgb(15, 15, 15));
    EXPECT_EQ(colorByNameOrText(ColorList::Animation, "Gray"), makeRgb(128, 128, 128));
    EXPECT_EQ(colorByNameOrText(ColorList::Page, "#102030"), makeRgb(0x10, 0x20, 0x30));
    // The first entry is a placeholder without a colour of its own, so looking it up by name has
    // to fail although the list contains it.
    EXPECT_FALSE(colorByNameOrText(ColorList::Page, "Custom..."));
    EXPECT_FALSE(colorByNameOrText(ColorList::Page, "Grey"));
}

}  // namespace
}  // namespace plaxon
