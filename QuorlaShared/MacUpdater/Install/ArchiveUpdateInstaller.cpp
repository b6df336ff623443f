/*
 * Carries an approved update from download to restart. install() registers it under a generation
 * number and spawns run(), which clears leftovers, downloads and verifies the archive, unpacks it
 * beside the prefix, waits for the user's choice, swaps the trees and asks the application to
 * quit. File work is offloaded, and the driver is told on the main thread. run() owns its Job and
 * refers to the installer only weakly, so it can outlive it; an update that does not reach the
 * restart goes through end(), which removes its files and reports the outcome.
 */
#include "MacUpdater/Install/ArchiveUpdateInstaller.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include "MacUpdater/Install/InstalledVersionMarker.h"
#include "MacUpdater/Install/UpdateArchiveDownload.h"
#include "MacUpdater/Install/UpdateArchiveExtraction.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"
#include "MacUpdater/UpdateUserDriver.h"
#include "Runtime/BrokenPromiseError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Offload.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::mac_updater {

namespace {

// The unpacking tells its progress in steps of at least this part of the archive.
constexpr double kExtractionReportStep = 0.005;

UpdaterError installError(std::string_view code) {
    return UpdaterError(std::string(code));
}

// The unpacking's reports still reach the driver; only the main thread reads or writes it.
struct ExtractionReport {
    // Closed once the unpacking is over, so that a report still waiting in the main queue is
    // dropped.
    bool open = true;
    // The last fraction told, -1 before the first; run() reads it to see whether 1 still has to be
    // told.
    double reported = -1;
};

// The staged tree starts the application and takes the prefix's permissions.
void checkStagedUpdate(const std::filesystem::path& staging, const std::filesystem::path& prefix) {
    struct stat program {};
    const auto executable = staging / "bin" / "quorla";
    // lstat does not follow links, so a symbolic link at bin/quorla is refused even if it leads to
    // a program.
    if (::lstat(executable.c_str(), &program) != 0 || !S_ISREG(program.st_mode) ||
        (program.st_mode & S_IXUSR) == 0) {
        throw installError(kUpdaterArchiveError);
    }
    struct stat installed {};
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 040755
    // becomes 0755.
    if (::stat(prefix.c_str(), &installed) != 0 ||
        ::chmod(staging.c_str(), installed.st_mode & 07777) != 0) {
        throw installError(kUpdaterFilesError);
    }
}

}  // namespace

// All that run() and end() need, copied from the installer so that they can work without it. The
// offloaded lambdas hold the job by reference, which is sound because the coroutine that owns it
// awaits each of them before it moves the job on.
struct ArchiveUpdateInstaller::Job {
    std::uint64_t generation = 0;
    UpdateFeedRelease release;
    // Used only after a check that the installer still lives, since the driver is promised to
    // outlive the installer and not the job.
    UpdateUserDriver* driver = nullptr;
    std::function<void()> ended;
    runtime::CancellationToken token;
    // Read by the unpacking, which is not given the token.
    std::shared_ptr<std::atomic<bool>> stop;
    std::shared_ptr<QNetworkAccessManager> network;
    std::shared_ptr<runtime::Clock> clock;
    std::filesystem::path stateFolder;
    std::filesystem::path prefix;
    std::filesystem::path downloads;
    // "downloads/<sha256>.partial" while it arrives, ".tar.gz" once it verified.
    std::filesystem::path partial;
    std::filesystem::path verified;
    // Made once the unpacking starts; none again once swapped in.
    std::optional<std::filesystem::path> staging;
};

std::shared_ptr<ArchiveUpdateInstaller> ArchiveUpdateInstaller::create(Parts parts) {
    // A shared owner is required: weak_from_this() would otherwise be empty, and run() would take
    // the installer for gone.
    return std::shared_ptr<ArchiveUpdateInstaller>(new ArchiveUpdateInstaller(std::move(parts)));
}

ArchiveUpdateInstaller::ArchiveUpdateInstaller(Parts parts)
    : parts_(std::move(parts)),
      // Freed on a later turn: a download that ends inside one of its replies' signals may hold
      // the last reference.
      network_(new QNetworkAccessManager(),
               [](QNetworkAccessManager* network) { network->deleteLater(); }) {}

