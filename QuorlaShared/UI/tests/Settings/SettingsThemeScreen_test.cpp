// The theme screen: its model over the real display settings store, and the screen offscreen,
// its swatches, pickers, colour dialog and preview driven by real clicks.
#include "UI/Settings/SettingsThemeModel.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "DesignTokens/Colors/AccentPreset.h"
#include "DesignTokens/Colors/ThemePalettes.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/QtQuickAttached.h"
#include "UI/Settings/SettingsThemePreviewModel.h"
#include "UI/testing/DisplaySettingsFixture.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace settings_theme_screen_test {

using design_tokens::SurfacePalette;
using design_tokens::ThemeColorScheme;
using l10n::AppLocale;

// The preset of `raw` in the model's list.
QVariantMap themePreset(const SettingsThemeModel& model, const char* raw) {
    for (const QVariant& each : model.presets()) {
        if (each.toMap().value(QStringLiteral("raw")) == QLatin1String(raw)) {
            return each.toMap();
        }
    }
    // An unknown name gives an empty map. Reading a key from it yields an invalid value, so the
    // comparison in the test fails without a crash.
    return {};
}

// The raw values of the presets shown selected.
std::vector<std::string> themeSelectedPresets(const SettingsThemeModel& model) {
    // Collects a list and not just the first hit, so comparing it with a single name also proves
    // that no second swatch is marked.
    std::vector<std::string> selected;
    for (const QVariant& each : model.presets()) {
        if (each.toMap().value(QStringLiteral("selected")).toBool()) {
            selected.push_back(each.toMap().value(QStringLiteral("raw")).toString().toStdString());
        }
    }
    return selected;
}

// Gives the colour only when the accent is a custom one; Ink and the presets give no value. The
// preference is held in a local because get_if() returns a pointer into it, and the colour is
// copied out before that local ends.
std::optional<SRGBAccentColor> themeCustomAccent(const DisplaySettingsStore& store) {
    const AccentPreference accent = store.accentPreference();
    const auto* custom = std::get_if<AccentPreference::SRGB>(&accent.value);
    return custom ? std::optional(custom->color) : std::nullopt;
}

// The store is declared before the model that takes its pointer, so it is built first and
// destroyed last. SetUp() attaches the recording callbacks once both exist.
class SettingsThemeModelTest : public ::testing::Test, protected testing::DisplaySettingsFixture {
protected:
    void SetUp() override { recordCallbacks(*store); }

    std::unique_ptr<DisplaySettingsStore> store = makeStore();
    SettingsThemeModel model{store.get()};
};

TEST_F(SettingsThemeModelTest, PresetsWriteInkOrTheirNameAndShowWhichIsChosen) {
    // With nothing chosen yet, orange is the selected preset and the custom cell is not.
    EXPECT_EQ(themeSelectedPresets(model), std::vector<std::string>{"orange"});
    EXPECT_FALSE(model.customSelected());
    // Created after the first reads, so it counts only signals caused by the edits below. The
    // check asks for at least one, which leaves open how many a single edit may send.
    QSignalSpy changes(&model, &SettingsThemeModel::accentChanged);

    // Ink is stored as its own kind of accent, while the other presets, such as teal below, are
    // stored by name.
    model.selectPreset(QStringLiteral("ink"));
    EXPECT_EQ(store->accentPreference(), AccentPreference::ink());
    EXPECT_EQ(themeSelectedPresets(model), std::vector<std::string>{"ink"});
    EXPECT_GE(changes.count(), 1);

    // Written straight to the store, since selectPreset("ink") would store the other form. Both
    // forms must mark the same swatch.
    store->setAccentPreference(AccentPreference::preset("ink"));
    EXPECT_EQ(themeSelectedPresets(model), std::vector<std::string>{"ink"})
        << "a stored preset ink is Ink too";

    model.selectPreset(QStringLiteral("teal"));
    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("teal"));
    // Both records are emptied after the first choice of teal, so the single write and the single
    // callback belong to the repeated choice.
    calls.clear();
    settings->writes.clear();
    model.selectPreset(QStringLiteral("teal"));
    EXPECT_EQ(settings->writesUnder(DisplaySettingsKeys::accent), 1U)
        << "the chosen preset is written again";
    EXPECT_EQ(calls, std::vector<std::string>{"accent teal -"});

    // Names are matched with their case, and an empty name matches no preset. The total stays at
    // the one write already counted for teal.
    model.selectPreset(QStringLiteral("Teal"));
    model.selectPreset(QString());
    EXPECT_EQ(settings->allWrites(), 1U) << "no preset of that name";
}

