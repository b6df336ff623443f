/*
 * The tests call the upload machine by hand, read the command it returns and feed the outcome
 * back, so no real transfer takes part. An upload runs from start through prepared and uploaded to
 * completed, and outcome calls carry the generation of their attempt. Starting, cancelling or
 * retrying moves that number on, which is how late outcomes are told apart. The last tests cover
 * the plain rules beside the machine: start and retry guards, selection checks and image
 * re-encoding.
 */
#include "AppLogic/Attachments/AttachmentUploadMachine.h"

#include <string>

#include <gtest/gtest.h>

#include "AppLogic/Attachments/AttachmentUploadLogic.h"

namespace quorla::app_logic {
namespace attachment_upload_machine_test {

using State = AttachmentUploadState;
using Command = AttachmentUploadCommand;
using Machine = AttachmentUploadMachine<std::string>;

const domain::WorkspaceId kWorkspace{"w1"};
const domain::TaskId kTask{"t1"};

Command prepare(std::uint64_t generation) {
    return {Command::Prepare{generation}};
}
Command upload(std::uint64_t generation) {
    return {Command::Upload{generation}};
}
Command complete(std::uint64_t generation) {
    return {Command::Complete{generation}};
}
Command cancel(std::optional<std::string> operationId) {
    return {Command::Cancel{std::move(operationId)}};
}

// A machine whose attempt 1 (operation "op") sent its bytes and whose completion then failed.
Machine failedCompletion(bool retryAllowed) {
    Machine machine;
    machine.start(kWorkspace, kTask, "op");
    machine.prepared(1);
    machine.uploaded(1);
    // With retryAllowed true the machine keeps the completion as pending; with false it drops it,
    // and the next start prepares from the beginning.
    machine.failed(1, "complete failed", retryAllowed);
    return machine;
}

TEST(AttachmentUploadMachineTest, RunsPrepareUploadAndCompleteUnderOneGeneration) {
    Machine machine;
    EXPECT_EQ(machine.state(), State::idle);
    EXPECT_TRUE(machine.active());
    EXPECT_EQ(machine.generation(), 0);

    EXPECT_EQ(machine.start(kWorkspace, kTask, "op"), prepare(1));
    EXPECT_EQ(machine.state(), State::preparing);
    // The generation matches, but the machine is still preparing, so an early upload outcome
    // yields no command and prepared(1) still works afterwards.
    EXPECT_EQ(machine.uploaded(1), std::nullopt);
    EXPECT_EQ(machine.prepared(1), upload(1));
    EXPECT_EQ(machine.uploaded(1), complete(1));
    EXPECT_TRUE(machine.hasPendingCompletion());
    machine.completed(1, domain::AttachmentId{"att"});

    EXPECT_EQ(machine.state(), State::succeeded);
    EXPECT_EQ(machine.succeededAttachmentId(), domain::AttachmentId{"att"});
    EXPECT_FALSE(machine.hasPendingCompletion());
    EXPECT_TRUE(machine.select());
    EXPECT_EQ(machine.state(), State::selecting);
    EXPECT_EQ(machine.succeededAttachmentId(), std::nullopt);
}

TEST(AttachmentUploadMachineTest, IgnoresOutcomesOfAnAbandonedAttempt) {
    Machine machine;
    machine.start(kWorkspace, kTask, "op");

    // Cancelling raises the generation from 1 to 2, so the outcomes below that still carry 1 are
    // stale: they yield no command and no failure text, and the state stays idle.
    EXPECT_EQ(machine.cancel(), cancel("op"));
    EXPECT_EQ(machine.generation(), 2);
    EXPECT_EQ(machine.prepared(1), std::nullopt);
    machine.failed(1, "late", false);

    EXPECT_EQ(machine.state(), State::idle);
    EXPECT_EQ(machine.failure(), std::nullopt);
    EXPECT_EQ(machine.cancel(), std::nullopt);
}

TEST(AttachmentUploadMachineTest, RetriesOnlyTheCompletionOfSentBytes) {
    auto machine = failedCompletion(true);
    EXPECT_EQ(machine.state(), State::failed);
    EXPECT_EQ(machine.failure(), "complete failed");
    EXPECT_TRUE(machine.hasPendingCompletion());
    // While a completion is pending, neither a new selection nor a start for another task may
    // replace it; the sent bytes would otherwise be left without their completion.
    EXPECT_FALSE(machine.select());
    EXPECT_EQ(machine.start(domain::WorkspaceId{"w1"}, domain::TaskId{"t2"}, "op2"), std::nullopt);
    EXPECT_EQ(machine.state(), State::failed);

    // The retry skips prepare and upload and takes generation 2, so a late answer to the first
    // completion no longer matches.
    EXPECT_EQ(machine.retryComplete(), complete(2));
    EXPECT_EQ(machine.state(), State::completing);
    // The retried completion runs under the old operation identifier.
    EXPECT_EQ(machine.cancel(), cancel("op"));

    auto restarted = failedCompletion(true);
    // A start for the same workspace and task acts as a retry here. It returns complete(2), and
    // the new id "ignored" is not taken over, as the cancel of "op" shows.
    EXPECT_EQ(restarted.start(kWorkspace, kTask, "ignored"), complete(2));
    EXPECT_EQ(restarted.cancel(), cancel("op"));

    auto dropped = failedCompletion(false);
    EXPECT_FALSE(dropped.hasPendingCompletion());
    EXPECT_EQ(dropped.retryComplete(), std::nullopt);
    EXPECT_EQ(dropped.start(kWorkspace, kTask, "op2"), prepare(2));
}

TEST(AttachmentUploadMachineTest, GoingToTheBackgroundCancelsWhatRuns) {
    Machine machine;
    machine.start(kWorkspace, kTask, "op");
    machine.prepared(1);

    EXPECT_EQ(machine.setInBackground(true), cancel("op"));
    EXPECT_EQ(machine.setInBackground(true), std::nullopt);
    EXPECT_FALSE(machine.active());
    EXPECT_FALSE(machine.select());
    EXPECT_EQ(machine.start(kWorkspace, kTask, "op2"), std::nullopt);
    machine.invalidSelection("too large");
    EXPECT_EQ(machine.state(), State::failed);
    EXPECT_EQ(machine.setInBackground(false), std::nullopt);
    EXPECT_TRUE(machine.active());
    // The first start took generation 1 and the cancel on going to the background took 2, so this
    // one gets 3. The refused start and the invalid selection in between used up no number.
    EXPECT_EQ(machine.start(kWorkspace, kTask, "op2"), prepare(3));

    Machine idle;
    EXPECT_EQ(idle.setInBackground(true), std::nullopt);
    EXPECT_FALSE(idle.active());
}

TEST(AttachmentUploadMachineTest, ReportsAPickerThatFailedOnlyWhileSelecting) {
    Machine machine;
    machine.selectionFailed("ignored");
    EXPECT_EQ(machine.state(), State::idle);
    ASSERT_TRUE(machine.select());

    machine.selectionFailed("denied");

    EXPECT_EQ(machine.state(), State::failed);
    EXPECT_EQ(machine.failure(), "denied");
}

TEST(AttachmentUploadLogicTest, GuardsStartsRetriesAndSelections) {
    EXPECT_TRUE(AttachmentUploadLogic::canStart(State::failed, true));
    EXPECT_FALSE(AttachmentUploadLogic::canStart(State::selecting, true));
    EXPECT_FALSE(AttachmentUploadLogic::canStart(State::idle, false));

    EXPECT_TRUE(AttachmentUploadLogic::canRetryComplete("NETWORK", std::nullopt));
    // A first code outweighs the second: CONFIGURATION blocks the retry although
    // TRANSACTION_FAILED by itself would allow it.
    EXPECT_FALSE(AttachmentUploadLogic::canRetryComplete("CONFIGURATION", "TRANSACTION_FAILED"));
    EXPECT_TRUE(AttachmentUploadLogic::canRetryComplete(std::nullopt, "TRANSACTION_FAILED"));
    EXPECT_FALSE(AttachmentUploadLogic::canRetryComplete(std::nullopt, "OTHER"));
    EXPECT_FALSE(AttachmentUploadLogic::canRetryComplete(std::nullopt, std::nullopt));

    struct Case {
        const char* name;
        std::int64_t size;
        std::string fileName;
        std::string mimeType;
        bool valid;
    };
    // Valid sizes run from 1 to 2^53 - 1, the range in which a double holds every integer exactly.
    // A name may not be empty or have white space at either end; U+0085 and U+00A0 count as white
    // space, U+FEFF does not. The MIME type is compared as written, so capitals fail.
    const Case cases[] = {
        {"valid", 1, "photo.jpg", "image/jpeg", true},
        {"largest size", 9007199254740991, "a.pdf", "application/pdf", true},
        {"size 0", 0, "photo.jpg", "image/jpeg", false},
        {"size 2^53", 9007199254740992, "photo.jpg", "image/jpeg", false},
        {"leading space", 1, " photo.jpg", "image/jpeg", false},
        {"trailing line break", 1, "photo.jpg\n", "image/jpeg", false},
        {"trailing U+0085", 1, "photo.jpg\u0085", "image/jpeg", false},
        {"leading U+00A0", 1, "\u00a0photo.jpg", "image/jpeg", false},
        {"trailing U+FEFF", 1, "photo.jpg\ufeff", "image/jpeg", true},
        {"empty name", 1, "", "image/jpeg", false},
        {"variant MIME type", 1, "photo.jpg", "image/jpg", false},
        {"MIME type in capitals", 1, "photo.jpg", "IMAGE/JPEG", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(
            AttachmentUploadLogic::validSelection("ref", each.size, each.fileName, each.mimeType),
            each.valid);
    }
    EXPECT_FALSE(AttachmentUploadLogic::validSelection("", 1, "photo.jpg", "image/jpeg"));
}

TEST(AttachmentImageCompressionLogicTest, ReencodesStillImagesWhenEnabled) {
    using Decision = AttachmentImageCompressionDecision;
    namespace Compression = AttachmentImageCompressionLogic;
    EXPECT_EQ(Compression::decision(true, "image/png", true, false), Decision::jpeg);
    EXPECT_EQ(Compression::decision(true, "image/gif", true, true), Decision::original);
    EXPECT_EQ(Compression::decision(true, "image/gif", true, false), Decision::jpeg);
    EXPECT_EQ(Compression::decision(true, "image/webp", true, true), Decision::jpeg);
    EXPECT_EQ(Compression::decision(true, "application/pdf", false, false), Decision::original);
    EXPECT_EQ(Compression::decision(false, "image/png", true, false), Decision::original);

    // The longer side is capped at 2560 and a smaller image is not enlarged: 4000 gives 2560, 1000
    // stays 1000.
    EXPECT_EQ(Compression::maximumPixelSizeFor(4000, 3000), 2560);
    EXPECT_EQ(Compression::maximumPixelSizeFor(1000, 800), 1000);

    // Only the last extension is replaced, so archive.tar.gz becomes archive.tar.jpg. A leading
    // dot does not start an extension, so .profile gains .jpg at its end.
    EXPECT_EQ(Compression::jpegFileName("photo.HEIC"), "photo.jpg");
    EXPECT_EQ(Compression::jpegFileName(".profile"), ".profile.jpg");
    EXPECT_EQ(Compression::jpegFileName("archive.tar.gz"), "archive.tar.jpg");
    EXPECT_EQ(Compression::jpegFileName("scan"), "scan.jpg");
}

}  // namespace attachment_upload_machine_test
}  // namespace quorla::app_logic
