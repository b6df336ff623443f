// The order of the tasks inside a list, as the list actions see it.
#pragma once

#include "Domain/Task/Task.h"

namespace quorla::app_logic::ListActionLogic {

// True when `a` comes before `b`: by order key, then by task identifier when the keys are equal,
// both compared in UTF-16 code units (a proper prefix first). Equal keys and ids give false.
[[nodiscard]] bool precedes(const domain::Task& a, const domain::Task& b);

}  // namespace quorla::app_logic::ListActionLogic