TEST_F(SettingsThemeModelTest, ACustomColourKeepsItsComponentsWithinRangeAndDropsItsAlpha) {
    struct Case {
        const char* name;
        QColor colour;
        // No value means the colour is refused and the accent that was stored before stays.
        std::optional<std::array<double, 3>> stored;
    };
    // Extended RGB can hold components outside 0 to 1, so the red of 1.2 reaches the model
    // unclamped and the model itself has to refuse it.
    QColor extendedOut = QColor::fromRgbF(0.5f, 0.5f, 0.5f).toExtendedRgb();
    extendedOut.setRedF(1.2f);
    // The colours come in different QColor specs, and the model has to read each as RGB: hue 0
    // with full saturation and value is pure red, {1, 0, 0}. An extended colour is fine as long as
    // its components stay within range.
    const std::vector<Case> cases{
        {"half transparent", QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f), {{0.2, 0.4, 0.6}}},
        {"hsv, read as rgb", QColor::fromHsvF(0, 1, 1), {{1, 0, 0}}},
        {"extended within range",
         QColor::fromRgbF(0.1f, 0.3f, 0.9f).toExtendedRgb(),
         {{0.1, 0.3, 0.9}}},
        {"extended red 1.2", extendedOut, std::nullopt},
        {"invalid", QColor(), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Puts a known preset back before each case. A refused colour then shows as blue still
        // being stored, and a custom colour left by an earlier case cannot pass for this one's.
        store->setAccentPreference(AccentPreference::preset("blue"));
        model.pickCustomColor(row.colour);
        const std::optional<SRGBAccentColor> stored = themeCustomAccent(*store);
        // Fatal on a mismatch, since the checks below dereference both values. Refused cases leave
        // the loop body through the `continue`.
        ASSERT_EQ(stored.has_value(), row.stored.has_value());
        if (!row.stored) {
            EXPECT_EQ(store->accentPreference(), AccentPreference::preset("blue"));
            continue;
        }
        // QColor keeps its components at limited precision, so they come back slightly rounded;
        // 1e-3 is wide enough for that and still tells the cases apart.
        EXPECT_NEAR(stored->red(), (*row.stored)[0], 1e-3);
        EXPECT_NEAR(stored->green(), (*row.stored)[1], 1e-3);
        EXPECT_NEAR(stored->blue(), (*row.stored)[2], 1e-3);
        EXPECT_TRUE(model.customSelected());
        EXPECT_TRUE(themeSelectedPresets(model).empty());
        // The first case picks a colour with alpha 0.5, yet the model reports it fully opaque.
        EXPECT_EQ(model.customColor().alphaF(), 1.0F);
        EXPECT_EQ(model.pickerColor(), model.customColor());
    }
}

TEST_F(SettingsThemeModelTest, TheDialogOpensOnTheChosenAccentsOwnColour) {
    // A preset has a colour of its own for each scheme, and the dialog starts from the one for the
    // model's current scheme, light here.
    store->setAccentPreference(AccentPreference::preset("blue"));
    EXPECT_EQ(model.pickerColor(),
              uikit_text::toQColor(*design_tokens::color(design_tokens::AccentPreset::blue,
                                                         ThemeColorScheme::light)));
    // Ink has no accent colour to open on, so the dialog starts from the primary text colour of
    // the light neutral palette. Both stored forms of Ink must lead there.
    const QColor primary = uikit_text::toQColor(
        design_tokens::colors(ThemeColorScheme::light, SurfacePalette::neutral).text.primary);
    model.selectPreset(QStringLiteral("ink"));
    EXPECT_EQ(model.pickerColor(), primary);
    store->setAccentPreference(AccentPreference::preset("ink"));
    EXPECT_EQ(model.pickerColor(), primary);
}

