/*
 * Checks that an account action's failure keeps its origin (domain rule, local read or local
 * write) apart from the code string it reports, and that operation identifiers come straight from
 * the identifier generator. Codes may coincide between origins, so the equality test pairs errors
 * whose codes match and whose cases differ. The last test does not touch the error type: it draws
 * twice from one counting generator and inspects both results.
 */
#include "AppLogic/Actions/AccountActionError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/Actions/LocalOperationIDLogic.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"

namespace quorla::app_logic {
namespace {

using local_db::LocalRepositoryReadError;
using local_db::LocalRepositoryWriteError;

// The operation identifier is part of the error's payload, so two calls with different arguments
// give errors of the same kind that differ only there.
LocalRepositoryWriteError listCommandRequired(const std::string& operationId) {
    return {local_db::ListMutationCommandRequired{sync::LocalOperationId{operationId}}};
}

TEST(AccountActionErrorTest, CodesFollowTheCaseAndPayload) {
    struct Case {
        const char* name;
        AccountActionError error;
        std::string code;
    };
    const std::vector<Case> cases{
        {"domain", AccountActionError::domain({"COMMENT_NOT_FOUND"}), "COMMENT_NOT_FOUND"},
        {"read unavailable",
         AccountActionError::read(LocalRepositoryReadError::databaseUnavailable),
         "LOCAL_DATABASE_UNAVAILABLE"},
        {"read query", AccountActionError::read(LocalRepositoryReadError::queryFailed),
         "LOCAL_QUERY_FAILED"},
        {"write command", AccountActionError::write(listCommandRequired("op-1")),
         "LOCAL_LIST_MUTATION_COMMAND_REQUIRED"},
        {"write unavailable",
         AccountActionError::write(LocalRepositoryWriteError::databaseUnavailable()),
         "LOCAL_DATABASE_UNAVAILABLE"},
        {"write transaction",
         AccountActionError::write(LocalRepositoryWriteError::transactionFailed()),
         "LOCAL_TRANSACTION_FAILED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.error.code(), row.code);
    }
}

TEST(AccountActionErrorTest, EqualityComparesTheCaseAndPayloadNotTheCode) {
    const auto readUnavailable =
        AccountActionError::read(LocalRepositoryReadError::databaseUnavailable);
    const auto writeUnavailable =
        AccountActionError::write(LocalRepositoryWriteError::databaseUnavailable());
    const auto domainQueryFailed = AccountActionError::domain({"LOCAL_QUERY_FAILED"});
    const auto readQueryFailed = AccountActionError::read(LocalRepositoryReadError::queryFailed);

    // Both codes are LOCAL_DATABASE_UNAVAILABLE, so the inequality that follows can come only from
    // the read case against the write case.
    EXPECT_EQ(readUnavailable.code(), writeUnavailable.code());
    EXPECT_NE(readUnavailable, writeUnavailable);
    // A domain error takes its code as given text, here chosen to equal the one a read error
    // derives from queryFailed.
    EXPECT_EQ(domainQueryFailed.code(), readQueryFailed.code());
    EXPECT_NE(domainQueryFailed, readQueryFailed);
    // Case, kind and code agree here; only op-1 against op-2 is left to tell the errors apart.
    EXPECT_NE(AccountActionError::write(listCommandRequired("op-1")),
              AccountActionError::write(listCommandRequired("op-2")));
    EXPECT_EQ(AccountActionError::write(listCommandRequired("op-1")),
              AccountActionError::write(listCommandRequired("op-1")));
    EXPECT_EQ(AccountActionError::domain({"X"}), AccountActionError::domain({"X"}));
}

TEST(LocalOperationIDLogicTest, WrapsTheGeneratorsNextStringUnchanged) {
    // The leading space, mixed case and trailing hyphen would reveal trimming, case folding or any
    // other normalising of the identifier.
    testing::CountingUUIDGenerator generator(" AbC-");

    const sync::LocalOperationId first = LocalOperationIDLogic::create(generator);
    const sync::LocalOperationId second = LocalOperationIDLogic::create(generator);

    EXPECT_EQ(first.value, " AbC-1");
    EXPECT_EQ(second.value, " AbC-2");
    EXPECT_EQ(generator.draws(), 2);
}

}  // namespace
}  // namespace quorla::app_logic
