/*
 * Checks how a required-version record held in a secure store turns into a decision to block the
 * running app. Each test builds its own Fixture, seeds or inspects the in-memory store directly,
 * and drives the policy's coroutine tasks to completion before asserting. The store is shared
 * between the test and the policy, so a write by one is seen by the other. Reading is not a pure
 * query: it removes a record whose version has been reached and keeps one that it cannot judge.
 */
#include "AppLogic/ClientUpdate/PersistentClientUpdatePolicy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/ClientUpdate/ClientUpdatePolicyError.h"
#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"
#include "AppLogic/testing/ClientUpdate/StoredPolicyRecords.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace persistent_client_update_policy_test {

using runtime::runToCompletion;

constexpr const char* kKey = testing::kStoredPolicyKey;
constexpr const char* kRecord = testing::kStoredPolicyRecord;
const ClientUpdatePolicy& kPolicy = testing::kStoredPolicy;

// The policy error the operation throws; none when it ends without one.
template <class T>
std::optional<ClientUpdatePolicyError> policyErrorOf(QCoro::Task<T> task) {
    // Only policy errors are turned into a value. Any other exception leaves this helper and fails
    // the calling test, so a store failure cannot pass for a policy error.
    try {
        runToCompletion(std::move(task));
    } catch (const ClientUpdatePolicyError& error) {
        return error;
    }
    // An empty result never equals an error constant, so a caller that expects an error fails when
    // the operation succeeds.
    return std::nullopt;
}

struct Fixture {
    std::shared_ptr<testing::InMemorySecureStore> store =
        std::make_shared<testing::InMemorySecureStore>();
    // Must stay declared after store: members are initialised in declaration order, and this
    // initialiser reads the pointer.
    PersistentClientUpdatePolicy policy{store};
};

TEST(PersistentClientUpdatePolicyTest, AStoredPolicyBlocksUntilItsVersionIsReached) {
    struct Case {
        const char* running;
        std::optional<ClientUpdatePolicy> blocking;
    };
    // The record requires 2.0.0. A pre-release such as 2.0.0-beta.1 ranks below it and is still
    // blocked, while 2.0.0+build.7 counts as equal because build metadata has no rank.
    for (const Case& each :
         {Case{"1.9.9", kPolicy}, Case{"2.0.0-beta.1", kPolicy}, Case{"2.0.0", std::nullopt},
          Case{"2.0.0+build.7", std::nullopt}, Case{"2.0.1", std::nullopt}}) {
        SCOPED_TRACE(each.running);
        Fixture fixture;
        fixture.store->values[kKey] = kRecord;

        EXPECT_EQ(runToCompletion(fixture.policy.readBlockingPolicy(each.running)), each.blocking);
        // Reading also cleans up: once the running version satisfies the record the key is gone,
        // and while it blocks the key stays for the next start.
        EXPECT_EQ(fixture.store->values.contains(kKey), each.blocking.has_value());
    }
}

TEST(PersistentClientUpdatePolicyTest, NoRecordBlocksNothingWhateverTheRunningVersion) {
    Fixture fixture;

    // The running version here is unreadable, yet no error comes out, so an absent record settles
    // the answer by itself. With a record present the same kind of input is an error, as the next
    // test shows.
    EXPECT_EQ(runToCompletion(fixture.policy.readBlockingPolicy("not a version")), std::nullopt);
    EXPECT_EQ(fixture.store->removeCount, 0);
}

TEST(PersistentClientUpdatePolicyTest, ARecordOrRunningVersionThatDoesNotReadNeedsAnOnlineRecheck) {
    struct Case {
        const char* name;
        std::string record;
        const char* running;
    };
    // Each record breaks one rule while the running version is fine, except the last, which pairs
    // the good record with the two-part running version "2". The version member must be the number
    // 1: true, 2, the text "1" and a missing member are all refused.
    const std::vector<Case> cases{
        {"version true",
         R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://s.example.com/","version":true})",
         "1.0.0"},
        {"version 2",
         R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://s.example.com/","version":2})",
         "1.0.0"},
        {"version text",
         R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://s.example.com/","version":"1"})",
         "1.0.0"},
        {"no version",
         R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://s.example.com/"})", "1.0.0"},
        {"two-part required version",
         R"({"minimumSupportedAppVersion":"2.0","storeUrl":"https://s.example.com/","version":1})",
         "1.0.0"},
        {"plain http store",
         R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"http://s.example.com/","version":1})",
         "1.0.0"},
        {"store without host",
         R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https:///store","version":1})",
         "1.0.0"},
        {"not JSON", "{", "1.0.0"},
        {"an array", "[1]", "1.0.0"},
        {"running version unreadable", kRecord, "2"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.store->values[kKey] = each.record;

        EXPECT_EQ(policyErrorOf(fixture.policy.readBlockingPolicy(each.running)),
                  ClientUpdatePolicyError::onlineRecheckRequired);
        // The unreadable record must survive byte for byte. Removing it would let the next read
        // find nothing and block nothing, which would lift the block without any recheck.
        EXPECT_EQ(fixture.store->values.at(kKey), each.record);
    }
}

