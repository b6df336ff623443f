// Whether the desktop asks applications to reduce motion.
#pragma once

namespace quorla::app_composition {

// Main thread only.
class ReduceMotionSource {
public:
    virtual ~ReduceMotionSource() = default;

    [[nodiscard]] virtual bool reducesMotion() const = 0;
};

}  // namespace quorla::app_composition
