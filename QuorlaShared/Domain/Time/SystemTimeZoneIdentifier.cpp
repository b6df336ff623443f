/*
 * Tries three places that can name the machine's zone and returns the first name the given
 * database lists. The helpers only extract text or report none, and the lambda in the second
 * overload judges it, so an unusable source moves the search on to the next. The overload without
 * sources gathers them from the environment and /etc, then delegates.
 */
#include "Domain/Time/SystemTimeZoneIdentifier.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace quorla::domain {
namespace {

constexpr char kZoneInfoMarker[] = "zoneinfo/";
constexpr char kFallbackZone[] = "UTC";

std::optional<std::string> fromTzVariable(const std::optional<std::string>& tzVariable) {
    if (!tzVariable) {
        return std::nullopt;
    }
    // A leading ":" asks the C library to read the rest as a zone name.
    return tzVariable->starts_with(':') ? tzVariable->substr(1) : *tzVariable;
}

std::optional<std::string> fromLocaltimeLink(const std::filesystem::path& directory) {
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(directory / "localtime", error);
    // Taken when the link is missing and also when localtime is an ordinary file, which carries no
    // name.
    if (error) {
        return std::nullopt;
    }
    const std::string text = target.string();
    const std::size_t marker = text.rfind(kZoneInfoMarker);
    if (marker == std::string::npos) {
        return std::nullopt;
    }
    // sizeof counts the closing NUL, hence the -1: "../usr/share/zoneinfo/Europe/Paris" gives
    // "Europe/Paris".
    return text.substr(marker + sizeof(kZoneInfoMarker) - 1);
}

std::optional<std::string> fromTimezoneFile(const std::filesystem::path& directory) {
    std::ifstream file(directory / "timezone");
    std::string line;
    // A missing file and an empty one both end here.
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

std::string systemTimeZoneIdentifier(const TimeZoneDatabase& database) {
    const char* tz = std::getenv("TZ");
    return systemTimeZoneIdentifier(
        SystemTimeZoneSources{.tzVariable = tz ? std::optional<std::string>(tz) : std::nullopt,
                              .configurationDirectory = "/etc"},
        database);
}

std::string systemTimeZoneIdentifier(const SystemTimeZoneSources& sources,
                                     const TimeZoneDatabase& database) {
    // Only a name the database lists is returned; a path or an unknown name falls through.
    const auto known = [&database](const std::optional<std::string>& name) {
        return name && !name->empty() && database.zoneWithIdentifier(*name).has_value();
    };
    // TZ set to "" or ":" yields an empty name, which does not stop the search.
    if (auto name = fromTzVariable(sources.tzVariable); known(name)) {
        return *name;
    }
    if (auto name = fromLocaltimeLink(sources.configurationDirectory); known(name)) {
        return *name;
    }
    if (auto name = fromTimezoneFile(sources.configurationDirectory); known(name)) {
        return *name;
    }
    // Returned without asking the database, so callers get a name even when it lists none.
    return kFallbackZone;
}

}  // namespace quorla::domain