TEST(PersistentClientUpdatePolicyTest, ReadsTheStoreLinkNormalised) {
    struct Case {
        const char* written;
        const char* read;
    };
    // Scheme and host are lowercased, port 443 is dropped even when written 0443, and an empty
    // path becomes "/". Other ports, user info, and the case of path, query and fragment are kept,
    // because those parts can be case-sensitive.
    const std::vector<Case> cases{
        {"HTTPS://Store.EXAMPLE.com:443", "https://store.example.com/"},
        {"hTTps://store.example.com:0443/app/Quorla?id=A1#Top",
         "https://store.example.com/app/Quorla?id=A1#Top"},
        {"https://store.example.com:8443", "https://store.example.com:8443/"},
        {"https://Buyer@Store.example.com/x", "https://Buyer@store.example.com/x"},
        {"https://[2001:DB8::1]/", "https://[2001:db8::1]/"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.written);
        // The surrounding text is deliberately loose: outer spaces, unsorted keys, an unknown
        // "note" member and the version written as 1.0. Parsing has to accept all of these, unlike
        // the true or "1" refused above.
        const std::string record = std::string(R"(  {"version":1.0,"storeUrl":")") + each.written +
                                   R"(","minimumSupportedAppVersion":"2.0.0","note":[]} )";

        EXPECT_EQ(
            PersistentClientUpdatePolicy::parse(record),
            (ClientUpdatePolicy{.minimumSupportedAppVersion = "2.0.0", .storeUrl = each.read}));
    }
}

TEST(PersistentClientUpdatePolicyTest, RecordsCompactSortedJsonWithTheLinkNormalised) {
    Fixture fixture;

    runToCompletion(fixture.policy.record(
        {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "HTTPS://Store.Example.com"}));

    EXPECT_EQ(fixture.store->values.at(kKey), kRecord);
    EXPECT_EQ(runToCompletion(fixture.policy.readBlockingPolicy("1.0.0")), kPolicy);
}

TEST(PersistentClientUpdatePolicyTest, RefusesToRecordAPolicyThatWouldNotReadBack) {
    // One policy for each reason to refuse: a two-part version, a link that is not https, and a
    // link holding the byte 0xFF, which is never valid UTF-8 and so cannot be written as JSON
    // text.
    for (const ClientUpdatePolicy& policy :
         {ClientUpdatePolicy{.minimumSupportedAppVersion = "2.0",
         .storeUrl = "https://store.example.com/"},
          ClientUpdatePolicy{.minimumSupportedAppVersion = "2.0.0",
          .storeUrl = "http://store.example.com/"},
          ClientUpdatePolicy{.minimumSupportedAppVersion = "2.0.0",
          .storeUrl = "https://store.example.com/?q=\xFF"}}) {
        SCOPED_TRACE(policy.minimumSupportedAppVersion + " " + policy.storeUrl);
        Fixture fixture;
        // A good record is in place beforehand, so the test can tell that a refused policy neither
        // overwrites nor removes it.
        fixture.store->values[kKey] = kRecord;

        EXPECT_EQ(policyErrorOf(fixture.policy.record(policy)),
                  ClientUpdatePolicyError::invalidPolicy);
        // Validation has to come before the write; a zero count rules out a write that was later
        // undone.
        EXPECT_EQ(fixture.store->setCount, 0);
        EXPECT_EQ(fixture.store->values.at(kKey), kRecord);
    }
}

TEST(PersistentClientUpdatePolicyTest, StoreErrorsPassThrough) {
    const auto storeError = std::make_exception_ptr(std::runtime_error("store"));
    {
        Fixture fixture;
        fixture.store->getError = storeError;
        EXPECT_THROW(runToCompletion(fixture.policy.readBlockingPolicy("1.0.0")),
                     std::runtime_error);
    }
    {
        Fixture fixture;
        fixture.store->values[kKey] = kRecord;
        // Running 2.0.0 satisfies the record, so the read goes on to remove it and meets this
        // error. The failure must come out instead of an answer of "not blocked".
        fixture.store->removeError = storeError;
        EXPECT_THROW(runToCompletion(fixture.policy.readBlockingPolicy("2.0.0")),
                     std::runtime_error);
        // The same fixture still has removeError set, so clear() meets the failure on its own
        // removal.
        EXPECT_THROW(runToCompletion(fixture.policy.clear()), std::runtime_error);
    }
    {
        Fixture fixture;
        fixture.store->setError = storeError;
        // kPolicy is valid, so recording gets past validation and reaches the failing write.
        EXPECT_THROW(runToCompletion(fixture.policy.record(kPolicy)), std::runtime_error);
    }
}

TEST(PersistentClientUpdatePolicyTest, ClearRemovesTheRecord) {
    Fixture fixture;
    fixture.store->values[kKey] = kRecord;

    runToCompletion(fixture.policy.clear());

    EXPECT_FALSE(fixture.store->values.contains(kKey));
}

}  // namespace persistent_client_update_policy_test
}  // namespace quorla::app_logic
