/*
 * Pins the JSON text of a list mutation and of its commands, so that a change in key order,
 * spelling or null handling shows up as a failed comparison. One helper builds the value and the
 * other the matching text, both around the same fixed identifiers, so a test can vary the command
 * alone. Inside a mutation a command carries its kind and writes absent neighbours as null; on its
 * own it has no kind and leaves them out. Refused input is told apart by the JSON library's error
 * ids, not by message text.
 */
#include "SyncContract/List/ListMutation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::sync {
namespace {

using domain::ListId;
using domain::ListName;
using domain::OrderKey;
using domain::TaskId;
using domain::WorkspaceId;
using domain::testing::vary;
using nlohmann::ordered_json;

// The three identifiers here must stay equal to the ones spelled out in storedListMutationText,
// because the tests compare a value built here with text built there.
ListMutation listMutationWith(ListMutationCommand command) {
    return ListMutation{.command = std::move(command),
                        .listId = ListId{"list-1"},
                        .localOperationId = LocalOperationId{"op-1"},
                        .workspaceId = WorkspaceId{"ws-1"}};
}

// The stored form around a command object written as text.
std::string storedListMutationText(const std::string& command) {
    // The command is pasted in as it stands, without escaping, so the caller has to pass one
    // complete JSON object. The outer keys follow in the order command, listId, localOperationId,
    // workspaceId, and that order matters because the result is compared as text.
    return R"({"command":)" + command +
           R"(,"listId":"list-1","localOperationId":"op-1","workspaceId":"ws-1"})";
}

// ordered_json keeps keys in the order they were inserted, so comparing the dumped text checks the
// order of keys as well as their values. In the expected texts kind comes first and the command's
// other keys follow alphabetically.
TEST(ListMutationTest, EveryKindIsStoredFlatInKeyOrderAndReadBackEqual) {
    struct Case {
        const char* name;
        ListMutationCommand command;
        // Stated apart from the stored text, so a wrong answer from kind() is caught even when the
        // written string is right.
        ListMutationCommandKind kind;
        // Holds the command object alone; storedListMutationText puts the outer keys around it
        // before the comparison.
        std::string stored;
    };
    // The row that moves two tasks lists order key b before a and expects the same sequence in the
    // text, so writing must not sort the task orders. An empty list of orders is written as [] and
    // not left out, just as an absent neighbour is written as null.
    const std::vector<Case> cases = {
        {"create between two lists",
         {CreateListCommand{.name = ListName{"Inbox"},
                            .nextListId = ListId{"n"},
                            .previousListId = ListId{"p"},
                            .provisionalOrderKey = OrderKey{"B~x"}}},
         ListMutationCommandKind::createList,
         R"({"kind":"CREATE_LIST","name":"Inbox","nextListId":"n","previousListId":"p","provisionalOrderKey":"B~x"})"},
        {"create with no neighbour writes both as null",
         {CreateListCommand{.name = ListName{"Solo"},
                            .nextListId = std::nullopt,
                            .previousListId = std::nullopt,
                            .provisionalOrderKey = OrderKey{"O~x"}}},
         ListMutationCommandKind::createList,
         R"({"kind":"CREATE_LIST","name":"Solo","nextListId":null,"previousListId":null,"provisionalOrderKey":"O~x"})"},
        {"rename",
         {RenameListCommand{ListName{"Work"}}},
         ListMutationCommandKind::renameList,
         R"({"kind":"RENAME_LIST","name":"Work"})"},
        {"move to the end",
         {MoveListCommand{std::nullopt, ListId{"p"}, OrderKey{"C~y"}}},
         ListMutationCommandKind::moveList,
         R"({"kind":"MOVE_LIST","nextListId":null,"previousListId":"p","provisionalOrderKey":"C~y"})"},
        {"delete and move two tasks",
         {DeleteListAndMoveTasksCommand{ListId{"dest"},
                                        {ProvisionalTaskOrder{OrderKey{"b"}, TaskId{"t2"}},
                                         ProvisionalTaskOrder{OrderKey{"a"}, TaskId{"t1"}}}}},
         ListMutationCommandKind::deleteListAndMoveTasks,
         R"({"kind":"DELETE_LIST_AND_MOVE_TASKS","destinationListId":"dest","provisionalTaskOrders":[{"orderKey":"b","taskId":"t2"},{"orderKey":"a","taskId":"t1"}]})"},
        {"delete and move no task",
         {DeleteListAndMoveTasksCommand{ListId{"dest"}, {}}},
         ListMutationCommandKind::deleteListAndMoveTasks,
         R"({"kind":"DELETE_LIST_AND_MOVE_TASKS","destinationListId":"dest","provisionalTaskOrders":[]})"},
        {"delete with tasks",
         {ListMutationCommand::DeleteListWithTasks{.requireEmpty = false}},
         ListMutationCommandKind::deleteListWithTasks,
         R"({"kind":"DELETE_LIST_WITH_TASKS","requireEmpty":false})"},
        {"delete an empty list",
         {ListMutationCommand::DeleteListWithTasks{.requireEmpty = true}},
         ListMutationCommandKind::deleteListWithTasks,
         R"({"kind":"DELETE_LIST_WITH_TASKS","requireEmpty":true})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ListMutation mutation = listMutationWith(row.command);

        // Reading starts from the dumped text and not from the json value in memory, so the round
        // trip covers parsing too.
        const std::string written = ordered_json(mutation).dump();
        const auto read = ordered_json::parse(written).get<ListMutation>();

        EXPECT_EQ(mutation.command.kind(), row.kind);
        EXPECT_EQ(written, storedListMutationText(row.stored));
        EXPECT_EQ(read, mutation);
    }
}

// The comparison is by position, so reordering the raw values fails here just as renaming one
// does.
TEST(ListMutationTest, KindStringsAreExactlyTheFiveInOrder) {
    const auto rawValues = domain::allRawValues<ListMutationCommandKind>();

    EXPECT_EQ(
        std::vector<std::string_view>(rawValues.begin(), rawValues.end()),
        (std::vector<std::string_view>{"CREATE_LIST", "RENAME_LIST", "MOVE_LIST",
                                       "DELETE_LIST_AND_MOVE_TASKS", "DELETE_LIST_WITH_TASKS"}));
    // Lookup is exact: neither letter case nor a trailing blank is forgiven, and a miss gives
    // nullopt instead of an exception. The same two spellings inside a stored mutation end as a
    // type mismatch in the test of failing reads.
    EXPECT_EQ(domain::fromRawValue<ListMutationCommandKind>("create_list"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<ListMutationCommandKind>("CREATE_LIST "), std::nullopt);
}

// Shows how lenient reading is: what a kind does not use is skipped, and a neighbour that is not
// there counts as none.
TEST(ListMutationTest, ReadingIgnoresKeysTheKindDoesNotUseAndAcceptsMissingNeighbours) {
    // Neither neighbour key is present in this text, and the value read equals the one that would
    // be written with two nulls.
    const auto create =
        ordered_json::parse(storedListMutationText(
                                R"({"kind":"CREATE_LIST","name":"A","provisionalOrderKey":"k"})"))
            .get<ListMutation>();
    // The kind stands third here, so the reader has to find it by key and not by position. The
    // value 1 for requireEmpty would be a type mismatch in a delete command, but a move never
    // looks at that key, so the read succeeds.
    const auto move =
        ordered_json::parse(
            storedListMutationText(
                R"({"name":"ignored","provisionalOrderKey":"k","kind":"MOVE_LIST","nextListId":"n","requireEmpty":1})"))
            .get<ListMutation>();

    EXPECT_EQ(create, listMutationWith({CreateListCommand{.name = ListName{"A"},
                                                          .nextListId = std::nullopt,
                                                          .previousListId = std::nullopt,
                                                          .provisionalOrderKey = OrderKey{"k"}}}));
    EXPECT_EQ(move, listMutationWith({MoveListCommand{ListId{"n"}, std::nullopt, OrderKey{"k"}}}));
    // Reading and writing again does not give back the input text: name and requireEmpty are gone,
    // kind has moved to the front and the missing previousListId has become an explicit null.
    EXPECT_EQ(
        ordered_json(move).dump(),
        storedListMutationText(
            R"({"kind":"MOVE_LIST","nextListId":"n","previousListId":null,"provisionalOrderKey":"k"})"));
}

// Each row is well-formed JSON that cannot be read as a mutation, paired with the id of the
// exception it must raise.
TEST(ListMutationTest, ReadingFailsWithTheReadersOrdinaryErrors) {
    // The id nlohmann gives its out_of_range exception when at() does not find a key.
    constexpr int kMissingKey = 403;
    // The id nlohmann gives its type_error when a value has the wrong JSON type. A kind string
    // that names no command is expected to fail with this id as well, although it is a string.
    constexpr int kTypeMismatch = 302;
    struct Case {
        const char* name;
        std::string stored;
        int errorId;
    };
    const auto withCommand = storedListMutationText;
    // The row with kind NOPE has two faults, the unknown kind and the absent workspaceId.
    // Expecting 403 and not 302 fixes the order of reading: the outer keys are looked up before
    // the command is interpreted. In the row with two task orders the first is complete and the
    // second lacks its taskId, so one bad element fails the whole read.
    const std::vector<Case> cases = {
        {"kind in lower case",
         withCommand(R"({"kind":"create_list","name":"A","provisionalOrderKey":"k"})"),
         kTypeMismatch},
        {"kind with a trailing blank",
         withCommand(R"({"kind":"CREATE_LIST ","name":"A","provisionalOrderKey":"k"})"),
         kTypeMismatch},
        {"kind of no list command", withCommand(R"({"kind":"DELETE_LIST","requireEmpty":true})"),
         kTypeMismatch},
        {"kind not a string", withCommand(R"({"kind":1})"), kTypeMismatch},
        {"no kind", withCommand(R"({"name":"A"})"), kMissingKey},
        {"delete with tasks without its flag", withCommand(R"({"kind":"DELETE_LIST_WITH_TASKS"})"),
         kMissingKey},
        {"flag not a boolean",
         withCommand(R"({"kind":"DELETE_LIST_WITH_TASKS","requireEmpty":"true"})"), kTypeMismatch},
        {"create without its order key", withCommand(R"({"kind":"CREATE_LIST","name":"A"})"),
         kMissingKey},
        {"neighbour not a string",
         withCommand(R"({"kind":"MOVE_LIST","nextListId":5,"provisionalOrderKey":"k"})"),
         kTypeMismatch},
        {"task order without its task",
         withCommand(
             R"({"kind":"DELETE_LIST_AND_MOVE_TASKS","destinationListId":"d","provisionalTaskOrders":[{"orderKey":"a","taskId":"t"},{"orderKey":"b"}]})"),
         kMissingKey},
        {"task orders not an array",
         withCommand(
             R"({"kind":"DELETE_LIST_AND_MOVE_TASKS","destinationListId":"d","provisionalTaskOrders":{}})"),
         kTypeMismatch},
        {"missing workspace is found before an unknown kind",
         R"({"command":{"kind":"NOPE"},"listId":"l","localOperationId":"o"})", kMissingKey},
        {"identifier not a string",
         R"({"command":{"kind":"RENAME_LIST","name":"A"},"listId":7,"localOperationId":"o","workspaceId":"w"})",
         kTypeMismatch},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Parsing stays outside the try block, so a typing error in a row's JSON ends the test
        // with an exception and is not compared with the expected id.
        const auto json = ordered_json::parse(row.stored);
        try {
            (void)json.get<ListMutation>();
            // ADD_FAILURE records the failure without leaving the function, so the remaining rows
            // still run.
            ADD_FAILURE() << "read without an error";
        } catch (const nlohmann::json::exception& error) {
            // The handler takes the library's common exception base, which covers both expected
            // kinds of error; the id is what separates them. The message is printed only to help
            // when the ids differ.
            EXPECT_EQ(error.id, row.errorId) << error.what();
        }
    }
}

// Covers the commands written without a surrounding mutation, where the rule for absent neighbours
// is the reverse of the stored form.
TEST(ListMutationTest, StandaloneFormsLeaveAbsentNeighboursOutAndReadThemMissingOrNull) {
    // Each of the two commands has one neighbour present and one absent, so a single dump shows
    // both treatments side by side.
    const CreateListCommand create{.name = ListName{"A"},
                                   .nextListId = std::nullopt,
                                   .previousListId = ListId{"p"},
                                   .provisionalOrderKey = OrderKey{"k"}};
    const MoveListCommand move{ListId{"n"}, std::nullopt, OrderKey{"k"}};

    // No kind appears in this text, so the standalone form alone does not tell which command it
    // was; the reader has to name the type.
    EXPECT_EQ(ordered_json(create).dump(),
              R"({"name":"A","previousListId":"p","provisionalOrderKey":"k"})");
    EXPECT_EQ(ordered_json(move).dump(), R"({"nextListId":"n","provisionalOrderKey":"k"})");
    // An explicit null reads as nullopt and so equals the value whose own text omits the key. Two
    // texts therefore stand for one value, and only the shorter one is ever written.
    EXPECT_EQ(
        ordered_json::parse(
            R"({"name":"A","nextListId":null,"previousListId":"p","provisionalOrderKey":"k"})")
            .get<CreateListCommand>(),
        create);
    EXPECT_EQ(
        ordered_json::parse(R"({"nextListId":"n","previousListId":null,"provisionalOrderKey":"k"})")
            .get<MoveListCommand>(),
        move);
    EXPECT_EQ(ordered_json(RenameListCommand{ListName{"B"}}).dump(), R"({"name":"B"})");
}

// Each vary call names a JSON key, the member behind it and a value that differs from the base
// object's. A replacement equal to the base value would test nothing, and a field added to one of
// these types needs its own entry here.
TEST(ListMutationTest, EveryFieldCountsInEqualityAndCoding) {
    const CreateListCommand create{.name = ListName{"A"},
                                   .nextListId = ListId{"n"},
                                   .previousListId = ListId{"p"},
                                   .provisionalOrderKey = OrderKey{"k"}};
    // The neighbours' replacements are crossed: nextListId goes from n to p and previousListId
    // from p to n. Each takes the value the other one holds in the base object.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        create,
        {vary("name", &CreateListCommand::name, ListName{"B"}),
         vary("nextListId", &CreateListCommand::nextListId, ListId{"p"}),
         vary("previousListId", &CreateListCommand::previousListId, ListId{"n"}),
         vary("provisionalOrderKey", &CreateListCommand::provisionalOrderKey, OrderKey{"j"})});
    // Replacing a neighbour with nullopt covers the step from present to absent, where the
    // standalone text loses the key altogether.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        MoveListCommand{ListId{"n"}, ListId{"p"}, OrderKey{"k"}},
        {vary("nextListId", &MoveListCommand::nextListId, std::nullopt),
         vary("previousListId", &MoveListCommand::previousListId, std::nullopt),
         vary("provisionalOrderKey", &MoveListCommand::provisionalOrderKey, OrderKey{"j"})});
    // The replacement for the task orders is an empty list against a base of one order, so the two
    // differ in length and not just in content.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        DeleteListAndMoveTasksCommand{ListId{"d"},
                                      {ProvisionalTaskOrder{OrderKey{"a"}, TaskId{"t"}}}},
        {vary("destinationListId", &DeleteListAndMoveTasksCommand::destinationListId, ListId{"e"}),
         vary("provisionalTaskOrders", &DeleteListAndMoveTasksCommand::provisionalTaskOrders, {})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        ProvisionalTaskOrder{OrderKey{"a"}, TaskId{"t"}},
        {vary("orderKey", &ProvisionalTaskOrder::orderKey, OrderKey{"b"}),
         vary("taskId", &ProvisionalTaskOrder::taskId, TaskId{"u"})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        ListMutationTarget{ListId{"l"}, WorkspaceId{"w"}},
        {vary("listId", &ListMutationTarget::listId, ListId{"m"}),
         vary("workspaceId", &ListMutationTarget::workspaceId, WorkspaceId{"v"})});
    // The replacement command is another rename with a different name, so the kind stays the same
    // and the difference lies inside the command.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        listMutationWith({RenameListCommand{ListName{"A"}}}),
        {vary("command", &ListMutation::command, {RenameListCommand{ListName{"B"}}}),
         vary("listId", &ListMutation::listId, ListId{"other"}),
         vary("localOperationId", &ListMutation::localOperationId, LocalOperationId{"op-2"}),
         vary("workspaceId", &ListMutation::workspaceId, WorkspaceId{"ws-2"})});
}

// The flag is part of the command's value but not of its kind. Code that branches on kind() alone
// therefore cannot tell the two deletions apart and has to look at requireEmpty itself.
TEST(ListMutationTest, DeleteWithTasksIsOneKindWhateverItsFlag) {
    for (const bool requireEmpty : {false, true}) {
        SCOPED_TRACE(requireEmpty);
        const ListMutationCommand command{ListMutationCommand::DeleteListWithTasks{requireEmpty}};

        EXPECT_EQ(command.kind(), ListMutationCommandKind::deleteListWithTasks);
        EXPECT_EQ(domain::toRawValue(command.kind()), "DELETE_LIST_WITH_TASKS");
    }
    // Equality does see the flag, although both commands report the same kind.
    EXPECT_NE(ListMutationCommand{ListMutationCommand::DeleteListWithTasks{true}},
              ListMutationCommand{ListMutationCommand::DeleteListWithTasks{false}});
}

}  // namespace
}  // namespace quorla::sync
