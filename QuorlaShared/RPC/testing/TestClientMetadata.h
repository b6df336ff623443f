// A valid client description for tests that need one but do not look at it.
#pragma once

#include <memory>

#include "AppLogic/Config/ClientMetadata.h"

namespace quorla::rpc {

// Version 1.2.3 build 45, installation 0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d, "Europe/Berlin",
// "de-DE" and "de", platform and os of this build.
[[nodiscard]] app_logic::ClientMetadata testClientMetadata();

// A provider whose every read fails, naming the device model.
class RefusingMetadata final : public app_logic::ClientMetadataProviding {
public:
    app_logic::ClientMetadata get() const override;
};

}  // namespace quorla::rpc
