// A desktop notification server for tests: org.freedesktop.Notifications on its own connection to
// a test bus, answering GetServerInformation or holding every call unanswered.
#pragma once

#include <memory>
#include <string>

namespace quorla::firebase_adapters::testing {

class FakeNotificationServer {
public:
    enum class Behaviour { answers, neverAnswers };

    // Connects to the bus at `address` and owns the service name there. Throws
    // `std::runtime_error` when it cannot.
    FakeNotificationServer(const std::string& address, Behaviour behaviour);
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    // How many GetServerInformation calls have arrived.
    [[nodiscard]] int calls() const;

private:
    struct Served;
    std::unique_ptr<Served> served_;
};

}  // namespace quorla::firebase_adapters::testing
