// A user driver that records what the updater tells it and keeps what it is handed, so the test
// answers as a user would; and an installer that records what it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MacUpdater/Feed/UpdateInstaller.h"
#include "MacUpdater/UpdateUserDriver.h"

namespace quorla::mac_updater::testing {

// Writes each callback's name into one ordered list and keeps its replies and most of its values
// in public fields, so a test can wait on a field and call the stored reply when it chooses.
// Permission is the exception: it is answered at once from a field the test may set beforehand.
// Progress callbacks pass through once(), which folds a run into one event while their amounts are
// still kept. The installer below works the same way: it stores the release and the ending
// callback, and the test decides when to call it.
class RecordingUpdateDriver final : public UpdateUserDriver {
public:
    void permissionRequested(PermissionReply reply) override {
        events.emplace_back("permission");
        // Recorded before the reply, so that events caused by the reply come after this one in the
        // list.
        reply(permission);
    }
    void userCheckStarted(Action cancel) override {
        events.emplace_back("userCheckStarted");
        cancellation = std::move(cancel);
    }
    void updateFound(UpdateItem item, UpdateState state, ChoiceReply reply) override {
        events.emplace_back("updateFound");
        // These fields are filled in one call: a test that waited for `found` or for `choice` can
        // read the other too.
        found = item;
        foundState = state;
        choice = std::move(reply);
    }
    void releaseNotesLoaded() override { events.emplace_back("releaseNotesLoaded"); }
    void releaseNotesFailed() override { events.emplace_back("releaseNotesFailed"); }
    void noUpdateFound(const UpdaterError& /*error*/, Action acknowledge) override {
        events.emplace_back("noUpdateFound");
        // Shared with updaterFailed and installedAndRestarted: the latest of them replaces the
        // function kept before.
        acknowledgement = std::move(acknowledge);
    }
    void updaterFailed(const UpdaterError& error, Action acknowledge) override {
        events.emplace_back("updaterFailed");
        // Only the code is kept, which a test can compare as text.
        failure = error.code();
        acknowledgement = std::move(acknowledge);
    }
    void downloadStarted(Action cancel) override {
        events.emplace_back("downloadStarted");
        downloadCancel = std::move(cancel);
    }
    void downloadLengthKnown(std::uint64_t bytes) override {
        once("downloadLengthKnown");
        lengthsKnown.push_back(bytes);
    }
    void downloadReceived(std::uint64_t bytes) override {
        once("downloadReceived");
        // Each call is taken as an amount to add, not a running total: 400 and then 600 give 1000.
        receivedBytes += bytes;
    }
    void extractionStarted() override { events.emplace_back("extractionStarted"); }
    void extractionProgressed(double progress) override {
        once("extractionProgressed");
        extractionProgress.push_back(progress);
    }
    void readyToInstall(ChoiceReply reply) override {
        events.emplace_back("readyToInstall");
        readyReply = std::move(reply);
    }
    void installing(bool terminated, Action retry) override {
        events.emplace_back("installing");
        installingAnswers.push_back(terminated);
        retryTermination = std::move(retry);
    }
    void installedAndRestarted(bool /*restarted*/, Action acknowledge) override {
        events.emplace_back("installedAndRestarted");
        acknowledgement = std::move(acknowledge);
    }
    void updateEnded() override { events.emplace_back("updateEnded"); }
    void bringToFront() override { events.emplace_back("bringToFront"); }

    // Declines both unless a test changes it before the updater asks.
    UpdatePermissionResponse permission{.automaticChecks = false, .sendSystemProfile = false};
    // In order; a run of progress callbacks of one kind is one event.
    std::vector<std::string> events;
    std::optional<UpdateItem> found;
    std::optional<UpdateState> foundState;
    std::optional<std::string> failure;
    // Empty until updateFound, so a test can wait for it to become callable.
    ChoiceReply choice;
    Action cancellation;
    Action acknowledgement;
    Action downloadCancel;
    std::vector<std::uint64_t> lengthsKnown;
    std::uint64_t receivedBytes = 0;
    std::vector<double> extractionProgress;
    ChoiceReply readyReply;
    std::vector<bool> installingAnswers;
    Action retryTermination;

private:
    // Compares with the last event only: received, received, extraction, received is kept as
    // received, extraction, received. A run broken by another event therefore shows again.
    void once(const char* event) {
        if (events.empty() || events.back() != event) {
            events.emplace_back(event);
        }
    }
};

class RecordingUpdateInstaller final : public UpdateInstaller {
public:
    void install(UpdateFeedRelease release, UpdateUserDriver& /*driver*/,
                 std::function<void()> ended) override {
        // Nothing is installed and `ended` is not called here; the installation stays open until
        // the test calls `end`.
        releases.push_back(std::move(release));
        end = std::move(ended);
    }
    bool takeInstalledVersion(const app_logic::AppSemanticVersion& /*running*/) override {
        // There is never an installed version to tell, so a start with this installer goes on as
        // an ordinary one.
        return false;
    }

    std::vector<UpdateFeedRelease> releases;
    std::function<void()> end;
};

}  // namespace quorla::mac_updater::testing