TEST_F(SettingsThemeModelTest, TheDarkSchemeChangesEverySwatchAndPaletteIcon) {
    // The light lists are taken before the scheme changes and kept as values, so they can be
    // compared with the dark ones entry by entry.
    const QVariantList lightPresets = model.presets();
    const QVariantList lightPalettes = model.paletteOptions();
    model.setScheme(ThemeColorScheme::dark);
    const QVariantList darkPresets = model.presets();
    const QVariantList darkPalettes = model.paletteOptions();

    // The counts are checked first, so an empty list cannot pass by skipping the loops. The twelve
    // presets include Ink.
    ASSERT_EQ(darkPresets.size(), 12);
    ASSERT_EQ(darkPalettes.size(), 7);
    for (qsizetype index = 0; index < darkPresets.size(); ++index) {
        SCOPED_TRACE(
            darkPresets.at(index).toMap().value(QStringLiteral("raw")).toString().toStdString());
        EXPECT_NE(darkPresets.at(index).toMap().value(QStringLiteral("color")),
                  lightPresets.at(index).toMap().value(QStringLiteral("color")));
    }
    for (qsizetype index = 0; index < darkPalettes.size(); ++index) {
        const QVariantMap option = darkPalettes.at(index).toMap();
        SCOPED_TRACE(option.value(QStringLiteral("value")).toString().toStdString());
        EXPECT_NE(option.value(QStringLiteral("iconColor")),
                  lightPalettes.at(index).toMap().value(QStringLiteral("iconColor")));
        // Turns the option's raw value back into the palette, so the expected icon colour can be
        // looked up in the design tokens. It is the muted surface of that palette in the dark
        // scheme, not of the palette in use.
        const auto palette = domain::fromRawValue<SurfacePalette>(
            option.value(QStringLiteral("value")).toString().toStdString());
        ASSERT_TRUE(palette.has_value());
        EXPECT_EQ(option.value(QStringLiteral("iconColor")).value<QColor>(),
                  uikit_text::toQColor(
                      design_tokens::colors(ThemeColorScheme::dark, *palette).surface.muted));
    }
}

TEST_F(SettingsThemeModelTest, PresetNamesAreTheCatalogsForInkAndOrangeAndCapitalisedElsewhere) {
    // Two locales show which names are translated: Ink and orange follow the catalog, while coral
    // and plum read the same in both. The identifier does not depend on the locale either.
    for (const AppLocale locale : {AppLocale::en, AppLocale::ja}) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        model.setLocale(locale);
        EXPECT_EQ(themePreset(model, "ink").value(QStringLiteral("name")).toString().toStdString(),
                  l10n::AppShell::Settings::inkLabel(locale));
        EXPECT_EQ(
            themePreset(model, "orange").value(QStringLiteral("name")).toString().toStdString(),
            l10n::AppShell::Settings::orangeLabel(locale));
        EXPECT_EQ(themePreset(model, "coral").value(QStringLiteral("name")),
                  QStringLiteral("Coral"));
        EXPECT_EQ(themePreset(model, "plum").value(QStringLiteral("name")), QStringLiteral("Plum"));
        EXPECT_EQ(themePreset(model, "plum").value(QStringLiteral("identifier")),
                  QStringLiteral("app-shell-settings-accent-plum"));
    }
    // The loop takes its expected text from the catalog, so this fixed string pins down the
    // wording, including the mark for the default.
    model.setLocale(AppLocale::en);
    EXPECT_EQ(themePreset(model, "orange").value(QStringLiteral("name")),
              QStringLiteral("Orange (default)"));
}

