// The AI extraction screen offscreen over a real extraction store made by the task list store of
// an account database: typed, pasted, clicked, fed real photo and PDF files, and watched for the
// notices it posts and the callbacks it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/testing/AIExtractionStoreHarness.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AIExtraction/AIExtractionImageIntake.h"
#include "UI/AIExtraction/AIExtractionScreenModel.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/PostedNotices.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ai_extraction_screen_test {

using app_composition::AIExtractionStore;
using app_logic::AIExtractionFailure;
using app_logic::AIExtractionMode;
using app_logic::testing::listOf;
using testing::shownCount;

// The names below are how the tests find items in the scene. They are compared as plain strings,
// so a renamed item makes shown() give null and the waits on it run out.
const QString kExtract = QStringLiteral("ai-extraction-extract");
const QString kText = QStringLiteral("ai-extraction-text");
const QString kPaste = QStringLiteral("ai-extraction-paste");
const QString kCounter = QStringLiteral("ai-extraction-text-counter");
const QString kAddTile = QStringLiteral("ai-extraction-image-add");
const QString kRemaining = QStringLiteral("ai-extraction-remaining");
const QString kMonthlyReset = QStringLiteral("ai-extraction-monthly-reset");
// Compared character by character with posted notices, so the typographic apostrophe matters. An
// unreadable photo, a PDF that can't be opened, a scan with an empty image and a failed camera are
// all expected to end in this one text.
const std::string kImageFailed = "Couldn’t load the photo. Please choose it again.";

// The notice expected when a batch is cut. The count is the total room, not the number left out:
// five photos picked with three uses left must give "Only the first 3 photos".
std::string overflowText(int count) {
    return "Only the first " + std::to_string(count) +
           " photos were added to fit this month’s remaining uses.";
}

// Picture, PDF and other files the test writes, in a folder of their own.
class AIExtractionScreenFiles {
public:
    // One flat colour per picture makes the prepared JPEGs of neighbouring photos differ, which is
    // what lets a byte comparison notice a wrong order or a wrong selection.
    QUrl picture(const QString& name, QColor colour) {
        QImage image(120, 160, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder_.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return QUrl::fromLocalFile(path);
    }
    // The QFile is closed by its destructor on return, so the content is on disk before the caller
    // can use the URL.
    QUrl bytes(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return QUrl::fromLocalFile(path);
    }
    // A QPdfWriter starts out with its first page, so newPage() is called between pages and not
    // before the first: 12 pages take 11 calls. One call too many would shift the page counts the
    // import test relies on.
    QUrl pdf(const QString& name, int pages) {
        const QString path = folder_.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                writer.newPage();
            }
            painter.fillRect(QRect(0, 0, 500, 500), Qt::black);
        }
        // Ending the painter completes the PDF file; before that the document on disk has no
        // proper end and couldn't be read back.
        painter.end();
        return QUrl::fromLocalFile(path);
    }

private:
    // Deletes the folder and its files when destroyed, so the URLs handed out are good only while
    // the fixture that owns this object lives.
    QTemporaryDir folder_;
};

// photos() picks from here with index % 5, so the list must keep at least five entries. Within a
// batch of up to five photos no colour repeats.
const std::vector<QColor> kPhotoColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};

