/*
 * Gives each refused or failed commit its code and flat JSON object. The code is looked up by the
 * position of the variant's case, and the writer then adds the fields that case carries.
 */
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"

#include <array>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Repository/RepositoryErrorCodes.h"

namespace quorla::local_db {

namespace {

// In the order of the cases.
constexpr std::array<std::string_view, 7> kWriteErrorCodes = {kLocalTaskDeletionCommandRequired,
                                                              kLocalListMutationCommandRequired,
                                                              kLocalCommentMutationCommandRequired,
                                                              kTaskMutationTargetMismatch,
                                                              kListMutationTargetMismatch,
                                                              kLocalDatabaseUnavailable,
                                                              kLocalTransactionFailed};
// Catches a differing number of cases, not a differing order: reordering the variant means
// reordering the table too.
static_assert(kWriteErrorCodes.size() ==
              std::variant_size_v<decltype(LocalRepositoryWriteError::value)>);

// Adds to the object that already holds "code"; the mismatch's own to_json would replace it. The
// operation id comes first here but last there. Only the two target keys differ between tasks and
// lists, so they are passed in.
template <class Mismatch>
void appendMismatch(nlohmann::ordered_json& json, const Mismatch& mismatch, const char* actualKey,
                    const auto& actual, const char* expectedKey, const auto& expected) {
    json["localOperationId"] = mismatch.localOperationId;
    json[actualKey] = actual;
    json["actualWorkspaceId"] = mismatch.actualWorkspaceId;
    json[expectedKey] = expected;
    json["expectedWorkspaceId"] = mismatch.expectedWorkspaceId;
}

}  // namespace

std::string_view LocalRepositoryWriteError::code() const {
    // `databaseUnavailable()` holds the sixth alternative, index 5, which picks
    // "LOCAL_DATABASE_UNAVAILABLE".
    return kWriteErrorCodes[value.index()];
}

void to_json(nlohmann::ordered_json& json, const LocalRepositoryWriteError& error) {
    json = nlohmann::ordered_json{{"code", error.code()}};
    std::visit(
        [&json]<class Case>(const Case& payload) {
            // The mismatch cases must be tested before the `requires` branch: they have a
            // `localOperationId` too and would otherwise lose their targets. The last two cases
            // match no branch and stay {"code": ...}.
            if constexpr (std::is_same_v<Case, TaskMutationTargetMismatch>) {
                appendMismatch(json, payload, "actualTaskId", payload.actualTaskId,
                               "expectedTaskId", payload.expectedTaskId);
            } else if constexpr (std::is_same_v<Case, ListMutationTargetMismatch>) {
                appendMismatch(json, payload, "actualListId", payload.actualListId,
                               "expectedListId", payload.expectedListId);
            } else if constexpr (requires { payload.localOperationId; }) {
                json["localOperationId"] = payload.localOperationId;
            }
        },
        error.value);
}

}  // namespace quorla::local_db
