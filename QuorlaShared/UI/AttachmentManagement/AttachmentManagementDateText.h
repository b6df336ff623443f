// The day an attachment was added, as the attachment management rows show it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Domain/Time/Instant.h"

namespace quorla::ui {

// Year, abbreviated month and day in the locale's best order for them ("Mar 14, 2025" in en), on
// the instant's day in the zone; the pseudo-locale reads as English, an unknown zone as UTC. Made
// once per locale and zone: building the pattern costs far more than a row.
class AttachmentManagementDateText {
public:
    AttachmentManagementDateText(std::string_view localeTag, std::string_view timeZone);
    ~AttachmentManagementDateText();
    AttachmentManagementDateText(AttachmentManagementDateText&&) noexcept;
    AttachmentManagementDateText& operator=(AttachmentManagementDateText&&) noexcept;

    [[nodiscard]] std::string format(const domain::Instant& instant) const;

private:
    // ICU's formatter, kept out of this header.
    struct Format;
    std::unique_ptr<Format> format_;
};

}  // namespace quorla::ui
