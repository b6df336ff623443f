/*
 * Checks how a set of named faces answers a requested weight, refuses to be empty and compares
 * with another set.
 */
#include "UIKitText/FontFaceSelection.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "UIKitText/FontFaceSelectionInvariantError.h"

namespace quorla::uikit_text {
namespace {

TEST(FontFaceSelectionTest, NearestWeightWinsAndTheLighterOfTwoEquallyNear) {
    const FontFaceSelection selection({{400, "A"}, {700, "B"}}, false);
    struct WeightRow {
        int weight;
        std::string expected;
    };
    // The midpoint of 400 and 700 is 550: there both are 150 away and the lighter A wins, while
    // 551 is 151 from A and 149 from B. The INT_MIN and INT_MAX rows need a distance wider than
    // int, since 400 - INT_MIN does not fit in one.
    const std::vector<WeightRow> rows = {
        {100, "A"}, {400, "A"}, {549, "A"}, {550, "A"},     {551, "B"},
        {600, "B"}, {700, "B"}, {900, "B"}, {INT_MIN, "A"}, {INT_MAX, "B"},
    };
    for (const WeightRow& row : rows) {
        EXPECT_EQ(selection.postScriptName(row.weight), row.expected) << row.weight;
    }
}

TEST(FontFaceSelectionTest, OneFaceAnswersEveryWeight) {
    const FontFaceSelection selection({{400, "A"}}, true);

    for (const int weight : {100, 399, 400, 401, 900}) {
        EXPECT_EQ(selection.postScriptName(weight), "A") << weight;
    }
}

TEST(FontFaceSelectionTest, EmptyMapIsAnInvariantError) {
    try {
        const FontFaceSelection selection({}, false);
        // Reached only when the constructor does not throw.
        FAIL() << "built a selection without faces";
    } catch (const FontFaceSelectionInvariantError& error) {
        EXPECT_EQ(error.errorCase(), FontFaceSelectionInvariantError::Case::emptyNamesByWeight);
        EXPECT_STREQ(error.what(), "emptyNamesByWeight");
    }
}

TEST(FontFaceSelectionTest, EqualWhenNamesAndVariabilityAreEqual) {
    const FontFaceSelection selection({{400, "A"}, {700, "B"}}, false);

    // Each unequal case differs in one thing alone: the variable flag, a name, then a weight.
    EXPECT_EQ(selection, FontFaceSelection({{400, "A"}, {700, "B"}}, false));
    EXPECT_NE(selection, FontFaceSelection({{400, "A"}, {700, "B"}}, true));
    EXPECT_NE(selection, FontFaceSelection({{400, "A"}, {700, "C"}}, false));
    EXPECT_NE(selection, FontFaceSelection({{400, "A"}, {600, "B"}}, false));
}

}  // namespace
}  // namespace quorla::uikit_text
