// The right of a background widget refresh to write the shared account database, which its owner
// can take away at any moment from any thread.
#pragma once

#include <mutex>

namespace quorla::app_composition {

// Valid from construction until `invalidate()`, never valid again. Held by `shared_ptr` by its
// owner and by every write hook it guards; any thread may call it. The lock is held only inside
// each call, never across an await.
class BackgroundWidgetWriteScope {
public:
    void invalidate();
    // Throws `runtime::CancellationError` once the scope is invalid.
    void check() const;

private:
    mutable std::mutex lock_;
    bool valid_ = true;
};

}  // namespace quorla::app_composition
