// How much room a window gives a presentation; the desktop is always regular.
#pragma once

namespace quorla::ui {

enum class UIPresentationSizeClass { compact, regular };

}  // namespace quorla::ui
