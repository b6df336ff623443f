#include "AppLogic/Push/RPCMutationPushClients.h"

#include "AppLogic/Push/MutationRPCLogic.h"
#include "AppLogic/Push/OutboxEntryParts.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_logic {
namespace {

// The client's coroutines keep their own reference to the interface, so a client released while
// its call runs stays safe.
QCoro::Task<std::vector<sync::TaskMutationResult>> pushTasks(
    std::shared_ptr<TaskAppRPC> rpc, std::vector<sync::InFlightTaskOutboxEntry> entries,
    runtime::CallContext context) {
    const auto request = MutationRPCLogic::taskRequest(mutationsOf(entries));
    auto call = rpc->pushTaskMutations(request, std::move(context));
    const auto response = co_await std::move(call);
    auto results = MutationRPCLogic::decode(response);
    if (!results) {
        throw results.error();
    }
    co_return std::move(*results);
}

QCoro::Task<std::vector<sync::ListMutationResult>> pushLists(
    std::shared_ptr<TaskAppRPC> rpc, std::vector<sync::InFlightListOutboxEntry> entries,
    runtime::CallContext context) {
    const auto request = MutationRPCLogic::listRequest(mutationsOf(entries));
    auto call = rpc->pushListMutations(request, std::move(context));
    const auto response = co_await std::move(call);
    auto results = MutationRPCLogic::decode(response);
    if (!results) {
        throw results.error();
    }
    co_return std::move(*results);
}

}  // namespace

QCoro::Task<std::vector<sync::TaskMutationResult>> RPCTaskMutationPushClient::push(
    std::vector<sync::InFlightTaskOutboxEntry> entries, runtime::CallContext context) {
    return pushTasks(rpc_, std::move(entries), std::move(context));
}

QCoro::Task<std::vector<sync::ListMutationResult>> RPCListMutationPushClient::push(
    std::vector<sync::InFlightListOutboxEntry> entries, runtime::CallContext context) {
    return pushLists(rpc_, std::move(entries), std::move(context));
}

}  // namespace quorla::app_logic
