#include "AppLogic/Push/RPCMutationPushClients.h"

#include "AppLogic/Push/MutationRPCLogic.h"
#include "AppLogic/Push/OutboxEntryParts.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_logic {
namespace {

// Builds the request from the entries' mutations, sends it through `call` and decodes the answer.
// The coroutine keeps its own reference to the interface, so a client released while its call runs
// stays safe.
template <class Result, class Entry, class BuildRequest, class Call>
QCoro::Task<std::vector<Result>> sendBatch(std::shared_ptr<TaskAppRPC> rpc,
                                           std::vector<Entry> entries, runtime::CallContext context,
                                           BuildRequest buildRequest, Call call) {
    const auto request = buildRequest(mutationsOf(entries));
    auto calling = ((*rpc).*call)(request, std::move(context));
    const auto response = co_await std::move(calling);
    auto results = MutationRPCLogic::decode(response);
    if (!results) {
        throw results.error();
    }
    co_return std::move(*results);
}

}  // namespace

QCoro::Task<std::vector<sync::TaskMutationResult>> RPCTaskMutationPushClient::push(
    std::vector<sync::InFlightTaskOutboxEntry> entries, runtime::CallContext context) {
    return sendBatch<sync::TaskMutationResult>(rpc_, std::move(entries), std::move(context),
                                               MutationRPCLogic::taskRequest,
                                               &TaskAppRPC::pushTaskMutations);
}

QCoro::Task<std::vector<sync::ListMutationResult>> RPCListMutationPushClient::push(
    std::vector<sync::InFlightListOutboxEntry> entries, runtime::CallContext context) {
    return sendBatch<sync::ListMutationResult>(rpc_, std::move(entries), std::move(context),
                                               MutationRPCLogic::listRequest,
                                               &TaskAppRPC::pushListMutations);
}

}  // namespace quorla::app_logic
