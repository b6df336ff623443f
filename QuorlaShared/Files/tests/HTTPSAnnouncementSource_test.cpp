/*
 * Drives HTTPSAnnouncementSource through a transport that records each request and holds it until
 * the test answers, so a test decides when and in what order answers arrive. Nothing here touches
 * the network: the source gets its base URL, cache, clock and transport from the fixture. The
 * cache is a real PreferencesAnnouncementCache over an ini file in a temporary folder, and tests
 * read it back to see what a fetch stored. A fetch has to be started and the event loop run until
 * idle before its request can be found and answered.
 */
#include "Files/HTTPSAnnouncementSource.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/Announcements/AnnouncementFeedError.h"
#include "Files/AnnouncementFeedURL.h"
#include "Files/AnnouncementHTTPError.h"
#include "Files/PreferencesAnnouncementCache.h"
#include "FilesTestSupport.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::files {
namespace {

using app_logic::AnnouncementFetchResult;
using std::chrono::system_clock;

const std::string kBase = "https://assets.example.com";
const std::string kJapaneseFeed = "https://assets.example.com/announcements/v1/apple/ja.json";
// Spells out the key format instead of calling announcementCacheKey, so a change of that format
// fails these tests. It is built from kJapaneseFeed and must stay below it, since constants of one
// file are initialised in the order they are written.
const std::string kJapaneseKey = "announcements.v1." + kJapaneseFeed;
const std::string kFeedA =
    R"({"announcements":[{"id":"a","publishedAt":"2024-01-01T00:00:00Z","title":"A","body":"a"}]})";
const std::string kFeedB =
    R"({"announcements":[{"id":"b","publishedAt":"2024-02-01T00:00:00Z","title":"B","body":"b"}]})";
const system_clock::time_point kFirstFetch{std::chrono::seconds(1714979289)};
// An hour after kFirstFetch, so a result's date tells whether the stored time was renewed or kept.
const system_clock::time_point kSecondFetch = kFirstFetch + std::chrono::hours(1);

// Builds an answer whose only possible header is the tag. The quotes in a tag such as "\"v1\"" are
// part of its value and are expected to come back unchanged in If-None-Match.
AnnouncementHTTPAnswer answer(int status, std::string body = {},
                              std::optional<std::string> etag = std::nullopt) {
    AnnouncementHTTPAnswer result{.statusCode = status, .headers = {}, .body = std::move(body)};
    if (etag) {
        // The name is in lower case, and the tests rely on the source finding the tag under this
        // spelling.
        result.headers["etag"] = *etag;
    }
    return result;
}

std::vector<std::string> idsOf(const AnnouncementFetchResult& result) {
    std::vector<std::string> ids;
    for (const auto& announcement : result.feed.announcements) {
        ids.push_back(announcement.id);
    }
    return ids;
}

// A request the source made, answered when the test says.
struct HeldRequest {
    AnnouncementHTTPRequest request;
    // The waiting coroutine holds a copy of this promise, and both copies share one state, so
    // resolving this one wakes the fetch.
    runtime::Promise<AnnouncementHTTPAnswer> answer;
};

// Takes the promise by value so that the coroutine keeps its own copy. A reference into `requests`
// would dangle as soon as a later push_back moved the elements.
QCoro::Task<AnnouncementHTTPAnswer> awaitAnswer(runtime::Promise<AnnouncementHTTPAnswer> answer) {
    co_return co_await answer.wait();
}

class HTTPSAnnouncementSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Ends every wait before the fixture's members go away: a fetch that was never answered gets
    // an error, and running the loop lets its coroutine finish while the cache and clock it uses
    // still exist. Requests that were already answered are failed too, so the promise has to
    // tolerate a second settlement.
    void TearDown() override {
        for (auto& held : requests) {
            held.answer.fail(std::make_exception_ptr(std::runtime_error("never answered")));
        }
        runtime::runUntilIdle();
    }

