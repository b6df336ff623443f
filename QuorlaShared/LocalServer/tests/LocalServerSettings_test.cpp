#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/LocalServerSettings.h"

namespace quorla::local_server {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocalServerSettingsTest, TheDataFolderIsUnderTheUsersDataHomeNeverTheAppGroupsFolder) {
    struct Case {
        const char* name;
        const char* dataHome;
        const char* home;
        std::optional<std::string> folder;
    };
    const std::vector<Case> cases = {
        {"data home", "/d", "/h", "/d/quorla-local-server"},
        {"relative data home", "d", "/h", "/h/.local/share/quorla-local-server"},
        {"empty data home", "", "/h", "/h/.local/share/quorla-local-server"},
        {"no data home", nullptr, "/h", "/h/.local/share/quorla-local-server"},
        {"nothing usable", nullptr, "h", std::nullopt},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const ScopedVariable dataHome("XDG_DATA_HOME", entry.dataHome);
        const ScopedVariable home("HOME", entry.home);

        const auto folder = defaultDataFolder();

        EXPECT_EQ(folder ? std::optional(folder->string()) : std::nullopt, entry.folder);
    }
}

TEST(LocalServerSettingsTest, AnUpdatePolicyMustBeOneTheClientAccepts) {
    struct Case {
        const char* version;
        const char* store;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"2.0.0", "https://example.com/app", true},
        {"1.10.0-beta.1+build.5", "HTTPS://example.com", true},
        {"2.0", "https://example.com", false},
        {"02.0.0", "https://example.com", false},
        {"", "https://example.com", false},
        {"2.0.0", "http://example.com", false},
        {"2.0.0", "https:///path", false},
        {"2.0.0", "example.com", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.version) + " " + entry.store);

        EXPECT_EQ(isValidClientUpdatePolicy({entry.version, entry.store}), entry.valid);
    }
}

}  // namespace
}  // namespace quorla::local_server