// The screen's sheet open in a 720 × 860 window over the task list store's extraction of the
// account "u1" (lists "a" and "b"), with a text allowance of 3 and an image allowance of 100 until
// a test sets others. The wall clock is the task list's: 2025-01-15T01:00:00Z.
class AIExtractionScreenFixture {
public:
    // Builds the chain from the bottom up: the task list store, the extraction store made by it,
    // the screen model over that, and last the QML sheet bound to the model. With
    // addsWithoutConfirmation the extraction goes to the direct client instead of coming back with
    // candidates to look through.
    explicit AIExtractionScreenFixture(AIExtractionMode mode = AIExtractionMode::text,
                                       bool addsWithoutConfirmation = false) {
        // Set before the store exists, so the first allowance the screen reads is 3. Tests change
        // the same map later, and the store sees the new numbers through remainingReader().
        extraction.remaining[AIExtractionMode::text] = 3;
        tasks = taskList.makeStore(false, false);
        // The extraction is requested from the task list store, so the fixture first lets the loop
        // run until that store reports its composer as available.
        EXPECT_TRUE(runtime::runUntil([&] { return tasks->composerAvailable(); }));
        store = tasks->makeAIExtraction(
            extraction.client, extraction.directClient, mode, [](AIExtractionMode) {},
            addsWithoutConfirmation, [](bool) {}, extraction.remainingReader());
        EXPECT_NE(store, nullptr);
        // The callbacks write into `limits` and `events` in the order they arrive, which is what
        // the tests compare. They capture `this`, so the fixture has to stay where it was built.
        // The clock is passed as a shared_ptr with an empty owner: it points at the harness's
        // clock without owning it, so `taskList` must outlive the model, as the order of the
        // members ensures.
        model = std::make_unique<AIExtractionScreenModel>(AIExtractionScreenModel::Arguments{
            .store = store,
            .notices = notices.get(),
            .assigneeMembers = {},
            .currentUserID = domain::UserId{"u1"},
            .onInviteMembers = {},
            .onLimit = [this](AIExtractionMode limited) { limits.push_back(limited); },
            .onAccountLinkRequired = [this] { events.emplace_back("account link"); },
            .onClose = [this] { events.emplace_back("close"); },
            .onCompleted = [this] { events.emplace_back("completed"); },
            .wallClock = std::shared_ptr<runtime::Clock>(std::shared_ptr<void>(), &taskList.clock),
        });
        // The signal goes into the same list as the callbacks, so a test can tell that "close" or
        // "completed" came before "dismissed" and not merely that both happened.
        QObject::connect(model.get(), &AIExtractionScreenModel::dismissRequested, model.get(),
                         [this] { events.emplace_back("dismissed"); });
        // The QML gets the model as a bare QObject pointer through root.screen; the fixture's
        // unique_ptr keeps owning it.
        scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                                  "  AIExtractionScreen { screen: root.screen } }"),
                   {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(model.get())}}, 720,
                   860);
        // Invoked by name because the sheet is a QML object. The wait afterwards matters: clicks
        // sent before the sheet reports itself opened could miss their items.
        QMetaObject::invokeMethod(sheet(), "open");
        EXPECT_TRUE(runtime::runUntil([this] { return opened(); }));
    }
    // Runs before the members are destroyed. Queued events and offloaded work may still refer to
    // the store and the model, so both are drained first; then whatever still sleeps on the test
    // clock is cancelled, since nobody will advance that clock again.
    ~AIExtractionScreenFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        taskList.clock.cancelSleepers();
    }

    [[nodiscard]] QObject* sheet() const {
        return scope.window().root()->findChild<QObject*>(QStringLiteral("ai-extraction-screen"));
    }
    // Renders a frame on each call, although it is const, so that polling it in runUntil also
    // moves the sheet's opening and closing along.
    [[nodiscard]] bool opened() const {
        scope.window().renderFrame();
        return sheet()->property("opened").toBool();
    }
    // The one shown item of that name; a hidden one of the same name (the allowance of the other
    // place, say) is passed over.
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        scope.window().renderFrame();
        // Two shown items of one name count as a miss just like none: both give null, so a wait on
        // shown() runs out instead of settling on one of them.
        if (shownCount(scope.window(), identifier) != 1) {
            return nullptr;
        }
        return ui::testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    // Waits for the item, scrolls it into view, and renders again so that the click uses its
    // position after the scroll. An ASSERT in here leaves only this function, not the calling
    // test, which then goes on and fails at its own expectations.
    void click(const QString& identifier) const {
        ASSERT_TRUE(runtime::runUntil([&] { return shown(identifier) != nullptr; }))
            << identifier.toStdString();
        QQuickItem* item = shown(identifier);
        ui::testing::revealInFlickables(item);
        scope.window().renderFrame();
        testing::clickItem(scope.window().window(), *item);
    }
    // An absent item reads as an empty string, so a comparison with a real text fails with a
    // message instead of crashing on a null pointer.
    [[nodiscard]] QString textOf(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    // An item that isn't shown counts as disabled. A test that expects false should therefore also
    // check that the item is there, as the first test does by reading the button's text.
    [[nodiscard]] bool enabled(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        return item != nullptr && item->isEnabled();
    }
    // Oldest first: the tests compare whole sequences and take back() as the latest notice.
    [[nodiscard]] std::vector<std::string> messages() const {
        std::vector<std::string> found;
        for (const AppNotice& notice : posted.all()) {
            found.push_back(notice.message);
        }
        return found;
    }
    // Photo files of the colours in order, the `broken`-th (from 0) no picture at all.
    [[nodiscard]] QList<QUrl> photos(int count, int broken = -1) {
        // `written_` goes on counting over calls, so a later batch can't overwrite files that a
        // test still wants to prepare and compare. The first call writes photo-1-0.png,
        // photo-2-1.png and so on; after five photos the next batch starts at photo-6-0.png. The
        // default of -1 for `broken` matches no index.
        QList<QUrl> urls;
        for (int index = 0; index < count; ++index) {
            const QString name = QStringLiteral("photo-%1-%2.png").arg(++written_).arg(index);
            urls.push_back(index == broken ? files.bytes(name, "not a picture")
                                           : files.picture(name, kPhotoColours[index % 5]));
        }
        return urls;
    }
    // The model empties its photo list once a batch is dealt with, whether it was taken or
    // dropped, so the empty list marks the end in both cases. With no URLs the wait would be over
    // at once.
    void pickPhotos(const QList<QUrl>& urls) {
        model->setPhotos(urls);
        ASSERT_TRUE(runtime::runUntil([&] { return model->photos().isEmpty(); }));
        runtime::finishOffloadedWork();
    }
    // `images` is the total the store holds afterwards, not the number added by this import. A
    // file that fails to import leaves the total alone, so such a test has to wait for the notice
    // instead.
    void importPDF(const QUrl& url, std::size_t images) {
        model->importFile(url);
        ASSERT_TRUE(runtime::runUntil([&] { return store->images().size() == images; }));
        runtime::finishOffloadedWork();
    }
    // Runs the files through the same preparation function as the app, so the expected bytes can
    // be compared exactly with heldJpegs(). Meant for readable pictures, since value() needs a
    // result.
    [[nodiscard]] std::vector<std::string> prepared(const QList<QUrl>& urls) const {
        std::vector<std::string> jpegs;
        for (const QUrl& url : urls) {
            jpegs.push_back(aiExtractionPhotoJpeg(url.toLocalFile()).value());
        }
        return jpegs;
    }
    [[nodiscard]] std::vector<std::string> heldJpegs() const {
        std::vector<std::string> jpegs;
        for (const auto& image : store->images()) {
            jpegs.push_back(image.jpeg);
        }
        return jpegs;
    }

    // The order of these members carries meaning. Each is built from ones above it: the task list
    // from the account's controller, the notices from their fixture, `posted` from the notices'
    // slot. Destruction runs the other way, so the window goes before the model it shows, and the
    // model before the stores, the notices and the clock it points to.
    app_composition::testing::LocalAccountFixture account{{listOf("a", "a"), listOf("b", "b")}, {}};
    app_composition::testing::TaskListStoreHarness taskList{account.controller()};
    std::unique_ptr<app_composition::TaskListStore> tasks;
    app_composition::testing::AIExtractionStoreHarness extraction;
    testing::NoticeFixture noticeFixture;
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore();
    testing::PostedNotices posted{*notices->slot()};
    std::shared_ptr<AIExtractionStore> store;
    std::unique_ptr<AIExtractionScreenModel> model;
    testing::DisplayScopeWindow scope;
    AIExtractionScreenFiles files;
    std::vector<AIExtractionMode> limits;
    std::vector<std::string> events;

private:
    int written_ = 0;
};

