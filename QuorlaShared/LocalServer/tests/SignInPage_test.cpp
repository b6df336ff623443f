// The sign-in page's language, its markup of what people typed, and the checks of its fields.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/Identity/AuthorizationRequest.h"
#include "LocalServer/Identity/SignInPage.h"

namespace quorla::local_server {
namespace {

// The rows fix how the header is read. Quality outranks position: in "en;q=0.2, ja;q=0.9" Japanese
// wins. Unknown languages are skipped, a region falls back to its language (de-CH to de), and
// entries with quality 0 or an unreadable quality are dropped. If nothing is left, the page is
// English.
TEST(SignInPageTest, TheLanguageIsTheFirstOfTheLocalesTheBrowserPrefers) {
    struct Case {
        std::optional<std::string> header;
        l10n::AppLocale locale;
    };
    const std::vector<Case> cases = {
        {std::nullopt, l10n::AppLocale::en},
        {"ar", l10n::AppLocale::ar},
        {"xx-YY, de-CH;q=0.9, en;q=0.8", l10n::AppLocale::de},
        {"en;q=0.2, ja;q=0.9", l10n::AppLocale::ja},
        {"zh-TW", l10n::AppLocale::zhHant},
        {"pt-PT", l10n::AppLocale::ptBR},
        {"en-GB, fr", l10n::AppLocale::en},
        {"fr;q=0, it", l10n::AppLocale::it},
        {"en-XA", l10n::AppLocale::en},
        {"*, xx", l10n::AppLocale::en},
        {"fr;q=abc, ko", l10n::AppLocale::ko},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.value_or("(none)"));
        // pageLocale takes a pointer, and null stands for a request without the header.
        EXPECT_EQ(pageLocale(c.header ? &*c.header : nullptr), c.locale);
    }
}

TEST(SignInPageTest, WhatPeopleTypedIsTextAndTheArabicPageRunsRightToLeft) {
    // The name tries to open an element in the page's text; the token and the address passed below
    // try to end a quoted attribute.
    const std::vector<SignInUser> users = {
        {.email = "x@y.org", .name = "<script>alert(1)</script>", .subject = "s"}};
    const auto english = signInPageHtml(l10n::AppLocale::en, "t\"k", users,
                                        {.emailInvalid = true, .email = "\"><b>"});
    const auto arabic = signInPageHtml(l10n::AppLocale::ar, "tk", {}, {});

    // The escaped forms are looked for as well, because a page that simply left the values out
    // would pass the first check.
    EXPECT_EQ(english.find("<script"), std::string::npos);
    EXPECT_NE(english.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(english.find("value=\"t&quot;k\""), std::string::npos);
    EXPECT_NE(english.find("value=\"&quot;&gt;&lt;b&gt;\""), std::string::npos);
    EXPECT_NE(english.find("Sign in to this computer&#39;s Quorla server"), std::string::npos);
    EXPECT_NE(english.find("lang=\"en\" dir=\"ltr\""), std::string::npos);
    EXPECT_NE(arabic.find("lang=\"ar\" dir=\"rtl\""), std::string::npos);
    // Without anyone known, no list of people.
    EXPECT_EQ(arabic.find("name=\"user\""), std::string::npos);
    for (const auto* page : {&english, &arabic}) {
        EXPECT_EQ(page->find("http"), std::string::npos) << "nothing loads from elsewhere";
    }
}

TEST(SignInPageTest, OnlyTheAppsListenerOnThisComputerIsARedirect) {
    // Ports 1 and 65535 are the two ends of the accepted range, and a path after the port is
    // allowed.
    for (const char* uri : {"http://127.0.0.1:1", "http://127.0.0.1:65535/",
                            "http://localhost:8080", "http://127.0.0.1:5000/callback/a-b_c"}) {
        EXPECT_TRUE(isLoopbackRedirect(uri)) << uri;
    }
    // Nearly every entry breaks a single rule, such as a missing port, 65536 as one too many, a
    // leading zero, a query, or a host that merely begins with 127.0.0.1. In the entry with "@",
    // localhost:80 is user information and the real host follows it.
    for (const char* uri :
         {"https://127.0.0.1:1", "http://127.0.0.1", "http://127.0.0.1:", "http://127.0.0.1:65536",
          "http://127.0.0.1:080", "http://127.0.0.1:80?x=1", "http://127.0.0.1:80#f",
          "http://127.0.0.1:80/a b", "http://[::1]:80", "http://127.0.0.1.evil:80",
          "http://localhost:80@evil.example", "HTTP://127.0.0.1:80"}) {
        EXPECT_FALSE(isLoopbackRedirect(uri)) << uri;
    }
}

TEST(SignInPageTest, AddressesAndNamesAreCheckedAndTrimmed) {
    // An address is trimmed and lowercased, a name is trimmed but keeps its case.
    EXPECT_EQ(signInEmail("  Ann.Lee@Example.ORG "), "ann.lee@example.org");
    EXPECT_EQ(signInName("  Ann Lee "), "Ann Lee");
    EXPECT_EQ(signInName("علي"), "علي");
    for (const char* address : {"", "ann", "@example.org", "ann@org", "ann@.org", "ann@org.",
                                "a@b@c.org", "ann lee@x.org", "ann@x..org", "ann@exämple.org"}) {
        EXPECT_FALSE(signInEmail(address).has_value()) << address;
    }
    // 250 letters and the 6 characters of "@x.org" make 256, so this address is refused for its
    // length alone.
    EXPECT_FALSE(signInEmail(std::string(250, 'a') + "@x.org").has_value());
    // In turn: nothing left after trimming, a line break inside, a byte that is not valid UTF-8,
    // and a name of 101 characters.
    for (const std::string& name :
         {std::string(" "), std::string("a\nb"), std::string("\xff"), std::string(101, 'n')}) {
        EXPECT_FALSE(signInName(name).has_value()) << name;
    }
}

}  // namespace
}  // namespace quorla::local_server
