// The list and comment conversions of the projection converter.
#include "Domain/Core/Identifiers.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Task/CommentLogic.h"
#include "LocalDBModel/Projection/ConversionSteps.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"

namespace quorla::local_db::ProjectionConverter {

using conversion_steps::conversionFailure;
using domain::Identifiers::createCommentId;
using domain::Identifiers::createListId;
using domain::Identifiers::createTaskId;
using domain::Identifiers::createUserId;
using domain::Identifiers::createWorkspaceId;

// Copies the raw values over with no check and no way to fail. The version is stamped as given, so
// a `ProjectionVersion` built directly with 0 would write a row that `fromListProjection` refuses.
ListProjectionRecord toListProjection(const domain::List& list, ProjectionVersion version) {
    return ListProjectionRecord{.id = list.id.value,
                                .name = list.name.value,
                                .orderKey = list.orderKey.value,
                                .projectionVersion = version.rawValue,
                                .workspaceId = list.workspaceId.value};
}

// The checks run one after another and the first refusal is the only one reported: a row with
// version 0 and a bad id answers INVALID_PROJECTION_VERSION and its id is not looked at.
// Reordering the steps changes which reason such a row gives.
ConversionResult<domain::List> fromListProjection(const ListProjectionRecord& row) {
    constexpr auto entity = ProjectionEntity::list;
    if (!isValidProjectionVersion(row.projectionVersion)) {
        return conversionFailure(entity, kInvalidProjectionVersion);
    }
    auto id = createListId(row.id.value);
    if (!id) {
        return conversionFailure(entity, id.error().code);
    }
    auto workspaceId = createWorkspaceId(row.workspaceId.value);
    if (!workspaceId) {
        return conversionFailure(entity, workspaceId.error().code);
    }
    // The name and order key go in as stored, with no check in this function, so a refusal here
    // carries the code this call answers. `id` and `workspaceId` are moved from and must not be
    // read below.
    auto list = domain::ListLogic::createListFromStored(
        domain::CreateListInput{.id = std::move(*id),
                                .name = row.name.value,
                                .orderKey = domain::OrderKey{row.orderKey.value},
                                .workspaceId = std::move(*workspaceId)});
    if (!list) {
        return conversionFailure(entity, list.error().code);
    }
    return std::move(*list);
}

// Each time is split into a seconds and a nanoseconds column, which `fromCommentProjection` joins
// again through `readInstant`. A comment without an author is written with an empty author column,
// not with an empty text.
CommentProjectionRecord toCommentProjection(const domain::Comment& comment,
                                            ProjectionVersion version) {
    return CommentProjectionRecord{
        .authorUserId = comment.authorUserId
                            ? std::optional(domain::CanonicalText{comment.authorUserId->value})
                            : std::nullopt,
        .createdAtNanoseconds = comment.createdAt.nanoseconds,
        .createdAtSeconds = comment.createdAt.seconds,
        .id = comment.id.value,
        .projectionVersion = version.rawValue,
        .taskId = comment.taskId.value,
        .text = comment.text.value,
        .updatedAtNanoseconds = comment.updatedAt.nanoseconds,
        .updatedAtSeconds = comment.updatedAt.seconds,
        .workspaceId = comment.workspaceId.value};
}

// Rebuilds the comment in the order version, id, workspace, task, author, creation time, update
// time, and stops at the first refusal. The whole comment goes to the domain only once every part
// has passed, and its refusal is reported the same way.
ConversionResult<domain::Comment> fromCommentProjection(const CommentProjectionRecord& row) {
    constexpr auto entity = ProjectionEntity::comment;
    if (!isValidProjectionVersion(row.projectionVersion)) {
        return conversionFailure(entity, kInvalidProjectionVersion);
    }
    auto id = createCommentId(row.id.value);
    if (!id) {
        return conversionFailure(entity, id.error().code);
    }
    auto workspaceId = createWorkspaceId(row.workspaceId.value);
    if (!workspaceId) {
        return conversionFailure(entity, workspaceId.error().code);
    }
    auto taskId = createTaskId(row.taskId.value);
    if (!taskId) {
        return conversionFailure(entity, taskId.error().code);
    }
    std::optional<domain::UserId> author;
    // A missing author is a valid state and leaves `author` empty; only an id that is present has
    // to pass `createUserId`, and a bad one fails the row rather than being dropped.
    if (row.authorUserId) {
        auto authorId = createUserId(row.authorUserId->value);
        if (!authorId) {
            return conversionFailure(entity, authorId.error().code);
        }
        author = std::move(*authorId);
    }
    const auto createdAt =
        conversion_steps::readInstant(row.createdAtSeconds, row.createdAtNanoseconds);
    // `readInstant` has already reduced the domain error to its code, so the error here is the
    // reason text itself, unlike the id errors above, which need `.code`.
    if (!createdAt) {
        return conversionFailure(entity, createdAt.error());
    }
    const auto updatedAt =
        conversion_steps::readInstant(row.updatedAtSeconds, row.updatedAtNanoseconds);
    if (!updatedAt) {
        return conversionFailure(entity, updatedAt.error());
    }
    // The text is passed on unchecked by this function. The ids and the author are moved from here
    // on, while the two instants are const and are copied.
    auto comment = domain::CommentLogic::createCommentFromStored(
        domain::CreateCommentInput{.authorUserId = std::move(author),
                                   .createdAt = *createdAt,
                                   .id = std::move(*id),
                                   .taskId = std::move(*taskId),
                                   .text = row.text.value,
                                   .updatedAt = *updatedAt,
                                   .workspaceId = std::move(*workspaceId)});
    if (!comment) {
        return conversionFailure(entity, comment.error().code);
    }
    return std::move(*comment);
}

}  // namespace quorla::local_db::ProjectionConverter
