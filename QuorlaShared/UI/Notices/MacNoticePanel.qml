pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A window's notice panel: a popup over the window's overlay, above its sheets, that never takes
// the focus nor closes by itself. It shows the presenter's current notice as a card in the look
// of the screen that posted it; each notice is a new card, which slides in from and out to the
// top edge (fades under reduce motion) over 200 ms. Only the card takes input.
Popup {
    id: panel

    required property NoticeScenePresenter presenter
    readonly property bool reduceMotion: content.Env.reduceMotion
    // The card of the current notice, null when none.
    property Item card: null

    x: panel.presenter.panelGeometry.x
    y: panel.presenter.panelGeometry.y
    width: panel.presenter.panelGeometry.width
    height: panel.presenter.panelGeometry.height
    z: 1000
    padding: 0
    margins: 0
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    background: null
    visible: panel.presenter.shown

    function follow() {
        const current = panel.presenter.current;
        if (panel.card !== null && current !== undefined && panel.card.noticeId === current.id) {
            panel.card.notice = current;
            return;
        }
        if (panel.card !== null) {
            panel.card.leave();
            panel.card = null;
        }
        if (current !== undefined) {
            panel.card = cardComponent.createObject(content, {
                notice: current
            });
        }
    }

    Component.onCompleted: {
        // Clicks beside the card reach what lies below.
        panel.contentItem.parent.containmentMask = cardArea;
        panel.follow();
    }

    QtObject {
        id: cardArea

        function contains(point: point): bool {
            return panel.card !== null && panel.card.contains(panel.card.mapFromItem(
                                                                  panel.contentItem.parent,
                                                                  point));
        }
    }

    Connections {
        target: panel.presenter

        function onCurrentChanged() {
            panel.follow();
        }
    }

    contentItem: Item {
        id: content

        objectName: "notice-panel"
        clip: true
    }

    Component {
        id: cardComponent

        Item {
            id: card

            required property var notice
            readonly property var noticeId: card.notice.id
            property bool leaving: false

            function leave() {
                card.leaving = true;
                exit.start();
            }

            function contains(point: point): bool {
                return point.x >= view.x && point.x < view.x + view.width && point.y >= view.y
                        && point.y < view.y + view.height;
            }

            width: content.width
            height: view.implicitHeight + 32
            Env.theme: card.notice.theme
            Env.dynamicTypeSize: card.notice.dynamicTypeSize
            Env.themeColorScheme: card.notice.colorScheme
            DynamicFont.face: card.notice.face
            LayoutMirroring.enabled: card.notice.mirrored
            LayoutMirroring.childrenInherit: true
            onHeightChanged: {
                if (!card.leaving) {
                    panel.presenter.updateHeight(card.height);
                }
            }
            Component.onCompleted: {
                panel.presenter.updateHeight(card.height);
                if (panel.reduceMotion) {
                    card.opacity = 0;
                } else {
                    card.y = -card.height;
                }
                enter.start();
            }

            NoticeView {
                id: view

                x: 16
                y: 16
                width: card.width - 32
                message: card.notice.message
                dismissLabel: card.notice.dismissLabel
                tone: card.notice.tone
                identifier: card.notice.identifier
                onDismissed: panel.presenter.dismissNotice(card.noticeId)
            }

            NumberAnimation {
                id: enter

                objectName: "notice-enter"
                target: card
                property: panel.reduceMotion ? "opacity" : "y"
                to: panel.reduceMotion ? 1 : 0
                duration: 200
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.16, 1.0, 0.3, 1.0, 1, 1]
            }

            SequentialAnimation {
                id: exit

                NumberAnimation {
                    objectName: "notice-exit"
                    target: card
                    property: panel.reduceMotion ? "opacity" : "y"
                    to: panel.reduceMotion ? 0 : -card.height
                    duration: 200
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.16, 1.0, 0.3, 1.0, 1, 1]
                }
                ScriptAction {
                    script: card.destroy()
                }
            }
        }
    }
}
