/*
 * Checks that describeMessage reveals a message's type but none of its field values, and that
 * contractTypeName builds that type's name from the protobuf descriptor.
 */
#include "RPCContract/MessageDescription.h"

#include <gtest/gtest.h>

#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

TEST(MessageDescriptionTest, NamesTheTypeAndNoValue) {
    v1::TaskMutation mutation;
    // Both values set here are searched for in the description below, one at the top level and one
    // inside a nested command.
    mutation.set_local_operation_id("secret-operation");
    mutation.mutable_create_task()->set_title("call someone@example.com");

    const auto description = describeMessage(mutation);

    EXPECT_EQ(description, "RPCContract.Taskapp_V1_TaskMutation");
    EXPECT_EQ(description.find("secret"), std::string::npos);
    EXPECT_EQ(description.find("example.com"), std::string::npos);
}

TEST(MessageDescriptionTest, TypeNamesFollowThePackage) {
    // The package taskapp.v1 turns into the prefix Taskapp_V1_, while the message name keeps its
    // own capitals.
    EXPECT_EQ(contractTypeName(*v1::TaskAppErrorDetail::descriptor()),
              "Taskapp_V1_TaskAppErrorDetail");
    EXPECT_EQ(contractTypeName(*v1::PushTaskMutationsRequest::descriptor()),
              "Taskapp_V1_PushTaskMutationsRequest");
}

}  // namespace
}  // namespace quorla::rpc_contract
