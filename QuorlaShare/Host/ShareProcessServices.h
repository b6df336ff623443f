// The share tool's surroundings as the desktop gives them: the build's bundle, the group folders,
// the secure store the application keeps its user in, the desktop's languages, the network, the
// clocks and the uploader that finishes an AI extraction after the window closed.
#pragma once

#include <memory>

#include <QNetworkAccessManager>

#include "QuorlaShare/Session/ShareServices.h"

namespace quorla::rpc {
class ProcessBackgroundTransferService;
}

namespace quorla::runtime {
class MonotonicClock;
class SystemAppClock;
}  // namespace quorla::runtime

namespace quorla::share {

// Made once by the program on the main thread after the application object, whose name must be
// the application's bundle identifier (the secure store's file lies in the application's own data
// folder where no Secret Service runs). The uploader is $QUORLA_UPLOADER_PROGRAM when set, else
// "quorla-upload" beside the program. `services()` lives no longer than this.
class ShareProcessServices {
public:
    ShareProcessServices();
    ~ShareProcessServices();
    ShareProcessServices(const ShareProcessServices&) = delete;
    ShareProcessServices& operator=(const ShareProcessServices&) = delete;

    [[nodiscard]] const ShareServices& services() const { return services_; }
    [[nodiscard]] QNetworkAccessManager& network() { return network_; }

private:
    QNetworkAccessManager network_;
    std::shared_ptr<runtime::MonotonicClock> monotonicClock_;
    std::shared_ptr<runtime::SystemAppClock> wallClock_;
    std::unique_ptr<rpc::ProcessBackgroundTransferService> transfers_;
    ShareServices services_;
};

}  // namespace quorla::share
