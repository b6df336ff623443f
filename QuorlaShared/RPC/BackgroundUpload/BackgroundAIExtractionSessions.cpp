/*
 * Carries each upload from bytes through a staging file to a running task, and clears the file
 * away at the end. The file's name is also the task's description, which lets taskDidComplete and
 * removeUnusedFiles match files to tasks. A file is protected first by staging_ and then by its
 * task, and the hand-over has no await in it. For wake-ups, reconnect stores a handler that
 * didFinishEvents later runs, and ownedSessions_ decides whether the session is kept afterwards.
 */
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include <QSaveFile>
#include <QString>

#include "AppLogic/Config/ClientMetadata.h"
#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "RPC/AIExtraction/AIUploadRequest.h"
#include "RPC/Transport/IDTokenRequest.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"

namespace quorla::rpc {
namespace {

// Applies to the session only. makeUploadRequest takes its time-out from a separate constant, also
// 70, so a change here does not reach the requests.
constexpr double kBackgroundRequestTimeoutSeconds = 70;
constexpr double kBackgroundResourceTimeoutSeconds = 1800;

// Written whole or not at all, readable by the user only.
void writeStagingFile(const std::filesystem::path& file, const std::string& body) {
    QSaveFile output(QString::fromStdString(file.string()));
    // QSaveFile writes to a temporary beside the target and renames it in commit. The chain stops
    // at the first failure, so a short write is never committed. Permissions are narrowed before
    // the first byte goes in, so the body is at no time readable by others.
    const bool written = output.open(QIODevice::WriteOnly) &&
                         output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         output.write(body.data(), static_cast<qint64>(body.size())) ==
                             static_cast<qint64>(body.size()) &&
                         output.commit();
    if (!written) {
        // The error code is the same for every cause; only the message tells them apart.
        throw std::filesystem::filesystem_error(output.errorString().toStdString(), file,
                                                std::make_error_code(std::errc::io_error));
    }
}

// Every entry of the folder; none when it cannot be listed.
std::optional<std::vector<std::filesystem::path>> stagingEntries(
    const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    // A failed open or increment leaves the iterator at its end with the error set, so the loop
    // stops without throwing. A missing folder therefore gives none, an empty one an empty list,
    // and a listing that breaks off halfway is dropped whole.
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end;
         entry.increment(error)) {
        entries.push_back(entry->path());
    }
    if (error) {
        return std::nullopt;
    }
    return entries;
}

// Task descriptions come from the platform; only a plain name inside the folder is deleted.
bool isPlainFileName(const std::string& name) {
    // The length 2 is given because a plain literal would end at its NUL and leave only "/" to
    // search for. "../x" fails on the slash, ".." on the comparison.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

BackgroundSessionConfiguration makeBackgroundConfiguration(std::string_view identifier,
                                                           std::string_view appGroupID) {
    return {
        .identifier = std::string(identifier),
        .sharedContainerIdentifier = std::string(appGroupID),
        .timeoutIntervalForRequest = kBackgroundRequestTimeoutSeconds,
        .timeoutIntervalForResource = kBackgroundResourceTimeoutSeconds,
    };
}

std::shared_ptr<BackgroundAIExtractionSessions> BackgroundAIExtractionSessions::create(
    BackgroundTransferService& service, std::filesystem::path containersRoot) {
    // make_shared cannot reach the private constructor. Shared ownership is required:
    // shared_from_this and weak_from_this depend on it.
    return std::shared_ptr<BackgroundAIExtractionSessions>(
        new BackgroundAIExtractionSessions(service, std::move(containersRoot)));
}

// The service is held by reference and must outlive the registry.
BackgroundAIExtractionSessions::BackgroundAIExtractionSessions(BackgroundTransferService& service,
                                                               std::filesystem::path containersRoot)
    : service_(service), containersRoot_(std::move(containersRoot)) {}

std::optional<std::filesystem::path> BackgroundAIExtractionSessions::groupContainer(
    std::string_view appGroupID) const {
    return runtime::appGroupContainer(containersRoot_, appGroupID);
}

std::shared_ptr<BackgroundUploadSession> BackgroundAIExtractionSessions::session(
    const std::string& identifier, std::string_view appGroupID,
    const std::filesystem::path& container) {
    if (const auto known = sessions_.find(identifier); known != sessions_.end()) {
        return known->second;
    }
    // The session gets only a weak reference to its delegate; since sessions_ owns the session, a
    // strong one would form a cycle and neither would be freed.
    auto made =
        service_.makeSession(makeBackgroundConfiguration(identifier, appGroupID), weak_from_this());
    // Both maps gain and lose an identifier together; taskDidComplete relies on the recorded
    // container to find the file.
    sessions_[identifier] = made;
    containers_[identifier] = container;
    return made;
}

QCoro::Task<void> BackgroundAIExtractionSessions::upload(
    std::string body, std::string host, std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
    std::shared_ptr<const app_logic::ClientMetadataProviding> metadata, std::string appGroupID,
    std::filesystem::path container, BackgroundUploadSource source,
    runtime::CancellationToken cancellation) {
    // Keeps the registry alive across the awaits, since the members used after them belong to it.
    const auto self = shared_from_this();
    const auto identifier = sessionIdentifier(appGroupID, source);
    // Marked before the first await, so a wake-up that ends while the file is being written or the
    // token fetched does not invalidate the session.
    ownedSessions_.insert(identifier);
    const auto folder = stagingDirectory(container, identifier);
    const auto name = rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                               rpc_contract::UuidLetterCase::upper) +
                      ".bin";
    const auto file = folder / name;
    // Staged before its write begins, so a clean-up meanwhile spares the file and its temporary.
    staging_.insert(file);
    auto write = [folder, file, body = std::move(body)] {
        std::filesystem::create_directories(folder);
        writeStagingFile(file, body);
    };
    try {
        co_await runtime::offload(std::move(write));
    } catch (...) {
        // The write may have failed before any file existed; removing a missing file is harmless
        // here.
        discardStaged(file);
        throw;
    }

    std::exception_ptr failure;
    std::optional<app_logic::ClientMetadata> clientMetadata;
    std::string idToken;
    try {
        clientMetadata = metadata->get();
        idToken = co_await requestIDToken(idTokenProvider, false, cancellation);
        // A cancellation during the staging write is noticed here at the latest, the last point
        // before the task starts.
        cancellation.throwIfCancelled();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        discardStaged(file);
        std::rethrow_exception(failure);
    }

    const auto request = makeUploadRequest(host, idToken, *clientMetadata);
    // No await separates the start from the erase below, so a clean-up resuming on this thread
    // finds the file staged or named by a task, not in a gap between.
    session(identifier, appGroupID, container)->startUploadTask(request, file, name);
    // From here on the task's description protects the file, and the task's end deletes it.
    staging_.erase(file);
}

void BackgroundAIExtractionSessions::discardStaged(const std::filesystem::path& file) {
    // With an error code remove does not throw on a file system error, so the caller's original
    // exception is the one that gets out.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    staging_.erase(file);
}

void BackgroundAIExtractionSessions::reconnect(const std::string& identifier,
                                               std::string_view appGroupID,
                                               std::function<void()> completion) {
    const auto container = groupContainer(appGroupID);
    if ((identifier != sessionIdentifier(appGroupID, BackgroundUploadSource::app) &&
         identifier != sessionIdentifier(appGroupID, BackgroundUploadSource::share)) ||
        !container) {
        completion();
        return;
    }
    // Stored before the session is made, so the handler is already in place for any event the new
    // session delivers.
    completions_[identifier] = std::move(completion);
    session(identifier, appGroupID, *container);
}

QCoro::Task<void> BackgroundAIExtractionSessions::removeUnusedFiles(std::string appGroupID,
                                                                    BackgroundUploadSource source) {
    const auto self = shared_from_this();
    const auto container = groupContainer(appGroupID);
    if (!container) {
        co_return;
    }
    const auto identifier = sessionIdentifier(appGroupID, source);
    ownedSessions_.insert(identifier);
    const auto uploads = session(identifier, appGroupID, *container);

    auto listing = [folder = stagingDirectory(*container, identifier)] {
        return stagingEntries(folder);
    };
    // The order of listing, staging check and task query matters. A file handed over before the
    // check is found by the later query, and one created after the listing is no candidate. Were
    // the tasks asked first, a file handed over between query and check would be in neither set
    // and be deleted under its running upload.
    const auto entries = co_await runtime::offload(std::move(listing));
    if (!entries) {
        co_return;
    }
    std::vector<std::filesystem::path> candidates;
    for (const auto& entry : *entries) {
        if (!isStaged(entry)) {
            candidates.push_back(entry);
        }
    }

    std::set<std::string> taskNames;
    for (auto& description : co_await uploads->taskDescriptions()) {
        if (description) {
            taskNames.insert(std::move(*description));
        }
    }
    std::erase_if(candidates, [&taskNames](const std::filesystem::path& candidate) {
        return taskNames.contains(candidate.filename().string());
    });
    auto removal = [unused = std::move(candidates)] {
        for (const auto& entry : unused) {
            std::error_code ignored;
            // Each entry has its own ignored error, so one that cannot be removed does not stop
            // the rest; remove_all also takes folders with their contents.
            std::filesystem::remove_all(entry, ignored);
        }
    };
    co_await runtime::offload(std::move(removal));
}

bool BackgroundAIExtractionSessions::isStaged(const std::filesystem::path& entry) const {
    // With "A1.bin" staged, both "A1.bin" and a temporary "A1.bin.x7Qk2p" match by prefix. The
    // folders are compared too, because staging_ holds the files of all sessions.
    const auto name = entry.filename().string();
    return std::any_of(staging_.begin(), staging_.end(), [&](const std::filesystem::path& file) {
        return file.parent_path() == entry.parent_path() &&
               name.starts_with(file.filename().string());
    });
}

void BackgroundAIExtractionSessions::taskDidComplete(
    BackgroundUploadSession& session, const std::optional<std::string>& taskDescription) {
    const auto identifier = session.identifier();
    if (!identifier || !taskDescription || !isPlainFileName(*taskDescription)) {
        return;
    }
    const auto container = containers_.find(*identifier);
    if (container == containers_.end()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(stagingDirectory(container->second, *identifier) / *taskDescription,
                            ignored);
}

void BackgroundAIExtractionSessions::didFinishEvents(BackgroundUploadSession& session) {
    const auto identifier = session.identifier();
    if (!identifier) {
        return;
    }
    const auto stored = completions_.find(*identifier);
    if (stored == completions_.end()) {
        return;
    }
    // Taken out before it runs, so it is called once at most and a handler stored meanwhile is not
    // erased with it.
    const auto completion = std::move(stored->second);
    completions_.erase(stored);
    // Kept until the handler has run, so the session outlives its own callback.
    decltype(sessions_)::node_type forgotten;
    if (!ownedSessions_.contains(*identifier)) {
        session.finishTasksAndInvalidate();
        forgotten = sessions_.extract(*identifier);
        containers_.erase(*identifier);
    }
    // Runs after the maps are settled, so the handler may call back into the registry; a reconnect
    // to a forgotten identifier then makes a new session.
    completion();
}

}  // namespace quorla::rpc