ArchiveUpdateInstaller::~ArchiveUpdateInstaller() {
    // The flag ends an unpacking, the token a download or the wait for an answer. Weak references
    // have already expired here, so a job that resumes inside cancel() cannot erase its entry
    // under this loop; it removes its files without telling the driver.
    for (auto& [generation, running] : running_) {
        running.stop->store(true);
        running.cancellation.cancel();
    }
}

bool ArchiveUpdateInstaller::takeInstalledVersion(const app_logic::AppSemanticVersion& running) {
    return takeInstalledVersionMarker(parts_.stateFolder, running);
}

void ArchiveUpdateInstaller::install(UpdateFeedRelease release, UpdateUserDriver& driver,
                                     std::function<void()> ended) {
    const std::uint64_t generation = ++generations_;
    const Running& running =
        running_
            .emplace(generation, Running{.cancellation = runtime::CancellationSource(),
                                         .stop = std::make_shared<std::atomic<bool>>(false),
                                         .cancellable = true})
            .first->second;
    const auto downloads = parts_.stateFolder / "downloads";
    // Copied first because the release is moved into the job before the paths that need the digest
    // are built.
    const std::string digest = release.sha256;
    Job job{.generation = generation,
            .release = std::move(release),
            .driver = &driver,
            .ended = std::move(ended),
            .token = running.cancellation.token(),
            .stop = running.stop,
            .network = network_,
            .clock = parts_.clock,
            .stateFolder = parts_.stateFolder,
            .prefix = parts_.installPrefix,
            .downloads = downloads,
            .partial = downloads / (digest + ".partial"),
            .verified = downloads / (digest + ".tar.gz"),
            .staging = std::nullopt};
    // The entry and its token already exist, so a cancel made from inside this call counts. The
    // callback names the update by number: after the update ended, it finds no entry and does
    // nothing.
    driver.downloadStarted([weak = weak_from_this(), generation] {
        if (const auto self = weak.lock()) {
            self->cancelDownload(generation);
        }
    });
    runtime::spawn([weak = weak_from_this(), job = std::move(job)]() mutable -> QCoro::Task<void> {
        auto running = run(weak, std::move(job));
        co_await std::move(running);
    });
}

void ArchiveUpdateInstaller::cancelDownload(std::uint64_t generation) {
    const auto running = running_.find(generation);
    // False once the download is complete, from when on a late cancel is ignored.
    if (running != running_.end() && running->second.cancellable) {
        running->second.cancellation.cancel();
    }
}

void ArchiveUpdateInstaller::finish(std::uint64_t generation) {
    running_.erase(generation);
}

void ArchiveUpdateInstaller::askTermination(UpdateUserDriver& driver) {
    const bool terminating = parts_.requestTermination();
    // The driver gets a way to ask again, for an application that did not quit; each retry reports
    // its result with a fresh callback.
    driver.installing(terminating, [weak = weak_from_this(), &driver] {
        if (const auto self = weak.lock()) {
            self->askTermination(driver);
        }
    });
}

// Sorts a caught exception for end(). run() starts with Ending::failed, so only a cancellation has
// to change the ending; the other cases just set the error to show.
void ArchiveUpdateInstaller::noteFailure(std::exception_ptr error, Ending& ending,
                                         UpdaterError& failure) {
    try {
        std::rethrow_exception(error);
    } catch (const runtime::CancellationError&) {
        ending = Ending::cancelled;
    } catch (const UpdaterError& coded) {
        failure = coded;
    } catch (...) {
        // A file that could not be made, moved, written or removed.
        failure = installError(kUpdaterFilesError);
    }
}

QCoro::Task<void> ArchiveUpdateInstaller::end(std::weak_ptr<ArchiveUpdateInstaller> weak, Job job,
                                              Ending ending, UpdaterError failure) {
    // Files that were never made are no error here, so one clean-up serves every stage at which an
    // update can stop.
    auto remove = [&job] {
        std::error_code ignored;
        std::filesystem::remove(job.partial, ignored);
        std::filesystem::remove(job.verified, ignored);
        if (job.staging) {
            std::filesystem::remove_all(*job.staging, ignored);
        }
    };
    auto removing = runtime::offload(std::move(remove));
    // Awaited before anything is told: `ended` allows the next check, and a second try at the same
    // release would use the same file names.
    co_await std::move(removing);
    const auto self = weak.lock();
    if (!self) {
        co_return;
    }
    self->finish(job.generation);
    switch (ending) {
        case Ending::cancelled:
            job.ended();
            break;
        case Ending::dismissed:
            job.driver->updateEnded();
            job.ended();
            break;
        case Ending::failed:
            // The session stays open until the driver calls back, so `ended` is handed over
            // instead of called.
            job.driver->updaterFailed(failure, [ended = std::move(job.ended)] { ended(); });
            break;
    }
}

