/*
 * Clicks through the background image row and a scripted photo picker, and checks what reaches the
 * row's owner. A picked photo travels from the picker through the row's loading into the select
 * action, which saves it in the store; the store's change signal then sets `hasImage`, which the
 * row shows. Removal takes the same way back. The scene's counters record calls to the owner, so a
 * test can tell a photo that the owner refused from one that never got there. Work runs on the
 * event loop, so the tests wait for a condition or for idle before they check.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageScope.h"
#include "Files/AttachmentImageCompressor.h"
#include "Files/DirectoryWorkspaceBackgroundImageFiles.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/PhotoPickerItem.h"
#include "UI/Workspace/WorkspaceBackgroundImageActions.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Workspace/ScriptedPhotoPicker.h"

namespace quorla::ui {
namespace {

using testing::ScriptedPhoto;
using testing::ScriptedPhotoPicker;

// The row's own identifier is also the stem for its "-icon" and "-spinner" parts, which the tests
// build by appending.
const QString kBackgroundRow = QStringLiteral("app-shell-workspace-background-image");
const QString kBackgroundChoose = QStringLiteral("app-shell-workspace-background-image-choose");
const QString kBackgroundRemove = QStringLiteral("app-shell-workspace-background-image-remove");
// Saves, removals and reads in these tests share this one scope, so `stored()` answers for exactly
// the image that the actions touch.
const app_logic::WorkspaceBackgroundImageScope kBackgroundScope{.userID = "u1",
                                                                .workspaceID = "w1"};

// Encodes a small one-colour image in memory. The format is named because a buffer has no file
// suffix to derive it from, and the buffer must be open for writing before the save.
QByteArray backgroundRowPng() {
    QImage image(64, 40, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The row in a form section, its owner the real background image store over a temporary folder:
// a choice is saved there, a removal deletes the file; `hasImage` follows the store.
class BackgroundRowScene {
public:
    BackgroundRowScene() {
        // Connected before the row is shown, so no later save or removal can change the store
        // without `hasImage` being set again.
        store->connect(store.get(), &app_composition::WorkspaceBackgroundImageStore::imageChanged,
                       [this] { showStoredImage(); });
        WorkspaceBackgroundImageActions actions(
            [this](QByteArray image) -> QCoro::Task<void> {
                // Recorded before the save, so bytes that the store refuses still count as handed
                // over. An exception from the save is not caught here; it leaves through the task
                // to the caller.
                selected.push_back(image);
                co_await store->save(image.toStdString(), kBackgroundScope, 1024);
            },
            [this]() -> QCoro::Task<void> {
                // Counted before the possible throw, so a failed attempt counts too; the throw
                // comes before the store is touched, which leaves the image in place.
                ++removals;
                if (removalFails) {
                    throw std::runtime_error("the folder is read-only");
                }
                co_await store->remove(kBackgroundScope);
            },
            [this] { ++failures; });
        scope.show(
            ScriptedPhotoPicker::declaration(QStringLiteral("picker")) +
                QStringLiteral(
                    "UIFormSection { width: parent.width\n"
                    "  WorkspaceBackgroundImageRow { objectName: \"row\"; showsSeparator: false\n"
                    "    hasImage: root.hasImage; actions: root.actions\n"
                    "    photoPicker: picker } }"),
            {{QStringLiteral("hasImage"), false},
             {QStringLiteral("actions"), QVariant::fromValue(actions)}},
            360, 320);
        runtime::runUntilIdle();
    }

    // Lets queued work finish while the members it uses are still alive; they are destroyed only
    // after this body.
    ~BackgroundRowScene() { runtime::runUntilIdle(); }

    [[nodiscard]] bool stored() const { return store->imageData(kBackgroundScope).has_value(); }
    void showStoredImage() const { scope.window().root()->setProperty("hasImage", stored()); }
    // Saves directly in the store, without the row, so `selected` stays empty. The idle run
    // afterwards lets the change reach the row before a test looks at it.
    void storeImage() {
        runtime::runToCompletion(
            store->save(backgroundRowPng().toStdString(), kBackgroundScope, 1024));
        runtime::runUntilIdle();
    }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.item(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope.window(), identifier);
    }
    [[nodiscard]] QObject* rowModel() const {
        return item(QStringLiteral("row"))->property("rowModel").value<QObject*>();
    }
    [[nodiscard]] bool importing() const { return rowModel()->property("importing").toBool(); }
    // Not importing is not enough: a picked photo may still be held in the model, so both must be
    // clear before the row counts as finished.
    [[nodiscard]] bool idle() const {
        return !importing() &&
               !rowModel()->property("selectedPhoto").value<PhotoPickerItem>().present();
    }
    [[nodiscard]] QString symbol() const {
        return item(kBackgroundRow + QStringLiteral("-icon"))->property("symbol").toString();
    }
    void click(const QString& identifier) const {
        // Qt Quick settles pending layout when it prepares a frame, so rendering first gives the
        // click current positions, for example after a menu has opened.
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // Opens the menu, chooses "Choose a photo" and waits for the picker.
    void openPicker() const {
        click(kBackgroundRow);
        click(kBackgroundChoose);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(runtime::runUntil([this] { return picker().presented(); }));
    }
    // Builds a new handle on each call. A test opens with one handle and chooses with another, so
    // what the picker holds must live in the window, not here.
    [[nodiscard]] ScriptedPhotoPicker picker() const { return ScriptedPhotoPicker(scope.window()); }

    // Must stay above the store, whose initializer reads the path. Members are destroyed in
    // reverse order, so the folder is deleted after the scene has given up its store.
    QTemporaryDir folder;
    std::shared_ptr<app_composition::WorkspaceBackgroundImageStore> store =
        std::make_shared<app_composition::WorkspaceBackgroundImageStore>(
            std::make_shared<files::DirectoryWorkspaceBackgroundImageFiles>(
                folder.path().toStdString(), files::AttachmentImageCompressor::backgroundJPEG));
    std::vector<QByteArray> selected;
    int removals = 0;
    int failures = 0;
    bool removalFails = false;
    // Declared last and so destroyed first: the actions given to the row capture the scene and use
    // the store and counters above.
    testing::DisplayScopeWindow scope;
};

TEST(WorkspaceBackgroundImageRowTest, TheMenuOffersTheRemovalOnlyWithAnImage) {
    for (const bool hasImage : {false, true}) {
        SCOPED_TRACE(hasImage);
        BackgroundRowScene scene;
        if (hasImage) {
            scene.storeImage();
        }
        // Proves that the store's signal reached the row; without it the menu checks below could
        // pass or fail for the wrong reason.
        ASSERT_EQ(scene.item(QStringLiteral("row"))->property("hasImage").toBool(), hasImage);
        EXPECT_EQ(scene.symbol(),
                  hasImage ? QStringLiteral("photo.fill") : QStringLiteral("photo"));
        EXPECT_EQ(scene.shown(kBackgroundRow + QStringLiteral("-spinner")), 0);
        scene.scope.snapshotEachLook(hasImage ? QStringLiteral("with-image")
                                              : QStringLiteral("idle"));

        scene.click(kBackgroundRow);

        EXPECT_EQ(scene.shown(kBackgroundChoose), 1);
        EXPECT_EQ(scene.shown(kBackgroundRemove), hasImage ? 1 : 0);
        EXPECT_FALSE(scene.picker().presented()) << "only an item opens the picker";
        if (hasImage) {
            scene.scope.snapshotEachLook(QStringLiteral("menu-with-image"));
        }
    }
}

TEST(WorkspaceBackgroundImageRowTest, APickedPhotoGoesToTheOwnerUnchangedOrFailsOnce) {
    const QByteArray png = backgroundRowPng();
    struct Case {
        const char* name;
        std::shared_ptr<ScriptedPhoto> photo;
        std::vector<QByteArray> selected;
        int failures;
    };
    // `selected` separates two kinds of failure. Unreadable bytes reach the owner and fail in its
    // save, while a read error or an empty file fails before the owner is called.
    const Case cases[] = {
        {"a png", ScriptedPhoto::given(png), {png}, 0},
        {"bytes the store cannot read", ScriptedPhoto::given("not an image"), {"not an image"}, 1},
        {"a read error", ScriptedPhoto::failing(), {}, 1},
        {"an empty file", ScriptedPhoto::empty(), {}, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        BackgroundRowScene scene;
        scene.openPicker();

        scene.picker().choose(each.photo);

        const bool stores = each.failures == 0;
        // No case meets this at the start: the png case begins with the expected 0 failures but
        // nothing stored, and the others begin with 0 failures where 1 is expected.
        ASSERT_TRUE(runtime::runUntil([&] {
            return scene.failures == each.failures && scene.stored() == stores && scene.idle();
        }));
        // Gives a second, unwanted failure report time to arrive before the exact count is
        // checked.
        runtime::runUntilIdle();
        EXPECT_EQ(scene.selected, each.selected) << "the bytes as picked";
        EXPECT_EQ(scene.failures, each.failures);
        EXPECT_EQ(each.photo->loads(), 1);
        EXPECT_FALSE(scene.picker().presented());
        EXPECT_TRUE(scene.item(kBackgroundRow)->isEnabled()) << "usable again";
        if (stores) {
            // The picked bytes were a PNG and arrived as such, so the JPEG marker shows that the
            // conversion happened in the store and not in the row.
            EXPECT_TRUE(scene.store->imageData(kBackgroundScope)->starts_with("\xFF\xD8"))
                << "stored as the store's JPEG";
            EXPECT_EQ(scene.symbol(), QStringLiteral("photo.fill"));
        }
    }
}

TEST(WorkspaceBackgroundImageRowTest, ClosingThePickerWithoutAChoiceDoesNothing) {
    BackgroundRowScene scene;
    scene.openPicker();

    scene.picker().close();
    runtime::runUntilIdle();

    EXPECT_FALSE(scene.picker().presented());
    EXPECT_TRUE(scene.idle());
    EXPECT_TRUE(scene.selected.empty());
    EXPECT_EQ(scene.failures, 0);
    EXPECT_FALSE(scene.stored());
}

TEST(WorkspaceBackgroundImageRowTest, WhileImportingTheMenuStaysShutAndTheSpinnerShows) {
    BackgroundRowScene scene;
    scene.openPicker();
    // A held photo stays loading until `release`, which keeps the row in its importing state for
    // as long as the checks need.
    const auto photo = ScriptedPhoto::held();
    scene.picker().choose(photo);
    ASSERT_TRUE(runtime::runUntil([&] { return photo->loads() == 1 && scene.importing(); }));

    scene.click(kBackgroundRow);

    EXPECT_FALSE(scene.item(kBackgroundRow)->isEnabled());
    EXPECT_EQ(scene.shown(kBackgroundChoose), 0) << "the menu did not open";
    EXPECT_EQ(scene.shown(kBackgroundRow + QStringLiteral("-spinner")), 1);
    EXPECT_EQ(scene.shown(kBackgroundRow + QStringLiteral("-icon")), 0);
    scene.scope.snapshotEachLook(QStringLiteral("importing"));

    photo->release(backgroundRowPng());
    ASSERT_TRUE(runtime::runUntil([&] { return scene.stored() && scene.idle(); }));
    EXPECT_EQ(scene.selected.size(), 1U);
    EXPECT_EQ(scene.shown(kBackgroundRow + QStringLiteral("-spinner")), 0);
}

TEST(WorkspaceBackgroundImageRowTest, ARowHiddenDuringALoadCallsNothingForIt) {
    BackgroundRowScene scene;
    scene.openPicker();
    const auto photo = ScriptedPhoto::held();
    scene.picker().choose(photo);
    ASSERT_TRUE(runtime::runUntil([&] { return photo->loads() == 1 && scene.importing(); }));

    QQuickItem* row = scene.item(QStringLiteral("row"));
    // The row must be hidden, and the loop run, before the release; otherwise the photo would be
    // delivered as in the test above.
    row->setVisible(false);
    runtime::runUntilIdle();
    photo->release(backgroundRowPng());
    ASSERT_TRUE(runtime::runUntil([&] { return scene.idle(); }));
    // Showing the row again must not revive the dropped photo, so the checks come after this.
    row->setVisible(true);
    runtime::runUntilIdle();

    EXPECT_TRUE(scene.selected.empty());
    EXPECT_EQ(scene.failures, 0);
    EXPECT_FALSE(scene.stored());
    EXPECT_EQ(photo->loads(), 1) << "the dropped photo is not loaded again";
    EXPECT_TRUE(scene.idle());
}

TEST(WorkspaceBackgroundImageRowTest, AFailedRemovalIsReportedOnceAndTheNextOneRemoves) {
    BackgroundRowScene scene;
    // The remove item is in the menu only with an image, so one must be stored before the clicks.
    scene.storeImage();
    scene.removalFails = true;

    scene.click(kBackgroundRow);
    scene.click(kBackgroundRemove);

    // The count rises before the action throws, so the wait also asks for the import flag to be
    // clear before the failures are read.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.removals == 1 && !scene.importing(); }));
    EXPECT_EQ(scene.failures, 1);
    EXPECT_TRUE(scene.stored());
    EXPECT_TRUE(scene.item(kBackgroundRow)->isEnabled());

    scene.removalFails = false;
    scene.click(kBackgroundRow);
    scene.click(kBackgroundRemove);

    // The image survived the first attempt, so this cannot hold until the second removal has
    // really deleted it.
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.stored() && !scene.importing(); }));
    EXPECT_EQ(scene.removals, 2);
    EXPECT_EQ(scene.failures, 1);
    EXPECT_EQ(scene.symbol(), QStringLiteral("photo"));
}

}  // namespace
}  // namespace quorla::ui
