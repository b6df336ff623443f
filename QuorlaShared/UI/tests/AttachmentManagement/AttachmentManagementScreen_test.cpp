// The attachment management screen offscreen, bound to the real store over an account database
// and the real thumbnail loader over a cache folder, driven by mouse clicks.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "AppComposition/testing/Attachments/AttachmentManagementStoreHarness.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AttachmentManagement/AttachmentManagementIdentifiers.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenBinding.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenModel.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace attachment_management_screen_test {

using app_composition::AttachmentManagementState;
using app_composition::testing::AttachmentManagementStoreHarness;
using app_composition::testing::managedAttachment;
using app_composition::testing::managedFigures;
using app_composition::testing::managedJPEG;
using app_composition::testing::managedTask;
namespace ids = AttachmentManagementIdentifiers;

constexpr char kGroceriesId[] = "Gro-ceries_1234567890w";
constexpr char kPhotoId[] = "photo________________Q";
constexpr char kPDFId[] = "pdf__________________A";
constexpr char kOddId[] = "odd__________________g";
// sizeof counts the terminating zero, so 23 stands for 22 characters; a test id of another length
// stops the build.
static_assert(sizeof(kGroceriesId) == 23 && sizeof(kPhotoId) == 23 && sizeof(kPDFId) == 23 &&
              sizeof(kOddId) == 23);

// Passes the length along because a string_view need not end in a zero.
QString attachmentScreenText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The screen over the store of "w1" holding `tasks`; shown once the store has read and has usage,
// as the host shows it.
class AttachmentManagementScreenTest : public ::testing::Test {
protected:
    // The default of no tasks lets the fixture serve the empty screen directly; derived fixtures
    // hand in their own tasks.
    explicit AttachmentManagementScreenTest(std::vector<domain::Task> tasks = {})
        : harness_(tasks) {}

