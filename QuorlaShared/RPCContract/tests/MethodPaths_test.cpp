/*
 * Compares the path table from taskAppMethodPaths with a fixed list of method names, and checks
 * that methodPath finds the same paths by name. The service descriptor is walked separately to
 * hold each method to the naming and unary-call rules.
 */
#include "RPCContract/MethodPaths.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <set>

namespace quorla::rpc_contract {
namespace {

TEST(MethodPathsTest, EveryMethodOfTheServiceHasItsPath) {
    // The names are spelled out and not read from the descriptor, so adding, renaming or dropping
    // a method fails until this set is changed as well.
    const std::set<std::string> expected = {
        "LaunchApp",
        "BootstrapAccount",
        "RegisterDevice",
        "DeleteAccount",
        "UpdateUserConfig",
        "SubmitSupportRequest",
        "PushTaskMutations",
        "PushListMutations",
        "PurgeExpiredCompletedTasks",
        "RequestRecurrenceRepair",
        "ExtractTaskCandidates",
        "CreateTasksFromAI",
        "GetRemoteMcpProfile",
        "ListWorkspaceSummaries",
        "ListListSummaries",
        "ListTasks",
        "GetTask",
        "SearchTasks",
        "EnsurePersonalWorkspace",
        "PrepareAvatarUpload",
        "PrepareAttachmentUpload",
        "CompleteAttachmentUpload",
        "IssueWorkspaceAttachmentGrant",
        "CreateSharedWorkspace",
        "RenameWorkspace",
        "UpdateWorkspaceImageCompression",
        "RemoveWorkspaceMember",
        "LeaveWorkspace",
        "DeleteWorkspace",
        "CreateInvitation",
        "AcceptInvitation",
        "UpdateMembershipProfile",
        "UpdateMembershipNotificationSettings",
    };

    std::set<std::string> found;
    for (const auto& entry : taskAppMethodPaths()) {
        SCOPED_TRACE(entry.method);
        EXPECT_EQ(entry.path, "/taskapp.v1.TaskAppService/" + entry.method);
        // Looking a method up by name must agree with listing it.
        EXPECT_EQ(methodPath(entry.method), entry.path);
        found.insert(entry.method);
    }

    EXPECT_EQ(found, expected);
    // A set folds duplicates, so the comparison above would miss a method listed twice; the count
    // catches it.
    EXPECT_EQ(taskAppMethodPaths().size(), expected.size());
}

TEST(MethodPathsTest, EveryMethodTakesItsOwnRequestAndResponse) {
    const auto& service = taskAppServiceDescriptor();
    for (int i = 0; i < service.method_count(); ++i) {
        const auto& method = *service.method(i);
        SCOPED_TRACE(method.name());
        // GetTask, for example, must take taskapp.v1.GetTaskRequest and return
        // taskapp.v1.GetTaskResponse, so no two methods share a message type.
        EXPECT_EQ(method.input_type()->full_name(), "taskapp.v1." + method.name() + "Request");
        EXPECT_EQ(method.output_type()->full_name(), "taskapp.v1." + method.name() + "Response");
        EXPECT_FALSE(method.client_streaming());
        EXPECT_FALSE(method.server_streaming());
    }
}

TEST(MethodPathsTest, UndeclaredMethodHasNoPath) {
    // This is a declared name without its final "s", so a lookup by prefix or nearest match would
    // fail here.
    EXPECT_EQ(methodPath("PushTaskMutation"), std::nullopt);
    EXPECT_EQ(methodPath(""), std::nullopt);
}

}  // namespace
}  // namespace quorla::rpc_contract
