// Freed heap memory handed back to the system.
#pragma once

namespace quorla::runtime {

// Starts giving back, on the global thread pool, the pages the allocator keeps free in every
// thread's arena; returns at once. glibc returns only the top of its main heap by itself, so after
// a burst of large allocations freed again (a whole first sync's documents let go) the process
// would keep their pages for good. Nothing where the allocator is not glibc's.
void releaseFreedMemory();

}  // namespace quorla::runtime
