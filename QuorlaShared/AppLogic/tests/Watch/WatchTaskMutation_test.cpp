/*
 * Checks the JSON text of a watch mutation and of the receipt that answers it. Encoders are
 * compared with exact text, and decoders are checked by round trips and by hand-written input. A
 * mutation is read strictly as a whole, so one bad field makes it throw the JSON library's
 * exception. A receipt insists on its id but turns a missing or unreadable result into Failed, so
 * the answer can still be matched to its mutation.
 */
#include "AppLogic/Watch/WatchTaskMutation.h"

#include <gtest/gtest.h>

#include "AppLogic/Watch/WatchTaskMutationReceipt.h"
#include "Domain/Core/Json.h"
#include "RPCContract/Common/UuidV4.h"

namespace quorla::app_logic {
namespace {

// Upper case is the form the encoder writes. milkText repeats the same UUID literally, so the two
// have to change together.
constexpr const char* kMutationUuidText = "0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D";

// The parse result is dereferenced without a check, which holds because the constant is a
// well-formed UUID.
rpc_contract::Uuid mutationUuid() {
    return *rpc_contract::parseUuid(kMutationUuidText);
}

// title and originalText differ so that a mix-up of the two shows, and the 5 nanoseconds reveal a
// lost sub-second part. milkText has to spell out the same values.
WatchTaskMutation milkMutation(WatchTaskMutationAction action) {
    return WatchTaskMutation{
        .id = mutationUuid(),
        .action = action,
        .draft =
            WatchTaskDraft{.userID = "u1",
                           .workspaceID = "w1",
                           .listID = "l1",
                           .taskID = "t1",
                           .title = "buy milk",
                           .originalText = "buy milk tomorrow",
                           .locale = "en-US",
                           .timeZone = "America/New_York",
                           .due = domain::ScheduledDue{domain::Instant{1704153600, 5},
                                                       domain::IanaTimeZone{"America/New_York"}}},
    };
}

// The expected text is exact to the byte: members in this order, no spaces, and each slash written
// as \/. Backslashes are literal in a raw string, so America\/New_York is what the encoder must
// emit. Both arguments are pasted in without escaping, so they must not need any.
std::string milkText(std::string_view action, std::string_view originalText) {
    return std::string(R"({"id":"0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D","action":")") +
           std::string(action) +
           R"(","draft":{"userID":"u1","workspaceID":"w1","listID":"l1","taskID":"t1",)"
           R"("title":"buy milk","originalText":")" +
           std::string(originalText) +
           R"(","locale":"en-US","timeZone":"America\/New_York","due":{"at":{"seconds":1704153600,)"
           R"("nanoseconds":5},"kind":"SCHEDULED","timeZone":"America\/New_York"}}})";
}

// Expects `read` to throw the JSON reader's error with `message` in its text.
template <class Read>
void expectUnreadable(Read read, std::string_view message) {
    // An exception of another type is not caught here and fails the test through the framework, so
    // the helper also fixes the type of the error.
    try {
        read();
        ADD_FAILURE() << "read";
    } catch (const nlohmann::json::exception& error) {
        // Matching a part of the message is enough, which leaves the wording around it free to
        // change.
        EXPECT_NE(std::string_view(error.what()).find(message), std::string_view::npos)
            << error.what();
    }
}

// The phrase is blanked in the transferred bytes, while the mutation itself keeps it. Decoding
// gives a mutation that differs in originalText alone, so the receiver of a create gets title and
// due but not the text they came from.
TEST(WatchTaskMutationTest, TransferOfCreateBlanksTheOriginalTextInACopy) {
    const WatchTaskMutation mutation = milkMutation(WatchTaskMutationAction::create);

    const std::string bytes = mutation.encodedForTransfer();

    EXPECT_EQ(bytes, milkText("create", ""));
    EXPECT_EQ(mutation.draft.originalText, "buy milk tomorrow");
    WatchTaskMutation expected = mutation;
    expected.draft.originalText = "";
    EXPECT_EQ(decodeWatchTaskMutation(bytes), expected);
}

// Blanking depends on both action and encoder: split keeps the text in encodedForTransfer, and
// create keeps it in encodeWatchTaskMutation. Calling the plain encoder for a create therefore
// sends the text along.
TEST(WatchTaskMutationTest, TransferOfSplitAndThePlainEncodingKeepTheOriginalText) {
    const WatchTaskMutation split = milkMutation(WatchTaskMutationAction::split);
    const WatchTaskMutation create = milkMutation(WatchTaskMutationAction::create);

    EXPECT_EQ(split.encodedForTransfer(), milkText("split", "buy milk tomorrow"));
    EXPECT_EQ(decodeWatchTaskMutation(split.encodedForTransfer()), split);
    EXPECT_EQ(encodeWatchTaskMutation(create), milkText("create", "buy milk tomorrow"));
    EXPECT_EQ(decodeWatchTaskMutation(encodeWatchTaskMutation(create)), create);
    EXPECT_EQ(decodeWatchTaskDraft(encodeWatchTaskDraft(create.draft)), create.draft);
}

// Reading is more lenient than writing. Lower case in the id, bare or escaped slashes and unknown
// members at both levels are accepted, yet the id goes out in upper case again.
TEST(WatchTaskMutationTest, ReadsALowerCaseIdAndNoDueAndIgnoresUnknownMembers) {
    const std::string text =
        R"({"id":"0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d","action":"split","extra":[1],)"
        R"("draft":{"userID":"u","workspaceID":"w","listID":"l","taskID":"t","title":"a\/b",)"
        R"("originalText":"o","locale":"ja","timeZone":"Asia/Tokyo","due":{"kind":"NONE"},"x":0}})";

    const WatchTaskMutation mutation = decodeWatchTaskMutation(text);

    EXPECT_EQ(mutation.id, mutationUuid());
    EXPECT_EQ(mutation.draft.title, "a/b");
    EXPECT_EQ(mutation.draft.due, domain::Due{domain::NoDue{}});
    // The 45 characters are the 7 before the UUID, its 36 and the closing quote and comma.
    EXPECT_EQ(encodeWatchTaskMutation(mutation).substr(0, 45),
              R"({"id":"0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D",)");
}

TEST(WatchTaskMutationTest, UnreadableMutationsFail) {
    // Complete except for due and without braces, so each case can append a due or a further
    // member.
    const std::string draft =
        R"("userID":"u","workspaceID":"w","listID":"l","taskID":"t","title":"t",)"
        R"("originalText":"o","locale":"ja","timeZone":"Asia/Tokyo")";
    const std::string id = R"("id":"0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D")";
    struct UnreadableCase {
        const char* name;
        std::string text;
        const char* message;
    };
    // The message tells which check failed, so a case does not pass on an unrelated error. In the
    // number case the draft names userID twice, first as "u" and then as 1; the later member is
    // the one read, and that makes the case fail.
    const UnreadableCase cases[] = {
        {"draft without due", "{" + id + R"(,"action":"create","draft":{)" + draft + "}}", "due"},
        {"unknown due kind",
         "{" + id + R"(,"action":"create","draft":{)" + draft + R"(,"due":{"kind":"SOON"}}})",
         "Unknown Due kind"},
        {"action in another case",
         "{" + id + R"(,"action":"Create","draft":{)" + draft + R"(,"due":{"kind":"NONE"}}})",
         "Create"},
        {"no action", "{" + id + R"(,"draft":{)" + draft + R"(,"due":{"kind":"NONE"}}})", "action"},
        {"an id that is no UUID",
         R"({"id":"0F8E2B3C","action":"create","draft":{)" + draft + R"(,"due":{"kind":"NONE"}}})",
         "UUID"},
        {"a number for a string",
         "{" + id + R"(,"action":"create","draft":{)" + draft +
             R"(,"userID":1,"due":{"kind":"NONE"}}})",
         "string"},
        {"not JSON", "{", "parse"},
    };
    for (const UnreadableCase& each : cases) {
        SCOPED_TRACE(each.name);

        expectUnreadable([&] { (void)decodeWatchTaskMutation(each.text); }, each.message);
    }
}

// The member's name tells the case, and even a case without data has an empty object as its value.
// The same text is used for both directions.
TEST(WatchTaskMutationReceiptTest, ResultsAreWrittenAsOneNamedMember) {
    using Result = WatchTaskMutationResult;
    const std::pair<Result, const char*> cases[] = {
        {{Result::Applied{}}, R"({"applied":{}})"},
        {{Result::Split{3}}, R"({"split":{"count":3}})"},
        {{Result::NoCandidates{}}, R"({"noCandidates":{}})"},
        {{Result::MonthlyLimit{}}, R"({"monthlyLimit":{}})"},
        {{Result::Unavailable{}}, R"({"unavailable":{}})"},
        {{Result::RequiresAccount{}}, R"({"requiresAccount":{}})"},
        {{Result::Failed{}}, R"({"failed":{}})"},
    };
    for (const auto& [result, text] : cases) {
        SCOPED_TRACE(text);

        EXPECT_EQ(encodeWatchTaskMutationResult(result), text);
        EXPECT_EQ(decodeWatchTaskMutationResult(text), result);
    }
    // The count is written as given, so a negative one is neither refused nor clamped.
    EXPECT_EQ(encodeWatchTaskMutationReceipt({mutationUuid(), {Result::Split{-2}}}),
              R"({"id":"0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D","result":{"split":{"count":-2}}})");
}

// Unknown members are skipped both beside the case and inside it. In the first row x does not
// count as a case, so applied is still the only one found.
TEST(WatchTaskMutationReceiptTest, ReadsResultsByTheirOneCaseMember) {
    using Result = WatchTaskMutationResult;
    const std::pair<const char*, Result> cases[] = {
        {R"({"applied":{},"x":1})", {Result::Applied{}}},
        {R"({"split":{"count":-2}})", {Result::Split{-2}}},
        {R"({"split":{"count":0,"other":"x"}})", {Result::Split{0}}},
        {R"({"noCandidates":{"why":1}})", {Result::NoCandidates{}}},
    };
    for (const auto& [text, result] : cases) {
        SCOPED_TRACE(text);

        EXPECT_EQ(decodeWatchTaskMutationResult(text), result);
    }
}

// Exactly one known case name must be present: {} and the unknown name have none, and applied with
// failed has two. Decoding such a result alone throws, but a receipt with a readable id takes the
// same text as Failed.
TEST(WatchTaskMutationReceiptTest, UnreadableResultsFailAloneAndReadAsFailedInAReceipt) {
    using Result = WatchTaskMutationResult;
    struct ResultCase {
        const char* result;
        const char* message;
    };
    // A count has to be a JSON integer; the string "2" is not converted and 2.5 is not rounded.
    const ResultCase cases[] = {
        {"{}", "Invalid number of keys found, expected one."},
        {R"({"unknown":{}})", "Invalid number of keys found, expected one."},
        {R"({"applied":{},"failed":{}})", "Invalid number of keys found, expected one."},
        {R"({"split":{"count":"2"}})", "count"},
        {R"({"split":{"count":2.5}})", "count"},
        {R"({"split":{}})", "count"},
        {R"({"applied":1})", "object"},
        {"[]", "Invalid number of keys found, expected one."},
    };
    for (const ResultCase& each : cases) {
        SCOPED_TRACE(each.result);

        expectUnreadable([&] { (void)decodeWatchTaskMutationResult(each.result); }, each.message);
        const WatchTaskMutationReceipt receipt = decodeWatchTaskMutationReceipt(
            std::string(R"({"id":"0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D","result":)") + each.result +
            "}");
        EXPECT_EQ(receipt, (WatchTaskMutationReceipt{mutationUuid(), {Result::Failed{}}}));
    }
}

// A missing result reads as Failed, just as an unreadable one does. Nothing stands in for the id,
// so without it, or with text that is no UUID, the whole receipt fails even when its result is
// fine.
TEST(WatchTaskMutationReceiptTest, AReceiptNeedsItsIdButNotItsResult) {
    using Result = WatchTaskMutationResult;

    EXPECT_EQ(decodeWatchTaskMutationReceipt(R"({"id":"0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D"})"),
              (WatchTaskMutationReceipt{mutationUuid(), {Result::Failed{}}}));
    EXPECT_THROW((void)decodeWatchTaskMutationReceipt(R"({"result":{"applied":{}}})"),
                 nlohmann::json::exception);
    EXPECT_THROW((void)decodeWatchTaskMutationReceipt(R"({"id":"x","result":{"applied":{}}})"),
                 nlohmann::json::exception);
    // The byte source returns a fixed value instead of a random one, so the test draws the same
    // UUID on every run.
    const rpc_contract::Uuid drawn = *rpc_contract::parseUuid(rpc_contract::makeUuidV4(
        [] { return rpc_contract::UuidRandomBytes{}; }, rpc_contract::UuidLetterCase::lower));
    const WatchTaskMutationReceipt applied{drawn, {Result::Applied{}}};
    EXPECT_EQ(decodeWatchTaskMutationReceipt(encodeWatchTaskMutationReceipt(applied)), applied);
}

}  // namespace
}  // namespace quorla::app_logic
