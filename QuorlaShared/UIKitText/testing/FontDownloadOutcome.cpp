/*
 * Turns a download's end into a value that tests can compare, and lists what it left on disk.
 * outcomeOf blocks its caller by driving the event loop.
 */
#include "UIKitText/testing/FontDownloadOutcome.h"

#include <system_error>
#include <utility>

#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::uikit_text {

FontDownloadOutcome outcomeOf(QCoro::Task<void> task) {
    try {
        runtime::runToCompletion(std::move(task));
        return FontDownloadSucceeded{};
    } catch (const DynamicFontError& error) {
        // Copied into the outcome, so the status code stays available for comparison.
        return error;
    } catch (const runtime::CancellationError&) {
        return FontDownloadCancellationError{};
    }
}

void PrintTo(const DynamicFontError& error, std::ostream* out) {
    *out << error.what();
    if (error.statusCode()) {
        *out << "(" << *error.statusCode() << ")";
    }
}

std::set<std::string> entryNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // With the error code overload, a folder that cannot be opened gives an end iterator instead
    // of throwing, and the set stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace quorla::uikit_text
