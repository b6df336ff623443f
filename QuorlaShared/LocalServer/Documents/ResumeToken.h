// The resume tokens of the document listeners: a point in one store's change log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// "<store identifier>:<change sequence>": the sequence alone would let a token of another store
// (a data folder made anew) pass for a point in this one and skip changes unseen.
[[nodiscard]] std::string encodeResumeToken(std::string_view storeId, std::int64_t sequence);

// The sequence of a token of the store `storeId`; none for a token of another store or one that
// does not read.
[[nodiscard]] std::optional<std::int64_t> decodeResumeToken(std::string_view token,
                                                            std::string_view storeId);

}  // namespace quorla::local_server
