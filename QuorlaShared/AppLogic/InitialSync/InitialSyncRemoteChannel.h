// One opened remote listener: its ordered results and the way to stop it.
#pragma once

#include <expected>
#include <functional>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "Runtime/AsyncStream.h"

namespace quorla::app_logic {

template <class T>
using InitialSyncRemoteResult = std::expected<T, InitialSyncRemoteError>;

// `stream` buffers without limit; `cancel` stops the listener and ends the stream, may be called
// from any thread and any number of times, and does nothing once the stream has ended. At most a
// value whose forwarding had begun when `cancel` was called still arrives.
template <class T>
struct InitialSyncRemoteChannel {
    runtime::AsyncStream<InitialSyncRemoteResult<T>> stream;
    std::function<void()> cancel;
};

}  // namespace quorla::app_logic