    // The clock and transport capture the fixture, so a source must not be used after its test.
    // The clock reads `now` at each call, which lets a test move time by assigning to it, even
    // after the source was made.
    std::shared_ptr<HTTPSAnnouncementSource> makeSource(std::optional<std::string> base = kBase) {
        return std::make_shared<HTTPSAnnouncementSource>(
            std::move(base), cache, [this] { return now; },
            [this](AnnouncementHTTPRequest request, runtime::CancellationToken) {
                // The request is recorded before its promise is copied for the waiting coroutine,
                // so a test finds the entry as soon as the loop is idle. The cancellation token is
                // dropped, so cancelling never ends the wait by itself.
                requests.push_back({std::move(request), {}});
                return awaitAnswer(requests.back().answer);
            });
    }

    // Starts a fetch and gives its request `reply`.
    AnnouncementFetchResult fetchAnswered(HTTPSAnnouncementSource& source,
                                          AnnouncementHTTPAnswer reply,
                                          const std::string& language = "ja") {
        auto fetching = source.fetch(language);
        // Lets the fetch get as far as the transport. Only then is its request the last entry, the
        // one that gets the reply.
        runtime::runUntilIdle();
        EXPECT_FALSE(requests.empty());
        requests.back().answer.resolve(std::move(reply));
        return runtime::runToCompletion(std::move(fetching));
    }

    // Gives the error of type E that the answered fetch threw, for comparison with an expected
    // value.
    template <class E>
    std::optional<E> fetchError(HTTPSAnnouncementSource& source, AnnouncementHTTPAnswer reply) {
        return testing::thrownError<E>([&] { (void)fetchAnswered(source, std::move(reply)); });
    }

    [[nodiscard]] std::filesystem::path file() const {
        return std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    }

    // Comes before `defaults` and `cache` because file() needs the folder while they are
    // initialised. Members are destroyed in reverse order, so the folder is also removed last.
    QTemporaryDir folder_;
    std::shared_ptr<shared_preferences::PreferencesFile> defaults =
        std::make_shared<shared_preferences::PreferencesFile>(file());
    std::shared_ptr<PreferencesAnnouncementCache> cache =
        std::make_shared<PreferencesAnnouncementCache>(defaults);
    system_clock::time_point now = kFirstFetch;
    std::vector<HeldRequest> requests;
};

// One answered fetch is checked on all sides: the request sent, the result returned, the entry
// stored, and cached(), which must equal the result. The English feed has another URL and so
// another key, and is still absent.
TEST_F(HTTPSAnnouncementSourceTest, GetsTheLanguagesFeedAndStoresItUnderItsURL) {
    const auto source = makeSource();

    const auto result = fetchAnswered(*source, answer(200, kFeedA, "\"v1\""));

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request,
              (AnnouncementHTTPRequest{
                  .url = kJapaneseFeed, .method = "GET", .headers = {}, .timeoutSeconds = 60}));
    EXPECT_EQ(idsOf(result), std::vector<std::string>{"a"});
    EXPECT_EQ(result.lastFetchedAt, kFirstFetch);
    EXPECT_EQ(cache->read(kJapaneseKey),
              (AnnouncementCachedResponse{
                  .body = kFeedA, .etag = "\"v1\"", .lastFetchedAt = kFirstFetch}));
    EXPECT_EQ(source->cached("ja"), result);
    EXPECT_EQ(source->cached("en"), std::nullopt);
}

TEST_F(HTTPSAnnouncementSourceTest, ABaseWithoutAFeedURLMakesNoRequest) {
    // Puts a valid feed under the key of the plain HTTP URL. A source that refused only to fetch,
    // but still looked up its cache with that URL, would return this feed from cached().
    cache->write({.body = kFeedA, .etag = std::nullopt, .lastFetchedAt = kFirstFetch},
                 announcementCacheKey("http://assets.example.com/announcements/v1/apple/ja.json"));
    // In turn a scheme other than HTTPS, an empty host, a URL without the slashes before its host,
    // and no base at all.
    for (const auto& base : std::vector<std::optional<std::string>>{
             "http://assets.example.com", "https:///x", "https:assets.example.com", std::nullopt}) {
        SCOPED_TRACE(base.value_or("(none)"));
        const auto source = makeSource(base);

        EXPECT_EQ(source->cached("ja"), std::nullopt);
        const auto error = testing::thrownError<AnnouncementHTTPError>(
            [&] { (void)runtime::runToCompletion(source->fetch("ja")); });
        EXPECT_EQ(error,
                  AnnouncementHTTPError{.code = AnnouncementHTTPError::Case::invalidConfiguration});
    }
    EXPECT_TRUE(requests.empty());
}

