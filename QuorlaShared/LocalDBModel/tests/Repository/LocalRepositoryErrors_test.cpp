/*
 * Pins how the local repository errors compare, which code string each one reports and how they
 * convert to and from JSON. A table of outbox errors drives the first test, which checks the code,
 * the dumped text and the wrapped inner error together. The later tests cover equality, raw
 * values, decoding and the two mismatch records. The constants at the top feed both the table and
 * the round trips, so ids such as "op-x" or "t-2" in an expected string come from there. Expected
 * JSON is compared as text through ordered_json, which keeps insertion order, so key order is part
 * of the contract.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "LocalDBModel/Repository/MutationTargetMismatch.h"

namespace quorla::local_db {
namespace {

using nlohmann::ordered_json;
using sync::LocalOperationId;

// Must stay above the two mismatch constants: they read it in their own initialisers, and
// namespace-scope objects in one translation unit are initialised in order of definition.
const LocalOperationId kOperationX{"op-x"};

// Actual and expected ids differ for both task and workspace, so a writer or reader that swaps a
// pair changes the result and is caught.
const TaskMutationTargetMismatch kTaskMismatch{.actualTaskId = domain::TaskId{"t-2"},
                                               .actualWorkspaceId = domain::WorkspaceId{"w-2"},
                                               .expectedTaskId = domain::TaskId{"t-1"},
                                               .expectedWorkspaceId = domain::WorkspaceId{"w-1"},
                                               .localOperationId = kOperationX};
const ListMutationTargetMismatch kListMismatch{.actualListId = domain::ListId{"l-2"},
                                               .actualWorkspaceId = domain::WorkspaceId{"w-2"},
                                               .expectedListId = domain::ListId{"l-1"},
                                               .expectedWorkspaceId = domain::WorkspaceId{"w-1"},
                                               .localOperationId = kOperationX};

struct WrittenCase {
    LocalOutboxError error;
    const char* code;
    // The exact dump() text, without spaces and with keys in written order. It also labels the row
    // in failure messages.
    const char* json;
};

// Every outbox error writes the object its inner error writes alone, so one table covers all.
TEST(LocalRepositoryErrorsTest, GivesEachCaseItsCodeAndFlatJsonObject) {
    // Rows to keep when editing: a corrupt error without a sequence writes null instead of
    // dropping the key, and a byte length of -1 is written as it is. The unavailable database
    // appears twice, once as a read error and once as a write error, with the same code and JSON.
    const std::vector<WrittenCase> cases = {
        {{LocalOutboxCorruptError{7}},
         "LOCAL_OUTBOX_CORRUPT",
         R"({"code":"LOCAL_OUTBOX_CORRUPT","sequence":7})"},
        {{LocalOutboxCorruptError{}},
         "LOCAL_OUTBOX_CORRUPT",
         R"({"code":"LOCAL_OUTBOX_CORRUPT","sequence":null})"},
        {{LocalRepositoryReadError::databaseUnavailable},
         "LOCAL_DATABASE_UNAVAILABLE",
         R"({"code":"LOCAL_DATABASE_UNAVAILABLE"})"},
        {{LocalRepositoryReadError::queryFailed},
         "LOCAL_QUERY_FAILED",
         R"({"code":"LOCAL_QUERY_FAILED"})"},
        {{LocalRepositoryWriteError{TaskDeletionCommandRequired{kOperationX}}},
         "LOCAL_TASK_DELETION_COMMAND_REQUIRED",
         R"({"code":"LOCAL_TASK_DELETION_COMMAND_REQUIRED","localOperationId":"op-x"})"},
        {{LocalRepositoryWriteError{ListMutationCommandRequired{kOperationX}}},
         "LOCAL_LIST_MUTATION_COMMAND_REQUIRED",
         R"({"code":"LOCAL_LIST_MUTATION_COMMAND_REQUIRED","localOperationId":"op-x"})"},
        {{LocalRepositoryWriteError{CommentMutationCommandRequired{kOperationX}}},
         "LOCAL_COMMENT_MUTATION_COMMAND_REQUIRED",
         R"({"code":"LOCAL_COMMENT_MUTATION_COMMAND_REQUIRED","localOperationId":"op-x"})"},
        {{LocalRepositoryWriteError{kTaskMismatch}},
         "TASK_MUTATION_TARGET_MISMATCH",
         R"({"code":"TASK_MUTATION_TARGET_MISMATCH","localOperationId":"op-x",)"
         R"("actualTaskId":"t-2","actualWorkspaceId":"w-2","expectedTaskId":"t-1",)"
         R"("expectedWorkspaceId":"w-1"})"},
        {{LocalRepositoryWriteError{kListMismatch}},
         "LIST_MUTATION_TARGET_MISMATCH",
         R"({"code":"LIST_MUTATION_TARGET_MISMATCH","localOperationId":"op-x",)"
         R"("actualListId":"l-2","actualWorkspaceId":"w-2","expectedListId":"l-1",)"
         R"("expectedWorkspaceId":"w-1"})"},
        {{LocalRepositoryWriteError::databaseUnavailable()},
         "LOCAL_DATABASE_UNAVAILABLE",
         R"({"code":"LOCAL_DATABASE_UNAVAILABLE"})"},
        {{LocalRepositoryWriteError::transactionFailed()},
         "LOCAL_TRANSACTION_FAILED",
         R"({"code":"LOCAL_TRANSACTION_FAILED"})"},
        {{LocalOutboxBatchError{InvalidPushRequestByteLength{-1}}},
         "INVALID_PUSH_REQUEST_BYTE_LENGTH",
         R"({"code":"INVALID_PUSH_REQUEST_BYTE_LENGTH","value":-1})"},
        {{LocalOutboxBatchError{MutationExceedsPushRequestLimit{kOperationX, 524288}}},
         "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT",
         R"({"code":"MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT","localOperationId":"op-x",)"
         R"("maximumBytes":524288})"},
        {{SettlementMismatch{}},
         "LOCAL_OUTBOX_SETTLEMENT_MISMATCH",
         R"({"code":"LOCAL_OUTBOX_SETTLEMENT_MISMATCH"})"},
    };
    for (const WrittenCase& each : cases) {
        SCOPED_TRACE(each.json);

        EXPECT_EQ(each.error.code(), each.code);
        // Round brackets matter here: with braces, nlohmann may build a one-element array around
        // the value.
        EXPECT_EQ(ordered_json(each.error).dump(), each.json);
        // Unwraps the variant and serialises the alternative by itself, which must give the same
        // text as the outer error, code included.
        std::visit(
            [&each]<class Inner>(const Inner& inner) {
                // SettlementMismatch skips this step; its row is checked through the outer error
                // only. Because the lambda is a template, the discarded branch is not instantiated
                // for that type.
                if constexpr (!std::is_same_v<Inner, SettlementMismatch>) {
                    EXPECT_EQ(ordered_json(inner).dump(), each.json) << "the inner error alone";
                }
            },
            each.error.value);
    }
}

TEST(LocalRepositoryErrorsTest, ComparesCaseAndPayload) {
    const LocalOutboxBatchError exceeds{MutationExceedsPushRequestLimit{kOperationX, 524288}};

    // The extra brackets around the braced value keep the macro from splitting its arguments at
    // the comma inside.
    EXPECT_EQ(exceeds,
              (LocalOutboxBatchError{MutationExceedsPushRequestLimit{kOperationX, 524288}}));
    EXPECT_NE(
        exceeds,
        (LocalOutboxBatchError{MutationExceedsPushRequestLimit{LocalOperationId{"op-y"}, 524288}}));
    // One byte less in the limit, with the same operation id, is enough to make the errors
    // unequal.
    EXPECT_NE(exceeds,
              (LocalOutboxBatchError{MutationExceedsPushRequestLimit{kOperationX, 524287}}));
    EXPECT_NE(LocalOutboxCorruptError{7}, LocalOutboxCorruptError{});
    EXPECT_EQ(LocalOutboxCorruptError{}, LocalOutboxCorruptError{});
    // Both errors report LOCAL_DATABASE_UNAVAILABLE yet stay unequal, since they hold different
    // alternatives. Comparing codes is therefore no substitute for comparing errors.
    const LocalOutboxError write{LocalRepositoryWriteError::databaseUnavailable()};
    const LocalOutboxError read{LocalRepositoryReadError::databaseUnavailable};
    EXPECT_EQ(write.code(), read.code());
    EXPECT_NE(write, read);
}

TEST(LocalRepositoryErrorsTest, ReadErrorRawValueIsItsExactCode) {
    EXPECT_EQ(domain::fromRawValue<LocalRepositoryReadError>("LOCAL_QUERY_FAILED"),
              LocalRepositoryReadError::queryFailed);
    // Matching is case-sensitive, and an unknown text gives nullopt instead of throwing.
    EXPECT_EQ(domain::fromRawValue<LocalRepositoryReadError>("local_query_failed"), std::nullopt);
}

// Reading fails with the library's other_error whose message ends with `description`.
template <class Error>
void expectReadingFails(const char* text, const char* description) {
    SCOPED_TRACE(text);
    try {
        (void)ordered_json::parse(text).get<Error>();
        // Reached only if the read succeeds; without it a reader that accepts bad input would pass
        // unnoticed.
        ADD_FAILURE() << "read";
    } catch (const nlohmann::json::other_error& error) {
        // Only the end is compared because the library puts its own prefix with the exception id
        // before the description.
        EXPECT_TRUE(std::string(error.what()).ends_with(description)) << error.what();
    }
}

TEST(LocalRepositoryErrorsTest, ReadsTheReadAndCorruptErrorsAndRefusesOtherCodes) {
    EXPECT_EQ(
        ordered_json::parse(R"({"code":"LOCAL_QUERY_FAILED"})").get<LocalRepositoryReadError>(),
        LocalRepositoryReadError::queryFailed);
    // A valid code of the write errors, but the read error's reader must still refuse it.
    expectReadingFails<LocalRepositoryReadError>(R"({"code":"LOCAL_TRANSACTION_FAILED"})",
                                                 "Unknown local read error");
    // A code that is not a string fails as type_error, not as the other_error used for unknown
    // codes.
    EXPECT_THROW((void)ordered_json::parse(R"({"code":7})").get<LocalRepositoryReadError>(),
                 nlohmann::json::type_error);

    // A missing sequence and a null one both read as an error without a sequence.
    EXPECT_EQ(
        ordered_json::parse(R"({"code":"LOCAL_OUTBOX_CORRUPT"})").get<LocalOutboxCorruptError>(),
        LocalOutboxCorruptError{});
    EXPECT_EQ(ordered_json::parse(R"({"code":"LOCAL_OUTBOX_CORRUPT","sequence":null})")
                  .get<LocalOutboxCorruptError>(),
              LocalOutboxCorruptError{});
    EXPECT_EQ(ordered_json::parse(R"({"code":"LOCAL_OUTBOX_CORRUPT","sequence":42})")
                  .get<LocalOutboxCorruptError>(),
              LocalOutboxCorruptError{42});
    expectReadingFails<LocalOutboxCorruptError>(R"({"code":"LOCAL_QUERY_FAILED","sequence":1})",
                                                "Unknown local outbox error");
    // A fractional sequence is refused, not cut down to 1.
    EXPECT_THROW((void)ordered_json::parse(R"({"code":"LOCAL_OUTBOX_CORRUPT","sequence":1.5})")
                     .get<LocalOutboxCorruptError>(),
                 nlohmann::json::type_error);
}

TEST(LocalRepositoryErrorsTest, MismatchRecordsRoundTripAndRequireEveryKey) {
    const ordered_json task = kTaskMismatch;
    const ordered_json list = kListMismatch;

    // Written as a plain record, the mismatch has no code and puts localOperationId last; wrapped
    // in a write error, as in the table above, code and localOperationId come first.
    EXPECT_EQ(task.dump(),
              R"({"actualTaskId":"t-2","actualWorkspaceId":"w-2","expectedTaskId":"t-1",)"
              R"("expectedWorkspaceId":"w-1","localOperationId":"op-x"})");
    EXPECT_EQ(task.get<TaskMutationTargetMismatch>(), kTaskMismatch);
    EXPECT_EQ(list.get<ListMutationTargetMismatch>(), kListMismatch);
    for (const auto& item : task.items()) {
        SCOPED_TRACE(item.key());
        // Each round erases one key from a fresh copy, so exactly one is absent and the loop does
        // not change the object it walks.
        ordered_json missing = task;
        missing.erase(item.key());
        EXPECT_THROW((void)missing.get<TaskMutationTargetMismatch>(), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::local_db
