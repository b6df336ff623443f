/*
 * Runs tables of upload and download requests through the shared request check and of file names
 * through the staging name check, comparing a plain yes or no with each row. A request row starts
 * from one valid baseline and changes a single aspect of it: the URL, the method, or the headers
 * and time-out. A refusal therefore points at the changed part. The trace set in each loop names
 * the row that failed, and later rows still run.
 */
#include "Files/AttachmentHTTPRequestCheck.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::files {
namespace {

// Baseline that passes the check when given an https URL and the method PUT. Tests overwrite one
// field of the result, so making this request invalid would turn their accepting rows red and let
// refusing rows pass for the wrong reason.
AttachmentHTTPRequest put(std::string url) {
    return {.url = std::move(url), .method = "PUT", .headers = {}, .timeoutSeconds = 60};
}

TEST(AttachmentHTTPRequestCheckTest, AcceptsHTTPSAndPlainHTTPToThisMachineOnly) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // The scheme must be in lower case, while the host may be in either case. Plain http passes
    // for 127.x.x.x, localhost and ::1; localhost.example.com guards against a mere prefix match.
    // User info is refused even with an empty name, and a fragment even when it is a bare # sign.
    const std::vector<Case> cases = {
        {"https://a.example/x", true},
        {"https://a.example/x?q=1", true},
        {"https://a.example:8443/x/y", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/x", true},
        {"http://localhost/x", true},
        {"http://LOCALHOST/x", true},
        {"http://[::1]:9/x", true},
        {"http://example.com/x", false},
        {"http://localhost.example.com/x", false},
        {"http://128.0.0.1/x", false},
        {"HTTPS://a.example/x", false},
        {"Https://a.example/x", false},
        {"ftp://a.example/x", false},
        {"https://u@a.example/x", false},
        {"https://u:p@a.example/x", false},
        {"https://:p@a.example/x", false},
        {"https://a.example/x#f", false},
        {"https://a.example/x#", false},
        {"https:///x", false},
        {"https:a.example/x", false},
        {"https://a example/x", false},
        {"/x", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(url);

        EXPECT_EQ(isValidAttachmentRequest(put(url), "PUT"), accepted);
    }
}

TEST(AttachmentHTTPRequestCheckTest, NeedsExactlyTheMethodOfTheDirection) {
    struct Case {
        std::optional<std::string> method;
        std::string expected;
        bool accepted;
    };
    // The comparison is exact, so "put" does not stand for "PUT", and a missing or empty method
    // never falls back to the expected one.
    const std::vector<Case> cases = {
        {"PUT", "PUT", true},  {"GET", "GET", true},         {"put", "PUT", false},
        {"Put", "PUT", false}, {"get", "GET", false},        {"POST", "GET", false},
        {"PUT", "GET", false}, {std::nullopt, "PUT", false}, {"", "GET", false},
    };
    for (const auto& [method, expected, accepted] : cases) {
        SCOPED_TRACE(method.value_or("(none)") + " for " + expected);
        auto request = put("https://a.example/x");
        request.method = method;

        EXPECT_EQ(isValidAttachmentRequest(request, expected), accepted);
    }
}

TEST(AttachmentHTTPRequestCheckTest, RefusesHeadersThatCouldAddAnotherAndTimeOutsThatNeverEnd) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> headers;
        double timeoutSeconds;
        bool accepted;
    };
    // A line break or NUL inside a value could end the header early and start another. The NUL row
    // gives its length of 2, as a plain literal would stop before the NUL. NaN has its own row
    // because it compares false with everything, so a test such as "at most zero" would let it
    // through.
    const std::vector<Case> cases = {
        {"plain headers", {{"Content-Type", "application/pdf"}, {"If-None-Match", "*"}}, 60, true},
        {"empty value", {{"X-Empty", ""}}, 60, true},
        {"short time-out", {}, 0.5, true},
        {"line feed in value", {{"X-A", "1\nX-B: 2"}}, 60, false},
        {"carriage return in value", {{"X-A", "1\r"}}, 60, false},
        {"NUL in value", {{"X-A", std::string("1\0", 2)}}, 60, false},
        {"colon in name", {{"X-A:", "1"}}, 60, false},
        {"space in name", {{"X A", "1"}}, 60, false},
        {"empty name", {{"", "1"}}, 60, false},
        {"zero time-out", {}, 0, false},
        {"negative time-out", {}, -1, false},
        {"NaN time-out", {}, std::numeric_limits<double>::quiet_NaN(), false},
        {"infinite time-out", {}, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& [name, headers, timeoutSeconds, accepted] : cases) {
        SCOPED_TRACE(name);
        auto request = put("https://a.example/x");
        request.headers = headers;
        request.timeoutSeconds = timeoutSeconds;

        EXPECT_EQ(isValidAttachmentRequest(request, "PUT"), accepted);
    }
}

TEST(AttachmentHTTPRequestCheckTest, StagingNamesAreDotPartialAndUpToAHundredSafeCharacters) {
    struct Case {
        std::string leaf;
        bool accepted;
    };
    // The prefix is case-sensitive and must be followed by 1 to 100 characters, so the longest
    // accepted name has 9 + 100 = 109. Dots, slashes and spaces are refused after the prefix,
    // which keeps a name to a single path component.
    const std::vector<Case> cases = {
        {".partial-x", true},
        {".partial-0F2A-bc_d", true},
        {".partial-" + std::string(100, 'a'), true},
        {".partial-" + std::string(101, 'a'), false},
        {".partial-", false},
        {"partial-x", false},
        {".partial-a.b", false},
        {".partial-a/b", false},
        {".partial-a b", false},
        {".Partial-x", false},
        {"", false},
    };
    for (const auto& [leaf, accepted] : cases) {
        SCOPED_TRACE(leaf);

        EXPECT_EQ(isValidStagingFileLeaf(leaf), accepted);
    }
}

}  // namespace
}  // namespace quorla::files
