// Which reading the server derives for a title or a subtask text.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::sync {

// A Japanese reading, or none.
enum class ReadingLanguageHint { ja, none };

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::ReadingLanguageHint> {
    using enum quorla::sync::ReadingLanguageHint;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::sync::ReadingLanguageHint>>({
        {ja, "JA"},
        {none, "NONE"},
    });
    static constexpr bool codedInJson = true;
};
