// Task and list push answers: any request and response bytes that parse read either as
// "INVALID_RESPONSE" or as one outcome per result, rejections where the results reject, and an
// answer read against its request is the answer read without it. What reads also reads the same
// after being written and parsed again.
//
// Input: one byte choosing task (even) or list (odd) pushes, two bytes the length of the request's
// wire bytes, the request, then the response's wire bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "RPCContract/Mutations/ListMutationResults.h"
#include "RPCContract/Mutations/TaskMutationResults.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace {

using namespace quorla::rpc_contract;

template <class Response, class Answer>
void checkOutcomes(const Response& response, const Answer& answer) {
    if (answer.outcomes.size() != static_cast<std::size_t>(response.results_size()) ||
        answer.serverMessages.size() > answer.outcomes.size()) {
        std::abort();
    }
    for (int index = 0; index < response.results_size(); ++index) {
        const bool rejected = !response.results(index).has_applied();
        if (std::holds_alternative<Rejection>(answer.outcomes[index].value) != rejected) {
            std::abort();
        }
    }
}

template <class Request, class Response, class ReadResponse, class ReadResults>
void checkPush(std::string_view requestBytes, std::string_view responseBytes,
               ReadResponse readResponse, ReadResults readResults) {
    Request request;
    Response response;
    if (!request.ParseFromArray(requestBytes.data(), static_cast<int>(requestBytes.size())) ||
        !response.ParseFromArray(responseBytes.data(), static_cast<int>(responseBytes.size()))) {
        return;
    }
    const auto alone = readResults(response);
    const auto paired = readResponse(request, response);
    if (alone) {
        checkOutcomes(response, *alone);
    }
    if (paired && (!alone || *paired != *alone)) {
        std::abort();
    }
    Response again;
    if (!again.ParseFromString(response.SerializeAsString()) || readResults(again) != alone ||
        readResponse(request, again) != paired) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::size_t requestSize = static_cast<std::size_t>(data[1] << 8 | data[2]);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    if (requestSize > rest.size()) {
        return 0;
    }
    const auto requestBytes = rest.substr(0, requestSize);
    const auto responseBytes = rest.substr(requestSize);
    if (data[0] % 2 == 0) {
        checkPush<taskapp::v1::PushTaskMutationsRequest, taskapp::v1::PushTaskMutationsResponse>(
            requestBytes, responseBytes, readTaskPushResponse, readTaskPushResults);
    } else {
        checkPush<taskapp::v1::PushListMutationsRequest, taskapp::v1::PushListMutationsResponse>(
            requestBytes, responseBytes, readListPushResponse, readListPushResults);
    }
    return 0;
}
