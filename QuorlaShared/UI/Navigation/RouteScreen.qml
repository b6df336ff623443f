import QtQuick

// One route's screen: made from `screen`, and given `route` when it has a property of that name.
Loader {
    id: root

    property var route
    property Component screen: null

    sourceComponent: root.screen
    onLoaded: {
        if (root.item.hasOwnProperty("route")) {
            root.item.route = Qt.binding(() => root.route);
        }
    }
}
