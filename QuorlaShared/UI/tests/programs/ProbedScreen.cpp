// A window for the screen probe's process test: a greeting that changes once after the first
// frame, a button that renames itself when pressed and a disabled one, an item placed outside the
// window, a hidden one, a field whose accepted text shows below it, and a short view that scrolls a
// button into sight. SIGTERM ends it with 0.
#include <memory>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "Runtime/TerminationSignals.h"
#include "UI/Components/ScreenProbe.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    quorla::runtime::TerminationSignals termination([](int) { QCoreApplication::quit(); });
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls.Basic

Window {
    width: 320
    height: 200
    visible: true

    Text {
        id: greeting
        objectName: "probe-greeting"
        text: "Hello"
    }
    Button {
        objectName: "probe-button"
        y: 40
        text: "Press"
        onClicked: text = "Pressed"
    }
    Button {
        objectName: "probe-disabled"
        x: 200
        y: 40
        text: "Off"
        enabled: false
    }
    Item {
        objectName: "probe-named-only"
        y: 100
        width: 10
        height: 10
        Accessible.name: "Named for assistive tools"
    }
    Item {
        objectName: "probe-outside"
        x: 1000
        width: 10
        height: 10
    }
    Rectangle {
        objectName: "probe-hidden"
        visible: false
    }
    TextField {
        objectName: "probe-field"
        x: 100
        y: 100
        width: 200
        onAccepted: accepted.text = text
    }
    Text {
        id: accepted
        objectName: "probe-accepted"
        x: 100
        y: 150
    }
    Flickable {
        objectName: "probe-scroller"
        y: 170
        width: 100
        height: 30
        clip: true
        contentHeight: 400
        Button {
            objectName: "probe-scrolled"
            y: 200
            text: "Below"
            onClicked: text = "Reached"
        }
    }
    Timer {
        interval: 200
        running: true
        onTriggered: greeting.text = "Changed"
    }
}
)");
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    const std::unique_ptr<quorla::ui::ScreenProbe> probe =
        quorla::ui::ScreenProbe::fromEnvironment(window);
    return QGuiApplication::exec();
}
