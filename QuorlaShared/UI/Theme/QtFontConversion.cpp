/*
 * Converts a resolved font to a Qt font by adjusting a copy of the application's font, so whatever
 * is not set here is inherited from it.
 */
#include "UI/Theme/QtFontConversion.h"

#include <QGuiApplication>
#include <QString>

namespace quorla::ui {

QFont::Weight toQFontWeight(uikit_text::PlatformFontWeight weight) {
    using enum uikit_text::PlatformFontWeight;
    // The two lightest names cross over: ultraLight is Qt's Thin and thin is Qt's ExtraLight,
    // which keeps the order from light to heavy.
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
        case heavy:
            break;
    }
    return QFont::ExtraBold;
}

QFont toQFont(const uikit_text::ResolvedFont& font) {
    QFont qtFont = QGuiApplication::font();
    if (font.postScriptName) {
        qtFont.setFamilies({QString::fromStdString(*font.postScriptName)});
        // Clears the weight inherited from the application font, so a face without a variable
        // weight is requested at Normal.
        qtFont.setWeight(QFont::Normal);
        if (font.variableWeight) {
            qtFont.setWeight(toQFontWeight(*font.variableWeight));
        }
    } else {
        qtFont.setWeight(toQFontWeight(font.weight));
    }
    // A size of 16 becomes 12 points.
    qtFont.setPointSizeF(font.size * 72 / 96);
    return qtFont;
}

}  // namespace quorla::ui
