// Private D-Bus session buses for tests: a bare one, and one with an unlocked Secret Service
// (gnome-keyring-daemon) on it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorla::secrets::testing {

// Each bus starts on first use, in a temporary folder of its own, and lives until the test
// process ends (its daemons end with it). libsecret keeps the first session bus it reaches for the
// life of the process, so every test that touches the Secret Service uses `withSecretService()`.
class PrivateSessionBus {
public:
    // Throws `std::runtime_error` naming what did not start.
    [[nodiscard]] static const PrivateSessionBus& withSecretService();
    [[nodiscard]] static const PrivateSessionBus& bare();

    // The bus address, for DBUS_SESSION_BUS_ADDRESS.
    [[nodiscard]] const std::string& address() const noexcept { return address_; }

private:
    explicit PrivateSessionBus(bool secretService);

    std::filesystem::path folder_;
    std::string address_;
};

// Points the process's session bus address at `address` until destroyed, then restores it.
class SessionBusAddress {
public:
    explicit SessionBusAddress(const std::string& address);
    ~SessionBusAddress();
    SessionBusAddress(const SessionBusAddress&) = delete;
    SessionBusAddress& operator=(const SessionBusAddress&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace quorla::secrets::testing
