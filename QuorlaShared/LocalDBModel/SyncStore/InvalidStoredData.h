// The error of the sync store's writes and reads when stored or incoming sync data contradict
// each other.
#pragma once

#include <stdexcept>

namespace quorla::local_db::InitialSyncWrites {

// Its single case is `invalid()`. Thrown inside a sync transaction or read; the operation's edge
// reports it as its fixed code.
class InvalidStoredData : public std::runtime_error {
public:
    [[nodiscard]] static InvalidStoredData invalid() { return InvalidStoredData(); }

private:
    InvalidStoredData() : std::runtime_error("invalid stored sync data") {}
};

}  // namespace quorla::local_db::InitialSyncWrites
