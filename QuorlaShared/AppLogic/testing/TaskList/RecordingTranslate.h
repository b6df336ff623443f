// A translate closure for tests: it writes every call as "key{name=value,...}" and keeps the calls,
// so a test sees which key and placeholders logic asked for without any catalog.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskList/TranslateFunction.h"

namespace quorla::app_logic::testing {

struct TranslateCall {
    std::string key;
    std::map<std::string, std::string> placeholders;

    bool operator==(const TranslateCall&) const = default;
};

// The text the recording closure gives for a call.
inline std::string translated(std::string_view key,
                              const std::map<std::string, std::string>& placeholders) {
    std::string text(key);
    text += "{";
    bool first = true;
    for (const auto& [name, value] : placeholders) {
        text += (first ? "" : ",") + name + "=" + value;
        first = false;
    }
    return text + "}";
}

class RecordingTranslate {
public:
    // A closure that records into this object's list of calls (shared, so copies record too).
    [[nodiscard]] TranslateFunction function() {
        return [calls = calls_](std::string_view key,
                                const std::map<std::string, std::string>& placeholders) {
            calls->push_back({std::string(key), placeholders});
            return translated(key, placeholders);
        };
    }

    [[nodiscard]] const std::vector<TranslateCall>& calls() const { return *calls_; }

private:
    std::shared_ptr<std::vector<TranslateCall>> calls_ =
        std::make_shared<std::vector<TranslateCall>>();
};

}  // namespace quorla::app_logic::testing
