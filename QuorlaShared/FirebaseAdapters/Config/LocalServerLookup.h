// Asking a port of this computer whether Quorla's local server listens there, and taking up its
// configuration: how a user's run finds the server another user started, or the one installed for
// the whole computer.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Config/LocalServerClientConfig.h"
#include "RPC/Protocol/HttpExchange.h"

namespace quorla::firebase_adapters {

// Why no local server this build can use is at a port.
struct LocalServerAbsence {
    enum class Kind {
        // No answer: nothing listens, or the listener said nothing in time.
        unreachable,
        // An answer, but not a Quorla local server's.
        notLocalServer,
        // A Quorla local server of another protocol version.
        otherProtocol,
    };
    Kind kind;
    // What happened, for a log line.
    std::string reason;
};

// How long a port is given to answer: a local server answers at once, a program that takes the
// connection and says nothing holds the start up this long.
inline constexpr double kLocalServerAnswerSeconds = 5;
// The longest answer read.
inline constexpr std::size_t kMaxLocalServerAnswerBytes = 64 * 1024;

// Asks 127.0.0.1:`port` for its client configuration: a GET of kLocalServerClientConfigPath within
// kLocalServerAnswerSeconds on `http`'s clock, following no redirect and reading no more than
// kMaxLocalServerAnswerBytes. Only a 200 answer of type "application/json" whose body
// readLocalServerClientConfig takes is a local server's.
[[nodiscard]] QCoro::Task<std::expected<app_logic::LocalServerClientConfig, LocalServerAbsence>>
askLocalServer(rpc::RPCHttpClient http, std::uint16_t port);

// For a process before its event loop runs (the application before it reads its configuration,
// the server's --find-server): asks as askLocalServer does on a loop of its own and, when the port
// holds a local server, writes the local run's configuration for it into `folder`
// (writeLocalRunConfig). Throws std::filesystem::filesystem_error when that cannot be written.
[[nodiscard]] std::expected<app_logic::LocalServerClientConfig, LocalServerAbsence>
takeUpLocalServer(std::uint16_t port, const std::filesystem::path& folder);

}  // namespace quorla::firebase_adapters