TEST(AIExtractionScreenTest, TheTextModesExtractWaitsForAVisibleCharacterAndRunsUntilCancelled) {
    AIExtractionScreenFixture fixture;
    fixture.click(kText);
    fixture.scope.window().typeText(QStringLiteral("  "));
    fixture.scope.window().pressKey(Qt::Key_Return, Qt::ShiftModifier);
    fixture.scope.window().typeText(QStringLiteral(" "));
    // Two spaces, the line break from Shift+Return and one more space: four characters, none of
    // them visible.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.store->text() == "  \n "; }));

    EXPECT_FALSE(fixture.enabled(kExtract)) << "spaces and line breaks only";
    EXPECT_EQ(fixture.textOf(kExtract), QStringLiteral("Turn into tasks and review"));
    EXPECT_EQ(fixture.textOf(kRemaining), QStringLiteral("3 uses left"));
    // The character before AM is a narrow no-break space, U+202F. An ordinary space looks the same
    // here but makes the comparison fail.
    EXPECT_EQ(fixture.textOf(kMonthlyReset), QStringLiteral("Resets on Feb 1, 9:00\u202fAM"));

    fixture.scope.window().typeText(QStringLiteral("x"));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.enabled(kExtract); }));
    // The counter includes the white space that the button ignores: four blank characters and the
    // x make 5.
    EXPECT_EQ(fixture.textOf(kCounter), QStringLiteral("5 / 8000"));
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-text"));
    // Taken before the click so that the request stays unanswered. Without it the processing view
    // could be gone before the test has looked at it and pressed cancel.
    auto held = fixture.extraction.client->hold();

    fixture.click(kExtract);

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.shown(QStringLiteral("ai-extraction-processing")) != nullptr; }));
    EXPECT_EQ(fixture.store->phase(), AIExtractionStore::Phase::processing);
    EXPECT_FALSE(fixture.model->textFocused()) << "the input lets go of the focus";
    ASSERT_EQ(fixture.extraction.client->calls.size(), 1U);
    QQuickItem* processing = fixture.shown(QStringLiteral("ai-extraction-processing"));
    EXPECT_EQ(testing::countIdentified(processing, QStringLiteral("ai-extraction-cancel")), 1);
    EXPECT_EQ(shownCount(fixture.scope.window(), kExtract), 0) << "no bar while processing";
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-processing"));

    fixture.click(QStringLiteral("ai-extraction-cancel"));

    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kText) != nullptr; }));
    EXPECT_EQ(fixture.store->phase(), AIExtractionStore::Phase::input);
    EXPECT_EQ(fixture.store->text(), "  \n x") << "the text stays";
}

