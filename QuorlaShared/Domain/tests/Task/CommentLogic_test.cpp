/*
 * Pins the rules for a task's comments: creating one comment, building a whole collection, and
 * adding, editing and deleting by id. The fixtures below share one author, task and workspace, and
 * a test changes copies of them to break the rule it is after. The functions return either the new
 * value or a DomainError, and most refusals are compared with one exact error, so the cases fix
 * which check wins when several rules are broken at once. Functions for stored data are tested
 * beside the strict ones, because they apply fewer checks.
 */
#include "Domain/Task/CommentLogic.h"
#include "Domain/testing/DomainTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::domain {
namespace {

using testing::repeated;

using namespace CommentLogic;

// Expected refusals. A test wraps one in std::unexpected to compare it with the whole result, so
// an unexpected success fails the comparison as well as a different error does.
const DomainError kTextRequired{"COMMENT_TEXT_REQUIRED"};
const DomainError kTextTooLong{"COMMENT_TEXT_TOO_LONG"};
const DomainError kLimitExceeded{"COMMENT_LIMIT_EXCEEDED"};
const DomainError kTargetMismatch{"COMMENT_TARGET_MISMATCH"};
const DomainError kIdDuplicated{"COMMENT_ID_DUPLICATED"};
const DomainError kNotFound{"COMMENT_NOT_FOUND"};
const DomainError kAuthorRequired{"COMMENT_AUTHOR_REQUIRED"};

// Lower case matters here: later cases pass "USER-A" to show that user ids are matched without
// folding case.
const UserId kAuthor{"user-a"};
const UserId kOtherMember{"user-b"};
const TaskId kTask{"task-1"};
const WorkspaceId kWorkspace{"ws-1"};

// The two instants differ in seconds and nanoseconds, so a mix-up between createdAt and updatedAt
// shows when the result is compared field by field.
CreateCommentInput input(std::string text) {
    return CreateCommentInput{.authorUserId = kAuthor,
                              .createdAt = Instant{100, 1},
                              .id = CommentId{"c-1"},
                              .taskId = kTask,
                              .text = std::move(text),
                              .updatedAt = Instant{200, 2},
                              .workspaceId = kWorkspace};
}

// The text is derived from the id, so two calls with the same arguments give equal comments. Tests
// rely on this to rebuild an expected element instead of keeping a copy. Passing std::nullopt as
// the author gives a comment that belongs to nobody.
Comment comment(const std::string& id, std::optional<UserId> author = kAuthor) {
    return Comment{.authorUserId = std::move(author),
                   .createdAt = Instant{100, 0},
                   .id = CommentId{id},
                   .taskId = kTask,
                   .text = CommentText{"text of " + id},
                   .updatedAt = Instant{100, 0},
                   .workspaceId = kWorkspace};
}

// Fills the aggregate directly and does not go through createTaskComments, so it can hold repeated
// ids, foreign tasks or too many comments. The tests of refusals need exactly such collections.
TaskComments collection(std::vector<Comment> comments) {
    return TaskComments{std::move(comments), kTask, kWorkspace};
}

// Ids run from c-0 to c-(count - 1), all distinct. collectionOf(100) therefore already contains
// c-5, which the add tests use as a clash, but not "fresh".
TaskComments collectionOf(int count) {
    std::vector<Comment> comments;
    for (int i = 0; i < count; ++i) {
        comments.push_back(comment("c-" + std::to_string(i)));
    }
    return collection(std::move(comments));
}

std::vector<std::string> ids(const TaskComments& taskComments) {
    std::vector<std::string> result;
    for (const Comment& each : taskComments.comments) {
        result.push_back(each.id.value);
    }
    return result;
}

// The limit is 1000 Unicode scalars, not bytes, UTF-16 units or visible letters. The emoji is one
// scalar but two UTF-16 units, so 1000 of them pass. An e followed by U+0301 looks like one letter
// but is two scalars, so 501 of them count as 1002 and fail. Nothing is trimmed first: a single
// space is not empty, and 1000 letters plus a trailing space count as 1001.
TEST(CommentLogicTest, CreateCommentCountsUnicodeScalarsOfTheUntrimmedText) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<DomainError> error;
    };
    const std::vector<Case> cases{
        {"empty", "", kTextRequired},
        {"one space", " ", std::nullopt},
        {"1000 letters", repeated("a", 1000), std::nullopt},
        {"1001 letters", repeated("a", 1001), kTextTooLong},
        {"1000 emoji, 2000 UTF-16 units", repeated("\U0001F600", 1000), std::nullopt},
        {"1001 emoji", repeated("\U0001F600", 1001), kTextTooLong},
        {"501 accented letters of two scalars each", repeated("e\u0301", 501), kTextTooLong},
        {"1001 scalars of which one is trailing space", repeated("a", 1000) + " ", kTextTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto created = createComment(input(c.text));
        if (c.error) {
            EXPECT_EQ(created, std::unexpected(*c.error));
        } else {
            // ASSERT leaves the test on failure, which keeps the next line from dereferencing a
            // result that holds an error.
            ASSERT_TRUE(created.has_value());
            EXPECT_EQ(created->text, CommentText{c.text});
        }
    }
}

