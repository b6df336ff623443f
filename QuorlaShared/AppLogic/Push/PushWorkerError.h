// What a push worker reports to its owner, and what the push steps throw: a code without payload.
#pragma once

#include <array>

#include "AppLogic/Push/PushErrorCodes.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::app_logic {

// appliedEffectFailed: a push went through but a local effect failed and the batch was handed
// back; invalidResponse: the answer does not fit the batch sent; localOutbox: the outbox could not
// be read, prepared, settled or handed back, or holds inconsistent or undecodable entries;
// pushFailed: the push call failed. Thrown as the plain value.
enum class PushWorkerError { appliedEffectFailed, invalidResponse, localOutbox, pushFailed };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::PushWorkerError> {
    using enum quorla::app_logic::PushWorkerError;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::PushWorkerError>>({
        {appliedEffectFailed, quorla::app_logic::kAppliedEffectFailed},
        {invalidResponse, quorla::rpc_contract::kInvalidResponse},
        {localOutbox, quorla::app_logic::kLocalOutbox},
        {pushFailed, quorla::app_logic::kPushFailed},
    });
    static constexpr bool codedInJson = false;
};