// The first answer carries "v1", so the second request sends it. The second answer has no tag,
// which must clear the stored one, so the third request goes out without the header.
TEST_F(HTTPSAnnouncementSourceTest, RevalidatesWithTheStoredTagOnly) {
    const auto source = makeSource();
    (void)fetchAnswered(*source, answer(200, kFeedA, "\"v1\""));
    (void)fetchAnswered(*source, answer(200, kFeedB));
    (void)fetchAnswered(*source, answer(200, kFeedB));

    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"If-None-Match", "\"v1\""}}));
    EXPECT_TRUE(requests[2].request.headers.empty());
    EXPECT_EQ(cache->read(kJapaneseKey),
              (AnnouncementCachedResponse{
                  .body = kFeedB, .etag = std::nullopt, .lastFetchedAt = kFirstFetch}));
}

// A 304 brings neither body nor tag. Both stay as stored and only the date moves on, here by one
// hour.
TEST_F(HTTPSAnnouncementSourceTest, NotModifiedRenewsTheTimeOfTheStoredFeed) {
    const auto source = makeSource();
    (void)fetchAnswered(*source, answer(200, kFeedA, "\"v1\""));
    now = kSecondFetch;

    const auto result = fetchAnswered(*source, answer(304));

    EXPECT_EQ(idsOf(result), std::vector<std::string>{"a"});
    EXPECT_EQ(result.lastFetchedAt, kSecondFetch);
    EXPECT_EQ(cache->read(kJapaneseKey),
              (AnnouncementCachedResponse{
                  .body = kFeedA, .etag = "\"v1\"", .lastFetchedAt = kSecondFetch}));
}

// A 304 refers to a stored body, so with an empty cache there is nothing to return. The fetch
// throws, and no entry is written.
TEST_F(HTTPSAnnouncementSourceTest, NotModifiedWithNothingStoredIsAnInvalidResponse) {
    const auto source = makeSource();

    EXPECT_EQ(fetchError<AnnouncementHTTPError>(*source, answer(304)),
              AnnouncementHTTPError{.code = AnnouncementHTTPError::Case::invalidResponse});
    EXPECT_EQ(cache->read(kJapaneseKey), std::nullopt);
}

TEST_F(HTTPSAnnouncementSourceTest, NotFoundIsStoredAsTheEmptyFeedWithoutATag) {
    const auto source = makeSource();
    (void)fetchAnswered(*source, answer(200, kFeedA, "\"v1\""));
    now = kSecondFetch;

    // Neither the HTML body nor the "v9" tag of the 404 may reach the cache: the entry is a
    // canonical empty feed without a tag. The 404 after it is there to record a third request,
    // which must carry no If-None-Match.
    const auto result = fetchAnswered(*source, answer(404, "<html>gone</html>", "\"v9\""));
    (void)fetchAnswered(*source, answer(404));

    EXPECT_TRUE(result.feed.announcements.empty());
    EXPECT_EQ(result.lastFetchedAt, kSecondFetch);
    EXPECT_EQ(cache->read(kJapaneseKey),
              (AnnouncementCachedResponse{.body = R"({"announcements":[]})",
                                          .etag = std::nullopt,
                                          .lastFetchedAt = kSecondFetch}));
    EXPECT_TRUE(requests[2].request.headers.empty());
}

