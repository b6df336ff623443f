/*
 * Drives the composer, its input chips and its placement in a test window with simulated clicks,
 * keys and pastes, then reads the items and the owner's records. In the composer tests the owner
 * holds the text and the focus flag: the model calls back, the owner stores the value and pushes
 * fresh inputs, and the view follows. The chip and placement tests load one QML type alone and
 * feed it through root properties or text placed in the QML. Focus, layout and animation can
 * settle after the call that starts them, so tests run the event loop or render a frame before
 * reading such results.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIMetrics.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/TaskList/TaskListComposerModel.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskList/TaskInputChipSettling.h"

namespace quorla::ui {
namespace {

// The owner passes the input and create identifiers into the model; the other three are looked up
// without the owner supplying them. The error's name is the input's with "-error" added, so a
// change to one has to be matched in the other.
const QString kInput = QStringLiteral("app-shell-task-list-create-title");
const QString kCreate = QStringLiteral("app-shell-task-list-create");
const QString kError = QStringLiteral("app-shell-task-list-create-title-error");
const QString kAI = QStringLiteral("ai-extraction-open");
const QString kCard = QStringLiteral("ai-extraction-composer-card");

// The defaults describe an idle composer with extraction available and focus tracked, so a test
// sets only the option it is about.
struct OwnerOptions {
    bool creating = false;
    // The owner can start an extraction, as a task list with its list can.
    bool aiExtractionAvailable = true;
    // Decides whether the input keeps the active focus while creating makes it unavailable.
    bool preservesFocus = false;
    std::optional<std::string> error;
    // When false, the inputs carry no focus binding at all, which is different from a binding
    // whose value is false.
    bool tracksFocus = true;
    // The options show while the owner's flag is set, as the task list's do.
    bool expandsWhenFocused = false;
};

OwnerOptions withError(std::string error) {
    OwnerOptions options;
    options.error = std::move(error);
    return options;
}

// The composer's owner: it writes the text and the focus back into the inputs as a binding
// would, and counts the submissions and AI requests.
class RecordingOwner {
public:
    // The model is created in the body, not in the initializer list, because inputs() reads
    // options_, which is declared after model and would not be constructed yet.
    explicit RecordingOwner(OwnerOptions options) : options_(std::move(options)) {
        model = std::make_unique<TaskListComposerModel>(inputs());
    }

    // Builds a complete snapshot from the current text, focus and options. The model receives
    // values, so a later change to any of these members reaches it only when a new snapshot is
    // set. The callbacks capture this, so the owner can't be moved while the model is in use.
    [[nodiscard]] TaskListComposerInputs inputs() {
        TaskListComposerInputs made;
        made.text = text;
        // Stores first and pushes afterwards, as the snapshot reads text. In the other order the
        // model would get the old text back.
        made.writeText = [this](const std::string& written) {
            text = written;
            model->setInputs(inputs());
        };
        made.creating = options_.creating;
        made.aiExtractionAvailable = options_.aiExtractionAvailable;
        made.preservesFocusWhileUnavailable = options_.preservesFocus;
        made.error = options_.error;
        if (options_.tracksFocus) {
            // The same round trip for focus: the flag is stored before inputs() runs, because
            // isExpanded below is worked out from it too.
            made.isFocused = TaskListComposerFocusBinding{focused, [this](bool value) {
                                                              focused = value;
                                                              model->setInputs(inputs());
                                                          }};
        }
        // With expandsWhenFocused set, the options come and go with the flag: focusing the input
        // makes this true, and a later callback with false makes it false again.
        made.metadata.isExpanded = options_.expandsWhenFocused && focused;
        made.inputIdentifier = kInput.toStdString();
        made.actionIdentifier = kCreate.toStdString();
        // Counts and nothing more: the text stays and creating isn't set, so a second submission
        // of the same title is possible in a test.
        made.onSubmit = [this] { ++submits; };
        made.onAIExtraction = [this] { ++extractions; };
        return made;
    }
    // Changes the stored options and pushes them in one step; a change that skipped setInputs
    // would not reach the view.
    void update(const std::function<void(OwnerOptions&)>& change) {
        change(options_);
        model->setInputs(inputs());
    }

    std::string text;
    bool focused = false;
    int submits = 0;
    int extractions = 0;
    std::unique_ptr<TaskListComposerModel> model;

private:
    OwnerOptions options_;
};

class ComposerScene {
public:
    // Shows the view 32 narrower than the window, 16 on each side, so the default width of 420
    // leaves 388 for the composer.
    explicit ComposerScene(OwnerOptions options = {}, int width = 420,
                           DynamicTypeSize size = DynamicTypeSize::large)
        : owner(std::move(options)) {
        // The QML gets a raw pointer to the owner's model through a root property; the owner keeps
        // the ownership.
        scope.show(QStringLiteral("TaskListComposerView { objectName: \"composer\"; x: 16; y: 16\n"
                                  "  width: parent.width - 32; model: root.model }"),
                   {{QStringLiteral("model"), QVariant::fromValue(owner.model.get())}}, width, 180);
        // The text size is set on the composer's environment once the item exists, so the frame
        // rendered next is the first one laid out here with that size.
        scope.envOf(QStringLiteral("composer"))->setDynamicTypeSize(size);
        // The layouts place their children as the frame is made.
        scope.window().renderFrame();
    }

    [[nodiscard]] QQuickItem* item(const QString& name) const { return scope.item(name); }
    // Clicks and then waits until the focus has really arrived, since keys typed before that would
    // go elsewhere. A failed ASSERT in this helper ends the helper, not the test that called it.
    void focusInput() {
        testing::clickIdentified(scope.window(), kInput);
        ASSERT_TRUE(runtime::runUntil([this] { return item(kInput)->hasActiveFocus(); }));
    }
    // Runs the loop until idle so that work queued by the key press is done before the caller
    // reads any count.
    void pressReturn() {
        scope.window().pressKey(Qt::Key_Return);
        runtime::runUntilIdle();
    }
    [[nodiscard]] bool createEnabled() const { return item(kCreate)->isEnabled(); }
    [[nodiscard]] QString inputText() const { return item(kInput)->property("text").toString(); }

    // Declared before the scope so that the window and its items are destroyed first, while the
    // model they point to still exists.
    RecordingOwner owner;
    testing::DisplayScopeWindow scope;
};

TEST(TaskListComposerViewTest, ReturnAndTheButtonSubmitATitleThatIsNotBlankOnce) {
    ComposerScene blank;
    blank.focusInput();
    // The blanks reach the owner unchanged; they only keep the title from being submitted. Both
    // ways of submitting are tried, as a disabled button alone would say nothing about Return.
    blank.scope.window().typeText(QStringLiteral("   "));
    EXPECT_EQ(blank.owner.text, "   ");
    EXPECT_FALSE(blank.createEnabled());
    blank.pressReturn();
    testing::clickIdentified(blank.scope.window(), kCreate);
    EXPECT_EQ(blank.owner.submits, 0);

    ComposerScene typed;
    typed.focusInput();
    typed.scope.window().typeText(QStringLiteral("a"));
    EXPECT_TRUE(typed.createEnabled());
    typed.pressReturn();
    EXPECT_EQ(typed.owner.submits, 1);
    EXPECT_TRUE(typed.item(kInput)->hasActiveFocus()) << "Return keeps the focus";
    EXPECT_TRUE(typed.owner.focused);
    EXPECT_EQ(typed.owner.text, "a") << "the owner clears it, not the composer";
    EXPECT_EQ(typed.inputText(), QStringLiteral("a"));

    // The owner neither cleared the text nor started creating, so the same title can be submitted
    // again and the count goes from 1 to 2.
    testing::clickIdentified(typed.scope.window(), kCreate);
    EXPECT_EQ(typed.owner.submits, 2);
}

TEST(TaskListComposerViewTest, WhileCreatingOnlyTheAIButtonWorks) {
    // Both values must block typing and submitting alike; the one difference expected is whether
    // the input still has the active focus.
    for (const bool preservesFocus : {false, true}) {
        SCOPED_TRACE(preservesFocus);
        ComposerScene scene;
        scene.focusInput();
        scene.scope.window().typeText(QStringLiteral("a"));

        // The "a" is typed before creating starts, so a title that could be submitted is there and
        // the zero submissions below come from creating, not from a blank title.
        scene.owner.update([&](OwnerOptions& options) {
            options.creating = true;
            options.preservesFocus = preservesFocus;
        });
        runtime::runUntilIdle();

        EXPECT_FALSE(scene.createEnabled());
        // With preserved focus this key does go to the input, so an unchanged "a" shows that the
        // input refuses edits and not merely that it lost the focus.
        scene.scope.window().typeText(QStringLiteral("b"));
        scene.pressReturn();
        EXPECT_EQ(scene.owner.text, "a");
        EXPECT_EQ(scene.owner.submits, 0);
        EXPECT_EQ(scene.item(kInput)->hasActiveFocus(), preservesFocus);
        testing::clickIdentified(scene.scope.window(), kAI);
        EXPECT_EQ(scene.owner.extractions, 1);
    }
}

TEST(TaskListComposerViewTest, TheAIButtonLooksAndIsDisabledUntilTheOwnerCanStartAnExtraction) {
    OwnerOptions waiting;
    waiting.aiExtractionAvailable = false;
    ComposerScene scene(waiting);
    QQuickItem* button = scene.item(kAI);
    ASSERT_NE(button, nullptr);
    // Reads the icon afresh at each call, so the same lambda serves before and after the owner's
    // update.
    const auto iconOpacity = [button] {
        return button->property("contentItem").value<QQuickItem*>()->opacity();
    };
    EXPECT_FALSE(button->isEnabled());
    EXPECT_DOUBLE_EQ(iconOpacity(), UIMetrics::disabledOpacity());
    // A click on the disabled button must not reach the owner, so the loop runs until idle before
    // the zero is checked; otherwise a late call could be missed.
    testing::clickIdentified(scene.scope.window(), kAI);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.owner.extractions, 0);
    scene.scope.snapshotEachLook(QStringLiteral("ai-unavailable"));

    scene.owner.update([](OwnerOptions& options) { options.aiExtractionAvailable = true; });
    ASSERT_TRUE(runtime::runUntil([button] { return button->isEnabled(); }));
    EXPECT_DOUBLE_EQ(iconOpacity(), 1);
    testing::clickIdentified(scene.scope.window(), kAI);
    EXPECT_EQ(scene.owner.extractions, 1);
}

TEST(TaskListComposerViewTest, APasteBeyond200CharactersKeepsTheFirst200AndSubmitsNothing) {
    ComposerScene scene;
    scene.focusInput();

    // 250 characters go in, and the owner and the input must both end with the first 200. Checking
    // the two sides shows that the cut text is what was written back, not just what is displayed.
    scene.scope.window().paste(QString(250, QLatin1Char('x')));

    EXPECT_EQ(scene.owner.text, std::string(200, 'x'));
    EXPECT_EQ(scene.inputText(), QString(200, QLatin1Char('x')));
    EXPECT_EQ(scene.owner.submits, 0);
}

TEST(TaskListComposerViewTest, TheOwnersErrorShowsUnderTheCardAndIsTheInputsHint) {
    // The message has a typographic apostrophe, which fromStdString decodes from UTF-8 for the
    // comparisons below.
    const std::string message = "Couldn’t save the task. Please try again.";
    ComposerScene scene(withError(message));
    scene.focusInput();
    // Typing pushes new inputs that still carry the error, so this also shows that an edit alone
    // doesn't clear the message.
    scene.scope.window().typeText(QStringLiteral("Milk"));

    ASSERT_EQ(testing::shownCount(scene.scope.window(), kError), 1);
    EXPECT_EQ(scene.item(kError)->property("text").toString(), QString::fromStdString(message));
    // Assistive technology gets the same message as the input's description, so the error isn't
    // conveyed by the text under the card alone.
    QAccessibleInterface* input = QAccessible::queryAccessibleInterface(scene.item(kInput));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(QAccessible::Description), QString::fromStdString(message));
    QQuickItem* border = nullptr;
    // The border is found by its property: property() gives an invalid variant for a name the item
    // doesn't have. If several children had hasError, the last one found would be used.
    for (QQuickItem* child : scene.item(kCard)->findChildren<QQuickItem*>()) {
        if (child->property("hasError").isValid()) {
            border = child;
        }
    }
    ASSERT_NE(border, nullptr);
    EXPECT_TRUE(border->property("hasError").toBool());
    EXPECT_EQ(scene.owner.text, "Milk");

    // Clearing the error must remove the message and the border state but leave the typed title;
    // the border pointer from above is read again, so the item has to survive the update.
    scene.owner.update([](OwnerOptions& options) { options.error.reset(); });
    EXPECT_EQ(testing::shownCount(scene.scope.window(), kError), 0);
    EXPECT_FALSE(border->property("hasError").toBool());
    EXPECT_EQ(scene.inputText(), QStringLiteral("Milk"));
}

TEST(TaskListComposerViewTest, TheInputFollowsTheOwnersFocusUnlessThePopoverHoldsIt) {
    ComposerScene scene;
    scene.focusInput();
    ASSERT_TRUE(scene.owner.focused);

    // The popover takes the active focus from the input without reporting a loss to the owner. The
    // flag that stays set is what brings the focus back when the popover closes.
    scene.owner.model->focusState()->setAssigneePopoverPresented(true);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.item(kInput)->hasActiveFocus(); }));
    EXPECT_TRUE(scene.owner.focused) << "the owner's flag stays set";

    scene.owner.model->focusState()->setAssigneePopoverPresented(false);
    EXPECT_TRUE(runtime::runUntil([&] { return scene.item(kInput)->hasActiveFocus(); }));

    OwnerOptions untrackedFocus;
    untrackedFocus.tracksFocus = false;
    ComposerScene untracked(untrackedFocus);
    // With no binding in the inputs, the item around the input must not have a valid focusBinding.
    EXPECT_FALSE(untracked.item(kInput)->parentItem()->property("focusBinding").isValid());
}

// Tab leaves the input for the submit button and the chips with the composer still focused and
// its options out; only leaving the card lets the owner's flag go.
TEST(TaskListComposerViewTest, TabReachesTheSubmitButtonAndTheChipsWithTheOptionsKept) {
    OwnerOptions options;
    options.expandsWhenFocused = true;
    ComposerScene scene(options);
    // The snapshot shows the options in place, not on their way in.
    scene.scope.envOf(QStringLiteral("composer"))->setReduceMotion(true);
    scene.focusInput();
    scene.scope.window().typeText(QStringLiteral("Milk"));
    ASSERT_TRUE(scene.owner.model->optionsShown());
    QQuickItem* chips = scene.item(QStringLiteral("app-shell-task-list-create-options"));
    ASSERT_NE(chips, nullptr);
    QQuickWindow& window = scene.scope.window().window();
    // Sends the key, lets the focus handlers finish and renders a frame, since showing or hiding
    // the options may change what the next Tab can reach. Backtab is sent with Shift, as a
    // keyboard would.
    const auto press = [&](Qt::Key key) {
        scene.scope.window().pressKey(key,
                                      key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        runtime::runUntilIdle();
        scene.scope.window().renderFrame();
    };
    // The active item may be null between focus changes, so that is checked first. Any item inside
    // the options counts, whichever chip it is.
    const auto inChips = [&] {
        return window.activeFocusItem() != nullptr && chips->isAncestorOf(window.activeFocusItem());
    };

    press(Qt::Key_Tab);
    EXPECT_TRUE(scene.item(kCreate)->hasActiveFocus()) << "the submit button follows the input";
    EXPECT_TRUE(scene.owner.focused);
    EXPECT_TRUE(scene.owner.model->optionsShown());
    // The callback runs for the looks and waits until no chip is still settling, so a picture
    // doesn't catch a half-grown capsule.
    scene.scope.snapshotEachLook(QStringLiteral("submit-focused"), [&](const testing::ScopeLook&) {
        ASSERT_TRUE(runtime::runUntil(
            [&] { return !testing::taskInputChipsSettling(window.contentItem()); }));
    });

    press(Qt::Key_Space);
    EXPECT_EQ(scene.owner.submits, 1) << "Space presses it";

    press(Qt::Key_Tab);
    EXPECT_TRUE(inChips()) << "then the chips, still shown";
    EXPECT_TRUE(scene.owner.focused);
    EXPECT_TRUE(scene.owner.model->optionsShown());

    // Two steps undo the two Tabs above: from the chips to the submit button, then to the input.
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    EXPECT_TRUE(scene.item(kInput)->hasActiveFocus()) << "Shift+Tab comes back to the input";
    EXPECT_TRUE(scene.owner.focused);

    // Out of the card: past the chips onto the AI button.
    press(Qt::Key_Tab);
    // The limit of 8 ends the loop if the AI button can't be reached; the ASSERT below then fails
    // instead of the test hanging.
    for (int step = 0; step < 8 && !scene.item(kAI)->hasActiveFocus(); ++step) {
        press(Qt::Key_Tab);
    }
    ASSERT_TRUE(scene.item(kAI)->hasActiveFocus());
    // The AI button lies outside the card, so this is the first step at which the flag drops, and
    // the options go with it because they follow the flag.
    EXPECT_FALSE(scene.owner.focused);
    EXPECT_FALSE(scene.owner.model->optionsShown());
}

// Shift+Tab goes back through the composer exactly as Tab went forward: from the AI button into
// the chips, the submit button and the input, with the AI button beside the card or under it.
TEST(TaskListComposerViewTest, ShiftTabRetracesTabFromTheAIButtonBackToTheInput) {
    struct Case {
        const char* name;
        DynamicTypeSize size;
    };
    // The two sizes give the two layouts, and the focus order has to be the same in both.
    const Case cases[] = {{"beside the card", DynamicTypeSize::large},
                          {"under the card", DynamicTypeSize::accessibility5}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OwnerOptions options;
        options.expandsWhenFocused = true;
        ComposerScene scene(options, 420, each.size);
        scene.scope.envOf(QStringLiteral("composer"))->setReduceMotion(true);
        scene.focusInput();
        scene.scope.window().typeText(QStringLiteral("Milk"));
        QQuickWindow& window = scene.scope.window().window();
        const auto press = [&](Qt::Key key) {
            scene.scope.window().pressKey(
                key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            runtime::runUntilIdle();
            scene.scope.window().renderFrame();
        };
        // Starts with the input, so the list holds the stops at both ends. With a single chip it
        // would be input, submit button, chip, AI button: four entries, the least accepted below.
        std::vector<QQuickItem*> forward{window.activeFocusItem()};
        for (int step = 0; step < 8 && !scene.item(kAI)->hasActiveFocus(); ++step) {
            press(Qt::Key_Tab);
            forward.push_back(window.activeFocusItem());
        }
        ASSERT_TRUE(scene.item(kAI)->hasActiveFocus());
        ASSERT_GE(forward.size(), 4U) << "the input, the submit button, the chips, the AI button";
        // The options are already withdrawn at this point, yet the way back has to pass through
        // the same chips, so Shift+Tab must bring them back into reach.
        ASSERT_FALSE(scene.owner.model->optionsShown()) << "the composer let go";

        std::vector<QQuickItem*> backward{window.activeFocusItem()};
        // Starting from the AI button, one step fewer than the number of stops leads back to the
        // input: four stops need three presses.
        for (std::size_t step = 1; step < forward.size(); ++step) {
            press(Qt::Key_Backtab);
            backward.push_back(window.activeFocusItem());
        }

        // Reversed, the way back must match the way there item by item. These are pointers, so the
        // very same items have to take the focus, not equal-looking ones.
        std::ranges::reverse(backward);
        EXPECT_EQ(backward, forward);
        EXPECT_TRUE(scene.owner.model->optionsShown());
    }
}

TEST(TaskListComposerViewTest, TheAIButtonSitsBesideTheCardAndUnderItAtTheLargestSize) {
    struct Case {
        const char* name;
        DynamicTypeSize size;
        bool under;
    };
    // accessibility4 is included because it is the last size before the change: the button moves
    // under the card at accessibility5 and not earlier.
    const Case cases[] = {
        {"large", DynamicTypeSize::large, false},
        {"accessibility4", DynamicTypeSize::accessibility4, false},
        {"accessibility5", DynamicTypeSize::accessibility5, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ComposerScene scene({}, 420, each.size);
        QQuickItem* card = scene.item(kCard);
        QQuickItem* button = scene.item(kAI);
        EXPECT_EQ(button->width(), 48);
        EXPECT_EQ(button->height(), 48);
        // Of the 420, 32 are margins, which leaves 388. Under the card the button takes no width,
        // so the card keeps 388; beside it, 48 for the button and 8 for the gap leave 332, and the
        // button starts at 340.
        if (each.under) {
            EXPECT_EQ(button->y(), card->height() + 8);
            EXPECT_EQ(card->width(), 420 - 32);
        } else {
            EXPECT_EQ(button->x(), card->width() + 8);
            EXPECT_EQ(card->width(), 420 - 32 - 56);
        }
    }
}

TEST(TaskListComposerViewTest, EachStateInEachLook) {
    ComposerScene empty;
    empty.scope.snapshotEachLook(QStringLiteral("empty"));

    ComposerScene typed;
    typed.focusInput();
    typed.scope.window().typeText(QStringLiteral("Buy milk"));
    typed.scope.snapshotEachLook(QStringLiteral("typed"));

    ComposerScene creating;
    // Setting text alone doesn't reach the model; the update that follows pushes it together with
    // creating. It has to be set first, as nothing is typed into this scene.
    creating.owner.text = "Buy milk";
    creating.owner.update([](OwnerOptions& options) { options.creating = true; });
    creating.scope.snapshotEachLook(QStringLiteral("creating"));

    ComposerScene error(withError("Couldn’t save the task. Please try again."));
    error.scope.snapshotEachLook(QStringLiteral("error"));

    ComposerScene largest({}, 420, DynamicTypeSize::accessibility5);
    largest.scope.snapshotEachLook(QStringLiteral("accessibility5"));
}

// A chip over the root's inputs.
class ChipScene {
public:
    // The inputs are pasted into the QML as source text, while the properties become root
    // properties that this text can bind to, such as root.title. A value that a test changes later
    // has to go in the second way.
    explicit ChipScene(const QString& inputs, const QVariantMap& properties = {}) {
        scope.show(
            QStringLiteral("TaskInputChip { objectName: \"chip\"; x: 8; y: 8; %1 }").arg(inputs),
            properties, 320, 80);
    }
    [[nodiscard]] QQuickItem* chip() const { return scope.item(QStringLiteral("chip")); }
    [[nodiscard]] QQuickItem* capsule() const {
        return scope.item(QStringLiteral("task-input-chip-capsule"));
    }

    testing::DisplayScopeWindow scope;
};

// The frame and the capsule are measured apart: the frame stays 44 high while the visible capsule
// follows its content.
TEST(TaskInputChipTest, TheCapsuleHugsItsContentInsideAFrameAtLeast44High) {
    ChipScene plain(QStringLiteral("title: \"Today\"; icon: \"checkmark\""));
    ChipScene selected(QStringLiteral("title: \"Today\"; icon: \"checkmark\"; selected: true"));

    EXPECT_EQ(plain.chip()->height(), 44);
    QQuickItem* title = plain.scope.item(QStringLiteral("task-input-chip-title"));
    // The taller of the 14 high icon and the title, plus 8. A title 17 high would give 25, and one
    // 12 high would give 22.
    EXPECT_EQ(plain.capsule()->height(), std::max(14.0, title->height()) + 8);
    // Selecting may change the colour but not the size, otherwise the neighbours in a row would
    // shift at each selection.
    EXPECT_EQ(selected.chip()->size(), plain.chip()->size());
    EXPECT_EQ(selected.capsule()->size(), plain.capsule()->size());
    EXPECT_NE(selected.capsule()->property("color").value<QColor>(),
              plain.capsule()->property("color").value<QColor>());

    ChipScene cut(
        QStringLiteral("title: \"A rather long list name\"; icon: \"checkmark\"; "
                       "maxTextWidth: 60"));
    QQuickItem* cutTitle = cut.scope.item(QStringLiteral("task-input-chip-title"));
    // The title stops at exactly maxTextWidth, and truncated confirms that text was cut rather
    // than the item merely being narrow.
    EXPECT_EQ(cutTitle->width(), 60);
    EXPECT_TRUE(cutTitle->property("truncated").toBool());
}

TEST(TaskInputChipTest, AnAvatarTakesTheSymbolsPlace) {
    // An icon is given as well, so the avatar has to win over it. The avatar is a C++ value and
    // therefore comes in as a root property instead of source text.
    ChipScene chip(
        QStringLiteral("title: \"Ana\"; icon: \"person.fill\"; avatar: root.avatar"),
        {{QStringLiteral("avatar"),
          QVariant::fromValue(TaskListAvatarValue({TaskListAvatarData::Emoji{"🦊", 1}}))}});
    EXPECT_EQ(
        testing::shownCount(chip.scope.window(),
                            QStringLiteral("app-shell-task-list-create-title-assignees-avatar")),
        1);
    chip.scope.snapshotEachLook(QStringLiteral("avatar"));
}

TEST(TaskInputChipTest, ANewTitleCrossFadesUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        ChipScene chip(QStringLiteral("title: root.title; icon: \"checkmark\";"
                                      " Env.reduceMotion: root.reduce"),
                       {{QStringLiteral("title"), QStringLiteral("Today")},
                        {QStringLiteral("reduce"), reduce}});
        QQuickItem* title = chip.scope.item(QStringLiteral("task-input-chip-title"));

        chip.scope.window().root()->setProperty("title", QStringLiteral("Tomorrow"));

        // The text changes at once in both cases; only the opacity is animated. It is read before
        // the event loop runs, so the fade has had no time to finish.
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("Tomorrow"));
        if (reduce) {
            EXPECT_EQ(title->opacity(), 1);
        } else {
            // Below 1 straight after the change proves that a fade began, and the wait proves that
            // it ends fully opaque.
            EXPECT_LT(title->opacity(), 1);
            EXPECT_TRUE(runtime::runUntil([&] { return title->opacity() == 1; }));
        }
    }
}

TEST(TaskInputChipTest, AnAnimatedCapsuleGrowsToANewTitleOnTheSpringUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        ChipScene chip(
            QStringLiteral("title: root.title; icon: \"checkmark\"; animatesWidth: true;"
                           " Env.reduceMotion: root.reduce"),
            {{QStringLiteral("title"), QStringLiteral("Due")}, {QStringLiteral("reduce"), reduce}});
        // Taken before the title changes, as the starting width that the longer title must exceed.
        const double before = chip.capsule()->width();

        chip.scope.window().root()->setProperty("title", QStringLiteral("Tomorrow 9:00"));
        // The new title reaches the width with the next layout.
        chip.scope.window().renderFrame();
        // Must be read after this one frame and before the wait below, which lets the spring run
        // out. With reduced motion this first width is already the final one.
        const double shown = chip.capsule()->width();
        ASSERT_TRUE(runtime::runUntil([&] { return !chip.chip()->property("settling").toBool(); }));
        const double settled = chip.capsule()->width();

        EXPECT_GT(settled, before);
        if (reduce) {
            EXPECT_EQ(shown, settled);
        } else {
            EXPECT_LT(shown, settled) << "it grows on the spring";
        }
        // The chip's own implicit width has to end where the capsule does, or a row would leave a
        // gap or overlap the next chip.
        EXPECT_EQ(chip.chip()->implicitWidth(), settled) << "the row follows the capsule";
    }
}

TEST(TaskListComposerPlacementTest, AColumnRegionSetsTheInsetsAndTheContentStaysReadable) {
    struct Case {
        const char* name;
        QString region;
        double x;
        double width;
    };
    // The region is JavaScript source, and the parentheses make the braces an object rather than a
    // block. With a region the content takes its 400 at 300; without one it is held to 680 and
    // centred in the 1000: (1000 - 680) / 2 = 160.
    const Case cases[] = {
        {"a column of 400 at 300", QStringLiteral("({minX: 300, width: 400})"), 300, 400},
        {"no region: readable and centred", QStringLiteral("undefined"), 160, 680},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("TaskListComposerPlacement { width: 1000; height: 60\n"
                                  "  region: %1\n"
                                  "  Rectangle { objectName: \"content\"; width: parent.width;"
                                  " height: 40 } }")
                       .arg(each.region),
                   {}, 1000, 80);
        QQuickItem* content = scope.item(QStringLiteral("content"));
        ASSERT_NE(content, nullptr);
        // Mapped to the scene because x() alone is relative to the parent and would miss an inset
        // applied further up.
        EXPECT_EQ(content->mapToScene(QPointF(0, 0)).x(), each.x);
        EXPECT_EQ(content->width(), each.width);
    }
}

}  // namespace
}  // namespace quorla::ui
