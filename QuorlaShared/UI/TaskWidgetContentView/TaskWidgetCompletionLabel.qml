pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Quorla.UI

// The ring inside a widget row's completion control: an outline stroked inside its diameter,
// centred in the control's square, which as a whole takes the clicks of the button around it.
Item {
    id: root

    required property string size

    readonly property real diameter: TaskWidgetMetrics.completionDiameter(root.size)
    readonly property real lineWidth: TaskWidgetMetrics.completionLineWidth

    implicitWidth: TaskWidgetMetrics.completionHitSize(root.size)
    implicitHeight: implicitWidth

    Shape {
        objectName: "widget-completion-ring"
        anchors.centerIn: parent
        width: root.diameter
        height: root.diameter
        antialiasing: true
        // Multisampling is what smooths a Shape's edges.
        layer.enabled: true
        layer.samples: 4
        Accessible.ignored: true

        ShapePath {
            strokeWidth: root.lineWidth
            strokeColor: Env.theme.text.accent
            fillColor: "transparent"

            // Half the line inside the radius, so the stroke stays within the diameter.
            PathAngleArc {
                centerX: root.diameter / 2
                centerY: root.diameter / 2
                radiusX: (root.diameter - root.lineWidth) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
}
