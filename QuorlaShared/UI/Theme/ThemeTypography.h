// The named fonts of the interface, for one type size and the downloaded font face if any.
#pragma once

#include <optional>

#include "UI/Theme/DynamicTypeSize.h"
#include "UIKitText/FontFaceSelection.h"
#include "UIKitText/ResolvedFont.h"

namespace quorla::ui {

// Equal when the type sizes are equal and both have no face or equal faces.
struct ThemeTypography {
    DynamicTypeSize dynamicTypeSize = DynamicTypeSize::large;
    std::optional<uikit_text::FontFaceSelection> fontFace{};

    // Each the font rule over its token, text style and weight override.
    [[nodiscard]] uikit_text::ResolvedFont meta() const;
    [[nodiscard]] uikit_text::ResolvedFont metaSemibold() const;
    [[nodiscard]] uikit_text::ResolvedFont body() const;
    [[nodiscard]] uikit_text::ResolvedFont bodySemibold() const;
    [[nodiscard]] uikit_text::ResolvedFont title() const;
    [[nodiscard]] uikit_text::ResolvedFont titleBold() const;
    [[nodiscard]] uikit_text::ResolvedFont label() const;
    [[nodiscard]] uikit_text::ResolvedFont labelRegular() const;
    [[nodiscard]] uikit_text::ResolvedFont rowTitle() const;
    [[nodiscard]] uikit_text::ResolvedFont premiumHero() const;
    [[nodiscard]] uikit_text::ResolvedFont reviewBannerTitle() const;
    [[nodiscard]] uikit_text::ResolvedFont reviewBannerBody() const;
    [[nodiscard]] uikit_text::ResolvedFont reviewBannerButton() const;
    [[nodiscard]] uikit_text::ResolvedFont widgetTitle() const;
    [[nodiscard]] uikit_text::ResolvedFont widgetDue() const;
    [[nodiscard]] uikit_text::ResolvedFont widgetIcon() const;

    bool operator==(const ThemeTypography&) const = default;
};

}  // namespace quorla::ui
