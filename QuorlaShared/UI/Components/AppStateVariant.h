// The states that fill a whole area instead of its content, as AppStateView names them.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::ui {

enum class AppStateVariant { loading, empty, error, offline, updateRequired };

}  // namespace quorla::ui

template <>
struct quorla::domain::RawValues<quorla::ui::AppStateVariant> {
    using enum quorla::ui::AppStateVariant;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::ui::AppStateVariant>>({
        {loading, "loading"},
        {empty, "empty"},
        {error, "error"},
        {offline, "offline"},
        {updateRequired, "updateRequired"},
    });
};
