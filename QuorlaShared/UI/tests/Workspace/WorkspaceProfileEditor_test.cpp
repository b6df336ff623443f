/*
 * Drives the workspace profile editor with simulated clicks, keys and pastes in a QML window, and
 * checks the results in the sharing store, in the scripted services behind it and on screen. State
 * flows from the store through the binding into the editor's properties, and edits return through
 * the editor's write signals and action callbacks. The photo picker, the attempt storage and the
 * remote answer only when a test tells them to, so a test can stop halfway through a save or a
 * photo load. The tests build a new scene for each case, so no draft or call count carries over.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Environment/Env.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Workspace/WorkspaceInvitationProfileConfiguration.h"
#include "UI/Workspace/WorkspaceProfileActions.h"
#include "UI/Workspace/WorkspaceProfileStoreBinding.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Workspace/ScriptedPhotoPicker.h"

namespace quorla::ui {
namespace {

using app_composition::testing::WorkspaceSharingStoreHarness;
using testing::ScriptedPhoto;
using testing::ScriptedPhotoPicker;

// The tests find items by these identifiers alone. A check that nothing is shown also holds for an
// identifier no item carries, so a rename in the editor has to be followed here or such checks
// stop proving anything.
const QString kEditorDisplayName = QStringLiteral("app-shell-workspace-profile-display-name");
const QString kEditorCounter = QStringLiteral("app-shell-workspace-profile-display-name-counter");
const QString kEditorNameError = QStringLiteral("app-shell-workspace-profile-display-name-error");
const QString kEditorSave = QStringLiteral("app-shell-workspace-profile-save");
const QString kEditorImageMode = QStringLiteral("app-shell-workspace-profile-image-avatar");
const QString kEditorHeaderTitle =
    QStringLiteral("app-shell-workspace-settings-invite-profile-title");
const QString kEditorDescription =
    QStringLiteral("app-shell-workspace-settings-invite-profile-description");
const QString kEditorWorkspaceName = QStringLiteral("app-shell-workspace-name");
const QString kEditorMoreEmoji = QStringLiteral("app-shell-workspace-profile-more-emoji");

// Encodes a one-colour picture in memory: the buffer writes straight into `bytes`, so saving the
// image fills the returned array. Tests keep the result and compare against that same array, which
// makes the check one of exact bytes and not of equal pixels.
QByteArray profileEditorPng() {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor(220, 90, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The host's callbacks as the binding makes them over the store, each call counted first;
// `allowPick` false answers no without asking the store.
struct ProfileEditorCalls {
    int picks = 0;
    int failures = 0;
    std::vector<QByteArray> images;
    bool allowPick = true;

    // The wrapped callbacks hold `this`, so this struct must stay where it is and outlive the
    // editor that calls them. The store's actions are captured by value because the argument may
    // be a temporary, as it is in the scene's constructor. Emoji choices and saves pass through
    // uncounted.
    [[nodiscard]] WorkspaceProfileActions around(const WorkspaceProfileActions& store) {
        return WorkspaceProfileActions(
            store.onEmojiAvatar, store.onEmoji,
            [this, store] {
                ++picks;
                // The count goes up before this test, so a refused pick is still counted. With
                // `allowPick` false the short circuit skips the store, which therefore never
                // starts a selection.
                return allowPick && store.pickImage();
            },
            [this, store](const QByteArray& bytes) {
                images.push_back(bytes);
                store.onImageSelected(bytes);
            },
            [this, store] {
                ++failures;
                store.onImageLoadFailed();
            },
            store.onSave);
    }
};

// An invitation configuration over a held workspace name; `required` false is the existing name.
struct ProfileEditorInvitation {
    bool required = false;
    bool needsProfile = true;
    QString name{};
    std::optional<QString> error{};

    // The write callback holds `this`, so the struct must outlive the scene it is given to and
    // must not be moved meanwhile. Text typed in the editor then lands in `name`, where the test
    // can read it.
    [[nodiscard]] QVariant value() {
        WorkspaceInvitationProfileConfiguration::NameInput input;
        // Without this branch `input.required` keeps its default, which is how the configuration
        // says that the workspace already has a name and needs no field for it.
        if (required) {
            input.required = WorkspaceInvitationProfileConfiguration::NameInput::Required{
                name, error, [this](const QString& text) { name = text; }};
        }
        return QVariant::fromValue(
            WorkspaceInvitationProfileConfiguration(std::move(input), needsProfile, false));
    }
};

// The editor in a sheet header host, bound to a real sharing store through the binding, with the
// scripted photo picker.
class ProfileEditorScene {
public:
    // Prepares the store and the locale before the window is shown, so the editor starts with the
    // three-letter name Kai and English texts. The counter's first value, the three backspaces in
    // the faulty name test and the literal messages all rest on this.
    explicit ProfileEditorScene(bool showSave = true, QVariant invitation = QVariant(),
                                int height = 720) {
        harness.store->changeDisplayName("Kai");
        binding.setLocale(l10n::AppLocale::en);
        // These become properties of the window's root object, and the QML below reads them as
        // `root.binding`, `root.actions` and so on. A name changed here must change there too.
        QVariantMap properties{
            {QStringLiteral("binding"), QVariant::fromValue(static_cast<QObject*>(&binding))},
            {QStringLiteral("actions"), QVariant::fromValue(calls.around(binding.actions()))},
            {QStringLiteral("showSave"), showSave},
            {QStringLiteral("invitation"), invitation}};
        // The picker's declaration comes first in the QML text and gives it the name that
        // `photoPicker: picker` refers to. The editor doesn't write to the binding's properties
        // itself: the two `Written` handlers at the end carry the name and the selection flag
        // back.
        scope.show(
            ScriptedPhotoPicker::declaration(QStringLiteral("picker")) +
                QStringLiteral(
                    "SheetHeaderHost { anchors.fill: parent\n"
                    "  WorkspaceProfileEditor { objectName: \"editor\"; anchors.fill: parent\n"
                    "    displayName: root.binding.displayName\n"
                    "    imageSelectionInProgress: root.binding.imageSelectionInProgress\n"
                    "    avatar: root.binding.avatar; imageSelected: root.binding.imageSelected\n"
                    "    emoji: root.binding.emoji; emojiCandidates: root.binding.emojiCandidates\n"
                    "    busy: root.binding.busy; saveDisabled: root.binding.saveDisabled\n"
                    "    displayNameError: root.binding.displayNameError\n"
                    "    draftImageData: root.binding.draftImageData\n"
                    "    actions: root.actions; showSave: root.showSave\n"
                    "    invitation: root.invitation; photoPicker: picker\n"
                    "    onDisplayNameWritten: text => root.binding.writeDisplayName(text)\n"
                    "    onImageSelectionInProgressWritten: inProgress =>\n"
                    "      root.binding.writeImageSelectionInProgress(inProgress) } }"),
            properties, 480, height);
        // Lets the work queued by showing the window finish, so a test's first check sees a
        // settled editor.
        runtime::runUntilIdle();
    }

    [[nodiscard]] app_composition::WorkspaceSharingStore& store() const { return *harness.store; }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.item(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope.window(), identifier);
    }
    // A missing item gives an empty string instead of a crash, so a comparison with the expected
    // text fails with a readable message.
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found != nullptr ? found->property("text").toString() : QString();
    }
    void click(const QString& identifier) {
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    void setInvitation(const QVariant& invitation) {
        scope.window().root()->setProperty("invitation", invitation);
        runtime::runUntilIdle();
    }
    // Looks the environment up from the editor item, so a phase or share anchor set on it is the
    // one in force where the editor stands.
    [[nodiscard]] Env* environment() const { return Env::of(item(QStringLiteral("editor"))); }
    // The answers a profile save waits for before it is sent: no stored attempt, then its record.
    void answerAttempts() {
        harness.attempts->loads.answer(std::nullopt);
        harness.attempts->saves.answer();
        runtime::runUntilIdle();
    }

    [[nodiscard]] ScriptedPhotoPicker picker() const { return ScriptedPhotoPicker(scope.window()); }

    // The order of these members matters. The binding refers to the harness's store, so the
    // harness must be built first. Destruction runs in reverse: the window with the editor goes
    // first, then the counters its callbacks point to, then the binding and at last the store.
    WorkspaceSharingStoreHarness harness;
    WorkspaceProfileStoreBinding binding{*harness.store};
    ProfileEditorCalls calls;
    testing::DisplayScopeWindow scope;
};

// Follows one draft all the way: typed text and a clicked emoji reach the store at once, while the
// remote gets them only after the save and both attempt answers.
TEST(WorkspaceProfileEditorTest, EditsReachTheStoreAndASaveSendsTheDraftProfile) {
    ProfileEditorScene scene;
    EXPECT_EQ(scene.text(kEditorCounter), QStringLiteral("3/50"));
    testing::clickIdentified(scene.scope.window(), kEditorDisplayName);
    // The text lands after the existing name, so 3 characters plus 4, the blank included, give the
    // 7 that the counter shows.
    scene.scope.window().typeText(QStringLiteral(" Lee"));
    EXPECT_EQ(scene.store().displayName(), QStringLiteral("Kai Lee"));
    EXPECT_EQ(scene.text(kEditorCounter), QStringLiteral("7/50"));
    // The emoji comes from the harness's own drawn list, and the option's identifier is built from
    // it, so the test clicks a button that the grid really offers.
    const std::string fox = WorkspaceSharingStoreHarness::drawnEmoji(3);
    scene.click(QString::fromStdString(AppShellIdentifiers::workspaceProfileEmojiOption(fox)));
    EXPECT_EQ(scene.store().emoji(), QString::fromStdString(fox));

    scene.click(kEditorSave);
    // The save starts by loading a stored attempt and waits there. The load must have been asked
    // for before it can be answered, so a timeout ends the test here.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.harness.attempts->loads.count() == 1; }));
    scene.answerAttempts();

    using Source = app_logic::WorkspaceProfileUpdateSource;
    const Source expected{Source::NewProfile{
        {.avatar = {app_logic::EditableMembershipAvatar::Emoji{fox}}, .displayName = "Kai Lee"}}};
    // Stops the test unless exactly one update was sent, since the next line reads the first call.
    // The update is the third value recorded for that call.
    ASSERT_EQ(scene.harness.remote->profileUpdate.count(), 1U);
    EXPECT_EQ(std::get<2>(scene.harness.remote->profileUpdate.calls()[0]), expected);
}

// The store refuses a bad name only when a save is tried; until then the text is taken as it is.
// The two cases are one letter over the maximum of 50 and no text at all.
TEST(WorkspaceProfileEditorTest, AFaultyNameShowsTheStoresMessageKeepsTheTextAndSendsNothing) {
    struct Case {
        const char* name;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {"51 letters", QString(51, u'k'),
         QStringLiteral("Display names can be up to 50 characters.")},
        {"empty", QString(), QStringLiteral("Enter a display name.")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ProfileEditorScene scene;
        testing::clickIdentified(scene.scope.window(), kEditorDisplayName);
        // The click may put the caret anywhere in the text. Moving it to the end makes the three
        // backspaces remove exactly Kai.
        scene.scope.window().pressKey(Qt::Key_End);
        for (int erased = 0; erased < 3; ++erased) {
            scene.scope.window().pressKey(Qt::Key_Backspace);
        }
        scene.scope.window().paste(each.typed);
        // The faulty text must be in the store before the save. Otherwise the save would send a
        // good name and the checks below would be about something else.
        ASSERT_EQ(scene.store().displayName(), each.typed);
        // No message yet: typing a faulty name is not enough to show one.
        EXPECT_EQ(scene.shown(kEditorNameError), 0);

        scene.click(kEditorSave);

        ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kEditorNameError) == 1; }));
        EXPECT_EQ(scene.text(kEditorNameError), each.message);
        EXPECT_EQ(scene.store().displayName(), each.typed);
        EXPECT_EQ(scene.item(kEditorDisplayName)->property("text").toString(), each.typed)
            << "nothing is cut";
        // The refusal comes before the first step of a save, so not even the stored attempt is
        // looked up.
        EXPECT_EQ(scene.harness.attempts->callCount(), 0U);
        EXPECT_EQ(scene.harness.remote->profileUpdate.count(), 0U);
        if (each.typed.size() == 51) {
            // The counter goes past its maximum instead of stopping at it, so 51 letters read
            // 51/50.
            EXPECT_EQ(scene.text(kEditorCounter), QStringLiteral("51/50"));
            scene.scope.snapshotEachLook(QStringLiteral("name-too-long"));
        }
    }
}

// Bytes that are no picture, an empty file and a read error all end the same way: one failure and
// no image. The image callback runs only for bytes that can be read as a picture.
TEST(WorkspaceProfileEditorTest, AChosenPhotoIsHandedOverOnlyWhenItsBytesArePicture) {
    const QByteArray png = profileEditorPng();
    struct Case {
        const char* name;
        // Held by the case as well as handed to the picker, so its load count can still be read
        // after the editor has let go of the photo.
        std::shared_ptr<ScriptedPhoto> photo;
        std::vector<QByteArray> images;
        int failures;
    };
    const Case cases[] = {
        {"a png", ScriptedPhoto::given(png), {png}, 0},
        {"bytes that are no picture", ScriptedPhoto::given("not an image"), {}, 1},
        {"an empty file", ScriptedPhoto::empty(), {}, 1},
        {"a read error", ScriptedPhoto::failing(), {}, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ProfileEditorScene scene;
        scene.click(kEditorImageMode);
        ASSERT_TRUE(scene.picker().presented());
        EXPECT_TRUE(scene.store().imageSelectionInProgress());

        scene.picker().choose(each.photo);

        // The photo loads asynchronously. The flag falls when the load has ended, well or badly,
        // so the lists and counts are read only after this.
        ASSERT_TRUE(runtime::runUntil([&] { return !scene.store().imageSelectionInProgress(); }));
        EXPECT_EQ(scene.calls.images, each.images) << "the bytes unchanged";
        EXPECT_EQ(scene.calls.failures, each.failures);
        // A failed read isn't tried again.
        EXPECT_EQ(each.photo->loads(), 1);
        EXPECT_FALSE(scene.picker().presented());
        // Whatever the load gave, the editor's model no longer holds the chosen photo afterwards.
        EXPECT_EQ(scene.item(QStringLiteral("editor"))
                      ->property("editorModel")
                      .value<QObject*>()
                      ->property("selectedPhoto")
                      .value<PhotoPickerItem>()
                      .present(),
                  false);
        if (!each.images.empty()) {
            // Seen from the far end: the counting callback passes the bytes on, and the store
            // keeps them unchanged as its draft.
            EXPECT_EQ(scene.store().draftImageData(), std::optional<QByteArray>(png));
        }
    }
}

TEST(WorkspaceProfileEditorTest, ThePickerOpensOnlyWhenAllowedAndClosingItEndsTheSelection) {
    ProfileEditorScene scene;
    scene.calls.allowPick = false;
    scene.click(kEditorImageMode);
    // The editor did ask, and the answer no kept both the picker and the selection flag from being
    // set.
    EXPECT_EQ(scene.calls.picks, 1);
    EXPECT_FALSE(scene.picker().presented());
    EXPECT_FALSE(scene.store().imageSelectionInProgress());

    scene.calls.allowPick = true;
    scene.click(kEditorImageMode);
    ASSERT_TRUE(scene.picker().presented());
    EXPECT_TRUE(scene.store().imageSelectionInProgress());
    EXPECT_FALSE(scene.item(kEditorSave)->isEnabled()) << "no save while picking";

    // Closing without a choice ends the selection but isn't a failure, so the failure count stays
    // at 0.
    scene.picker().close();
    runtime::runUntilIdle();

    EXPECT_FALSE(scene.store().imageSelectionInProgress());
    EXPECT_FALSE(scene.picker().presented());
    EXPECT_EQ(scene.calls.failures, 0);
}

// Interrupts a photo load halfway. Going to the background or hiding the editor must end the
// selection, and the bytes that arrive later must be ignored.
TEST(WorkspaceProfileEditorTest, AHeldLoadKeepsTheSelectionAndTheBackgroundOrHidingDropsIt) {
    const QByteArray png = profileEditorPng();
    enum class Interruption { none, background, hidden };
    for (const Interruption interruption :
         {Interruption::none, Interruption::background, Interruption::hidden}) {
        SCOPED_TRACE(static_cast<int>(interruption));
        ProfileEditorScene scene;
        // Inactive is set before the pick, and the selection still runs through it: this phase
        // alone is no interruption, only the background is.
        scene.environment()->setScenePhase(app_logic::AppLifecyclePhase::inactive);
        scene.click(kEditorImageMode);
        // This photo's load starts but gives nothing until `release`, which leaves time to
        // interrupt it.
        const auto photo = ScriptedPhoto::held();
        scene.picker().choose(photo);
        // Makes sure the load is under way first, so the interruption hits a running load and not
        // one that has yet to start.
        ASSERT_TRUE(runtime::runUntil([&] { return photo->loads() == 1; }));
        EXPECT_TRUE(scene.store().imageSelectionInProgress()) << "until the load ends";
        EXPECT_FALSE(scene.picker().presented());

        if (interruption == Interruption::background) {
            scene.environment()->setScenePhase(app_logic::AppLifecyclePhase::background);
        } else if (interruption == Interruption::hidden) {
            scene.item(QStringLiteral("editor"))->setVisible(false);
        }
        // Read without running the event loop in between, so the flag has to fall during the phase
        // change or the hiding itself.
        EXPECT_EQ(scene.store().imageSelectionInProgress(), interruption == Interruption::none)
            << "an interruption ends the selection at once";
        // Released in the interrupted runs too. A result that comes too late must neither hand
        // over an image nor count as a failure, so only the run without interruption ends with 1
        // image.
        photo->release(png);
        runtime::runUntilIdle();

        EXPECT_FALSE(scene.store().imageSelectionInProgress());
        EXPECT_EQ(scene.calls.images.size(), interruption == Interruption::none ? 1U : 0U);
        EXPECT_EQ(scene.calls.failures, 0);
    }
}

TEST(WorkspaceProfileEditorTest, EachVariantShowsItsHeaderSectionsAndSaveButton) {
    // An empty `header` or `save` means that the item isn't shown at all. `description` is true
    // wherever an invitation needs a profile, whether the text stands under the header or over the
    // profile sections.
    struct Case {
        const char* name;
        std::optional<ProfileEditorInvitation> invitation;
        bool showSave;
        QString heading;
        QString header;
        bool description;
        bool nameSection;
        bool profile;
        QString save;
    };
    const QString invite = QStringLiteral("Invite to this workspace");
    const QString submit = QStringLiteral("Set up and invite");
    // An invitation brings its own button whatever `showSave` says: the profile for the invitation
    // has it false and still shows Set up and invite. Without an invitation, `showSave` alone
    // decides.
    const Case cases[] = {
        {"profile", std::nullopt, true, QStringLiteral("Edit your profile"), QString(), false,
         false, true, QStringLiteral("Save profile")},
        {"profile without save", std::nullopt, false, QStringLiteral("Edit your profile"),
         QString(), false, false, true, QString()},
        {"name first", ProfileEditorInvitation{.required = true, .needsProfile = false}, true,
         invite, QStringLiteral("First, name your workspace"), false, true, false, submit},
        {"name first, then the profile",
         ProfileEditorInvitation{.required = true, .needsProfile = true}, true, invite,
         QStringLiteral("First, name your workspace"), true, true, true, submit},
        {"profile for the invitation",
         ProfileEditorInvitation{.required = false, .needsProfile = true}, false, invite,
         QStringLiteral("Choose how others will see you"), true, false, true, submit},
        {"invitation alone", ProfileEditorInvitation{.required = false, .needsProfile = false},
         true, invite, invite, false, false, false, submit},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A copy, since the cases are const and `value` is not. It is declared before the scene so
        // that it outlives it, as the configuration's callback points into it.
        std::optional<ProfileEditorInvitation> invitation = each.invitation;
        ProfileEditorScene scene(each.showSave, invitation ? invitation->value() : QVariant());
        QQuickItem* editor = scene.item(QStringLiteral("editor"));
        EXPECT_EQ(editor->property("navigationTitle").toString(), each.heading);
        EXPECT_EQ(scene.shown(kEditorHeaderTitle), each.header.isEmpty() ? 0 : 1);
        if (!each.header.isEmpty()) {
            EXPECT_EQ(scene.text(kEditorHeaderTitle), each.header);
        }
        EXPECT_EQ(scene.shown(kEditorDescription), each.description ? 1 : 0);
        EXPECT_EQ(scene.shown(kEditorWorkspaceName), each.nameSection ? 1 : 0);
        EXPECT_EQ(scene.shown(kEditorDisplayName), each.profile ? 1 : 0);
        EXPECT_EQ(scene.shown(kEditorMoreEmoji), each.profile ? 1 : 0);
        EXPECT_EQ(scene.shown(kEditorSave), each.save.isEmpty() ? 0 : 1);
        if (!each.save.isEmpty()) {
            EXPECT_EQ(scene.text(kEditorSave), each.save);
        }
        if (each.invitation) {
            // The case name becomes the snapshot name: "name first, then the profile" turns into
            // name-first-then-the-profile.
            scene.scope.snapshotEachLook(
                QString::fromLatin1(each.name).replace(u' ', u'-').remove(u','));
        }
    }
}

// One press does two things: it sets where a share sheet would point and it starts the save. Both
// runs keep `showSave` false, so the button pressed is the invitation's own.
TEST(WorkspaceProfileEditorTest, TheInvitationButtonPointsTheShareAnchorAndSavesThroughTheName) {
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required);
        ProfileEditorInvitation invitation{
            .required = required, .needsProfile = true, .name = QStringLiteral("Family")};
        ProfileEditorScene scene(false, invitation.value());
        UIPresentationAnchor share;
        scene.environment()->setActivityShareAnchor(&share);
        if (required) {
            testing::clickIdentified(scene.scope.window(), kEditorWorkspaceName);
            scene.scope.window().typeText(QStringLiteral(" Home"));
            // The typed text goes to the invitation's callback and not to the sharing store's
            // display name.
            EXPECT_EQ(invitation.name, QStringLiteral("Family Home"));
        }

        scene.click(kEditorSave);

        QQuickItem* button = scene.item(kEditorSave);
        ASSERT_NE(share.view(), nullptr);
        EXPECT_EQ(share.view()->parentItem(), button) << "the button's own anchor view";
        // The anchor covers the whole button, measured in the window's coordinates.
        EXPECT_EQ(share.windowRect(),
                  button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
        ASSERT_TRUE(runtime::runUntil([&] { return scene.harness.attempts->loads.count() == 1; }))
            << "one save per press";
        // Nothing answers the load, so the store stays busy after the press.
        EXPECT_TRUE(scene.store().busy());
    }
}

TEST(WorkspaceProfileEditorTest, WhileBusyTheButtonKeepsItsSizeShowsProgressAndEverythingWaits) {
    ProfileEditorInvitation invitation{.required = false, .needsProfile = true};
    ProfileEditorScene scene(false, invitation.value());
    QQuickItem* button = scene.item(kEditorSave);
    // Taken before the save, as the size to compare with once the spinner has replaced the text.
    const QSizeF size = button->size();
    auto* content = button->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    // The next two lines pick the label and the spinner by position, so any other number of
    // children stops the test here.
    ASSERT_EQ(content->childItems().size(), 2);
    QQuickItem* label = content->childItems().at(0);
    QQuickItem* spinner = content->childItems().at(1);
    EXPECT_FALSE(spinner->isVisible());

    scene.click(kEditorSave);
    // The attempt load is left unanswered, which keeps the store busy for all the checks that
    // follow.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.store().busy(); }));
    runtime::runUntilIdle();

    EXPECT_EQ(button->size(), size);
    // The label turns transparent instead of invisible. In a Qt Quick layout a transparent item
    // keeps its place, while an invisible one gives it up and could shrink the button.
    EXPECT_EQ(label->opacity(), 0);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_FALSE(button->isEnabled());
    // `isEnabled` also counts disabled parents, so this holds whether the field or a section
    // around it is switched off.
    EXPECT_FALSE(scene.item(kEditorDisplayName)->isEnabled());
    EXPECT_FALSE(scene.item(kEditorImageMode)->isEnabled());
    for (QQuickItem* option : {scene.item(kEditorMoreEmoji)}) {
        EXPECT_FALSE(option->isEnabled());
    }
    scene.scope.snapshotEachLook(QStringLiteral("busy"));
}

}  // namespace
}  // namespace quorla::ui