QCoro::Task<void> ArchiveUpdateInstaller::run(std::weak_ptr<ArchiveUpdateInstaller> weak, Job job) {
    // The last stage records no error of its own and relies on this default.
    UpdaterError failure = installError(kUpdaterFilesError);
    auto ending = Ending::failed;
    bool downloaded = false;
    try {
        // What an update that ended without cleaning up left goes first.
        auto prepare = [&job] {
            std::filesystem::create_directories(job.downloads);
            // Emptying the whole folder relies on one update running at a time.
            for (const auto& left : std::filesystem::directory_iterator(job.downloads)) {
                std::filesystem::remove_all(left.path());
            }
            removeLeftUpdateFolders(job.prefix);
        };
        auto preparing = runtime::offload(std::move(prepare));
        co_await std::move(preparing);
        const std::uint64_t length = job.release.length;
        UpdateArchiveDownloadProgress progress{
            .lengthKnown =
                [weak, driver = job.driver, length] {
                    if (!weak.expired()) {
                        driver->downloadLengthKnown(length);
                    }
                },
            .received =
                [weak, driver = job.driver](std::uint64_t bytes) {
                    if (!weak.expired()) {
                        driver->downloadReceived(bytes);
                    }
                },
        };
        auto downloading =
            downloadUpdateArchive(job.network, job.clock, job.release.archiveURL, length,
                                  job.partial, job.token, std::move(progress));
        const std::string digest = co_await std::move(downloading);
        // The expected digest comes from the signed feed, so an archive that differs is given up
        // before anything unpacks it.
        if (digest != job.release.sha256) {
            throw installError(kUpdaterDigestError);
        }
        auto keep = [&job] { std::filesystem::rename(job.partial, job.verified); };
        auto keeping = runtime::offload(std::move(keep));
        co_await std::move(keeping);
        // The last moment a cancel counts: one made during the rename is honoured here, and
        // nothing is awaited between this and clearing `cancellable`.
        job.token.throwIfCancelled();
        downloaded = true;
    } catch (...) {
        // co_await is not allowed in a handler, so the failure is only noted and end() is awaited
        // below.
        noteFailure(std::current_exception(), ending, failure);
    }
    if (!downloaded) {
        auto ended = end(weak, std::move(job), ending, failure);
        co_await std::move(ended);
        co_return;
    }
    // Held just long enough to reach the entry. Kept across a wait, it would hold off the
    // destructor, which is what stops the unpacking.
    std::shared_ptr<ArchiveUpdateInstaller> self = weak.lock();
    if (!self) {
        auto ended = end(weak, std::move(job), Ending::cancelled, failure);
        co_await std::move(ended);
        co_return;
    }
    self->running_.at(job.generation).cancellable = false;
    self.reset();
    job.driver->extractionStarted();

    const auto report = std::make_shared<ExtractionReport>();
    bool unpacked = false;
    try {
        auto unpack = [&job, report, weak] {
            // Stored in the job at once, so that end() can remove a half-unpacked tree.
            job.staging = makeUpdateFolderBeside(job.prefix);
            const std::uint64_t length = job.release.length;
            // An archive of 10,000,000 bytes is told in steps of 50,000, about 200 reports; for
            // 100 bytes the product truncates to 0 and is raised to 1.
            const auto step = std::max<std::uint64_t>(
                1, static_cast<std::uint64_t>(static_cast<double>(length) * kExtractionReportStep));
            std::uint64_t told = 0;
            const auto tell = [&](std::uint64_t consumed) {
                // With 50,000 told and that step, 99,999 is skipped and 100,000 goes through.
                // Reaching the full length is told however small the last step was.
                if (consumed == told || (consumed < told + step && consumed < length)) {
                    return;
                }
                told = consumed;
                const double fraction = static_cast<double>(consumed) / static_cast<double>(length);
                // The closure copies what it needs and leaves out the job, which may have been
                // moved by the time it runs.
                runtime::runOnMainThread([report, weak, driver = job.driver, fraction] {
                    if (report->open && !weak.expired()) {
                        report->reported = fraction;
                        driver->extractionProgressed(fraction);
                    }
                });
            };
            extractUpdateArchive(job.verified, *job.staging, tell, *job.stop);
            checkStagedUpdate(*job.staging, job.prefix);
        };
        auto unpacking = runtime::offload(std::move(unpack));
        co_await std::move(unpacking);
        unpacked = true;
    } catch (...) {
        noteFailure(std::current_exception(), ending, failure);
    }
    // Needs no lock: this line and the queued reports both run on the main thread.
    report->open = false;
    if (!unpacked || weak.expired()) {
        auto ended =
            end(weak, std::move(job), weak.expired() ? Ending::cancelled : ending, failure);
        co_await std::move(ended);
        co_return;
    }
    // The report of the full length may have been queued and then dropped by the close above, so
    // the driver is told here.
    if (report->reported < 1) {
        job.driver->extractionProgressed(1);
    }

    std::optional<UpdateUserChoice> choice;
    {
        // The driver holds the only promise: dropping the reply unanswered breaks the wait.
        runtime::Promise<UpdateUserChoice> answer;
        // Taken before the promise moves into the driver's reply.
        auto waiting = answer.wait(job.token);
        job.driver->readyToInstall(
            [answer = std::move(answer)](UpdateUserChoice chosen) { answer.resolve(chosen); });
        // Both handlers leave `choice` empty. The token can be cancelled only by the installer's
        // destructor at this stage, as cancelDownload no longer reaches it.
        try {
            choice = co_await std::move(waiting);
        } catch (const runtime::CancellationError&) {
        } catch (const runtime::BrokenPromiseError&) {
        }
    }
    self = weak.lock();
    if (choice != UpdateUserChoice::install || !self) {
        // An empty choice also differs from `install`, so it lands here. Only an answer actually
        // given is a dismissal, which the driver is told; silence ends as a cancellation.
        const bool dismissed = choice.has_value() && self;
        self.reset();
        auto ended =
            end(weak, std::move(job), dismissed ? Ending::dismissed : Ending::cancelled, failure);
        co_await std::move(ended);
        co_return;
    }

    bool placed = false;
    try {
        auto place = [&job, renames = self->parts_.renames] {
            // Written before the swap, so that a version in place always has its marker, even if
            // the application ends right after. A failed swap takes it back, since it would name a
            // version that is not there.
            writeInstalledVersionMarker(job.stateFolder, job.release.version);
            std::filesystem::path old;
            try {
                old = swapInUpdate(*job.staging, job.prefix, renames);
            } catch (...) {
                std::error_code ignored;
                std::filesystem::remove(job.stateFolder / kInstalledVersionMarkerName, ignored);
                throw;
            }
            // Keeps a later end(), as after a failed restart, from removing anything at the
            // staging path.
            job.staging.reset();
            std::error_code ignored;
            // The new version is already in place, so a leftover does not make the update a
            // failure.
            std::filesystem::remove_all(old, ignored);
            std::filesystem::remove(job.verified, ignored);
        };
        // Released only now because the lambda above copies `renames` out of it.
        self.reset();
        auto placing = runtime::offload(std::move(place));
        co_await std::move(placing);
        placed = true;
    } catch (const std::exception&) {
        // The marker could not be written or the prefix not replaced: "files".
    }
    self = weak.lock();
    // The order of the conditions matters: the restarter is called only after the swap, when the
    // path under the prefix leads to the new program.
    const bool restarting =
        placed && self &&
        self->parts_.restarter(QCoreApplication::applicationPid(), job.prefix / "bin" / "quorla");
    if (!restarting) {
        const Ending how = self ? Ending::failed : Ending::cancelled;
        self.reset();
        // Without a restarter the update is installed all the same: the next start tells it.
        auto ended =
            end(weak, std::move(job), how, placed ? installError(kUpdaterRestartError) : failure);
        co_await std::move(ended);
        co_return;
    }
    // This path skips end(): `place` has already dealt with the files, so only the entry is left
    // to erase. Termination is asked for before `ended` frees the updater for another check.
    self->finish(job.generation);
    self->askTermination(*job.driver);
    job.ended();
}

}  // namespace quorla::mac_updater
