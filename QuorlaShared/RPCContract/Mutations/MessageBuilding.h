// What the task and list builders share; included by their sources only, where the generated
// messages are complete.
#pragma once

#include <utility>
#include <vector>

namespace quorla::rpc_contract {

// The command member that `mutableMember` selected, cleared, so that a builder writes the whole
// command even when the envelope held the same member before.
template <class Command>
[[nodiscard]] Command& emptied(Command* mutableMember) {
    mutableMember->Clear();
    return *mutableMember;
}

// A push request carrying `mutations` in their order.
template <class Request, class Mutation>
[[nodiscard]] Request pushRequestOf(std::vector<Mutation> mutations) {
    Request request;
    request.mutable_mutations()->Reserve(static_cast<int>(mutations.size()));
    for (auto& mutation : mutations) {
        *request.add_mutations() = std::move(mutation);
    }
    return request;
}

}  // namespace quorla::rpc_contract
