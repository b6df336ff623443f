/*
 * Colours map channel by channel. A font starts as a copy of the application's default font, so
 * what is not set here carries over from it; family, weight and size are then laid on top, with
 * `toQFontWeight` translating the platform's weights.
 */
#include "UIKitText/QtConversion.h"

#include <algorithm>

#include <QGuiApplication>
#include <QString>

namespace quorla::uikit_text {

QColor toQColor(const design_tokens::RGBAColor& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.alpha));
}

// The two scales use "thin" differently: `ultraLight` is Qt's Thin (100) and `thin` its ExtraLight
// (200).
QFont::Weight toQFontWeight(PlatformFontWeight weight) {
    using enum PlatformFontWeight;
    switch (weight) {
        case ultraLight:
            return QFont::Thin;
        case thin:
            return QFont::ExtraLight;
        case light:
            return QFont::Light;
        case regular:
            return QFont::Normal;
        case medium:
            return QFont::Medium;
        case semibold:
            return QFont::DemiBold;
        case bold:
            return QFont::Bold;
        // Leaves the switch for the final return, which also answers for a value outside the
        // enumerators.
        case heavy:
            break;
    }
    return QFont::ExtraBold;
}

QFont toQFont(const ResolvedFont& font, const RegisteredFontFaces& faces) {
    QFont qtFont = QGuiApplication::font();
    if (font.postScriptName) {
        if (const auto face = faces.find(*font.postScriptName)) {
            qtFont.setFamilies({QString::fromStdString(face->family)});
            qtFont.setWeight(toQFontWeight(font.weight));
        } else {
            qtFont.setFamilies({QString::fromStdString(*font.postScriptName)});
            qtFont.setWeight(QFont::Normal);
        }
        // Comes after both branches, so a numeric weight overrides the one just set.
        if (font.variableWeight) {
            // `QFont::setWeight` accepts 1 to 1000 only; 1200 becomes 1000.
            qtFont.setWeight(static_cast<QFont::Weight>(std::clamp(*font.variableWeight, 1, 1000)));
        }
    } else {
        qtFont.setWeight(toQFontWeight(font.weight));
    }
    // A size of 16 gives 12 points.
    qtFont.setPointSizeF(font.size * 72 / 96);
    return qtFont;
}

}  // namespace quorla::uikit_text
