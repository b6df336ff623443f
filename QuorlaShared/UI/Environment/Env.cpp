/*
 * Holds the UI values an item sees and passes changes down the tree of attached objects. A setter
 * goes through set(), which marks the value as the item's own and gives apply() an altered copy; a
 * reset clears the mark and gives apply() the values from above. apply() stores what differs,
 * emits the matching signals, then has the Env objects below take over whatever they have not set
 * themselves. forEachField() ties a value to a bit number and a signal, and the rest works from
 * that table. At the top of the tree the process-wide defaults stand in for a parent.
 */
#include "UI/Environment/Env.h"

#include <QtQml/qqml.h>
#include <QLocale>
#include <type_traits>
#include <vector>

#include "UI/Announcements/NetworkAnnouncementImageLoader.h"
#include "UI/Environment/DesktopURLOpener.h"
#include "UI/Environment/ProcessDefaultLocale.h"
#include "UI/Theme/AppTheme.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {

// Built on the first call, and only once even when threads race for it. Theme and locales are
// therefore read a single time: a locale change later in the process does not reach these
// defaults, so a scope has to set the new one.
const EnvValues& EnvValues::outsideAnyScope() {
    static const EnvValues values = [] {
        const AppTheme& theme = defaultAppTheme();
        EnvValues made;
        made.theme = ThemeValue(theme);
        // Scheme, tint and font come from the same theme as `theme`, so the defaults agree with
        // one another. Fields not assigned here keep their initialisers, such as
        // ThemeMode::system.
        made.themeColorScheme = theme.scheme;
        made.appLocale = ProcessDefaultLocale::shared().value();
        made.platformLocaleName = QLocale::system().bcp47Name();
        made.tint = uikit_text::toQColor(theme.colors.text.accent);
        made.defaultFont = uikit_text::toQFont(theme.typography.body());
        // Made before these values, so it is gone only after them at exit.
        static DesktopURLOpener desktopOpener;
        // EnvValues holds the opener and the loader through QPointer, which owns nothing, so both
        // need static storage to outlive this lambda.
        made.urlOpener = &desktopOpener;
        static NetworkAnnouncementImageLoader networkImageLoader;
        made.announcementImageLoader = &networkImageLoader;
        return made;
    }();
    return values;
}

Env::Env(QObject* attachee) : PropagatingAttached(attachee) {
    // The defaults go in before attach(), so that if attaching reports a parent, apply() compares
    // against real values and signals only true differences.
    values_ = EnvValues::outsideAnyScope();
    attach();
}

Env* Env::qmlAttachedProperties(QObject* object) {
    return new Env(object);
}

Env* Env::of(QObject* item) {
    // Passing true creates a missing Env through the engine's own record, so repeated calls for
    // one item give the same object.
    return qobject_cast<Env*>(qmlAttachedPropertiesObject<Env>(item, true));
}

