/*
 * Drives AnnouncementsScreenModel without any QML: a test sets a feed state, and a locale where it
 * matters, then reads the texts, the retry action and the rows model's roles. The loading, failed
 * and empty states fill the state view and leave the rows empty, while a feed with announcements
 * fills the rows. Handlers for retry and for opening links are set by the tests, which record what
 * reaches them. Dates depend on the process's TZ variable, so tests that read dates hold an
 * AnnouncementsZone, declared before the model.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QUrl>
#include <QVariantMap>

#include "UI/Announcements/AnnouncementRowsModel.h"
#include "UI/Announcements/AnnouncementsScreenModel.h"

namespace quorla::ui {
namespace announcements_screen_model_test {

using app_logic::Announcement;
using app_logic::AnnouncementImage;
using app_logic::AnnouncementsFailed;
using app_logic::AnnouncementsLoaded;
using app_logic::AnnouncementsLoading;
using Role = AnnouncementRowsModel::Role;

// With the default of 0 seconds the announcement falls on January 1, 1970 in UTC, which the date
// tests rely on; 86400 moves it one day on.
Announcement announcementWithID(std::string id, std::int64_t seconds = 0) {
    return {.id = std::move(id), .publishedAt = {seconds, 500000000}, .title = "T", .body = "B"};
}

AnnouncementsLoaded feedOf(std::vector<Announcement> announcements) {
    return AnnouncementsLoaded{{std::move(announcements)}};
}

// Sets TZ for the test's span and puts the value before it back.
class AnnouncementsZone {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // stay valid once the environment changes.
    explicit AnnouncementsZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) {
            before_ = before;
        }
        ::setenv("TZ", zone, 1);
    }
    // A TZ that was not set is removed again and not left as an empty string, since the two can
    // mean different zones.
    ~AnnouncementsZone() {
        if (before_) {
            ::setenv("TZ", before_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
    }
    // A copy would put the old value back a second time, possibly in the middle of another zone's
    // span.
    AnnouncementsZone(const AnnouncementsZone&) = delete;
    AnnouncementsZone& operator=(const AnnouncementsZone&) = delete;

private:
    // Empty when TZ was not set before.
    std::optional<std::string> before_;
};

// Reads through the public model interface, as a QML delegate would. The row number is the
// announcement's place in the feed.
QVariant rowValue(AnnouncementsScreenModel& model, int row, Role role) {
    return model.rows()->data(model.rows()->index(row), role);
}

TEST(AnnouncementsScreenModelTest, EachStateShowsItsStateViewAndOnlyFailedOffersARetry) {
    struct Case {
        app_logic::AnnouncementsState state;
        const char* variant;
        const char* title;
        const char* message;
        bool retry;
    };
    const std::vector<Case> cases = {
        {AnnouncementsLoading{}, "loading", "Announcements", "", false},
        {AnnouncementsFailed{}, "error", "Announcements",
         "Couldn’t load announcements. Check your connection and try again.", true},
        {feedOf({}), "empty", "No announcements yet", "News from Quorla will show up here.", false},
    };
    for (const Case& item : cases) {
        AnnouncementsScreenModel model;
        int retries = 0;
        model.setOnRetry([&retries] { ++retries; });
        // Starting from a feed with one row proves that the next state clears the rows and doesn't
        // merely leave a new model empty.
        model.setState(feedOf({announcementWithID("x")}));
        model.setState(item.state);
        SCOPED_TRACE(item.variant);
        EXPECT_FALSE(model.showsList());
        EXPECT_EQ(model.rows()->rowCount(), 0);
        // The expected texts go through fromUtf8 because the failure message holds a curly
        // apostrophe, which is more than one byte.
        EXPECT_EQ(model.stateVariant(), QString::fromUtf8(item.variant));
        EXPECT_EQ(model.stateTitle(), QString::fromUtf8(item.title));
        EXPECT_EQ(model.stateMessage(), QString::fromUtf8(item.message));
        EXPECT_EQ(model.title(), QStringLiteral("Announcements"));
        if (item.retry) {
            const QVariantMap action = model.primaryAction().toMap();
            EXPECT_EQ(action.value(QStringLiteral("label")).toString(),
                      QStringLiteral("Try again"));
            EXPECT_FALSE(action.value(QStringLiteral("disabled")).toBool());
        } else {
            EXPECT_FALSE(model.primaryAction().isValid());
        }
        // Called in the states without a retry too: the model itself must hold the call back
        // there, whatever the view shows. Two calls when failed must reach the handler twice, so
        // presses are not merged.
        model.retry();
        model.retry();
        EXPECT_EQ(retries, item.retry ? 2 : 0);
    }
}

TEST(AnnouncementsScreenModelTest, FirstAndLastGoByIDSoARepeatedIDIsShownTwiceInBothPlaces) {
    struct Case {
        std::vector<std::string> ids;
        std::vector<bool> first;
        std::vector<bool> last;
    };
    // A row is first when its id equals the first announcement's id, and last likewise by the last
    // one's. In a, b, a both ends have the id "a", so rows 0 and 2 are each first and last, and b
    // is neither.
    const std::vector<Case> cases = {
        {{"a"}, {true}, {true}},
        {{"a", "b", "c"}, {true, false, false}, {false, false, true}},
        {{"a", "b", "a"}, {true, false, true}, {true, false, true}},
    };
    for (const Case& item : cases) {
        AnnouncementsScreenModel model;
        std::vector<Announcement> announcements;
        for (const std::string& id : item.ids) {
            announcements.push_back(announcementWithID(id));
        }
        // Duplicates are not dropped: the row count checked below must equal the number of ids,
        // repeated ones included.
        model.setState(feedOf(announcements));
        ASSERT_TRUE(model.showsList());
        ASSERT_EQ(model.rows()->rowCount(), static_cast<int>(item.ids.size()));
        for (int row = 0; row < model.rows()->rowCount(); ++row) {
            const auto at = static_cast<std::size_t>(row);
            SCOPED_TRACE(row);
            EXPECT_EQ(rowValue(model, row, Role::announcementIdRole).toString().toStdString(),
                      item.ids[at]);
            EXPECT_EQ(rowValue(model, row, Role::isFirstRole).toBool(), item.first[at]);
            EXPECT_EQ(rowValue(model, row, Role::isLastRole).toBool(), item.last[at]);
        }
    }
}

TEST(AnnouncementsScreenModelTest, AnImageOrLinkWhoseURLDoesNotReadIsLeftOut) {
    // Four rows in feed order: 0 has neither image nor link, 1 has both, 2 has text that is no URL
    // in both places, and 3 has a link without a scheme or host.
    Announcement plain = announcementWithID("plain");
    Announcement full = announcementWithID("full");
    full.image =
        AnnouncementImage{.url = "https://example.com/a.png", .width = 1600, .height = 900};
    full.linkURL = "https://example.com/news";
    Announcement broken = announcementWithID("broken");
    broken.image = AnnouncementImage{.url = "not a url", .width = 1, .height = 1};
    broken.linkURL = "not a url";
    Announcement relative = announcementWithID("relative");
    relative.linkURL = "/news";

    AnnouncementsScreenModel model;
    std::vector<QUrl> opened;
    model.setOnOpenURL([&opened](QUrl url) { opened.push_back(std::move(url)); });
    model.setState(feedOf({plain, full, broken, relative}));

    // Rows 0 and 2 must look alike to the view: it reads the has-roles, so an unreadable URL costs
    // the row its image or link but not its place in the list.
    EXPECT_FALSE(rowValue(model, 0, Role::hasImageRole).toBool());
    EXPECT_FALSE(rowValue(model, 0, Role::hasLinkRole).toBool());
    EXPECT_TRUE(rowValue(model, 1, Role::hasImageRole).toBool());
    EXPECT_EQ(rowValue(model, 1, Role::imageURLRole).toUrl(),
              QUrl(QStringLiteral("https://example.com/a.png")));
    EXPECT_EQ(rowValue(model, 1, Role::imageWidthRole).toDouble(), 1600);
    EXPECT_EQ(rowValue(model, 1, Role::imageHeightRole).toDouble(), 900);
    EXPECT_TRUE(rowValue(model, 1, Role::hasLinkRole).toBool());
    // The identifiers end in the announcement's id, not its row number, so they stay the same when
    // the feed's order changes.
    EXPECT_EQ(rowValue(model, 1, Role::linkIdentifierRole).toString(),
              QStringLiteral("app-shell-announcements-link-full"));
    EXPECT_EQ(rowValue(model, 1, Role::imageIdentifierRole).toString(),
              QStringLiteral("app-shell-announcements-image-full"));
    EXPECT_EQ(rowValue(model, 1, Role::dateIdentifierRole).toString(),
              QStringLiteral("app-shell-announcements-date-full"));
    EXPECT_FALSE(rowValue(model, 2, Role::hasImageRole).toBool());
    EXPECT_FALSE(rowValue(model, 2, Role::hasLinkRole).toBool());
    EXPECT_FALSE(rowValue(model, 3, Role::hasLinkRole).toBool()) << "a relative link opens nowhere";

    // The URL is passed on as the role gave it, to the handler set above; the model opens nothing
    // by itself here.
    model.openLink(rowValue(model, 1, Role::linkURLRole).toUrl());
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.com/news")));
}

TEST(AnnouncementsScreenModelTest, TheDateIsTheDeviceZonesDayInTheLocalesOwnWords) {
    struct Case {
        const char* zone;
        l10n::AppLocale locale;
        const char* text;
    };
    // The moment is just after midnight UTC. Los Angeles, eight hours behind, is still at four in
    // the afternoon of December 31, 1969, while Tokyo, nine hours ahead, is at nine in the morning
    // of January 1.
    const std::vector<Case> cases = {
        {"UTC", l10n::AppLocale::en, "January 1, 1970"},
        {"America/Los_Angeles", l10n::AppLocale::en, "December 31, 1969"},
        {"Asia/Tokyo", l10n::AppLocale::en, "January 1, 1970"},
        {"UTC", l10n::AppLocale::de, "1. Januar 1970"},
        {"UTC", l10n::AppLocale::ja, "1970年1月1日"},
    };
    for (const Case& item : cases) {
        // Made anew for each case and destroyed after the model, so TZ is back to its former value
        // before the next case sets its own.
        const AnnouncementsZone zone(item.zone);
        AnnouncementsScreenModel model;
        model.setLocale(item.locale);
        model.setState(feedOf({announcementWithID("a")}));
        EXPECT_EQ(rowValue(model, 0, Role::dateTextRole).toString().toStdString(), item.text)
            << item.zone;
    }
}

TEST(AnnouncementsScreenModelTest, ALocaleChangeWritesEveryDateAndTextAgainKeepingTheRows) {
    const AnnouncementsZone zone("UTC");
    AnnouncementsScreenModel model;
    model.setState(feedOf({announcementWithID("a"), announcementWithID("b", 86400)}));
    // The spies start after the feed is in place, so the row reset or insertions of the first load
    // are not counted.
    QSignalSpy resets(model.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(model.rows(), &QAbstractItemModel::dataChanged);

    model.setLocale(l10n::AppLocale::de);

    EXPECT_EQ(resets.count(), 0);
    // One signal covers the whole list, with row 0 as its top left and row 1 as its bottom right.
    // A reset in its place would make a list view build its delegates anew and could lose the
    // scroll position.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(rowValue(model, 1, Role::dateTextRole).toString(), QStringLiteral("2. Januar 1970"));
    // Created after the change to German, so the count of 1 belongs to the switch to enXA alone.
    QSignalSpy presentations(&model, &AnnouncementsScreenModel::presentationChanged);
    model.setLocale(l10n::AppLocale::enXA);
    EXPECT_EQ(presentations.count(), 1);
    EXPECT_NE(model.title(), QStringLiteral("Announcements")) << "the pseudo-locale's accents";

    model.setState(feedOf({announcementWithID("a"), announcementWithID("b", 86400)}));
    EXPECT_EQ(resets.count(), 0) << "the same feed again keeps the rows";
}

}  // namespace announcements_screen_model_test
}  // namespace quorla::ui