    // The store reads to its end before the model is bound, so the screen opens on loaded data and
    // has no loading state to wait for. Tests publish figures or fill the cache before calling
    // this when the first read has to see them.
    void show() {
        runtime::runToCompletion(store_->start());
        ASSERT_EQ(store_->state(), AttachmentManagementState::loaded);
        ASSERT_TRUE(store_->usage().has_value());
        // A fixed zone keeps the dates in the rows' metadata the same on every machine.
        model_.setTimeZone("UTC");
        model_.setNavigator(&navigator_);
        bindAttachmentManagementScreen(model_, *store_);
        QVariantMap properties;
        // The key must match the name the QML text reads from root, and the model travels as a
        // plain QObject pointer that the fixture goes on owning.
        properties.insert(QStringLiteral("screenModel"), QVariant::fromValue<QObject*>(&model_));
        scope_.show(QStringLiteral("AttachmentManagementScreen { anchors.fill: parent; model: "
                                   "root.screenModel }"),
                    properties, 520, 640);
        runtime::runUntilIdle();
    }
    // Stops the store, lets the loop deliver what is pending and waits for offloaded work while
    // all members still exist; the members are destroyed only after this body has run.
    ~AttachmentManagementScreenTest() override {
        store_->cancel();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] QQuickItem* find(std::string_view identifier) const {
        return scope_.window().findByIdentifier(attachmentScreenText(identifier));
    }
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(item, nullptr);
        // Renders first so that the layout is current; the centre of the item would otherwise be
        // mapped from an outdated position and the click could land on another row.
        scope_.window().renderFrame();
        QTest::mouseClick(
            &scope_.window().window(), button, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        runtime::runUntilIdle();
    }
    // A missing item counts as not shown. isVisible is false under a hidden parent too, so an item
    // inside a hidden part of the screen does not pass.
    [[nodiscard]] bool shown(std::string_view identifier) const {
        const QQuickItem* item = find(identifier);
        return item != nullptr && item->isVisible();
    }
    // The list's rows from the top; a removed one may wait in the list's pool for reuse.
    [[nodiscard]] std::vector<QString> listedRows() const {
        QQuickItem* list = find(std::string(ids::screen) + "-list");
        std::vector<QString> rows;
        for (int index = 0; index < list->property("count").toInt(); ++index) {
            QQuickItem* row = nullptr;
            // itemAtIndex is a method of the QML list without a C++ declaration to call, so it
            // goes through the meta-object by name.
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                      Q_ARG(int, index));
            // The list gives null for an index it has made no row for. An empty text holds that
            // place, so a gap shows up in a comparison instead of shifting the rows after it.
            rows.push_back(row == nullptr ? QString() : row->property("rowIdentifier").toString());
        }
        return rows;
    }
    // Its buttons join the window only while it is open.
    [[nodiscard]] bool confirmationOpen() const {
        // Searches the screen's object tree by object name, which finds the dialog object while it
        // is closed and outside the window's items.
        const QObject* dialog = find(ids::screen)
                                    ->findChild<QObject*>(attachmentScreenText(
                                        std::string(ids::screen) + "-delete-confirmation"));
        return dialog != nullptr && dialog->property("visible").toBool();
    }
    [[nodiscard]] QColor themeColor(const char* group, const char* name) const {
        const auto& theme = scope_.envOf(attachmentScreenText(ids::screen))->theme();
        // "accent" selects that group and any other text the status group. A colour name missing
        // from the map gives an invalid QColor, which does not equal a real tint.
        const QVariantMap& colors =
            std::string_view(group) == "accent" ? theme.accent() : theme.status();
        return colors.value(QString::fromLatin1(name)).value<QColor>();
    }
    [[nodiscard]] double barFill() const {
        const QQuickItem* fill = find(std::string(ids::progress) + "-fill");
        const QQuickItem* bar = find(ids::progress);
        // The width is measured against the bar's content item, so padding around it does not
        // distort the share.
        const auto* content =
            bar == nullptr ? nullptr : bar->property("contentItem").value<QQuickItem*>();
        // -1 marks a missing part and cannot be confused with 0, an empty bar.
        return fill == nullptr || content == nullptr ? -1 : fill->width() / content->width();
    }

    // The order of these members matters: the store is made from the harness above it, and the
    // window comes last so that it is destroyed first, while the model and navigator its QML uses
    // still exist.
    AttachmentManagementStoreHarness harness_;
    std::unique_ptr<app_composition::AttachmentManagementStore> store_ = harness_.makeStore();
    AppNavigator navigator_{app_logic::TaskListRoute{}};
    AttachmentManagementScreenModel model_;
    testing::DisplayScopeWindow scope_;
};

TEST_F(AttachmentManagementScreenTest, WithoutAttachmentsShowsTheUsageOverTheEmptyDisplay) {
    show();

    const std::string title = std::string(ids::screen) + "-title";
    ASSERT_TRUE(shown(title));
    EXPECT_EQ(find(title)->property("text").toString(), QStringLiteral("Manage attachments"));
    ASSERT_TRUE(shown(ids::usage));
    EXPECT_EQ(find(ids::usage)->property("text").toString(), QStringLiteral("Zero KB / 1 GB"));
    EXPECT_TRUE(shown(ids::state));
    EXPECT_FALSE(shown(std::string(ids::screen) + "-list"));
    scope_.window().renderFrame();
    // Scene coordinates make the heights comparable even when the items have different parents.
    EXPECT_LT(find(title)->mapToScene({0, 0}).y(), find(ids::usage)->mapToScene({0, 0}).y());
    EXPECT_LT(find(ids::usage)->mapToScene({0, 0}).y(), find(ids::state)->mapToScene({0, 0}).y());
    EXPECT_EQ(find(ids::progress)->property("tint").value<QColor>(),
              themeColor("accent", "default"));
    EXPECT_DOUBLE_EQ(barFill(), 0);
    scope_.snapshotEachLook(QStringLiteral("attachment-management-empty"));
}

// Encoded once and kept for the whole run, so the size in the attachment and the bytes in the
// cache come from the same data and the reference stays valid.
const std::string& attachmentScreenPhotoBytes() {
    static const std::string bytes = managedJPEG(QSize(600, 400), QColor(40, 120, 200));
    return bytes;
}

domain::TaskAttachment attachmentScreenPhoto() {
    return managedAttachment(kPhotoId, static_cast<double>(attachmentScreenPhotoBytes().size()),
                             "image/jpeg", "beach.jpg");
}

