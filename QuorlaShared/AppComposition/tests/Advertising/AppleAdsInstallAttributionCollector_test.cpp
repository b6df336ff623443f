/*
 * Checks how the collector turns an attribution token into a posted request and the answer into a
 * JSON record in the preferences, and how that record steers later launches. A collection ends for
 * good with a 200 that carries an attribution verdict, a 400, the token error or the fifth failed
 * launch; other failures only add to the launch count. launch() joins the shared storage to a
 * scripted token, scripted posts and pauses on a fake clock. Tests queue the answers ahead, or
 * step the event loop and the clock by hand when the order in time matters, and then compare the
 * whole record.
 */
#include "AppComposition/Advertising/AppleAdsInstallAttributionCollector.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "AppComposition/Advertising/AppleAdsInstallAttributionTokenError.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Domain/Core/Json.h"
#include "Persistence/testing/CapturedWarnings.h"
#include "RPC/Protocol/NetworkError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace apple_ads_install_attribution_collector_test {

using app_logic::ProductAdMediaSource;
using app_logic::ProductInstallAttribution;
using Json = nlohmann::json;
using Request = AppleAdsInstallAttributionRequest;
using Response = AppleAdsInstallAttributionResponse;

// Mixes the forms an identifier can take: a number, a string and null. They come out as the text
// "1234567890", the text "42" and no value.
constexpr char kAttributedBody[] =
    R"({"attribution":true,"campaignId":1234567890,"adGroupId":"42","keywordId":null})";

// The record in the application's preferences in a temporary folder, and collectors over it whose
// token and posts the test answers (ahead or while they wait) and whose pauses run on a fake
// clock. Each collector stands for one launch of the application.
class AppleAdsInstallAttributionCollectorTest : public ::testing::Test {
protected:
    // A suspended collection can still refer to the members through the callables of launch().
    // Failing the calls, cancelling the sleepers and draining the loop lets it end before those
    // members are destroyed.
    ~AppleAdsInstallAttributionCollectorTest() override {
        const auto error = std::make_exception_ptr(std::runtime_error("test over"));
        token_.failWaiting(error);
        post_.failWaiting(error);
        clock_.cancelSleepers();
        runtime::runUntilIdle();
    }

    // The callables capture the fixture, and the storage is the one held at this moment, so a test
    // that replaces storage_ must do so before it calls this.
    [[nodiscard]] AppleAdsInstallAttributionCollector launch() {
        return AppleAdsInstallAttributionCollector(
            storage_, [this] { return token_.call(); },
            [this](Request request) { return post_.call(std::move(request)); },
            [this](double seconds) { return pause(seconds); });
    }

    // One launch that collects with the post's answers given ahead.
    void collectAnswering(const std::vector<Response>& answers) {
        // The answers are queued before the collector asks, so the run needs no stepping. Do not
        // pass a 404 here: it leads to a pause, and nothing in this helper advances the clock.
        token_.answer("token");
        for (const auto& answer : answers) {
            post_.answer(answer);
        }
        auto collector = launch();
        runtime::runToCompletion(collector.collect());
    }

    QCoro::Task<void> pause(double seconds) {
        // Noted before the failure check, so a pause that is cut is listed too.
        pauses_.push_back(seconds);
        if (failPauses_) {
            throw std::runtime_error("the pause was cut");
        }
        // The clock counts milliseconds, so a pause of 5 seconds begun at 10000 ends at 15000.
        co_await clock_.sleep(clock_.nowMilliseconds() + seconds * 1000, {});
    }

    // The record as another process reads it; none without one.
    [[nodiscard]] std::optional<Json> record() const {
        // A new PreferencesFile is opened on each call, so a value that has not reached the file
        // does not show here.
        const auto text = shared_preferences::PreferencesFile(file_).string(
            AppleAdsInstallAttributionStorage::key);
        if (!text) {
            return std::nullopt;
        }
        return Json::parse(*text);
    }