TEST(AIExtractionScreenTest, PasteReplacesTheTextWithItsFirst8000ScalarsAndIgnoresAPicture) {
    AIExtractionScreenFixture fixture;
    fixture.model->setText(QStringLiteral("typed"));
    // The clipboard takes ownership of the mime data, so there is no delete here, and a fresh
    // object is needed for each setMimeData().
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(picture);
    fixture.click(kPaste);
    // The expected outcome is that nothing changes, which can't be waited for. The loop is drained
    // instead, so that a late change would show up before the check.
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.store->text(), "typed") << "a picture changes nothing";
    std::string japanese;
    for (int index = 0; index < 9000; ++index) {
        japanese += "\u3042";
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(japanese));

    fixture.click(kPaste);

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.textOf(kCounter) == QStringLiteral("8000 / 8000"); }));
    // This character takes three bytes in UTF-8, so 8000 of them are the first 24000 of the 27000
    // bytes pasted. Cutting by bytes instead of by characters would give a different length.
    EXPECT_EQ(fixture.store->text(), japanese.substr(0, 8000 * 3)) << "replaced, not appended";
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-pasted"));
}

TEST(AIExtractionScreenTest, WithoutAllowanceEveryWayInReportsTheLimitAndNothingOpens) {
    AIExtractionScreenFixture fixture;
    fixture.extraction.remaining[AIExtractionMode::text] = 0;
    fixture.model->setText(QStringLiteral("notes"));

    // With nothing left the button stays enabled on purpose of the flow tested here: the click has
    // to reach the model, which reports the limit and sends no request.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.enabled(kExtract); }))
        << "usable without allowance";
    fixture.click(kExtract);

    EXPECT_EQ(fixture.limits, std::vector{AIExtractionMode::text});
    EXPECT_TRUE(fixture.extraction.client->calls.empty());
    EXPECT_EQ(fixture.store->phase(), AIExtractionStore::Phase::input);

    fixture.model->setMode(QStringLiteral("photo"));
    fixture.extraction.remaining[AIExtractionMode::photo] = 0;
    fixture.click(QStringLiteral("ai-extraction-photo"));
    EXPECT_EQ(fixture.limits, (std::vector{AIExtractionMode::text, AIExtractionMode::photo}));
    EXPECT_FALSE(fixture.model->albumPresented());

    // The add tile needs images beside it, and images need allowance. So the allowance goes up to
    // 5 for the two entries and back to 0 before the click. The entries are not real JPEGs; their
    // presence is enough for this test.
    fixture.extraction.remaining[AIExtractionMode::photo] = 5;
    ASSERT_FALSE(fixture.store->appendImages({"a", "b"}, AIExtractionMode::photo));
    fixture.extraction.remaining[AIExtractionMode::photo] = 0;
    fixture.click(kAddTile);

    EXPECT_EQ(fixture.limits, (std::vector{AIExtractionMode::text, AIExtractionMode::photo,
                                           AIExtractionMode::photo}));
    EXPECT_FALSE(fixture.model->addPresented());
    EXPECT_FALSE(fixture.model->albumPresented());
    EXPECT_TRUE(fixture.posted.all().empty());
}

