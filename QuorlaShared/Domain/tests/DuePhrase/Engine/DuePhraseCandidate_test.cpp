#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Domain/DuePhrase/Engine/ParseDuePhrasesInput.h"
// Its PrintTo must be seen wherever a candidate is printed: the printer is a template, and a
// translation unit without it would give every test byte dumps instead of candidates.
#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

const DuePhraseCandidate kTwoRanges{.date = "2025-01-16",
                                    .end = 24,
                                    .ranges = {{.end = 12, .start = 9}, {.end = 24, .start = 18}},
                                    .start = 9,
                                    .time = "09:05"};

TEST(DuePhraseCandidateTest, CodesTimeAsNullWhenAbsent) {
    const DuePhraseCandidate dateOnly{.date = "0987-03-01",
                                      .end = 17,
                                      .ranges = {{.end = 17, .start = 9}},
                                      .start = 9,
                                      .time = std::nullopt};

    EXPECT_EQ(nlohmann::json(dateOnly),
              nlohmann::json::parse(R"({"date":"0987-03-01","end":17,)"
                                    R"("ranges":[{"end":17,"start":9}],"start":9,"time":null})"));
    EXPECT_EQ(nlohmann::json(kTwoRanges)["time"], "09:05");
}

TEST(DuePhraseCandidateTest, DecodesWhatItEncodesAndAMissingTimeAsAbsent) {
    EXPECT_EQ(nlohmann::json(kTwoRanges).get<DuePhraseCandidate>(), kTwoRanges);
    EXPECT_EQ(nlohmann::json::parse(R"({"date":"2025-01-16","end":1,"ranges":[],"start":0})")
                  .get<DuePhraseCandidate>()
                  .time,
              std::nullopt);
    EXPECT_THROW(nlohmann::json::parse(R"({"date":"2025-01-16","end":1.5,"ranges":[],"start":0})")
                     .get<DuePhraseCandidate>(),
                 nlohmann::json::exception);
}

TEST(DuePhraseCandidateTest, EqualityAndHashCoverEveryRange) {
    DuePhraseCandidate other = kTwoRanges;
    other.ranges[1].start = 19;

    EXPECT_NE(other, kTwoRanges);
    EXPECT_EQ(std::hash<DuePhraseCandidate>{}(kTwoRanges),
              std::hash<DuePhraseCandidate>{}(DuePhraseCandidate(kTwoRanges)));
    EXPECT_NE(std::hash<DuePhraseCandidate>{}(other), std::hash<DuePhraseCandidate>{}(kTwoRanges));
}

TEST(ParseDuePhrasesInputTest, CodesEveryMemberWithANestedToday) {
    const ParseDuePhrasesInput input{
        .locale = DuePhraseLocale::ptBR,
        .nowMinutes = 600,
        .text = "pagar amanhã",
        .today = {.day = 15, .isoWeekday = 3, .month = 1, .year = 2025}};
    const auto json = nlohmann::json(input);

    EXPECT_EQ(json,
              nlohmann::json::parse(R"({"locale":"pt-BR","nowMinutes":600,"text":"pagar amanhã",)"
                                    R"("today":{"day":15,"isoWeekday":3,"month":1,"year":2025}})"));
    EXPECT_EQ(json.get<ParseDuePhrasesInput>(), input);
    EXPECT_THROW(nlohmann::json::parse(R"({"locale":"pt-br","nowMinutes":0,"text":"",)"
                                       R"("today":{"day":1,"isoWeekday":1,"month":1,"year":1}})")
                     .get<ParseDuePhrasesInput>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
