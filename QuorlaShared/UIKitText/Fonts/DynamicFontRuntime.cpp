/*
 * Keeps font families in one shared folder and tracks in names_ which of them this process has
 * registered. At start, registerDownloadedFonts clears leftover temporary folders, then reads and
 * registers the families whose files are all present. Later, download fetches one family into a
 * locked temporary folder; installFamily reads each file's face and renames the folder into place,
 * and registerFamily then passes the files to registerFont_ and records their names. Reading,
 * moving and deleting during a download go through runtime::offload, while names_ is touched only
 * outside it.
 */
#include "UIKitText/Fonts/DynamicFontRuntime.h"

#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QUuid>

#include "Runtime/AppGroupContainer.h"
#include "Runtime/Offload.h"
#include "UIKitText/Fonts/ApplicationFontRegistration.h"
#include "UIKitText/Fonts/DynamicFontCatalog.h"

namespace quorla::uikit_text {
namespace {

[[noreturn]] void throwFontError(DynamicFontError::Case errorCase) {
    throw DynamicFontError(errorCase);
}

// A missing identifier and a missing container end as the same error. The delegating constructor
// calls this first, so the throw comes before any member is built.
std::filesystem::path groupContainer(const runtime::BundleInfo& bundle) {
    const auto identifier = runtime::appGroupIdentifier(bundle);
    if (!identifier) {
        throwFontError(DynamicFontError::Case::appGroupUnavailable);
    }
    const auto container =
        runtime::appGroupContainer(runtime::appGroupContainersRoot(), *identifier);
    if (!container) {
        throwFontError(DynamicFontError::Case::appGroupUnavailable);
    }
    return *container;
}

bool hasEveryFile(const DynamicFontDefinition& family, const std::filesystem::path& folder) {
    for (const DynamicFontFile& file : family.files) {
        std::error_code error;
        if (!std::filesystem::exists(folder / file.fileName(), error)) {
            return false;
        }
    }
    return true;
}

void removeIgnoringErrors(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

constexpr std::string_view kDownloadFolderPrefix = ".download-";

// An exclusive lock on a download's temporary folder, held while the download runs: the
// executables share the folder, so only a folder nobody holds is one a crash left behind. The
// lock goes with the process, so a crashed download leaves none.
class FolderLock {
public:
    // `blocking` false: not held when another process holds it.
    FolderLock(const std::filesystem::path& folder, bool blocking)
        : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // With LOCK_NB a lock held elsewhere fails the call at once instead of waiting. A failed
        // lock leaves -1, the same state as a failed open, so held() needs just one test.
        if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | (blocking ? 0 : LOCK_NB)) != 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~FolderLock() {
        // Closing the descriptor also releases the lock, as no duplicate of it is made here.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] bool held() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

// Removes the temporary folders of downloads that ended without finishing.
void removeAbandonedDownloads(const std::filesystem::path& directory) {
    std::error_code error;
    // Paths are gathered first because deleting entries while a directory_iterator walks their
    // parent leaves it unspecified whether they are still seen. If the directory does not exist
    // yet, the iterator starts at its end and nothing is gathered.
    std::vector<std::filesystem::path> abandoned;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (name.starts_with(kDownloadFolderPrefix) && entry.is_directory(ignored)) {
            abandoned.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& folder : abandoned) {
        // Does not wait, so a download running in another executable is passed over. The lock
        // stays held until the removal is done.
        const FolderLock lock(folder, false);
        if (lock.held()) {
            removeIgnoringErrors(folder);
        }
    }
}

// The family folder replaced by the complete temporary one in one rename.
void moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& folder) {
    std::error_code error;
    // rename cannot replace a folder that has files in it, so the old one goes first. remove_all
    // reports no error for a missing folder, so a first install passes straight through.
    std::filesystem::remove_all(folder, error);
    if (error) {
        throwFontError(DynamicFontError::Case::storage);
    }
    // Both paths are siblings under directory_, so this moves the folder's entry and copies no
    // font data.
    std::filesystem::rename(temporary, folder, error);
    if (error) {
        throwFontError(DynamicFontError::Case::storage);
    }
}

}  // namespace

DynamicFontRuntime::DynamicFontRuntime(const runtime::BundleInfo& bundle,
                                       std::shared_ptr<DynamicFontDownloading> downloader,
                                       RegisterFontFile registerFont)
    : DynamicFontRuntime(groupContainer(bundle), std::move(downloader), std::move(registerFont)) {}

DynamicFontRuntime::DynamicFontRuntime(const std::filesystem::path& container,
                                       std::shared_ptr<DynamicFontDownloading> downloader,
                                       RegisterFontFile registerFont)
    : directory_(container / "Library" / "Application Support" / "DynamicFonts"),
      downloader_(std::move(downloader)),
      registerFont_(std::move(registerFont)) {}

RegisterFontFile DynamicFontRuntime::defaultRegisterFont() {
    return registerApplicationFont;
}

std::set<std::string> DynamicFontRuntime::downloadedFontIDs() const {
    std::set<std::string> ids;
    // The keys of names_ are the families registered by this process, so one that another
    // executable installs later is not listed until it is registered here too.
    for (const auto& [id, names] : names_) {
        ids.insert(id);
    }
    return ids;
}

std::optional<std::string> DynamicFontRuntime::postScriptName(std::string_view fontID,
                                                              int weight) const {
    const DynamicFontDefinition* family = DynamicFontCatalog::definition(fontID);
    if (family == nullptr) {
        return std::nullopt;
    }
    const auto file = family->file(weight);
    const auto registered = names_.find(fontID);
    if (!file || registered == names_.end()) {
        return std::nullopt;
    }
    const auto name = registered->second.find(file->fileName());
    if (name == registered->second.end()) {
        return std::nullopt;
    }
    return name->second;
}

void DynamicFontRuntime::registerFamily(
    const DynamicFontDefinition& family, const std::filesystem::path& folder,
    const std::map<std::string, FontFileFace, std::less<>>& faces) {
    std::map<std::string, std::string, std::less<>> names;
    for (const DynamicFontFile& file : family.files) {
        // `faces` must hold an entry for each file of the family, as the result of find is used
        // unchecked; both callers fill it from the same family.files list.
        const FontFileFace& face = faces.find(file.fileName())->second;
        registerFont_(folder / file.fileName(), face);
        names.emplace(std::string(file.fileName()), face.postScriptName);
    }
    // Reached only if no registration threw, so names_ never holds a family in part; an existing
    // entry is replaced whole.
    names_.insert_or_assign(family.id, std::move(names));
}

std::vector<DynamicFontRegistrationFailure> DynamicFontRuntime::registerDownloadedFonts() {
    removeAbandonedDownloads(directory_);
    std::vector<DynamicFontRegistrationFailure> failures;
    for (const DynamicFontDefinition& family : DynamicFontCatalog::all()) {
        const std::filesystem::path folder = directory_ / family.id;
        if (!hasEveryFile(family, folder)) {
            continue;
        }
        try {
            // All faces are read before the first registration, so an unreadable file fails the
            // family with none of its files registered by this call.
            std::map<std::string, FontFileFace, std::less<>> faces;
            for (const DynamicFontFile& file : family.files) {
                faces.emplace(std::string(file.fileName()),
                              readFontFileFace(folder / file.fileName()));
            }
            registerFamily(family, folder, faces);
        } catch (const DynamicFontError& error) {
            failures.push_back({family.id, error});
        }
    }
    return failures;
}

QCoro::Task<std::map<std::string, FontFileFace, std::less<>>> DynamicFontRuntime::installFamily(
    const DynamicFontDefinition& family, std::filesystem::path temporary,
    const DynamicFontProgressAction& progress, runtime::CancellationToken cancellation) {
    const int total = static_cast<int>(family.files.size());
    std::map<std::string, FontFileFace, std::less<>> faces;
    for (int index = 0; index < total; ++index) {
        cancellation.throwIfCancelled();
        const DynamicFontFile& file = family.files[static_cast<std::size_t>(index)];
        const std::string fileName(file.fileName());
        // Each file starts with a report of zero bytes and an unknown size. For the third of four
        // files that is completedFiles 2 and totalFiles 4; 4 of 4 is reported by download, after
        // registration.
        if (progress) {
            progress({.fontID = family.id,
                      .completedFiles = index,
                      .totalFiles = total,
                      .fileReceivedBytes = 0,
                      .fileExpectedBytes = std::nullopt});
        }
        const std::filesystem::path destination = temporary / fileName;
        // Captures progress and family by reference; both outlive the transfer because download
        // keeps them alive while it awaits this coroutine.
        DynamicFontByteProgress byteProgress = [&progress, &family, index, total](
                                                   std::int64_t received,
                                                   std::optional<std::int64_t> expected) {
            if (progress) {
                progress({.fontID = family.id,
                          .completedFiles = index,
                          .totalFiles = total,
                          .fileReceivedBytes = received,
                          .fileExpectedBytes = expected});
            }
        };
        QCoro::Task<void> transfer =
            downloader_->download(file.url, destination, std::move(byteProgress), cancellation);
        co_await std::move(transfer);
        // The face is read as soon as its file arrives, so a file that is not a usable font ends
        // the installation before later ones are fetched and before the installed folder is
        // touched.
        auto reading = [destination] { return readFontFileFace(destination); };
        FontFileFace face = co_await runtime::offload(std::move(reading));
        faces.emplace(fileName, std::move(face));
    }
    // The last look at the token: from here on the move and the registration run to their end even
    // if cancellation is requested.
    cancellation.throwIfCancelled();
    auto move = [temporary, folder = directory_ / family.id] { moveIntoPlace(temporary, folder); };
    co_await runtime::offload(std::move(move));
    co_return faces;
}

QCoro::Task<void> DynamicFontRuntime::download(std::string fontID,
                                               DynamicFontProgressAction progress,
                                               runtime::CancellationToken cancellation) {
    const DynamicFontDefinition* family = DynamicFontCatalog::definition(fontID);
    if (family == nullptr) {
        throwFontError(DynamicFontError::Case::unknownFont);
    }
    // Looks at this process only: a family that is on disk but not registered here is downloaded
    // again and replaces the stored folder.
    if (names_.contains(fontID)) {
        co_return;
    }
    const std::filesystem::path temporary =
        directory_ / (std::string(kDownloadFolderPrefix) +
                      QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString());
    auto creation = [temporary] {
        std::error_code error;
        // create_directories returns true only when it made a new folder, so a path that already
        // exists also ends as `storage`. Missing parents are created too, which is how directory()
        // comes into being.
        return std::filesystem::create_directories(temporary, error) && !error;
    };
    const bool created = co_await runtime::offload(std::move(creation));
    if (!created) {
        throwFontError(DynamicFontError::Case::storage);
    }
    // Held until the download ends; it stays valid when the folder is moved into place.
    const FolderLock lock(temporary, true);
    // co_await is not allowed inside a catch handler, so the exception is kept here and rethrown
    // after the cleanup has been awaited.
    std::exception_ptr failure;
    std::map<std::string, FontFileFace, std::less<>> faces;
    try {
        QCoro::Task<std::map<std::string, FontFileFace, std::less<>>> installation =
            installFamily(*family, temporary, progress, cancellation);
        faces = co_await std::move(installation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto removal = [temporary] { removeIgnoringErrors(temporary); };
        co_await runtime::offload(std::move(removal));
        std::rethrow_exception(failure);
    }
    const std::filesystem::path folder = directory_ / family->id;
    try {
        registerFamily(*family, folder, faces);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The files are already in place, so the family folder is removed rather than the
        // temporary one. A copy that was there before is gone too, since moveIntoPlace deleted it.
        auto removal = [folder] { removeIgnoringErrors(folder); };
        co_await runtime::offload(std::move(removal));
        std::rethrow_exception(failure);
    }
    const int total = static_cast<int>(family->files.size());
    if (progress) {
        progress({.fontID = family->id,
                  .completedFiles = total,
                  .totalFiles = total,
                  .fileReceivedBytes = 0,
                  .fileExpectedBytes = std::nullopt});
    }
}

}  // namespace quorla::uikit_text
