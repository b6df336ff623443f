/*
 * Checks how a batch is cut from the front of the outbox queue under a limit on encoded size and a
 * limit on the number of entries. A scripted measure stands in for the serialiser, returning
 * prepared sizes and recording what it was asked, so the tests can see both the result and the
 * number of calls. The closing test covers the JSON form of the resulting batch.
 */
#include "SyncContract/Outbox/BatchLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/FieldVariations.h"
#include "SyncContract/Outbox/OutboxBatchValueJson.h"

namespace quorla::sync {
namespace {

using domain::testing::codeOf;
using nlohmann::ordered_json;

// The least an entry of a batch offers: its operation id and a JSON form.
struct BatchTestEntry {
    LocalOperationId operationId;

    bool operator==(const BatchTestEntry&) const = default;
};

// Has to stay in the namespace of BatchTestEntry, as do the two JSON functions below, so that
// templates can find them by argument-dependent lookup.
LocalOperationId localOperationIdOf(const BatchTestEntry& entry) {
    return entry.operationId;
}

void to_json(ordered_json& json, const BatchTestEntry& entry) {
    json = ordered_json{{"operation", entry.operationId}};
}

void from_json(const ordered_json& json, BatchTestEntry& entry) {
    entry = BatchTestEntry{json.at("operation").get<LocalOperationId>()};
}

// The ids count up from op-0, so comparing entries shows exactly which ones were taken and in what
// order.
std::vector<BatchTestEntry> batchTestEntries(std::size_t count) {
    std::vector<BatchTestEntry> entries;
    for (std::size_t index = 0; index < count; ++index) {
        entries.push_back(BatchTestEntry{LocalOperationId{"op-" + std::to_string(index)}});
    }
    return entries;
}

// A measure that answers from a script, one answer per call, and records every candidate.
struct ScriptedBatchMeasure {
    // Each answer is the size of the whole candidate at that call, not the size added by its last
    // entry.
    std::vector<std::int64_t> answers;
    std::vector<std::vector<BatchTestEntry>> candidates;

    std::int64_t operator()(const std::vector<BatchTestEntry>& candidate) {
        candidates.push_back(candidate);
        // The candidate is recorded first, so the first call reads answer 0. A call beyond the end
        // of the script makes at() throw and so cannot pass unnoticed.
        return answers.at(candidates.size() - 1);
    }
};

TEST(BatchLogicTest, TakesTheLongestPrefixWithinTheByteLimitMeasuringEachWholeCandidate) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> answers;  // one entry queued per answer
        std::size_t taken;
        std::int64_t encodedByteLength;
        std::size_t calls;
    };
    // This is 2^53 - 1, the largest size still accepted as valid.
    const std::int64_t kMaximum = 9007199254740991;
    // In the first row 300000 fits, 524288 meets the limit exactly and fits, and 600000 does not,
    // giving two entries, a length of 524288 and three calls. In the second row the length is 20
    // and not 30, because sizes are replaced and never summed. The row with 20 behind 600000 makes
    // only two calls: the cut ends at the first candidate that is too large, which keeps the
    // queue's order.
    const std::vector<Case> cases = {
        {"exactly the limit fits, one byte more does not", {300000, 524288, 600000}, 2, 524288, 3},
        {"a large entry behind two small ones stays queued", {10, 20, 524289}, 2, 20, 3},
        {"the largest valid size only ends the cut", {10, kMaximum}, 1, 10, 2},
        {"no smaller entry is taken past one that does not fit", {10, 600000, 20}, 1, 10, 2},
        {"everything fits", {1, 2, 3}, 3, 3, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto entries = batchTestEntries(row.answers.size());
        ScriptedBatchMeasure measure{row.answers, {}};

        // The recorded calls are read from this same object afterwards, so takeBatch must work on
        // it and not on a copy.
        const auto batch = BatchLogic::takeBatch(entries, measure);

        ASSERT_TRUE(batch.has_value()) << batch.error().code;
        EXPECT_EQ(batch->entries, std::vector(entries.begin(), entries.begin() + row.taken));
        EXPECT_EQ(batch->encodedByteLength, row.encodedByteLength);
        ASSERT_EQ(measure.candidates.size(), row.calls);
        // Call number n must have received the first n + 1 entries, so the prefix grows by one
        // each time and is measured whole.
        for (std::size_t call = 0; call < measure.candidates.size(); ++call) {
            EXPECT_EQ(measure.candidates[call],
                      std::vector(entries.begin(), entries.begin() + call + 1))
                << "call " << call;
        }
    }
}

TEST(BatchLogicTest, FailsOnAnInvalidSizeAtOnceAndOnAFirstEntryOverTheLimit) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> answers;
        // May be larger than the number of answers, which leaves entries in the queue that must
        // not be measured once the call has failed.
        std::size_t queued;
        const char* code;
    };
    // A valid size over the limit is an error only for the first entry, where no batch could be
    // formed. An invalid size fails at any position: after 10 and 20 have fitted, -1 gives an
    // error and not a batch of two. The size 9007199254740992 is one above the largest valid size,
    // so it is reported as invalid and not as too large.
    const std::vector<Case> cases = {
        {"first entry alone too large", {524289}, 3, "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT"},
        {"serialisation failed after two fitted",
         {10, 20, -1},
         4,
         "INVALID_PUSH_REQUEST_BYTE_LENGTH"},
        {"size beyond exact integers", {9007199254740992}, 2, "INVALID_PUSH_REQUEST_BYTE_LENGTH"},
        {"most negative size",
         {std::numeric_limits<std::int64_t>::min()},
         1,
         "INVALID_PUSH_REQUEST_BYTE_LENGTH"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedBatchMeasure measure{row.answers, {}};

        const auto batch = BatchLogic::takeBatch(batchTestEntries(row.queued), measure);

        EXPECT_EQ(codeOf(batch), row.code);
        EXPECT_EQ(measure.candidates.size(), row.answers.size()) << "asked again after failing";
    }
}

