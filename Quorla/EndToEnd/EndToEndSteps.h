// What the end-to-end tests do and read through a run's window and its folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "Quorla/testing/QuorlaProcess.h"
#include "Quorla/testing/SQLiteFiles.h"

namespace quorla::app::testing {

// Starts under the sanitizers take their time.
inline constexpr int kEndToEndStartTimeout = 120000;

// Whether the item is a task row's own button (not one of its parts).
[[nodiscard]] bool isTaskRow(const ui::testing::ProbedItem& item);
// What the task rows shown say (their spoken labels, which start with the title), top to bottom.
[[nodiscard]] std::vector<std::string> rowTexts(const std::vector<ui::testing::ProbedItem>& items);
[[nodiscard]] std::string joined(const std::vector<std::string>& texts);
// The identifiers shown, for a failure's message.
[[nodiscard]] std::string screenOf(const ui::testing::ProbedProgram& program);
// Whether the shown rows hold rows of these titles in this order, and no others.
[[nodiscard]] bool showsRows(const std::vector<ui::testing::ProbedItem>& items,
                             const std::vector<std::string>& titles);

// The server's task documents, and the app's, whose body holds `title`.
[[nodiscard]] std::optional<long long> serverTasksTitled(const QuorlaProcess& run,
                                                         const std::string& title);
[[nodiscard]] std::optional<long long> appTasksTitled(const QuorlaProcess& run,
                                                      const std::string& title);
// The server's user configuration documents whose body holds `text`.
[[nodiscard]] std::optional<long long> serverUserConfigsHolding(const QuorlaProcess& run,
                                                                const std::string& text);
// The changes the app has not pushed yet.
[[nodiscard]] std::optional<long long> appOutboxCount(const QuorlaProcess& run);

// Kills `pid` with SIGKILL and waits until it is gone (reaped, or a zombie nobody reaps yet).
[[nodiscard]] bool killAndWait(pid_t pid);

// Clicks through the onboarding's pages to its start button, which begins without an account,
// and waits for the task list.
void startWithoutAnAccount(ui::testing::ProbedProgram& program);
// The same where the run's region may ask for analytics consent (`asksConsent`): its modal prompt
// shows once the stored choice has been read, over whatever screen is up by then, where it takes
// every later click, so it is waited for and declined first.
void startPastConsentPrompt(ui::testing::ProbedProgram& program, bool asksConsent);
using ui::testing::clickScrolledTo;
// Clicks `identifier` once it is shown, enabled and at rest, as a person waits for a dialog that
// comes once its press is handled, comes in moving, or takes no press while its screen is busy.
[[nodiscard]] bool clickOnceReady(ui::testing::ProbedProgram& program,
                                  const std::string& identifier);
// Types `title` into the composer and submits it.
void addTask(ui::testing::ProbedProgram& program, const std::string& title);
// Starts without an account, adds the tasks in this order and waits until the server holds each.
void startWithTasksOnTheServer(QuorlaProcess& run, const std::vector<std::string>& titles);

}  // namespace quorla::app::testing
