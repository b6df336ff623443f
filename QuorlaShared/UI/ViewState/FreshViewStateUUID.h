// The start value of view state that holds a UUID.
#pragma once

#include <QUuid>

namespace quorla::ui {

// A new random (version 4) UUID on every call.
[[nodiscard]] QUuid freshViewStateUUID();

}  // namespace quorla::ui
