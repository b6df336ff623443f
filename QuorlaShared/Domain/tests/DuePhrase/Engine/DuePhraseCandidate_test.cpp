/*
 * Covers the data that goes into and comes out of due-phrase parsing: the JSON form of the input
 * and of a candidate, candidate equality and hashing, and the ranking that turns keyed candidates
 * into the final list. The coding tests compare parsed JSON rather than text, so member order does
 * not matter. The ranking tests build candidates that differ in one letter of their date, feed
 * them in with explicit keys and compare the order that comes out.
 */
#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/DuePhrase/Engine/ParseDuePhrasesInput.h"
// Its PrintTo must be seen wherever a candidate is printed: the printer is a template, and a
// translation unit without it would give every test byte dumps instead of candidates.
#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

// The outer start 9 and end 24 span both ranges, 9 to 12 and 18 to 24. Several tests share this
// constant, so changing it changes what they check.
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

    // An absent time is written as an explicit null, not left out, although decoding also accepts
    // an object without the member.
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
    // An end of 1.5 must raise an error instead of being truncated to 1.
    EXPECT_THROW(nlohmann::json::parse(R"({"date":"2025-01-16","end":1.5,"ranges":[],"start":0})")
                     .get<DuePhraseCandidate>(),
                 nlohmann::json::exception);
}

TEST(DuePhraseCandidateTest, EqualityAndHashCoverEveryRange) {
    DuePhraseCandidate other = kTwoRanges;
    // Changes a field of the second range alone, so equality or hashing that stopped at the first
    // range, or looked just at the outer start and end, would fail here.
    other.ranges[1].start = 19;

    EXPECT_NE(other, kTwoRanges);
    EXPECT_EQ(std::hash<DuePhraseCandidate>{}(kTwoRanges),
              std::hash<DuePhraseCandidate>{}(DuePhraseCandidate(kTwoRanges)));
    // Unequal objects may share a hash in general; this expects that the changed range start
    // reaches the hash for this pair.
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
    // "pt-br" differs from the accepted "pt-BR" in letter case alone, so locale texts are matched
    // exactly.
    EXPECT_THROW(nlohmann::json::parse(R"({"locale":"pt-br","nowMinutes":0,"text":"",)"
                                       R"("today":{"day":1,"isoWeekday":1,"month":1,"year":1}})")
                     .get<ParseDuePhrasesInput>(),
                 nlohmann::json::exception);
}

// Candidates that differ only in their date, so each row tells them apart by a letter.
DuePhraseCandidate lettered(char letter) {
    // The letter takes the place of the last digit, giving dates such as "2025-01-1a". These are
    // not real dates; they serve as labels that make equal letters equal candidates.
    return {.date = std::string("2025-01-1") + letter,
            .end = 3,
            .ranges = {{.end = 3, .start = 0}},
            .start = 0,
            .time = std::nullopt};
}

TEST(DuePhraseCandidateTest, RanksByKeyKeepingGivenOrderOnTiesAndDroppingRepeats) {
    struct Case {
        const char* name;
        // Pairs a candidate's letter with its three-part key, in the order the candidates are
        // handed to the ranking.
        std::vector<std::pair<char, std::array<std::int64_t, 3>>> ranked;
        std::string expected;
    };
    // Keys compare part by part from the left, so {0, 9, 9} goes before {2, 0, 0}. Repeats have to
    // be dropped after sorting: for a at 2, b at 1 and a at 0, sorting gives a, b, a and dropping
    // the later repeat leaves "ab", whereas dropping first would keep a at 2 and give "ba".
    const Case cases[] = {
        {"ascending keys, the first part first", {{'a', {2, 0, 0}}, {'b', {0, 9, 9}}}, "ba"},
        {"later parts break ties of earlier ones",
         {{'a', {1, 2, 0}}, {'b', {1, 1, 5}}, {'c', {1, 1, 4}}},
         "cba"},
        {"equal keys keep the given order", {{'a', {3, 0, 1}}, {'b', {3, 0, 1}}}, "ab"},
        {"equal keys keep the given order, reversed", {{'b', {3, 0, 1}}, {'a', {3, 0, 1}}}, "ba"},
        {"a repeat after its first is dropped", {{'a', {0, 0, 1}}, {'a', {2, 0, 0}}}, "a"},
        {"the repeat ranked first stays",
         {{'a', {2, 0, 0}}, {'b', {1, 0, 0}}, {'a', {0, 0, 0}}},
         "ab"},
        {"a repeat with an equal key is dropped",
         {{'a', {1, 0, 0}}, {'b', {1, 0, 0}}, {'a', {1, 0, 0}}},
         "ab"},
        {"none", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RankedDuePhraseCandidate> ranked;
        for (const auto& [letter, key] : c.ranked) {
            ranked.push_back({lettered(letter), key});
        }
        std::vector<DuePhraseCandidate> expected;
        for (const char letter : c.expected) {
            expected.push_back(lettered(letter));
        }

        // The ranking takes over the vector, which is built afresh for each case.
        EXPECT_EQ(rankDuePhraseCandidates(std::move(ranked)), expected);
    }
}

}  // namespace
}  // namespace quorla::domain
