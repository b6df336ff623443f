// One notice as the views see it.
#pragma once

#include <cstdint>
#include <string>

#include "UI/Notices/NoticeTone.h"

namespace quorla::ui {

// Only NoticeStore makes these. No equality of its own: two notices are the same notice when their
// ids are equal. Texts are plain text; nothing that draws them interprets markup.
struct AppNotice {
    // Unique within the process; a larger id is a newer notice.
    std::uint64_t id = 0;
    std::string message;
    // The name of the view's accessibility action that dismisses the notice.
    std::string dismissLabel;
    NoticeTone tone = NoticeTone::normal;
    std::string accessibilityIdentifier;
};

}  // namespace quorla::ui
