/*
 * Checks how pairs reported by an SQL function called from triggers are gathered on a connection
 * and handed out by take(). The fixture registers the function as "note" and adds a trigger that
 * notes the owner and id of each inserted row. Notes share the fate of the write that made them: a
 * commit keeps them in order, a rollback drops them. A take inside a transaction is undone by its
 * rollback too, so pairs committed earlier become available again.
 */
#include "Persistence/Access/SqlNotedPairs.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using Pairs = std::vector<SqlNotedPairs::Pair>;

class SqlNotedPairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner column has no declared type, so the number 7 stays an integer until it is
        // noted.
        connection.execute("CREATE TABLE items (id TEXT PRIMARY KEY, owner)");
        // A TEMP trigger lives in this connection's temp schema and not in the file, which is what
        // lets it call the function; the last test shows a stored trigger being refused.
        connection.execute(
            "CREATE TEMP TRIGGER item_inserted AFTER INSERT ON main.items BEGIN"
            " SELECT note(NEW.owner, NEW.id); END");
    }

    // The rows are pasted into the SQL as they are, so callers pass complete bracketed lists with
    // their own quotes.
    void insert(const std::string& values) {
        connection.execute("INSERT INTO items (id, owner) VALUES " + values);
    }

    testing::TemporaryDatabaseFolder folder;
    SqlConnection connection{folder.file(), 5000, SqlConnectionAccess::readWrite};
    // Initialised from connection, so it must stay declared after it. Registration is therefore
    // done before SetUp creates the trigger.
    SqlNotedPairs& pairs = connection.notePairsBy("note");
};

TEST_F(SqlNotedPairsTest, KeepsTheNotesOfCommittedStatementsAndTransactionsInOrder) {
    insert("('a', 'w-1')");
    connection.transaction(SqlTransactionMode::immediate,
                           [&](SqlConnection&) { insert("('b', 'w-1'), ('c', 7), ('d', NULL)"); });

    // Owner 7 arrives as the text "7", and the row with a NULL owner leaves no pair. The first
    // take hands over everything, so the second finds nothing.
    EXPECT_EQ(pairs.take(), (Pairs{{"w-1", "a"}, {"w-1", "b"}, {"7", "c"}}));
    EXPECT_EQ(pairs.take(), Pairs{});
}

TEST_F(SqlNotedPairsTest, NamesAPairNotedTwiceInARowOnce) {
    // With two triggers on the same event, each inserted row is noted twice in succession.
    connection.execute(
        "CREATE TEMP TRIGGER item_inserted_again AFTER INSERT ON main.items BEGIN"
        " SELECT note(NEW.owner, NEW.id); END");

    insert("('a', 'w-1'), ('b', 'w-1')");
    insert("('c', 'w-1')");
    // No update trigger exists yet, so this update notes nothing; the same one below does.
    connection.execute("UPDATE items SET owner = 'w-1' WHERE id = 'a'");
    connection.execute(
        "CREATE TEMP TRIGGER item_updated AFTER UPDATE ON main.items BEGIN"
        " SELECT note(NEW.owner, NEW.id); END");
    connection.execute("UPDATE items SET owner = 'w-1' WHERE id = 'a'");

    // The raw notes are a, a, b, b, c, c, a. Only neighbours are merged, even across statements,
    // so the last "a" stays because "c" stands between.
    EXPECT_EQ(pairs.take(), (Pairs{{"w-1", "a"}, {"w-1", "b"}, {"w-1", "c"}, {"w-1", "a"}}));
}

// What a rollback undoes: its transaction's notes, and its takes of notes committed before it.
TEST_F(SqlNotedPairsTest, ARollbackDropsItsNotesAndGivesBackItsTakes) {
    struct Case {
        const char* name;
        // Must throw and leave nothing behind; the loop checks the same end state after each case.
        void (*failingWrite)(SqlConnection& connection, SqlNotedPairs& pairs);
    };
    const std::vector<Case> cases{
        {"a failing statement outside a transaction",
         [](SqlConnection& connection, SqlNotedPairs&) {
             // The second row breaks the key after the first one's trigger noted it.
             connection.execute("INSERT INTO items (id, owner) VALUES ('y', 'w-2'), ('a', 'w-2')");
         }},
        {"a failing transaction",
         [](SqlConnection& connection, SqlNotedPairs&) {
             connection.transaction(SqlTransactionMode::immediate, [](SqlConnection& writer) {
                 writer.execute("INSERT INTO items (id, owner) VALUES ('y', 'w-2')");
                 throw std::runtime_error("body failed");
             });
         }},
        {"a transaction failing after a take",
         [](SqlConnection& connection, SqlNotedPairs& pairs) {
             connection.transaction(SqlTransactionMode::immediate, [&](SqlConnection& writer) {
                 writer.execute("INSERT INTO items (id, owner) VALUES ('y', 'w-2')");
                 // The take sees the committed "z" and this transaction's own "y" together. The
                 // rollback must return "z" but drop "y", and "x" noted afterwards.
                 EXPECT_EQ(pairs.take(), (Pairs{{"w-1", "z"}, {"w-2", "y"}}));
                 writer.execute("INSERT INTO items (id, owner) VALUES ('x', 'w-2')");
                 throw std::runtime_error("body failed");
             });
         }},
        {"a transaction failing at its key after two takes",
         [](SqlConnection& connection, SqlNotedPairs& pairs) {
             connection.transaction(SqlTransactionMode::immediate, [&](SqlConnection& writer) {
                 EXPECT_EQ(pairs.take(), (Pairs{{"w-1", "z"}}));
                 writer.execute("INSERT INTO items (id, owner) VALUES ('y', 'w-2')");
                 EXPECT_EQ(pairs.take(), (Pairs{{"w-2", "y"}}));
                 // The key 'a' is already in the table, so SQLite itself fails here, after both
                 // takes. Only "z" from the first take may come back.
                 writer.execute("INSERT INTO items (id, owner) VALUES ('a', 'w-2')");
             });
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        connection.execute("DELETE FROM items");
        // Row 'a' holds the key that some cases collide with. Its note is taken at once, so that
        // "z" is the one committed pair pending when the write fails.
        insert("('a', 'w-1')");
        (void)pairs.take();
        insert("('z', 'w-1')");

        EXPECT_ANY_THROW(row.failingWrite(connection, pairs));

        EXPECT_EQ(connection.fetchAll("SELECT id FROM items WHERE owner = 'w-2'").size(), 0u);
        EXPECT_EQ(pairs.take(), (Pairs{{"w-1", "z"}}));
    }
}

TEST_F(SqlNotedPairsTest, TheFilesSchemaMayNotCallTheFunction) {
    // This trigger is stored in the file's own schema. The insert fails as a whole, so no note
    // remains, not even one from the TEMP trigger of SetUp.
    connection.execute(
        "CREATE TRIGGER stored_trigger AFTER INSERT ON items BEGIN"
        " SELECT note(NEW.owner, NEW.id); END");

    EXPECT_THROW(insert("('a', 'w-1')"), SqlDatabaseError);
    EXPECT_EQ(pairs.take(), Pairs{});
    // A connection accepts one function name: another is a logic error, while the same name gives
    // back the same object.
    EXPECT_THROW((void)connection.notePairsBy("another"), std::logic_error);
    EXPECT_EQ(&connection.notePairsBy("note"), &pairs);
}

}  // namespace
}  // namespace quorla::persistence
