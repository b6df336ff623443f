#include "Domain/List/List.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

const List kList{.id = ListId{"l-1"},
                 .name = ListName{"Errands"},
                 .orderKey = OrderKey{"O~x"},
                 .workspaceId = WorkspaceId{"w-1"}};
constexpr const char* kListJson =
    R"({"id":"l-1","name":"Errands","orderKey":"O~x","workspaceId":"w-1"})";

TEST(ListTest, EqualityCoversEveryFieldAndNamesCompareBytes) {
    List moved = kList;
    moved.orderKey = OrderKey{"P~x"};

    EXPECT_NE(moved, kList);
    EXPECT_NE(ListName{"\u00E9"}, ListName{"e\u0301"});
}

TEST(ListTest, ListAndInputShareOneCodedForm) {
    const auto json = nlohmann::json::parse(kListJson);

    EXPECT_EQ(nlohmann::json(kList), json);
    EXPECT_EQ(json.get<List>(), kList);

    const auto input = json.get<CreateListInput>();
    EXPECT_EQ(input.id, kList.id);
    EXPECT_EQ(input.name, "Errands");
    EXPECT_EQ(input.orderKey, kList.orderKey);
    EXPECT_EQ(input.workspaceId, kList.workspaceId);
    EXPECT_EQ(nlohmann::json(input), json);
}

TEST(ListTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;

    testing::expectEveryFieldCounts(
        kList, {vary("id", &List::id, ListId{"l-2"}), vary("name", &List::name, ListName{"Chores"}),
                vary("orderKey", &List::orderKey, OrderKey{"P~x"}),
                vary("workspaceId", &List::workspaceId, WorkspaceId{"w-2"})});
}

TEST(ListTest, EveryInputFieldCountsInCoding) {
    using testing::vary;
    const CreateListInput input{.id = kList.id,
                                .name = "Errands",
                                .orderKey = kList.orderKey,
                                .workspaceId = kList.workspaceId};

    testing::expectEveryFieldCounts(
        input, {vary("id", &CreateListInput::id, ListId{"l-2"}),
                vary("name", &CreateListInput::name, std::string("Chores")),
                vary("orderKey", &CreateListInput::orderKey, OrderKey{"P~x"}),
                vary("workspaceId", &CreateListInput::workspaceId, WorkspaceId{"w-2"})});
}

TEST(ListTest, DecodingChecksOnlyThatEveryMemberIsAString) {
    const auto empty =
        nlohmann::json::parse(R"({"id":"","name":"","orderKey":" ","workspaceId":""})").get<List>();
    EXPECT_EQ(empty, (List{.id = ListId{""},
                           .name = ListName{""},
                           .orderKey = OrderKey{" "},
                           .workspaceId = WorkspaceId{""}}));

    for (const char* text : {R"({"id":"l","name":"n","orderKey":"k"})",
                             R"({"id":"l","name":{"value":"n"},"orderKey":"k","workspaceId":"w"})",
                             R"({"id":"l","name":"n","orderKey":1,"workspaceId":"w"})"}) {
        SCOPED_TRACE(text);
        List list = kList;

        EXPECT_THROW(nlohmann::json::parse(text).get_to(list), nlohmann::json::exception);
        EXPECT_EQ(list, kList);
    }
}

}  // namespace
}  // namespace quorla::domain
