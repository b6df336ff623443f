/*
 * Pins how an invitation expires, how a pending one becomes an accepted one, and how both forms
 * are coded as JSON, alone and through the Invitation wrapper. The tests start from the one fixed
 * value that pending() builds, so the expected literals repeat its numbers. The last test goes
 * through PendingFields, whose JSON hooks take the two acceptance keys out and put them back,
 * because the shared field check varies one key together with one field.
 */
#include "Domain/Workspace/Invitation.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Expiry lies 259300 - 100 = 259200 seconds after creation, which is 72 hours. The nanoseconds are
// 5 rather than 0 so that the expiry cases can step to either side within the same second.
PendingInvitation pending() {
    return PendingInvitation{.createdAt = Instant{100, 5},
                             .expiresAt = Instant{259300, 5},
                             .issuerUserId = UserId{"issuer"},
                             .tokenDigest = InvitationTokenDigest{"digest"},
                             .workspaceId = WorkspaceId{"w"}};
}

TEST(InvitationTest, AcceptanceIsInTimeOnlyStrictlyBeforeExpiry) {
    struct Case {
        const char* name;
        Instant acceptedAt;
        bool inTime;
    };
    // Seconds decide first and nanoseconds break a tie: 259299 s with 999999999 ns is still before
    // 259300 s with 5 ns, although its nanoseconds are larger. The moment of expiry itself is
    // already too late.
    const Case cases[] = {
        {"one nanosecond before", Instant{259300, 4}, true},
        {"earlier second, larger nanoseconds", Instant{259299, 999999999}, true},
        {"exactly at expiry", Instant{259300, 5}, false},
        {"same second, later nanoseconds", Instant{259300, 6}, false},
        {"later second, smaller nanoseconds", Instant{259301, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isAcceptedInTime(pending(), c.acceptedAt), c.inTime);
    }
}

TEST(InvitationTest, AcceptedCopiesThePendingFields) {
    // The result takes the time and the user from the arguments and the other five fields from the
    // pending form, with the expiry kept as it was.
    const auto accepted = makeAcceptedInvitation(Instant{200, 0}, UserId{"joiner"}, pending());

    EXPECT_EQ(accepted, (AcceptedInvitation{.acceptedAt = Instant{200, 0},
                                            .acceptedByUserId = UserId{"joiner"},
                                            .createdAt = Instant{100, 5},
                                            .expiresAt = Instant{259300, 5},
                                            .issuerUserId = UserId{"issuer"},
                                            .tokenDigest = InvitationTokenDigest{"digest"},
                                            .workspaceId = WorkspaceId{"w"}}));
    // The wrapper gives access to the workspace without the caller unpacking which form it holds.
    EXPECT_EQ(Invitation{accepted}.workspaceId(), WorkspaceId{"w"});
}

TEST(InvitationTest, BothFormsRoundTripThroughInvitation) {
    const Invitation pendingInvitation{pending()};
    const Invitation acceptedInvitation{
        makeAcceptedInvitation(Instant{200, 0}, UserId{"joiner"}, pending())};

    const OrderedJson pendingJson = pendingInvitation;

    // Both sides are turned into nlohmann::json, which sorts its keys, so the comparison does not
    // depend on the order in which the fields were written. The pending form writes both
    // acceptance keys as explicit nulls.
    EXPECT_EQ(nlohmann::json(pendingJson),
              nlohmann::json::parse(R"({"acceptedAt":null,"acceptedByUserId":null,
        "createdAt":{"seconds":100,"nanoseconds":5},"expiresAt":{"seconds":259300,"nanoseconds":5},
        "issuerUserId":"issuer","tokenDigest":"digest","workspaceId":"w"})"));
    EXPECT_EQ(pendingJson.get<Invitation>(), pendingInvitation);
    // The same JSON can be read as the wrapper or directly as the concrete form.
    EXPECT_EQ(pendingJson.get<PendingInvitation>(), pending());
    EXPECT_EQ(OrderedJson(acceptedInvitation).get<Invitation>(), acceptedInvitation);
    EXPECT_EQ(OrderedJson(acceptedInvitation)["acceptedByUserId"], "joiner");
}

// A null in both acceptance keys is what marks a pending invitation, so decoding tells a key that
// is absent from one that is null, and refuses the absent one.
TEST(InvitationTest, PendingFormRefusesAcceptanceKeysThatAreMissingOrSet) {
    const OrderedJson written = pending();
    OrderedJson missing = written;
    missing.erase("acceptedAt");
    OrderedJson acceptedBy = written;
    // acceptedAt stays null here, so the object is half accepted. The wrapper takes it for the
    // pending form and then refuses it, instead of dropping the user id.
    acceptedBy["acceptedByUserId"] = "someone";

    EXPECT_THROW(missing.get<PendingInvitation>(), OrderedJson::out_of_range);
    EXPECT_THROW(missing.get<Invitation>(), OrderedJson::out_of_range);
    try {
        (void)acceptedBy.get<Invitation>();
        // FAIL returns from the test rather than throwing, so the handler below cannot swallow it.
        FAIL() << "decoding should throw";
    } catch (const OrderedJson::other_error& error) {
        // Just the ending is compared because the JSON library puts its own prefix, with an error
        // id, before the message.
        EXPECT_THAT(error.what(), ::testing::EndsWith("Pending Invitation must not be accepted."));
    }
}

TEST(InvitationTest, ReadsValuesUnchecked) {
    OrderedJson odd = pending();
    // An expiry of 1 s lies before the creation time of 100 s, and the digest is plain text.
    // Decoding accepts both, so code that relies on such rules has to check them elsewhere.
    odd["expiresAt"] = OrderedJson{{"seconds", 1}, {"nanoseconds", 0}};
    odd["tokenDigest"] = "not a digest";

    const auto read = odd.get<PendingInvitation>();

    EXPECT_EQ(read.expiresAt, (Instant{1, 0}));
    EXPECT_EQ(read.tokenDigest, InvitationTokenDigest{"not a digest"});
}

TEST(AcceptedInvitationTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    const AcceptedInvitation accepted =
        makeAcceptedInvitation(Instant{200, 0}, UserId{"joiner"}, pending());

    // A row holds the JSON key, the member it belongs to and a replacement that differs from the
    // value in accepted. A replacement equal to the original would make its row meaningless.
    testing::expectEveryFieldCounts<OrderedJson>(
        accepted,
        {vary("acceptedAt", &AcceptedInvitation::acceptedAt, Instant{201, 0}),
         vary("acceptedByUserId", &AcceptedInvitation::acceptedByUserId, UserId{"other"}),
         vary("createdAt", &AcceptedInvitation::createdAt, Instant{101, 5}),
         vary("expiresAt", &AcceptedInvitation::expiresAt, Instant{259301, 5}),
         vary("issuerUserId", &AcceptedInvitation::issuerUserId, UserId{"other"}),
         vary("tokenDigest", &AcceptedInvitation::tokenDigest, InvitationTokenDigest{"other"}),
         vary("workspaceId", &AcceptedInvitation::workspaceId, WorkspaceId{"other"})});
}

// The pending form less its two keys that are always null, so that each key left has a field.
struct PendingFields {
    PendingInvitation invitation;

    // Defaulted, so the result rests on PendingInvitation's own equality, which is what the test
    // is after.
    bool operator==(const PendingFields&) const = default;
};

void to_json(OrderedJson& coded, const PendingFields& fields) {
    coded = fields.invitation;
    coded.erase("acceptedAt");
    coded.erase("acceptedByUserId");
}

// Works on a copy because the input is const. Both nulls must go back in before decoding, since
// PendingInvitation throws out_of_range when acceptedAt is missing.
void from_json(const OrderedJson& coded, PendingFields& fields) {
    OrderedJson full = coded;
    full["acceptedAt"] = nullptr;
    full["acceptedByUserId"] = nullptr;
    fields.invitation = full.get<PendingInvitation>();
}

TEST(PendingInvitationTest, EveryFieldCountsInEqualityAndCoding) {
    using Row = testing::FieldVariation<PendingFields>;

    // The rows use lambdas because the fields sit one level down, inside invitation, where a
    // pointer to a member of PendingFields cannot reach them.
    testing::expectEveryFieldCounts<OrderedJson>(
        PendingFields{pending()},
        {Row{"createdAt",
             [](auto& f) {
                 f.invitation.createdAt = Instant{101, 5};
             }},
         Row{"expiresAt",
             [](auto& f) {
                 f.invitation.expiresAt = Instant{259301, 5};
             }},
         Row{"issuerUserId", [](auto& f) { f.invitation.issuerUserId = UserId{"other"}; }},
         Row{"tokenDigest",
             [](auto& f) { f.invitation.tokenDigest = InvitationTokenDigest{"other"}; }},
         Row{"workspaceId", [](auto& f) { f.invitation.workspaceId = WorkspaceId{"other"}; }}});
}

}  // namespace
}  // namespace quorla::domain
