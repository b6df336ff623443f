/*
 * Pins down the text and JSON forms of the entity kinds, deletion reasons and document parse
 * errors, along with the equality of errors and create operations. Raw values are matched exactly,
 * in both directions. An error is written to JSON and read back, and decoding must throw when the
 * code, the kind or a key is not as expected.
 */
#include "FirestoreContract/FirestoreDocumentParseError.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "FirestoreContract/FirestoreCreateOperation.h"
#include "FirestoreContract/FirestoreDeletionReason.h"
#include "FirestoreContract/FirestoreEntityKind.h"

namespace quorla::firestore {
namespace {

using domain::fromRawValue;
using domain::toRawValue;

TEST(FirestoreEntityKindTest, RawValuesAreTheExactUpperCaseNames) {
    const std::vector<std::string_view> expected = {
        "USER", "USER_CONFIG", "INVITATION_PREVIEW", "WORKSPACE", "MEMBERSHIP", "LIST",
        "TASK", "COMMENTS"};
    std::vector<std::string_view> rawValues;
    // The values are collected in the order of the constant array, so the comparison below fails
    // on a reordered, missing or added kind as well as on a renamed one.
    for (const FirestoreEntityKind kind : kAllFirestoreEntityKinds) {
        rawValues.push_back(toRawValue(kind));
        EXPECT_EQ(fromRawValue<FirestoreEntityKind>(toRawValue(kind)), kind);
    }

    EXPECT_EQ(rawValues, expected);
    EXPECT_EQ(fromRawValue<FirestoreEntityKind>("USER_CONFIG"), FirestoreEntityKind::userConfig);
    // Neither letter case nor a trailing space is forgiven; such a text gives no kind at all.
    EXPECT_EQ(fromRawValue<FirestoreEntityKind>("user_config"), std::nullopt);
    EXPECT_EQ(fromRawValue<FirestoreEntityKind>("USER_CONFIG "), std::nullopt);
    EXPECT_EQ(nlohmann::json(FirestoreEntityKind::invitationPreview), "INVITATION_PREVIEW");
}

TEST(FirestoreDeletionReasonTest, UserDeletedIsTheOnlyReason) {
    EXPECT_EQ(listDeletionReasons.size(), 1U);
    EXPECT_EQ(listDeletionReasons[0], "USER_DELETED");
    EXPECT_EQ(taskDeletionReasons.size(), 1U);
    EXPECT_EQ(taskDeletionReasons[0], "USER_DELETED");
    EXPECT_EQ(fromRawValue<TaskDeletionReason>("USER_DELETED"), TaskDeletionReason::userDeleted);
    EXPECT_EQ(fromRawValue<ListDeletionReason>("user_deleted"), std::nullopt);
}

TEST(FirestoreDocumentParseErrorTest, CarriesTheOneCodeAndComparesTextsByBytes) {
    const FirestoreDocumentParseError error("t1", FirestoreEntityKind::comments,
                                            "comments[0].text");
    // Both spellings show the same word, but the first ends in the single code point U+00E9 and
    // takes 5 bytes in UTF-8, while the second ends in e and U+0301 and takes 6. Errors that
    // differ only in this must be unequal.
    const std::string precomposed = "caf\u00E9";
    const std::string decomposed = "cafe\u0301";

    EXPECT_EQ(error.code, "INVALID_FIRESTORE_DOCUMENT");
    EXPECT_EQ(error,
              FirestoreDocumentParseError("t1", FirestoreEntityKind::comments, "comments[0].text"));
    EXPECT_NE(error,
              FirestoreDocumentParseError("t1", FirestoreEntityKind::task, "comments[0].text"));
    EXPECT_NE(error,
              FirestoreDocumentParseError("t2", FirestoreEntityKind::comments, "comments[0].text"));
    EXPECT_NE(FirestoreDocumentParseError("t1", FirestoreEntityKind::task, precomposed),
              FirestoreDocumentParseError("t1", FirestoreEntityKind::task, decomposed));
}

TEST(FirestoreDocumentParseErrorTest, KeyedFormRoundTripsInFieldOrder) {
    const FirestoreDocumentParseError error("w1", FirestoreEntityKind::workspace, "members.u1");

    // The ordered JSON type keeps keys in the order they were written, so the dump shows the order
    // used by the conversion itself; the plain type would sort them.
    const nlohmann::ordered_json coded = error;

    EXPECT_EQ(coded.dump(),
              R"({"code":"INVALID_FIRESTORE_DOCUMENT","documentId":"w1","entity":"WORKSPACE",)"
              R"("field":"members.u1"})");
    EXPECT_EQ(nlohmann::json::parse(coded.dump()).get<FirestoreDocumentParseError>(), error);
}

TEST(FirestoreDocumentParseErrorTest, DecodingRefusesAForeignCodeOrKind) {
    const auto decode = [](const char* text) {
        return nlohmann::json::parse(text).get<FirestoreDocumentParseError>();
    };

    // The exception is caught by hand because its message is checked too. The message is searched
    // for as a part, since the library puts its own prefix before it.
    try {
        decode(R"({"code":"INVALID_FIRESTORE_TIMESTAMP","documentId":"d","entity":"TASK",
                   "field":"f"})");
        FAIL() << "a foreign code decoded";
    } catch (const nlohmann::json::other_error& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid document error code."),
                  std::string::npos);
    }
    // The code is right here, so decoding gets as far as the kind, whose lower-case spelling names
    // none.
    EXPECT_THROW(decode(R"({"code":"INVALID_FIRESTORE_DOCUMENT","documentId":"d",
                            "entity":"task","field":"f"})"),
                 nlohmann::json::type_error);
    // The documentId is missing, which is reported as a different exception from a value that is
    // present but wrong.
    EXPECT_THROW(decode(R"({"code":"INVALID_FIRESTORE_DOCUMENT","entity":"TASK","field":"f"})"),
                 nlohmann::json::out_of_range);
}

TEST(FirestoreCreateOperationTest, EqualBodiesInAnyKeyOrderWithTheSamePath) {
    const FirestoreMap body{{"a", FirestoreValue{"x"}}, {"b", FirestoreValue{true}}};
    // Holds the same two members in the other order. Equality must ignore that order, yet still
    // tell apart two operations whose paths differ.
    const FirestoreMap reordered{{"b", FirestoreValue{true}}, {"a", FirestoreValue{"x"}}};

    EXPECT_EQ((FirestoreCreateOperation{body, "users/u1"}),
              (FirestoreCreateOperation{reordered, "users/u1"}));
    EXPECT_NE((FirestoreCreateOperation{body, "users/u1"}),
              (FirestoreCreateOperation{body, "users/u2"}));
}

}  // namespace
}  // namespace quorla::firestore
