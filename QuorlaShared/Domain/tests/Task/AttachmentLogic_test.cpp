/*
 * Exercises the rules for task attachments: deriving an identity from an identifier, building a
 * record from new or stored input, validating file names, turning workspace limits into an upload
 * policy and authorising an upload against that policy. A typical test takes a fresh valid value,
 * changes one thing and compares the outcome with an expected value or error code, so a failure
 * points at a single check. The order-of-checks tests work the other way round: they begin with an
 * input broken in many places and repair it step by step. Further tests cover equality, hashing
 * and JSON coding of the inputs.
 */
#include "Domain/Task/AttachmentLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using testing::error;
using testing::repeated;

using testing::kNaN;
// Twenty-two base64url characters carry 132 bits, four more than the 16 bytes of an identifier, so
// the last character must have its low four bits zero. The final A has value 0 and fits.
const std::string kId = "0123456789abcdefABCD_A";
// The prefix takes 7 characters and 64 digits follow, so digit n sits at index 7 + n. The last
// digit is a letter, f, which lets a test change nothing but its case.
const std::string kHash = "sha256:" + std::string(32, 'a') + "0123456789abcdef0123456789abcdef";

// Builds a new value on each call, so a test can alter its copy freely. The object key must come
// from the same identifier as id, because creation compares the two: a test that swaps in another
// well-formed id alone gets the object key error. The 5 nanoseconds are there so that losing them
// would show.
CreateTaskAttachmentInput validInput() {
    return CreateTaskAttachmentInput{.byteSize = 2048,
                                     .contentHash = {kHash},
                                     .createdAt = Instant{1700000000, 5},
                                     .fileName = {"report.pdf"},
                                     .id = {kId},
                                     .mimeType = {"application/pdf"},
                                     .objectKey = {"task-attachments/" + kId}};
}

TEST(AttachmentLogicTest, IdentityDerivesObjectKeyFromValidIdentifier) {
    const auto identity = AttachmentLogic::createTaskAttachmentIdentity(kId);

    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->id, AttachmentId{kId});
    EXPECT_EQ(identity->objectKey.value, "task-attachments/" + kId);
    // The prefix has 17 characters and the identifier 22, which gives 39.
    EXPECT_EQ(identity->objectKey.value.size(), 39U);
    // A, Q, g and w stand for 0, 16, 32 and 48, the four base64url values whose low four bits are
    // zero. The 21 hyphens in front also show that a hyphen is accepted as an identifier
    // character.
    for (const char last : {'A', 'Q', 'g', 'w'}) {
        SCOPED_TRACE(last);
        EXPECT_TRUE(AttachmentLogic::createTaskAttachmentIdentity(std::string(21, '-') + last));
    }
}

TEST(AttachmentLogicTest, IdentityRefusesAnythingButSixteenBytesOfBase64Url) {
    const std::string body(21, 'x');
    // The first two identifiers have the right length but a last character with spare bits set: B
    // is 1 and a is 26. The next three have 21, 23 and 0 characters. The others are all 22 bytes
    // long, so a length check alone cannot refuse them; for instance U+FF21 takes 3 bytes, then
    // come 18 from the body and the A. The byte FF and the A are separate literals because a hex
    // escape would otherwise take in the A as another digit.
    for (const std::string& id :
         {body + "B", body + "a", body, body + "AA", std::string(), "+" + body.substr(1) + "A",
          "/" + body.substr(1) + "A", "=" + body.substr(1) + "A", "\u00E9" + body.substr(2) + "A",
          "\uFF21" + body.substr(3) + "A", body.substr(1) + "\xFF" + "A"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AttachmentLogic::createTaskAttachmentIdentity(id),
                  std::unexpected(error("ATTACHMENT_ID_INVALID")));
    }
}

TEST(AttachmentLogicTest, CreateBuildsRecordWithNormalisedName) {
    auto input = validInput();
    // The name is given as e followed by a combining acute accent. The record must hold the single
    // composed letter, so five scalars before the dot's extension become four.
    input.fileName = {"cafe\u0301.pdf"};

    const auto attachment = AttachmentLogic::createTaskAttachment(input);

    ASSERT_TRUE(attachment.has_value());
    EXPECT_EQ(attachment->fileName.value, "caf\u00E9.pdf");
    EXPECT_EQ(attachment->byteSize, 2048);
    EXPECT_EQ(attachment->contentHash.value, kHash);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(attachment->createdAt, (Instant{1700000000, 5}));
    EXPECT_EQ(attachment->id.value, kId);
    EXPECT_EQ(attachment->mimeType.value, "application/pdf");
    EXPECT_EQ(attachment->objectKey.value, "task-attachments/" + kId);
}

