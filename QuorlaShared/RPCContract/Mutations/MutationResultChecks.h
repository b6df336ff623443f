// Checks that the task and list push readers share; included by their sources only, where the
// generated messages are complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RPCContract/Mutations/MutationOutcome.h"

namespace quorla::rpc_contract {

// True when `results` answer `mutations` one to one in order: equal counts, and each result's
// local operation id non-empty and equal to that of the mutation at its position.
template <class Mutations, class Results>
[[nodiscard]] bool resultsPairWithMutations(const Mutations& mutations, const Results& results) {
    if (mutations.size() != results.size()) {
        return false;
    }
    for (int index = 0; index < results.size(); ++index) {
        const std::string& answered = results.Get(index).local_operation_id();
        if (answered.empty() || answered != mutations.Get(index).local_operation_id()) {
            return false;
        }
    }
    return true;
}

// True for a placement revision the client keeps: 1 to 2^53 - 1, the largest integer every peer
// reads exactly.
[[nodiscard]] constexpr bool isPlacementRevision(std::int64_t revision) {
    return revision >= 1 && revision <= 9007199254740991;
}

// Appends a rejection's message to the server's messages when it says anything.
inline void keepServerMessage(const std::string& message, std::vector<std::string>& messages) {
    if (!message.empty()) {
        messages.push_back(message);
    }
}

}  // namespace quorla::rpc_contract
