/*
 * Checks renaming and creating shared workspaces, the image compression switch, and the answers to
 * all three. Renaming and creation put the name through the same visible rules: line breaks become
 * spaces, and blank or overlong names are refused. Their builders can therefore fail and are
 * rendered with requestText, while the compression builder returns its message directly.
 */
#include "RPCContract/Sharing/SharedWorkspaceCalls.h"

#include <gtest/gtest.h>

#include "Sharing/SharingTestText.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using testing::fromHex;
using testing::readText;
using testing::requestText;
using testing::toHex;

// Works on whole strings because an emoji takes several bytes, which the fill constructor of
// std::string cannot repeat. A count of zero or less gives an empty string.
std::string repeated(std::string_view text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

TEST(SharedWorkspaceCallsTest, RenameSendsTheOneLineNameOrRefusesIt) {
    // 50 code points but 200 bytes, whose length is the two-byte varint C8 01. It is accepted and
    // one more x is not, so the limit does not count bytes.
    const std::string fiftyDogs = repeated("\U0001F436", 50);
    // A run of line breaks becomes a single space: CR, LF, U+2028 and U+0085 between a and b leave
    // "a b". Other whitespace is kept, as the leading space and final tab in " a\t" show. A name
    // of nothing but whitespace or line breaks is refused as missing.
    const std::pair<std::string, std::string> cases[] = {
        {"Team", "0A 04 0A 02 77 31 12 04 54 65 61 6D"},
        {"a\nb", "0A 04 0A 02 77 31 12 03 61 20 62"},
        {"a\r\n\u2028\u0085b", "0A 04 0A 02 77 31 12 03 61 20 62"},
        {" a\t", "0A 04 0A 02 77 31 12 03 20 61 09"},
        {fiftyDogs, toHex(fromHex("0A 04 0A 02 77 31 12 C8 01") + fiftyDogs)},
        {fiftyDogs + "x", "WORKSPACE_NAME_TOO_LONG"},
        {"", "WORKSPACE_NAME_REQUIRED"},
        {" \t\u3000", "WORKSPACE_NAME_REQUIRED"},
        {"\n", "WORKSPACE_NAME_REQUIRED"},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(requestText(makeRenameWorkspaceRequest({"w1"}, name)), request);
    }
}

TEST(SharedWorkspaceCallsTest, CreationSendsLanguageProfileAndNameOrRefuses) {
    const ProfileChoice copy = CopiedProfileChoice{.from = {"w2"}, .displayName = {}};
    const ProfileChoice kept = KeptAvatarProfileChoice{"Al"};
    // The name is checked before the profile: an empty name with a kept avatar reports the name,
    // and the avatar is refused once the name is valid.
    const struct {
        std::string name;
        ProfileChoice profile;
        std::string request;
    } cases[] = {
        {"a\nb", copy, "08 01 12 06 12 04 0A 02 77 32 1A 03 61 20 62"},
        {repeated("x", 51), copy, "WORKSPACE_NAME_TOO_LONG"},
        {"", kept, "WORKSPACE_NAME_REQUIRED"},
        {"Team", kept, "KEPT_AVATAR_NOT_ALLOWED"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.request);

        EXPECT_EQ(requestText(
                      makeCreateSharedWorkspaceRequest(BootstrapLocale::ja, row.name, row.profile)),
                  row.request);
    }
}

// False is the default of a plain bool and leaves no bytes, so the receiver reads a missing field
// 2 as off.
TEST(SharedWorkspaceCallsTest, CompressionIsWrittenOnlyWhenOn) {
    EXPECT_EQ(toHex(makeUpdateWorkspaceImageCompressionRequest({"w"}, false).SerializeAsString()),
              "0A 03 0A 01 77");
    EXPECT_EQ(toHex(makeUpdateWorkspaceImageCompressionRequest({"w"}, true).SerializeAsString()),
              "0A 03 0A 01 77 10 01");
}

TEST(SharedWorkspaceCallsTest, ReadsTheCreatedWorkspace) {
    // Success needs a usable id; an empty one or "a/b" is invalid. Reasons are hex in the bytes
    // and decimal in the text, so 10 reads as 16 and 13 as 19.
    const std::pair<const char*, const char*> cases[] = {
        {"0A 06 0A 04 0A 02 77 31", "ok w1"},
        {"0A 02 0A 00", "INVALID_RESPONSE"},
        {"0A 07 0A 05 0A 03 61 2F 62", "INVALID_RESPONSE"},
        {"0A 00", "INVALID_RESPONSE"},
        {"", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE"},
        {"12 02 08 10", "rejected 16: "},
        {"12 05 08 13 12 01 6D", "rejected 19: m"},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(
            readText<v1::CreateSharedWorkspaceResponse>(answer, readCreateSharedWorkspaceResponse),
            result);
    }
}

TEST(SharedWorkspaceCallsTest, ReadsRenameAndCompressionAnswers) {
    // Both answers share one layout, so each row is parsed as both types. A success carries no
    // value here, and whatever it contains is ignored, as 0A 02 08 01 shows.
    const std::pair<const char*, const char*> cases[] = {
        {"0A 00", "ok"},
        {"0A 02 08 01", "ok"},
        {"", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE"},
        {"12 02 08 13", "rejected 19: "},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(readText<v1::RenameWorkspaceResponse>(answer, readRenameWorkspaceResponse),
                  result);
        EXPECT_EQ(readText<v1::UpdateWorkspaceImageCompressionResponse>(
                      answer, readUpdateWorkspaceImageCompressionResponse),
                  result);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
