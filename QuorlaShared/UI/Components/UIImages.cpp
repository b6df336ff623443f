/*
 * Builds the image URLs and layer colours that QML asks for, and makes sure the engine can resolve
 * those URLs. Making the singleton through `create` installs the image providers first, so a URL
 * from `tinted` or `unreadDot` finds its provider in that engine. The methods keep no state.
 */
#include "UI/Components/UIImages.h"

#include <optional>

#include <QQmlEngine>

#include "UI/Components/PaperInkIllustrationColors.h"
#include "UI/Components/TintedImageProvider.h"
#include "UI/Components/UIAssets.h"
#include "UI/Components/UnreadDotImageProvider.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {

UIImages::UIImages() = default;

UIImages* UIImages::create(QQmlEngine* engine, QJSEngine* /*scriptEngine*/) {
    if (engine != nullptr) {
        installProviders(*engine);
    }
    return new UIImages;
}

// The engine owns each provider it is given. The lookup before each insertion makes repeated calls
// harmless: adding a second provider under the same name would replace the one in use.
void UIImages::installProviders(QQmlEngine& engine) {
    const QString tinted = QLatin1String(TintedImageProvider::kProviderName);
    if (engine.imageProvider(tinted) == nullptr) {
        engine.addImageProvider(tinted, new TintedImageProvider);
    }
    const QString unreadDot = QLatin1String(UnreadDotImageProvider::kProviderName);
    if (engine.imageProvider(unreadDot) == nullptr) {
        engine.addImageProvider(unreadDot, new UnreadDotImageProvider);
    }
}

QUrl UIImages::tinted(const QString& name, const QColor& color) const {
    return TintedImageProvider::source(name, color);
}

QUrl UIImages::plain(const QString& name) const {
    const std::optional<QString> path = uiAssetPath(name);
    // A path ":/a.svg" becomes the URL "qrc:/a.svg", so the path has to bring its own colon.
    return path ? QUrl(QStringLiteral("qrc") + *path) : QUrl();
}

QUrl UIImages::unreadDot(const QString& symbol, const QColor& color, double scale) const {
    return UnreadDotImageProvider::source(symbol, color, scale);
}

QVariantMap UIImages::paperInkLayers(const ThemeValue& theme, const QString& assetPrefix,
                                     const QString& fillStyle) const {
    const PaperInkLayerColors layers = paperInkLayerColors(
        assetPrefix.toStdString(), theme.theme(),
        fillStyle == QLatin1String("accent") ? PaperInkFillStyle::accent : PaperInkFillStyle::tone);
    QVariantMap colours{{QStringLiteral("paper"), uikit_text::toQColor(layers.paper)},
                        {QStringLiteral("ink"), uikit_text::toQColor(layers.ink)},
                        {QStringLiteral("fill"), uikit_text::toQColor(layers.fill)}};
    // Without a skin colour the key is left out, so QML reads `skin` as undefined.
    if (layers.skin) {
        colours.insert(QStringLiteral("skin"), uikit_text::toQColor(*layers.skin));
    }
    return colours;
}

}  // namespace quorla::ui