// Four attachments of "Groceries" and "Trip", the photo cached.
class AttachmentManagementRowsTest : public AttachmentManagementScreenTest {
protected:
    // The base has built harness and store by the time the photo is cached, and show() starts the
    // store only later, so the thumbnail is there for its first look. The stored order 5, 4096,
    // photo, 300 differs from the order by size, so a list that failed to sort would be noticed.
    AttachmentManagementRowsTest()
        : AttachmentManagementScreenTest(
              {managedTask("t1", "Groceries",
                           {managedAttachment(kGroceriesId, 5, "image/png", "list.png"),
                            managedAttachment(kPDFId, 4096, "application/pdf", "receipt.pdf")}),
               managedTask("t2", "Trip",
                           {attachmentScreenPhoto(),
                            managedAttachment(kOddId, 300, "IMAGE/PNG", "odd.png")},
                           "b")}) {
        harness_.cache(attachmentScreenPhoto(), attachmentScreenPhotoBytes());
    }
};

TEST_F(AttachmentManagementRowsTest, ShowsRowsLargestFirstWithThumbnailsOrSymbols) {
    show();
    // The store holds the thumbnail before the row has drawn it; the remaining offloaded work and
    // loop turns let the image replace the symbol.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->thumbnails().contains(kPhotoId); }));
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    scope_.window().renderFrame();

    std::vector<std::string> shownOrder{kGroceriesId, kPhotoId, kPDFId, kOddId};
    for (const auto& id : shownOrder) {
        ASSERT_NE(find(ids::row(id)), nullptr) << id;
        ASSERT_NE(find(ids::delete_(id)), nullptr) << id;
    }
    // Sorts the ids by where their rows stand on screen, so the comparison below tests the visible
    // order and not that of the model.
    std::ranges::sort(shownOrder, {}, [this](const std::string& id) {
        return find(ids::row(id))->mapToScene({0, 0}).y();
    });
    EXPECT_EQ(shownOrder, (std::vector<std::string>{kPhotoId, kPDFId, kOddId, kGroceriesId}));

    EXPECT_EQ(find(ids::row(kGroceriesId) + "-metadata")->property("text").toString(),
              QStringLiteral("5 bytes · Groceries · Mar 14, 2025"));
    EXPECT_EQ(find(ids::row(kGroceriesId) + "-name")->property("text").toString(),
              QStringLiteral("list.png"));
    EXPECT_TRUE(shown(ids::row(kPhotoId) + "-image"));
    EXPECT_FALSE(shown(ids::row(kPhotoId) + "-symbol"));
    // Groceries is an image without a cached thumbnail and so shows the photo symbol. "IMAGE/PNG"
    // in capitals is not taken for an image and gets the plain document.
    const struct {
        const char* id;
        const char* symbol;
    } symbols[] = {{kPDFId, "doc.richtext"}, {kGroceriesId, "photo"}, {kOddId, "doc"}};
    for (const auto& each : symbols) {
        SCOPED_TRACE(each.id);
        EXPECT_FALSE(shown(ids::row(each.id) + "-image"));
        ASSERT_TRUE(shown(ids::row(each.id) + "-symbol"));
        EXPECT_EQ(find(ids::row(each.id) + "-symbol")->property("symbol").toString(),
                  QString::fromLatin1(each.symbol));
    }
    scope_.snapshotEachLook(QStringLiteral("attachment-management-thumbnails-and-symbols"));

    // A left click on a row opens the task that holds the attachment, here t1 for list.png, in the
    // store's workspace and without a list or comment.
    click(find(ids::row(kGroceriesId)));
    EXPECT_EQ(navigator_.state().taskDetail,
              std::optional<app_logic::Route>(app_logic::TaskRoute{.taskId = "t1",
                                                                   .listId = std::nullopt,
                                                                   .workspaceId = "w1",
                                                                   .commentId = std::nullopt}));
}

