// Conversions between the user and workspaces (with their memberships) and their local rows.
// Writing never fails; reading re-validates every stored value and reports the first fault.
#pragma once

#include <vector>

#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"
#include "LocalDBModel/Rows/UserProjectionRecords.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"

namespace quorla::local_db::ProjectionConverter {

// The users row and one access row per workspace id, in the user's order.
[[nodiscard]] UserProjection toUserProjection(const domain::User& user, ProjectionVersion version);
// Version and owner checks of every row ("MISMATCHED_USER_PROJECTION"), ids, then the stored
// user; the workspace ids follow the access rows' order. Failures carry entity `user`.
[[nodiscard]] ConversionResult<domain::User> fromUserProjection(
    const UserProjectionRecord& user, const std::vector<UserWorkspaceAccessRecord>& access);

// The workspaces row (the raw kind when present, else the kind's text) and one membership row per
// member, in the workspace's order, with the overrides as canonical JSON. The row carries
// `figures` (by default none published: 0 bytes, no limits, no usage).
[[nodiscard]] WorkspaceProjection toWorkspaceProjection(const domain::Workspace& workspace,
                                                        ProjectionVersion version,
                                                        const LocalWorkspaceFigures& figures = {});
// Version and owner checks of every row ("MISMATCHED_WORKSPACE_PROJECTION"), kind, id, each
// membership (role, ids, joined-at, avatar, overrides), then the stored workspace; the members
// follow the rows' order. Failures carry entity `workspace`.
[[nodiscard]] ConversionResult<domain::Workspace> fromWorkspaceProjection(
    const WorkspaceProjectionRecord& workspace,
    const std::vector<MembershipProjectionRecord>& memberships);

}  // namespace quorla::local_db::ProjectionConverter