    void storeRecord(const std::string& text) {
        // Goes through the same PreferencesFile object that the storage uses, so both work on one
        // state.
        preferences_->set(QVariant(QString::fromStdString(text)),
                          AppleAdsInstallAttributionStorage::key);
    }

    // The record of a launch without an attribution. Tests compare whole objects, so a stray
    // campaign or adGroupID member would fail them as well.
    [[nodiscard]] static Json progress(bool attempted, int launchAttempts) {
        return {
            {"attempted", attempted}, {"launchAttempts", launchAttempts}, {"attributed", false}};
    }

    // The order of these members matters: file_ is built from folder_, preferences_ from file_ and
    // storage_ from preferences_, and members are initialised in the order they are declared.
    QTemporaryDir folder_;
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_ =
        std::make_shared<shared_preferences::PreferencesFile>(file_);
    std::shared_ptr<AppleAdsInstallAttributionStorage> storage_ =
        std::make_shared<AppleAdsInstallAttributionStorage>(preferences_);
    app_logic::testing::FakeAsyncCall<std::string> token_{"token"};
    app_logic::testing::FakeAsyncCall<Response, Request> post_{"post"};
    runtime::FakeClock clock_;
    std::vector<double> pauses_;
    bool failPauses_ = false;
};

TEST_F(AppleAdsInstallAttributionCollectorTest, AnAttributionIsStoredAndServedToAnalytics) {
    collectAnswering({{.statusCode = 200, .body = kAttributedBody}});

    ASSERT_EQ(post_.count(), 1);
    EXPECT_EQ(std::get<0>(post_.calls()[0]), (Request{.path = "/api/v1/",
                                                      .headers = {{"Content-Type", "text/plain"}},
                                                      .body = "token",
                                                      .timeoutSeconds = 60}));
    // The null keyword leaves no member at all, and the answer's adGroupId is stored under the
    // name adGroupID.
    EXPECT_EQ(record(), (Json{{"attempted", true},
                              {"launchAttempts", 1},
                              {"attributed", true},
                              {"campaign", "1234567890"},
                              {"adGroupID", "42"}}));
    const ProductInstallAttribution expected{ProductAdMediaSource::appleAds, "1234567890", "42",
                                             std::nullopt};
    EXPECT_EQ(storage_->current(), expected);
    // A new storage over the file, as at the next start.
    EXPECT_EQ(AppleAdsInstallAttributionStorage(
                  std::make_shared<shared_preferences::PreferencesFile>(file_))
                  .current(),
              expected);
}