TEST_F(AttachmentManagementRowsTest, TheBarIsFullOnlyAtTheLimitAndWarnsAboveIt) {
    show();
    // The fill is used over limit, capped at 1, and the warning needs more than the limit: 2048 of
    // 2048 is full but keeps the accent. A limit of 0 cannot be divided by, so 0 of 0 is empty and
    // 5 of 0 is full with a warning.
    const struct {
        std::int64_t used;
        std::int64_t limit;
        double fill;
        const char* group;
        const char* color;
    } cases[] = {
        {0, 0, 0, "accent", "default"},         {5, 0, 1, "status", "warning"},
        {1024, 2048, 0.5, "accent", "default"}, {2048, 2048, 1, "accent", "default"},
        {4096, 2048, 1, "status", "warning"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.used) + " of " + std::to_string(each.limit));
        // The same screen runs through all cases, so the tint must also return from warning to
        // accent, as it does from 5 of 0 to 1024 of 2048.
        harness_.publish(managedFigures(each.used, each.limit));
        // The live query reads the published document on its own.
        ASSERT_TRUE(runtime::runUntil([&] {
            return store_->usage() == app_logic::AttachmentStorageUsage{.usedBytes = each.used,
                                                                        .limitBytes = each.limit};
        }));
        scope_.window().renderFrame();
        EXPECT_DOUBLE_EQ(barFill(), each.fill);
        EXPECT_EQ(find(ids::progress)->property("tint").value<QColor>(),
                  themeColor(each.group, each.color));
    }
    // Reads the last case, 4096 of 2048 bytes, with 1024 bytes to the KB; the snapshot shows that
    // case as well, so reordering the table would change both.
    EXPECT_EQ(find(ids::usage)->property("text").toString(), QStringLiteral("4 KB / 2 KB"));
    scope_.snapshotEachLook(QStringLiteral("attachment-management-over-the-limit"));
}

TEST_F(AttachmentManagementRowsTest, DeletingAsksFirstAndDisablesEveryDeleteMeanwhile) {
    show();
    // Later checks count from here, so they hold whatever the outbox contains at the start.
    const auto before = harness_.account.taskOutbox().size();

    click(find(ids::delete_(kPDFId)));
    ASSERT_TRUE(model_.deletionPresented());
    // The model's flag is set by the click, but the dialog's button may take further turns of the
    // loop to appear.
    ASSERT_TRUE(runtime::runUntil([&] { return shown(ids::deleteConfirm); }));
    EXPECT_EQ(find(std::string(ids::screen) + "-delete-title")->property("text").toString(),
              QStringLiteral("Remove this attachment?"));
    EXPECT_EQ(find(ids::deleteConfirm)->property("text").toString(), QStringLiteral("Delete"));
    EXPECT_EQ(find(std::string(ids::screen) + "-delete-cancel")->property("text").toString(),
              QStringLiteral("Cancel"));
    scope_.snapshotEachLook(QStringLiteral("attachment-management-confirmation"));

    click(find(std::string(ids::screen) + "-delete-cancel"));
    EXPECT_TRUE(runtime::runUntil([&] { return !confirmationOpen(); }));
    EXPECT_FALSE(model_.deletionPresented());
    // Cancelling leaves no operation behind: asking alone writes nothing.
    EXPECT_EQ(harness_.account.taskOutbox().size(), before);

    // The menu's delete asks the same; the fresh read is held so the deletion stays under way.
    click(find(ids::row(kPDFId)), Qt::RightButton);
    ASSERT_TRUE(runtime::runUntil([&] { return shown(ids::delete_(kPDFId) + "-menu-item"); }));
    click(find(ids::delete_(kPDFId) + "-menu-item"));
    ASSERT_TRUE(runtime::runUntil([&] { return shown(ids::deleteConfirm); }));
    // Must be set before the confirming click, because the deletion starts with the read that is
    // to be held.
    harness_.account.holdNextTaskRead();
    click(find(ids::deleteConfirm));
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.account.taskReadHeld(); }));
    // One deletion under way locks the delete button of every row, not only that of the PDF being
    // removed.
    for (const auto* id : {kGroceriesId, kPhotoId, kPDFId, kOddId}) {
        EXPECT_FALSE(find(ids::delete_(id))->isEnabled()) << id;
    }
    // Another row's menu must follow the same lock as its button.
    click(find(ids::row(kOddId)), Qt::RightButton);
    ASSERT_TRUE(runtime::runUntil([&] { return shown(ids::delete_(kOddId) + "-menu-item"); }));
    EXPECT_FALSE(find(ids::delete_(kOddId) + "-menu-item")->isEnabled());
    // Closes the menu again so that it does not lie over the screen while the deletion goes on.
    QTest::keyClick(&scope_.window().window(), Qt::Key_Escape);
    harness_.account.releaseTaskRead();

    // Four rows become three once the released read lets the deletion finish.
    ASSERT_TRUE(runtime::runUntil([&] { return model_.rowCount() == 3; }));
    scope_.window().renderFrame();
    EXPECT_EQ(listedRows(), (std::vector{attachmentScreenText(ids::row(kPhotoId)),
                                         attachmentScreenText(ids::row(kOddId)),
                                         attachmentScreenText(ids::row(kGroceriesId))}));
    const auto outbox = harness_.account.taskOutbox();
    // Exactly one new entry: the confirmed deletion queued one and the cancelled attempt none.
    ASSERT_EQ(outbox.size(), before + 1);
    EXPECT_EQ(outbox.back().kind, "REMOVE_ATTACHMENT");
    // The lock must lift by itself after the deletion, so the remaining rows can be deleted in
    // turn.
    ASSERT_TRUE(runtime::runUntil([&] { return find(ids::delete_(kOddId))->isEnabled(); }));
    // Compares the whole event list, so the cancelled attempt must not have been reported; the
    // media type is that of the removed PDF.
    EXPECT_EQ(harness_.analytics->events,
              (std::vector<app_logic::ProductEvent>{
                  {app_logic::ProductEvent::AttachmentOperationCompleted{
                      .action = app_logic::ProductAttachmentAction::delete_,
                      .mediaType = app_logic::ProductAttachmentMediaType::pdf,
                      .result = app_logic::ProductFlowResult::succeeded}}}));
}

