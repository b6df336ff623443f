// What the running apps of people who share a workspace do through their screen probes: the owner
// makes the workspace and its invitation, each names their profile, and a change of one reaches
// the other. Failures are reported to the running test, with what the app shows.
#pragma once

#include <string>

#include "UI/testing/ProbedProgram.h"

namespace quorla::app::testing {

// Whether the app comes to show the workspace `name` as its task list's.
[[nodiscard]] bool showsWorkspace(ui::testing::ProbedProgram& app, const std::string& name);

// The workspace profile's display name, given on the profile page of the sheet that creates or
// joins a workspace: typed over what the field holds once that page has slid in over the sheet's
// item `screen`, left once that is back.
void giveDisplayName(ui::testing::ProbedProgram& app, const std::string& screen,
                     const std::string& name);

// From the task list: makes a shared workspace `name`, its profile named `displayName`, and
// answers the invitation link its share sheet then offers; empty, with a failure, without one.
[[nodiscard]] std::string shareAWorkspace(ui::testing::ProbedProgram& app, const std::string& name,
                                          const std::string& displayName);

// The owner closes the invitation's share sheet and adds the task `title` on her task list; the
// member sees it and completes it; the owner sees that. Each reaches the other within
// `syncMilliseconds`.
void completeTheOwnersNewTask(ui::testing::ProbedProgram& owner, ui::testing::ProbedProgram& member,
                              const std::string& title, int syncMilliseconds);

}  // namespace quorla::app::testing