TEST_F(SettingsThemeModelTest, PickersWriteTheirOwnValueAndTheSwitchNeedsAWorkspace) {
    // Clears earlier writes so that the totals below count only the picks made here.
    settings->writes.clear();
    model.selectThemeMode(QStringLiteral("dark"));
    model.selectPalette(QStringLiteral("sage"));
    // The capitalised form is a display name and not a raw value, so it writes nothing. That is
    // why the total is two writes after three picks.
    model.selectPalette(QStringLiteral("Sage"));
    EXPECT_EQ(store->themeMode(), design_tokens::ThemeMode::dark);
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::sage);
    EXPECT_EQ(settings->writesUnder(DisplaySettingsKeys::themeMode), 1U);
    EXPECT_EQ(settings->writesUnder(DisplaySettingsKeys::surfacePalette), 1U);
    EXPECT_EQ(settings->allWrites(), 2U);
    // Picks are made by raw value, while the selection names are the texts shown to the user.
    EXPECT_EQ(model.themeSelectionName(), QStringLiteral("Dark"));
    EXPECT_EQ(model.paletteSelectionName(), QStringLiteral("Sage"));

    // The switch depends on a selected workspace. Selecting one must also send workspaceChanged,
    // since the bindings that show the switch update on the signal.
    EXPECT_FALSE(model.workspaceSwitchShown());
    QSignalSpy workspace(&model, &SettingsThemeModel::workspaceChanged);
    store->setSelectedWorkspaceID("w1");
    EXPECT_TRUE(model.workspaceSwitchShown());
    EXPECT_GE(workspace.count(), 1);
    // The override is read back from both the model and the store, so a value held by the model
    // alone would fail.
    model.setWorkspaceOverride(true);
    EXPECT_TRUE(model.workspaceOverride());
    EXPECT_TRUE(store->workspaceDisplayOverride());
}

