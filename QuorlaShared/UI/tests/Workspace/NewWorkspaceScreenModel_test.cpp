/*
 * Tests the rules for presenting the profile page on the model alone, with plain setter calls in
 * place of QML bindings. A start helper writes the initial values, one step follows, and
 * profilePresented is the result checked. The errors say what is wrong, while a changed revision
 * says that validation has run again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UI/Workspace/NewWorkspaceScreenModel.h"

namespace quorla::ui {
namespace {

// The model after its initial values, as a screen's bindings write them.
struct NewWorkspaceModelStart {
    bool hasProfileError = false;
    bool nameError = false;
    // The two revisions start at different, non-zero numbers. In the cases below, 4 and 6 are
    // therefore new validations, while 3 and 5 repeat the starting ones.
    qint64 profileRevision = 3;
    qint64 nameRevision = 5;
};

// Writes both errors before the revisions, so the first revisions arrive with any error already
// standing. That is the situation in which a first value could be mistaken for a new validation.
void newWorkspaceModelStart(NewWorkspaceScreenModel& model, const NewWorkspaceModelStart& start) {
    model.setNameErrorPresent(start.nameError);
    model.setHasProfileError(start.hasProfileError);
    model.setProfileValidationRevision(start.profileRevision);
    model.setNameValidationRevision(start.nameRevision);
}

TEST(NewWorkspaceScreenModelTest, TheFirstValuesMoveNothingButAProfileErrorStartsPresented) {
    for (const bool hasError : {false, true}) {
        SCOPED_TRACE(hasError);
        NewWorkspaceScreenModel model;
        newWorkspaceModelStart(model, {.hasProfileError = hasError, .nameError = true});
        EXPECT_EQ(model.profilePresented(), hasError)
            << "initial revisions, even with a name error, pop nothing";
    }
}

TEST(NewWorkspaceScreenModelTest, ChangesAfterTheStartPushOrPopTheProfilePage) {
    using Step = std::function<void(NewWorkspaceScreenModel&)>;
    struct Case {
        const char* name;
        NewWorkspaceModelStart start;
        bool presentedBefore;
        Step step;
        bool presentedAfter;
    };
    // A profile error pushes when it appears or is validated again, and clearing it pops nothing.
    // A name error pops only together with a new name revision.
    const Case cases[] = {
        {"profile error turns true",
         {},
         false,
         [](auto& model) { model.setHasProfileError(true); },
         true},
        {"profile error turns false",
         {.hasProfileError = true},
         true,
         [](auto& model) { model.setHasProfileError(false); },
         true},
        {"new profile revision with the error",
         {.hasProfileError = true},
         false,
         [](auto& model) { model.setProfileValidationRevision(4); },
         true},
        {"new profile revision without an error",
         {},
         false,
         [](auto& model) { model.setProfileValidationRevision(4); },
         false},
        {"same profile revision again",
         {.hasProfileError = true},
         false,
         [](auto& model) { model.setProfileValidationRevision(3); },
         false},
        {"new name revision with a name error",
         {.nameError = true},
         true,
         [](auto& model) { model.setNameValidationRevision(6); },
         false},
        {"new name revision without a name error",
         {},
         true,
         [](auto& model) { model.setNameValidationRevision(6); },
         true},
        {"same name revision again",
         {.nameError = true},
         true,
         [](auto& model) { model.setNameValidationRevision(5); },
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        NewWorkspaceScreenModel model;
        newWorkspaceModelStart(model, each.start);
        // Overrides what the start produced. A starting profile error has already presented the
        // page, so false here plays the part of a user who has gone back.
        model.setProfilePresented(each.presentedBefore);

        each.step(model);

        EXPECT_EQ(model.profilePresented(), each.presentedAfter);
    }
}

}  // namespace
}  // namespace quorla::ui
