// An announcer that keeps every message it is given, in order.
#pragma once

#include <string>
#include <vector>

#include "UI/Notices/AccessibilityAnnouncer.h"

namespace quorla::ui::testing {

class RecordingAnnouncer final : public AccessibilityAnnouncer {
public:
    void announce(const std::string& message) override { messages.push_back(message); }

    std::vector<std::string> messages;
};

}  // namespace quorla::ui::testing
