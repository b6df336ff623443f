// The downloaded font families of one process: stored in the application group's container, so
// the three executables share them, registered with Qt, and downloaded on request.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>

#include "Runtime/BundleInfo.h"
#include "Runtime/Cancellation.h"
#include "UIKitText/Fonts/DynamicFontDefinition.h"
#include "UIKitText/Fonts/DynamicFontDownloadProgress.h"
#include "UIKitText/Fonts/DynamicFontDownloading.h"
#include "UIKitText/Fonts/DynamicFontError.h"
#include "UIKitText/Fonts/FontFileFace.h"

namespace quorla::uikit_text {

// Registers one font file whose face has been read; throws DynamicFontError.
using RegisterFontFile = std::function<void(const std::filesystem::path&, const FontFileFace&)>;

using DynamicFontProgressAction = std::function<void(const DynamicFontDownloadProgress&)>;

// A family found installed at start that could not be registered.
struct DynamicFontRegistrationFailure {
    std::string fontID;
    DynamicFontError error;

    bool operator==(const DynamicFontRegistrationFailure&) const = default;
};

// Layout of `directory()`: one folder per installed family, named by its identifier and holding
// its files under their catalogue file names; while a download runs, a sibling ".download-" +
// upper-case UUID filled file by file and renamed into place once complete, which the download
// holds a lock on (the executables share the folder). A family is installed
// when all its files are in its folder, registered once this runtime registered them all. Main
// thread only; a download must not outlive the runtime.
class DynamicFontRuntime {
public:
    // The container of the group named by the bundle's "QuorlaAppGroup" key. Throws
    // DynamicFontError `appGroupUnavailable` when the key is missing, blank or unexpanded, or
    // names no container.
    DynamicFontRuntime(const runtime::BundleInfo& bundle,
                       std::shared_ptr<DynamicFontDownloading> downloader,
                       RegisterFontFile registerFont = defaultRegisterFont());
    DynamicFontRuntime(const std::filesystem::path& container,
                       std::shared_ptr<DynamicFontDownloading> downloader,
                       RegisterFontFile registerFont = defaultRegisterFont());

    // Qt application fonts (registerApplicationFont).
    [[nodiscard]] static RegisterFontFile defaultRegisterFont();

    // The container followed by "Library/Application Support/DynamicFonts"; created by the first
    // download, not here.
    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

    [[nodiscard]] std::set<std::string> downloadedFontIDs() const;

    // The PostScript name of the family's file nearest to `weight`; none for a family that is not
    // in the catalogue or not registered.
    [[nodiscard]] std::optional<std::string> postScriptName(std::string_view fontID,
                                                            int weight) const;

    // Removes the ".download-" folders nobody holds (a download that crashed or was killed left
    // them), then registers every installed family in catalogue order, skipping those with a
    // missing file, and returns those that failed; their folders stay for a later download to
    // replace.
    std::vector<DynamicFontRegistrationFailure> registerDownloadedFonts();

    // Downloads, installs and registers one family; at once for a registered one. On failure
    // nothing of it remains. Throws DynamicFontError (`unknownFont`, `storage`, `invalidFont`,
    // the downloader's and the registration's errors), or runtime::CancellationError when
    // cancelled between files.
    [[nodiscard]] QCoro::Task<void> download(std::string fontID, DynamicFontProgressAction progress,
                                             runtime::CancellationToken cancellation);

private:
    // Registers every file in catalogue order; the family's names are noted only when all did.
    void registerFamily(const DynamicFontDefinition& family, const std::filesystem::path& folder,
                        const std::map<std::string, FontFileFace, std::less<>>& faces);

    // Fills `temporary` with the family's files and moves it to the family's folder.
    QCoro::Task<std::map<std::string, FontFileFace, std::less<>>> installFamily(
        const DynamicFontDefinition& family, std::filesystem::path temporary,
        const DynamicFontProgressAction& progress, runtime::CancellationToken cancellation);

    std::filesystem::path directory_;
    std::shared_ptr<DynamicFontDownloading> downloader_;
    RegisterFontFile registerFont_;
    // Font identifier -> file name -> PostScript name.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> names_;
};

}  // namespace quorla::uikit_text