// The stored feed answers for any failure; without one, the failure itself is thrown.
TEST_F(HTTPSAnnouncementSourceTest, AFailedFetchFallsBackToTheStoredFeedWithItsOldDate) {
    // One exception object shared by the runs, so the tests can compare exception pointers and
    // show that the very same error comes out, not a copy or a wrapper.
    const auto failure = std::make_exception_ptr(std::runtime_error("offline"));
    struct Case {
        const char* name;
        std::function<void(runtime::Promise<AnnouncementHTTPAnswer>&)> reply;
        std::function<void(const std::exception_ptr&)> expectFailure;
    };
    // Makes a check for one expected HTTP error. An exception of another type is not caught here,
    // so it leaves the test body and GoogleTest reports it as a failure.
    const auto httpError = [](AnnouncementHTTPError expected) {
        return [expected](const std::exception_ptr& thrown) {
            try {
                std::rethrow_exception(thrown);
            } catch (const AnnouncementHTTPError& error) {
                EXPECT_EQ(error, expected);
            }
        };
    };
    // The 500 carries a feed that would parse, so the status alone has to reject it. The last case
    // is the reverse: status 200, but an array where a feed object is expected.
    const std::vector<Case> cases = {
        {"server error", [](auto& held) { held.resolve(answer(500, kFeedB)); },
         httpError({.code = AnnouncementHTTPError::Case::httpStatus, .statusCode = 500})},
        {"redirect", [](auto& held) { held.resolve(answer(302)); },
         httpError({.code = AnnouncementHTTPError::Case::httpStatus, .statusCode = 302})},
        {"request failure", [&](auto& held) { held.fail(failure); },
         [&](const std::exception_ptr& thrown) { EXPECT_EQ(thrown, failure); }},
        {"unparseable body", [](auto& held) { held.resolve(answer(200, "[]", "\"v2\"")); },
         [](const std::exception_ptr& thrown) {
             try {
                 std::rethrow_exception(thrown);
             } catch (app_logic::AnnouncementFeedError error) {
                 EXPECT_EQ(error, app_logic::AnnouncementFeedError::invalidFeed);
             }
         }},
    };
    const AnnouncementCachedResponse stored{
        .body = kFeedA, .etag = "\"v1\"", .lastFetchedAt = kFirstFetch};
    // Moved on before the fetches, so a result dated kFirstFetch proves that falling back does not
    // renew the stored time.
    now = kSecondFetch;
    for (const auto& [name, reply, expectFailure] : cases) {
        SCOPED_TRACE(name);
        const auto source = makeSource();
        // The cache is shared by all cases, and the previous one left its entry behind. Without
        // this removal the first fetch would fall back to it instead of throwing.
        defaults->set(std::nullopt, kJapaneseKey);

        auto withoutStored = source->fetch("ja");
        runtime::runUntilIdle();
        reply(requests.back().answer);
        std::exception_ptr thrown;
        try {
            (void)runtime::runToCompletion(std::move(withoutStored));
        } catch (...) {
            thrown = std::current_exception();
        }
        // Has to stop the test here, because rethrowing a null exception pointer is undefined.
        ASSERT_TRUE(thrown);
        expectFailure(thrown);
        EXPECT_EQ(cache->read(kJapaneseKey), std::nullopt);

        // Second half of the case: the same reply, now with an entry to fall back on. The fetch
        // must succeed with feed "a" and leave the entry untouched, including its tag when the bad
        // answer carried "v2".
        cache->write(stored, kJapaneseKey);
        auto withStored = source->fetch("ja");
        runtime::runUntilIdle();
        reply(requests.back().answer);
        const auto result = runtime::runToCompletion(std::move(withStored));

        EXPECT_EQ(idsOf(result), std::vector<std::string>{"a"});
        EXPECT_EQ(result.lastFetchedAt, kFirstFetch);
        EXPECT_EQ(cache->read(kJapaneseKey), stored);
    }
}

