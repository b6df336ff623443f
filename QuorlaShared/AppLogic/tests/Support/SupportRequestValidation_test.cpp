/*
 * Pins down the rules that a support request draft must meet before it is sent. Validation trims
 * the texts, measures them in Unicode scalars, and yields either the trimmed draft or the first
 * field at fault with a reason. Route resolution works one step earlier: it turns loose source and
 * reference strings into a starting draft and drops what it cannot use, where validation would
 * report an error. The last tests cover the JSON form of the draft and of the error's parts, with
 * unknown or null values refused where a value is required.
 */
#include "AppLogic/Support/SupportRequestValidation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Support/SupportRequestLimits.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace {

using Error = SupportRequestValidationError;
using Kind = SupportRequestKind;
using Source = SupportRequestSource;

// Repeats a whole string, which the fill constructor of std::string cannot do: an emoji takes four
// bytes in UTF-8, and that constructor repeats a single char.
std::string repeatedText(std::string_view text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Leaves address, source and reference at their defaults, so comparing with this draft also checks
// that those three are untouched.
SupportRequestDraft feedbackDraft(std::string message) {
    return {.kind = Kind::feedback, .message = std::move(message)};
}

TEST(SupportRequestValidationTest, CountsScalarsAndTrimsTheFixedWhitespaceSet) {
    // The length is neither bytes nor visible characters. The precomposed letter is two bytes but
    // counts 1, the same letter with a combining accent counts 2, a flag made of two regional
    // indicators counts 2, and an emoji of four bytes counts 1.
    EXPECT_EQ(SupportRequestValidation::characterCount("\u00E9"), 1u);
    EXPECT_EQ(SupportRequestValidation::characterCount("e\u0301"), 2u);
    EXPECT_EQ(SupportRequestValidation::characterCount("\U0001F1EF\U0001F1F5"), 2u);
    EXPECT_EQ(SupportRequestValidation::characterCount("\U0001F600"), 1u);

    struct Case {
        std::string given;
        std::string expected;
    };
    // Trimming works on both ends and leaves the no-break space between the letters alone. The set
    // is fixed and differs from Unicode's White_Space property: U+FEFF is removed although it
    // lacks the property, and U+0085 is kept although it has it. Text made of whitespace alone
    // becomes empty.
    const std::vector<Case> cases = {
        {"\u00A0a\u00A0b\u00A0", "a\u00A0b"},
        {"\uFEFF\u3000\t\r\n a \u2028\u2029\u202F\u205F\u1680\u2000\u200A", "a"},
        {"\u0085a\u0085", "\u0085a\u0085"},
        {" \n\t ", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.given);
        EXPECT_EQ(SupportRequestValidation::trim(each.given), each.expected);
    }
}

TEST(SupportRequestValidationTest, ValidateReportsTheFirstFieldAtFault) {
    const std::string letters4000 = repeatedText("a", 4000);
    // 250 letters plus the four characters of the domain part make 254, the longest address that
    // is accepted; one more letter in front gives the refused 255.
    const std::string address254 = repeatedText("a", 250) + "@b.c";
    struct Case {
        std::string name;
        SupportRequestDraft draft;
        // No error means that the draft is expected to pass.
        std::optional<Error> error;
    };
    // Fields are checked in the order message, address, reference, and the first fault ends the
    // check: a blank message wins over a missing address, and a bad address over a bad reference.
    // A problem report needs an address, while feedback may leave it out or blank. A reference
    // that is present but blank is refused even from settings, so blank does not mean absent
    // there. Limits apply after trimming: 128 characters inside spaces pass and 129 fail.
    const std::vector<Case> cases = {
        {"blank message", feedbackDraft("    \n"),
         Error{Error::Field::message, Error::Reason::invalid}},
        {"4000 scalars", feedbackDraft(letters4000), std::nullopt},
        {"4001 scalars", feedbackDraft(letters4000 + "a"),
         Error{Error::Field::message, Error::Reason::invalid}},
        {"4000 emoji", feedbackDraft(repeatedText("\U0001F600", 4000)), std::nullopt},
        {"problem without address",
         {.kind = Kind::problem, .message = "help"},
         Error{Error::Field::replyToEmail, Error::Reason::emailRequired}},
        {"problem with blank address",
         {.kind = Kind::problem, .message = "help", .replyToEmail = "   "},
         Error{Error::Field::replyToEmail, Error::Reason::emailRequired}},
        {"problem with blank message and no address",
         {.kind = Kind::problem, .message = " "},
         Error{Error::Field::message, Error::Reason::invalid}},
        {"feedback with blank address",
         {.kind = Kind::feedback, .message = "hi", .replyToEmail = "\u3000"},
         std::nullopt},
        {"address of 254 scalars",
         {.kind = Kind::problem, .message = "hi", .replyToEmail = address254},
         std::nullopt},
        {"address of 255 scalars",
         {.kind = Kind::problem, .message = "hi", .replyToEmail = "a" + address254},
         Error{Error::Field::replyToEmail, Error::Reason::invalid}},
        {"bad address with a bad context reference",
         {.kind = Kind::feedback,
          .message = "hi",
          .replyToEmail = "nope",
          .source = Source::settings,
          .contextReference = "x"},
         Error{Error::Field::replyToEmail, Error::Reason::invalid}},
        {"empty context reference from settings",
         {.kind = Kind::feedback,
          .message = "hi",
          .source = Source::settings,
          .contextReference = ""},
         Error{Error::Field::contextReference, Error::Reason::invalid}},
        {"blank context reference from the migration",
         {.kind = Kind::feedback,
          .message = "hi",
          .source = Source::legacyMigration,
          .contextReference = "  "},
         Error{Error::Field::contextReference, Error::Reason::invalid}},
        {"context reference of 129 scalars",
         {.kind = Kind::feedback,
          .message = "hi",
          .source = Source::legacyMigration,
          .contextReference = repeatedText("r", 129)},
         Error{Error::Field::contextReference, Error::Reason::invalid}},
        {"context reference of 128 scalars inside spaces",
         {.kind = Kind::feedback,
          .message = "hi",
          .source = Source::legacyMigration,
          .contextReference = " " + repeatedText("r", 128) + " "},
         std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto validated = SupportRequestValidation::validate(each.draft);

        if (each.error) {
            // Fatal, because the error may be read only when there is no value.
            ASSERT_FALSE(validated.has_value());
            EXPECT_EQ(validated.error(), *each.error);
        } else {
            EXPECT_TRUE(validated.has_value());
        }
    }
}

// The caller gets back a cleaned draft and should send that one, not its own input.
TEST(SupportRequestValidationTest, ValidateReturnsTheTrimmedDraft) {
    const std::string letters4000 = repeatedText("a", 4000);
    const std::string spaces = repeatedText(" ", 50);

    // The message is 4100 characters with its padding and 4000 without, so it passes only if
    // trimming comes before the length check.
    const auto validated = SupportRequestValidation::validate({
        .kind = Kind::problem,
        .message = spaces + letters4000 + spaces,
        .replyToEmail = " a@b.c\n",
        .source = Source::legacyMigration,
        .contextReference = "\tmigration-1 ",
    });

    ASSERT_TRUE(validated.has_value());
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside the initializer would otherwise split it into several macro arguments.
    EXPECT_EQ(*validated, (SupportRequestDraft{
                              .kind = Kind::problem,
                              .message = letters4000,
                              .replyToEmail = "a@b.c",
                              .source = Source::legacyMigration,
                              .contextReference = "migration-1",
                          }));
    // A blank address on feedback is turned into no address at all and is not kept as an empty
    // string, which is why the result equals a draft that never had one.
    const auto blankAddress = SupportRequestValidation::validate(
        {.kind = Kind::feedback, .message = " hi ", .replyToEmail = "  "});
    ASSERT_TRUE(blankAddress.has_value());
    EXPECT_EQ(*blankAddress, feedbackDraft("hi"));
}

// The check is a loose shape test and not a full address grammar, so surprising addresses such as
// a@b..c are accepted.
TEST(SupportRequestValidationTest, TheEmailFormIsTheWrittenTestOnly) {
    struct Case {
        std::string address;
        bool accepted;
    };
    // The rows agree on this form: one @ with text before it, and after it a dot with at least one
    // character on either side. In a@b..c the first dot has b before it and .c after it, so it
    // passes; a@.bc and a@bc. have nothing on one side. Whitespace inside is refused, and the
    // no-break space and U+FEFF count as whitespace here as they do for trimming. Letters outside
    // ASCII are fine.
    const std::vector<Case> cases = {
        {"a@b.c", true},
        {"first.last+tag@sub.example.org", true},
        {"\u00FC@\u00E4.\u00F6", true},
        {"a@b..c", true},
        {"@b.c", false},
        {"a@.bc", false},
        {"a@bc.", false},
        {"a@b@c.d", false},
        {"a@bc", false},
        {"a@.", false},
        {"a b@c.d", false},
        {"a@b\u00A0.c", false},
        {"a@b\uFEFF.c", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.address);
        const auto validated = SupportRequestValidation::validate(
            {.kind = Kind::feedback, .message = "hi", .replyToEmail = each.address});

        EXPECT_EQ(validated.has_value(), each.accepted);
    }
}

// Route values come from outside as optional strings, so resolving them cannot fail: whatever is
// unusable falls back to settings or to no reference.
TEST(SupportRequestValidationTest, ResolveRouteKeepsAReferenceOnlyForTheMigration) {
    struct Case {
        std::optional<std::string> source;
        std::optional<std::string> reference;
        Source expectedSource;
        std::optional<std::string> expectedReference;
    };
    // Source names match by exact case, and the lower-case name ends up as settings just as a
    // missing source does. A reference is kept only with LEGACY_MIGRATION, and only if it is
    // neither empty nor too long: 129 characters are dropped and not cut to 128. The reference " r
    // " keeps its spaces, since trimming is left to validation.
    const std::vector<Case> cases = {
        {.source = "SETTINGS",
         .reference = "r",
         .expectedSource = Source::settings,
         .expectedReference = std::nullopt},
        {.source = "settings",
         .reference = "r",
         .expectedSource = Source::settings,
         .expectedReference = std::nullopt},
        {.source = std::nullopt,
         .reference = std::nullopt,
         .expectedSource = Source::settings,
         .expectedReference = std::nullopt},
        {.source = "TASK_LIST_ERROR",
         .reference = std::nullopt,
         .expectedSource = Source::taskListError,
         .expectedReference = std::nullopt},
        {.source = "BOOTSTRAP_ERROR",
         .reference = "r",
         .expectedSource = Source::bootstrapError,
         .expectedReference = std::nullopt},
        {.source = "LEGACY_MIGRATION",
         .reference = "",
         .expectedSource = Source::legacyMigration,
         .expectedReference = std::nullopt},
        {.source = "LEGACY_MIGRATION",
         .reference = "r",
         .expectedSource = Source::legacyMigration,
         .expectedReference = "r"},
        {.source = "LEGACY_MIGRATION",
         .reference = " r ",
         .expectedSource = Source::legacyMigration,
         .expectedReference = " r "},
        {.source = "LEGACY_MIGRATION",
         .reference = repeatedText("r", 129),
         .expectedSource = Source::legacyMigration,
         .expectedReference = std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.source.value_or("no source"));
        // The message starts empty, so a resolved draft does not pass validation until the user
        // has written something.
        EXPECT_EQ(
            SupportRequestValidation::resolveRoute(each.source, Kind::problem, each.reference),
            (SupportRequestDraft{
                .kind = Kind::problem,
                .message = "",
                .replyToEmail = std::nullopt,
                .source = each.expectedSource,
                .contextReference = each.expectedReference,
            }));
    }
}

TEST(SupportRequestDraftTest, CodedFormCarriesEveryFieldAndRefusesUnknownRawValues) {
    const SupportRequestDraft full{
        .kind = Kind::problem,
        .message = "m",
        .replyToEmail = "a@b.c",
        .source = Source::legacyMigration,
        .contextReference = "r",
    };
    using domain::testing::vary;
    // Lists one alternative per field, each different from the value in the full draft. A field
    // added to the draft needs a line here as well.
    domain::testing::expectEveryFieldCounts(
        full,
        {
            vary("kind", &SupportRequestDraft::kind, Kind::feedback),
            vary("message", &SupportRequestDraft::message, std::string("n")),
            vary("replyToEmail", &SupportRequestDraft::replyToEmail, std::optional<std::string>()),
            vary("source", &SupportRequestDraft::source, Source::taskListError),
            vary("contextReference", &SupportRequestDraft::contextReference,
                 std::optional<std::string>()),
        });

    EXPECT_EQ(nlohmann::json(full)["kind"], "PROBLEM");
    EXPECT_EQ(nlohmann::json(full)["source"], "LEGACY_MIGRATION");
    // An absent optional is left out of the object and not written as null.
    EXPECT_FALSE(nlohmann::json(feedbackDraft("m")).contains("replyToEmail"));
    // Reading is more lenient than writing: an explicit null and a missing key both decode to an
    // absent value. One optional field takes each path.
    auto nulls = nlohmann::json(full);
    nulls["replyToEmail"] = nullptr;
    nulls.erase("contextReference");
    EXPECT_EQ(nulls.get<SupportRequestDraft>(),
              (SupportRequestDraft{
                  .kind = Kind::problem, .message = "m", .source = Source::legacyMigration}));
    // Unknown enum names are refused and not replaced by a default, unlike in route resolution.
    // Null is accepted for optional fields, but not for the message, which is required.
    for (const auto& [key, value] : std::vector<std::pair<std::string, nlohmann::json>>{
             {"kind", "QUESTION"}, {"source", "WIDGET"}, {"message", nullptr}}) {
        SCOPED_TRACE(key);
        // Starts from a fresh valid object in each round, so the exception can come only from the
        // one key that was changed.
        auto broken = nlohmann::json(full);
        broken[key] = value;
        // The cast to void marks the decoded value as deliberately unused; only the exception
        // matters.
        EXPECT_THROW((void)broken.get<SupportRequestDraft>(), nlohmann::json::exception);
    }
}

TEST(SupportRequestValidationErrorTest, FieldsAndReasonsCodeAsTheirRawValues) {
    EXPECT_EQ(nlohmann::json(Error::Field::contextReference), "CONTEXT_REFERENCE");
    EXPECT_EQ(nlohmann::json(Error::Field::message), "MESSAGE");
    EXPECT_EQ(nlohmann::json(Error::Field::replyToEmail), "REPLY_TO_EMAIL");
    EXPECT_EQ(nlohmann::json(Error::Reason::invalid), "INVALID");
    EXPECT_EQ(nlohmann::json(Error::Reason::emailRequired), "EMAIL_REQUIRED");
    // The one check in the reading direction, where a raw value becomes the reason again.
    EXPECT_EQ(nlohmann::json("EMAIL_REQUIRED").get<Error::Reason>(), Error::Reason::emailRequired);
    EXPECT_EQ(domain::fromRawValue<Kind>("FEEDBACK"), Kind::feedback);
    // Raw values are case-sensitive, and this lookup reports an unknown one as an empty optional,
    // where JSON decoding throws.
    EXPECT_EQ(domain::fromRawValue<Kind>("feedback"), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
