// AI extraction stores over scripted clients, a fake reveal clock and recorders of what they hand
// to their host.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppLogic/testing/AIExtraction/RecordingAIExtractionDirectClient.h"
#include "AppLogic/testing/AIExtraction/ScriptedAIExtractionClient.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::testing {

// The workspace "w1" with the lists "inbox" (the first destination) and "work"; locale "ja" and a
// 90 ms reveal pace unless set. Adding a draft takes one turn of the loop and fails with the error
// `addFailures` holds for its id. `otherDirectClient` stands in for the recording one. Main thread
// only.
class AIExtractionStoreHarness {
public:
    struct Added {
        std::int64_t draftID = 0;
        domain::ListId listID{};

        bool operator==(const Added&) const = default;
    };

    AIExtractionStoreHarness() = default;
    AIExtractionStoreHarness(const AIExtractionStoreHarness&) = delete;
    AIExtractionStoreHarness& operator=(const AIExtractionStoreHarness&) = delete;
    // An extraction still waiting for a held answer or a reveal pause holds its store, and the
    // store the client and the clock: ending those waits lets them all go.
    ~AIExtractionStoreHarness() {
        client->failHeld(std::make_exception_ptr(runtime::CancellationError()));
        clock->cancelSleepers();
    }

    [[nodiscard]] std::shared_ptr<AIExtractionStore> makeStore(
        app_logic::AIExtractionMode mode = app_logic::AIExtractionMode::photo,
        bool addsWithoutConfirmation = false,
        std::shared_ptr<app_logic::AIExtractionDirectClient> otherDirectClient = nullptr) {
        return AIExtractionStore::create({
            .workspaceID = domain::WorkspaceId{"w1"},
            .destinationID = domain::ListId{"inbox"},
            .locale = locale,
            .timeZone = "Asia/Tokyo",
            .client = client,
            .directClient =
                otherDirectClient
                    ? std::move(otherDirectClient)
                    : std::shared_ptr<app_logic::AIExtractionDirectClient>(directClient),
            .clock = [this] { return clock->nowMilliseconds(); },
            .revealClock = clock,
            .lists = [this] { return lists; },
            .remaining = remainingReader(),
            .initialMode = mode,
            .onModeChanged =
                [this](app_logic::AIExtractionMode changed) { modeChanges.push_back(changed); },
            .initialAddsWithoutConfirmation = addsWithoutConfirmation,
            .onAddsWithoutConfirmationChanged =
                [this](bool changed) { addsChanges.push_back(changed); },
            .revealInterval = revealInterval,
            .addCandidate =
                [this](app_logic::AIExtractionDraft draft, domain::ListId listID) {
                    return add(std::move(draft), std::move(listID));
                },
        });
    }

    // Reads `remaining` at each call, for stores made elsewhere too.
    [[nodiscard]] std::function<std::int64_t(app_logic::AIExtractionMode)> remainingReader() {
        return [this](app_logic::AIExtractionMode mode) { return remaining.at(mode); };
    }

    // Runs an extraction of the proposed tasks "Task 0", "Task 1", ... to its end, past every
    // reveal pause.
    void showDrafts(AIExtractionStore& store, std::size_t count) {
        std::vector<rpc_contract::AIExtractedCandidate> candidates;
        for (std::size_t index = 0; index < count; ++index) {
            candidates.push_back({.title = "Task " + std::to_string(index)});
        }
        client->answer(std::move(candidates));
        store.extract(rpc_contract::AIExtractionText{"notes"});
        clock->advanceBy(static_cast<double>(revealInterval.count()) *
                         static_cast<double>(count + 1));
    }

    std::string locale = "ja";
    std::chrono::milliseconds revealInterval{90};
    std::shared_ptr<app_logic::testing::ScriptedAIExtractionClient> client =
        std::make_shared<app_logic::testing::ScriptedAIExtractionClient>();
    std::shared_ptr<app_logic::testing::RecordingAIExtractionDirectClient> directClient =
        std::make_shared<app_logic::testing::RecordingAIExtractionDirectClient>();
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1000);
    std::vector<app_logic::AIExtractionList> lists{
        {.id = domain::ListId{"inbox"}, .name = "Inbox"},
        {.id = domain::ListId{"work"}, .name = "Work"},
    };
    // The monthly allowance left per mode.
    std::map<app_logic::AIExtractionMode, std::int64_t> remaining{
        {app_logic::AIExtractionMode::photo, 100},
        {app_logic::AIExtractionMode::text, 100},
        {app_logic::AIExtractionMode::file, 100},
    };
    std::vector<app_logic::AIExtractionMode> modeChanges;
    std::vector<bool> addsChanges;
    std::map<std::int64_t, std::exception_ptr> addFailures;
    // Every add asked for, failed ones included, in order.
    std::vector<Added> added;

private:
    QCoro::Task<void> add(app_logic::AIExtractionDraft draft, domain::ListId listID) {
        added.push_back({.draftID = draft.id, .listID = std::move(listID)});
        co_await runtime::yieldToLoop();
        if (const auto failure = addFailures.find(draft.id); failure != addFailures.end()) {
            std::rethrow_exception(failure->second);
        }
    }
};

}  // namespace quorla::app_composition::testing
