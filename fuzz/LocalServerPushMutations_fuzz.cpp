// The local server's reading of pushed task and list mutations, as its push rules take them: any
// bytes either do not decode as a push, or decode and are judged by the push limits, each
// mutation read as the client's own mutation value of the command sent (with the ids as sent) or
// refused with a reason the contract lists.
//
// Input: one byte choosing the push (even: tasks, odd: lists), then the encoded request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "LocalServer/Rules/PushLimits.h"
#include "LocalServer/Wire/ListMutationReading.h"
#include "LocalServer/Wire/TaskMutationReading.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace {

using namespace quorla;
namespace v1 = taskapp::v1;

// The client's name of the command a mutation sent: its field's name in upper case.
std::string commandNameOf(const v1::TaskMutation& mutation) {
    const auto* field = mutation.GetDescriptor()->FindFieldByNumber(mutation.command_case());
    std::string name = field == nullptr ? std::string() : field->name();
    for (char& c : name) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return name;
}

void checkTaskPush(const std::uint8_t* data, std::size_t size) {
    v1::PushTaskMutationsRequest request;
    if (!request.ParseFromArray(data, static_cast<int>(size))) {
        return;
    }
    (void)local_server::refusedPush(request);
    for (const auto& mutation : request.mutations()) {
        const auto read = local_server::readTaskMutation(mutation);
        if (!read) {
            if (!v1::MutationRejectionReason_IsValid(read.error())) {
                std::abort();
            }
            continue;
        }
        if (read->taskId.value != mutation.task_id().value() ||
            read->workspaceId.value != mutation.workspace_id().value() ||
            read->localOperationId.value != mutation.local_operation_id() ||
            std::visit([](const auto& command) { return std::string(command.kind); },
                       read->command.value) != commandNameOf(mutation)) {
            std::abort();
        }
    }
}

void checkListPush(const std::uint8_t* data, std::size_t size) {
    v1::PushListMutationsRequest request;
    if (!request.ParseFromArray(data, static_cast<int>(size))) {
        return;
    }
    (void)local_server::refusedPush(request);
    for (const auto& mutation : request.mutations()) {
        const auto read = local_server::readListMutation(mutation);
        if (read.has_value() == (mutation.command_case() == v1::ListMutation::COMMAND_NOT_SET)) {
            std::abort();
        }
        if (read) {
            if (read->listId.value != mutation.list_id().value() ||
                read->workspaceId.value != mutation.workspace_id().value() ||
                read->localOperationId.value != mutation.local_operation_id()) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if (data[0] % 2 == 0) {
        checkTaskPush(data + 1, size - 1);
    } else {
        checkListPush(data + 1, size - 1);
    }
    return 0;
}