// The screen 520 × 1000 (both sections in view) over the scope's store.
class SettingsThemeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope.setLook({"en", AppLocale::en, ThemeColorScheme::light});
        model = std::make_unique<SettingsThemeModel>(&scope.store());
        scope.showView(QStringLiteral("SettingsThemeScreen"),
                       {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 520, 1000);
        ASSERT_NE(scope.view(), nullptr);
        // Gives the view the full window height and then renders, so the layout has settled before
        // a test reads a position or clicks.
        scope.view()->setHeight(1000);
        scope.window().renderFrame();
    }

    [[nodiscard]] QQuickItem* find(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        // Renders before counting, so a change made straight on the store has reached the screen.
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    // Marks shown inside the element `identifier`.
    [[nodiscard]] int shownIn(const QString& identifier, const char* mark) const {
        // A missing element gives -1 and not 0, so a check for "no mark" cannot pass just because
        // the element is absent.
        QQuickItem* item = find(identifier);
        return item == nullptr ? -1 : testing::shownCount(*item, QLatin1String(mark));
    }
    [[nodiscard]] double top(const QString& identifier) const {
        // Uses scene coordinates, so elements with different parents can be compared by height.
        QQuickItem* item = find(identifier);
        return item == nullptr ? -1 : item->mapToScene(QPointF(0, 0)).y();
    }
    void click(const QString& identifier) {
        // Renders before the click so that it lands on the current layout, then lets the event
        // loop finish so that callers see its effects.
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // Accessible properties live on an attached object and not on the item, and its type is
    // private to Qt Quick, so it is looked up by type name. A null item gives null.
    [[nodiscard]] static QObject* accessible(QQuickItem* item) {
        return item == nullptr ? nullptr : qtQuickAttachedObject(item, "QQuickAccessibleAttached*");
    }

    // The model outlives the window, whose bindings read it to the end.
    std::unique_ptr<SettingsThemeModel> model;
    testing::DisplayScopeWindow scope;
};

TEST_F(SettingsThemeScreenTest, TheWorkspaceSwitchComesSecondOnlyWhileAWorkspaceIsSelected) {
    const QString appearance = QStringLiteral("app-shell-settings-theme");
    const QString palette = QStringLiteral("app-shell-settings-palette");
    const QString override = QStringLiteral("app-shell-settings-workspace-display-override");
    const QString accent = QStringLiteral("settings-theme-accent-block");
    EXPECT_EQ(shown(override), 0);
    EXPECT_LT(top(appearance), top(palette));
    EXPECT_LT(top(palette), top(accent));
    // Remembered so that the test can show the switch pushing the palette picker down when it
    // appears.
    const double paletteWithout = top(palette);
    scope.snapshotEachLook(QStringLiteral("theme"), {}, testing::kSnapshotLooksWithGerman);

    scope.store().setSelectedWorkspaceID("w1");
    ASSERT_EQ(shown(override), 1);
    EXPECT_LT(top(appearance), top(override));
    EXPECT_LT(top(override), top(palette));
    EXPECT_GT(top(palette), paletteWithout);

    // A real click has to reach both the store and the control's own checked state.
    click(override);
    EXPECT_TRUE(scope.store().workspaceDisplayOverride());
    EXPECT_TRUE(find(override)->property("checked").toBool());
}

TEST_F(SettingsThemeScreenTest, SwatchesMarkTheChosenAccentAndTheCustomCellShowsTheWheel) {
    const QString orange = QStringLiteral("app-shell-settings-accent-orange");
    const QString ink = QStringLiteral("app-shell-settings-accent-ink");
    // The custom cell's identifier is the shared prefix without a preset name, so it must be
    // matched whole and not as a prefix.
    const QString custom = QStringLiteral("app-shell-settings-accent");
    EXPECT_EQ(shownIn(orange, "settings-accent-check"), 1);
    EXPECT_EQ(shownIn(ink, "settings-accent-check"), 0);
    // While a preset is chosen, the custom cell shows the wheel and the palette mark in place of a
    // check.
    EXPECT_EQ(shownIn(custom, "settings-accent-hue-wheel"), 1);
    EXPECT_EQ(shownIn(custom, "settings-accent-palette"), 1);
    EXPECT_EQ(shownIn(custom, "settings-accent-check"), 0);
    // Selection is also checked as assistive technology reads it, since the visible check mark
    // alone does not prove that the state is exposed.
    EXPECT_TRUE(accessible(find(orange))->property("selected").toBool());
    EXPECT_EQ(accessible(find(orange))->property("name").toString(),
              QStringLiteral("Orange (default)"));
    EXPECT_EQ(accessible(find(custom))->property("name").toString(),
              QStringLiteral("Accent color"));

    click(ink);
    EXPECT_EQ(scope.store().accentPreference(), AccentPreference::ink());
    EXPECT_EQ(shownIn(ink, "settings-accent-check"), 1);
    // The old swatch must lose its mark as well; both cells are read again after the click.
    EXPECT_EQ(shownIn(orange, "settings-accent-check"), 0);
    EXPECT_TRUE(accessible(find(ink))->property("selected").toBool());
    EXPECT_FALSE(accessible(find(orange))->property("selected").toBool());

    // Thirteen cells in rows of six: the custom cell starts the third row under Ink.
    EXPECT_GT(top(custom), top(QStringLiteral("app-shell-settings-accent-moss")));
    // Counting from zero, the custom cell has index 12 behind the twelve presets. With six columns
    // that is row 2, column 0, so it shares its left edge with Ink at index 0.
    EXPECT_EQ(find(custom)->mapToScene(QPointF(0, 0)).x(),
              find(ink)->mapToScene(QPointF(0, 0)).x());
}

TEST_F(SettingsThemeScreenTest, TheColourDialogOpensOnTheAccentAndItsColourBecomesTheCustomOne) {
    // A preset other than the default, so a dialog that always opened on orange would be caught.
    scope.store().setAccentPreference(AccentPreference::preset("blue"));
    const QString custom = QStringLiteral("app-shell-settings-accent");
    click(custom);
    // The dialog is no visual item with an identifier in the window, so it is found by object name
    // in the view's object tree.
    QObject* dialog =
        scope.view()->findChild<QObject*>(QStringLiteral("settings-theme-color-dialog"));
    ASSERT_NE(dialog, nullptr);
    // Waits for the dialog to be visible, since its starting colour is read right after.
    ASSERT_TRUE(runtime::runUntil([dialog] { return dialog->property("visible").toBool(); }));
    // The dialog keeps its colour as hue, saturation and value: equal to within a step of 8 bits.
    const QColor opened = dialog->property("selectedColor").value<QColor>();
    EXPECT_NEAR(opened.redF(), model->pickerColor().redF(), 1.0 / 255);
    EXPECT_NEAR(opened.greenF(), model->pickerColor().greenF(), 1.0 / 255);
    EXPECT_NEAR(opened.blueF(), model->pickerColor().blueF(), 1.0 / 255);

    // The colour is set and accept() invoked by name in place of clicks inside the dialog. The
    // path from its acceptance to the store is the screen's own. The alpha of 0.5 must not affect
    // the stored components.
    dialog->setProperty("selectedColor", QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f));
    QMetaObject::invokeMethod(dialog, "accept");
    runtime::runUntilIdle();

    const std::optional<SRGBAccentColor> stored = themeCustomAccent(scope.store());
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(stored->red(), 0.2, 1e-3);
    EXPECT_NEAR(stored->green(), 0.4, 1e-3);
    EXPECT_NEAR(stored->blue(), 0.6, 1e-3);
    // Once a custom colour is chosen, the check takes the place of the wheel and the blue swatch
    // loses its mark.
    EXPECT_EQ(shownIn(custom, "settings-accent-check"), 1);
    EXPECT_EQ(shownIn(custom, "settings-accent-hue-wheel"), 0);
    EXPECT_EQ(shownIn(QStringLiteral("app-shell-settings-accent-blue"), "settings-accent-check"),
              0);
    EXPECT_TRUE(accessible(find(custom))->property("selected").toBool());
    scope.window().snapshot(QStringLiteral("theme-custom-accent"));
}

