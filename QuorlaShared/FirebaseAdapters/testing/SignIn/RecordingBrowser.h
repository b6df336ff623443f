// A browser for sign-in tests: it records the pages it is asked to open and, where a test wants
// it, answers like the provider's page would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirebaseAdapters/SignIn/SystemBrowser.h"

namespace quorla::firebase_adapters::testing {

struct RecordingBrowser {
    // Every URL it was asked to open, in order.
    std::vector<std::string> opened;
    // False: the browser cannot be opened.
    bool opens = true;
    // Called with each URL opened, after it is recorded.
    std::function<void(const std::string&)> onOpen;

    // An OpenBrowser that uses this recorder, which must outlive it.
    [[nodiscard]] OpenBrowser open() {
        return [this](const std::string& url) {
            opened.push_back(url);
            if (opens && onOpen) {
                onOpen(url);
            }
            return opens;
        };
    }
};

}  // namespace quorla::firebase_adapters::testing
