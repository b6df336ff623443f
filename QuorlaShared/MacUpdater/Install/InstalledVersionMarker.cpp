/*
 * Turns a version into short text, leaves it in the state folder as a marker, and later takes it
 * back to compare with the running version. Writing goes through a ".new" file renamed over the
 * marker, so a reader finds the old text or the complete new one. Taking reads and unlinks first
 * and judges the content afterwards, so the verdict has no bearing on the removal. Both sides
 * share the file name and the text form, which the version parser has to accept for a match.
 */
#include "MacUpdater/Install/InstalledVersionMarker.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace quorla::mac_updater {

namespace {

// Longer than any version a feed may name (64 UTF-16 units, UTF-8 encoded).
constexpr std::size_t kMarkerMaximumBytes = 256;

// Reads errno on entry, so it must directly follow the failed call, before anything else can
// change errno.
[[noreturn]] void throwMarkerErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += '.';
        }
        text += part;
    }
    return text;
}

}  // namespace

std::string installedVersionText(const app_logic::AppSemanticVersion& version) {
    std::string text = joined(version.numbers);
    // Numbers 2, 1, 0 with prerelease parts "beta", "2" give "2.1.0" and then "-beta.2"; without
    // prerelease parts there is no dash.
    if (!version.prerelease.empty()) {
        text += '-' + joined(version.prerelease);
    }
    return text;
}

void writeInstalledVersionMarker(const std::filesystem::path& stateFolder,
                                 const app_logic::AppSemanticVersion& version) {
    const auto marker = stateFolder / kInstalledVersionMarkerName;
    auto written = marker;
    written += ".new";
    const std::string text = installedVersionText(version);
    // O_TRUNC lets a ".new" left by an interrupted write be reused; O_NOFOLLOW makes the open fail
    // if that name is a link.
    const int descriptor =
        ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throwMarkerErrno("open");
    }
    const ssize_t wrote = ::write(descriptor, text.data(), text.size());
    // A few bytes are written whole or not at all; a short write is no marker.
    int failure = wrote == static_cast<ssize_t>(text.size()) ? 0 : (wrote < 0 ? errno : EIO);
    // An error of close counts only when the write went well, so the first failure is the one
    // reported.
    if (::close(descriptor) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(written.c_str());
        throw std::system_error(failure, std::generic_category(), "write");
    }
    if (::rename(written.c_str(), marker.c_str()) != 0) {
        // Kept before the unlink, which may overwrite errno.
        const int renameError = errno;
        ::unlink(written.c_str());
        throw std::system_error(renameError, std::generic_category(), "rename");
    }
}

bool takeInstalledVersionMarker(const std::filesystem::path& stateFolder,
                                const app_logic::AppSemanticVersion& running) {
    const auto marker = stateFolder / kInstalledVersionMarkerName;
    const int descriptor = ::open(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        // Not a file (a link, say): dropped like any marker of another version.
        if (errno != ENOENT) {
            ::unlink(marker.c_str());
        }
        return false;
    }
    // One byte more than the limit: a file of 256 bytes is still parsed, while one of 257 or more
    // fills the buffer and is turned down below.
    std::array<char, kMarkerMaximumBytes + 1> buffer{};
    std::size_t length = 0;
    for (;;) {
        const ssize_t read = ::read(descriptor, buffer.data() + length, buffer.size() - length);
        // An interrupted read delivered nothing, so it is repeated with the same length.
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        length += static_cast<std::size_t>(read);
        if (length == buffer.size()) {
            break;
        }
    }
    ::close(descriptor);
    ::unlink(marker.c_str());
    if (length > kMarkerMaximumBytes) {
        return false;
    }
    const auto named =
        app_logic::AppSemanticVersion::parse(std::string_view(buffer.data(), length));
    return named && *named == running;
}

}  // namespace quorla::mac_updater