// Every field starts broken; repairing them one at a time in the documented order must move the
// error to the next check. The stored variant has no media type check and keeps "image/svg+xml".
void expectCheckOrder(const std::function<std::expected<TaskAttachment, DomainError>(
                          const CreateTaskAttachmentInput&)>& create,
                      bool checksMediaType) {
    // The fields are wrong independently of each other, so the code reported depends purely on
    // which check runs first. The creation time starts at 2^53 seconds, one past the largest
    // accepted value.
    CreateTaskAttachmentInput input{.byteSize = 0,
                                    .contentHash = {"SHA256:x"},
                                    .createdAt = Instant{9007199254740992, 0},
                                    .fileName = {" a.pdf"},
                                    .id = {"short"},
                                    .mimeType = {"image/svg+xml"},
                                    .objectKey = {"other"}};
    // Each entry pairs the error expected now with the repair that clears it. The repairs capture
    // input by reference and change it in place, so the entries depend on their order: swapping
    // two of them, or two checks in the code under test, makes the comparison fail at that step.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"ATTACHMENT_ID_INVALID", [&] { input.id = {kId}; }},
        {"ATTACHMENT_OBJECT_KEY_INVALID", [&] { input.objectKey = {"task-attachments/" + kId}; }},
        {"ATTACHMENT_CONTENT_HASH_INVALID", [&] { input.contentHash = {kHash}; }},
        {"ATTACHMENT_FILE_NAME_INVALID", [&] { input.fileName = {"a.pdf"}; }},
        {"ATTACHMENT_MIME_TYPE_UNSUPPORTED", [&] { input.mimeType = {"image/png"}; }},
        {"ATTACHMENT_BYTE_SIZE_INVALID", [&] { input.byteSize = 1; }},
        {"ATTACHMENT_CREATED_AT_INVALID",
         [&] {
             // Zero seconds and zero nanoseconds form a valid instant, not a missing one.
             input.createdAt = Instant{0, 0};
         }},
    };
    for (const auto& [code, repair] : steps) {
        // Skipping the entry drops its repair as well, so the unsupported type is still in place
        // at the final call, and the success there proves that the stored variant lets it through.
        if (!checksMediaType && std::string_view(code) == "ATTACHMENT_MIME_TYPE_UNSUPPORTED") {
            continue;
        }
        SCOPED_TRACE(code);
        // The call has to come before the repair, while the field named by the code is still
        // broken and the ones before it are already mended.
        EXPECT_EQ(create(input), std::unexpected(error(code)));
        repair();
    }
    EXPECT_TRUE(create(input).has_value());
}

TEST(AttachmentLogicTest, CreateReportsTheFirstFailingCheck) {
    expectCheckOrder(AttachmentLogic::createTaskAttachment, true);
}

TEST(AttachmentLogicTest, CreateFromStoredReportsTheFirstFailingCheck) {
    expectCheckOrder(AttachmentLogic::createTaskAttachmentFromStored, false);
}

