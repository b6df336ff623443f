/*
 * Maps a stored profile to avatar data, and avatar data and sizes to what gets drawn. The palette
 * index that data stores with either kind of avatar is the input discColorPath expects, while
 * content looks only at the emoji or URL, so disc and content are worked out separately.
 */
#include "UI/Workspace/WorkspaceMembershipAvatar.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <variant>

#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"
#include "Domain/Text/NameText.h"

namespace quorla::ui::WorkspaceMembershipAvatar {

namespace {

// Used both to compute the index and to reduce it in discColorPath, whose cases have to match a
// changed size.
constexpr std::int64_t kPaletteSize = 4;

}  // namespace

TaskListAvatarData data(const domain::MembershipProfile& profile, const domain::UserId& userId,
                        const std::optional<std::string>& publicAssetsBaseURL) {
    // First, so a failing index stops everything before the avatar is looked at.
    const std::int64_t index =
        app_logic::MembershipAvatarDisplayLogic::paletteIndex(userId.value, kPaletteSize);
    // The return type is written out because the braced results in the branches have no type to
    // deduce.
    return std::visit(
        [&](const auto& avatar) -> TaskListAvatarData {
            using Avatar = std::decay_t<decltype(avatar)>;
            // The emoji is passed on untrimmed; content trims it when deciding what to draw.
            if constexpr (std::is_same_v<Avatar, domain::MembershipAvatar::Emoji>) {
                return {TaskListAvatarData::Emoji{avatar.emoji, index}};
            } else if constexpr (std::is_same_v<Avatar, domain::ImageAvatar>) {
                return {TaskListAvatarData::Image{
                    app_logic::MembershipAvatarDisplayLogic::publicImageURL(avatar.objectKey,
                                                                            publicAssetsBaseURL),
                    index}};
            } else {
                // Takes in every remaining alternative; without a URL, content shows the
                // placeholder.
                return {TaskListAvatarData::Image{std::nullopt, index}};
            }
        },
        profile.avatar.value);
}

design_tokens::SemanticColorTokenPath discColorPath(std::int64_t paletteIndex) {
    using design_tokens::SemanticColorTokenPath;
    // C++ `%` truncates, so a negative index keeps its sign here.
    switch (paletteIndex % kPaletteSize) {
        // For example, 6 leaves 2 and gives the info surface, while -3 stays -3, matches no case
        // and gets the accent.
        case 1:
            return SemanticColorTokenPath::statusSuccessSurface;
        case 2:
            return SemanticColorTokenPath::statusInfoSurface;
        case 3:
            return SemanticColorTokenPath::statusWarningSurface;
        default:
            return SemanticColorTokenPath::accentSubtle;
    }
}

WorkspaceMembershipAvatarMetrics metrics(design_tokens::AvatarSize size) {
    // Symbol and emoji sizes by size; the emoji at the smallest size is below the symbol's.
    constexpr std::array<std::array<double, 2>, 5> fonts = {{
        {12, 10},
        {16, 16},
        {20, 20},
        {24, 24},
        {32, 32},
    }};
    // The size's numeric value picks the row, unchecked, so the rows must follow the order of
    // AvatarSize and a size added there needs a row here. Value 0 reads 12 for the symbol and 10
    // for the emoji.
    const auto& [symbol, emoji] = fonts[static_cast<std::size_t>(size)];
    return {design_tokens::Avatar::size(size), symbol, emoji};
}

WorkspaceMembershipAvatarContent content(const TaskListAvatarData& avatar) {
    using Kind = WorkspaceMembershipAvatarContent::Kind;
    if (const auto* emoji = std::get_if<TaskListAvatarData::Emoji>(&avatar.value)) {
        std::string trimmed = domain::trimWhitespaceAndLineBreaks(emoji->value);
        if (trimmed.empty()) {
            return {};
        }
        return {Kind::emoji, std::move(trimmed)};
    }
    const auto& image = std::get<TaskListAvatarData::Image>(avatar.value);
    if (!image.url) {
        return {};
    }
    return {Kind::image, *image.url};
}

}  // namespace quorla::ui::WorkspaceMembershipAvatar
