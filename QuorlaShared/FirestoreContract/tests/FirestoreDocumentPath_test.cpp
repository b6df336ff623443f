/*
 * Checks how document and collection paths are built from identifiers, and which identifiers are
 * refused. A builder gives either the joined path or an error, and all refusals compare equal to
 * one shared value, whichever part was at fault. Identifiers of users, workspaces, lists and tasks
 * need only be non-empty and free of slashes, while invitation previews have a stricter form.
 */
#include "FirestoreContract/FirestoreDocumentPath.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorla::firestore {
namespace {

using domain::ListId;
using domain::TaskId;
using domain::UserId;
using domain::WorkspaceId;
using PathResult = std::expected<std::string, FirestoreDocumentPathError>;

// The error is built by default and carries no detail of the identifier, so this one value can
// stand for each refusal in the tests below.
const PathResult kPathRefused = std::unexpected(FirestoreDocumentPathError{});

TEST(FirestoreDocumentPathTest, JoinsIdentifiersAsTheyStand) {
    struct Case {
        const char* name;
        // The path is computed while the table is built, and comparing two results covers both the
        // success and the text.
        PathResult path;
        PathResult expected;
    };
    const WorkspaceId w1{"w1"};
    const Case cases[] = {
        {"user", userDocumentPath(UserId{"abc"}), "users/abc"},
        {"user config", userConfigDocumentPath(UserId{"abc"}), "userConfigs/abc"},
        {"workspace", workspaceDocumentPath(w1), "workspaces/w1"},
        {"lists", listCollectionPath(w1), "workspaces/w1/lists"},
        {"list", listDocumentPath(w1, ListId{"l1"}), "workspaces/w1/lists/l1"},
        {"tasks", taskCollectionPath(w1), "workspaces/w1/tasks"},
        {"task", taskDocumentPath(w1, TaskId{"t1"}), "workspaces/w1/tasks/t1"},
        {"comments", taskCommentsCollectionPath(w1), "workspaces/w1/comments"},
        {"task comments", taskCommentsDocumentPath(w1, TaskId{"t1"}), "workspaces/w1/comments/t1"},
        {"single dot", userDocumentPath(UserId{"."}), "users/."},
        {"two dots", listDocumentPath(WorkspaceId{".."}, ListId{"."}), "workspaces/../lists/."},
        {"spaces and other scripts", taskDocumentPath(WorkspaceId{"a b"}, TaskId{"タスク 1"}),
         "workspaces/a b/tasks/タスク 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path, c.expected);
    }
    // These constants are compared by their characters; EXPECT_EQ on C strings would compare the
    // pointers.
    EXPECT_STREQ(FirestoreCollectionPaths::users, "users");
    EXPECT_STREQ(FirestoreCollectionPaths::userConfigs, "userConfigs");
    EXPECT_STREQ(FirestoreCollectionPaths::invitationPreviews, "invitationPreviews");
    EXPECT_STREQ(FirestoreCollectionPaths::workspaces, "workspaces");
}

TEST(FirestoreDocumentPathTest, RefusesEmptyIdentifiersAndSlashesWithOneMessage) {
    const WorkspaceId w1{"w1"};
    // Joined as it stands, this id would add a segment to the path: workspaces/w/1/lists in place
    // of workspaces/w1/lists. The rows below therefore use it beside good identifiers as well as
    // bad ones.
    const WorkspaceId slashed{"w/1"};
    const std::pair<const char*, PathResult> refusals[] = {
        {"empty user", userDocumentPath(UserId{""})},
        {"user with slash", userDocumentPath(UserId{"a/b"})},
        {"user config ending in slash", userConfigDocumentPath(UserId{"a/"})},
        {"empty workspace", workspaceDocumentPath(WorkspaceId{""})},
        {"workspace with slash", listCollectionPath(slashed)},
        {"list with slash", listDocumentPath(w1, ListId{"l/1"})},
        {"list with slash in a bad workspace", listDocumentPath(slashed, ListId{"l/1"})},
        {"good list in a bad workspace", listDocumentPath(slashed, ListId{"l1"})},
        {"empty task", taskDocumentPath(w1, TaskId{""})},
        {"tasks of a bad workspace", taskCollectionPath(WorkspaceId{""})},
        {"comments of a task with slash", taskCommentsDocumentPath(w1, TaskId{"/"})},
        {"comments of a bad workspace", taskCommentsCollectionPath(slashed)},
    };
    for (const auto& [name, path] : refusals) {
        SCOPED_TRACE(name);
        EXPECT_EQ(path, kPathRefused);
    }
    EXPECT_EQ(kPathRefused.error().message,
              "Firestore document ID must be non-empty and must not contain a slash.");
    // Equal errors must have equal hashes, or hashed containers could not find one by the other.
    EXPECT_EQ(std::hash<FirestoreDocumentPathError>{}(FirestoreDocumentPathError{}),
              std::hash<FirestoreDocumentPathError>{}(kPathRefused.error()));
}

TEST(FirestoreDocumentPathTest, InvitationPreviewIdsAreSixtyFourLowerCaseHexDigits) {
    // Sixteen digits repeated four times give the required 64 characters.
    const std::string digits = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    std::string upperCase = digits;
    // Position 10 holds an a, so only its case changes and the value as a hexadecimal number stays
    // the same.
    upperCase[10] = 'A';
    std::string withSlash = digits;
    // Replacing the last character keeps the length at 64, so the slash itself is the reason for
    // the refusal; the same holds for the g below, the first letter past the hexadecimal digits.
    withSlash[63] = '/';
    std::string withG = digits;
    withG[0] = 'g';

    EXPECT_EQ(invitationPreviewDocumentPath(digits), "invitationPreviews/" + digits);
    // The first two ids have 63 and 65 digits, one to each side of the required length.
    for (const std::string& id :
         {digits.substr(1), digits + "0", upperCase, withSlash, withG, std::string()}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(invitationPreviewDocumentPath(id), kPathRefused);
    }
}

}  // namespace
}  // namespace quorla::firestore
