// The document calls on a store whose file is damaged while the server runs.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <grpcpp/client_context.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <sqlite3.h>

#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Persistence/testing/CapturedWarnings.h"
#include "google/firestore/v1/firestore.grpc.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;
using testing::LocalServerClient;

// The first integer `sql` answers on `database`.
int integerOf(sqlite3* database, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const int value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// Overwrites the root page of the table's b-tree with zeros, as a damaged disk would: SQLite reads
// the table as "database disk image is malformed" from then on, the rest of the file as before.
void damageTable(const std::filesystem::path& file, const std::string& table) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    const int pageSize = integerOf(database, "PRAGMA page_size");
    const int rootPage =
        integerOf(database, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
    // Every page in the file itself, none left in the write-ahead log to be read instead.
    EXPECT_EQ(integerOf(database, "PRAGMA wal_checkpoint(TRUNCATE)"), 0);
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(rootPage - 1) * pageSize);
        const std::string zeros(static_cast<std::size_t>(pageSize), '\0');
        bytes.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        ASSERT_TRUE(bytes.good());
    }
    // A commit, so every open connection drops the pages it holds and reads them anew.
    const auto version = integerOf(database, "PRAGMA user_version");
    EXPECT_EQ(
        sqlite3_exec(database, ("PRAGMA user_version = " + std::to_string(version + 1)).c_str(),
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(database);
}

struct CallEnd {
    grpc::StatusCode code = grpc::StatusCode::OK;
    std::string message;
    // Answers read before the end.
    int answers = 0;
};

// Damaged: the documents, or the accounts each call's token is checked against.
class DocumentServiceTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        uid = owner.signUpAnonymously();
        account = testing::bootstrapAccountOf(server.store(), uid);
        idToken = owner.idToken();
        database = owner.documents()->databaseName();
    }

    std::unique_ptr<grpc::ClientContext> context() const {
        auto made = std::make_unique<grpc::ClientContext>();
        // Only a call that never ends would reach it.
        made->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(30));
        made->AddMetadata("authorization", "Bearer " + idToken);
        return made;
    }

    template <class Reader, class Response>
    static CallEnd endOf(Reader& reader, Response& response) {
        CallEnd end;
        while (reader.Read(&response)) {
            ++end.answers;
        }
        const auto status = reader.Finish();
        end.code = status.error_code();
        end.message = status.error_message();
        return end;
    }

    CallEnd batchGet() const {
        firestore_v1::BatchGetDocumentsRequest request;
        request.set_database(database);
        request.add_documents(owner.documentName("users/" + uid));
        const auto made = context();
        const auto reader = stub->BatchGetDocuments(made.get(), request);
        firestore_v1::BatchGetDocumentsResponse response;
        return endOf(*reader, response);
    }

    CallEnd runQuery() const {
        firestore_v1::RunQueryRequest request;
        request.set_parent(owner.documentName("workspaces/" + account.workspaceId));
        request.mutable_structured_query()->add_from()->set_collection_id("tasks");
        const auto made = context();
        const auto reader = stub->RunQuery(made.get(), request);
        firestore_v1::RunQueryResponse response;
        return endOf(*reader, response);
    }

    CallEnd listen() const {
        firestore_v1::ListenRequest request;
        request.set_database(database);
        auto* target = request.mutable_add_target();
        target->set_target_id(1);
        auto* query = target->mutable_query();
        query->set_parent(owner.documentName("workspaces/" + account.workspaceId));
        query->mutable_structured_query()->add_from()->set_collection_id("tasks");
        const auto made = context();
        const auto stream = stub->Listen(made.get());
        // The server may have ended the stream before it reads the request.
        (void)stream->Write(request);
        stream->WritesDone();
        firestore_v1::ListenResponse response;
        return endOf(*stream, response);
    }

    testing::InProcessLocalServer server;
    LocalServerClient owner{testing::clientCloudConfig(server.port(), server.documentsPort()),
                            testing::taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
    std::string idToken;
    std::string database;
    std::unique_ptr<firestore_v1::Firestore::Stub> stub = firestore_v1::Firestore::NewStub(
        grpc::CreateChannel("127.0.0.1:" + std::to_string(server.documentsPort()),
                            grpc::InsecureChannelCredentials()));
};

TEST_P(DocumentServiceTest, EveryCallOnADamagedStoreEndsWith13AndOneLineNamesTheStore) {
    testing::writeTasks(server.store(), account.workspaceId, account.listId, 3);
    // Before: the calls are served.
    EXPECT_EQ(batchGet().code, grpc::StatusCode::OK);
    EXPECT_EQ(runQuery().answers, 3);
    const persistence::testing::CapturedWarnings warnings;
    damageTable(server.dataFolder() / kStoreFileName, GetParam());

    const struct {
        const char* name;
        CallEnd end;
    } calls[] = {{"BatchGetDocuments", batchGet()}, {"RunQuery", runQuery()}, {"Listen", listen()}};

    for (const auto& call : calls) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.end.code, grpc::StatusCode::INTERNAL) << call.end.message;
        EXPECT_EQ(call.end.message, "The store could not be read.");
        EXPECT_EQ(call.end.answers, 0);
    }
    const auto file = (server.dataFolder() / kStoreFileName).string();
    EXPECT_EQ(warnings.countContaining(file), 1) << ::testing::PrintToString(warnings.messages());
    EXPECT_EQ(warnings.countContaining("database disk image is malformed"), 1)
        << ::testing::PrintToString(warnings.messages());
}

INSTANTIATE_TEST_SUITE_P(DamagedTables, DocumentServiceTest,
                         ::testing::Values("documents", "accounts"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace quorla::local_server
