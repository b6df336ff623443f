// The network as the share tool hears it, for the server its share talks to.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QMetaObject>

#include "QuorlaShare/Session/ShareNetworkPathSource.h"

namespace quorla::share {

// Whether `serverOrigin` names a server on this machine's loopback ("localhost", 127.0.0.0/8,
// "[::1]"), which no route of the machine's decides: a machine with no network but loopback (a
// local run inside a network namespace) reaches it all the same. False for anything that does not
// read as an origin.
[[nodiscard]] bool isLoopbackServer(std::string_view serverOrigin);

// For a loopback server, one satisfied path at once and nothing more. For any other, Qt's network
// information with a backend that reports reachability (NetworkManager's or GLib's): any
// reachability but disconnected is a path. Without such a backend it reports one path at once and
// nothing more, so adding is never held back by a state nobody can tell.
class SystemNetworkPathSource final : public ShareNetworkPathSource {
public:
    explicit SystemNetworkPathSource(std::string serverOrigin);
    ~SystemNetworkPathSource() override;

    void start(std::function<void(bool satisfied)> report) override;
    void cancel() override;

private:
    std::string serverOrigin_;
    QMetaObject::Connection connection_;
};

}  // namespace quorla::share
