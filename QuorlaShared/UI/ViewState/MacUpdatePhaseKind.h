// The cases of the software update's phase, without their payloads.
#pragma once

namespace quorla::ui {

enum class MacUpdatePhaseKind {
    idle,
    checking,
    available,
    downloading,
    extracting,
    installing,
    finished,
    noUpdate,
    failed,
};

}  // namespace quorla::ui
