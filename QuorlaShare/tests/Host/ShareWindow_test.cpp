// The share tool's window as the program loads it, offscreen, over the set-up's outcomes.
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Host/ShareFlowModel.h"
#include "QuorlaShare/Host/ShareProgram.h"
#include "QuorlaShare/Host/ShareWindowModel.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "ShareStartServices.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UIKitText/Fonts/DynamicFontError.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::share {
namespace {

// Fixed English text: the tests expect it even with another language stored.
constexpr char kSetupFailure[] = "Couldn’t find tasks in this. Please try again.";

// The program's window over the start's surroundings.
class ShareWindowTest : public testing::ShareStartTest {
protected:
    // The base runs first, so whatever font runtime it set gives way to the program's own.
    void SetUp() override {
        ShareStartTest::SetUp();
        services.makeFontRuntime = shareFontRuntime;
    }
    // The window goes before the program whose objects its properties refer to, the order `main`
    // keeps too.
    void TearDown() override {
        engine.reset();
        program.reset();
        ShareStartTest::TearDown();
    }

    // Stores the display language in the group's preferences. Call it before `load`, which builds
    // the program that reads them.
    void storeLanguage(l10n::AppLocale language) {
        const std::filesystem::path container = *runtime::appGroupContainer(
            services.containersRoot, *runtime::appGroupIdentifier(services.bundle));
        std::filesystem::create_directories(container);
        shared_preferences::AppGroupPreferencesStore group(services.bundle,
                                                           services.containersRoot);
        group.set(QVariant(QString::fromStdString(
                      std::string(ui::DisplayLocalePreference::app(language).storedValue()))),
                  ui::DisplaySettingsKeys::locale);
    }

    // Builds the program and its window from command line arguments, much as `main` does. The
    // arguments have to parse, because the result is used without a check.
    void load(const std::vector<std::string>& arguments = {}) {
        program = std::make_unique<ShareProgram>(
            services, shareExtensionItems(parseShareCommandLine(arguments, {})->items));
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // QML takes initial properties when it creates the root object, so they have to be set
        // before the load.
        engine->setInitialProperties(program->windowProperties());
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Quorla/Share/ShareWindow.qml")));
        // A fatal assertion leaves just this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE,
        // or they would go on with a null window.
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().front());
        ASSERT_NE(window, nullptr);
        renderFrame();
    }

    // Walks the visual tree with a stack of its own and returns the first visible item of that
    // name, or null. An item inside a hidden parent counts as hidden, so a screen that is loaded
    // but not displayed is not found.
    [[nodiscard]] QQuickItem* shownItem(const QString& identifier) const {
        std::vector<QQuickItem*> pending{window->contentItem()};
        while (!pending.empty()) {
            QQuickItem* item = pending.back();
            pending.pop_back();
            if (item->objectName() == identifier && item->isVisible()) {
                return item;
            }
            for (QQuickItem* child : item->childItems()) {
                pending.push_back(child);
            }
        }
        return nullptr;
    }

    // Empty both for a missing item and for one without text; tests for absence therefore ask
    // `shownItem`.
    [[nodiscard]] QString shownText(const QString& identifier) const {
        const QQuickItem* item = shownItem(identifier);
        return item != nullptr ? item->property("text").toString() : QString();
    }

