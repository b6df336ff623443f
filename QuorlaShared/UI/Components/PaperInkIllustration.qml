pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// A layered illustration: paper, skin (sharing only), ink and fill templates of `assetPrefix`
// stacked and fitted, tinted from the palette's light scheme and, for the accent fill, the
// theme's accent. `fillStyle` is "tone" or "accent".
Item {
    id: root

    required property string assetPrefix
    required property string fillStyle

    readonly property var layerColors: UIImages.paperInkLayers(Env.theme, root.assetPrefix,
                                                               root.fillStyle)
    readonly property var layers: ["Paper", "Skin", "Ink", "Fill"].filter(
                                      layer => root.layerColors[layer.toLowerCase()] !== undefined)

    implicitWidth: 240
    implicitHeight: 180
    Accessible.ignored: true

    Repeater {
        model: root.layers

        Image {
            required property string modelData

            objectName: root.objectName.length > 0 ? root.objectName + "-" + modelData.toLowerCase()
                                                   : ""
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(root.width * Screen.devicePixelRatio,
                                root.height * Screen.devicePixelRatio)
            source: UIImages.tinted(root.assetPrefix + modelData,
                                    root.layerColors[modelData.toLowerCase()])
        }
    }
}