TEST_F(SettingsThemeScreenTest, ThePreviewReadsAsOneTextAndTakesNoInput) {
    const QString preview = QStringLiteral("app-shell-settings-theme-preview");
    ASSERT_EQ(shown(preview), 1);
    // The whole picture has a single accessible name that joins its sample texts, so it reads as
    // one sentence and not as separate controls.
    EXPECT_EQ(accessible(find(preview))->property("name").toString(),
              QStringLiteral("Preview, Work, Plan the week, Open, Buy groceries, Completed, Reply "
                             "to email"));

    QQuickItem* openRow = find(QStringLiteral("theme-preview-open"));
    QQuickItem* input = find(QStringLiteral("theme-preview-input"));
    ASSERT_NE(openRow, nullptr);
    ASSERT_NE(input, nullptr);
    // The row view is the ancestor with the row signals.
    QQuickItem* rowView = openRow;
    // Climbs from the title's item until an ancestor declares the signal; indexOfSignal() gives -1
    // for those that do not. The walk ends at null when there is none, and the check below then
    // stops the test.
    while (rowView != nullptr && rowView->metaObject()->indexOfSignal("toggleCompletion()") < 0) {
        rowView = rowView->parentItem();
    }
    ASSERT_NE(rowView, nullptr);
    // The row is known here only as a QQuickItem and its signals come from a derived type, so the
    // spies use the string form of the signal.
    QSignalSpy opened(rowView, SIGNAL(open()));
    QSignalSpy toggled(rowView, SIGNAL(toggleCompletion()));
    // Sends the click to the window at a scene position and not to the item itself, so normal hit
    // testing decides who gets it. Calling the row directly would pass by whatever keeps input
    // away from it.
    const auto clickAt = [this](QQuickItem* item, QPointF at) {
        QTest::mouseClick(&scope.window().window(), Qt::LeftButton, {},
                          item->mapToScene(at).toPoint());
        runtime::runUntilIdle();
    };
    // The row is clicked near its right edge and 40 pixels from its left, then the tab and the
    // input field get a click. Neither row signal may fire and the field may not take focus.
    clickAt(rowView, {rowView->width() - 20, rowView->height() / 2});
    clickAt(rowView, {40, rowView->height() / 2});
    clickAt(find(QStringLiteral("theme-preview-tab-work")), {4, 4});
    clickAt(input, {input->width() / 2, input->height() / 2});
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(input->hasActiveFocus());
    // The field still holds its sample text after the clicks.
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Reply to email"));

    // The locale changes while the screen is already showing, so the texts must update in place.
    // The items are looked up again after the change.
    scope.setLook({"ja", AppLocale::ja, ThemeColorScheme::light});
    namespace texts = l10n::AppShell::Settings::ThemePreview;
    EXPECT_EQ(
        find(QStringLiteral("theme-preview-tab-work"))->property("title").toString().toStdString(),
        texts::workList(AppLocale::ja));
    EXPECT_EQ(
        find(QStringLiteral("theme-preview-input"))->property("text").toString().toStdString(),
        texts::inputTask(AppLocale::ja));
    // A separate preview model, not bound to the screen, supplies the expected Japanese name. Its
    // row titles are then compared with the catalog, so the two models cannot agree on a wrong
    // text unnoticed.
    SettingsThemePreviewModel japanese;
    japanese.setLocale(AppLocale::ja);
    EXPECT_EQ(accessible(find(preview))->property("name").toString(), japanese.accessibleName());
    EXPECT_EQ(japanese.openRow().title().toStdString(), texts::openTask(AppLocale::ja));
    EXPECT_EQ(japanese.completedRow().title().toStdString(), texts::completedTask(AppLocale::ja));
}

