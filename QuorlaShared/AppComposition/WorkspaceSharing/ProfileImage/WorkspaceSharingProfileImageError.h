// Why a picked image did not become a profile image.
#pragma once

#include <exception>

#include "AppLogic/WorkspaceSharing/ProfileImageByteInspectionError.h"

namespace quorla::app_composition {

class WorkspaceSharingProfileImageError final : public std::exception {
public:
    enum class Case {
        // Not an image the decoder reads (one over Qt's allocation limit included), or no canvas,
        // painter or JPEG output.
        decodingFailed,
        // The decoded picture has no area.
        invalidDimensions,
        // The JPEG is empty or longer than 1 MiB once its metadata are removed.
        byteSizeExceeded,
        // A metadata segment is still there after the removal.
        metadataPresent,
    };

    explicit WorkspaceSharingProfileImageError(Case errorCase) noexcept : case_(errorCase) {}

    [[nodiscard]] Case errorCase() const noexcept { return case_; }
    // The case's name.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const WorkspaceSharingProfileImageError&) const noexcept = default;

private:
    Case case_;
};

// The encoded JPEG could not be walked: the byte inspection's error, passed on unchanged.
class ProfileImageByteInspectionFailure final : public std::exception {
public:
    explicit ProfileImageByteInspectionFailure(
        app_logic::ProfileImageByteInspectionError error) noexcept
        : error_(error) {}

    [[nodiscard]] app_logic::ProfileImageByteInspectionError error() const noexcept {
        return error_;
    }
    [[nodiscard]] const char* what() const noexcept override;

private:
    app_logic::ProfileImageByteInspectionError error_;
};

}  // namespace quorla::app_composition
