// The environment of the view tree: what a scope sets and every item below it reads.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QString>

#include "UI/Environment/EnvValues.h"
#include "UIKitText/PropagatingAttached.h"

namespace quorla::ui {

// `Env.<value>` in QML. A value an item sets is its own and passes to the items below; every other
// value is inherited from the nearest item above that has one, and outside every scope it is the
// default of `EnvValues::outsideAnyScope()`. A value notifies only when it changes by equality;
// several values set at once (`setValues`) change together, before any of them notifies.
class Env : public uikit_text::PropagatingAttached {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Env is an attached property.")
    QML_ATTACHED(Env)
    Q_PROPERTY(
        quorla::ui::ThemeValue theme READ theme WRITE setTheme RESET resetTheme NOTIFY themeChanged)
    Q_PROPERTY(quorla::design_tokens::ThemeMode themeMode READ themeMode WRITE setThemeMode RESET
                   resetThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(quorla::design_tokens::SurfacePalette surfacePalette READ surfacePalette WRITE
                   setSurfacePalette RESET resetSurfacePalette NOTIFY surfacePaletteChanged)
    Q_PROPERTY(quorla::design_tokens::ThemeColorScheme themeColorScheme READ themeColorScheme WRITE
                   setThemeColorScheme RESET resetThemeColorScheme NOTIFY themeColorSchemeChanged)
    Q_PROPERTY(quorla::l10n::AppLocale appLocale READ appLocale WRITE setAppLocale RESET
                   resetAppLocale NOTIFY appLocaleChanged)
    Q_PROPERTY(QString platformLocaleName READ platformLocaleName WRITE setPlatformLocaleName RESET
                   resetPlatformLocaleName NOTIFY platformLocaleNameChanged)
    Q_PROPERTY(std::optional<quorla::design_tokens::ThemeColorScheme> preferredColorScheme READ
                   preferredColorScheme WRITE setPreferredColorScheme RESET
                       resetPreferredColorScheme NOTIFY preferredColorSchemeChanged)
    Q_PROPERTY(quorla::ui::DynamicTypeSize dynamicTypeSize READ dynamicTypeSize WRITE
                   setDynamicTypeSize RESET resetDynamicTypeSize NOTIFY dynamicTypeSizeChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint RESET resetTint NOTIFY tintChanged)
    Q_PROPERTY(QFont defaultFont READ defaultFont WRITE setDefaultFont RESET resetDefaultFont NOTIFY
                   defaultFontChanged)
    Q_PROPERTY(
        quorla::ui::UIPresentationAnchor* activityShareAnchor READ activityShareAnchor WRITE
            setActivityShareAnchor RESET resetActivityShareAnchor NOTIFY activityShareAnchorChanged)
    Q_PROPERTY(std::optional<quorla::ui::UIPresentationSizeClass> windowPresentationSizeClass READ
                   windowPresentationSizeClass WRITE setWindowPresentationSizeClass RESET
                       resetWindowPresentationSizeClass NOTIFY windowPresentationSizeClassChanged)
    Q_PROPERTY(std::optional<QSizeF> macPresentationBounds READ macPresentationBounds WRITE
                   setMacPresentationBounds RESET resetMacPresentationBounds NOTIFY
                       macPresentationBoundsChanged)
    Q_PROPERTY(quorla::ui::MacTaskDetailEditorSession* editorSession READ editorSession WRITE
                   setEditorSession RESET resetEditorSession NOTIFY editorSessionChanged)
    Q_PROPERTY(bool sheetHeaderHosted READ sheetHeaderHosted WRITE setSheetHeaderHosted RESET
                   resetSheetHeaderHosted NOTIFY sheetHeaderHostedChanged)
    Q_PROPERTY(QObject* sheetHeaderHost READ sheetHeaderHost WRITE setSheetHeaderHost RESET
                   resetSheetHeaderHost NOTIFY sheetHeaderHostChanged)
    Q_PROPERTY(int sheetHeaderDepth READ sheetHeaderDepth WRITE setSheetHeaderDepth RESET
                   resetSheetHeaderDepth NOTIFY sheetHeaderDepthChanged)
    Q_PROPERTY(QObject* windowToolbar READ windowToolbar WRITE setWindowToolbar RESET
                   resetWindowToolbar NOTIFY windowToolbarChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion
                   NOTIFY reduceMotionChanged)
    Q_PROPERTY(quorla::ui::BootstrapLoadingStore* bootstrapLoading READ bootstrapLoading WRITE
                   setBootstrapLoading RESET resetBootstrapLoading NOTIFY bootstrapLoadingChanged)
    Q_PROPERTY(quorla::ui::ExternalURLOpener* urlOpener READ urlOpener WRITE setUrlOpener RESET
                   resetUrlOpener NOTIFY urlOpenerChanged)
    Q_PROPERTY(quorla::ui::AnnouncementImageLoader* announcementImageLoader READ
                   announcementImageLoader WRITE setAnnouncementImageLoader RESET
                       resetAnnouncementImageLoader NOTIFY announcementImageLoaderChanged)
    Q_PROPERTY(
        std::optional<quorla::ui::SupportNavigationAction> supportNavigation READ supportNavigation
            WRITE setSupportNavigation RESET resetSupportNavigation NOTIFY supportNavigationChanged)
    Q_PROPERTY(quorla::app_logic::AppLifecyclePhase scenePhase READ scenePhase WRITE setScenePhase
                   RESET resetScenePhase NOTIFY scenePhaseChanged)
    Q_PROPERTY(quorla::ui::LocalMCPSettingsStore* localMCPSettings READ localMCPSettings WRITE
                   setLocalMCPSettings RESET resetLocalMCPSettings NOTIFY localMCPSettingsChanged)
    Q_PROPERTY(
        quorla::ui::MacUpdateStore* macUpdateSettings READ macUpdateSettings WRITE
            setMacUpdateSettings RESET resetMacUpdateSettings NOTIFY macUpdateSettingsChanged)

public:
    // Starts with no value marked as its own. An Env constructed by hand is not in the engine's
    // record of attached objects, so of() would not find it and would make another; go through
    // of() or QML instead.
    explicit Env(QObject* attachee);

    // The hook QML_ATTACHED requires. The engine calls it when an object first needs its Env and
    // remembers the result; a direct call makes a new Env each time.
    static Env* qmlAttachedProperties(QObject* object);
    // The item's environment, made when it has none yet.
    [[nodiscard]] static Env* of(QObject* item);
    // Disconnects the item from its own environment: an item's destructor calls it when it
    // follows that environment, which still notifies while the item's base class takes it out of
    // the tree.
    static void disconnectFromOwn(QObject* item);

    // Own and inherited values together, already resolved. The reference follows later changes, so
    // copy the struct to compare before and after.
    [[nodiscard]] const EnvValues& values() const { return values_; }
    // Sets every value as the item's own, then notifies the changed ones.
    void setValues(const EnvValues& values);
    // What this item inherits: the values of the nearest scope above, or the defaults.
    [[nodiscard]] EnvValues surroundingValues() const;

    [[nodiscard]] const ThemeValue& theme() const { return values_.theme; }
    // Replaces the theme row alone. themeColorScheme, tint and defaultFont stay as they were,
    // although the defaults derive them from a theme, so a scope that switches theme sets those
    // too, or passes the lot to setValues().
    void setTheme(const ThemeValue& value);
    void resetTheme();

    [[nodiscard]] design_tokens::ThemeMode themeMode() const { return values_.themeMode; }
    // Stored as given: Env does not work out a themeColorScheme from the mode, so the code that
    // sets the mode also has to supply the resulting scheme.
    void setThemeMode(design_tokens::ThemeMode value);
    void resetThemeMode();

    [[nodiscard]] design_tokens::SurfacePalette surfacePalette() const {
        return values_.surfacePalette;
    }
    void setSurfacePalette(design_tokens::SurfacePalette value);
    void resetSurfacePalette();

    [[nodiscard]] design_tokens::ThemeColorScheme themeColorScheme() const {
        return values_.themeColorScheme;
    }
    void setThemeColorScheme(design_tokens::ThemeColorScheme value);
    void resetThemeColorScheme();

    [[nodiscard]] l10n::AppLocale appLocale() const { return values_.appLocale; }
    // Independent of platformLocaleName: changing one leaves the other alone.
    void setAppLocale(l10n::AppLocale value);
    void resetAppLocale();

    [[nodiscard]] const QString& platformLocaleName() const { return values_.platformLocaleName; }
    // Neither checked nor normalised. Comparison is case-sensitive, so going from "fr" to "FR"
    // counts as a change and notifies.
    void setPlatformLocaleName(const QString& value);
    void resetPlatformLocaleName();

    [[nodiscard]] const std::optional<design_tokens::ThemeColorScheme>& preferredColorScheme()
        const {
        return values_.preferredColorScheme;
    }
    // Passing an empty optional is not a reset. It makes "no preference" the item's own value and
    // hides a scheme forced further up, while resetPreferredColorScheme() lets that scheme through
    // again.
    void setPreferredColorScheme(const std::optional<design_tokens::ThemeColorScheme>& value);
    void resetPreferredColorScheme();

    [[nodiscard]] DynamicTypeSize dynamicTypeSize() const { return values_.dynamicTypeSize; }
    // Does not rescale defaultFont; the two are separate values.
    void setDynamicTypeSize(DynamicTypeSize value);
    void resetDynamicTypeSize();

    [[nodiscard]] const QColor& tint() const { return values_.tint; }
    // QColor equality covers the colour spec as well as the components, so the same shade given as
    // HSV instead of RGB still notifies.
    void setTint(const QColor& value);
    void resetTint();

    [[nodiscard]] const QFont& defaultFont() const { return values_.defaultFont; }
    // The font is taken whole. Nothing merges it with the inherited one, so a font that names just
    // a family does not pick up the size set above.
    void setDefaultFont(const QFont& value);
    void resetDefaultFont();

    // Like the other object values, this is held through a QPointer: Env never owns the object,
    // and the getter returns null once it has been destroyed, so callers check before use.
    [[nodiscard]] UIPresentationAnchor* activityShareAnchor() const {
        return values_.activityShareAnchor;
    }
    void setActivityShareAnchor(UIPresentationAnchor* value);
    void resetActivityShareAnchor();

    [[nodiscard]] const std::optional<UIPresentationSizeClass>& windowPresentationSizeClass()
        const {
        return values_.windowPresentationSizeClass;
    }
    // Size class and bounds are two values. With two setter calls, handlers of the first still see
    // the old second value; setValues() changes them together, but makes every other value the
    // item's own as well.
    void setWindowPresentationSizeClass(const std::optional<UIPresentationSizeClass>& value);
    void resetWindowPresentationSizeClass();

    [[nodiscard]] const std::optional<QSizeF>& macPresentationBounds() const {
        return values_.macPresentationBounds;
    }
    // QSizeF compares approximately, so a difference within its rounding tolerance is neither
    // stored nor notified.
    void setMacPresentationBounds(const std::optional<QSizeF>& value);
    void resetMacPresentationBounds();

    [[nodiscard]] MacTaskDetailEditorSession* editorSession() const {
        return values_.editorSession;
    }
    // Null here cuts the items below off from a session set further up, whereas a reset hands that
    // session on to them.
    void setEditorSession(MacTaskDetailEditorSession* value);
    void resetEditorSession();

    [[nodiscard]] bool sheetHeaderHosted() const { return values_.sheetHeaderHosted; }
    // Set along with sheetHeaderHost. The flag does not follow the host's lifetime: if the host is
    // destroyed the flag stays true while sheetHeaderHost() turns null, so test the pointer before
    // using it.
    void setSheetHeaderHosted(bool value);
    void resetSheetHeaderHosted();

    [[nodiscard]] QObject* sheetHeaderHost() const { return values_.sheetHeaderHost; }
    void setSheetHeaderHost(QObject* value);
    void resetSheetHeaderHost();

    [[nodiscard]] int sheetHeaderDepth() const { return values_.sheetHeaderDepth; }
    // An absolute depth; Env adds nothing up. To nest one deeper, count from
    // surroundingValues().sheetHeaderDepth: with 1 above, the item sets 2, and repeating that on
    // surroundingChanged gives 2 again. Counting from sheetHeaderDepth() would give 3 the second
    // time.
    void setSheetHeaderDepth(int value);
    void resetSheetHeaderDepth();

    // Typed as a plain QObject, like sheetHeaderHost, so the compiler does not check what is
    // stored and a reader has to cast and handle a failed cast.
    [[nodiscard]] QObject* windowToolbar() const { return values_.windowToolbar; }
    void setWindowToolbar(QObject* value);
    void resetWindowToolbar();

    [[nodiscard]] bool reduceMotion() const { return values_.reduceMotion; }
    // False is a full value too: set below a scope with true, it turns motion back on for that
    // subtree.
    void setReduceMotion(bool value);
    void resetReduceMotion();

    [[nodiscard]] BootstrapLoadingStore* bootstrapLoading() const {
        return values_.bootstrapLoading;
    }
    void setBootstrapLoading(BootstrapLoadingStore* value);
    void resetBootstrapLoading();

    [[nodiscard]] ExternalURLOpener* urlOpener() const { return values_.urlOpener; }
    // The caller keeps the opener alive for as long as the scope uses it. The default opener is a
    // process-wide static that no scope has to manage.
    void setUrlOpener(ExternalURLOpener* value);
    void resetUrlOpener();

    [[nodiscard]] AnnouncementImageLoader* announcementImageLoader() const {
        return values_.announcementImageLoader;
    }
    // A loader destroyed while set reads as null; the item does not fall back to the inherited
    // loader until resetAnnouncementImageLoader() is called.
    void setAnnouncementImageLoader(AnnouncementImageLoader* value);
    void resetAnnouncementImageLoader();

    [[nodiscard]] const std::optional<SupportNavigationAction>& supportNavigation() const {
        return values_.supportNavigation;
    }
    // Whether this notifies rests on the equality of SupportNavigationAction: a new action equal
    // to the held one is silent.
    void setSupportNavigation(const std::optional<SupportNavigationAction>& value);
    void resetSupportNavigation();

    // Has no Q_PROPERTY, unlike its neighbours, so QML bindings cannot read it and it is used from
    // C++.
    [[nodiscard]] MacTaskListScrollPositionTracker* scrollPositionTracker() const {
        return values_.scrollPositionTracker;
    }
    void setScrollPositionTracker(MacTaskListScrollPositionTracker* value);
    void resetScrollPositionTracker();

    [[nodiscard]] app_logic::AppLifecyclePhase scenePhase() const { return values_.scenePhase; }
    // Reaches items below as any other value does, so an item that sets its own phase stops
    // following the window's.
    void setScenePhase(app_logic::AppLifecyclePhase value);
    void resetScenePhase();

    [[nodiscard]] LocalMCPSettingsStore* localMCPSettings() const {
        return values_.localMCPSettings;
    }
    // Set on a scope near the root, the store is seen by everything below that sets none itself;
    // Env keeps just a weak pointer to it.
    void setLocalMCPSettings(LocalMCPSettingsStore* value);
    void resetLocalMCPSettings();

    [[nodiscard]] MacUpdateStore* macUpdateSettings() const { return values_.macUpdateSettings; }
    void setMacUpdateSettings(MacUpdateStore* value);
    void resetMacUpdateSettings();

Q_SIGNALS:
    // The change signals carry no arguments; handlers read the getter, which already returns the
    // new value. When several values change at once, the signals come in the row order of
    // forEachField(), for example themeChanged before tintChanged.
    void themeChanged();
    void themeModeChanged();
    void surfacePaletteChanged();
    void themeColorSchemeChanged();
    void appLocaleChanged();
    void platformLocaleNameChanged();
    void preferredColorSchemeChanged();
    void dynamicTypeSizeChanged();
    void tintChanged();
    void defaultFontChanged();
    void activityShareAnchorChanged();
    void windowPresentationSizeClassChanged();
    void macPresentationBoundsChanged();
    void editorSessionChanged();
    void sheetHeaderHostedChanged();
    void sheetHeaderHostChanged();
    void sheetHeaderDepthChanged();
    void windowToolbarChanged();
    void reduceMotionChanged();
    void bootstrapLoadingChanged();
    void urlOpenerChanged();
    void announcementImageLoaderChanged();
    void supportNavigationChanged();
    void scrollPositionTrackerChanged();
    void scenePhaseChanged();
    void localMCPSettingsChanged();
    void macUpdateSettingsChanged();
    // A value of the scope above changed, or this item moved under another scope.
    void surroundingChanged();

protected:
    // Also called by the apply() of the Env above, not just on a move, so it must work when the
    // parent is the same as before.
    void attachedParentChanged() override;

private:
    using Fields = std::bitset<32>;

    // Every value with its signal, in declaration order; a new value adds one row.
    template <class Visit>
    static void forEachField(Visit&& visit);
    template <class T>
    [[nodiscard]] static Fields fieldOf(T EnvValues::*member);

    // T is deduced from the member and from the value, and the two must agree exactly; the pointer
    // setters therefore wrap their argument in a QPointer first.
    template <class T>
    void set(T EnvValues::*member, const T& value);
    template <class T>
    void reset(T EnvValues::*member);
    // Takes the `fields` of `next`, notifies each that changed, then lets the items below inherit.
    void apply(const EnvValues& next, Fields fields);

    // The resolved values. Once a change has passed down, a value not marked in explicit_ equals
    // the one in the Env above, or the default where there is none.
    EnvValues values_;
    // Bit n stands for row n of forEachField(); a set bit shields that value from the scope above.
    // The 27 rows use bits 0 to 26 of 32, and a 33rd row would make bitset's set() and test()
    // throw std::out_of_range, so widen Fields before that.
    Fields explicit_;
};

}  // namespace quorla::ui
