#include "Domain/DuePhrase/Engine/DuePhraseRulePlan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLiteralFilter.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseGeneratedTexts.h"

namespace quorla::domain {
namespace {

// The last start of every rule, in every locale, is the last position from which the text on
// passes the rule's literal test, on every normalised corpus title and on generated texts; the
// plans of the locales' own grammars and of copies of them agree.
TEST(DuePhraseRulePlanTest, LastStartIsTheLastPositionPassingTheLiteralTest) {
    DuePhraseRulePlan::Scratch scratch;
    std::vector<int32_t> starts;
    for (const auto& corpus : duePhraseCorpus()) {
        SCOPED_TRACE(toRawValue(corpus.locale));
        const DuePhraseGrammar& grammar = DuePhraseGrammar::grammar(corpus.locale);
        const DuePhraseRulePlan* stored = DuePhraseRulePlan::stored(grammar);
        ASSERT_NE(stored, nullptr);
        const DuePhraseGrammar copy = grammar;
        EXPECT_EQ(DuePhraseRulePlan::stored(copy), nullptr);
        const DuePhraseRulePlan own(copy);
        std::vector<std::u16string> texts = generatedDuePhraseTexts(corpus.locale, 100);
        for (const auto& title : corpus.titles) {
            texts.push_back(normalizeDuePhraseText(title, corpus.locale).text);
        }
        for (const auto& text : texts) {
            SCOPED_TRACE(fromUtf16(text));
            for (const DuePhraseRulePlan* plan : {stored, &own}) {
                plan->lastStarts(text, scratch, starts);
                ASSERT_EQ(starts.size(), grammar.rules.size());
                for (std::size_t rule = 0; rule < grammar.rules.size(); ++rule) {
                    const auto& groups = DuePhrasePattern::literalGroups(plan->pattern(rule));
                    auto expected = static_cast<int32_t>(text.size());
                    while (expected >= 0 && !DuePhraseLiteralFilter::mayMatchAll(
                                                groups, std::u16string_view(text).substr(
                                                            static_cast<std::size_t>(expected)))) {
                        --expected;
                    }
                    if (groups.empty()) {
                        expected = std::numeric_limits<int32_t>::max();
                    }
                    EXPECT_EQ(starts[rule], expected) << "rule " << rule;
                }
            }
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
