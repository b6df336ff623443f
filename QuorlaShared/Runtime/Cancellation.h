// Cooperative cancellation: a source that cancels once and the tokens that let running work see it.
//
// Cancellation never travels by itself: a token reaches only the code it is passed to, and a
// parent's cancellation reaches other work only through an onCancel() forward written by the
// caller. Everything here is used on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace quorla::runtime {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, std::function<void()>> actions;
};
}  // namespace detail

// Keeps an onCancel() action registered; destroying or resetting it withdraws the action.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void reset();

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// A read-only view of one cancellation. A default-constructed token is never cancelled, so a
// wait given no token ignores cancellation.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);

    [[nodiscard]] bool isCancelled() const;

    // Throws CancellationError when cancelled.
    void throwIfCancelled() const;

    // Runs `action` once when the token is cancelled: at once when it already is, otherwise inside
    // cancel(), in registration order. Actions should only record or wake, never run long work.
    [[nodiscard]] CancellationRegistration onCancel(std::function<void()> action) const;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

// Owns one cancellation. Copies share it; cancel() is idempotent.
class CancellationSource {
public:
    CancellationSource();

    [[nodiscard]] CancellationToken token() const;
    [[nodiscard]] bool isCancelled() const;
    // Runs every action even when one throws, then rethrows the first error.
    void cancel() const;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace quorla::runtime
