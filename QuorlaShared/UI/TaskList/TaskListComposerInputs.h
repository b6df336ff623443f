// Everything the composer's owner gives it on each update.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "UI/TaskList/TaskListComposerValues.h"

namespace quorla::ui {

// The owner's flag that the composer's input holds the keyboard, and how the composer writes it.
struct TaskListComposerFocusBinding {
    bool value = false;
    std::function<void(bool)> write;

    bool operator==(const TaskListComposerFocusBinding& other) const {
        return value == other.value;
    }
};

// The title is the owner's: `writeText` gets every edit, and the owner clears it once it has
// created the task. Equal when every field but the callbacks is.
struct TaskListComposerInputs {
    std::string text;
    std::function<void(const std::string&)> writeText;
    // A task from this composer is being created.
    bool creating = false;
    // Keeps the input out of the disabled state while creating, so it keeps the focus.
    bool preservesFocusWhileUnavailable = false;
    std::optional<std::string> error;
    std::vector<TaskListComposerSuggestion> suggestions;
    TaskListComposerMetadata metadata;
    // None when the owner does not track the focus.
    std::optional<TaskListComposerFocusBinding> isFocused;
    std::string inputIdentifier;
    std::string actionIdentifier;
    std::function<void()> onSubmit;
    // The AI button takes a press only while the owner can start an extraction from it.
    bool aiExtractionAvailable = false;
    std::function<void()> onAIExtraction;

    bool operator==(const TaskListComposerInputs& other) const {
        return text == other.text && creating == other.creating &&
               preservesFocusWhileUnavailable == other.preservesFocusWhileUnavailable &&
               error == other.error && suggestions == other.suggestions &&
               metadata == other.metadata && isFocused == other.isFocused &&
               inputIdentifier == other.inputIdentifier &&
               actionIdentifier == other.actionIdentifier &&
               aiExtractionAvailable == other.aiExtractionAvailable;
    }
};

}  // namespace quorla::ui