TEST(BatchLogicTest, ConsidersAtMostFiftyEntries) {
    const auto entries = batchTestEntries(60);
    // Each answer is 100, far below the byte limit, so only the limit on the count can end this
    // batch.
    ScriptedBatchMeasure measure{std::vector<std::int64_t>(60, 100), {}};

    const auto batch = BatchLogic::takeBatch(entries, measure);

    ASSERT_TRUE(batch.has_value());
    EXPECT_EQ(batch->entries, std::vector(entries.begin(), entries.begin() + 50));
    // The fifty-first entry is not even measured, so the count is checked before the measure is
    // called.
    ASSERT_EQ(measure.candidates.size(), 50U);
    EXPECT_EQ(measure.candidates.back(), batch->entries);
}

TEST(BatchLogicTest, AnEmptyQueueGivesAnEmptyBatchWithoutMeasuring) {
    // With an empty script even a single call would throw.
    ScriptedBatchMeasure measure{{}, {}};

    const auto batch = BatchLogic::takeBatch(std::vector<BatchTestEntry>{}, measure);

    EXPECT_EQ(batch, (OutboxBatchValue<BatchTestEntry>{0, {}}));
    EXPECT_TRUE(measure.candidates.empty());
}

TEST(OutboxBatchValueTest, CodesLengthThenEntriesAndRequiresBoth) {
    const OutboxBatchValue<BatchTestEntry> batch{42, batchTestEntries(2)};

    EXPECT_EQ(ordered_json(batch).dump(),
              R"({"encodedByteLength":42,"entries":[{"operation":"op-0"},{"operation":"op-1"}]})");
    domain::testing::expectEveryFieldCounts<ordered_json>(
        batch, {domain::testing::vary("encodedByteLength",
                                      &OutboxBatchValue<BatchTestEntry>::encodedByteLength,
                                      std::int64_t{43}),
                domain::testing::vary("entries", &OutboxBatchValue<BatchTestEntry>::entries,
                                      batchTestEntries(1))});
    // The four texts lack the length, lack the entries, give a fractional length and give an
    // object for the entries. A plain integer read in nlohmann json would cut 1.5 down to 1, so
    // the refusal of a fraction needs a check of its own in the reader.
    for (const char* text :
         {R"({"entries":[]})", R"({"encodedByteLength":1})",
          R"({"encodedByteLength":1.5,"entries":[]})", R"({"encodedByteLength":1,"entries":{}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<OutboxBatchValue<BatchTestEntry>>(),
                     nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::sync
