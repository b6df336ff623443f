/*
 * Answers with the system time zone identifier by one of two routes fixed at construction: the
 * process's own settings, or a TZ value and folder given by the caller.
 */
#include "AppComposition/Settings/SystemDisplayTimeZoneSource.h"

#include <utility>

#include "Domain/Time/SystemTimeZoneIdentifier.h"

namespace quorla::app_composition {

// The folder is set here for configurationDirectory() alone, since current() then takes the route
// that passes no folder.
SystemDisplayTimeZoneSource::SystemDisplayTimeZoneSource()
    : readsProcessEnvironment_(true), configurationDirectory_("/etc") {}

SystemDisplayTimeZoneSource::SystemDisplayTimeZoneSource(
    std::optional<std::string> tzVariable, std::filesystem::path configurationDirectory)
    : readsProcessEnvironment_(false),
      tzVariable_(std::move(tzVariable)),
      configurationDirectory_(std::move(configurationDirectory)) {}

std::string SystemDisplayTimeZoneSource::current() const {
    if (readsProcessEnvironment_) {
        return domain::systemTimeZoneIdentifier();
    }
    return domain::systemTimeZoneIdentifier(domain::SystemTimeZoneSources{
        .tzVariable = tzVariable_, .configurationDirectory = configurationDirectory_});
}

}  // namespace quorla::app_composition
