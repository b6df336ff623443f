/*
 * Checks the requests for AI extraction and for AI task creation: their exact bytes, the limits
 * that refuse them, and the request identifier put into each encoded body. Both requests share the
 * same kinds of input and the same image limit, but number their fields differently, so each has
 * its own expected bytes. Creation is tested in two layers, makeCreateTasksFromAIRequest with a
 * given identifier and encodeCreateTasksFromAIBody, which draws one. A counting random source
 * makes the drawn identifiers predictable and shows whether a refusal came before the draw.
 */
#include "RPCContract/AI/AIRequests.h"

#include <gtest/gtest.h>

#include <expected>

#include "RPCContract/MessageEquality.h"
#include "WireBytes.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::toHex;
namespace v1 = taskapp::v1;

// Each image is just the two bytes that open a JPEG, enough here because the tests look at count,
// order and bytes, not at picture content.
AIExtractionImages sameImages(std::size_t count, AIExtractionImageSource source) {
    return {.jpegImages = std::vector<std::string>(count, "\xFF\xD8"), .source = source};
}

// A submission that is valid apart from the origin, which the caller chooses; tests then replace
// the one part they examine.
AITaskCreationSubmission milkSubmission(v1::TaskCreationOrigin origin) {
    return {.workspaceId = {"w"},
            .listId = {"l"},
            .input = AIExtractionText{"milk"},
            .language = BootstrapLocale::en,
            .origin = origin};
}

// Counts its draws and gives bytes 0, 1, 2, ... on the first draw, 1, 2, 3, ... on the next.
struct CountingRandomness {
    int draws = 0;

    // The returned function keeps a pointer to this object, so the object must outlive it.
    // Functions from repeated calls share one counter, so the second body gets the second draw
    // even though source() is called anew.
    UuidRandomness source() {
        return [this] {
            UuidRandomBytes bytes{};
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // Draw 0 gives 00, 01, ... 0F and draw 1 gives 01, 02, ... 10.
                bytes[i] = static_cast<std::uint8_t>(i + static_cast<std::size_t>(draws));
            }
            ++draws;
            return bytes;
        };
    }
};