// The preview's sample controls are no Tab stops: Tab goes from the control before the picture
// to the one after it, Shift+Tab back again.
TEST(SettingsThemePreviewTest, TabAndShiftTabPassOverThePicture) {
    testing::DisplayScopeWindow scope;
    // Puts the preview between two buttons, so any Tab stop inside it would take the focus before
    // the second button does.
    scope.show(QStringLiteral("Column { width: 320; "
                              "UITextButton { objectName: \"before\"; text: \"Theme\" } "
                              "SettingsThemePreview { width: 320 } "
                              "UITextButton { objectName: \"after\"; text: \"Accent\" } }"),
               {}, 320, 480);
    QQuickItem* before = scope.item(QStringLiteral("before"));
    QQuickItem* after = scope.item(QStringLiteral("after"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // Tab moves on from the item that has focus, so the first button must hold it before the key
    // is pressed.
    before->forceActiveFocus(Qt::TabFocusReason);

    scope.window().pressKey(Qt::Key_Tab);
    EXPECT_TRUE(runtime::runUntil([&] { return after->hasActiveFocus(); }));
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    // Going back is tested apart, as the chain must pass over the picture in both directions.
    scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(runtime::runUntil([&] { return before->hasActiveFocus(); }));
}

TEST_F(SettingsThemeScreenTest, ArabicPaletteNamesKeepOneLine) {
    scope.setLook({"ar", AppLocale::ar, ThemeColorScheme::light});
    // The model decides from the locale whether palette names stay on one line, and the picker's
    // property has to follow it.
    EXPECT_TRUE(model->paletteNamesOnOneLine());
    EXPECT_TRUE(
        find(QStringLiteral("app-shell-settings-palette"))->property("optionsOnOneLine").toBool());
    scope.window().snapshot(QStringLiteral("theme-ar"));
    // Back in English the property must turn off again, which shows that it tracks the locale and
    // does not stay as first set.
    scope.setLook({"en", AppLocale::en, ThemeColorScheme::light});
    EXPECT_FALSE(
        find(QStringLiteral("app-shell-settings-palette"))->property("optionsOnOneLine").toBool());
}

}  // namespace settings_theme_screen_test
}  // namespace quorla::ui
