#include "Quorla/EndToEnd/EndToEndSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>

#include <csignal>

#include <QDeadlineTimer>
#include <QThread>

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;

// A row's own button, named by its task's identifier (the app makes them as UUIDs); its parts
// carry suffixes.
const std::regex kEndToEndRow(
    "app-shell-task-row-[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}");

}  // namespace

bool isTaskRow(const ProbedItem& item) {
    return std::regex_match(item.id, kEndToEndRow);
}

std::vector<std::string> rowTexts(const std::vector<ProbedItem>& items) {
    // A task due today has a row in the Today column and one in its list, both named by the task;
    // the list's comes later in the window, and it alone is kept.
    std::vector<ProbedItem> rows;
    for (const ProbedItem& item : items) {
        if (!item.visible || !isTaskRow(item)) {
            continue;
        }
        std::erase_if(rows, [&item](const ProbedItem& row) { return row.id == item.id; });
        rows.push_back(item);
    }
    std::ranges::stable_sort(rows, {}, &ProbedItem::top);
    std::vector<std::string> texts;
    for (const ProbedItem& item : rows) {
        texts.push_back(item.text);
    }
    return texts;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += "[" + text + "] ";
    }
    return all;
}

std::string screenOf(const ui::testing::ProbedProgram& program) {
    std::string all;
    for (const ProbedItem& item : program.items()) {
        all += item.id + " ";
    }
    return all;
}

bool showsRows(const std::vector<ProbedItem>& items, const std::vector<std::string>& titles) {
    const std::vector<std::string> texts = rowTexts(items);
    return texts.size() == titles.size() &&
           std::ranges::equal(texts, titles, [](const std::string& text, const std::string& title) {
               return text.find(title) != std::string::npos;
           });
}

std::optional<long long> serverTasksTitled(const QuorlaProcess& run, const std::string& title) {
    // Titles are the tests' own: no quote to escape.
    return countIn(run.dataHome() / "quorla-local-server",
                   "SELECT count(*) FROM documents WHERE collection = 'tasks' AND body LIKE '%" +
                       title + "%'");
}

std::optional<long long> serverUserConfigsHolding(const QuorlaProcess& run,
                                                  const std::string& text) {
    // The texts are the tests' own: no quote to escape.
    return countIn(run.dataHome() / "quorla-local-server",
                   "SELECT count(*) FROM documents WHERE collection = 'userConfigs' AND body LIKE "
                   "'%" +
                       text + "%'");
}

std::optional<long long> appTasksTitled(const QuorlaProcess& run, const std::string& title) {
    return countIn(
        run.dataHome(),
        "SELECT count(*) FROM firestore_raw_documents WHERE tagged_payload LIKE '%" + title + "%'");
}

std::optional<long long> appOutboxCount(const QuorlaProcess& run) {
    return countIn(run.dataHome(), "SELECT count(*) FROM outbox");
}

bool killAndWait(pid_t pid) {
    ::kill(pid, SIGKILL);
    QDeadlineTimer deadline(10000);
    while (QuorlaProcess::isRunning(pid)) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Another process's end: nothing to wait on but its state.
        QThread::msleep(20);
    }
    return true;
}

void startWithoutAnAccount(ui::testing::ProbedProgram& program) {
    ASSERT_TRUE(program.waitForItem("app-shell-onboarding-screen", kEndToEndStartTimeout))
        << program.errorOutput().toStdString();
    for (int page = 0; !program.item("app-shell-onboarding-start"); ++page) {
        ASSERT_LT(page, 5) << "the onboarding never reached its last page";
        // A click returns once the window has handled it, so the probe then shows its result.
        ASSERT_TRUE(program.click("app-shell-onboarding-next"));
    }
    ASSERT_TRUE(program.click("app-shell-onboarding-start"));
    ASSERT_TRUE(program.waitForItem("app-shell-task-list-screen", kEndToEndStartTimeout))
        << program.errorOutput().toStdString();
}

void startPastConsentPrompt(ui::testing::ProbedProgram& program, bool asksConsent) {
    const std::string decline = "app-shell-analytics-consent-decline";
    ASSERT_TRUE(program.waitForItem("app-shell-onboarding-screen", kEndToEndStartTimeout))
        << program.errorOutput().toStdString();
    if (asksConsent) {
        ASSERT_TRUE(clickOnceReady(program, decline)) << screenOf(program);
        ASSERT_TRUE(program.waitUntil([&](const auto&) {
            const std::optional<ProbedItem> shown = program.item(decline);
            return !shown || !shown->visible;
        })) << screenOf(program);
    }
    startWithoutAnAccount(program);
}

bool clickOnceReady(ui::testing::ProbedProgram& program, const std::string& identifier) {
    const auto ready = [&identifier](const std::vector<ProbedItem>& items) {
        return std::ranges::any_of(items, [&identifier](const ProbedItem& item) {
            return item.id == identifier && item.visible && item.enabled;
        });
    };
    return program.waitUntil(ready, kEndToEndStartTimeout) && program.waitUntilStill(identifier) &&
           program.click(identifier);
}

void addTask(ui::testing::ProbedProgram& program, const std::string& title) {
    // The field takes no press while the list it adds to is still being made ready.
    ASSERT_TRUE(clickOnceReady(program, "app-shell-task-list-create-title")) << screenOf(program);
    // The first keys reach code nothing has run yet: slow under the sanitizers.
    ASSERT_TRUE(program.type(title, kEndToEndStartTimeout));
    ASSERT_TRUE(program.press("Return"));
}

void startWithTasksOnTheServer(QuorlaProcess& run, const std::vector<std::string>& titles) {
    startWithoutAnAccount(run.program());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (const std::string& title : titles) {
        addTask(run.program(), title);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_TRUE(run.program().waitUntil([&](const std::vector<ProbedItem>&) {
        return std::ranges::all_of(titles, [&run](const std::string& title) {
            return serverTasksTitled(run, title) == 1;
        });
    })) << joined(rowTexts(run.program().items()));
}

}  // namespace quorla::app::testing