TEST(AIExtractionScreenTest, AFullPhotoModesAddTileTellsHowManyFitAndOpensNothing) {
    struct Case {
        const char* name;
        std::int64_t remaining;
        std::size_t held;
        int shownCount;
    };
    // The room is the smaller of ten images and the remaining uses: min(12, 10) = 10 and min(5,
    // 10) = 5. Both cases hold exactly that many, so one is full by the cap of ten and the other
    // by the allowance. The notice names the whole room, not the zero places still free.
    const Case cases[] = {{"ten held, twelve left", 12, 10, 10}, {"five held, five left", 5, 5, 5}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AIExtractionScreenFixture fixture(AIExtractionMode::photo);
        fixture.extraction.remaining[AIExtractionMode::photo] = each.remaining;
        ASSERT_FALSE(fixture.store->appendImages(
            fixture.prepared(fixture.photos(static_cast<int>(each.held)))));

        fixture.click(kAddTile);

        EXPECT_EQ(fixture.messages(), std::vector{overflowText(each.shownCount)});
        EXPECT_FALSE(fixture.model->addPresented());
        EXPECT_FALSE(fixture.model->albumPresented());
        ASSERT_EQ(fixture.posted.count(), 1U);
        const AppNotice notice = fixture.posted.all().front();
        EXPECT_EQ(notice.tone, NoticeTone::error);
        EXPECT_EQ(notice.dismissLabel, "Close");
        EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-task-list-notice");
        if (each.held == 10) {
            fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-grid-overflow"));
        }
    }
}

