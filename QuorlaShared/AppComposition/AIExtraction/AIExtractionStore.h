// The observable store behind the AI extraction screen: the input the user gathers, one extraction
// at a time whose proposed tasks appear one by one as editable drafts, and the adding of the
// selected drafts as tasks (or the hand-over of the input for creation without review).
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include "AppLogic/AIExtraction/AIExtractionClient.h"
#include "AppLogic/AIExtraction/AIExtractionDirectClient.h"
#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/AIExtraction/AIExtractionImage.h"
#include "AppLogic/AIExtraction/AIExtractionList.h"
#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "Domain/Core/Identifiers.h"
#include "RPCContract/AI/AIExtractionInput.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// Main thread only; made by `create` and held by `shared_ptr`, because a started extraction keeps
// it alive until it ends: releasing the store stops nothing, only `cancel()` voids a result.
// Tracked fields signal only a real change, except the image lists, which signal on every append
// or removal that reaches them; derived values signal through the fields they read.
class AIExtractionStore final : public QObject,
                                public std::enable_shared_from_this<AIExtractionStore> {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString text READ textText WRITE setTextText NOTIFY textChanged)
    // The mode's raw value; a write of an unknown value is ignored.
    Q_PROPERTY(QString mode READ modeText WRITE setModeText NOTIFY modeChanged)
    Q_PROPERTY(bool addsWithoutConfirmation READ addsWithoutConfirmation WRITE
                   setAddsWithoutConfirmation NOTIFY addsWithoutConfirmationChanged)
    Q_PROPERTY(QString submittedMode READ submittedModeText NOTIFY submittedModeChanged)
    Q_PROPERTY(QString destinationID READ destinationIDText WRITE setDestinationIDText NOTIFY
                   destinationIDChanged)
    // The failure's case name ("failed", "rejected", ...) and the server's message of a rejection;
    // both "" without a failure.
    Q_PROPERTY(QString failureCase READ failureCaseText NOTIFY failureChanged)
    Q_PROPERTY(QString failureMessage READ failureMessageText NOTIFY failureChanged)
    Q_PROPERTY(qint64 failureRevision READ failureRevision NOTIFY failureRevisionChanged)