TEST(AttachmentLogicTest, CreateRefusesKeysHashesSizesAndInstantsOutOfForm) {
    struct Case {
        const char* name;
        std::function<void(CreateTaskAttachmentInput&)> change;
        const char* code;
    };
    // A well-formed identifier that differs from kId. A key built from it has the right prefix and
    // shape, so it can be refused solely because it does not match the id in the same input.
    const std::string otherId = "zzzzzzzzzzzzzzzzzzzzzQ";
    // Each change spoils one field of a valid input. Sizes and seconds may not go beyond 2^53-1,
    // since doubles can no longer tell all whole numbers apart above 2^53. The seconds value
    // 2^53+1 would become 2^53 when turned into a double, and it must be refused all the same.
    // Nanoseconds must lie between 0 and 999999999.
    const Case cases[] = {
        {"key without prefix", [&](auto& in) { in.objectKey = {kId}; },
         "ATTACHMENT_OBJECT_KEY_INVALID"},
        {"key of another identifier",
         [&](auto& in) { in.objectKey = {"task-attachments/" + otherId}; },
         "ATTACHMENT_OBJECT_KEY_INVALID"},
        {"upper-case hex digit", [](auto& in) { in.contentHash.value.back() = 'F'; },
         "ATTACHMENT_CONTENT_HASH_INVALID"},
        {"63 digits", [](auto& in) { in.contentHash.value.pop_back(); },
         "ATTACHMENT_CONTENT_HASH_INVALID"},
        {"65 digits", [](auto& in) { in.contentHash.value += "0"; },
         "ATTACHMENT_CONTENT_HASH_INVALID"},
        {"upper-case prefix", [](auto& in) { in.contentHash.value[0] = 'S'; },
         "ATTACHMENT_CONTENT_HASH_INVALID"},
        {"size 0", [](auto& in) { in.byteSize = 0; }, "ATTACHMENT_BYTE_SIZE_INVALID"},
        {"size 1.5", [](auto& in) { in.byteSize = 1.5; }, "ATTACHMENT_BYTE_SIZE_INVALID"},
        {"size -1", [](auto& in) { in.byteSize = -1; }, "ATTACHMENT_BYTE_SIZE_INVALID"},
        {"size NaN", [](auto& in) { in.byteSize = kNaN; }, "ATTACHMENT_BYTE_SIZE_INVALID"},
        {"size 2^53", [](auto& in) { in.byteSize = 9007199254740992.0; },
         "ATTACHMENT_BYTE_SIZE_INVALID"},
        {"nanoseconds out of range", [](auto& in) { in.createdAt.nanoseconds = 1000000000; },
         "ATTACHMENT_CREATED_AT_INVALID"},
        {"seconds beyond 2^53 that round down to it",
         [](auto& in) { in.createdAt.seconds = 9007199254740993; },
         "ATTACHMENT_CREATED_AT_INVALID"},
        {"negative nanoseconds", [](auto& in) { in.createdAt.nanoseconds = -1; },
         "ATTACHMENT_CREATED_AT_INVALID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh input for each case keeps one change from leaking into the next, where an
        // earlier check could then hide the one being tested.
        auto input = validInput();
        c.change(input);

        EXPECT_EQ(AttachmentLogic::createTaskAttachment(input), std::unexpected(error(c.code)));
        // Stored input is held to the same rules here as new input; the two differ in the media
        // type and the length of the name, which these cases leave alone.
        EXPECT_EQ(AttachmentLogic::createTaskAttachmentFromStored(input),
                  std::unexpected(error(c.code)));
    }
}

TEST(AttachmentLogicTest, ContentHashDigitsAreExactlyTheLowerCaseHexDigits) {
    // Runs through all 256 byte values, including those above 127 that may be negative as a char;
    // neither digit range matches them, so they are expected to be refused. The outcome is
    // compared in both directions, so a digit wrongly refused fails as well as a byte wrongly
    // accepted.
    for (int byte = 0; byte < 256; ++byte) {
        const char digit = static_cast<char>(byte);
        const bool hex = (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
        // The first, a middle and the last digit, so that a loop starting or stopping one digit
        // off is noticed.
        for (const std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{63}}) {
            SCOPED_TRACE(std::to_string(byte) + " at " + std::to_string(at));
            std::string hash = kHash;
            hash[7 + at] = digit;

            EXPECT_EQ(AttachmentLogic::isValidContentHash(hash), hex);
        }
    }
}

// Inside a name, an ASCII scalar is refused only as a control, DEL or a path separator.
TEST(AttachmentLogicTest, FileNamesRefuseExactlyTheAsciiControlsAndSeparators) {
    for (int byte = 0; byte < 0x80; ++byte) {
        SCOPED_TRACE(byte);
        // The byte is appended as a char, which keeps a zero byte as part of the name instead of
        // ending it. Letters on both sides matter for the space: at either end of a name it would
        // be refused, but inside it is allowed.
        const std::string name = std::string("a") + static_cast<char>(byte) + "b.pdf";
        const bool usable = byte >= 0x20 && byte != 0x7F && byte != '/' && byte != '\\';

        EXPECT_EQ(validateAttachmentFileName(name, InputOrigin::stored).has_value(), usable);
    }
}

TEST(AttachmentLogicTest, CreateAcceptsLimitsOfSizeAndInstant) {
    auto input = validInput();
    input.byteSize = 1;
    // The smallest accepted seconds value, -(2^53-1), together with the largest nanoseconds value.
    input.createdAt = Instant{-9007199254740991, 999999999};
    EXPECT_TRUE(AttachmentLogic::createTaskAttachment(input).has_value());
    input.byteSize = 9007199254740991.0;
    EXPECT_TRUE(AttachmentLogic::createTaskAttachment(input).has_value());
}

// The same two inputs go through both paths: new input is refused for its media type or its
// 256-scalar name, while stored input comes back with the value unchanged. Tightening the stored
// path would make records that already hold such values unreadable.
TEST(AttachmentLogicTest, StoredRecordsAcceptLongNamesAndAnyMediaType) {
    auto svg = validInput();
    svg.mimeType = {"image/svg+xml"};
    auto longName = validInput();
    longName.fileName = {std::string(256, 'n')};

    EXPECT_EQ(AttachmentLogic::createTaskAttachment(svg),
              std::unexpected(error("ATTACHMENT_MIME_TYPE_UNSUPPORTED")));
    EXPECT_EQ(AttachmentLogic::createTaskAttachmentFromStored(svg)->mimeType.value,
              "image/svg+xml");
    EXPECT_EQ(AttachmentLogic::createTaskAttachment(longName),
              std::unexpected(error("ATTACHMENT_FILE_NAME_INVALID")));
    EXPECT_EQ(AttachmentLogic::createTaskAttachmentFromStored(longName)->fileName.value,
              longName.fileName.value);
}

TEST(AttachmentLogicTest, FileNameRuleRunsOnTheComposedForm) {
    struct Case {
        const char* name;
        std::string fileName;
        // The name as it must come out, or nullopt when it must be refused.
        std::optional<std::string> expected;
    };
    // The limit of 255 counts scalars after composing, not bytes and not the scalars given: 255
    // pairs of e and accent are 510 scalars and 765 bytes, yet pass as 255 letters. Canonical
    // composition is used, so the angstrom sign turns into its letter while ligatures and
    // full-width letters stay. Composing comes with no exemption from the other rules, as the
    // decomposed name with a slash shows. Ill-formed bytes are replaced by U+FFFD rather than
    // refused.
    const Case cases[] = {
        {"plain", "a.pdf", "a.pdf"},
        {"decomposed is composed", "e\u0301.png", "\u00E9.png"},
        {"hidden file", ".hidden", ".hidden"},
        {"double dot inside", "a..b", "a..b"},
        {"inner space", "my file.pdf", "my file.pdf"},
        {"255 scalars", std::string(255, 'n'), std::string(255, 'n')},
        {"255 scalars once composed", repeated("e\u0301", 255), repeated("\u00E9", 255)},
        {"256 scalars", std::string(256, 'n'), std::nullopt},
        {"empty", "", std::nullopt},
        {"leading space", " a.pdf", std::nullopt},
        {"trailing space", "a.pdf ", std::nullopt},
        {"trailing ideographic space", "a.pdf\u3000", std::nullopt},
        {"whitespace only", "\u00A0", std::nullopt},
        {"dot", ".", std::nullopt},
        {"dot dot", "..", std::nullopt},
        {"slash", "a/b.pdf", std::nullopt},
        {"backslash", "a\\b.pdf", std::nullopt},
        {"tab inside", "a\tb.pdf", std::nullopt},
        {"next line inside (Cc, not whitespace)", "a\u0085b", std::nullopt},
        {"zero-width space (Cf)", "a\u200Bb.pdf", std::nullopt},
        {"byte order mark inside (Cf)", "a\uFEFFb", std::nullopt},
        {"composed already", "r\u00E9sum\u00E9.pdf", "r\u00E9sum\u00E9.pdf"},
        {"composed script", "\u5831\u544A\u66F8.pdf", "\u5831\u544A\u66F8.pdf"},
        {"compatibility ligature is kept", "\uFB01le.pdf", "\uFB01le.pdf"},
        {"full-width letters are kept", "\uFF41.pdf", "\uFF41.pdf"},
        {"angstrom sign becomes its letter", "\u212B.pdf", "\u00C5.pdf"},
        {"marks reordered and composed", "a\u0323\u0302.pdf", "\u1EAD.pdf"},
        {"decomposed then a slash", "e\u0301/b", std::nullopt},
        {"ill-formed byte becomes a replacement", "a\xC3.pdf", "a\uFFFD.pdf"},
        {"ill-formed alone", "\xFF", "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validateAttachmentFileName(c.fileName, InputOrigin::newInput), c.expected);
        // The attachment rules keep a name already composed as it is and compose any other; both
        // must give the record what the file name rule gives, whether the input is copied or
        // moved.
        auto input = validInput();
        input.fileName = {c.fileName};
        // This expected value comes from the file name rule itself, so the stored half of the loop
        // checks that the record agrees with the rule. It differs from c.expected for the row of
        // 256 scalars, which stored input accepts.
        const auto storedName = validateAttachmentFileName(c.fileName, InputOrigin::stored);
        const std::pair<const char*, std::optional<std::string>> results[] = {
            {"new", c.expected},
            {"stored", storedName},
        };
        for (const auto& [origin, expected] : results) {
            SCOPED_TRACE(origin);
            const bool stored = std::string_view(origin) == "stored";
            const auto copied = stored ? AttachmentLogic::createTaskAttachmentFromStored(input)
                                       : AttachmentLogic::createTaskAttachment(input);
            // Passing a temporary copy lets the function move out of it and leaves input intact
            // for the other calls. The result must match the one from the copied input.
            const auto moved =
                stored ? AttachmentLogic::createTaskAttachmentFromStored(
                             CreateTaskAttachmentInput(input))
                       : AttachmentLogic::createTaskAttachment(CreateTaskAttachmentInput(input));
            for (const auto& attachment : {copied, moved}) {
                if (expected) {
                    // ASSERT ends the whole test on failure, which keeps the lines below from
                    // reading a value that is not there. The streamed message is evaluated just on
                    // failure, so error() is not touched when there is a value.
                    ASSERT_TRUE(attachment.has_value()) << attachment.error().code;
                    EXPECT_EQ(attachment->fileName.value, *expected);
                    // The other text fields are checked too, since a name taken by move must not
                    // disturb them.
                    EXPECT_EQ(attachment->id.value, kId);
                    EXPECT_EQ(attachment->objectKey.value, "task-attachments/" + kId);
                    EXPECT_EQ(attachment->contentHash.value, kHash);
                } else {
                    EXPECT_EQ(attachment, std::unexpected(error("ATTACHMENT_FILE_NAME_INVALID")));
                }
            }
        }
    }
    // Stored names have no limit at 255, but the empty name and the separator are still refused.
    EXPECT_EQ(validateAttachmentFileName(std::string(1000, 'n'), InputOrigin::stored),
              std::string(1000, 'n'));
    EXPECT_EQ(validateAttachmentFileName("", InputOrigin::stored), std::nullopt);
    EXPECT_EQ(validateAttachmentFileName("a/b", InputOrigin::stored), std::nullopt);
}

// An upload with room under every limit: 3 attachments of 10, 1000 bytes of 5000 for an image, and
// 50000 + 1000 of 100000 bytes of storage. The image and PDF limits differ, so using the wrong one
// shows up in a result.
AuthorizeAttachmentUploadInput validUpload() {
    return AuthorizeAttachmentUploadInput{
        .currentTaskAttachmentCount = 3,
        .declaredByteSize = 1000,
        .fileName = {"photo.jpg"},
        .isCurrentMember = true,
        .mimeType = {"image/jpeg"},
        .policy = AttachmentUploadPolicy{.imageBytesPerFile = 5000,
                                         .pdfBytesPerFile = 8000,
                                         .storageBytesPerWorkspace = 100000,
                                         .taskAttachmentCount = 10},
        .workspaceAttachmentBytesUsed = 50000};
}

TEST(AttachmentLogicTest, AuthorizesUploadWithNormalisedNameAndType) {
    auto input = validUpload();
    input.fileName = {"cafe\u0301.jpg"};

    EXPECT_EQ(AttachmentLogic::authorizeAttachmentUpload(input),
              (AuthorizedAttachmentUpload{1000, {"caf\u00E9.jpg"}, AttachmentMimeType::jpeg}));
    // Equality of these structs treats composed and decomposed names as the same, so the
    // comparison above would pass either way. Comparing the raw text proves that the name was
    // really composed.
    EXPECT_EQ(AttachmentLogic::authorizeAttachmentUpload(input)->fileName.value, "caf\u00E9.jpg");
}

TEST(AttachmentLogicTest, AuthorizeReportsTheFirstFailingCheck) {
    AuthorizeAttachmentUploadInput input{
        .currentTaskAttachmentCount = 10,
        .declaredByteSize = -1,
        .fileName = {" x"},
        .isCurrentMember = false,
        .mimeType = {"image/svg+xml"},
        .policy = AttachmentUploadPolicy{.imageBytesPerFile = 5000,
                                         .pdfBytesPerFile = 8000,
                                         .storageBytesPerWorkspace = 100000,
                                         .taskAttachmentCount = -1},
        .workspaceAttachmentBytesUsed = kNaN};
    // Some repairs clear one error and deliberately set up a later one. A declared size of 6000 is
    // valid as a number but over the image limit of 5000. A usage of 95001 is valid, yet with 5000
    // declared it makes 100001, one byte over the storage; 95000 then fits exactly. The count
    // starts at 10, which is full once the policy allows 10.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"ATTACHMENT_POLICY_INVALID", [&] { input.policy.taskAttachmentCount = 10; }},
        {"ATTACHMENT_MEMBERSHIP_REQUIRED", [&] { input.isCurrentMember = true; }},
        {"ATTACHMENT_MIME_TYPE_UNSUPPORTED", [&] { input.mimeType = {"image/webp"}; }},
        {"ATTACHMENT_FILE_NAME_INVALID", [&] { input.fileName = {"x.webp"}; }},
        {"ATTACHMENT_BYTE_SIZE_INVALID", [&] { input.declaredByteSize = 6000; }},
        {"ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED", [&] { input.currentTaskAttachmentCount = 9; }},
        {"ATTACHMENT_FILE_SIZE_LIMIT_EXCEEDED", [&] { input.declaredByteSize = 5000; }},
        {"ATTACHMENT_WORKSPACE_USAGE_INVALID", [&] { input.workspaceAttachmentBytesUsed = 95001; }},
        {"ATTACHMENT_WORKSPACE_STORAGE_LIMIT_EXCEEDED",
         [&] { input.workspaceAttachmentBytesUsed = 95000; }},
    };
    for (const auto& [code, repair] : steps) {
        SCOPED_TRACE(code);
        EXPECT_EQ(AttachmentLogic::authorizeAttachmentUpload(input), std::unexpected(error(code)));
        repair();
    }
    EXPECT_TRUE(AttachmentLogic::authorizeAttachmentUpload(input).has_value());
}

// Every byte limit at 2^53-1.
constexpr AttachmentUploadPolicy kLargestPolicy{.imageBytesPerFile = 9007199254740991.0,
                                                .pdfBytesPerFile = 9007199254740991.0,
                                                .storageBytesPerWorkspace = 9007199254740991.0,
                                                .taskAttachmentCount = 10};

TEST(AttachmentLogicTest, AuthorizeChecksEachValueAtItsBounds) {
    struct Case {
        const char* name;
        std::function<void(AuthorizeAttachmentUploadInput&)> change;
        const char* code;  // nullptr: authorised
    };
    // Limits are inclusive for sizes and storage: 99000 used plus 1000 declared equals 100000 and
    // passes, 99001 does not. The count is different, as there must be room for one more: 9 of 10
    // passes and 10 of 10 fails. A count that is negative, fractional or NaN gets the count limit
    // error, not one of its own.
    const Case cases[] = {
        {"each policy value may be zero or negative zero",
         [](auto& in) {
             // Zero limits are valid, so the policy check passes and the 1-byte PDF is then
             // refused for exceeding its limit of 0. That error, rather than the policy one, is
             // the proof.
             in.policy = {.imageBytesPerFile = -0.0,
                          .pdfBytesPerFile = 0,
                          .storageBytesPerWorkspace = 9007199254740991.0,
                          .taskAttachmentCount = 10};
             in.mimeType = {"application/pdf"};
             in.declaredByteSize = 1;
         },
         "ATTACHMENT_FILE_SIZE_LIMIT_EXCEEDED"},
        {"image limit fractional", [](auto& in) { in.policy.imageBytesPerFile = 0.5; },
         "ATTACHMENT_POLICY_INVALID"},
        {"pdf limit NaN", [](auto& in) { in.policy.pdfBytesPerFile = kNaN; },
         "ATTACHMENT_POLICY_INVALID"},
        {"storage above 2^53-1",
         [](auto& in) { in.policy.storageBytesPerWorkspace = 9007199254740992.0; },
         "ATTACHMENT_POLICY_INVALID"},
        {"9 attachments of 10", [](auto& in) { in.currentTaskAttachmentCount = 9; }, nullptr},
        {"10 attachments of 10", [](auto& in) { in.currentTaskAttachmentCount = 10; },
         "ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED"},
        {"count -1", [](auto& in) { in.currentTaskAttachmentCount = -1; },
         "ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED"},
        {"count 2.5", [](auto& in) { in.currentTaskAttachmentCount = 2.5; },
         "ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED"},
        {"count NaN", [](auto& in) { in.currentTaskAttachmentCount = kNaN; },
         "ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED"},
        {"size 1.5", [](auto& in) { in.declaredByteSize = 1.5; }, "ATTACHMENT_BYTE_SIZE_INVALID"},
        {"PDF at its limit",
         [](auto& in) {
             in.mimeType = {"application/pdf"};
             in.declaredByteSize = 8000;
         },
         nullptr},
        {"PDF one byte over",
         [](auto& in) {
             in.mimeType = {"application/pdf"};
             in.declaredByteSize = 8001;
         },
         "ATTACHMENT_FILE_SIZE_LIMIT_EXCEEDED"},
        {"image at its limit", [](auto& in) { in.declaredByteSize = 5000; }, nullptr},
        {"image measured against the image limit only",
         [](auto& in) { in.declaredByteSize = 5001; }, "ATTACHMENT_FILE_SIZE_LIMIT_EXCEEDED"},
        {"used negative", [](auto& in) { in.workspaceAttachmentBytesUsed = -1; },
         "ATTACHMENT_WORKSPACE_USAGE_INVALID"},
        {"used fractional", [](auto& in) { in.workspaceAttachmentBytesUsed = 0.5; },
         "ATTACHMENT_WORKSPACE_USAGE_INVALID"},
        {"used plus declared equal to storage",
         [](auto& in) { in.workspaceAttachmentBytesUsed = 99000; }, nullptr},
        {"one byte more than storage", [](auto& in) { in.workspaceAttachmentBytesUsed = 99001; },
         "ATTACHMENT_WORKSPACE_STORAGE_LIMIT_EXCEEDED"},
        {"sum beyond 2^53-1 under a storage of 2^53-1",
         [](auto& in) {
             // The used bytes are 2^53-2, so adding 2 gives 2^53, just over the storage limit.
             // Both terms are valid on their own; the next case adds 1 and lands on the limit.
             in.policy = kLargestPolicy;
             in.declaredByteSize = 2;
             in.workspaceAttachmentBytesUsed = 9007199254740990.0;
         },
         "ATTACHMENT_WORKSPACE_STORAGE_LIMIT_EXCEEDED"},
        {"sum exactly 2^53-1",
         [](auto& in) {
             in.policy = kLargestPolicy;
             in.declaredByteSize = 1;
             in.workspaceAttachmentBytesUsed = 9007199254740990.0;
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = validUpload();
        c.change(input);

        const auto result = AttachmentLogic::authorizeAttachmentUpload(input);

        if (c.code == nullptr) {
            EXPECT_TRUE(result.has_value()) << result.error().code;
        } else {
            EXPECT_EQ(result, std::unexpected(error(c.code)));
        }
    }
}

TEST(AttachmentLogicTest, ListsSupportedTypesInCaseOrder) {
    // The order is part of the expectation, because vectors compare element by element.
    EXPECT_EQ(AttachmentLogic::attachmentMimeTypes(),
              (std::vector<std::string>{"image/jpeg", "image/png", "image/gif", "image/heic",
                                        "image/heif", "image/webp", "application/pdf"}));
}

TEST(AttachmentLogicTest, InputValuesCompareTextCanonicallyAndHashAlike) {
    auto composed = validInput();
    composed.fileName = {"caf\u00E9.pdf"};
    auto decomposed = validInput();
    decomposed.fileName = {"cafe\u0301.pdf"};
    auto negativeZero = validInput();
    negativeZero.byteSize = -0.0;
    auto zero = validInput();
    zero.byteSize = 0.0;

    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<CreateTaskAttachmentInput>{}(composed),
              std::hash<CreateTaskAttachmentInput>{}(decomposed));
    // Negative and positive zero compare equal but have different bits, so a hash taken straight
    // from the bits would break the rule that equal values hash alike, which unordered containers
    // rely on.
    EXPECT_EQ(std::hash<CreateTaskAttachmentInput>{}(negativeZero),
              std::hash<CreateTaskAttachmentInput>{}(zero));
    EXPECT_NE(composed, validInput());
    const std::unordered_set<TaskAttachmentIdentity> identities{
        *AttachmentLogic::createTaskAttachmentIdentity(kId),
        *AttachmentLogic::createTaskAttachmentIdentity(kId)};
    // Two equal identities must collapse into one element, which takes both a matching hash and
    // equality.
    EXPECT_EQ(identities.size(), 1U);
}

TEST(AttachmentLogicTest, EveryInputAndIdentityFieldCountsInEqualityAndCoding) {
    using testing::vary;
    using Input = CreateTaskAttachmentInput;
    using Identity = TaskAttachmentIdentity;

    // Each replacement value differs from the one in the base input, otherwise the field could not
    // be seen to count. For createdAt the change is a single nanosecond, so comparing seconds
    // alone is not enough.
    testing::expectEveryFieldCounts(
        validInput(), {vary("byteSize", &Input::byteSize, 4096.0),
                       vary("contentHash", &Input::contentHash, {"sha256:" + std::string(64, 'b')}),
                       vary("createdAt", &Input::createdAt, Instant{1700000000, 6}),
                       vary("fileName", &Input::fileName, {"other.pdf"}),
                       vary("id", &Input::id, {"zzzzzzzzzzzzzzzzzzzzzQ"}),
                       vary("mimeType", &Input::mimeType, {"image/png"}),
                       vary("objectKey", &Input::objectKey, {"other"})});
    testing::expectEveryFieldCounts(
        *AttachmentLogic::createTaskAttachmentIdentity(kId),
        {vary("id", &Identity::id, AttachmentId{"zzzzzzzzzzzzzzzzzzzzzQ"}),
         vary("objectKey", &Identity::objectKey, TaskAttachmentObjectKey{"other"})});
}

TEST(AttachmentLogicTest, CodesInputsAsKeyedObjects) {
    const nlohmann::json identity = *AttachmentLogic::createTaskAttachmentIdentity(kId);
    const nlohmann::json input = validInput();

    EXPECT_EQ(identity, (nlohmann::json{{"id", kId}, {"objectKey", "task-attachments/" + kId}}));
    EXPECT_EQ(identity.get<TaskAttachmentIdentity>(),
              *AttachmentLogic::createTaskAttachmentIdentity(kId));
    EXPECT_EQ(input["createdAt"], (nlohmann::json{{"seconds", 1700000000}, {"nanoseconds", 5}}));
    EXPECT_EQ(input["objectKey"], "task-attachments/" + kId);
    EXPECT_EQ(input.get<CreateTaskAttachmentInput>(), validInput());
    // The plain json type sorts its keys, so the order in which they are written can be seen only
    // through ordered_json: seconds come before nanoseconds here. The size is written as 2048.0
    // because it is a double.
    EXPECT_EQ(nlohmann::ordered_json(validInput()).dump(),
              R"({"byteSize":2048.0,"contentHash":")" + kHash +
                  R"(","createdAt":{"seconds":1700000000,"nanoseconds":5},"fileName":"report.pdf",)"
                  R"("id":")" +
                  kId + R"(","mimeType":"application/pdf","objectKey":"task-attachments/)" + kId +
                  R"("})");
    auto missing = input;
    // A missing key must make decoding throw, not fall back to a default size.
    missing.erase("byteSize");
    EXPECT_THROW(missing.get<CreateTaskAttachmentInput>(), nlohmann::json::exception);
}

