/*
 * Exercises the composer's model without a view. Each model test turns a recording `Owner` into
 * `TaskListComposerInputs`, hands them to a `TaskListComposerModel`, and checks both what the
 * model reports and which of the owner's callbacks ran. The owner's state enters the model through
 * the constructor and `setInputs`, while the popover flag and the keyboard suspension are set on
 * the model's side and decide whether that state reaches the input. The last test needs no model:
 * it checks the function that configures the title field.
 */
#include "UI/TaskList/TaskListComposerModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "UI/TaskList/TaskListComposerInputConfiguration.h"

namespace quorla::ui {
namespace {

// What the owner hears from the composer.
struct Owner {
    int submits = 0;
    int extractions = 0;
    std::vector<std::string> texts;
    std::vector<bool> focusWrites;

    // The callbacks capture `this`, so the owner has to outlive the model that holds them and must
    // not be moved meanwhile; the tests declare it before the model.
    TaskListComposerInputs inputs(std::string text, bool creating = false, bool tracksFocus = true,
                                  bool focused = true, bool aiExtractionAvailable = true) {
        TaskListComposerInputs made;
        made.text = std::move(text);
        made.writeText = [this](const std::string& written) { texts.push_back(written); };
        made.creating = creating;
        made.aiExtractionAvailable = aiExtractionAvailable;
        made.inputIdentifier = "app-shell-task-list-create-title";
        made.actionIdentifier = "app-shell-task-list-create";
        made.onSubmit = [this] { ++submits; };
        made.onAIExtraction = [this] { ++extractions; };
        // Left unset otherwise, which gives the model no binding at all, as opposed to a binding
        // whose flag is false.
        if (tracksFocus) {
            made.isFocused = TaskListComposerFocusBinding{
                focused, [this](bool value) { focusWrites.push_back(value); }};
        }
        return made;
    }
};

TEST(TaskListComposerModelTest, SubmitsOnlyATitleThatIsNotBlankWhileNothingIsBeingCreated) {
    struct Case {
        const char* name;
        std::string text;
        bool creating;
        int submits;
    };
    const Case cases[] = {
        {"a letter", "a", false, 1},
        {"blanks", "   ", false, 0},
        {"spaces and line breaks", " \n\t\n ", false, 0},
        {"empty", "", false, 0},
        {"while creating", "a", true, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Owner owner;
        TaskListComposerModel model(owner.inputs(each.text, each.creating));

        model.submitIfAllowed();

        EXPECT_EQ(owner.submits, each.submits);
        // Disabled has to be the exact opposite of a submit getting through. In the last case the
        // text "a" would do, yet `creating` gives 0 submits and so expects true.
        EXPECT_EQ(model.submitDisabled(), each.submits == 0);
        EXPECT_TRUE(owner.texts.empty()) << "the composer never edits the text";
    }
}

TEST(TaskListComposerModelTest, CreatingDisablesTheInputUnlessTheOwnerKeepsTheFocus) {
    Owner owner;
    TaskListComposerModel model(owner.inputs("a", true));
    EXPECT_TRUE(model.inputDisabled());
    EXPECT_TRUE(model.submitDisabled());

    TaskListComposerInputs keeping = owner.inputs("a", true);
    // Keeps the input enabled so that it can hold the focus during the creation. Editing is then
    // blocked by the text configuration alone, whose `isEnabled` turns false when its fourth
    // argument is true.
    keeping.preservesFocusWhileUnavailable = true;
    model.setInputs(keeping);
    EXPECT_FALSE(model.inputDisabled());
    EXPECT_FALSE(
        taskListComposerInputConfiguration(l10n::AppLocale::en, "i", std::nullopt, true, {})
            .isEnabled)
        << "typing stays blocked";

    model.openAIExtraction();
    EXPECT_EQ(owner.extractions, 1) << "the AI button works while creating";
}

TEST(TaskListComposerModelTest, TheAIButtonReachesTheOwnerOnlyWhileItCanStartAnExtraction) {
    Owner owner;
    // The flags in order: not creating, focus tracked, focused, no extraction available.
    TaskListComposerModel model(owner.inputs("", false, true, true, false));
    // Attached after construction, so the first set of inputs is not counted and the one below
    // gives exactly 1.
    QSignalSpy changes(&model, &TaskListComposerModel::inputsChanged);
    EXPECT_FALSE(model.aiExtractionAvailable());
    model.openAIExtraction();
    EXPECT_EQ(owner.extractions, 0);

    model.setInputs(owner.inputs("", false, true, true, true));
    EXPECT_EQ(changes.count(), 1) << "the view redraws the button";
    EXPECT_TRUE(model.aiExtractionAvailable());
    model.openAIExtraction();
    EXPECT_EQ(owner.extractions, 1);
}

TEST(TaskListComposerModelTest, ThePopoverAndTheSuspensionHoldTheFocusFromTheInput) {
    struct Case {
        const char* name;
        bool popover;
        bool suspended;
    };
    const Case cases[] = {
        {"popover shown", true, false},
        {"keyboard suspended", false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Owner owner;
        TaskListComposerModel model(owner.inputs("", false, true, true));
        ASSERT_EQ(model.inputFocus(), QVariant(true));
        QSignalSpy focusChanges(&model, &TaskListComposerModel::inputFocusChanged);

        // Each case raises one hold; the other call repeats the false already in place. A single
        // focus change is expected in total, so that repetition must stay silent.
        model.focusState()->setAssigneePopoverPresented(each.popover);
        model.setKeyboardSuspended(each.suspended);

        EXPECT_EQ(model.inputFocus(), QVariant(false));
        EXPECT_EQ(focusChanges.count(), 1);
        // A false that got through would tell the owner that the input was left, when only a
        // popover or a suspension holds the focus for a while.
        model.writeFocus(false);
        model.writeFocus(true);
        EXPECT_TRUE(owner.focusWrites.empty()) << "writes are dropped meanwhile";

        // Both holds are released whichever one the case raised, because either of them alone
        // keeps the focus at false.
        model.focusState()->setAssigneePopoverPresented(false);
        model.setKeyboardSuspended(false);

        EXPECT_EQ(model.inputFocus(), QVariant(true)) << "the owner's flag again";
        model.writeFocus(false);
        EXPECT_EQ(owner.focusWrites, std::vector<bool>{false});
    }

    Owner untracked;
    TaskListComposerModel model(untracked.inputs("", false, false));
    EXPECT_FALSE(model.inputFocus().isValid()) << "no binding without the owner's";
    model.writeFocus(true);
    EXPECT_TRUE(untracked.focusWrites.empty());
}

TEST(TaskListComposerModelTest, ThePopoverKeepsTheOptionsAndSignalsFireOnRealChangesOnly) {
    Owner owner;
    // Starts expanded, so the options are shown before the spies are attached and the first change
    // to count is their hiding.
    TaskListComposerInputs expanded = owner.inputs("a");
    expanded.metadata.isExpanded = true;
    TaskListComposerModel model(expanded);
    QSignalSpy inputs(&model, &TaskListComposerModel::inputsChanged);
    QSignalSpy options(&model, &TaskListComposerModel::optionsShownChanged);
    QSignalSpy popover(model.focusState(),
                       &MacTaskListComposerFocusState::assigneePopoverPresentedChanged);

    model.setInputs(owner.inputs("a"));
    EXPECT_FALSE(model.optionsShown());
    model.focusState()->setAssigneePopoverPresented(true);
    model.focusState()->setAssigneePopoverPresented(true);
    EXPECT_TRUE(model.optionsShown()) << "the popover keeps the options up";
    // `inputs` builds new callbacks at every call, so the final count of 1 also shows that new
    // callbacks with otherwise equal values are no change.
    model.setInputs(owner.inputs("a"));
    model.setInputs(owner.inputs("a", false, true, false));

    EXPECT_EQ(inputs.count(), 1) << "the focus flag alone reaches the view through inputFocus";
    // One change when the expansion goes away and one when the popover opens; the repeated open
    // and the later inputs add none.
    EXPECT_EQ(options.count(), 2);
    EXPECT_EQ(popover.count(), 1);
}

TEST(TaskListComposerModelTest, TheInputIsConfiguredForATaskTitle) {
    const std::optional<std::string> error = "Couldn’t save the task. Please try again.";
    const uikit_text::TextInputConfiguration configuration = taskListComposerInputConfiguration(
        l10n::AppLocale::en, "app-shell-task-list-create-title", error, false, {});

    EXPECT_EQ(configuration.placeholder, "What needs to be done?");
    EXPECT_EQ(configuration.accessibilityLabel, "New task title");
    EXPECT_EQ(configuration.accessibilityIdentifier, "app-shell-task-list-create-title");
    // The error reaches the field as its spoken hint.
    EXPECT_EQ(configuration.accessibilityHint, error);
    EXPECT_TRUE(configuration.isEnabled);
    EXPECT_EQ(configuration.maxLength, 200);
    // Submitting leaves the keyboard with the field.
    EXPECT_FALSE(configuration.resignsFirstResponderOnSubmit);
    EXPECT_EQ(configuration.returnKeyType, uikit_text::TextInputReturnKeyType::done);
    EXPECT_EQ(configuration.autocapitalizationType,
              uikit_text::TextInputAutocapitalization::sentences);
    EXPECT_EQ(configuration.normalizeText("  a\nb "), "  a\nb ") << "kept exactly as typed";
    EXPECT_EQ(configuration.relativeTo, uikit_text::TextInputFontStyle::callout);
}

}  // namespace
}  // namespace quorla::ui
