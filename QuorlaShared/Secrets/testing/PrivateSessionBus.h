// Private D-Bus session buses for tests: a bare one, and one with an unlocked Secret Service
// (gnome-keyring-daemon) on it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QProcess;

namespace quorla::secrets::testing {

// Each bus starts on first use, in a temporary folder of its own, and lives until the application
// ends (or the test process, without one). libsecret keeps the first session bus it reaches for
// the life of the process, so every test that touches the Secret Service uses
// `withSecretService()`. A bus owns its daemons: ending it ends them and removes its folder.
class PrivateSessionBus {
public:
    // Throws `std::runtime_error` naming what did not start.
    [[nodiscard]] static const PrivateSessionBus& withSecretService();
    [[nodiscard]] static const PrivateSessionBus& bare();

    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // The bus address, for DBUS_SESSION_BUS_ADDRESS.
    [[nodiscard]] const std::string& address() const noexcept { return address_; }

private:
    explicit PrivateSessionBus(bool secretService);
    // Ends the daemons, the last started first, and removes the folder.
    void end() noexcept;

    std::filesystem::path folder_;
    std::vector<std::unique_ptr<QProcess>> daemons_;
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
