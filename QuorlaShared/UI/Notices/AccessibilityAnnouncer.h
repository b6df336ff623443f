// The port through which a newly displayed notice is read out to assistive technology.
#pragma once

#include <string>

namespace quorla::ui {

// In production a `NoticeItemAnnouncer` on the notice panel's item (an alert raised on it); tests
// record what is announced.
class AccessibilityAnnouncer {
public:
    virtual ~AccessibilityAnnouncer() = default;

    virtual void announce(const std::string& message) = 0;
};

}  // namespace quorla::ui
