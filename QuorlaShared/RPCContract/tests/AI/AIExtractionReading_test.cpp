/*
 * Checks how an AI extraction answer is turned into candidates or a rejection. The first test
 * starts from raw bytes, which fixes the field numbers and reason numbers as well as the outcome.
 * The others build messages through setters and look at single candidates: a due that is marked
 * unreadable or has no result leaves a candidate without a due, while a due that is given but
 * invalid removes the whole candidate. Expected dues come from DueLogic, so the reader has to
 * agree with the domain's own construction.
 */
#include "RPCContract/AI/AIExtractionReading.h"

#include <gtest/gtest.h>

#include "Domain/Time/DueLogic.h"
#include "WireBytes.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::fromHex;
namespace v1 = taskapp::v1;

// 2023-11-14T22:13:20Z, already 07:13:20 on 15 November in Tokyo.
constexpr std::int64_t kDueSeconds = 1'700'000'000;

domain::Due tokyoDue() {
    return domain::DueLogic::scheduleDue({kDueSeconds, 0}, domain::IanaTimeZone{"Asia/Tokyo"});
}

// Calling mutable_due_at makes the instant present even when seconds and nanos are 0. A case that
// needs the instant to be absent must therefore set the zone by itself and not use this helper.
void setDue(v1::TaskScheduledDue& due, std::int64_t seconds, std::int32_t nanos, const char* zone) {
    due.mutable_due_at()->set_seconds(seconds);
    due.mutable_due_at()->set_nanos(nanos);
    due.set_due_time_zone(zone);
}

TEST(AIExtractionReadingTest, ReadsTheOutcomeOfTheAnswer) {
    using Outcome = std::expected<std::vector<AIExtractedCandidate>, AIExtractionRejection>;
    // In the bytes, 0A opens the extracted result and 12 the rejection; inside a rejection, 08
    // carries the reason and 12 the text. So "12 05 08 04 12 01 78" is a five-byte rejection with
    // reason 4 and the text "x". Reason 4 needs its text to count as a rejection with a message,
    // whereas reason 3 gives the same outcome whatever text comes with it.
    const struct {
        const char* name;
        const char* hex;
        Outcome expected;
    } cases[] = {
        {"no result", "", std::unexpected(AIExtractionFailed{})},
        {"no candidates", "0A 00", std::vector<AIExtractedCandidate>{}},
        {"reason 4 without a text", "12 02 08 04", std::unexpected(AIExtractionFailed{})},
        {"reason 4 with a text", "12 05 08 04 12 01 78",
         std::unexpected(AIExtractionRejected{"x"})},
        {"reason 3 with a text", "12 05 08 03 12 01 78",
         std::unexpected(AIExtractionLimitExceeded{})},
        {"reason 6", "12 02 08 06", std::unexpected(AIExtractionAccountLinkRequired{})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v1::ExtractTaskCandidatesResponse response;
        // Stops on bytes that do not parse, so a typing error in a row is not mistaken for a wrong
        // outcome.
        ASSERT_TRUE(response.ParseFromString(fromHex(c.hex)));

        EXPECT_EQ(readExtractTaskCandidatesResponse(response), c.expected);
    }
}

TEST(AIExtractionReadingTest, KeepsTheServersOrderAndSkipsCandidatesWithABrokenDue) {
    v1::ExtractTaskCandidatesResponse response;
    auto& extracted = *response.mutable_extracted();
    extracted.add_candidates()->set_title("first");
    auto& broken = *extracted.add_candidates();
    broken.set_title("broken");
    // A zone name that does not exist makes the due invalid, and the candidate goes with it; its
    // neighbours on both sides must survive.
    setDue(*broken.mutable_due()->mutable_date_time(), kDueSeconds, 0, "Mars/Olympus_Mons");
    auto& unreadable = *extracted.add_candidates();
    unreadable.set_title("unreadable");
    // Here the due is marked as unreadable, which is a valid answer, so the candidate stays and
    // merely has no due.
    unreadable.mutable_due()->mutable_unreadable();

    const auto candidates = readExtractTaskCandidatesResponse(response);

    // Guards the dereference below, which is undefined on an expected that holds an error.
    ASSERT_TRUE(candidates.has_value());
    EXPECT_EQ(*candidates,
              (std::vector<AIExtractedCandidate>{{.title = "first"}, {.title = "unreadable"}}));
}

TEST(AIExtractionReadingTest, ReadsACandidateWithTheDueItCanUse) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*fill)(v1::TaskCandidate&);
        // nullopt means that the candidate is dropped, which differs from an empty
        // AIExtractedCandidate, a candidate kept with nothing filled in.
        std::optional<AIExtractedCandidate> expected;
    } cases[] = {
        {"title, subtasks and absent texts as sent",
         [](v1::TaskCandidate& c) {
             c.set_title("Buy");
             c.add_subtasks("milk");
             // An empty subtask is passed on and not filtered out.
             c.add_subtasks("");
         },
         AIExtractedCandidate{.title = "Buy", .subtasks = {"milk", ""}}},
        {"empty memo and due text stay present",
         [](v1::TaskCandidate& c) {
             // Setting an empty string still marks the field as present, so "" is expected and not
             // an absent value.
             c.set_memo("");
             c.set_due_text("");
         },
         AIExtractedCandidate{.memo = "", .dueText = ""}},
        {"unreadable due", [](v1::TaskCandidate& c) { c.mutable_due()->mutable_unreadable(); },
         AIExtractedCandidate{}},
        {"due without a result", [](v1::TaskCandidate& c) { c.mutable_due(); },
         AIExtractedCandidate{}},
        {"date",
         [](v1::TaskCandidate& c) {
             c.set_due_text("tomorrow");
             // The date form and the date-and-time form below carry the same instant and zone, and
             // both must give the same due.
             setDue(*c.mutable_due()->mutable_date(), kDueSeconds, 0, "Asia/Tokyo");
         },
         AIExtractedCandidate{.dueText = "tomorrow", .due = tokyoDue()}},
        {"date and time",
         [](v1::TaskCandidate& c) {
             setDue(*c.mutable_due()->mutable_date_time(), kDueSeconds, 0, "Asia/Tokyo");
         },
         AIExtractedCandidate{.due = tokyoDue()}},
        {"unknown zone",
         [](v1::TaskCandidate& c) {
             setDue(*c.mutable_due()->mutable_date_time(), kDueSeconds, 0, "Mars/Olympus_Mons");
         },
         std::nullopt},
        {"empty zone",
         [](v1::TaskCandidate& c) { setDue(*c.mutable_due()->mutable_date(), 0, 0, ""); },
         std::nullopt},
        {"date without an instant",
         [](v1::TaskCandidate& c) { c.mutable_due()->mutable_date()->set_due_time_zone("UTC"); },
         std::nullopt},
        {"negative nanoseconds",
         [](v1::TaskCandidate& c) {
             setDue(*c.mutable_due()->mutable_date_time(), kDueSeconds, -1, "Asia/Tokyo");
         },
         std::nullopt},
        {"seconds beyond the domain's range",
         [](v1::TaskCandidate& c) {
             // 2^53 still fits the 64-bit field, so the message carries it unchanged and the
             // reader has to turn it down. The explicit 64-bit type matters, as a shift by 53 does
             // not fit a 32-bit int.
             setDue(*c.mutable_due()->mutable_date(), std::int64_t{1} << 53, 0, "Asia/Tokyo");
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v1::TaskCandidate candidate;
        c.fill(candidate);

        EXPECT_EQ(readTaskCandidate(candidate), c.expected);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
