pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// One notice as a card in the theme's notice colours: the message in the body font, shrinking a
// little while pressed and following an upward drag. A click, an upward drag, the accessible
// press action or Escape asks for dismissal through `dismissed`; the view owns no notice state.
// Each notice gets a new view.
Item {
    id: root

    required property string message
    // The accessible description: the name of the dismissal.
    required property string dismissLabel
    // "normal", "error" or "success".
    required property string tone
    required property string identifier

    signal dismissed

    readonly property var theme: root.Env.theme
    readonly property bool reduceMotion: root.Env.reduceMotion
    readonly property alias gesture: gesture
    // The offset the card is drawn at: the gesture's, animated only when it snaps back.
    property real shownOffset: 0
    // The current press became a drag (then its release is no click).
    property bool pressDragged: false

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    function dismissOnce() {
        root.dismissed();
    }


    function snapBack() {
        if (root.reduceMotion) {
            root.shownOffset = 0;
        } else {
            snap.restart();
        }
    }

    NoticeGestureModel {
        id: gesture

        threshold: root.theme.spacing.small
    }

    NumberAnimation {
        id: snap

        target: root
        property: "shownOffset"
        to: 0
        duration: 200
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.16, 1.0, 0.3, 1.0, 1, 1]
    }

    Item {
        id: card

        objectName: root.identifier
        width: root.width
        height: implicitHeight
        implicitWidth: label.implicitWidth + 2 * root.theme.spacing.large
        implicitHeight: label.implicitHeight + 2 * root.theme.spacing.medium
        y: root.reduceMotion ? 0 : root.shownOffset
        scale: drag.active && !root.reduceMotion ? 0.96 : 1
        focus: true

        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.message
        Accessible.description: root.dismissLabel
        Accessible.onPressAction: {
            if (AssistiveActions.allowed(card)) {
                root.dismissOnce();
            }
        }
        Keys.onEscapePressed: root.dismissOnce()

        Behavior on scale {
            enabled: !root.reduceMotion

            NumberAnimation {
                duration: 200
                easing.type: Easing.Linear
            }
        }

        UIShadow {
            color: root.theme.overlay.noticeShadow
            blur: 8
            offsetY: 4
            radius: root.theme.radius.surface
        }

        Rectangle {
            anchors.fill: parent
            radius: root.theme.radius.surface
            color: root.tone === "error" ? root.theme.notice.errorBackground
                 : root.tone === "success" ? root.theme.notice.successBackground
                 : root.theme.notice.infoBackground
        }

        Text {
            id: label

            anchors.fill: parent
            anchors.leftMargin: root.theme.spacing.large
            anchors.rightMargin: root.theme.spacing.large
            anchors.topMargin: root.theme.spacing.medium
            anchors.bottomMargin: root.theme.spacing.medium
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: root.theme.fonts.body
            color: root.theme.notice.foreground
            Accessible.ignored: true
        }

        DragHandler {
            id: drag

            target: null
            dragThreshold: 0
            onCanceled: {
                gesture.cancel();
                root.snapBack();
            }
            onTranslationChanged: {
                gesture.change(translation.x, translation.y);
                root.shownOffset = gesture.dragOffset;
            }
            onActiveChanged: {
                if (active) {
                    root.pressDragged = true;
                    return;
                }
                if (gesture.end(translation.x, translation.y)) {
                    root.dismissOnce();
                } else {
                    root.snapBack();
                }
            }
        }

        // A press without any movement never activates the drag: it is a click.
        TapHandler {
            onPressedChanged: {
                if (pressed) {
                    root.pressDragged = false;
                }
            }
            onTapped: {
                if (!root.pressDragged && gesture.end(0, 0)) {
                    root.dismissOnce();
                }
            }
        }
    }
}
