/*
 * Tests the stored migration identifier: first the rule for a well-formed value, then saving,
 * loading and clearing it through a KeychainStore over an in-memory backend. The same rule guards
 * both directions. A malformed value is refused on save and dropped on load, while store failures
 * pass through unchanged.
 */
#include "Secrets/LegacyMigrationResumeState.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecureStoreKeys.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::secrets {
namespace {

using runtime::runToCompletion;

const std::string kService = "app.quorla.Quorla";
const std::string kKey{SecureStoreKeys::legacyMigrationPendingId};

TEST(MigrationIdentifier, AcceptsOnlyTheWholeWellFormedValue) {
    // Length and first character carry the edge cases. "A" plus 255 more is 256 characters and
    // passes, one more fails. The punctuation accepted inside an identifier is refused at its
    // start, and a trailing newline counts as part of the value.
    const struct {
        std::string id;
        bool wellFormed;
    } cases[] = {
        {"a", true},
        {"9.x_y:z-0", true},
        {"A" + std::string(255, '-'), true},
        {"A" + std::string(256, 'b'), false},
        {"", false},
        {".a", false},
        {"_a", false},
        {":a", false},
        {"-a", false},
        {"a b", false},
        {"a/b", false},
        {"abc\n", false},
        {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.id);
        EXPECT_EQ(isWellFormedMigrationId(testCase.id), testCase.wellFormed);
    }
}

class LegacyMigrationResumeStateTest : public ::testing::Test {
protected:
    // Looks at the backend directly, because load itself removes a malformed value and would
    // change what is being checked.
    [[nodiscard]] std::optional<std::string> stored() const {
        return backend->item(kService, kKey);
    }

    std::shared_ptr<testing::InMemorySecretBackend> backend =
        std::make_shared<testing::InMemorySecretBackend>();
    LegacyMigrationResumeState state{std::make_shared<KeychainStore>(kService, backend)};
};

TEST_F(LegacyMigrationResumeStateTest, SavesLoadsAndClearsOneIdentifier) {
    EXPECT_EQ(runToCompletion(state.load()), std::nullopt);
    // Clearing when nothing is stored is not an error.
    runToCompletion(state.clear());
    runToCompletion(state.save("m-1"));
    runToCompletion(state.save("m-2"));
    EXPECT_EQ(runToCompletion(state.load()), "m-2");
    EXPECT_EQ(stored(), "m-2");
    runToCompletion(state.clear());
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(LegacyMigrationResumeStateTest, RefusesAMalformedIdentifierAndKeepsTheStoredOne) {
    runToCompletion(state.save("m-1"));
    // One value for each rule: too long by one character, empty, and holding a space.
    for (const auto& refused : {std::string(257, 'a'), std::string(), std::string("a b")}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(runToCompletion(state.save(refused)), LegacyMigrationResumeStateError);
        EXPECT_EQ(stored(), "m-1");
    }
}

TEST_F(LegacyMigrationResumeStateTest, DropsAMalformedStoredValue) {
    backend->plant(kService, kKey, "m 1");
    // The caller sees the same result as for no identifier, and the bad value is deleted, so later
    // loads do not meet it again.
    EXPECT_EQ(runToCompletion(state.load()), std::nullopt);
    EXPECT_EQ(stored(), std::nullopt);

    // A store failure reaches the caller, and the value stays.
    backend->plant(kService, kKey, "m 1");
    backend->failWith(-25308);
    EXPECT_THROW(runToCompletion(state.load()), KeychainStoreError);
    backend->failWith(std::nullopt);
    // Failing is switched off before looking, so this shows the item itself: an unreadable value
    // is not treated as a malformed one.
    EXPECT_EQ(stored(), "m 1");
}

}  // namespace
}  // namespace quorla::secrets