// The three byte limits have different values, so a mix-up between them changes the resolved
// policy. Only the count varies between tests.
WorkspaceLimits fourAttachmentLimits(std::int64_t count) {
    return {{{"attachmentImageFileSizeLimitBytes", WorkspaceLimitValue::finite(5000)},
             {"attachmentPdfFileSizeLimitBytes", WorkspaceLimitValue::finite(1000)},
             {"workspaceAttachmentStorageLimitBytes", WorkspaceLimitValue::finite(100)},
             {"taskAttachmentCountPerTask", WorkspaceLimitValue::finite(count)}}};
}

TEST(AttachmentLogicTest, ResolvesThePolicyFromTheFourLimitsWithTheCountCapped) {
    const struct {
        std::int64_t count;
        // Counts above 10 are cut to 10, so 11 gives 10. A count of -1 passes through unchanged;
        // the refusal comes later, when authorising an upload finds the policy invalid.
        double expectedCount;
    } cases[] = {{3, 3}, {10, 10}, {11, 10}, {-1, -1}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(AttachmentLogic::resolveAttachmentUploadPolicy(fourAttachmentLimits(row.count)),
                  (AttachmentUploadPolicy{.imageBytesPerFile = 5000,
                                          .pdfBytesPerFile = 1000,
                                          .storageBytesPerWorkspace = 100,
                                          .taskAttachmentCount = row.expectedCount}));
    }
}

