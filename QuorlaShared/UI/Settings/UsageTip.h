// The usage tips and which device shows which, in the order they are shown.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Core/RawValue.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/ViewState/UsageTipsDevice.h"

namespace quorla::ui {

enum class UsageTip {
    watchVoice,
    watchInput,
    watchFace,
    watchBrowse,
    widgetsIPhone,
    widgetsIPad,
    widgetsMac
};

}  // namespace quorla::ui

template <>
struct quorla::domain::RawValues<quorla::ui::UsageTip> {
    using enum quorla::ui::UsageTip;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::ui::UsageTip>>({
        {watchVoice, "watch-voice"},
        {watchInput, "watch-input"},
        {watchFace, "watch-face"},
        {watchBrowse, "watch-browse"},
        {widgetsIPhone, "widgets-iphone"},
        {widgetsIPad, "widgets-ipad"},
        {widgetsMac, "widgets-mac"},
    });
};

namespace quorla::ui::UsageTips {

inline constexpr auto allCases = domain::allCases<UsageTip>();

// The tip of exactly that raw value.
[[nodiscard]] inline std::optional<UsageTip> fromRawValue(std::string_view rawValue) {
    return domain::fromRawValue<UsageTip>(rawValue);
}

// The app-shell catalog keys of its texts; the three widget tips share their title.
[[nodiscard]] std::string_view titleKey(UsageTip tip);
[[nodiscard]] std::string_view bodyKey(UsageTip tip);
[[nodiscard]] std::string title(UsageTip tip, l10n::AppLocale locale);
[[nodiscard]] std::string body(UsageTip tip, l10n::AppLocale locale);

// The device's tips in the order they are shown.
[[nodiscard]] const std::vector<UsageTip>& tips(UsageTipsDevice device);

// "usage-tips-<raw value>-<language tag>.png", the pseudo-locale's tag read as "en".
[[nodiscard]] std::string illustrationFileName(UsageTip tip, l10n::AppLocale locale);

}  // namespace quorla::ui::UsageTips

template <>
struct std::hash<quorla::ui::UsageTip> {
    std::size_t operator()(quorla::ui::UsageTip tip) const noexcept {
        return std::hash<std::string_view>{}(quorla::domain::toRawValue(tip));
    }
};
