// An empty object of the process that the composition root keeps as its database lifecycle.
#pragma once

namespace quorla::app {

// No state and no operations: the composition root makes one, keeps it for the life of the
// process, and nothing else refers to it.
class SharedDatabaseLifecycle final {};

}  // namespace quorla::app