TEST(AIExtractionScreenTest, PickedPhotosFillTheRoomInPickingOrderAndABadOneDropsItsBatch) {
    AIExtractionScreenFixture fixture(AIExtractionMode::photo);
    ASSERT_NE(fixture.shown(QStringLiteral("ai-extraction-photo")), nullptr);
    EXPECT_EQ(shownCount(fixture.scope.window(), kExtract), 0) << "no bar without images";
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-photo-sources"));
    // Five photos meet a room of three, so the first three in picking order stay and the notice
    // names 3.
    fixture.extraction.remaining[AIExtractionMode::photo] = 3;
    const QList<QUrl> five = fixture.photos(5);

    fixture.pickPhotos(five);

    EXPECT_EQ(fixture.heldJpegs(), fixture.prepared(five.mid(0, 3)));
    EXPECT_NE(fixture.shown(kExtract), nullptr) << "the first images bring the bar";
    EXPECT_EQ(fixture.messages(), std::vector{overflowText(3)});
    // A larger allowance raises the room to ten, not twelve, hence "3 / 10 images" while the
    // allowance line will say 12.
    fixture.extraction.remaining[AIExtractionMode::photo] = 12;
    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.textOf(QStringLiteral("ai-extraction-image-grid-count")) ==
               QStringLiteral("3 / 10 images");
    }));
    // The allowance line is renewed by the screen's clock, which stands still in a test. Moving it
    // on by 60,000 ms brings the minute at which the new number is read.
    fixture.taskList.clock.advanceBy(60'000);
    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.textOf(kRemaining) == QStringLiteral("12 images left");
    })) << "renewed at the next minute";
    // Scrolled down to the allowance in each look, whose texts differ in height.
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-grid"), [&](const auto&) {
        QQuickItem* reset = fixture.shown(kMonthlyReset);
        ASSERT_NE(reset, nullptr);
        ui::testing::revealInFlickables(reset);
    });

    // The third of four files is unreadable. Three images are held and ten fit, so the batch has
    // room enough; that none of the four arrives comes from the bad file alone, even though two
    // good ones precede it.
    fixture.pickPhotos(fixture.photos(4, 2));

    EXPECT_EQ(fixture.messages(), (std::vector{overflowText(3), kImageFailed}));
    EXPECT_EQ(fixture.heldJpegs(), fixture.prepared(five.mid(0, 3)))
        << "none of the batch, the earlier ones kept";
    EXPECT_TRUE(fixture.model->photos().isEmpty());
}

TEST(AIExtractionScreenTest, APhotoBatchGoesToTheModeItArrivedIn) {
    AIExtractionScreenFixture fixture(AIExtractionMode::photo);
    const QList<QUrl> two = fixture.photos(2);

    fixture.model->setPhotos(two);
    // Switched without running the loop in between, so the photos are still being prepared. The
    // batch must keep the mode it was handed over in rather than read the mode when it finishes.
    fixture.model->setMode(QStringLiteral("file"));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.model->photos().isEmpty(); }));

    EXPECT_TRUE(fixture.store->fileImages().empty());
    EXPECT_EQ(fixture.store->photoImages().size(), 2U);
    EXPECT_TRUE(fixture.posted.all().empty());
}

TEST(AIExtractionScreenTest, APDFGivesItsPagesWithinTheRoomAndAnythingElseTheFailureNotice) {
    AIExtractionScreenFixture fixture(AIExtractionMode::file);

    // The allowance is 100 here, so the cap of ten cuts the twelve pages, and the notice names 10.
    fixture.importPDF(fixture.files.pdf(QStringLiteral("twelve.pdf"), 12), 10);

    EXPECT_EQ(fixture.messages(), std::vector{overflowText(10)});
    EXPECT_TRUE(fixture.store->photoImages().empty());

    // Loops over a copy, because removeImage() changes the store's own list and would invalidate
    // the iteration.
    for (const auto& image : std::vector(fixture.store->images())) {
        fixture.store->removeImage(image.id);
    }
    fixture.importPDF(fixture.files.pdf(QStringLiteral("three.pdf"), 3), 3);
    EXPECT_EQ(fixture.posted.count(), 1U) << "no notice for a whole document";

    // The content starts like a PDF but isn't one, so recognising the first bytes is not enough to
    // pass. The wait is on the notice, since the three images held stay as they are.
    fixture.model->importFile(fixture.files.bytes(QStringLiteral("fake.pdf"), "%PDF- not really"));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.posted.count() == 2; }));
    EXPECT_EQ(fixture.messages().back(), kImageFailed);
    EXPECT_EQ(fixture.store->images().size(), 3U);
    fixture.model->importFailed();
    EXPECT_EQ(fixture.messages().back(), kImageFailed);
}