TEST(AIRequestsTest, ExtractionRequestCarriesWorkspaceOneInputAndLanguage) {
    // Every row starts with 0A 03 0A 01 77, the workspace "w" wrapped in its own message. 12 is a
    // text, 1A the images and 22 the language. In the first row, 1A 06 holds one two-byte image
    // (0A 02 FF D8) and the source (10 01), and 22 02 6A 61 is "ja". The empty text appears as 12
    // 00: the chosen input must stay visible even with nothing in it.
    const struct {
        const char* name;
        AIExtractionInput input;
        BootstrapLocale language;
        const char* hex;
    } cases[] = {
        {"one photo", sameImages(1, AIExtractionImageSource::photo), BootstrapLocale::ja,
         "0A 03 0A 01 77 1A 06 0A 02 FF D8 10 01 22 02 6A 61"},
        {"two file pages in order",
         AIExtractionImages{.jpegImages = {"\x01", "\x02"},
                            .source = AIExtractionImageSource::file},
         BootstrapLocale::zhHans,
         "0A 03 0A 01 77 1A 08 0A 01 01 0A 01 02 10 02 22 07 7A 68 2D 48 61 6E 73"},
        {"an empty text is still written", AIExtractionText{""}, BootstrapLocale::en,
         "0A 03 0A 01 77 12 00 22 02 65 6E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto request = makeExtractTaskCandidatesRequest({"w"}, c.input, c.language);

        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(toHex(request->SerializeAsString()), c.hex);
    }
}

// "en-XA" resolves to a locale of its own, yet both requests must carry the plain tag "en".
TEST(AIRequestsTest, PseudoLanguageIsSentAsEnglish) {
    const auto language = resolveBootstrapLocale("en-XA");
    ASSERT_TRUE(language.has_value());

    const auto extraction =
        makeExtractTaskCandidatesRequest({"w"}, AIExtractionText{"a"}, *language);
    auto submission = milkSubmission(v1::TASK_CREATION_ORIGIN_AI);
    submission.language = *language;
    const auto creation = makeCreateTasksFromAIRequest(submission, "R");

    ASSERT_TRUE(extraction.has_value());
    ASSERT_TRUE(creation.has_value());
    EXPECT_EQ(extraction->language(), "en");
    EXPECT_EQ(creation->language(), "en");
}

TEST(AIRequestsTest, TakesTenImagesAndRefusesElevenInEitherRequest) {
    // Ten and eleven stand on either side of the limit, so a comparison that is off by one fails
    // one of the two.
    const AIExtractionInput ten = sameImages(10, AIExtractionImageSource::file);
    const AIExtractionInput eleven = sameImages(11, AIExtractionImageSource::file);
    auto submission = milkSubmission(v1::TASK_CREATION_ORIGIN_SHARE_AI);
    submission.input = eleven;
    CountingRandomness random;

    const auto tenExtracted = makeExtractTaskCandidatesRequest({"w"}, ten, BootstrapLocale::en);
    const auto extraction = makeExtractTaskCandidatesRequest({"w"}, eleven, BootstrapLocale::en);
    const auto creation = makeCreateTasksFromAIRequest(submission, "R");
    const auto body = encodeCreateTasksFromAIBody(submission, random.source());

    ASSERT_TRUE(tenExtracted.has_value());
    EXPECT_EQ(tenExtracted->images().jpeg_images_size(), 10);
    const domain::DomainError refusal{"AI_IMAGE_LIMIT_EXCEEDED"};
    EXPECT_EQ(extraction, std::unexpected(refusal));
    EXPECT_EQ(creation, std::unexpected(refusal));
    EXPECT_EQ(body, std::unexpected(refusal));
    // No draw means that the image count is checked before a request identifier is made.
    EXPECT_EQ(random.draws, 0);
}

TEST(AIRequestsTest, CreationFromTheAppOrTheShareExtensionIsBuiltWithTheGivenRequestId) {
    // Fields differ from the extraction request: 12 is now the list "l", 1A the text, 22 the
    // images and 2A the language. 30 is the origin, 02 for the app and 04 for the share extension,
    // and 3A 01 52 is the request identifier "R".
    const struct {
        const char* name;
        v1::TaskCreationOrigin origin;
        AIExtractionInput input;
        const char* hex;
    } cases[] = {
        {"text from the app", v1::TASK_CREATION_ORIGIN_AI, AIExtractionText{"milk"},
         "0A 03 0A 01 77 12 03 0A 01 6C 1A 04 6D 69 6C 6B 2A 02 65 6E 30 02 3A 01 52"},
        {"a shared file page", v1::TASK_CREATION_ORIGIN_SHARE_AI,
         sameImages(1, AIExtractionImageSource::file),
         "0A 03 0A 01 77 12 03 0A 01 6C 22 06 0A 02 FF D8 10 02 2A 02 65 6E 30 04 3A 01 52"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto submission = milkSubmission(c.origin);
        submission.input = c.input;

        const auto request = makeCreateTasksFromAIRequest(submission, "R");

        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(toHex(request->SerializeAsString()), c.hex);
    }
}

TEST(AIRequestsTest, CreationWithAnyOtherOriginIsRefusedBeforeAnythingIsEncoded) {
    // The numbers around and beyond the two accepted origins, 2 and 4. The cast lets 42 through as
    // it might arrive from an unchecked integer.
    for (const int origin : {0, 1, 3, 42}) {
        SCOPED_TRACE(origin);
        const auto submission = milkSubmission(static_cast<v1::TaskCreationOrigin>(origin));
        CountingRandomness random;

        const auto request = makeCreateTasksFromAIRequest(submission, "R");
        const auto body = encodeCreateTasksFromAIBody(submission, random.source());

        const domain::DomainError refusal{"AI_TASK_CREATION_ORIGIN_NOT_ALLOWED"};
        EXPECT_EQ(request, std::unexpected(refusal));
        EXPECT_EQ(body, std::unexpected(refusal));
        EXPECT_EQ(random.draws, 0);
    }
}

// Version and variant bits overwrite parts of the drawn bytes: in the first draw byte 6 changes
// from 06 to 46 and byte 8 from 08 to 88; in the second, 07 becomes 47 and 09 becomes 89. The
// remaining bytes appear as drawn, in upper-case hex.
TEST(AIRequestsTest, EachBodyIsTheRequestWithANewUpperCaseRequestId) {
    const auto submission = milkSubmission(v1::TASK_CREATION_ORIGIN_AI);
    CountingRandomness random;

    const auto first = encodeCreateTasksFromAIBody(submission, random.source());
    const auto second = encodeCreateTasksFromAIBody(submission, random.source());

    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    const auto expected =
        makeCreateTasksFromAIRequest(submission, "00010203-0405-4607-8809-0A0B0C0D0E0F");
    ASSERT_TRUE(expected.has_value());
    // Comparing whole bodies shows that encoding adds nothing to the request except the
    // identifier.
    EXPECT_EQ(*first, expected->SerializeAsString());
    v1::CreateTasksFromAIRequest decoded;
    ASSERT_TRUE(decoded.ParseFromString(*second));
    EXPECT_EQ(decoded.request_id(), "01020304-0506-4708-890A-0B0C0D0E0F10");
    EXPECT_EQ(random.draws, 2);
}

}  // namespace
}  // namespace quorla::rpc_contract