void Env::disconnectFromOwn(QObject* item) {
    // A lookup among direct children, not of(): of() would create an Env for an item that is being
    // destroyed, and a deeper search could find the Env of a child item. No Env means nothing to
    // disconnect.
    if (auto* env = item->findChild<Env*>(QString(), Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(env, nullptr, item, nullptr);
    }
}

template <class Visit>
void Env::forEachField(Visit&& visit) {
    // The running index is the value's bit in Fields, and the row order is also the order in which
    // apply() emits: theme is bit 0, tint bit 8, macUpdateSettings bit 26. A value without a row
    // would be skipped by set(), reset() and inheritance alike.
    std::size_t index = 0;
    visit(index++, &EnvValues::theme, &Env::themeChanged);
    visit(index++, &EnvValues::themeMode, &Env::themeModeChanged);
    visit(index++, &EnvValues::surfacePalette, &Env::surfacePaletteChanged);
    visit(index++, &EnvValues::themeColorScheme, &Env::themeColorSchemeChanged);
    visit(index++, &EnvValues::appLocale, &Env::appLocaleChanged);
    visit(index++, &EnvValues::platformLocaleName, &Env::platformLocaleNameChanged);
    visit(index++, &EnvValues::preferredColorScheme, &Env::preferredColorSchemeChanged);
    visit(index++, &EnvValues::dynamicTypeSize, &Env::dynamicTypeSizeChanged);
    visit(index++, &EnvValues::tint, &Env::tintChanged);
    visit(index++, &EnvValues::defaultFont, &Env::defaultFontChanged);
    visit(index++, &EnvValues::activityShareAnchor, &Env::activityShareAnchorChanged);
    visit(index++, &EnvValues::windowPresentationSizeClass,
          &Env::windowPresentationSizeClassChanged);
    visit(index++, &EnvValues::macPresentationBounds, &Env::macPresentationBoundsChanged);
    visit(index++, &EnvValues::editorSession, &Env::editorSessionChanged);
    visit(index++, &EnvValues::sheetHeaderHosted, &Env::sheetHeaderHostedChanged);
    visit(index++, &EnvValues::sheetHeaderHost, &Env::sheetHeaderHostChanged);
    visit(index++, &EnvValues::sheetHeaderDepth, &Env::sheetHeaderDepthChanged);
    visit(index++, &EnvValues::windowToolbar, &Env::windowToolbarChanged);
    visit(index++, &EnvValues::reduceMotion, &Env::reduceMotionChanged);
    visit(index++, &EnvValues::bootstrapLoading, &Env::bootstrapLoadingChanged);
    visit(index++, &EnvValues::urlOpener, &Env::urlOpenerChanged);
    visit(index++, &EnvValues::announcementImageLoader, &Env::announcementImageLoaderChanged);
    visit(index++, &EnvValues::supportNavigation, &Env::supportNavigationChanged);
    visit(index++, &EnvValues::scrollPositionTracker, &Env::scrollPositionTrackerChanged);
    visit(index++, &EnvValues::scenePhase, &Env::scenePhaseChanged);
    visit(index++, &EnvValues::localMCPSettings, &Env::localMCPSettingsChanged);
    visit(index++, &EnvValues::macUpdateSettings, &Env::macUpdateSettingsChanged);
}

template <class T>
Env::Fields Env::fieldOf(T EnvValues::*member) {
    Fields found;
    forEachField([&]<class U>(std::size_t index, U EnvValues::*field, void (Env::*)()) {
        // Member pointers of different types cannot be compared, so the type is filtered at
        // compile time and the pointer at run time. For &EnvValues::reduceMotion the bool rows 14
        // and 18 pass the first test and only 18 the second, giving a set with bit 18.
        if constexpr (std::is_same_v<T, U>) {
            if (field == member) {
                found.set(index);
            }
        }
    });
    return found;
}

void Env::setValues(const EnvValues& values) {
    // From here on the item inherits nothing: ~explicit_ is empty until a reset clears a bit.
    explicit_.set();
    apply(values, Fields().set());
}

EnvValues Env::surroundingValues() const {
    const auto* parent = static_cast<const Env*>(attachedParent());
    // One step up is enough, because the parent's values_ already contain what it inherited
    // itself.
    return parent != nullptr ? parent->values_ : EnvValues::outsideAnyScope();
}

template <class T>
void Env::set(T EnvValues::*member, const T& value) {
    const Fields field = fieldOf(member);
    // Marked even when the value equals the current one. Setting a tint that matches the inherited
    // tint emits nothing, yet a later tint change above no longer gets through.
    explicit_ |= field;
    EnvValues next = values_;
    next.*member = value;
    apply(next, field);
}

template <class T>
void Env::reset(T EnvValues::*member) {
    const Fields field = fieldOf(member);
    // The bit is cleared first, so a handler run by apply() already finds the value inheriting
    // again. Resetting a value that was never set normally changes nothing.
    explicit_ &= ~field;
    apply(surroundingValues(), field);
}

void Env::setTheme(const ThemeValue& value) {
    set(&EnvValues::theme, value);
}

void Env::setThemeMode(design_tokens::ThemeMode value) {
    set(&EnvValues::themeMode, value);
}

void Env::setSurfacePalette(design_tokens::SurfacePalette value) {
    set(&EnvValues::surfacePalette, value);
}

void Env::setThemeColorScheme(design_tokens::ThemeColorScheme value) {
    set(&EnvValues::themeColorScheme, value);
}

void Env::setAppLocale(l10n::AppLocale value) {
    set(&EnvValues::appLocale, value);
}

void Env::setPlatformLocaleName(const QString& value) {
    set(&EnvValues::platformLocaleName, value);
}

void Env::setPreferredColorScheme(const std::optional<design_tokens::ThemeColorScheme>& value) {
    set(&EnvValues::preferredColorScheme, value);
}

void Env::setDynamicTypeSize(DynamicTypeSize value) {
    set(&EnvValues::dynamicTypeSize, value);
}

void Env::setTint(const QColor& value) {
    set(&EnvValues::tint, value);
}

void Env::setDefaultFont(const QFont& value) {
    set(&EnvValues::defaultFont, value);
}

// The QPointer is spelled out because set() deduces T from both arguments, and a raw pointer would
// not match the member's type.
void Env::setActivityShareAnchor(UIPresentationAnchor* value) {
    set(&EnvValues::activityShareAnchor, QPointer<UIPresentationAnchor>(value));
}

void Env::setWindowPresentationSizeClass(const std::optional<UIPresentationSizeClass>& value) {
    set(&EnvValues::windowPresentationSizeClass, value);
}

void Env::setMacPresentationBounds(const std::optional<QSizeF>& value) {
    set(&EnvValues::macPresentationBounds, value);
}

void Env::setEditorSession(MacTaskDetailEditorSession* value) {
    set(&EnvValues::editorSession, QPointer<MacTaskDetailEditorSession>(value));
}

// QML calls a reset when `undefined` is assigned to the property, which makes a conditional
// binding fall back to the inherited value.
void Env::resetTheme() {
    reset(&EnvValues::theme);
}

void Env::resetThemeMode() {
    reset(&EnvValues::themeMode);
}

void Env::resetSurfacePalette() {
    reset(&EnvValues::surfacePalette);
}

void Env::resetThemeColorScheme() {
    reset(&EnvValues::themeColorScheme);
}

void Env::resetAppLocale() {
    reset(&EnvValues::appLocale);
}

void Env::resetPlatformLocaleName() {
    reset(&EnvValues::platformLocaleName);
}

void Env::resetPreferredColorScheme() {
    reset(&EnvValues::preferredColorScheme);
}

void Env::resetDynamicTypeSize() {
    reset(&EnvValues::dynamicTypeSize);
}

void Env::resetTint() {
    reset(&EnvValues::tint);
}

void Env::resetDefaultFont() {
    reset(&EnvValues::defaultFont);
}

void Env::resetActivityShareAnchor() {
    reset(&EnvValues::activityShareAnchor);
}

void Env::resetWindowPresentationSizeClass() {
    reset(&EnvValues::windowPresentationSizeClass);
}

void Env::setSheetHeaderHosted(bool value) {
    set(&EnvValues::sheetHeaderHosted, value);
}

void Env::resetSheetHeaderHosted() {
    reset(&EnvValues::sheetHeaderHosted);
}

void Env::setSheetHeaderHost(QObject* value) {
    set(&EnvValues::sheetHeaderHost, QPointer<QObject>(value));
}

void Env::resetSheetHeaderHost() {
    reset(&EnvValues::sheetHeaderHost);
}

void Env::setSheetHeaderDepth(int value) {
    set(&EnvValues::sheetHeaderDepth, value);
}

void Env::resetSheetHeaderDepth() {
    reset(&EnvValues::sheetHeaderDepth);
}

void Env::setWindowToolbar(QObject* value) {
    set(&EnvValues::windowToolbar, QPointer<QObject>(value));
}

void Env::resetWindowToolbar() {
    reset(&EnvValues::windowToolbar);
}

void Env::setReduceMotion(bool value) {
    set(&EnvValues::reduceMotion, value);
}

void Env::resetReduceMotion() {
    reset(&EnvValues::reduceMotion);
}

void Env::setBootstrapLoading(BootstrapLoadingStore* value) {
    set(&EnvValues::bootstrapLoading, QPointer<BootstrapLoadingStore>(value));
}

void Env::resetBootstrapLoading() {
    reset(&EnvValues::bootstrapLoading);
}

// A null opener is still a value of the item's own and hides the inherited one; resetUrlOpener()
// is the way back to it.
void Env::setUrlOpener(ExternalURLOpener* value) {
    set(&EnvValues::urlOpener, QPointer<ExternalURLOpener>(value));
}

void Env::resetUrlOpener() {
    reset(&EnvValues::urlOpener);
}

void Env::setAnnouncementImageLoader(AnnouncementImageLoader* value) {
    set(&EnvValues::announcementImageLoader, QPointer<AnnouncementImageLoader>(value));
}

void Env::resetAnnouncementImageLoader() {
    reset(&EnvValues::announcementImageLoader);
}

void Env::setSupportNavigation(const std::optional<SupportNavigationAction>& value) {
    set(&EnvValues::supportNavigation, value);
}

void Env::resetSupportNavigation() {
    reset(&EnvValues::supportNavigation);
}

void Env::setScrollPositionTracker(MacTaskListScrollPositionTracker* value) {
    set(&EnvValues::scrollPositionTracker, QPointer<MacTaskListScrollPositionTracker>(value));
}

void Env::resetScrollPositionTracker() {
    reset(&EnvValues::scrollPositionTracker);
}

void Env::setScenePhase(app_logic::AppLifecyclePhase value) {
    set(&EnvValues::scenePhase, value);
}

void Env::resetScenePhase() {
    reset(&EnvValues::scenePhase);
}

void Env::setLocalMCPSettings(LocalMCPSettingsStore* value) {
    set(&EnvValues::localMCPSettings, QPointer<LocalMCPSettingsStore>(value));
}

void Env::resetLocalMCPSettings() {
    reset(&EnvValues::localMCPSettings);
}

void Env::setMacUpdateSettings(MacUpdateStore* value) {
    set(&EnvValues::macUpdateSettings, QPointer<MacUpdateStore>(value));
}

void Env::resetMacUpdateSettings() {
    reset(&EnvValues::macUpdateSettings);
}

void Env::resetMacPresentationBounds() {
    reset(&EnvValues::macPresentationBounds);
}

void Env::resetEditorSession() {
    reset(&EnvValues::editorSession);
}

void Env::attachedParentChanged() {
    // Only the values this item has not set are taken over; its own survive a move to another
    // parent.
    apply(surroundingValues(), ~explicit_);
    // Sent even if nothing changed here, as when every value is the item's own, and after apply(),
    // so handlers see the inherited values in place.
    Q_EMIT surroundingChanged();
}

void Env::apply(const EnvValues& next, Fields fields) {
    // Signals wait in this list until the new values are all stored, so a handler for one never
    // reads a stale neighbour. `next` is not read again after the loop, so handlers may alter what
    // it refers to.
    std::vector<void (Env::*)()> changed;
    forEachField([&]<class T>(std::size_t index, T EnvValues::*field, void (Env::*signal)()) {
        if (fields.test(index) && !(values_.*field == next.*field)) {
            values_.*field = next.*field;
            changed.push_back(signal);
        }
    });
    // The items below inherit from values_, so without a change here the walk ends. If a parent's
    // tint changes and this item has its own, nothing under this item is visited.
    if (changed.empty()) {
        return;
    }
    for (const auto signal : changed) {
        Q_EMIT(this->*signal)();
    }
    // Runs after this item's signals: a handler that looks at an item below may still find the old
    // value there. The cast relies on the attached children of an Env being Env objects.
    for (PropagatingAttached* child : attachedChildren()) {
        static_cast<Env*>(child)->attachedParentChanged();
    }
}

}  // namespace quorla::ui