TEST(CommentLogicTest, CreateCommentCopiesEveryFieldUnchanged) {
    // Outer spaces and the line break must survive, and a missing author is accepted at creation.
    CreateCommentInput raw = input("  Line one\nline two ");
    raw.authorUserId = std::nullopt;

    const auto created = createComment(raw);

    // The parentheses around the expected comment are needed: the preprocessor would otherwise
    // split the macro arguments at the commas inside the braces.
    EXPECT_EQ(created, (Comment{.authorUserId = std::nullopt,
                                .createdAt = Instant{100, 1},
                                .id = CommentId{"c-1"},
                                .taskId = kTask,
                                .text = CommentText{"  Line one\nline two "},
                                .updatedAt = Instant{200, 2},
                                .workspaceId = kWorkspace}));
}

// An empty text and one of 5000 letters, both refused by createComment, must load unchanged
// through the stored path. A missing author is accepted here too.
TEST(CommentLogicTest, StoredCommentsSkipTheTextChecks) {
    for (const std::string& text : {std::string(), repeated("x", 5000)}) {
        // Traces the length, 0 or 5000, so a failure message does not have to repeat the text.
        SCOPED_TRACE(text.size());
        CreateCommentInput raw = input(text);
        raw.authorUserId = std::nullopt;

        const auto created = createCommentFromStored(raw);

        ASSERT_TRUE(created.has_value());
        EXPECT_EQ(created->text.value, text);
        EXPECT_EQ(created->authorUserId, std::nullopt);
    }
}

