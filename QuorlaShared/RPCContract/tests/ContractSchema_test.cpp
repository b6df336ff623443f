// The shape of the contract that its tables fix beyond single encodings: reserved numbers and
// names, which string fields carry presence, and declaration orders that differ from numbers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "ContractFiles.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

// Reserved numbers and names of one message.
using Reservations = std::pair<std::set<int>, std::set<std::string>>;

// Collects the reservations into sets, so the order and grouping of the reserved statements do not
// matter to the comparison.
Reservations reservationsOf(const google::protobuf::Descriptor& message) {
    Reservations result;
    for (int i = 0; i < message.reserved_range_count(); ++i) {
        const auto* range = message.reserved_range(i);
        // The end of a message's reserved range is exclusive: numbers 9 to 12 are stored as start
        // 9 and end 13.
        for (int number = range->start; number < range->end; ++number) {
            result.first.insert(number);
        }
    }
    for (int i = 0; i < message.reserved_name_count(); ++i) {
        result.second.insert(message.reserved_name(i));
    }
    return result;
}

TEST(ContractSchemaTest, OnlyTheListedMessagesReserveNumbersAndNames) {
    const std::set<std::string> checklist = {"checklist_item_id", "previous_checklist_item_id",
                                             "next_checklist_item_id"};
    // Reserved numbers and names belong to removed fields; reusing a number would make old encoded
    // data decode as something else. Simple names are enough as keys, because the walk visits
    // top-level messages of one package.
    const std::map<std::string, Reservations> expected = {
        {"TaskMutation",
         {{9, 10, 11, 12},
          {"add_checklist_item", "update_checklist_item", "move_checklist_item",
           "delete_checklist_item"}}},
        {"AddSubtaskCommand", {{1, 4, 5}, checklist}},
        {"UpdateSubtaskCommand", {{1}, {"checklist_item_id"}}},
        {"MoveSubtaskCommand", {{1, 2, 3}, checklist}},
        {"DeleteSubtaskCommand", {{1}, {"checklist_item_id"}}},
        {"UpdateTaskScheduleCommand", {{3}, {}}},
        {"ListMutation", {{6}, {"set_default_list"}}},
        {"MembershipAvatarInput", {{1, 3}, {"generated", "image"}}},
        {"PrepareAvatarUploadRequest", {{1}, {"workspace_id"}}},
        {"CreatedInvitation", {{1}, {"token"}}},
    };
    testing::forEachMessage([&](const google::protobuf::Descriptor& message) {
        SCOPED_TRACE(message.name());
        const auto found = expected.find(message.name());

        // A message not in the table must reserve nothing, so a new reservation fails until it is
        // listed.
        EXPECT_EQ(reservationsOf(message),
                  found == expected.end() ? Reservations{} : found->second);
    });
}

TEST(ContractSchemaTest, EnumerationsReserveNothing) {
    testing::forEachEnum([](const google::protobuf::EnumDescriptor& type) {
        SCOPED_TRACE(type.name());
        EXPECT_EQ(type.reserved_range_count(), 0);
        EXPECT_EQ(type.reserved_name_count(), 0);
    });
}

// Presence lets a receiver tell an unset string from an empty one. Adding or dropping it changes
// the generated accessors and what an empty value means.
TEST(ContractSchemaTest, OnlyTheListedStringFieldsCarryPresence) {
    const std::set<std::string> expected = {
        "TaskAppErrorDetail.metadata_name",
        "TaskAppErrorDetail.minimum_supported_app_version",
        "TaskAppErrorDetail.store_url",
        "RegisterDeviceRequest.fcm_token",
        "WorkspaceDisplayConfigInput.surface_palette",
        "SubmitSupportRequestRequest.reply_to_email",
        "SubmitSupportRequestRequest.context_reference",
        "SupportRequestDiagnostics.last_synced_at",
        "SupportRequestDiagnostics.last_sync_error",
        "CreateTaskCommand.note",
        "UpdateTaskContentCommand.note",
        "TaskCandidate.memo",
        "TaskCandidate.due_text",
        "RemoteMcpComment.author_user_id",
        "MembershipProfileSource.copied_display_name",
        "CreateInvitationRequest.shared_workspace_name",
    };
    std::set<std::string> found;
    testing::forEachMessage([&](const google::protobuf::Descriptor& message) {
        for (int i = 0; i < message.field_count(); ++i) {
            const auto& field = *message.field(i);
            // True only for fields written with the optional keyword, so oneof members and message
            // fields, which have presence anyway, are not counted.
            if (field.has_optional_keyword()) {
                // The table lists strings only; an optional field of another type fails here as
                // well as in the final comparison.
                EXPECT_EQ(field.type(), google::protobuf::FieldDescriptor::TYPE_STRING);
                found.insert(message.name() + "." + field.name());
            }
        }
    });

    // Comparing whole sets catches both a new optional field and a listed one that lost its
    // keyword or was renamed.
    EXPECT_EQ(found, expected);
}

TEST(ContractSchemaTest, TaskCommandsAreDeclaredInTheirEstablishedOrder) {
    const auto& command = *taskapp::v1::TaskMutation::descriptor()->FindOneofByName("command");
    std::vector<int> numbers;
    // A oneof's fields are indexed in declaration order, not by number, which is what this test
    // pins.
    for (int i = 0; i < command.field_count(); ++i) {
        numbers.push_back(command.field(i)->number());
    }

    // Number 23 stands third and 19 to 22 come before 13 to 18. The gap from 9 to 12 matches the
    // numbers TaskMutation reserves.
    EXPECT_EQ(numbers,
              (std::vector<int>{4, 5, 23, 6, 7, 8, 19, 20, 21, 22, 13, 14, 15, 16, 17, 18}));
}

}  // namespace
}  // namespace quorla::rpc_contract
