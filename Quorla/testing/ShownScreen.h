// What a program's screen probe shows, written out for a failure's message.
#pragma once

#include <string>

#include "UI/testing/ProbedProgram.h"

namespace quorla::app::testing {

// "identifier=text; " for each visible named item, top to bottom.
[[nodiscard]] std::string shownScreen(const ui::testing::ProbedProgram& program);

}  // namespace quorla::app::testing
