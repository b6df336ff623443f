pragma ComponentBehavior: Bound
import QtQuick
import Quorla.UI

// The root view as the application's window shows it, over the window's app, root runtime and
// scene phase. The window loads it by its address once the application runs, so that its first
// frame does not wait for the types of every screen.
RootView {
    id: root

    // The QuorlaWindow that shows it.
    required property QuorlaWindow window

    environment: root.window.app.environment
    // The settings' local MCP and software update sections read them.
    Env.localMCPSettings: root.window.app.environment.localMCPSettings
    Env.macUpdateSettings: root.window.softwareUpdate
    content: root.window.rootRuntime.content
    effects: root.window.rootRuntime.effects
    applicationState: root.window.foreground !== null ? root.window.foreground.phase
                                                      : Qt.application.state
    analytics: root.window.rootRuntime.analytics
}
