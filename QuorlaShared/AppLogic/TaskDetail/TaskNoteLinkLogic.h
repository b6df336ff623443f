// Web addresses in a task's note, found so the detail can show them as links.
#pragma once

#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskNoteLinkSegment.h"

namespace quorla::app_logic::TaskNoteLinkLogic {

// The note cut into text and links, in order; joined, the values give the note back, and no
// segment is empty or a text after a text. A link is an "http" or "https" address (any letter
// case) up to white space, "<", ">", a quote or full-width punctuation, without the sentence
// punctuation and unbalanced closing brackets it ends with, that the shared web-link check accepts
// and that does not continue a script, data, file, ftp, mail, telephone or blob address written
// just before it.
[[nodiscard]] std::vector<TaskNoteLinkSegment> segments(std::string_view note);

}  // namespace quorla::app_logic::TaskNoteLinkLogic
