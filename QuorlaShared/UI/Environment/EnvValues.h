// The values a scope of the view tree hands down to every item below it.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeColorScheme.h"
#include "DesignTokens/ThemeMode.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Announcements/AnnouncementImageLoader.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Components/UIPresentationSizeClass.h"
#include "UI/Editors/MacTaskDetailEditorSession.h"
#include "UI/Environment/ExternalURLOpener.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"
#include "UI/MacUpdate/MacUpdateStore.h"
#include "UI/Navigation/SupportNavigationAction.h"
#include "UI/Startup/BootstrapLoadingStore.h"
#include "UI/TaskList/MacTaskListScrollPositionTracker.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/ThemeValue.h"

namespace quorla::ui {

struct EnvValues {
    ThemeValue theme;
    design_tokens::ThemeMode themeMode = design_tokens::ThemeMode::system;
    design_tokens::SurfacePalette surfacePalette = design_tokens::SurfacePalette::neutral;
    design_tokens::ThemeColorScheme themeColorScheme = design_tokens::ThemeColorScheme::light;
    l10n::AppLocale appLocale = l10n::fallback;
    // A BCP 47 name ("fr", "zh-Hans", "en-XA").
    QString platformLocaleName;
    // The scheme window chrome and Controls palettes are forced into; none follows the system.
    std::optional<design_tokens::ThemeColorScheme> preferredColorScheme;
    DynamicTypeSize dynamicTypeSize = DynamicTypeSize::large;
    QColor tint;
    // Plain Qt Quick items inherit no font: our text items bind to this one.
    QFont defaultFont;
    // The anchor a screen copies its own into before it starts a share.
    QPointer<UIPresentationAnchor> activityShareAnchor;
    // Set by the window presentation context at the root of a window's content: the size class
    // and the content area's size that sheets size themselves from.
    std::optional<UIPresentationSizeClass> windowPresentationSizeClass;
    std::optional<QSizeF> macPresentationBounds;
    // The task detail's editor sheet that editor drafts register with; none outside a sheet.
    QPointer<MacTaskDetailEditorSession> editorSession;
    // Below a sheet header host: true, and the host (a SheetHeaderHost) its declarations go to.
    bool sheetHeaderHosted = false;
    QPointer<QObject> sheetHeaderHost;
    // The depth of the sheet screen an item belongs to; 0 for a sheet's root.
    int sheetHeaderDepth = 0;
    // The toolbar (a WindowToolbar) the items below it put their toolbar items in.
    QPointer<QObject> windowToolbar;
    // The platform's reduce-motion setting: no press scale, drag offset or snap animation.
    bool reduceMotion = false;
    // The start-up loading period every loading view reads; without one no indicator reveals.
    QPointer<BootstrapLoadingStore> bootstrapLoading;
    // What links outside the application open through: the desktop's outside every scope.
    QPointer<ExternalURLOpener> urlOpener;
    // What announcement card images are fetched through: the network's outside every scope.
    QPointer<AnnouncementImageLoader> announcementImageLoader;
    // What opens the in-app support request; none unless a host sets one.
    std::optional<SupportNavigationAction> supportNavigation;
    // The tracker of the task list page the rows below belong to; none outside a page.
    QPointer<MacTaskListScrollPositionTracker> scrollPositionTracker;
    // The window's phase, which its presentation context follows; active outside one.
    app_logic::AppLifecyclePhase scenePhase = app_logic::AppLifecyclePhase::active;
    // The application's stores the settings' local MCP and update sections show; without one
    // the section is not shown.
    QPointer<LocalMCPSettingsStore> localMCPSettings;
    QPointer<MacUpdateStore> macUpdateSettings;

    // What an item reads outside every scope: the default theme, the process's default locale,
    // the system's platform locale, the desktop's link opener and the network's image loader.
    [[nodiscard]] static const EnvValues& outsideAnyScope();

    bool operator==(const EnvValues&) const = default;
};

}  // namespace quorla::ui