TEST_F(AttachmentManagementRowsTest, ARefusedRequestShowsNoConfirmation) {
    // Published before show(), so the store knows of the locked lists from its first read and the
    // click meets the lock.
    harness_.publish(app_composition::testing::AttachmentManagementStoreHarness::everyListLocked());
    show();

    click(find(ids::delete_(kPDFId)));

    // The refusal comes before the question: neither the model's flag nor the dialog may change.
    EXPECT_FALSE(model_.deletionPresented());
    EXPECT_FALSE(confirmationOpen());
    EXPECT_TRUE(harness_.notices.empty()) << "a locked list refuses silently";
}

// A task whose list the workspace does not hold.
class AttachmentManagementStrayTaskTest : public AttachmentManagementScreenTest {
protected:
    // strayTask is static because it is called for the base's constructor argument, before this
    // object's base has been built.
    AttachmentManagementStrayTaskTest() : AttachmentManagementScreenTest({strayTask()}) {}
    static domain::Task strayTask() {
        auto task = managedTask("t1", "Stray", {managedAttachment(kPDFId, 9, "application/pdf")});
        // No list "l9" exists in the workspace, so the store cannot find the list that would
        // decide whether the deletion is allowed.
        task.listId = domain::ListId{"l9"};
        return task;
    }
};

TEST_F(AttachmentManagementStrayTaskTest, ARequestForItFailsWithTheRemovalNotice) {
    show();

    click(find(ids::delete_(kPDFId)));

    EXPECT_FALSE(confirmationOpen());
    // Unlike a locked list, a list that cannot be found is reported: one notice, a pair of the
    // message key and the flag that marks it as an error.
    ASSERT_EQ(harness_.notices.size(), 1U);
    EXPECT_TRUE(harness_.notices.front().second) << "an error notice";
    EXPECT_EQ(harness_.notices.front().first, "attachmentDeleteFailedMessage");
    // The notice carries only the key, so the English wording is checked against the catalog
    // separately.
    EXPECT_EQ(l10n::AppShell::TaskDetail::attachmentDeleteFailedMessage(l10n::AppLocale::en),
              "Couldn’t remove the attachment. Please try again.");
}

}  // namespace attachment_management_screen_test
}  // namespace quorla::ui
