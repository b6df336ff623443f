// In-process notifications by name: whoever posts does not know who listens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorla::runtime {

// The application came back to the front; the composition root posts it from Qt's application
// state, so nothing below it links Qt Gui.
inline constexpr std::string_view kApplicationDidBecomeActiveNotification =
    "Quorla.ApplicationDidBecomeActive";
// The machine's time zone setting changed.
inline constexpr std::string_view kSystemTimeZoneDidChangeNotification =
    "Quorla.SystemTimeZoneDidChange";

// Observers are added and removed on the main thread; `post` may be called from any thread. Every
// observer of the name runs later on the main thread, never inside `post`, in the order the posts
// were made; an observer removed before its turn is not called.
class NotificationCenter {
public:
    // Removes its observer when destroyed (or moved-from into nothing); main thread only.
    class Token {
    public:
        Token() = default;
        Token(Token&&) noexcept = default;
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token();

    private:
        friend class NotificationCenter;
        struct State;
        Token(std::weak_ptr<State> state, std::uint64_t id);
        void remove();

        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `observer` for every later post of `name` until the token is destroyed.
    [[nodiscard]] Token addObserver(std::string name, std::function<void()> observer);
    // Queues a call of every observer of `name` on the main thread; a QCoreApplication must exist.
    void post(std::string_view name);

    // The process's one centre.
    [[nodiscard]] static NotificationCenter& defaultCenter();

private:
    std::shared_ptr<Token::State> state_;
};

}  // namespace quorla::runtime
