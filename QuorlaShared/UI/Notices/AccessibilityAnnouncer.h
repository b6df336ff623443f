// The port through which a newly displayed notice is read out to assistive technology.
#pragma once

#include <string>

namespace quorla::ui {

// The notice panel gives the production announcer (an alert raised on its notice item); tests
// record what is announced.
class AccessibilityAnnouncer {
public:
    virtual ~AccessibilityAnnouncer() = default;

    virtual void announce(const std::string& message) = 0;
};

}  // namespace quorla::ui
