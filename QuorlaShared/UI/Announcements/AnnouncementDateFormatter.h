// The date line of an announcement card: its day in the device's zone, written in the app locale.
#pragma once

#include <memory>
#include <string>

#include <unicode/uversion.h>

#include "Domain/Time/Instant.h"
#include "L10n/Runtime/AppLocale.h"

U_NAMESPACE_BEGIN
class DateFormat;
U_NAMESPACE_END

namespace quorla::ui {

// The device's zone is the system's (TZ, else /etc/localtime, else UTC), read from the system's
// zone files when the formatter is made; the text is the locale's best pattern for year, full
// month name and day ("yMMMMd") in the Gregorian calendar. Costly to make, cheap to use.
class AnnouncementDateFormatter {
public:
    explicit AnnouncementDateFormatter(l10n::AppLocale locale);
    ~AnnouncementDateFormatter();
    AnnouncementDateFormatter(const AnnouncementDateFormatter&) = delete;
    AnnouncementDateFormatter& operator=(const AnnouncementDateFormatter&) = delete;

    // The civil date of `seconds + nanoseconds / 1e9`; empty for an instant no calendar holds.
    [[nodiscard]] std::string text(const domain::Instant& publishedAt) const;

private:
    std::string zone_;
    std::unique_ptr<icu::DateFormat> format_;
};

}  // namespace quorla::ui
