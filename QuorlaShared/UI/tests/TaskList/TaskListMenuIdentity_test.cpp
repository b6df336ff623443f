/*
 * Checks how a menu key becomes a typed identity: a known prefix at its start picks the case, and
 * a key without one is kept whole as an action. The builders make the expected identities
 * directly, without parsing, so the parser is compared with something independent of it. The
 * second test then compares parsed identities with each other, by equality and by hash.
 */
#include "UI/TaskList/TaskListMenuIdentity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quorla::ui {
namespace menu_identity_test {

using Identity = TaskListMenuIdentity;

Identity assignee(const char* userID) {
    return {Identity::Assignee{domain::UserId{userID}}};
}
Identity list(const char* listID) {
    return {Identity::List{domain::ListId{listID}}};
}
Identity action(const std::string& key) {
    return {Identity::Action{std::vector<std::uint8_t>(key.begin(), key.end())}};
}

TEST(TaskListMenuIdentityTest, AKeysPrefixPicksItsCaseAndTheRestIsThePayload) {
    struct Case {
        const char* key;
        Identity expected;
    };
    // A prefix counts once and at the start, so "assignee:list:x" has the payload "list:x". Letter
    // case matters: "List:a" stays an action.
    const Case cases[] = {
        {"assignee:u1", assignee("u1")},
        {"assignee:list:x", assignee("list:x")},
        {"assignee:", assignee("")},
        {"list:L 2", list("L 2")},
        {"list:", list("")},
        {"list:assignee:y", list("assignee:y")},
        {"delete", action("delete")},
        {"List:a", action("List:a")},
        {"", action("")},
        {"due-\xC3\xA9", action("due-\xC3\xA9")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.key);
        EXPECT_EQ(Identity::of(each.key), each.expected);
    }
}

TEST(TaskListMenuIdentityTest, IdentitiesDifferByCaseAndPayloadAndEqualOnesHashAlike) {
    EXPECT_NE(Identity::of("list:a"), Identity::of("assignee:a"));
    EXPECT_NE(Identity::of("list:a"), Identity::of("list:b"));
    EXPECT_NE(Identity::of("list:a"), Identity::of("a"));
    EXPECT_NE(Identity::of("delete"), Identity::of("delete "));

    const std::hash<Identity> hash;
    for (const char* key : {"assignee:u1", "list:L 2", "list:", "delete", ""}) {
        SCOPED_TRACE(key);
        // Parsing the same text from two separate buffers shows that equality rests on content.
        EXPECT_EQ(Identity::of(key), Identity::of(std::string(key)));
        EXPECT_EQ(hash(Identity::of(key)), hash(Identity::of(std::string(key))));
    }
    // The case is part of the hash: the same text in two cases hashes apart.
    EXPECT_NE(hash(Identity::of("list:a")), hash(Identity::of("assignee:a")));
    EXPECT_NE(hash(action("ab")), hash(action("ba")));
}

}  // namespace menu_identity_test
}  // namespace quorla::ui
