// Personal use started from the view without workspaces.
#pragma once

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::app {

class AppEnvironment;

// Asks the server for the personal workspace of `userID` (its initial locale `locale`'s), then,
// while no invitation is pending and the new-workspace sheet is closed, selects it and shows its
// first list once the task list shows it and the same user is signed in. A failure the user is
// to see is an error notice worded in `locale`, unless another user signed in meanwhile.
QCoro::Task<void> rootEnsurePersonalWorkspace(std::weak_ptr<AppEnvironment> weak,
                                              std::string userID, l10n::AppLocale locale);

}  // namespace quorla::app