TEST(AIExtractionScreenTest, TheCameraHandlersPrepareScansAndReportFailures) {
    AIExtractionScreenFixture fixture(AIExtractionMode::photo);
    fixture.model->setCameraPresented(true);
    QImage red(200, 300, QImage::Format_RGB32);
    red.fill(Qt::red);

    // The second argument is the number of pages scanned. Two images for three scans means that
    // one was left out, so the notice appears; it names the room of ten, not the two that came in.
    // The results are checked without a wait, as this call does its work directly.
    fixture.model->addScannedImages({QVariant(red), QVariant(red)}, 3);

    EXPECT_FALSE(fixture.model->cameraPresented());
    EXPECT_EQ(fixture.store->images().size(), 2U);
    EXPECT_EQ(fixture.messages(), std::vector{overflowText(10)}) << "fewer than were scanned";

    // An empty QImage can't be prepared, and it takes the valid one before it down with it. The
    // numbers match this time, so the notice is the failure one and not the overflow one.
    fixture.model->addScannedImages({QVariant(red), QVariant(QImage())}, 2);
    EXPECT_EQ(fixture.store->images().size(), 2U);
    fixture.model->setCameraPresented(true);
    fixture.model->cameraFailed();
    EXPECT_FALSE(fixture.model->cameraPresented());
    fixture.model->setCameraPresented(true);
    fixture.model->cameraCancelled();
    EXPECT_FALSE(fixture.model->cameraPresented());

    EXPECT_EQ(fixture.messages(), (std::vector{overflowText(10), kImageFailed, kImageFailed}));
}

TEST(AIExtractionScreenTest, EachReportedFailureIsHandledOnceByItsKind) {
    AIExtractionScreenFixture fixture;
    fixture.model->setText(QStringLiteral("notes"));
    const auto reportAfterExtracting = [&](AIExtractionFailure failure) {
        fixture.extraction.client->fail(std::make_exception_ptr(std::move(failure)));
        // Read before extract() so that the wait looks for one step up from here. The revision is
        // needed because two equal failures in a row can't be told apart by their content.
        const auto revision = fixture.store->failureRevision();
        fixture.model->extract();
        ASSERT_TRUE(
            runtime::runUntil([&] { return fixture.store->failureRevision() == revision + 1; }));
    };

    // The same rejection twice must give two notices; handling only a changed failure would
    // swallow the second.
    reportAfterExtracting(AIExtractionFailure(AIExtractionFailure::Rejected{"Nope"}));
    reportAfterExtracting(AIExtractionFailure(AIExtractionFailure::Rejected{"Nope"}));
    reportAfterExtracting(AIExtractionFailure(AIExtractionFailure::AccountLinkRequired{}));
    // The client reports the limit although the local allowance still says 3, so this covers the
    // limit coming back from a request and not the check made before one.
    reportAfterExtracting(AIExtractionFailure(AIExtractionFailure::LimitExceeded{}));
    reportAfterExtracting(AIExtractionFailure::failed());

    // Five failures leave three notices: the two rejections with their own text and the general
    // one. The account link and the limit go to their callbacks instead and post nothing.
    EXPECT_EQ(fixture.messages(),
              (std::vector<std::string>{"Nope", "Nope",
                                        "Couldn’t find tasks in this. Please try again."}));
    EXPECT_EQ(fixture.events, std::vector<std::string>{"account link"});
    EXPECT_EQ(fixture.limits, std::vector{AIExtractionMode::text});
    EXPECT_EQ(fixture.store->text(), "notes");
}

