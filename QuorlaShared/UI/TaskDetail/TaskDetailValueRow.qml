import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A whole clickable property row: the property's icon and name on the leading side, the caller's
// value view (`value`, made with the width it is offered) on the trailing side at least
// `spacing.medium` away, and the disclosure chevron. Assistive technology reads one button named
// by `label` with `accessibilityValue` as its description. With `valueWrapsFirst` the name keeps
// its full width and the value wraps first; otherwise a crowded row gives each at least half. At
// an accessibility text size the name goes above the value, both leading.
UIButton {
    id: root

    required property string label
    required property string symbol
    required property string accessibilityValue
    property bool valueWrapsFirst: false
    required property Component value
    // Hidden on a section's last row, which then rounds with the section.
    property alias showsSeparator: formRow.showsSeparator

    readonly property bool stacked: TaskDetailViewRules.stacksValueRow(Env.dynamicTypeSize)
    readonly property real chevronSide: 13

    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.description: root.accessibilityValue

    background: Rectangle {
        radius: root.showsSeparator ? 0 : Env.theme.radius.surface
        color: Env.theme.surface.default
    }
    contentItem: Item {}

    UIFormRow {
        id: formRow

        anchors.fill: parent
        contentImplicitWidth: content.implicitWidth + Env.theme.spacing.small + root.chevronSide
        contentImplicitHeight: content.implicitHeight

        Item {
            id: content

            // The space beside the chevron, which the name and the value share.
            readonly property real available: parent.width - Env.theme.spacing.small
                                              - root.chevronSide
            readonly property real gap: Env.theme.spacing.medium
            // The value's one-line width, read a loop turn after it changes: a wrapping text's
            // implicit width moves while the width given to it does, which would feed back.
            property real valueIdeal: 0
            readonly property real labelWidth: {
                const ideal = propertyLabel.implicitWidth;
                if (root.stacked) {
                    return content.available;
                }
                if (root.valueWrapsFirst || ideal + gap + valueIdeal <= content.available) {
                    return Math.min(ideal, content.available - gap);
                }
                return Math.max(content.available - gap - valueIdeal,
                                Math.min(ideal, (content.available - gap) / 2));
            }
            readonly property real valueWidth: Math.min(
                valueIdeal, root.stacked ? content.available
                                         : Math.max(0, content.available - gap - labelWidth))

            function measureValue() {
                content.valueIdeal = valueLoader.item ? valueLoader.item.implicitWidth : 0;
            }

            objectName: root.objectName.length > 0 ? root.objectName + "-content" : ""
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: content.available
            implicitWidth: propertyLabel.implicitWidth + gap + valueIdeal
            implicitHeight: root.stacked
                            ? propertyLabel.height + Env.theme.spacing.xsmall + valueLoader.height
                            : Math.max(propertyLabel.height, valueLoader.height)

            TaskDetailPropertyLabel {
                id: propertyLabel

                objectName: root.objectName.length > 0 ? root.objectName + "-property" : ""
                anchors.left: parent.left
                y: root.stacked ? 0 : (content.height - height) / 2
                width: content.labelWidth
                label: root.label
                symbol: root.symbol
                symbolColor: Env.theme.text.secondary
            }

            Loader {
                id: valueLoader

                objectName: root.objectName.length > 0 ? root.objectName + "-value" : ""
                // Leading when stacked, else trailing; placed by x, as switching anchors would
                // leave the width they wrote.
                x: root.stacked !== root.LayoutMirroring.enabled ? 0 : content.width - width
                y: root.stacked ? propertyLabel.height + Env.theme.spacing.xsmall
                                : (content.height - height) / 2
                // Only the width is given, so a wrapping text finds its own height.
                width: content.valueWidth
                sourceComponent: root.value

                onLoaded: content.measureValue()
            }

            Connections {
                target: valueLoader.item

                function onImplicitWidthChanged() {
                    Qt.callLater(content.measureValue);
                }
            }
        }

        Image {
            objectName: root.objectName.length > 0 ? root.objectName + "-chevron" : ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: root.chevronSide
            height: root.chevronSide
            sourceSize: Qt.size(root.chevronSide * 2, root.chevronSide * 2)
            fillMode: Image.PreserveAspectFit
            // Points the other way when the layout is mirrored.
            mirror: root.LayoutMirroring.enabled
            source: UIImages.tinted("chevron.right", Env.theme.text.secondary)
            Accessible.ignored: true
        }
    }

    // Over the row's own surface.
    UIFocusRing {
        anchors.fill: parent
        anchors.margins: 2
        shown: root.visualFocus
    }
}
