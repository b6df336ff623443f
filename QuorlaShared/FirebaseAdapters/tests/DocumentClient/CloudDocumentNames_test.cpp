/*
 * Checks how slash-separated paths become full Firestore resource names and back, with nullopt for
 * a path that names nothing. An even number of segments names a document and an odd number a
 * collection, and an empty segment spoils either.
 */
#include "FirebaseAdapters/DocumentClient/CloudDocumentNames.h"

#include <gtest/gtest.h>

namespace quorla::firebase_adapters {
namespace {

constexpr char kDatabase[] = "projects/p/databases/(default)";

TEST(CloudDocumentNamesTest, NamesDocumentsOnlyForEvenPathsWithoutEmptySegments) {
    EXPECT_EQ(cloudDatabaseName("p", "(default)"), kDatabase);
    EXPECT_EQ(cloudDocumentName(kDatabase, "users/u1"),
              "projects/p/databases/(default)/documents/users/u1");
    EXPECT_EQ(cloudDocumentName(kDatabase, "users"), std::nullopt);
    // Four segments, so the count is even and the empty second one is what rules the path out.
    EXPECT_EQ(cloudDocumentName(kDatabase, "users//u1/x"), std::nullopt);
    EXPECT_EQ(cloudDocumentName(kDatabase, "users/u1/"), std::nullopt);
    EXPECT_EQ(cloudDocumentName(kDatabase, ""), std::nullopt);
}

TEST(CloudDocumentNamesTest, SplitsCollectionsIntoParentAndIdentifier) {
    EXPECT_EQ(cloudCollectionName(kDatabase, "users"),
              (CloudCollectionName{.parent = "projects/p/databases/(default)/documents",
                                   .collectionId = "users"}));
    EXPECT_EQ(
        cloudCollectionName(kDatabase, "workspaces/w1/tasks"),
        (CloudCollectionName{.parent = "projects/p/databases/(default)/documents/workspaces/w1",
                             .collectionId = "tasks"}));
    // Two segments name a document, so there is no collection to split off.
    EXPECT_EQ(cloudCollectionName(kDatabase, "workspaces/w1"), std::nullopt);
    EXPECT_EQ(cloudCollectionName(kDatabase, "/tasks"), std::nullopt);
}

TEST(CloudDocumentNamesTest, DocumentPathIsWhatFollowsTheDocumentsSegment) {
    EXPECT_EQ(cloudDocumentPath("projects/p/databases/(default)/documents/workspaces/w/tasks/t"),
              "workspaces/w/tasks/t");
    EXPECT_EQ(cloudDocumentPath("projects/p/databases/d/documents/"), std::nullopt);
    EXPECT_EQ(cloudDocumentPath("projects/p/databases/d/docs/a/b"), std::nullopt);
    // Has the right shape apart from the empty project segment, so the part before "documents" is
    // checked as well.
    EXPECT_EQ(cloudDocumentPath("projects//databases/d/documents/a/b"), std::nullopt);
    EXPECT_EQ(cloudDocumentPath("a/b"), std::nullopt);
}

}  // namespace
}  // namespace quorla::firebase_adapters