TEST_F(AppleAdsInstallAttributionCollectorTest, EachAnswerEndsTheLaunchAsItsStatusAndBodySay) {
    struct Case {
        const char* name;
        Response answer;
        Json expected;
    };
    // "attempted" tells the outcomes apart: true means no later launch asks again, false means
    // this launch only used up one attempt. The 400 and 500 rows carry an attributed body to show
    // that the status decides first.
    const Case cases[] = {
        {"attributed without a campaign keeps no identifier",
         {.statusCode = 200, .body = R"({"attribution":true,"adGroupId":7})"},
         {{"attempted", true}, {"launchAttempts", 1}, {"attributed", true}}},
        {"not attributed keeps no identifier",
         {.statusCode = 200, .body = R"({"attribution":false,"campaignId":1})"},
         progress(true, 1)},
        {"400 ends without attribution",
         {.statusCode = 400, .body = kAttributedBody},
         progress(true, 1)},
        {"200 without attribution fails the launch",
         {.statusCode = 200, .body = "{}"},
         progress(false, 1)},
        {"200 that is no JSON fails the launch",
         {.statusCode = 200, .body = "<html>"},
         progress(false, 1)},
        {"500 fails the launch", {.statusCode = 500, .body = kAttributedBody}, progress(false, 1)},
        {"a redirect fails the launch", {.statusCode = 302, .body = ""}, progress(false, 1)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Removes the record of the row before. Otherwise an attempted record would stop the next
        // collection, and the launch count would go on from 1.
        preferences_->set(std::nullopt, AppleAdsInstallAttributionStorage::key);

        collectAnswering({row.answer});

        EXPECT_EQ(record(), row.expected);
        // The first row has a value here although it has no identifiers: being attributed is
        // enough.
        EXPECT_EQ(storage_->current().has_value(), row.expected["attributed"].get<bool>());
    }
}

TEST_F(AppleAdsInstallAttributionCollectorTest, FourNotFoundAnswersAreFourPostsFiveSecondsApart) {
    token_.answer("token");
    auto collector = launch();
    auto collecting = collector.collect();

    for (int post = 1; post <= 4; ++post) {
        SCOPED_TRACE(post);
        ASSERT_TRUE(runtime::runUntil([&] { return post_.waiting() == 1; }));
        // The four posts fall at 0, 5000, 10000 and 15000 milliseconds.
        EXPECT_EQ(clock_.nowMilliseconds(), (post - 1) * 5000.0);
        post_.answer(Response{.statusCode = 404, .body = ""});
        if (post < 4) {
            // The pause works out its end from the clock when it begins, so the clock may move
            // only once the sleeper is there; moving it sooner would shift the end.
            ASSERT_TRUE(runtime::runUntil([&] { return clock_.sleeperCount() == 1; }));
            // Stops one millisecond short to show that the next post does not come early, then
            // completes the five seconds.
            clock_.advanceBy(4999);
            EXPECT_EQ(post_.count(), post);
            clock_.advanceBy(1);
        }
    }
    runtime::runToCompletion(std::move(collecting));

    EXPECT_EQ(post_.count(), 4);
    // Three pauses for four posts: the last 404 ends the launch without waiting again.
    EXPECT_EQ(pauses_, (std::vector<double>{5.0, 5.0, 5.0}));
    // The four posts together count as one failed launch.
    EXPECT_EQ(record(), progress(false, 1));
    // Every repetition is the same request.
    for (const auto& [request] : post_.calls()) {
        EXPECT_EQ(request.body, "token");
    }
}

TEST_F(AppleAdsInstallAttributionCollectorTest, ANotFoundAnswerAskedAgainCanStillAttribute) {
    token_.answer("token");
    post_.answer(Response{.statusCode = 404, .body = ""});
    post_.answer(Response{.statusCode = 200, .body = kAttributedBody});
    auto collector = launch();
    auto collecting = collector.collect();
    ASSERT_TRUE(runtime::runUntil([&] { return clock_.sleeperCount() == 1; }));
    // One advance is enough, because the second answer is a 200 and ends the launch.
    clock_.advanceBy(5000);
    runtime::runToCompletion(std::move(collecting));

    EXPECT_EQ(post_.count(), 2);
    EXPECT_EQ(storage_->current()->campaign, "1234567890");
}

TEST_F(AppleAdsInstallAttributionCollectorTest,
       FiveFailedLaunchesEndTheCollectionAndASixthSendsNothing) {
    for (int launchNumber = 1; launchNumber <= 5; ++launchNumber) {
        SCOPED_TRACE(launchNumber);
        collectAnswering({{.statusCode = 503, .body = ""}});
        // The fourth launch leaves attempted false with a count of 4; the fifth writes true with 5
        // in the same record.
        EXPECT_EQ(record(), progress(launchNumber == 5, launchNumber));
    }

    // Nothing is scripted for this launch, so it finishes only if it asks for neither a token nor
    // a post.
    auto sixth = launch();
    runtime::runToCompletion(sixth.collect());

    EXPECT_EQ(post_.count(), 5);
    EXPECT_EQ(token_.count(), 5);
    EXPECT_EQ(record(), progress(true, 5));
}

TEST_F(AppleAdsInstallAttributionCollectorTest, AStoredFifthLaunchClosesTheRecordWithoutARequest) {
    // The loop of failed launches does not leave this state, since a fifth failure also sets
    // attempted. The collector must close such a record itself and keep the count at 5, not raise
    // it to 6.
    storeRecord(progress(false, 5).dump());

    auto collector = launch();
    runtime::runToCompletion(collector.collect());

    EXPECT_EQ(token_.count(), 0);
    EXPECT_EQ(record(), progress(true, 5));
}

TEST_F(AppleAdsInstallAttributionCollectorTest, AnAttemptedRecordIsLeftAsItIs) {
    const std::string stored = R"({"attempted":true,"launchAttempts":2,"extra":1})";
    storeRecord(stored);

    auto collector = launch();
    runtime::runToCompletion(collector.collect());

    EXPECT_EQ(token_.count(), 0);
    // Compares the raw text, so even a rewrite that kept the meaning but dropped "extra" or added
    // "attributed" would fail.
    EXPECT_EQ(preferences_->string(AppleAdsInstallAttributionStorage::key), stored);
}

TEST_F(AppleAdsInstallAttributionCollectorTest, ThrownErrorsEndTheCollectionOnlyForTheTokenError) {
    const auto tokenError = std::make_exception_ptr(AppleAdsInstallAttributionTokenError(
        AppleAdsInstallAttributionTokenError::platformNotSupported));
    const auto networkError =
        std::make_exception_ptr(rpc::NetworkError(rpc::NetworkError::Code::timedOut));
    // A null pointer means that this step does not fail.
    struct Case {
        const char* name;
        std::exception_ptr tokenFailure;
        std::exception_ptr postFailure;
        bool pauseFails;
        Json expected;
    };
    // The type of the error decides, not the step that threw it: the token error ends the
    // collection from the token or from the post, and a network error from either costs one
    // launch.
    const Case cases[] = {
        {"the token error from the token", tokenError, nullptr, false, progress(true, 1)},
        {"another error from the token", networkError, nullptr, false, progress(false, 1)},
        {"the token error from the post", nullptr, tokenError, false, progress(true, 1)},
        {"a network error from the post", nullptr, networkError, false, progress(false, 1)},
        {"an error from the pause", nullptr, nullptr, true, progress(false, 1)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        preferences_->set(std::nullopt, AppleAdsInstallAttributionStorage::key);
        failPauses_ = row.pauseFails;
        if (row.tokenFailure) {
            token_.fail(row.tokenFailure);
        } else {
            token_.answer("token");
        }
        if (row.postFailure) {
            post_.fail(row.postFailure);
        } else if (row.pauseFails) {
            // Only a 404 leads to a pause, so the row with the failing pause needs one first.
            post_.answer(Response{.statusCode = 404, .body = ""});
        }
        auto collector = launch();
        runtime::runToCompletion(collector.collect());

        EXPECT_EQ(record(), row.expected);
        EXPECT_EQ(post_.waiting(), 0);
    }
}

TEST_F(AppleAdsInstallAttributionCollectorTest, ThePlatformsTokenEndsTheCollectionAfterOneLaunch) {
    // Uses the real token function in place of the scripted one. The result is that of the token
    // error: no post, and a record closed after one launch.
    AppleAdsInstallAttributionCollector collector(
        storage_, unsupportedInstallAttributionToken,
        [this](Request request) { return post_.call(std::move(request)); },
        [this](double seconds) { return pause(seconds); });

    runtime::runToCompletion(collector.collect());

    EXPECT_EQ(post_.count(), 0);
    EXPECT_EQ(record(), progress(true, 1));
    EXPECT_EQ(storage_->current(), std::nullopt);
}

TEST_F(AppleAdsInstallAttributionCollectorTest, ACollectorCollectsOnceWhateverTheFirstCallDid) {
    auto collector = launch();
    // No token is scripted yet, so this call is suspended when the second one is made.
    auto first = collector.collect();
    // The first call has not got its token yet: the second returns at once all the same.
    auto second = collector.collect();
    EXPECT_TRUE(second.isReady());
    token_.answer("token");
    ASSERT_TRUE(runtime::runUntil([&] { return post_.waiting() == 1; }));
    post_.answer(Response{.statusCode = 500, .body = ""});
    runtime::runToCompletion(std::move(first));

    // The first launch failed, yet the same collector tries no more.
    auto again = collector.collect();
    EXPECT_TRUE(again.isReady());

    EXPECT_EQ(token_.count(), 1);
    EXPECT_EQ(post_.count(), 1);
    // The count stays at 1, so the two calls that returned at once were not taken for launches.
    EXPECT_EQ(record(), progress(false, 1));
}

TEST_F(AppleAdsInstallAttributionCollectorTest, ACollectionGoesOnAfterItsCollectorIsGone) {
    // The collector is destroyed when the lambda returns, before the token is answered, so the
    // running task must not reach back into it. The fixture its callables capture lives on.
    auto collecting = [this] {
        auto collector = launch();
        return collector.collect();
    }();
    token_.answer("token");
    ASSERT_TRUE(runtime::runUntil([&] { return post_.waiting() == 1; }));
    post_.answer(Response{.statusCode = 200, .body = kAttributedBody});
    runtime::runToCompletion(std::move(collecting));

    EXPECT_EQ(storage_->current()->adGroupID, "42");
}

TEST_F(AppleAdsInstallAttributionCollectorTest, MembersOfAnotherTypeReadAsMissing) {
    storeRecord(R"({"attempted":"true","launchAttempts":"4","attributed":1,"campaign":5})");
    EXPECT_EQ(storage_->current(), std::nullopt);

    // The "4" in quotes counts as no count, so this failure makes 1. Read as a number it would
    // have made 5 and closed the record.
    collectAnswering({{.statusCode = 503, .body = ""}});
    EXPECT_EQ(record(), progress(false, 1));

    // A member of the wrong type is dropped alone: the numeric campaign is lost, the ad group
    // stays. A number is accepted as an identifier in the server's answer, but not in the stored
    // record.
    storeRecord(R"({"attributed":true,"campaign":5,"adGroupID":"g","keywordID":null})");
    EXPECT_EQ(storage_->current(), (ProductInstallAttribution{ProductAdMediaSource::appleAds,
                                                              std::nullopt, "g", std::nullopt}));
    // A count written as 4.0 is not taken as an integer either, so the next failure gives 1 and
    // not a closed record with 5.
    storeRecord(R"({"launchAttempts":4.0})");
    collectAnswering({{.statusCode = 503, .body = ""}});
    EXPECT_EQ(record(), progress(false, 1));
}

TEST_F(AppleAdsInstallAttributionCollectorTest,
       ARecordThatDoesNotReadIsKeptReportedAndNotCollectedOver) {
    // The last two texts are valid JSON but not objects, and are treated like text that does not
    // parse.
    for (const std::string stored : {"not json", "[1,2]", R"("text")"}) {
        SCOPED_TRACE(stored);
        // A new storage for each row, because one storage reports the unreadable record once: the
        // single warning below covers two reads and a collection. The capture has to begin before
        // the first read.
        storage_ = std::make_shared<AppleAdsInstallAttributionStorage>(preferences_);
        storeRecord(stored);
        persistence::testing::CapturedWarnings warnings;

        EXPECT_EQ(storage_->current(), std::nullopt);
        auto collector = launch();
        auto collecting = collector.collect();
        EXPECT_TRUE(collecting.isReady());
        EXPECT_EQ(storage_->current(), std::nullopt);

        EXPECT_EQ(token_.count(), 0);
        EXPECT_EQ(preferences_->string(AppleAdsInstallAttributionStorage::key), stored);
        EXPECT_EQ(warnings.countContaining("install attribution record does not read"), 1);
    }
}

}  // namespace apple_ads_install_attribution_collector_test
}  // namespace quorla::app_composition
