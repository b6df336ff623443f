// The user driver of the application's updates: each callback becomes the update store's phase,
// whether the sheet is shown and which buttons it offers; each button sends the matching reply.
// The install answer that lets the updater quit the application waits until no window has a
// sheet attached.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QMetaObject>
#include <QObject>

#include "MacUpdater/UpdateUserDriver.h"
#include "UI/MacUpdate/MacUpdatePhase.h"

namespace quorla::ui {
class MacUpdateStore;
}

namespace quorla::mac_updater {

// Main thread only. Every store action it installs holds it weakly and does nothing once it is
// gone or once the callback the action stands for has been cleared.
class QuorlaUpdateUserDriver final : public QObject, public UpdateUserDriver {
    Q_OBJECT

public:
    // `hasAttachedSheet` answers whether any window has a sheet open now.
    QuorlaUpdateUserDriver(ui::MacUpdateStore& presentation,
                           std::function<bool()> hasAttachedSheet);

    // True while a UISheet is open in any window of the process (ui::SheetPresence).
    [[nodiscard]] static std::function<bool()> defaultHasAttachedSheet();

    void permissionRequested(PermissionReply reply) override;
    void userCheckStarted(Action cancel) override;
    void updateFound(UpdateItem item, UpdateState state, ChoiceReply reply) override;
    void releaseNotesLoaded() override;
    void releaseNotesFailed() override;
    void noUpdateFound(const UpdaterError& error, Action acknowledge) override;
    void updaterFailed(const UpdaterError& error, Action acknowledge) override;
    void downloadStarted(Action cancel) override;
    void downloadLengthKnown(std::uint64_t bytes) override;
    void downloadReceived(std::uint64_t bytes) override;
    void extractionStarted() override;
    void extractionProgressed(double progress) override;
    void readyToInstall(ChoiceReply reply) override;
    void installing(bool terminated, Action retryTermination) override;
    void installedAndRestarted(bool restarted, Action acknowledge) override;
    void updateEnded() override;
    void bringToFront() override;

private:
    // The fields a final step's callback is kept in.
    enum class PendingCallback { cancellation, acknowledgement };

    void clearPendingReplies();
    void cancelDeferredAction();
    void runAfterSheetsEnd(Action action);
    void sheetDidEnd();
    void presentPhase(ui::MacUpdatePhase phase, Action callback, PendingCallback field);
    void finishUpdate(PendingCallback field);
    void presentRelease(const ui::MacUpdateRelease& release, ChoiceReply reply);
    void offerChoice(bool canInstall);
    void approveInstall();
    void postponeInstall();
    [[nodiscard]] std::optional<double> downloadFraction() const;
    [[nodiscard]] Action& pending(PendingCallback field);

    ui::MacUpdateStore& presentation_;
    std::function<bool()> hasAttachedSheet_;
    ChoiceReply replyToChoice_;
    Action acknowledgement_;
    Action cancellation_;
    std::uint64_t expectedBytes_ = 0;
    std::uint64_t receivedBytes_ = 0;
    bool installationApproved_ = false;
    std::optional<ui::MacUpdateRelease> release_;
    Action afterSheetsEnd_;
    std::optional<QMetaObject::Connection> sheetEndObserver_;
};

}  // namespace quorla::mac_updater
