// Why stored accent bytes did not read.
#pragma once

#include <string>

namespace quorla::ui {

struct AccentPreferenceDecodingError {
    enum class Kind {
        // The bytes are no JSON at all.
        malformedJson,
        // A value of the wrong JSON type, or not exactly one case key.
        typeMismatch,
        // A member the case needs is missing.
        keyNotFound,
        // A colour component outside 0...1.
        dataCorrupted,
    };

    Kind kind;
    std::string description;

    bool operator==(const AccentPreferenceDecodingError&) const = default;
};

}  // namespace quorla::ui