    void renderFrame() {
        // The spy is in place before the update is requested, so the frame cannot slip by unseen.
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        QTimer limit;
        limit.setSingleShot(true);
        // The timer also wakes the loop below. Waiting for events could otherwise block for good
        // in a window that draws nothing.
        limit.start(5000);
        while (swapped.isEmpty() && limit.isActive()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        ASSERT_FALSE(swapped.isEmpty()) << "the window rendered no frame";
    }

    // Waits for the picture to settle, checks that something is drawn and, on request, saves it.
    void snapshot(const QString& name) {
        renderFrame();
        // The chips grow to their titles on a spring: until two frames agree (a spinner never
        // does, so not forever).
        QImage picture = window->grabWindow();
        // Compares each frame with the one before. A still window stops after one round, and a
        // moving one after 60 with its last frame.
        for (int frame = 0; frame < 60; ++frame) {
            renderFrame();
            QImage next = window->grabWindow();
            const bool still = next == picture;
            picture = std::move(next);
            if (still) {
                break;
            }
        }
        // Looks for a pixel that differs from the top left one and stops at the first. A null
        // picture has no rows, so the flag stays true and the check below fails for it as well.
        bool oneColour = true;
        for (int y = 0; y < picture.height() && oneColour; ++y) {
            for (int x = 0; x < picture.width() && oneColour; ++x) {
                oneColour = picture.pixel(x, y) == picture.pixel(0, 0);
            }
        }
        EXPECT_FALSE(picture.isNull() || oneColour) << "nothing is drawn";
        // Pictures are written just when the variable names a folder. The name joins suite, test
        // and step, as in
        // "ShareWindowTest.ItemsWithNothingUsableEndTheShareAsUnsupported-unsupported-input.png".
        if (const QString out = qEnvironmentVariable("QUORLA_UI_SNAPSHOTS"); !out.isEmpty()) {
            // The leading colons are needed: inside this namespace a plain `testing` finds the
            // project's own.
            const ::testing::TestInfo* test =
                ::testing::UnitTest::GetInstance()->current_test_info();
            QDir().mkpath(out);
            EXPECT_TRUE(
                picture.save(QDir(out).filePath(QStringLiteral("%1.%2-%3.png")
                                                    .arg(QString::fromUtf8(test->test_suite_name()),
                                                         QString::fromUtf8(test->name()), name))));
        }
    }

    // Until the window shows `message`.
    [[nodiscard]] bool awaitMessage(const std::string& message) {
        // The item is looked up anew on each turn, because screens come and go while the loop
        // runs.
        return runtime::runUntil(
            [&] { return shownText("share-state-message").toStdString() == message; });
    }

    [[nodiscard]] bool awaitShown(const QString& identifier) {
        return runtime::runUntil([&] { return shownItem(identifier) != nullptr; });
    }

    // A press and release of the left button in the middle of the shown item.
    void click(const QString& identifier) {
        QQuickItem* item = shownItem(identifier);
        ASSERT_NE(item, nullptr) << identifier.toStdString();
        // The middle is computed in the item's own coordinates and then mapped to the window's: an
        // item of 100 by 40 is hit at its (50, 20), wherever it lies.
        QTest::mouseClick(
            window, Qt::LeftButton, Qt::NoModifier,
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Signed in as "u1" with its destinations, the text shared, online: the task screen shows.
    void loadTaskScreen(const std::vector<std::string>& arguments = {"--text", "Buy milk"}) {
        // User and destinations are stored before the load, so the start finds them at once.
        signIn("u1");
        putDestinations();
        ASSERT_NO_FATAL_FAILURE(load(arguments));
        // The start sets this callback when it begins to observe the network; calling it earlier
        // would call an empty function.
        ASSERT_TRUE(runtime::runUntil([this] { return static_cast<bool>(paths->report); }));
        paths->report(true);
        ASSERT_TRUE(awaitShown("share-task-screen"));
    }

    std::unique_ptr<ShareProgram> program;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Owned by the engine, so it dangles once the engine is reset.
    QQuickWindow* window = nullptr;
};

TEST_F(ShareWindowTest, WithoutGroupPreferencesOnlyTheFailureShowsAndItsCloseEndsTheRun) {
    // A regular file where the group folders should be.
    const std::filesystem::path file = folder.filePath("not-a-folder").toStdString();
    // No folder can be created below a regular file, so the group's preferences cannot be opened.
    std::ofstream(file) << "x";
    services.containersRoot = file;
    ASSERT_NO_FATAL_FAILURE(load());

    // The set-up failed before a session existed, so the window has just its failure screen.
    EXPECT_EQ(program->session(), nullptr);
    EXPECT_EQ(shownText("share-status-message").toStdString(), kSetupFailure);
    EXPECT_EQ(window->width(), 540);
    EXPECT_EQ(window->height(), 640);
    EXPECT_EQ(window->title(), "Make a task");
    snapshot("setup-failure");

    QSignalSpy finished(program.get(), &ShareProgram::finished);
    QQuickItem* close = shownItem("share-status-close");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(
        window, Qt::LeftButton, Qt::NoModifier,
        close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    // Counted right after the click, without running the loop: the close has to end the run at
    // once.
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ShareWindowTest, AFailingFontRuntimeShowsTheFailureInEnglishWhateverTheLanguage) {
    // The preferences can be read in this test, so the English text below does not come from a
    // missing language.
    storeLanguage(l10n::AppLocale::ja);
    // The return type is written out because a body that only throws would be deduced as void.
    services.makeFontRuntime =
        [](const runtime::BundleInfo&,
           const std::filesystem::path&) -> std::shared_ptr<uikit_text::DynamicFontRuntime> {
        throw uikit_text::DynamicFontError(uikit_text::DynamicFontError::Case::appGroupUnavailable);
    };
    ASSERT_NO_FATAL_FAILURE(load());

    EXPECT_EQ(program->session(), nullptr);
    EXPECT_EQ(shownText("share-status-message").toStdString(), kSetupFailure);
}

TEST_F(ShareWindowTest, WithoutTheApplicationsUserTheWindowAsksForASignInInTheDisplayLanguage) {
    // Nobody signs in here. The language is stored first, so the session starts with it.
    storeLanguage(l10n::AppLocale::ja);
    ASSERT_NO_FATAL_FAILURE(load({"--text", "Buy milk"}));

    // A missing user is no set-up failure: the session exists and gives the message itself.
    ASSERT_NE(program->session(), nullptr);
    EXPECT_EQ(program->session()->locale(), l10n::AppLocale::ja);
    EXPECT_EQ(window->title().toStdString(), l10n::AppShell::ShareTask::title(l10n::AppLocale::ja));
    // Awaited, since the start runs on after the window has loaded.
    ASSERT_TRUE(awaitMessage("先にクオルラでサインインしてから、もう一度共有してください。"));
    snapshot("sign-in-required");

    // The window manager's close runs the same close action: the session stops.
    QSignalSpy finished(program.get(), &ShareProgram::finished);
    window->close();
    EXPECT_EQ(finished.count(), 1);
    // The program still owns the session after the close, so its state can be read.
    EXPECT_TRUE(program->session()->stopped);
}

// Escape ends the share as the close button does, for a keyboard user.
TEST_F(ShareWindowTest, EscapeRunsTheCloseAction) {
    ASSERT_NO_FATAL_FAILURE(load({"--text", "Buy milk"}));
    ASSERT_NE(program->session(), nullptr);
    // Waits for the start to reach its end, so that Escape meets a settled screen.
    ASSERT_TRUE(awaitMessage("Sign in to Quorla first, then share again."));
    QSignalSpy finished(program.get(), &ShareProgram::finished);

    QTest::keyClick(window, Qt::Key_Escape);

    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(program->session()->stopped);
}

TEST_F(ShareWindowTest, ItemsWithNothingUsableEndTheShareAsUnsupported) {
    // Signed in, because without a user the share would end with the request to sign in instead.
    signIn("u1");
    ASSERT_NO_FATAL_FAILURE(load());

    ASSERT_TRUE(awaitMessage("This can’t be used. Share photos, a PDF, text, or a URL."));
    snapshot("unsupported-input");
}

TEST_F(ShareWindowTest, FewerImagesThanSharedEndTheShareWithTheirCount) {
    signIn("u1");
    putDestinations();
    server_->script({{"CreateTasksFromAI",
                      rpc::PeerBehaviour::answer(taskapp::v1::CreateTasksFromAIResponse{})}});
    ASSERT_NO_FATAL_FAILURE(load({"--text", "Buy milk"}));
    ShareSession& shared = *program->session();
    // The extraction needs a list and a connection, and each arrives on its own, so both are
    // awaited.
    ASSERT_TRUE(runtime::runUntil([&] { return shared.selectedListID().has_value(); }));
    paths->report(true);
    ASSERT_TRUE(runtime::runUntil([&] { return shared.online(); }));
    // Replaces the shared text with twelve images. The message expected below speaks of the first
    // 10, so two of them are left out.
    shared.setInput(ShareAIInput{
        .input = rpc_contract::AIExtractionImages{std::vector<std::string>(12, "jpeg"), {}},
        .mode = app_logic::AIExtractionMode::photo,
        .sourceCount = 12});
    shared.beginExtraction([] {});

    ASSERT_TRUE(
        awaitMessage("Only the first 10 photos were sent to fit this month’s remaining uses."));
    snapshot("images-reduced");
    // The message can show before the request arrives, so the test waits for the call before it
    // tears the server down.
    ASSERT_TRUE(server_->awaitCalls(1));
}

TEST_F(ShareWindowTest, TheTaskScreenShowsTheShareAndAddPressedTwiceCreatesOneTaskAndEndsTheRun) {
    // The script is in place before the program can send anything.
    server_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
    ASSERT_NO_FATAL_FAILURE(loadTaskScreen());

    EXPECT_EQ(shownText("share-task-title"), "Buy milk");
    const ui::ShareTaskScreenModel& screen = *program->window().flow()->taskScreen();
    EXPECT_EQ(screen.workspaceName(), "Team wP");
    EXPECT_EQ(screen.listName(), "Inbox");
    EXPECT_NE(shownItem("share-mode-ai"), nullptr);
    snapshot("task");

    QSignalSpy finished(program.get(), &ShareProgram::finished);
    // The second press follows without waiting for the first add to finish. `addTask` refuses to
    // start while one is running, so a single task is created.
    ASSERT_NO_FATAL_FAILURE(click("share-task-add"));
    ASSERT_NO_FATAL_FAILURE(click("share-task-add"));
    ASSERT_TRUE(runtime::runUntil([&] { return !finished.isEmpty(); }));
    // Lets a stray second request or signal arrive before the counts are taken; without this the
    // test could pass too early.
    runtime::runUntilIdle();

    EXPECT_EQ(finished.count(), 1);
    const std::vector<rpc::PeerCall> calls = server_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].path, "/taskapp.v1.TaskAppService/PushTaskMutations");
    taskapp::v1::PushTaskMutationsRequest pushed;
    // The request is decoded from the bytes the server received, so the checks cover what was
    // really sent.
    ASSERT_TRUE(pushed.ParseFromString(calls[0].request));
    ASSERT_EQ(pushed.mutations_size(), 1);
    EXPECT_EQ(pushed.mutations(0).create_task().title(), "Buy milk");
    EXPECT_EQ(pushed.mutations(0).create_task().origin(), taskapp::v1::TASK_CREATION_ORIGIN_SHARE);
}

TEST_F(ShareWindowTest, OfflineShowsItsStatusWithoutThePickerAndThePreviousScreenReturns) {
    ASSERT_NO_FATAL_FAILURE(loadTaskScreen());

    // The connection drops after the screen was shown, so there is a screen to come back to.
    paths->report(false);
    ASSERT_TRUE(awaitMessage("Connect to the internet to create tasks from shared content."));
    EXPECT_EQ(shownText("share-state-title"), "Make a task");
    EXPECT_EQ(shownItem("share-mode-ai"), nullptr);
    EXPECT_EQ(shownItem("share-task-screen"), nullptr);
    snapshot("offline");

    paths->report(true);
    ASSERT_TRUE(awaitShown("share-task-screen"));
    EXPECT_EQ(shownText("share-task-title"), "Buy milk");
    // Going offline and back sends nothing by itself.
    EXPECT_TRUE(server_->takeCalls().empty());
}

TEST_F(ShareWindowTest, BeforeTheDestinationsItPreparesThenEachModeShowsItsScreenUntilAStatus) {
    signIn("u1");
    // The destinations are left out on purpose: the items load, but the window has nowhere to put
    // a task and keeps preparing.
    ASSERT_NO_FATAL_FAILURE(load({"--text", "Buy milk"}));
    ShareSession& shared = *program->session();
    ASSERT_TRUE(runtime::runUntil([&] { return shared.sharedInput().has_value(); }));
    ASSERT_FALSE(shared.destinations().has_value());
    EXPECT_NE(shownItem("share-preparing"), nullptr);
    EXPECT_EQ(shownText("share-preparing-title"), "Make a task");
    EXPECT_NE(shownItem("share-close"), nullptr);
    snapshot("preparing");

    // Stored while the program runs, so the screen has to appear through the observer and not
    // through the first load.
    putDestinations();
    paths->report(true);
    ASSERT_TRUE(awaitShown("share-task-screen"));
    ASSERT_NO_FATAL_FAILURE(click("share-mode-ai"));
    ASSERT_TRUE(awaitShown("share-extraction-workspace"));
    EXPECT_EQ(shared.mode(), app_logic::ShareTaskMode::ai);
    EXPECT_NE(shownItem("share-mode-task"), nullptr);
    snapshot("ai-destination");

    // A terminal message takes the place of either screen, its title the mode's.
    shared.setTerminalMessage("The connection dropped.");
    ASSERT_TRUE(awaitMessage("The connection dropped."));
    EXPECT_EQ(shownText("share-state-title"), "Create tasks with AI");
    EXPECT_EQ(shownItem("share-mode-task"), nullptr);
    snapshot("status");
    // Changing the mode under a message changes the title alone; the message stays and the task
    // screen does not return.
    shared.selectMode(app_logic::ShareTaskMode::task);
    ASSERT_TRUE(
        runtime::runUntil([this] { return shownText("share-state-title") == "Make a task"; }));
    EXPECT_EQ(shownText("share-state-message"), "The connection dropped.");
    EXPECT_EQ(shownItem("share-task-screen"), nullptr);
}

TEST_F(ShareWindowTest, ASharedLinkNeverShowsTheModePicker) {
    // The task screen is up when these checks run, so the missing picker is not just one that has
    // yet to load.
    ASSERT_NO_FATAL_FAILURE(loadTaskScreen({"--url", "https://example.com/a"}));
    EXPECT_EQ(shownItem("share-mode-ai"), nullptr);
    EXPECT_EQ(shownItem("share-mode-task"), nullptr);
}

TEST_F(ShareWindowTest, AnotherWorkspaceChosenOnTheScreenReconcilesItsListOnce) {
    using firebase_adapters::testing::peerFields;
    signIn("u1");
    peer_->putDocument("users/u1",
                       peerFields(firebase_adapters::testing::userBody("u1", {"wP", "wS"}, "wP")));
    // Each workspace gets one list of its own, p1 and s1, so the selected list tells which
    // workspace is in use.
    for (const auto& [workspace, list, name] :
         {std::tuple{"wP", "p1", "Inbox"}, std::tuple{"wS", "s1", "Errands"}}) {
        peer_->putDocument(std::string("workspaces/") + workspace,
                           peerFields(firebase_adapters::testing::workspaceBody(
                               firebase_adapters::testing::sharedWorkspace(workspace, {"u1"}))));
        peer_->putDocument(std::string("workspaces/") + workspace + "/lists/" + list,
                           peerFields(firebase_adapters::testing::listBody(
                               firebase_adapters::testing::listOf(workspace, list, name))));
    }
    ASSERT_NO_FATAL_FAILURE(load({"--text", "Buy milk"}));
    ShareSession& shared = *program->session();
    // The workspaces can arrive one after the other, so having destinations at all is not enough.
    ASSERT_TRUE(runtime::runUntil([&] {
        return shared.destinations().has_value() && shared.destinations()->workspaces.size() == 2;
    }));
    paths->report(true);
    ASSERT_TRUE(awaitShown("share-task-screen"));
    app_logic::AIExtractionDraft draft = shared.draft();
    // The assignee serves as a marker: it survives as long as nothing reconciles the draft and is
    // gone once something does.
    draft.assigneeUserIds = {domain::UserId{"u1"}};
    shared.setDraft(draft);
    // Attached after the draft is set, so that changes made during the set-up are not counted.
    QSignalSpy reconciled(&shared, &ShareSession::draftWorkspaceIDChanged);
    runtime::runUntilIdle();
    // Showing the screen reconciles nothing.
    EXPECT_EQ(reconciled.count(), 0);
    EXPECT_EQ(shared.draft().assigneeUserIds.size(), 1U);

    // What the workspace picker does with the chosen workspace.
    program->window().flow()->taskScreen()->chooseWorkspace(QStringLiteral("wS"));
    runtime::runUntilIdle();

    // One choice gives one signal. The list moves from p1 to s1, and the assignee of the old
    // workspace is dropped.
    EXPECT_EQ(reconciled.count(), 1);
    EXPECT_EQ(shared.selectedListID(), domain::ListId{"s1"});
    EXPECT_TRUE(shared.draft().assigneeUserIds.empty());
}

TEST_F(ShareWindowTest, ARefusedAddShowsItsNoticeOverTheTaskScreenWithTheDraftAsEdited) {
    taskapp::v1::PushTaskMutationsResponse refusal;
    auto* result = refusal.add_results();
    // The same id as the scripted OP-CREATE below, except for its case.
    result->set_local_operation_id("op-create");
    result->mutable_rejected()->set_reason(
        taskapp::v1::MUTATION_REJECTION_REASON_TASK_TITLE_REQUIRED);
    result->mutable_rejected()->set_message("Title not allowed");
    server_->script({{"PushTaskMutations", rpc::PeerBehaviour::answer(refusal)}});
    ASSERT_NO_FATAL_FAILURE(loadTaskScreen());
    ShareSession& shared = *program->session();
    // Replaced before the press, because `addTask` hands the generator to the writer it builds.
    // The two ids are drawn from the script in order.
    shared.uuids = std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(
        std::deque<std::string>{"TASK-A", "OP-CREATE"});
    // An edited title differs from the shared "Buy milk", so the check below can tell a kept draft
    // from a reset one.
    program->window().flow()->taskScreen()->writeTitle(QStringLiteral("Buy oat milk"));

    ASSERT_NO_FATAL_FAILURE(click("share-task-add"));
    ASSERT_TRUE(awaitShown("app-shell-task-list-notice"));

    // The rejection's own message appears, not the general text of a failed create.
    EXPECT_EQ(shared.notices().activeNotice()->message, "Title not allowed");
    EXPECT_NE(shownItem("share-task-screen"), nullptr);
    EXPECT_EQ(shownText("share-task-title"), "Buy oat milk");
    // The flag is cleared after a refusal, so the user can correct the title and add again.
    EXPECT_FALSE(shared.addingTask());
    // Once the notice has slid in under the window's top edge.
    ASSERT_TRUE(runtime::runUntil([this] {
        // The item counts as shown while it is still above the edge, so its position is checked
        // before the picture is taken.
        const QQuickItem* notice = shownItem("app-shell-task-list-notice");
        return notice != nullptr && notice->mapToScene(QPointF(0, 0)).y() > 0;
    }));
    snapshot("notice");
}

}  // namespace
}  // namespace quorla::share
