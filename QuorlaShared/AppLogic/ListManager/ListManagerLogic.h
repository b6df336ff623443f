// The one display order of the lists of a workspace.
#pragma once

#include <vector>

#include "Domain/List/List.h"

namespace quorla::app_logic::ListManagerLogic {

// The lists sorted stably by order key, then by identifier when the keys are equal, both compared
// in UTF-16 code units (a proper prefix first). The input is not changed.
[[nodiscard]] std::vector<domain::List> orderedLists(std::vector<domain::List> lists);

}  // namespace quorla::app_logic::ListManagerLogic