public:
    enum class Phase { input, processing, candidates, empty, adding, completed, submitted };
    Q_ENUM(Phase)

    // The construction arguments, in the order the task list store passes them. Every function
    // is called on the main thread.
    struct Arguments {
        domain::WorkspaceId workspaceID{};
        domain::ListId destinationID{};
        // The interface locale identifier, "en-XA" for the pseudo-locale.
        std::string locale{};
        // The IANA zone the screen edits dues in; the store only keeps it.
        std::string timeZone{};
        std::shared_ptr<app_logic::AIExtractionClient> client{};
        std::shared_ptr<app_logic::AIExtractionDirectClient> directClient{};
        // The current time in milliseconds since 1970, read for the monthly reset.
        std::function<double()> clock{};
        // Paces the reveal of the drafts.
        std::shared_ptr<runtime::Clock> revealClock{};
        // The lists that may receive the tasks, read at each use and never observed.
        std::function<std::vector<app_logic::AIExtractionList>()> lists{};
        // The workspace's remaining monthly extractions of a mode (texts in the text mode, images
        // otherwise), read at each use and never observed.
        std::function<std::int64_t(app_logic::AIExtractionMode)> remaining{};
        app_logic::AIExtractionMode initialMode = app_logic::AIExtractionMode::photo;
        std::function<void(app_logic::AIExtractionMode)> onModeChanged{};
        bool initialAddsWithoutConfirmation = false;
        std::function<void(bool)> onAddsWithoutConfirmationChanged{};
        // The pause between two revealed drafts; zero reveals them all at once.
        std::chrono::milliseconds revealInterval{};
        // Creates one task from a draft in the list; throws when it cannot.
        std::function<QCoro::Task<void>(app_logic::AIExtractionDraft, domain::ListId)>
            addCandidate{};
    };

    // Stores the arguments only: nothing is read, started or called.
    [[nodiscard]] static std::shared_ptr<AIExtractionStore> create(Arguments arguments);
    ~AIExtractionStore() override;

    // Tracked fields.
    [[nodiscard]] Phase phase() const { return phase_; }
    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    [[nodiscard]] app_logic::AIExtractionMode mode() const { return mode_; }
    // A change calls `onModeChanged` with the new mode.
    void setMode(app_logic::AIExtractionMode mode);
    [[nodiscard]] bool addsWithoutConfirmation() const { return addsWithoutConfirmation_; }
    // A change calls `onAddsWithoutConfirmationChanged` with the new value.
    void setAddsWithoutConfirmation(bool adds);
    [[nodiscard]] const std::vector<app_logic::AIExtractionImage>& photoImages() const {
        return photoImages_;
    }
    [[nodiscard]] const std::vector<app_logic::AIExtractionImage>& fileImages() const {
        return fileImages_;
    }
    // The images and mode of the last submission attempt, refused ones included.
    [[nodiscard]] const std::vector<std::string>& submittedImages() const {
        return submittedImages_;
    }
    [[nodiscard]] app_logic::AIExtractionMode submittedMode() const { return submittedMode_; }
    [[nodiscard]] const std::vector<app_logic::AIExtractionDraft>& candidates() const {
        return candidates_;
    }
    // The screen edits the drafts in place through this.
    void setCandidates(std::vector<app_logic::AIExtractionDraft> candidates);
    [[nodiscard]] const domain::ListId& destinationID() const { return destinationID_; }
    void setDestinationID(domain::ListId destinationID);
    [[nodiscard]] const std::optional<app_logic::AIExtractionFailure>& failure() const {
        return failure_;
    }
    // Grows by one at every reported failure, also when it equals the previous one.
    [[nodiscard]] qint64 failureRevision() const { return failureRevision_; }

    // Fixed configuration.
    [[nodiscard]] const domain::WorkspaceId& workspaceID() const { return workspaceID_; }
    [[nodiscard]] const std::string& locale() const { return locale_; }
    [[nodiscard]] const std::string& timeZone() const { return timeZone_; }

    // Derived values.
    [[nodiscard]] std::vector<app_logic::AIExtractionList> lists() const { return lists_(); }
    // The current mode's images; none in the text mode.
    [[nodiscard]] const std::vector<app_logic::AIExtractionImage>& images() const;
    [[nodiscard]] std::int64_t remaining() const { return remaining(mode_); }
    [[nodiscard]] std::int64_t remaining(app_logic::AIExtractionMode mode) const;
    // The next start of the monthly allowance after the clock's reading, in milliseconds since
    // 1970; none when the reading has none.
    [[nodiscard]] std::optional<double> monthlyResetAt() const;
    [[nodiscard]] std::size_t imageSelectionLimit() const { return imageSelectionLimit(mode_); }
    // min(remaining, 10) for the mode (never below 0) less the images its list holds, never below
    // 0; 0 in the text mode.
    [[nodiscard]] std::size_t imageSelectionLimit(app_logic::AIExtractionMode mode) const;
    [[nodiscard]] bool canExtractImages() const;
    [[nodiscard]] bool canExtractText() const;
    [[nodiscard]] std::size_t selectedCount() const;
    // Drafts are selected, the destination is among the lists and every selected draft is valid.
    [[nodiscard]] bool canAdd() const;
    // One per selected draft, in order, named by the draft's id in decimal.
    [[nodiscard]] std::vector<app_logic::BatchAssigneeSelectionTask> assigneeTasks() const;

    // Takes the JPEG buffers into the mode's list within its room, numbering them on; answers
    // whether some were left out. Only in the input phase and an image mode (false otherwise,
    // nothing changed).
    bool appendImages(std::vector<std::string> buffers);
    bool appendImages(std::vector<std::string> buffers, app_logic::AIExtractionMode mode);
    // Removes the images with `id` from the file list in the file mode, else from the photo list.
    Q_INVOKABLE void removeImage(qint64 id);
    Q_INVOKABLE void extractImages();
    Q_INVOKABLE void extractText();
    // Starts an extraction, or in add-without-confirmation a hand-over, of `input`; only in the
    // input and empty phases. A refused input or a destination gone from the lists is reported
    // and leaves the phase.
    void extract(rpc_contract::AIExtractionInput input);
    // Voids the running extraction; while processing, back to input without drafts.
    Q_INVOKABLE void cancel();
    // Adds the selected drafts, the last one first, to the destination read anew for each; runs
    // in the caller's task and is not voided by `cancel()`. Never throws.
    QCoro::Task<void> addSelected();
    Q_INVOKABLE void startAddSelected();
    // Gives each result's assignees to the first draft whose decimal id is the result's task id.
    void applyAssignees(const std::vector<app_logic::BatchAssigneeSelectionResult>& results);
    // Records a failure found outside the store.
    void report(app_logic::AIExtractionFailure failure);
    // Says that what `remaining` reads (the workspace's synced usage and limits) has changed.
    void renewRemaining() { Q_EMIT remainingChanged(); }

