/*
 * Converts a theme into the Qt values that QML reads, all at once in the constructor. The colour
 * groups are filled by walking every semantic colour path, the spacing and radii by hand, and the
 * fonts through a table of ThemeTypography methods. The finished set is then stored behind a
 * shared pointer to const, so copies share it and reads do no conversion. Only color() looks up
 * the stored theme again, by path.
 */
#include "UI/Theme/ThemeValue.h"

#include <QByteArray>
#include <QFont>
#include <QVariant>

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

// Pairs the key QML uses with the method that makes the font, so the constructor can build the
// whole map in one loop.
struct NamedThemeFont {
    const char* name;
    uikit_text::ResolvedFont (ThemeTypography::*font)() const;
};

// A font method added to ThemeTypography stays out of the QML map until it gets a row here.
constexpr auto kNamedThemeFonts = std::to_array<NamedThemeFont>({
    {"meta", &ThemeTypography::meta},
    {"metaSemibold", &ThemeTypography::metaSemibold},
    {"body", &ThemeTypography::body},
    {"bodySemibold", &ThemeTypography::bodySemibold},
    {"title", &ThemeTypography::title},
    {"titleBold", &ThemeTypography::titleBold},
    {"label", &ThemeTypography::label},
    {"labelRegular", &ThemeTypography::labelRegular},
    {"rowTitle", &ThemeTypography::rowTitle},
    {"premiumHero", &ThemeTypography::premiumHero},
    {"reviewBannerTitle", &ThemeTypography::reviewBannerTitle},
    {"reviewBannerBody", &ThemeTypography::reviewBannerBody},
    {"reviewBannerButton", &ThemeTypography::reviewBannerButton},
    {"widgetTitle", &ThemeTypography::widgetTitle},
    {"widgetDue", &ThemeTypography::widgetDue},
    {"widgetIcon", &ThemeTypography::widgetIcon},
});

// Needed for the filled action accent, which is a separate accent set on the theme and not filled
// by the path loop. The first key is "default" although the C++ field is defaultColor, since
// default is a C++ keyword.
QVariantMap accentGroupMap(const design_tokens::ThemeColors::Accent& accent) {
    return {{QStringLiteral("default"), uikit_text::toQColor(accent.defaultColor)},
            {QStringLiteral("pressed"), uikit_text::toQColor(accent.pressed)},
            {QStringLiteral("subtle"), uikit_text::toQColor(accent.subtle)},
            {QStringLiteral("onAccent"), uikit_text::toQColor(accent.onAccent)}};
}

}  // namespace

// Built once: QML makes a default value whenever it makes a theme value.
ThemeValue::ThemeValue()
    : values_([] {
          // The static calls the constructor taking a theme, not this one, so there is no
          // recursion. Its initialisation runs once even with several threads, and each default
          // value then shares the same pointer.
          static const ThemeValue shared(defaultAppTheme());
          return shared.values_;
      }()) {}

ThemeValue::ThemeValue(AppTheme theme) {
    auto values = std::make_shared<Values>();
    // The theme is moved into its final place before anything is read, and everything below reads
    // it through `made`, because the parameter is left in a moved-from state.
    values->theme = std::move(theme);
    const AppTheme& made = values->theme;
    values->accentColor = uikit_text::toQColor(made.accentColor());
    values->selectionColor = uikit_text::toQColor(made.selectionColor());
    values->completedFillColor = uikit_text::toQColor(made.completedFillColor());
    values->primaryButtonColor = uikit_text::toQColor(made.primaryButtonColor());
    values->switchOnColor = uikit_text::toQColor(made.switchOnColor());
    // Each "group.field" path fills its group's map under the field's name.
    const std::array<std::pair<std::string_view, QVariantMap*>, 7> groups = {{
        {"surface", &values->surface},
        {"text", &values->text},
        {"border", &values->border},
        {"accent", &values->accent},
        {"status", &values->status},
        {"overlay", &values->overlay},
        {"notice", &values->notice},
    }};
    // For example, "surface.canvas" has its dot at index 7, giving the group "surface" and the
    // field "canvas", so the colour lands in values->surface under "canvas". A path whose group is
    // not in the table above adds no entry.
    for (const auto path : domain::allCases<design_tokens::SemanticColorTokenPath>()) {
        const std::string_view text = domain::toRawValue(path);
        const auto dot = text.find('.');
        const std::string_view group = text.substr(0, dot);
        const std::string_view field = text.substr(dot + 1);
        for (const auto& [name, map] : groups) {
            if (name == group) {
                // The length is passed explicitly because a string_view does not promise a
                // terminating null.
                map->insert(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())),
                            uikit_text::toQColor(made.color(path)));
            }
        }
    }
    values->filledActionAccent = accentGroupMap(made.filledActionAccent);
    const ThemeSpacing& spacing = made.spacing;
    values->spacing = {{QStringLiteral("hairline"), spacing.hairline},
                       {QStringLiteral("xsmall"), spacing.xsmall},
                       {QStringLiteral("small"), spacing.small},
                       {QStringLiteral("medium"), spacing.medium},
                       {QStringLiteral("large"), spacing.large},
                       {QStringLiteral("xlarge"), spacing.xlarge},
                       {QStringLiteral("twoXlarge"), spacing.twoXlarge},
                       {QStringLiteral("threeXlarge"), spacing.threeXlarge}};
    const ThemeRadius& radius = made.radius;
    values->radius = {{QStringLiteral("tag"), radius.tag},
                      {QStringLiteral("control"), radius.control},
                      {QStringLiteral("surface"), radius.surface},
                      {QStringLiteral("round"), radius.round}};
    for (const NamedThemeFont& named : kNamedThemeFonts) {
        // Calls the row's member function on this theme's typography, so the fonts reflect its
        // face and type size at the time of construction.
        values->fonts.insert(QString::fromLatin1(named.name),
                             uikit_text::toQFont((made.typography.*named.font)()));
    }
    // Assigned last: from here on the values are reachable only as const, which is what lets
    // copies share them.
    values_ = std::move(values);
}

QColor ThemeValue::color(const QString& path) const {
    // Kept in a named variable because the string_view below points into its bytes and must not
    // outlive them.
    const QByteArray text = path.toUtf8();
    const auto known = domain::fromRawValue<design_tokens::SemanticColorTokenPath>(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return known ? uikit_text::toQColor(values_->theme.color(*known)) : QColor();
}

}  // namespace quorla::ui
