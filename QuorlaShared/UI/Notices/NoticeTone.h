// The kind of a notice: its look, and whether posting it gives error feedback.
#pragma once

namespace quorla::ui {

enum class NoticeTone { normal, error, success };

}  // namespace quorla::ui