TEST(AIExtractionScreenTest, ClosingWhileProcessingCancelsThenReportsAndDismisses) {
    AIExtractionScreenFixture fixture;
    fixture.model->setText(QStringLiteral("notes"));
    auto held = fixture.extraction.client->hold();
    fixture.click(kExtract);
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.store->phase() == AIExtractionStore::Phase::processing; }));

    fixture.click(QStringLiteral("ai-extraction-close"));

    EXPECT_EQ(fixture.store->phase(), AIExtractionStore::Phase::input);
    EXPECT_EQ(fixture.events, (std::vector<std::string>{"close", "dismissed"}));
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
}

TEST(AIExtractionScreenTest, TheSheetGoingAwayCancelsTheExtractionWithoutReporting) {
    AIExtractionScreenFixture fixture;
    fixture.model->setText(QStringLiteral("notes"));
    auto held = fixture.extraction.client->hold();
    fixture.click(kExtract);
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.store->phase() == AIExtractionStore::Phase::processing; }));

    // Closes the QML sheet directly, past the model's close handling. The store has to stop its
    // work all the same, while no callback and no dismissal is recorded, unlike in the test of the
    // close button above.
    QMetaObject::invokeMethod(fixture.sheet(), "close");

    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
    EXPECT_EQ(fixture.store->phase(), AIExtractionStore::Phase::input);
    EXPECT_TRUE(fixture.events.empty()) << "no callback: only the store's work stops";
}

TEST(AIExtractionScreenTest, CompletedAndSubmittedReportBeforeDismissing) {
    {
        AIExtractionScreenFixture fixture;
        fixture.model->setText(QStringLiteral("notes"));
        // The answer is set up before extract(), so the request finds it waiting and the store
        // moves on to the candidates.
        fixture.extraction.client->answer({{.title = "Buy milk"}});
        fixture.model->extract();
        ASSERT_TRUE(runtime::runUntil(
            [&] { return fixture.store->phase() == AIExtractionStore::Phase::candidates; }));

        fixture.store->startAddSelected();

        ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
        EXPECT_EQ(fixture.events, (std::vector<std::string>{"completed", "dismissed"}));
    }
    {
        // The direct route: the button promises no second look, the text goes to the direct client
        // as one submission, and the screen leaves with "close" instead of "completed". The block
        // above it ends first, so its fixture is gone before this one is built.
        AIExtractionScreenFixture fixture(AIExtractionMode::text, true);
        fixture.model->setText(QStringLiteral("notes"));
        EXPECT_EQ(fixture.textOf(kExtract), QStringLiteral("Turn into tasks"));

        fixture.model->extract();

        ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
        EXPECT_EQ(fixture.events, (std::vector<std::string>{"close", "dismissed"}));
        EXPECT_EQ(fixture.extraction.directClient->submissions.size(), 1U);
    }
}

TEST(AIExtractionScreenTest, AnExtractionWithoutTasksShowsTheEmptyState) {
    AIExtractionScreenFixture fixture;
    fixture.model->setText(QStringLiteral("notes"));
    // An answer without tasks is a success, not a failure: the screen shows its empty state and
    // hides the bar, and the test expects no notice text for it here.
    fixture.extraction.client->answer({});

    fixture.model->extract();

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.shown(QStringLiteral("ai-extraction-empty")) != nullptr; }));
    EXPECT_EQ(shownCount(fixture.scope.window(), kExtract), 0);
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-screen-empty"));
}

}  // namespace ai_extraction_screen_test
}  // namespace quorla::ui
