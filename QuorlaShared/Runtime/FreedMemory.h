// Freed heap memory handed back to the system.
#pragma once

#include <functional>

namespace quorla::runtime {

// Starts giving back, on the global thread pool, the pages the allocator keeps free in every
// thread's arena; returns at once. glibc returns only the top of its main heap by itself, so after
// a burst of large allocations freed again (a whole first sync's documents let go) the process
// would keep their pages for good. `first`, when given, runs there before, so what it frees is
// given back too (on its own where the allocator is not glibc's, where nothing else is done).
void releaseFreedMemory(std::function<void()> first = nullptr);

}  // namespace quorla::runtime
