// The system's reachability, as Qt's network information reports it.
#pragma once

#include "UIKitText/Fonts/Connectivity.h"

namespace quorla::uikit_text {

// Loads a reachability backend once; without one the machine never counts as offline.
class NetworkInformationConnectivity final : public Connectivity {
public:
    NetworkInformationConnectivity();

    [[nodiscard]] bool isOffline() const override;

private:
    bool hasBackend_;
};

}  // namespace quorla::uikit_text
