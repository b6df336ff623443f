// The user conversions of the projection converter.
#include <optional>
#include <utility>

#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/UserLogic.h"
#include "LocalDBModel/Projection/ConversionSteps.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"

namespace quorla::local_db::ProjectionConverter {

// The personal workspace id goes to the users row only. It gets an access row just when it is also
// listed among the user's workspace ids; nothing here adds it.
UserProjection toUserProjection(const domain::User& user, ProjectionVersion version) {
    UserProjection projection{
        .user =
            UserProjectionRecord{.id = user.id.value,
                                 .personalWorkspaceId = user.personalWorkspaceId
                                                            ? std::optional(domain::CanonicalText{
                                                                  user.personalWorkspaceId->value})
                                                            : std::nullopt,
                                 .projectionVersion = version.rawValue},
        .workspaceAccess = {}};
    // The user and access rows all carry the same version, which fromUserProjection demands when
    // it reads them back.
    projection.workspaceAccess.reserve(user.workspaceIds.size());
    for (const domain::WorkspaceId& workspaceId : user.workspaceIds) {
        projection.workspaceAccess.push_back(
            UserWorkspaceAccessRecord{.projectionVersion = version.rawValue,
                                      .userId = user.id.value,
                                      .workspaceId = workspaceId.value});
    }
    return projection;
}

ConversionResult<domain::User> fromUserProjection(
    const UserProjectionRecord& user, const std::vector<UserWorkspaceAccessRecord>& access) {
    using conversion_steps::conversionFailure;
    constexpr auto entity = ProjectionEntity::user;
    // Only the user row's version is tested for validity. The access rows need no such test,
    // because the loop below requires them to equal it.
    if (!isValidProjectionVersion(user.projectionVersion)) {
        return conversionFailure(entity, kMismatchedUserProjection);
    }
    // All rows are matched before any id is parsed, so a mixed set is reported as a mismatch even
    // if it also holds a bad id. With the user row at version 7, one access row at version 6 fails
    // the whole conversion. An empty list passes.
    for (const UserWorkspaceAccessRecord& row : access) {
        // Identifiers compare as bytes, not as the rows' canonically equivalent texts.
        if (row.projectionVersion != user.projectionVersion || row.userId.value != user.id.value) {
            return conversionFailure(entity, kMismatchedUserProjection);
        }
    }
    auto id = domain::Identifiers::createUserId(user.id.value);
    if (!id) {
        return conversionFailure(entity, id.error().code);
    }
    std::optional<domain::WorkspaceId> personalWorkspaceId;
    // A missing personal workspace id is accepted and stays empty; one that is present must parse.
    if (user.personalWorkspaceId) {
        auto personal = domain::Identifiers::createWorkspaceId(user.personalWorkspaceId->value);
        if (!personal) {
            return conversionFailure(entity, personal.error().code);
        }
        personalWorkspaceId = std::move(*personal);
    }
    std::vector<domain::WorkspaceId> workspaceIds;
    workspaceIds.reserve(access.size());
    for (const UserWorkspaceAccessRecord& row : access) {
        auto workspaceId = domain::Identifiers::createWorkspaceId(row.workspaceId.value);
        if (!workspaceId) {
            return conversionFailure(entity, workspaceId.error().code);
        }
        workspaceIds.push_back(std::move(*workspaceId));
    }
    // Ids that are valid one by one can still be refused as a whole user here. The call moves the
    // locals out, so they must not be used after it.
    auto stored = domain::UserLogic::createUserFromStored(
        domain::User{std::move(*id), std::move(personalWorkspaceId), std::move(workspaceIds)});
    if (!stored) {
        return conversionFailure(entity, stored.error().code);
    }
    // Moving out of the result hands over the user without copying its id list.
    return std::move(*stored);
}

}  // namespace quorla::local_db::ProjectionConverter
