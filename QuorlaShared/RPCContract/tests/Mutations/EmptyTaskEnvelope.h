// A task envelope for checking a command's bytes alone.
#pragma once

#include "RPCContract/Mutations/TaskMutationEnvelope.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract::testing {

// An envelope whose local operation id and id wrappers are empty: it encodes as "12 00 1A 00"
// before its command.
inline taskapp::v1::TaskMutation emptyTaskEnvelope() {
    return taskMutationEnvelope("", domain::WorkspaceId{""}, domain::TaskId{""});
}

}  // namespace quorla::rpc_contract::testing
