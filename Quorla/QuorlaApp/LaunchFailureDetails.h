// What the start-up error's details say about a failed start: the folder or file at fault and
// why, in the window's language, so a person can mend it without reading the log.
#pragma once

#include <exception>
#include <string>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::app_logic {
struct RuntimeConfigEnvironment;
}

namespace quorla::app {

struct LaunchFailureDetail {
    enum class Kind {
        // Nothing the person could mend: the details stay empty.
        none,
        folder,
        configUnreadable,
        configNotJSON,
        configMissingKey,
        configInvalidValue,
        configInsecureEndpoint,
        configNotFound,
        // The keyring asked to be unlocked and the person stopped waiting, or no Secret Service
        // answers where one was chosen: only a new start reaches it again.
        keyringUnanswered,
        // The keyring stayed locked (its unlock prompt dismissed): unlocked, it may be read again.
        keyringLocked,
    };

    Kind kind = Kind::none;
    // The folder or file.
    std::string path;
    // The system's reason for a folder, the key for a file, the places looked at when none held
    // a file.
    std::string item;

    bool operator==(const LaunchFailureDetail&) const = default;
};

// The detail of a start-up step's error. A runtime configuration value that cannot be used is
// the fault of the first file among `runtimeConfig`'s places (the places, when none holds one).
// Never a value read from a file: values may be secrets.
[[nodiscard]] LaunchFailureDetail launchFailureDetail(
    const std::exception_ptr& error, const app_logic::RuntimeConfigEnvironment& runtimeConfig);

// Its text in `locale`; empty for `none`.
[[nodiscard]] std::string launchFailureDetailText(const LaunchFailureDetail& detail,
                                                  l10n::AppLocale locale);

}  // namespace quorla::app
