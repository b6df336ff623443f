/*
 * Exercises the three steps in an eviction ledger's life: creating an empty one, appending
 * identifiers to it, and reading one back from JSON under strict checks. Expected values come from
 * ledgerOfEvictions, which builds ledgers where the generation minus the compacted generation
 * equals the number of events and the events are numbered without gaps. Append results are
 * compared with such ledgers as a whole or with an error code. Reader tests send text through
 * readEvictionLedgerText, so parsing, conversion and validation run together.
 */
#include "SyncContract/Eviction/AttachmentCacheEvictionLogic.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorla::sync {
namespace {

using domain::AttachmentId;
using domain::DomainError;
using nlohmann::json;
using nlohmann::ordered_json;
namespace EvictionLogic = AttachmentCacheEvictionLogic;

// 2^53 - 1, the highest generation a ledger may reach. The refusal table below feeds the reader
// 2^53 to check the other side of this limit.
constexpr std::int64_t kLastSafeGeneration = 9007199254740991;

// A valid attachment identifier, distinct for each number: 21 digits and a final "A".
std::string evictedIdText(int number) {
    // The zeros fill up to 21 characters, so 7 becomes twenty zeros, "7" and "A", 22 characters in
    // total. The number must not be negative: a minus sign would end up between the zeros and the
    // digits.
    const std::string digits = std::to_string(number);
    return std::string(21 - digits.size(), '0') + digits + "A";
}

// Both ends are included, so (101, 101) gives one identifier. A last below first gives an empty
// vector.
std::vector<AttachmentId> evictedIds(int first, int last) {
    std::vector<AttachmentId> ids;
    for (int number = first; number <= last; ++number) {
        ids.push_back(AttachmentId{evictedIdText(number)});
    }
    return ids;
}

// A consistent ledger whose events carry ids and generations first...last.
AttachmentCacheEvictionLedger ledgerOfEvictions(int first, int last) {
    // Generations before the first event count as compacted. For (51, 150) this gives compacted
    // 50, a hundred events numbered 51 to 150, and generation 150.
    AttachmentCacheEvictionLedger ledger{first - 1, {}, last};
    for (const AttachmentId& id : evictedIds(first, last)) {
        // The size is read before the push, so the first event gets 0 + first and the next one
        // first + 1. The cast is needed because a sum with an unsigned size would be a narrowing
        // conversion inside the braces.
        ledger.events.push_back({id, static_cast<std::int64_t>(ledger.events.size()) + first});
    }
    return ledger;
}

// Faults in the ledger's content come back as the error of the result. Text that is not JSON at
// all makes json::parse throw instead, so the refusal cases use well-formed JSON throughout.
std::expected<AttachmentCacheEvictionLedger, DomainError> readEvictionLedgerText(
    const std::string& text) {
    return EvictionLogic::createAttachmentCacheEvictionLedger(
        json::parse(text).get<AttachmentCacheEvictionValue>());
}

TEST(AttachmentCacheEvictionLogicTest, EmptyLedgerCodesAsZerosAndIsReadBackStrictly) {
    const auto empty = EvictionLogic::createEmptyAttachmentCacheEvictionLedger();
    // ordered_json keeps keys in the order they were written, so the dump also pins the key order
    // and not just the values.
    const std::string text = ordered_json(empty).dump();

    EXPECT_EQ(text, R"({"compactedThroughGeneration":0,"events":[],"generation":0})");
    EXPECT_EQ(readEvictionLedgerText(text), empty);
}

// Compares complete ledgers, so the identifiers, their numbers, the compacted generation and the
// last generation must be right together.
TEST(AttachmentCacheEvictionLogicTest, AppendNumbersIdsAndKeepsTheNewestHundred) {
    struct Case {
        const char* name;
        AttachmentCacheEvictionLedger ledger;
        std::vector<AttachmentId> ids;
        AttachmentCacheEvictionLedger expected;
    };
    // Deliberately inconsistent: three events up to generation 3, yet a compacted generation of 7.
    // Appending nothing must still return 0, which is generation 3 minus 3 events, so the old
    // value may not simply be copied.
    AttachmentCacheEvictionLedger staleCompaction = ledgerOfEvictions(1, 3);
    staleCompaction.compactedThroughGeneration = 7;
    const std::vector<Case> cases = {
        {"three to the empty ledger", EvictionLogic::createEmptyAttachmentCacheEvictionLedger(),
         evictedIds(1, 3), ledgerOfEvictions(1, 3)},
        {"one to a full ledger drops the oldest", ledgerOfEvictions(1, 100), evictedIds(101, 101),
         ledgerOfEvictions(2, 101)},
        {"150 to the empty ledger", EvictionLogic::createEmptyAttachmentCacheEvictionLedger(),
         evictedIds(1, 150), ledgerOfEvictions(51, 150)},
        {"none recomputes the compacted generation", staleCompaction, {}, ledgerOfEvictions(1, 3)},
        {"an id dropped earlier may come again", ledgerOfEvictions(2, 101), evictedIds(1, 1),
         AttachmentCacheEvictionLedger{
             .compactedThroughGeneration = 2,
             .events =
                 [] {
                     // The starting ledger holds identifiers 2 to 101, so identifier 1 is no
                     // longer retained and is not a duplicate. It gets generation 102, which makes
                     // 101 events; number 2 is dropped, 3 to 101 remain before the new event, and
                     // the compacted generation is 102 - 100 = 2.
                     auto events = ledgerOfEvictions(3, 101).events;
                     events.push_back({AttachmentId{evictedIdText(1)}, 102});
                     return events;
                 }(),
             .generation = 102}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(EvictionLogic::appendAttachmentCacheEvictions(each.ledger, each.ids),
                  each.expected);
    }
    // Repeats the 150 case with literal numbers, so a mistake in ledgerOfEvictions, which built
    // the expected values above, cannot hide one in the append. The last hundred of 150 start at
    // 51, which leaves 50 compacted.
    const auto hundredFifty = EvictionLogic::appendAttachmentCacheEvictions(
        EvictionLogic::createEmptyAttachmentCacheEvictionLedger(), evictedIds(1, 150));
    ASSERT_TRUE(hundredFifty.has_value());
    EXPECT_EQ(hundredFifty->events.front().generation, 51);
    EXPECT_EQ(hundredFifty->generation, 150);
    EXPECT_EQ(hundredFifty->compactedThroughGeneration, 50);
}

TEST(AttachmentCacheEvictionLogicTest, AppendRefusesDuplicatesBeforeExhaustion) {
    const AttachmentId id{evictedIdText(1)};
    // Leaves room for exactly one more generation. With no events, its compacted generation should
    // equal its generation for the strict reader; append takes it nonetheless and works out the
    // compacted generation anew.
    const AttachmentCacheEvictionLedger nearlyExhausted{
        .compactedThroughGeneration = kLastSafeGeneration - 2,
        .events = {},
        .generation = kLastSafeGeneration - 1};
    struct Case {
        const char* name;
        AttachmentCacheEvictionLedger ledger;
        std::vector<AttachmentId> ids;
        const char* code;
    };
    // Three identifiers would also overrun the one free generation of nearlyExhausted, so that row
    // shows that duplicates are looked for first. The last row has two different identifiers and
    // needs 2^53, one past the limit.
    const std::vector<Case> cases = {
        {"same id twice in the call",
         EvictionLogic::createEmptyAttachmentCacheEvictionLedger(),
         {id, AttachmentId{evictedIdText(2)}, id},
         "ATTACHMENT_CACHE_EVICTION_ID_DUPLICATED"},
        {"id among the retained events",
         ledgerOfEvictions(1, 3),
         {AttachmentId{evictedIdText(2)}},
         "ATTACHMENT_CACHE_EVICTION_ID_DUPLICATED"},
        {"duplicate wins over exhaustion",
         nearlyExhausted,
         {id, id, id},
         "ATTACHMENT_CACHE_EVICTION_ID_DUPLICATED"},
        {"two past the last safe generation", nearlyExhausted, evictedIds(1, 2),
         "ATTACHMENT_CACHE_EVICTION_GENERATION_EXHAUSTED"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(EvictionLogic::appendAttachmentCacheEvictions(each.ledger, each.ids),
                  std::unexpected(DomainError{each.code}));
    }

    // The limit itself can still be used: one identifier gets generation 2^53 - 1. One retained
    // event then puts the compacted generation one below it.
    const auto last = EvictionLogic::appendAttachmentCacheEvictions(nearlyExhausted, {id});
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->generation, kLastSafeGeneration);
    EXPECT_EQ(last->compactedThroughGeneration, kLastSafeGeneration - 1);
}

TEST(AttachmentCacheEvictionLogicTest, StrictReaderAcceptsConsistentLedgers) {
    // The generation is written as 6.0 and the keys are in another order than the writer's. The
    // reader must take a whole number in floating-point form as 6 and must not depend on key
    // order.
    const std::string event6 = R"({"generation":6.0,"attachmentId":")" + evictedIdText(6) + R"("})";
    struct Case {
        std::string text;
        AttachmentCacheEvictionLedger expected;
    };
    const std::vector<Case> cases = {
        {R"({"compactedThroughGeneration":5,"events":[],"generation":5})",
         AttachmentCacheEvictionLedger{5, {}, 5}},
        {R"({"events":[)" + event6 + R"(],"generation":6,"compactedThroughGeneration":5})",
         AttachmentCacheEvictionLedger{5, {{AttachmentId{evictedIdText(6)}, 6}}, 6}},
        {ordered_json(ledgerOfEvictions(1, 100)).dump(), ledgerOfEvictions(1, 100)},
    };
    for (const Case& each : cases) {
        // A ledger of a hundred events gives a very long text, so the trace shows its beginning.
        // substr stops at the end of shorter texts.
        SCOPED_TRACE(each.text.substr(0, 120));
        EXPECT_EQ(readEvictionLedgerText(each.text), each.expected);
    }
}

TEST(AttachmentCacheEvictionLogicTest, StrictReaderRefusesEveryFaultWithOneCode) {
    const std::string id = evictedIdText(1);
    // Compacted 0 and generation 1 fit exactly one event numbered 1, so a refusal is caused by the
    // event put in here and not by the frame around it.
    const auto ledgerWithEvent = [](const std::string& event) {
        return R"({"compactedThroughGeneration":0,"events":[)" + event + R"(],"generation":1})";
    };
    const auto eventWithId = [](const std::string& attachmentId) {
        return R"({"attachmentId":")" + attachmentId + R"(","generation":1})";
    };
    // Its numbering is consistent, 101 - 0 = 101 events, so the number of events is the reason for
    // refusing it.
    std::string hundredAndOne = ordered_json(ledgerOfEvictions(1, 101)).dump();
    struct Case {
        const char* name;
        std::string text;
    };
    // Rows break one rule while keeping the others where they can. The negative count and the 2^53
    // row have equal generations and no events, so the sums agree and the range check must catch
    // them. The repeated identifier has correct numbers 1 and 2. The identifier ending in B keeps
    // its 22 characters.
    const std::vector<Case> cases = {
        {"not an object", "[]"},
        {"a key missing", R"({"compactedThroughGeneration":0,"events":[]})"},
        {"an extra key",
         R"({"compactedThroughGeneration":0,"events":[],"generation":0,"extra":null})"},
        {"events not an array", R"({"compactedThroughGeneration":0,"events":{},"generation":0})"},
        {"count as text", R"({"compactedThroughGeneration":"0","events":[],"generation":0})"},
        {"fractional count", R"({"compactedThroughGeneration":0.5,"events":[],"generation":1})"},
        {"negative count", R"({"compactedThroughGeneration":-1,"events":[],"generation":-1})"},
        {"count of 2^53",
         R"({"compactedThroughGeneration":9007199254740992,"events":[],"generation":9007199254740992})"},
        {"generation below compacted",
         R"({"compactedThroughGeneration":6,"events":[],"generation":5})"},
        {"missing events", R"({"compactedThroughGeneration":5,"events":[],"generation":6})"},
        {"101 events", hundredAndOne},
        {"event not an object", ledgerWithEvent("1")},
        {"event with an extra key",
         ledgerWithEvent(R"({"attachmentId":")" + id + R"(","generation":1,"x":0})")},
        {"event numbered out of sequence",
         ledgerWithEvent(R"({"attachmentId":")" + id + R"(","generation":2})")},
        {"event generation as text",
         ledgerWithEvent(R"({"attachmentId":")" + id + R"(","generation":"1"})")},
        {"identifier not a string", ledgerWithEvent(R"({"attachmentId":1,"generation":1})")},
        {"21-character identifier", ledgerWithEvent(eventWithId(id.substr(1)))},
        {"23-character identifier", ledgerWithEvent(eventWithId("0" + id))},
        {"identifier ending in B", ledgerWithEvent(eventWithId(id.substr(0, 21) + "B"))},
        {"identifier with a dot", ledgerWithEvent(eventWithId("." + id.substr(1)))},
        {"repeated identifier", R"({"compactedThroughGeneration":0,"events":[{"attachmentId":")" +
                                    id + R"(","generation":1},{"attachmentId":")" + id +
                                    R"(","generation":2}],"generation":2})"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(readEvictionLedgerText(each.text),
                  std::unexpected(DomainError{"ATTACHMENT_CACHE_EVICTION_LEDGER_INVALID"}));
    }
}

}  // namespace
}  // namespace quorla::sync
