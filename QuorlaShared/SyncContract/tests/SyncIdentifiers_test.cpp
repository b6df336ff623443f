/*
 * Checks how the identifiers of local operations and sync documents are created, encoded and
 * compared. The factories refuse the empty string, while JSON decoding and direct construction
 * skip that check.
 */
#include "SyncContract/SyncIdentifiers.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"

namespace quorla::sync {
namespace {

using domain::testing::codeOf;

TEST(SyncIdentifiersTest, RefuseOnlyTheEmptyStringAndKeepEverythingElse) {
    struct Case {
        const char* name;
        std::string value;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"empty", "", "EMPTY_LOCAL_OPERATION_ID"},
        {"one blank", " ", std::nullopt},
        {"blanks around", "  op-1 ", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const auto operation = SyncIdentifiers::createLocalOperationId(row.value);
        auto document = SyncIdentifiers::createSyncDocumentId(row.value);

        EXPECT_EQ(codeOf(operation), row.code);
        if (row.code) {
            // Both factories refuse the same input, each under its own code.
            EXPECT_EQ(codeOf(document), "EMPTY_SYNC_DOCUMENT_ID");
        } else {
            // Nothing is trimmed: "  op-1 " comes back with both leading blanks and the trailing
            // one.
            EXPECT_EQ(operation->value, row.value);
            EXPECT_EQ(document->value, row.value);
        }
    }
}

TEST(SyncIdentifiersTest, CodeAsABareStringDecodedWithoutChecks) {
    const nlohmann::json json = LocalOperationId{"abc"};

    EXPECT_EQ(json, nlohmann::json("abc"));
    EXPECT_EQ(json.get<LocalOperationId>(), LocalOperationId{"abc"});
    // An empty document id decodes although createSyncDocumentId refuses it; only a JSON value of
    // the wrong type, such as 5, throws.
    EXPECT_EQ(nlohmann::json("").get<SyncDocumentId>(), SyncDocumentId{""});
    EXPECT_THROW((void)nlohmann::json(5).get<LocalOperationId>(), nlohmann::json::type_error);
}

TEST(SyncIdentifiersTest, CompareExactlySoLetterCaseCounts) {
    EXPECT_NE(LocalOperationId{"Op"}, LocalOperationId{"op"});
    // Unequal values may share a hash in general, so this pins that hashing does not fold letter
    // case.
    EXPECT_NE(std::hash<LocalOperationId>{}(LocalOperationId{"Op"}),
              std::hash<LocalOperationId>{}(LocalOperationId{"op"}));
}

}  // namespace
}  // namespace quorla::sync
