/*
 * Shows AnnouncementsScreen in a window over a real AnnouncementsStore and checks what a user
 * would see and press. Data runs from the fake source through the store into the model on each
 * stateChanged, and from there into the QML items, which the tests find by identifier. A test
 * calls showScreen first and loadFeed after it, because loadFeed ends by rendering the window.
 * Presses go the other way: retries are counted, links are recorded, and image loads are tallied
 * by the recording loader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QJSValue>
#include <QQmlListReference>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppLogic/testing/Announcements/FakeAnnouncementSource.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/Announcements/AnnouncementsScreenModel.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Announcements/RecordingAnnouncementImageLoader.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace announcements_screen_test {

using app_logic::Announcement;
using app_logic::AnnouncementImage;
using runtime::runUntilIdle;

// Default window size. The scrolling test depends on it being small: with forty cards, fewer than
// ten images may be requested at first.
constexpr int kAnnouncementsWindowWidth = 640;
constexpr int kAnnouncementsWindowHeight = 720;

// Reads the theme from the item's own environment, so the expected colour follows the look in
// which the item is shown.
QColor announcementsColor(QQuickItem* item, const char* path) {
    return Env::of(item)->theme().color(QString::fromLatin1(path));
}

// Compares red, green and blue within `tolerance` and leaves out alpha, which the tests check on
// the colour property where it matters.
bool nearAnnouncementsColor(QColor actual, QColor expected, int tolerance = 4) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The accessible name sits on an attached object, not on the item, and is reached by its class
// name. An item without one gives an empty string.
QString accessibleNameOf(QQuickItem* item) {
    QObject* accessible = qtQuickAttachedObject(item, "QQuickAccessibleAttached*");
    return accessible != nullptr ? accessible->property("name").toString() : QString();
}

QImage squarePicture(QColor color) {
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Number n is published n days after January 1, 1970, so number 1 reads "January 2, 1970" in UTC.
// Each number has its own image URL, which lets a test count the requests of a single card.
Announcement announcementNumbered(int index) {
    return Announcement{
        .id = "n" + std::to_string(index),
        .publishedAt = {86400LL * index, 500000000},
        .title = "Title " + std::to_string(index),
        .body = "What changed in release " + std::to_string(index) +
                ", told in a sentence long enough to wrap on a narrow card.",
        .image = AnnouncementImage{.url = "https://example.com/" + std::to_string(index) + ".png",
                                   .width = 1600,
                                   .height = 900}};
}

// The screen over a real announcements store whose feed a scripted source answers, built as the
// root builds it: the store's state passed in on every change, retries counted, links recorded.
class AnnouncementsScreenTest : public ::testing::Test {
protected:
    // The members are complete by now, as the body runs after their initializers. The model takes
    // the store's present state by hand, because the signal tells of later changes only. With the
    // model as the connection's context, the connection ends when the model is destroyed.
    AnnouncementsScreenTest() {
        if (const char* zone = std::getenv("TZ")) {
            zoneBefore = zone;
        }
        ::setenv("TZ", "UTC", 1);
        model.setState(store->state());
        QObject::connect(store.get(), &app_composition::AnnouncementsStore::stateChanged, &model,
                         [this] { model.setState(store->state()); });
        // Only counts. No load starts from here, so the failed state and its button stay for
        // another press.
        model.setOnRetry([this] { ++retries; });
        model.setOnOpenURL([this](QUrl url) { opened.push_back(std::move(url)); });
    }

    // The window goes first, since its items point at the model and the loader. Fetches still
    // waiting are then failed and the loop run, so that load tasks can end while the store and the
    // source exist. TZ comes back last, after the code that may format dates has run.
    ~AnnouncementsScreenTest() override {
        scope.reset();
        source->fetches.failWaiting(std::make_exception_ptr(std::runtime_error("test over")));
        runUntilIdle();
        clock->cancelSleepers();
        if (zoneBefore) {
            ::setenv("TZ", zoneBefore->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
    }

    // The model and the loader are passed as plain pointers, so the fixture keeps ownership. The
    // frame at the end lets the items be laid out before a test looks at them.
    void showScreen(int width = kAnnouncementsWindowWidth,
                    int height = kAnnouncementsWindowHeight) {
        scope->show(QStringLiteral("AnnouncementsScreen { anchors.fill: parent; model: root.model; "
                                   "Env.announcementImageLoader: root.loader }"),
                    {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
                     {QStringLiteral("loader"), QVariant::fromValue<QObject*>(&loader)}},
                    width, height);
        runUntilIdle();
        scope->window().renderFrame();
    }

    // One load of the screen's feed, ended by the source with `announcements` or a failure.
    void loadFeed(std::optional<std::vector<Announcement>> announcements) {
        // The task holds its own reference to the store, so the store lives at least as long as
        // the load.
        auto load = runtime::spawn([store = store](runtime::CancellationToken token) {
            return store->load("en", std::move(token));
        });
        // The answer can only go to a fetch that is already waiting, so the loop runs until the
        // store has asked the source. A failed ASSERT here leaves this helper, not the test that
        // called it.
        ASSERT_TRUE(runtime::runUntil([this] { return source->fetches.waiting() > 0; }));
        // No value means the fetch fails; an empty vector is a successful feed without
        // announcements. The two lead to different state views.
        if (announcements) {
            source->fetches.answer(app_logic::AnnouncementFetchResult{
                {std::move(*announcements)},
                std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000000))});
        } else {
            source->fetches.fail(std::make_exception_ptr(std::runtime_error("offline")));
        }
        // Waits for the load itself, then for the work it leaves on the loop, and renders, so a
        // test can read items right after the call.
        ASSERT_TRUE(runtime::runUntil([&load] { return load.isFinished(); }));
        runUntilIdle();
        scope->window().renderFrame();
    }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope->item(identifier);
    }
    // Counts shown items, where item() just finds one. Tests use a count of 0 for parts that must
    // not be seen.
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope->window(), identifier);
    }
    // A missing item and an empty text both give an empty string; where the difference matters,
    // check item() or shown() as well.
    [[nodiscard]] QString textOf(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found != nullptr ? found->property("text").toString() : QString();
    }
    // Renders first so that the press is aimed at the item's present position, and idles after it
    // so that handlers have run by the time the test goes on.
    void click(const QString& identifier) const {
        scope->window().renderFrame();
        testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }
    // Searches by class name, since Qt keeps QQuickListView in its private headers. Null means
    // that no list exists, which the tests expect in the state views.
    [[nodiscard]] QQuickItem* list() const {
        QQuickItem* found = nullptr;
        for (QQuickItem* candidate : scope->window().root()->findChildren<QQuickItem*>()) {
            if (candidate->inherits("QQuickListView")) {
                found = candidate;
            }
        }
        return found;
    }
    // The window's pixel at `point` of `item`.
    [[nodiscard]] QColor pixelOf(QQuickItem* at, QPointF point) const {
        scope->window().renderFrame();
        const QImage frame = scope->window().window().grabWindow();
        const qreal ratio = scope->window().window().effectiveDevicePixelRatio();
        return frame.pixelColor((at->mapToScene(point) * ratio).toPoint());
    }

    // Empty when TZ was not set before the test; the destructor then unsets it.
    std::optional<std::string> zoneBefore;
    // Declared before the store, whose preferences file lies inside it. Members are destroyed in
    // reverse order, so the folder is removed after the fixture has let go of the store.
    QTemporaryDir folder;
    std::shared_ptr<app_logic::testing::FakeAnnouncementSource> source =
        std::make_shared<app_logic::testing::FakeAnnouncementSource>();
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1.7e12);
    // Its initializer reads `source`, `clock` and `folder`, so these have to be declared above it.
    std::shared_ptr<app_composition::AnnouncementsStore> store =
        app_composition::AnnouncementsStore::create(
            {.source = source,
             .clock = clock,
             .preferences = std::make_shared<shared_preferences::PreferencesFile>(
                 std::filesystem::path(folder.path().toStdString()) / "application.ini")});
    AnnouncementsScreenModel model;
    testing::RecordingAnnouncementImageLoader loader;
    int retries = 0;
    std::vector<QUrl> opened;
    // Last of the members and built after the model and loader its items will point to; the
    // destructor drops it before the others.
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

TEST_F(AnnouncementsScreenTest, LoadingFailedAndEmptyAreStateViewsAndTryAgainRetriesPerPress) {
    showScreen();
    ASSERT_NE(item(QStringLiteral("app-shell-announcements-screen")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-screen-heading")), QStringLiteral("Announcements"));
    // No load has been asked for yet, and the screen already shows the loading state.
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-state-indicator")), 1);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-state-title")),
              QStringLiteral("Announcements"));
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-state-message")), QString());
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-state-primary-action")), 0);
    EXPECT_EQ(list(), nullptr);
    scope->snapshotEachLook(QStringLiteral("loading"));

    loadFeed(std::nullopt);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-state-message")),
              QStringLiteral("Couldn’t load announcements. Check your connection and try again."));
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-state-icon")), 1);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-state-primary-action")),
              QStringLiteral("Try again"));
    scope->snapshotEachLook(QStringLiteral("failed"));
    // Two presses in a row must count as two: the first neither disables the button nor hides it.
    click(QStringLiteral("app-shell-announcements-state-primary-action"));
    EXPECT_EQ(retries, 1);
    click(QStringLiteral("app-shell-announcements-state-primary-action"));
    EXPECT_EQ(retries, 2);

    loadFeed(std::vector<Announcement>{});
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-state-title")),
              QStringLiteral("No announcements yet"));
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-state-message")),
              QStringLiteral("News from Quorla will show up here."));
    // The empty state replaces the failed one completely, so the button of the failed state must
    // be gone.
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-state-primary-action")), 0);
    EXPECT_EQ(list(), nullptr) << "no list for an empty feed";
    scope->snapshotEachLook(QStringLiteral("empty"));
    EXPECT_EQ(retries, 2);
}

TEST_F(AnnouncementsScreenTest, OneCardHasNoLineAboveItsDotAndALineFadingBelowIt) {
    showScreen();
    // Without an image and a link, so the two counts of 0 below show that the card leaves no empty
    // place for either.
    loadFeed(std::vector<Announcement>{{.id = "only",
                                        .publishedAt = {0, 500000000},
                                        .title = "Shared lists",
                                        .body = "Lists can now be shared with a link."}});
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-state")), 0);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-date-only")),
              QStringLiteral("January 1, 1970"));
    EXPECT_EQ(textOf(QStringLiteral("announcement-card-only-title")),
              QStringLiteral("Shared lists"));
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-image-only")), 0);
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-link-only")), 0);

    QQuickItem* above = item(QStringLiteral("announcement-line-above-only"));
    QQuickItem* below = item(QStringLiteral("announcement-line-below-only"));
    QQuickItem* cardLine = item(QStringLiteral("announcement-line-card-only"));
    QQuickItem* card = item(QStringLiteral("announcement-card-only"));
    QQuickItem* dot = item(QStringLiteral("announcement-dot-only"));
    ASSERT_TRUE(above && below && cardLine && card && dot);
    const QColor border = announcementsColor(card, "border.default");
    // The line above the first dot still exists, but with alpha 0, so it draws nothing.
    EXPECT_EQ(above->property("color").value<QColor>().alpha(), 0);
    EXPECT_EQ(below->property("color").value<QColor>(), border);
    EXPECT_EQ(dot->property("color").value<QColor>(), announcementsColor(dot, "text.accent"));
    EXPECT_EQ(dot->width(), 10);
    EXPECT_EQ(cardLine->width(), 2);
    EXPECT_EQ(card->property("color").value<QColor>(), announcementsColor(card, "surface.default"));
    EXPECT_EQ(card->property("radius").toDouble(), 14);

    // QML hands the gradient over as a script value, which has to be unwrapped. A null result
    // means the line has one plain colour.
    QObject* gradient = cardLine->property("gradient").value<QJSValue>().toQObject();
    ASSERT_NE(gradient, nullptr) << "the last card's line fades";
    QQmlListReference stops(gradient, "stops");
    ASSERT_EQ(stops.count(), 3);
    // Pairs of position and alpha: solid down to 40 percent of the height, then fading to nothing
    // at the end.
    const std::vector<std::pair<double, int>> expected = {{0, 255}, {0.4, 255}, {1, 0}};
    for (qsizetype index = 0; index < stops.count(); ++index) {
        const QColor color = stops.at(index)->property("color").value<QColor>();
        EXPECT_DOUBLE_EQ(stops.at(index)->property("position").toDouble(),
                         expected[static_cast<std::size_t>(index)].first);
        // rgb() leaves alpha out, so this holds at the last stop too: the line fades in its own
        // colour and not towards transparent black.
        EXPECT_EQ(color.rgb(), border.rgb());
        EXPECT_EQ(color.alpha(), expected[static_cast<std::size_t>(index)].second);
    }
    const QColor canvas = announcementsColor(card, "surface.canvas");
    const double middle = cardLine->width() / 2;
    // Two pixels down is well inside the solid part. One pixel above the end the alpha is almost
    // 0, so the canvas colour behind it shows within the tolerance.
    EXPECT_TRUE(nearAnnouncementsColor(pixelOf(cardLine, {middle, 2}), border));
    EXPECT_TRUE(nearAnnouncementsColor(pixelOf(cardLine, {middle, cardLine->height() - 1}), canvas))
        << "faded out at its end";
    EXPECT_TRUE(nearAnnouncementsColor(pixelOf(above, {middle, 1}), canvas));
    scope->snapshotEachLook(QStringLiteral("one-card"));
}

TEST_F(AnnouncementsScreenTest, ThreeCardsJoinOneLineFromTheFirstDotToTheLastCardsFade) {
    // Each card covers one case: n2 has a good link and image, n1 has a link and an image whose
    // text is no URL, and n0 has neither. The numbers run down while the rows run from first to
    // last.
    Announcement first = announcementNumbered(2);
    first.linkURL = "https://example.com/news";
    Announcement second = announcementNumbered(1);
    second.linkURL = "not a url";
    second.image->url = "not a url";
    Announcement third = announcementNumbered(0);
    third.image.reset();
    // Set before the screen is shown, so the picture is there when the card asks for it. No other
    // card in this test has a usable image URL.
    loader.pictures[QUrl(QStringLiteral("https://example.com/2.png"))] = squarePicture(Qt::red);
    showScreen();
    loadFeed(std::vector<Announcement>{first, second, third});

    const std::vector<QString> ids = {QStringLiteral("n2"), QStringLiteral("n1"),
                                      QStringLiteral("n0")};
    for (std::size_t index = 0; index < ids.size(); ++index) {
        SCOPED_TRACE(ids[index].toStdString());
        QQuickItem* above = item(QStringLiteral("announcement-line-above-") + ids[index]);
        QQuickItem* cardLine = item(QStringLiteral("announcement-line-card-") + ids[index]);
        ASSERT_TRUE(above && cardLine);
        // Only the first row hides its line above the dot; in the rows after it that line carries
        // on from the card before.
        EXPECT_EQ(above->property("color").value<QColor>().alpha(), index == 0 ? 0 : 255);
        EXPECT_EQ(cardLine->property("gradient").value<QJSValue>().toQObject() != nullptr,
                  index == 2);
        // The last row has no successor to join. For the others, the bottom of the card's line
        // must meet the top of the next row's line, with no gap and no overlap.
        if (index + 1 < ids.size()) {
            QQuickItem* next = item(QStringLiteral("announcement-line-above-") + ids[index + 1]);
            const QPointF end = cardLine->mapToScene({0, cardLine->height()});
            const QPointF start = next->mapToScene({0, 0});
            EXPECT_DOUBLE_EQ(end.x(), start.x());
            // The heights and row offsets are added up as floating-point numbers, so y gets a
            // small allowance while x must match exactly.
            EXPECT_NEAR(end.y(), start.y(), 1e-6) << "the line runs on into the next row";
        }
    }
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-date-n1")),
              QStringLiteral("January 2, 1970"));
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-link-n2")), 1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-link-n1")), 0) << "not a url";
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-image-n2")), 1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-image-n1")), 0) << "not a url";
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-image-n0")), 0);
    EXPECT_EQ(accessibleNameOf(item(QStringLiteral("app-shell-announcements-image-n2"))),
              QStringLiteral("Announcement image"));
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-link-n2")),
              QStringLiteral("Learn more"));
    // A look of the other direction makes the rows anew: their images load again.
    scope->snapshotEachLook(QStringLiteral("three-cards"), [this](const testing::ScopeLook&) {
        scope->window().renderFrame();
        runUntilIdle();
        const QString picture = QStringLiteral("app-shell-announcements-image-n2-picture");
        // The count is checked first: while the rows are being made anew, item() may find nothing,
        // and its result must not be used until the picture is shown.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return shown(picture) == 1 && item(picture)->property("loaded").toBool(); }));
    });

    // The link is pressed after the looks have been run through, so it is found by identifier
    // again and works in rows made since the load.
    click(QStringLiteral("app-shell-announcements-link-n2"));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.com/news")));
}

TEST_F(AnnouncementsScreenTest, ALanguageChangeWritesTheDatesAgain) {
    showScreen();
    loadFeed(std::vector<Announcement>{announcementNumbered(0)});
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-date-n0")),
              QStringLiteral("January 1, 1970"));
    // The test never sets the model's locale itself and loads no second feed, so the new date must
    // come from the screen passing its environment's locale on to the model.
    scope->setLook({"de", l10n::AppLocale::de, design_tokens::ThemeColorScheme::light});
    runUntilIdle();
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-date-n0")),
              QStringLiteral("1. Januar 1970"));
    // A second switch shows that the screen goes on following the locale and doesn't just take up
    // the first change.
    scope->setLook({"ja", l10n::AppLocale::ja, design_tokens::ThemeColorScheme::light});
    runUntilIdle();
    EXPECT_EQ(textOf(QStringLiteral("app-shell-announcements-date-n0")),
              QStringLiteral("1970年1月1日"));
}

TEST_F(AnnouncementsScreenTest, ACardScrolledOutAndBackFetchesItsImageAgain) {
    std::vector<Announcement> announcements;
    for (int index = 0; index < 40; ++index) {
        announcements.push_back(announcementNumbered(index));
    }
    showScreen();
    loadFeed(announcements);
    runUntilIdle();
    // The loader has no picture for these URLs; the test needs only the number of requests.
    const QUrl firstImage(QStringLiteral("https://example.com/0.png"));
    EXPECT_EQ(loader.requestsFor(firstImage), 1);
    EXPECT_LT(loader.requests.size(), 10U) << "only the cards near the view are made";

    // Called by name because the list is known here just as a QQuickItem. The frame rendered after
    // it makes the list build the cards at its new position and drop those left behind.
    QMetaObject::invokeMethod(list(), "positionViewAtEnd");
    scope->window().renderFrame();
    runUntilIdle();
    // The first card must really be gone; otherwise the second request expected below could not
    // come from a card made anew.
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-image-n0")), 0);
    EXPECT_EQ(loader.requestsFor(QUrl(QStringLiteral("https://example.com/39.png"))), 1);

    QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
    scope->window().renderFrame();
    runUntilIdle();
    EXPECT_EQ(shown(QStringLiteral("app-shell-announcements-image-n0")), 1);
    // One request from the first card and one from its successor: the URL is asked for again and
    // not remembered by the screen.
    EXPECT_EQ(loader.requestsFor(firstImage), 2);
}

TEST_F(AnnouncementsScreenTest, PressingTheImageOpensItInTheViewerAndClosingReturnsToTheList) {
    loader.pictures[QUrl(QStringLiteral("https://example.com/0.png"))] = squarePicture(Qt::blue);
    // Room for a whole sheet: without a window's presentation context it is 680 x 800.
    showScreen(760, 880);
    loadFeed(std::vector<Announcement>{announcementNumbered(0)});
    QQuickItem* image = item(QStringLiteral("app-shell-announcements-image-n0"));
    ASSERT_NE(image, nullptr);
    // `image` is used to the end of the test, so the card must stay alive throughout; opening and
    // closing the viewer must not rebuild the list's row.
    EXPECT_FALSE(image->property("viewerPresented").toBool());

    click(QStringLiteral("app-shell-announcements-image-n0"));
    ASSERT_TRUE(image->property("viewerPresented").toBool());
    // The property changes with the press, but the page may take longer to appear, so the test
    // waits for it. Its identifier ends in the announcement's id.
    ASSERT_TRUE(runtime::runUntil([this] {
        return shown(QStringLiteral("app-shell-task-detail-attachment-viewer-n0")) == 1;
    }));
    QQuickItem* page = item(QStringLiteral("app-shell-task-detail-attachment-viewer-n0"));
    EXPECT_EQ(accessibleNameOf(page), QStringLiteral("Announcement image"));
    // The first request came from the card and the second from the viewer's own picture.
    EXPECT_EQ(loader.requestsFor(QUrl(QStringLiteral("https://example.com/0.png"))), 2)
        << "the viewer loads the image once more";
    // Only the present look is taken. Going through the looks would make the rows anew, as in the
    // test of three cards, and leave `image` pointing at a card that is gone.
    scope->window().snapshot(QStringLiteral("viewer"));

    click(QStringLiteral("app-shell-task-detail-attachment-viewer-close"));
    // The property is false at once, while the page is given time to leave. Waiting for it keeps
    // the next press from landing on the viewer instead of the card.
    EXPECT_FALSE(image->property("viewerPresented").toBool());
    ASSERT_TRUE(runtime::runUntil([this] {
        return shown(QStringLiteral("app-shell-task-detail-attachment-viewer-n0")) == 0;
    }));

    // Opening it a second time also shows that closing by the button left the card ready for
    // another press.
    click(QStringLiteral("app-shell-announcements-image-n0"));
    ASSERT_TRUE(image->property("viewerPresented").toBool());
    scope->window().pressKey(Qt::Key_Escape);
    runUntilIdle();
    EXPECT_FALSE(image->property("viewerPresented").toBool()) << "Escape closes it too";
}

}  // namespace announcements_screen_test
}  // namespace quorla::ui
