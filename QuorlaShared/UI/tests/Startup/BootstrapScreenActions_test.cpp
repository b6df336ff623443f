/*
 * Checks which store page addresses BootstrapScreenActions::openableStoreURL accepts, and the form
 * of the URL it returns. A refused text gives an empty optional, which callers must test before
 * use.
 */
#include <optional>
#include <string>
#include <vector>

#include <QUrl>

#include <gtest/gtest.h>

#include "UI/Startup/BootstrapScreenActions.h"

namespace quorla::ui {
namespace bootstrap_screen_actions_test {

TEST(BootstrapScreenActionsTest, OnlyAnHttpsPageOrALoopbackHttpPageIsOpenable) {
    struct Case {
        const char* text;
        bool openable;
    };
    const std::vector<Case> cases = {
        {"https://example.com/store", true},
        {"HTTPS://Example.com/app?id=1", true},
        {"https://example.com:8443/", true},
        {"http://localhost:8080/store", true},
        {"http://127.0.0.1/store", true},
        {"http://127.1/store", true},
        {"http://[::1]:9000/store", true},
        {"", false},
        {"ht tp://x", false},
        {"file:///etc/passwd", false},
        {"http://example.com/store", false},
        {"http://127.0.0.1.example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"//example.com/store", false},
        {"example.com/store", false},
        {"mailto:someone@example.com", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/app", false},
        {"https://exa mple.com/", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);

        const std::optional<QUrl> url = BootstrapScreenActions::openableStoreURL(row.text);

        EXPECT_EQ(url.has_value(), row.openable);
    }
}

TEST(BootstrapScreenActionsTest, AnOpenablePageIsHandedOnAsWritten) {
    const std::optional<QUrl> url =
        BootstrapScreenActions::openableStoreURL("HTTPS://Example.com/app?id=1#top");

    ASSERT_TRUE(url);
    // QUrl puts scheme and host in lower case, so the expected text differs from the input there;
    // path, query and fragment must come through unchanged.
    EXPECT_EQ(url->toString(), QStringLiteral("https://example.com/app?id=1#top"));
}

}  // namespace bootstrap_screen_actions_test
}  // namespace quorla::ui
