/*
 * Pins the JSON form and the equality of the eviction ledger and its events. Writing is checked as
 * exact text, and reading by one accepted oddity and a list of refused texts. The reader answers
 * for the shape only: a ledger whose generations contradict each other still decodes, so its users
 * cannot take consistency from a successful read.
 */
#include "SyncContract/Eviction/AttachmentCacheEvictionLedger.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::sync {
namespace {

using domain::AttachmentId;
using domain::testing::vary;
using nlohmann::ordered_json;

TEST(AttachmentCacheEvictionLedgerTest, CodesKeysInOrder) {
    // A consistent ledger: compacted through 4, it holds the events 5 and 6, and its generation is
    // that of the last event.
    const AttachmentCacheEvictionLedger ledger{
        .compactedThroughGeneration = 4,
        .events = {{AttachmentId{"id-5"}, 5}, {AttachmentId{"id-6"}, 6}},
        .generation = 6,
    };

    // Compared as text because a JSON value comparison would not state the order of the written
    // keys as plainly, for the ledger and for each event inside it.
    EXPECT_EQ(
        ordered_json(ledger).dump(),
        R"({"compactedThroughGeneration":4,"events":[{"attachmentId":"id-5","generation":5},{"attachmentId":"id-6","generation":6}],"generation":6})");
}

TEST(AttachmentCacheEvictionLedgerTest, ReadingRequiresEveryKeyWithItsTypeAndNothingMore) {
    // Out of order and inconsistent, yet well typed: the plain reader takes it as it is.
    EXPECT_EQ(
        ordered_json::parse(
            R"({"generation":1,"events":[{"generation":9,"attachmentId":"x"}],"compactedThroughGeneration":7})")
            .get<AttachmentCacheEvictionLedger>(),
        (AttachmentCacheEvictionLedger{
            .compactedThroughGeneration = 7, .events = {{AttachmentId{"x"}, 9}}, .generation = 1}));

    // The first three texts each lack one top-level key; the next two have a string for a number
    // and an object for the list. Then come events with a missing or mistyped member. The last one
    // matters most: the library's own conversion to an integer would cut 0.5 to 0 without
    // complaint, so this text holds the reader to refusing fractions.
    for (
        const char* text : {
            R"({"events":[],"generation":0})",
            R"({"compactedThroughGeneration":0,"generation":0})",
            R"({"compactedThroughGeneration":0,"events":[]})",
            R"({"compactedThroughGeneration":"0","events":[],"generation":0})",
            R"({"compactedThroughGeneration":0,"events":{},"generation":0})",
            R"({"compactedThroughGeneration":0,"events":[{"generation":1}],"generation":1})",
            R"({"compactedThroughGeneration":0,"events":[{"attachmentId":1,"generation":1}],"generation":1})",
            R"({"compactedThroughGeneration":0,"events":[{"attachmentId":"x"}],"generation":1})",
            R"({"compactedThroughGeneration":0,"events":[],"generation":0.5})",
        }) {
        SCOPED_TRACE(text);
        // Expects the library's base exception, since a missing key and a wrong type raise
        // different subclasses. The test does not tell which of them was thrown.
        EXPECT_THROW((void)ordered_json::parse(text).get<AttachmentCacheEvictionLedger>(),
                     ordered_json::exception);
    }
}

TEST(AttachmentCacheEvictionLedgerTest, EveryFieldCountsInEqualityAndCoding) {
    // Checked by itself first, then reused as the ledger's single event, so that the empty list in
    // the "events" variation is a real change.
    const AttachmentCacheEvictionEvent event{AttachmentId{"id-1"}, 1};
    domain::testing::expectEveryFieldCounts<ordered_json>(
        event,
        {vary("attachmentId", &AttachmentCacheEvictionEvent::attachmentId, AttachmentId{"id-2"}),
         vary("generation", &AttachmentCacheEvictionEvent::generation, 2)});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        AttachmentCacheEvictionLedger{
            .compactedThroughGeneration = 0, .events = {event}, .generation = 1},
        {vary("compactedThroughGeneration",
              &AttachmentCacheEvictionLedger::compactedThroughGeneration, 1),
         vary("events", &AttachmentCacheEvictionLedger::events, {}),
         vary("generation", &AttachmentCacheEvictionLedger::generation, 2)});
}

}  // namespace
}  // namespace quorla::sync