// Only createTaskComments applies the limit of 100, and it does so before looking at single
// comments. Both functions then walk the list in order and report the first offending comment,
// whether its fault is a wrong task or workspace or an id seen earlier.
TEST(CommentLogicTest, CollectionChecksRunLimitThenTargetAndDuplicatePerComment) {
    Comment otherTask = comment("c-2");
    otherTask.taskId = TaskId{"task-2"};
    Comment otherWorkspace = comment("c-2");
    otherWorkspace.workspaceId = WorkspaceId{"ws-2"};
    // The mismatch sits at index 0, so the limit error can only win if the size is checked before
    // the walk begins.
    TaskComments overLimitWithMismatch = collectionOf(101);
    overLimitWithMismatch.comments[0].taskId = TaskId{"task-2"};

    struct Case {
        const char* name;
        TaskComments taskComments;
        std::optional<DomainError> created;
        std::optional<DomainError> fromStored;
    };
    // The two mixed cases hold the same three comments in different order. In c-1, otherTask, c-1
    // the mismatch at index 1 comes before the repeat at index 2; in c-1, c-1, otherTask the
    // repeat comes first. A version that checked all targets and then all ids would give the same
    // error for both.
    const std::vector<Case> cases{
        {.name = "empty",
         .taskComments = collectionOf(0),
         .created = std::nullopt,
         .fromStored = std::nullopt},
        {.name = "exactly 100",
         .taskComments = collectionOf(100),
         .created = std::nullopt,
         .fromStored = std::nullopt},
        {.name = "101 consistent",
         .taskComments = collectionOf(101),
         .created = kLimitExceeded,
         .fromStored = std::nullopt},
        {.name = "101 with a mismatch",
         .taskComments = overLimitWithMismatch,
         .created = kLimitExceeded,
         .fromStored = kTargetMismatch},
        {.name = "mismatch before a later duplicate",
         .taskComments = collection({comment("c-1"), otherTask, comment("c-1")}),
         .created = kTargetMismatch,
         .fromStored = kTargetMismatch},
        {.name = "duplicate before a later mismatch",
         .taskComments = collection({comment("c-1"), comment("c-1"), otherTask}),
         .created = kIdDuplicated,
         .fromStored = kIdDuplicated},
        {.name = "other workspace",
         .taskComments = collection({comment("c-1"), otherWorkspace}),
         .created = kTargetMismatch,
         .fromStored = kTargetMismatch},
        {.name = "ids differing only in case",
         .taskComments = collection({comment("c-1"), comment("C-1")}),
         .created = std::nullopt,
         .fromStored = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On success the whole collection is compared with the input, so reordering or dropping a
        // comment also fails.
        auto expect = [&](const std::expected<TaskComments, DomainError>& result,
                          const std::optional<DomainError>& error) {
            if (error) {
                EXPECT_EQ(result, std::unexpected(*error));
            } else {
                EXPECT_EQ(result, c.taskComments);
            }
        };
        expect(createTaskComments(c.taskComments), c.created);
        expect(createTaskCommentsFromStored(c.taskComments), c.fromStored);
    }
}

// The first call breaks all three rules, since the list is full, c-5 is taken and the task
// differs, and must report the target. With the right task the duplicate wins over the limit, and
// with a new id only the limit is left.
TEST(CommentLogicTest, AddCommentChecksTargetThenDuplicateThenLimit) {
    const TaskComments full = collectionOf(100);
    Comment otherTaskClashing = comment("c-5");
    otherTaskClashing.taskId = TaskId{"task-2"};
    Comment otherWorkspace = comment("fresh");
    otherWorkspace.workspaceId = WorkspaceId{"ws-2"};

    EXPECT_EQ(addComment(full, otherTaskClashing), std::unexpected(kTargetMismatch));
    EXPECT_EQ(addComment(collectionOf(0), otherWorkspace), std::unexpected(kTargetMismatch));
    EXPECT_EQ(addComment(full, comment("c-5")), std::unexpected(kIdDuplicated));
    EXPECT_EQ(addComment(full, comment("fresh")), std::unexpected(kLimitExceeded));
}

// 99 comments plus one reach the limit exactly, which is still allowed. The new comment goes to
// the end and needs no author.
TEST(CommentLogicTest, AddCommentAppendsUpToTheLimit) {
    const auto added = addComment(collectionOf(99), comment("fresh", std::nullopt));

    ASSERT_TRUE(added.has_value());
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_EQ(added->comments.size(), TASK_COMMENT_LIMIT);
    EXPECT_EQ(added->comments.back(), comment("fresh", std::nullopt));
    EXPECT_EQ(added->taskId, kTask);
    EXPECT_EQ(added->workspaceId, kWorkspace);
}

// The replacement is taken as given, including createdAt, which moves from 100 to 5 seconds here;
// nothing is merged from the stored comment. The position in the list stays the same.
TEST(CommentLogicTest, TheAuthorReplacesTheirCommentWholeAtItsIndex) {
    const TaskComments before = collection({comment("c-0"), comment("c-1"), comment("c-2")});
    Comment edited = comment("c-1");
    edited.text = CommentText{"edited"};
    edited.createdAt = Instant{5, 0};
    edited.updatedAt = Instant{300, 0};

    const auto after = updateComment(before, edited, kAuthor);

    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->comments, (std::vector<Comment>{comment("c-0"), edited, comment("c-2")}));
}

