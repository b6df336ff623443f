// The machine's time zone as the display time zone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "AppComposition/Settings/DisplayTimeZoneSource.h"

namespace quorla::app_composition {

// Reads the setting on every call, never through a cache: QTimeZone's system zone is cached by
// the file's inode and misses a link that was pointed elsewhere.
class SystemDisplayTimeZoneSource final : public DisplayTimeZoneSource {
public:
    // TZ as the process has it at each reading, and /etc.
    SystemDisplayTimeZoneSource();
    // TZ as given (none: unset) and `configurationDirectory` in place of /etc.
    SystemDisplayTimeZoneSource(std::optional<std::string> tzVariable,
                                std::filesystem::path configurationDirectory);

    [[nodiscard]] std::string current() const override;
    // The folder whose "localtime" and "timezone" are read.
    [[nodiscard]] const std::filesystem::path& configurationDirectory() const {
        return configurationDirectory_;
    }

private:
    bool readsProcessEnvironment_;
    std::optional<std::string> tzVariable_;
    std::filesystem::path configurationDirectory_;
};

}  // namespace quorla::app_composition
