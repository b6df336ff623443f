/*
 * Checks a string wrapper that compares and hashes by canonical equivalence yet stores and codes
 * the text exactly as given. Equality and hash have to agree, or an unordered set would keep two
 * spellings of one text.
 */
#include "Domain/Text/CanonicalText.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace quorla::domain {
namespace {

TEST(CanonicalTextTest, EqualsAndHashesUnderCanonicalEquivalence) {
    const CanonicalText composed{"caf\u00E9"};
    const CanonicalText decomposed{"cafe\u0301"};
    const std::unordered_set<CanonicalText> texts{composed, decomposed};

    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<CanonicalText>{}(composed), std::hash<CanonicalText>{}(decomposed));
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_NE(composed, CanonicalText{"cafe"});
    EXPECT_NE(composed, CanonicalText{"CAF\u00C9"});
    // The angstrom sign equals U+00C5 canonically; its ring is not dropped.
    EXPECT_NE(CanonicalText{"\u212B"}, CanonicalText{"A"});
    EXPECT_EQ(CanonicalText{"\u212B"}, CanonicalText{"\u00C5"});
}

TEST(CanonicalTextTest, KeepsAndCodesTheTextAsGiven) {
    const nlohmann::json json = CanonicalText{"cafe\u0301"};

    // Compared as raw strings, since CanonicalText equality would hide a changed spelling.
    EXPECT_EQ(json, nlohmann::json("cafe\u0301"));
    EXPECT_EQ(json.get<CanonicalText>().value, "cafe\u0301");
    EXPECT_EQ(nlohmann::ordered_json(CanonicalText{"x"}), nlohmann::ordered_json("x"));
    EXPECT_THROW(nlohmann::json::parse(R"({"value":"a"})").get<CanonicalText>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
