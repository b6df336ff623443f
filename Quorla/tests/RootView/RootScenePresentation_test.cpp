/*
 * Checks that the presentation starts with no extraction store, and that its change signal fires
 * when the store it holds becomes a different one, not when the same one is set again.
 */
#include "Quorla/RootView/RootScenePresentation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppComposition/testing/AIExtractionStoreHarness.h"

namespace quorla::app {
namespace root_scene_presentation_test {

TEST(RootScenePresentationTest, StartsWithoutAnExtractionAndSignalsOnlyAnotherStore) {
    app_composition::testing::AIExtractionStoreHarness harness;
    const std::shared_ptr<app_composition::AIExtractionStore> extraction = harness.makeStore();
    RootScenePresentation presentation;
    QSignalSpy changes(&presentation, &RootScenePresentation::aiExtractionChanged);
    ASSERT_EQ(presentation.aiExtraction(), nullptr);
    // The hooks the environment starts with are safe to call.
    presentation.onAIExtractionPresentation(extraction);

    presentation.setAIExtraction(extraction);
    // The repeated store must stay silent: two calls leave the count at 1, and clearing the store
    // below brings it to 2.
    presentation.setAIExtraction(extraction);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(presentation.property("aiExtraction").value<QObject*>(), extraction.get());

    presentation.setAIExtraction(nullptr);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(presentation.property("aiExtraction").value<QObject*>(), nullptr);
}

}  // namespace root_scene_presentation_test
}  // namespace quorla::app
