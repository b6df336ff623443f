// The search results' row identifiers: the task list's, so a task carries one identifier in both.
#pragma once

#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::ui::SearchIdentifiers {

using TaskListIdentifiers::taskRow;

}  // namespace quorla::ui::SearchIdentifiers
