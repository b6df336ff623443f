/*
 * Checks three rules of the server's settings with tables of inputs and expected results: where
 * the data folder lies, which client update policies pass, and which configured origin may carry
 * invitation links. The folder test reads the process environment, so it swaps the variables
 * through a scope guard for one row at a time. SCOPED_TRACE puts the row's inputs or name into a
 * failure message.
 */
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
    // A null `value` unsets the variable, which differs from setting it to an empty string. The
    // old value is copied first, because setenv may invalidate the pointer getenv returned.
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
    // A copy would restore the variable a second time, perhaps after another guard had changed it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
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
    // A relative or empty XDG_DATA_HOME counts as unset, so "d" falls back to /h/.local/share.
    // With a relative HOME as well, there is no folder at all.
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

TEST(LocalServerSettingsTest, InvitationLinksAreMadeOnlyOnACanonicalHttpsOrigin) {
    struct Case {
        std::optional<std::string> configured;
        std::optional<std::string> origin;
    };
    // An origin is refused rather than normalised: capitals in the host or a trailing slash give
    // nullopt.
    for (const auto& [configured, origin] : std::vector<Case>{
             // scripts/run's origin.
             {"https://invite.quorla.localhost", "https://invite.quorla.localhost"},
             {"https://join.example.com:8443", "https://join.example.com:8443"},
             {"https://Join.Example.com", std::nullopt},
             {"https://join.example.com/", std::nullopt},
             {"http://127.0.0.1:8480", std::nullopt},
             {std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(configured.value_or("none"));
        EXPECT_EQ(invitationOriginOf(configured), origin);
    }
}

}  // namespace
}  // namespace quorla::local_server
