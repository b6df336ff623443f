// The source of the client description that a server call sends.
#pragma once

namespace quorla::app_logic {

class ClientMetadata;

// Any thread may ask; implementations keep no per-call state.
class ClientMetadataProviding {
public:
    virtual ~ClientMetadataProviding() = default;

    // The description for one call; throws ClientMetadataError naming the first field that fails
    // its check.
    [[nodiscard]] virtual ClientMetadata get() const = 0;

    // Lets an implementation default its own equality; the interface holds no state.
    bool operator==(const ClientMetadataProviding&) const = default;

protected:
    ClientMetadataProviding() = default;
    ClientMetadataProviding(const ClientMetadataProviding&) = default;
    ClientMetadataProviding& operator=(const ClientMetadataProviding&) = default;
};

}  // namespace quorla::app_logic
