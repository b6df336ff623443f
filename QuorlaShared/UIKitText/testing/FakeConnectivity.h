// A connectivity answer set by the test.
#pragma once

#include "UIKitText/Fonts/Connectivity.h"

namespace quorla::uikit_text {

class FakeConnectivity final : public Connectivity {
public:
    [[nodiscard]] bool isOffline() const override { return offline; }

    bool offline = false;
};

}  // namespace quorla::uikit_text