// A fallback needs a stored body that parses. Here it does not, so the caller gets the request's
// own error rather than a parse error, and cached() finds nothing either.
TEST_F(HTTPSAnnouncementSourceTest, AStoredBodyThatNoLongerParsesIsNoFallback) {
    const auto failure = std::make_exception_ptr(std::runtime_error("offline"));
    cache->write({.body = "not a feed", .etag = "\"v1\"", .lastFetchedAt = kFirstFetch},
                 kJapaneseKey);
    const auto source = makeSource();

    auto fetching = source->fetch("ja");
    runtime::runUntilIdle();
    requests.back().answer.fail(failure);
    std::exception_ptr thrown;
    try {
        (void)runtime::runToCompletion(std::move(fetching));
    } catch (...) {
        thrown = std::current_exception();
    }

    EXPECT_EQ(thrown, failure);
    EXPECT_EQ(source->cached("ja"), std::nullopt);
    // The stored tag is still sent, even though the body stored with it cannot be read.
    EXPECT_EQ(requests.back().request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"If-None-Match", "\"v1\""}}));
}

// English is started last of the three. If the languages shared one count of fetches, the second
// Japanese fetch would no longer be the latest and its feed "b" would not be stored.
TEST_F(HTTPSAnnouncementSourceTest, OnlyTheLatestOfOverlappingFetchesStoresItsAnswer) {
    const auto source = makeSource();
    auto first = source->fetch("ja");
    auto second = source->fetch("ja");
    auto english = source->fetch("en");
    runtime::runUntilIdle();
    ASSERT_EQ(requests.size(), 3);

    // The clock moves after the requests went out, yet the entries are dated kSecondFetch: the
    // time is taken when the answer is handled, not when the fetch starts.
    now = kSecondFetch;
    requests[1].answer.resolve(answer(200, kFeedB, "\"v2\""));
    const auto secondResult = runtime::runToCompletion(std::move(second));
    // The older fetch is answered last. Its caller still gets feed "a", but the cache keeps "b"
    // from the newer fetch.
    requests[0].answer.resolve(answer(200, kFeedA, "\"v1\""));
    const auto firstResult = runtime::runToCompletion(std::move(first));
    requests[2].answer.resolve(answer(200, kFeedA));
    (void)runtime::runToCompletion(std::move(english));

    EXPECT_EQ(idsOf(firstResult), std::vector<std::string>{"a"});
    EXPECT_EQ(idsOf(secondResult), std::vector<std::string>{"b"});
    EXPECT_EQ(cache->read(kJapaneseKey),
              (AnnouncementCachedResponse{
                  .body = kFeedB, .etag = "\"v2\"", .lastFetchedAt = kSecondFetch}));
    EXPECT_EQ(cache->read(announcementCacheKey(
                  "https://assets.example.com/announcements/v1/apple/en.json")),
              (AnnouncementCachedResponse{
                  .body = kFeedA, .etag = std::nullopt, .lastFetchedAt = kSecondFetch}));
}

// A stored feed would normally cover a failure, so it is put in place to show that cancellation
// takes precedence. The entry must also survive the answered round, where a valid feed "b" arrives
// after the cancel.
TEST_F(HTTPSAnnouncementSourceTest, ACancelledFetchNeverAnswersWithTheStoredFeed) {
    const AnnouncementCachedResponse stored{
        .body = kFeedA, .etag = "\"v1\"", .lastFetchedAt = kFirstFetch};
    cache->write(stored, kJapaneseKey);
    const auto source = makeSource();
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "failed");
        runtime::CancellationSource cancellation;
        auto fetching = source->fetch("ja", cancellation.token());
        runtime::runUntilIdle();

        // Cancels while the request is still held. The transport ignores its token, so the source
        // itself has to notice the cancellation once the answer or error arrives.
        cancellation.cancel();
        if (answered) {
            requests.back().answer.resolve(answer(200, kFeedB, "\"v2\""));
        } else {
            requests.back().answer.fail(std::make_exception_ptr(std::runtime_error("aborted")));
        }

        EXPECT_THROW((void)runtime::runToCompletion(std::move(fetching)),
                     runtime::CancellationError);
        EXPECT_EQ(cache->read(kJapaneseKey), stored);
    }
}

}  // namespace
}  // namespace quorla::files
