// Included by the command builders' sources only.
#pragma once

namespace quorla::rpc_contract {

// The command member that `mutableMember` selected, cleared, so that a builder writes the whole
// command even when the envelope held the same member before.
template <class Command>
[[nodiscard]] Command& emptied(Command* mutableMember) {
    mutableMember->Clear();
    return *mutableMember;
}

}  // namespace quorla::rpc_contract