// An edit needs the acting user to match both the stored author and the author in the replacement.
// The checks run in the order target, existence, author, so an unknown id gives COMMENT_NOT_FOUND
// whoever asks.
TEST(CommentLogicTest, OnlyTheAuthorMayEditAComment) {
    const TaskComments taskComments =
        collection({comment("mine"), comment("anonymous", std::nullopt)});
    Comment withoutAuthor = comment("mine", std::nullopt);
    Comment otherAuthor = comment("mine", kOtherMember);
    Comment otherTaskUnknown = comment("unknown");
    otherTaskUnknown.taskId = TaskId{"task-2"};

    struct Case {
        const char* name;
        Comment replacement;
        UserId userId;
        DomainError error;
    };
    // In "another member naming themself" the user and the replacement agree on user-b, but the
    // stored author is user-a, so the edit fails; comparing only those two would let a member take
    // over a comment. A stored comment without author cannot be claimed by naming oneself either.
    // The last case has both an unknown id and a foreign task, and the task decides.
    const std::vector<Case> cases{
        {.name = "another member",
         .replacement = comment("mine"),
         .userId = kOtherMember,
         .error = kAuthorRequired},
        {.name = "author id in another letter case",
         .replacement = comment("mine"),
         .userId = UserId{"USER-A"},
         .error = kAuthorRequired},
        {.name = "replacement without author",
         .replacement = withoutAuthor,
         .userId = kAuthor,
         .error = kAuthorRequired},
        {.name = "replacement by another author",
         .replacement = otherAuthor,
         .userId = kAuthor,
         .error = kAuthorRequired},
        {.name = "another member naming themself",
         .replacement = otherAuthor,
         .userId = kOtherMember,
         .error = kAuthorRequired},
        {.name = "stored comment without author",
         .replacement = comment("anonymous"),
         .userId = kAuthor,
         .error = kAuthorRequired},
        {.name = "unknown comment",
         .replacement = comment("unknown"),
         .userId = kAuthor,
         .error = kNotFound},
        {.name = "unknown comment, another member",
         .replacement = comment("unknown"),
         .userId = kOtherMember,
         .error = kNotFound},
        {.name = "target is checked before existence",
         .replacement = otherTaskUnknown,
         .userId = kAuthor,
         .error = kTargetMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(updateComment(taskComments, c.replacement, c.userId), std::unexpected(c.error));
    }
}

TEST(CommentLogicTest, TheAuthorDeletesTheirCommentAndTheRestKeepTheirOrder) {
    const TaskComments before = collection({comment("c-0"), comment("c-1"), comment("c-2")});

    const auto after = deleteComment(before, CommentId{"c-1"}, kAuthor);

    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(ids(*after), (std::vector<std::string>{"c-0", "c-2"}));
}

// Deletion follows the same author rule, matched by exact case. A comment without author is
// refused even to a user whose id is valid elsewhere in the list, and an unknown id is reported as
// not found.
TEST(CommentLogicTest, OnlyTheAuthorMayDeleteAComment) {
    const TaskComments taskComments =
        collection({comment("mine"), comment("anonymous", std::nullopt)});

    EXPECT_EQ(deleteComment(taskComments, CommentId{"mine"}, kOtherMember),
              std::unexpected(kAuthorRequired));
    EXPECT_EQ(deleteComment(taskComments, CommentId{"mine"}, UserId{"USER-A"}),
              std::unexpected(kAuthorRequired));
    EXPECT_EQ(deleteComment(taskComments, CommentId{"anonymous"}, kAuthor),
              std::unexpected(kAuthorRequired));
    EXPECT_EQ(deleteComment(taskComments, CommentId{"unknown"}, kAuthor),
              std::unexpected(kNotFound));
}

// Editing and deleting do not stop at the first match. The list dup, c-1, dup becomes edited, c-1,
// edited after the update, without a duplicate error, and just c-1 after the delete. The
// collection is built directly, since both creating functions would refuse the repeated id.
TEST(CommentLogicTest, AStoredRepeatedIdIsEditedAndDeletedInEveryCopy) {
    const TaskComments stored = collection({comment("dup"), comment("c-1"), comment("dup")});
    Comment edited = comment("dup");
    edited.text = CommentText{"edited"};

    const auto updated = updateComment(stored, edited, kAuthor);
    const auto deleted = deleteComment(stored, CommentId{"dup"}, kAuthor);

    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->comments, (std::vector<Comment>{edited, comment("c-1"), edited}));
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(ids(*deleted), (std::vector<std::string>{"c-1"}));
}

}  // namespace
}  // namespace quorla::domain
