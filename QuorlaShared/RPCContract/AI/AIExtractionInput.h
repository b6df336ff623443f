// What one AI extraction or AI task creation reads tasks from: a text or a set of images.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace quorla::rpc_contract {

// Where the images of one input come from.
enum class AIExtractionImageSource { photo, file };

// The server reads at most this many images in one request.
inline constexpr std::size_t kMaxAIExtractionImages = 10;

// A text to read tasks from, sent as given (also when empty).
struct AIExtractionText {
    std::string text;

    bool operator==(const AIExtractionText&) const = default;
};

// JPEG-encoded images, each a byte string, in the order they are to be read; all of one source.
struct AIExtractionImages {
    std::vector<std::string> jpegImages;
    AIExtractionImageSource source = AIExtractionImageSource::photo;

    bool operator==(const AIExtractionImages&) const = default;
};

using AIExtractionInput = std::variant<AIExtractionText, AIExtractionImages>;

}  // namespace quorla::rpc_contract