TEST(AttachmentLogicTest, APolicyNeedsEachOfTheFourLimitsPresentAndFinite) {
    for (const std::string_view key : {WorkspaceLimitKey::taskAttachmentCountPerTask,
                                       WorkspaceLimitKey::attachmentImageFileSizeLimitBytes,
                                       WorkspaceLimitKey::attachmentPdfFileSizeLimitBytes,
                                       WorkspaceLimitKey::workspaceAttachmentStorageLimitBytes}) {
        SCOPED_TRACE(key);
        auto unlimited = fourAttachmentLimits(3);
        // at() throws if the key constant does not match a name used in fourAttachmentLimits. The
        // erase below would remove nothing in that case and say nothing about it.
        unlimited.values.at(std::string(key)) = WorkspaceLimitValue::unlimited();
        auto missing = fourAttachmentLimits(3);
        missing.values.erase(std::string(key));

        EXPECT_EQ(AttachmentLogic::resolveAttachmentUploadPolicy(unlimited),
                  std::unexpected(error("ATTACHMENT_POLICY_INVALID")));
        EXPECT_EQ(AttachmentLogic::resolveAttachmentUploadPolicy(missing),
                  std::unexpected(error("ATTACHMENT_POLICY_INVALID")));
    }
}

}  // namespace
}  // namespace quorla::domain
