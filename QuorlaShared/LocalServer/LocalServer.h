// The local server of record: the task service, the identity endpoints and the documents over
// one data folder, on 127.0.0.1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "LocalServer/LocalServerSettings.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::local_server {

class ServerClock;
class ServerStore;

// Made on the main thread, which then runs the HTTP side; the documents run on gRPC's threads.
class LocalServer {
public:
    // Opens the data folder (made 0700 when missing, else one of this user's that holds the
    // server's files alone, DataFolder.h; locked against a second server), its store
    // "server.sqlite3", signing key "identity.key" and uploaded objects "objects/", and listens on
    // the three ports. `clock` stamps
    // documents and tokens, `deadlineClock` times idle HTTP connections; both outlive the server.
    // Throws DataFolderRefusal for a folder it does not take, and std::runtime_error
    // (std::filesystem::filesystem_error, persistence::SqlDatabaseError) when any of it fails.
    LocalServer(LocalServerSettings settings, const ServerClock& clock,
                runtime::Clock& deadlineClock);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    [[nodiscard]] std::uint16_t port() const;
    [[nodiscard]] std::uint16_t documentsPort() const;
    // The public assets' port (avatar images).
    [[nodiscard]] std::uint16_t assetsPort() const;
    [[nodiscard]] const LocalServerSettings& settings() const;
    [[nodiscard]] ServerStore& store();
    // The document listeners open now.
    [[nodiscard]] std::size_t openListenStreams() const;
    // What they hold unsent together.
    [[nodiscard]] std::size_t listenUnsentBytes() const;

    // Ends every document stream with UNAVAILABLE, then stops listening on both ports. Safe to
    // call more than once; the destructor calls it.
    void stop();

    // Calls `end` once no app is connected any more (UnusedServerEnd.h: no Listen stream open, at
    // once or after its grace on the deadline clock), for a server that another user's app may
    // still use when its starter's app has ended. Only the first call counts.
    void endWhenUnused(std::function<void()> end);

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

// The store's file in a data folder.
inline constexpr char kStoreFileName[] = "server.sqlite3";

}  // namespace quorla::local_server
