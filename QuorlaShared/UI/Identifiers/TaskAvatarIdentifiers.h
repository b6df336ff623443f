// The identifiers of the image, icon and text of one member avatar.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "Domain/Core/Hashing.h"

namespace quorla::ui {

// Derives an avatar's part identifiers by appending a fixed suffix to base, so base "m1" gives
// "m1-image"; each call builds a new string. Equality and the hash read base alone, so equal
// values hash alike.
struct TaskAvatarIdentifiers {
    std::string base;

    [[nodiscard]] std::string image() const { return base + "-image"; }
    [[nodiscard]] std::string icon() const { return base + "-icon"; }
    [[nodiscard]] std::string text() const { return base + "-text"; }

    bool operator==(const TaskAvatarIdentifiers&) const = default;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::TaskAvatarIdentifiers> {
    std::size_t operator()(const quorla::ui::TaskAvatarIdentifiers& identifiers) const noexcept {
        return quorla::domain::hashFields(identifiers.base);
    }
};
