// The desktop's network state as the share tool hears it.
#pragma once

#include <functional>

#include <QMetaObject>

#include "QuorlaShare/Session/ShareNetworkPathSource.h"

namespace quorla::share {

// Qt's network information with a backend that reports reachability (NetworkManager's or
// GLib's): any reachability but disconnected is a path. Without such a backend it reports one
// path at once and nothing more, so adding is never held back by a state nobody can tell.
class SystemNetworkPathSource final : public ShareNetworkPathSource {
public:
    ~SystemNetworkPathSource() override;

    void start(std::function<void(bool satisfied)> report) override;
    void cancel() override;

private:
    QMetaObject::Connection connection_;
};

}  // namespace quorla::share
