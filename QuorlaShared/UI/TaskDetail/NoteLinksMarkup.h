// The rich text that shows a saved note with its links clickable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskNoteLinkSegment.h"

namespace quorla::ui {

// The segments in order, every value HTML-escaped (a note is the user's text and never becomes
// markup), spaces kept and line breaks as breaks; each link an underlined <a> in `accent` (a CSS
// colour such as "#RRGGBB") whose href is the escaped address.
[[nodiscard]] std::string noteLinksMarkup(
    const std::vector<app_logic::TaskNoteLinkSegment>& segments, std::string_view accent);

}  // namespace quorla::ui