Q_SIGNALS:
    void phaseChanged();
    void textChanged();
    void modeChanged();
    void addsWithoutConfirmationChanged();
    void photoImagesChanged();
    void fileImagesChanged();
    void submittedImagesChanged();
    void submittedModeChanged();
    void candidatesChanged();
    void destinationIDChanged();
    void failureChanged();
    void failureRevisionChanged();
    void remainingChanged();

private:
    explicit AIExtractionStore(Arguments arguments);

    [[nodiscard]] QString textText() const;
    void setTextText(const QString& text);
    [[nodiscard]] QString modeText() const;
    void setModeText(const QString& mode);
    [[nodiscard]] QString submittedModeText() const;
    [[nodiscard]] QString destinationIDText() const;
    void setDestinationIDText(const QString& destinationID);
    [[nodiscard]] QString failureCaseText() const;
    [[nodiscard]] QString failureMessageText() const;

    void setPhase(Phase phase);
    [[nodiscard]] bool hasDestination(const domain::ListId& listID) const;
    // The same generation and not cancelled.
    [[nodiscard]] bool isCurrent(std::uint64_t generation,
                                 const runtime::CancellationToken& token) const;
    // Nothing for an error whose notice the server-call layer took care of, the failure itself,
    // or failed for every other error.
    void reportError(const std::exception_ptr& error);

    static QCoro::Task<void> runExtraction(std::weak_ptr<AIExtractionStore> weak,
                                           bool addsWithoutConfirmation,
                                           domain::ListId destinationID,
                                           rpc_contract::AIExtractionInput input,
                                           std::uint64_t generation,
                                           runtime::CancellationToken token);
    // Appends the drafts one by one at the reveal pace, while the task stays current.
    QCoro::Task<void> reveal(std::vector<rpc_contract::AIExtractedCandidate> result,
                             std::uint64_t generation, runtime::CancellationToken token);
    static QCoro::Task<void> addSelectedOf(std::weak_ptr<AIExtractionStore> weak);

    // Tracked.
    Phase phase_ = Phase::input;
    std::string text_;
    app_logic::AIExtractionMode mode_;
    bool addsWithoutConfirmation_;
    std::vector<app_logic::AIExtractionImage> photoImages_;
    std::vector<app_logic::AIExtractionImage> fileImages_;
    std::vector<std::string> submittedImages_;
    app_logic::AIExtractionMode submittedMode_ = app_logic::AIExtractionMode::photo;
    std::vector<app_logic::AIExtractionDraft> candidates_;
    domain::ListId destinationID_;
    std::optional<app_logic::AIExtractionFailure> failure_;
    qint64 failureRevision_ = 0;

    // From the host.
    domain::WorkspaceId workspaceID_;
    std::string locale_;
    std::string timeZone_;
    std::shared_ptr<app_logic::AIExtractionClient> client_;
    std::shared_ptr<app_logic::AIExtractionDirectClient> directClient_;
    std::function<double()> clock_;
    std::shared_ptr<runtime::Clock> revealClock_;
    std::function<std::vector<app_logic::AIExtractionList>()> lists_;
    std::function<std::int64_t(app_logic::AIExtractionMode)> remaining_;
    std::function<void(app_logic::AIExtractionMode)> onModeChanged_;
    std::function<void(bool)> onAddsWithoutConfirmationChanged_;
    std::chrono::milliseconds revealInterval_;
    std::function<QCoro::Task<void>(app_logic::AIExtractionDraft, domain::ListId)> addCandidate_;

    std::int64_t nextImageID_ = 0;
    std::optional<runtime::TaskHandle<>> operation_;
    std::uint64_t generation_ = 0;
};

}  // namespace quorla::app_composition
