// Puts rows held while their completion shows back among the rows of a list or of Today.
#pragma once

#include <vector>

#include "AppComposition/TaskList/Store/TaskListStoreValues.h"

namespace quorla::app_composition {

// Furthest down first, so a held row that followed another held row is in place when that one
// looks for its followers; ties go by identifier, since the store's maps keep no order. Each goes
// before the first of its followers present at that moment, else at the end.
void placeHeldRows(std::vector<const domain::Task*>& rows,
                   std::vector<const TaskListCompletingTodayTask*> held);

}  // namespace quorla::app_composition
