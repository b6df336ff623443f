/*
 * Checks that user document bodies are read and written under the same rules. The rejection table
 * starts from one valid body, lets each row edit it, and compares the field named in the parse
 * error with the expected one, so it fixes both what is refused and which fault is reported first.
 * The last test takes the opposite path, from a domain user through the serializer to a map and
 * back through the parser, and expects an equal result.
 */
#include "FirestoreContract/Documents/UserDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"

namespace quorla::firestore::document_test {
namespace {

constexpr char kUserId[] = "u1";

// Takes values of any kind, not just texts, so a case can put a wrong element at a chosen index.
FirestoreValue workspaceIdList(std::initializer_list<FirestoreValue> ids) {
    return FirestoreValue{FirestoreArray(ids)};
}

// The personal id "p" is also in workspaceIds, as the reader demands. A case that changes one of
// these two keys may therefore break the other, which is why the valid rows below set both.
FirestoreMap validUserBody() {
    return FirestoreMap{
        {"workspaceIds", workspaceIdList({text("p"), text("s")})},
        {"personalWorkspaceId", text("p")},
        {"createdAt", timestampValue(1)},
        {"updatedAt", timestampValue(2)},
    };
}

TEST(UserDocumentTest, ReaderChecksElementsBeforeTheUserRules) {
    // The rows capture this list by reference, so it must outlive them. It holds "w0" to "w149",
    // and the personal id is the last one.
    FirestoreArray many;
    for (int i = 0; i < 150; ++i) {
        many.push_back(text("w" + std::to_string(i)));
    }
    // A fault in an element is reported with its index, a broken rule over the whole list under
    // the bare key. With "p", "p", "" the answer is workspaceIds[2] and not workspaceIds, because
    // every element is read before repeats are looked for.
    const std::vector<BodyCase> cases = {
        {"valid", [](FirestoreMap&) {}, std::nullopt},
        {"no workspaces",
         [](FirestoreMap& b) {
             b.set("workspaceIds", workspaceIdList({}));
             b.set("personalWorkspaceId", nullValue());
         },
         std::nullopt},
        {"150 workspaces",
         [&many](FirestoreMap& b) {
             b.set("workspaceIds", FirestoreValue{many});
             b.set("personalWorkspaceId", text("w149"));
         },
         std::nullopt},
        {"ids not a list", setBodyKey("workspaceIds", text("p")), "workspaceIds"},
        {"integer at 0", setBodyKey("workspaceIds", workspaceIdList({integer(1), text("p")})),
         "workspaceIds[0]"},
        {"empty text at 1", setBodyKey("workspaceIds", workspaceIdList({text("p"), text("")})),
         "workspaceIds[1]"},
        {"element fault before repeat",
         setBodyKey("workspaceIds", workspaceIdList({text("p"), text("p"), text("")})),
         "workspaceIds[2]"},
        {"repeated id", setBodyKey("workspaceIds", workspaceIdList({text("p"), text("p")})),
         "workspaceIds"},
        {"personal not joined", setBodyKey("personalWorkspaceId", text("x")), "workspaceIds"},
        {"personal missing", [](FirestoreMap& b) { b.remove("personalWorkspaceId"); },
         "personalWorkspaceId"},
        {"personal empty", setBodyKey("personalWorkspaceId", text("")), "personalWorkspaceId"},
        {"personal a number", setBodyKey("personalWorkspaceId", integer(1)), "personalWorkspaceId"},
        {"both lists missing",
         [](FirestoreMap& b) {
             // Both keys are gone and the error names workspaceIds, which fixes the order in which
             // the two are read.
             b.remove("workspaceIds");
             b.remove("personalWorkspaceId");
         },
         "workspaceIds"},
        {"created missing", [](FirestoreMap& b) { b.remove("createdAt"); }, "createdAt"},
        {"updated a map", setBodyKey("updatedAt", FirestoreValue{FirestoreMap{}}), "updatedAt"},
    };
    expectBodyCases(validUserBody(), cases, FirestoreEntityKind::user, kUserId,
                    [](const FirestoreMap& body) { return parseUserDocument(kUserId, body); });
}

TEST(UserDocumentTest, EmptyIdentifierFailsBeforeAnyKey) {
    // The empty map would also fail for its missing keys, so "$documentId" shows that the
    // identifier is checked first.
    EXPECT_EQ(parseUserDocument("", FirestoreMap{}).error(),
              FirestoreDocumentParseError("", FirestoreEntityKind::user, "$documentId"));
    EXPECT_EQ(parseUserDocument(kUserId, text("x")).error().field, "$");
    // A timestamp passes as a map without keys: the failure is the first missing key, not "$" as
    // for a text.
    EXPECT_EQ(parseUserDocument(kUserId, timestampValue(3)).error().field, "workspaceIds");
}

TEST(UserDocumentTest, WrittenUsersReadBack) {
    using domain::WorkspaceId;
    // The first user lists "p" second, so list order must survive and the personal id need not
    // lead.
    const std::vector<domain::User> users = {
        {.id = domain::UserId{kUserId},
         .personalWorkspaceId = WorkspaceId{"p"},
         .workspaceIds = {WorkspaceId{"s"}, WorkspaceId{"p"}}},
        {.id = domain::UserId{kUserId}, .personalWorkspaceId = std::nullopt, .workspaceIds = {}},
    };
    for (const domain::User& user : users) {
        SCOPED_TRACE(user.workspaceIds.size());

        const FirestoreMap body =
            serializeUserDocument(UserSnapshot{user}, timestamp(5), timestamp(6, 7));

        // The key order is compared too. personalWorkspaceId is written even for the user who has
        // none, since the reader rejects a body without that key.
        EXPECT_EQ(body.keys(), (std::vector<std::string>{"createdAt", "updatedAt",
                                                         "personalWorkspaceId", "workspaceIds"}));
        EXPECT_EQ(parseUserDocument(kUserId, body),
                  (ParsedFirestoreEntity<UserSnapshot>{.createdAt = timestamp(5),
                                                       .entity = UserSnapshot{user},
                                                       .updatedAt = timestamp(6, 7)}));
    }
}

}  // namespace
}  // namespace quorla::firestore::document_test
