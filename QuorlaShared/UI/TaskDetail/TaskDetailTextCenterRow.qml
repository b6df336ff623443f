import QtQuick
import Quorla.UI

// A horizontal row that lines its side items up on the text of its first child: the first child's
// `textCenter` (an input's vertical centre in that child, when it declares one; else its centre),
// so a message shown under the input never moves them. It declares the line as its own
// `textCenter`, so rows nest.
Item {
    id: root

    default property alias content: row.data
    property alias spacing: row.spacing
    readonly property Item first: row.children.length > 0 ? row.children[0] : null
    readonly property real textCenter: {
        let line = root.centreOf(root.first);
        for (let i = 1; i < row.children.length; ++i) {
            const child = row.children[i];
            if (child.visible) {
                line = Math.max(line, child.height / 2);
            }
        }
        return line;
    }

    function centreOf(item) {
        if (item === null) {
            return 0;
        }
        return item.textCenter !== undefined ? item.textCenter : item.height / 2;
    }

    function topOf(item) {
        return root.textCenter - (item === root.first ? root.centreOf(item) : item.height / 2);
    }

    implicitWidth: row.implicitWidth
    implicitHeight: {
        let bottom = 0;
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i];
            if (child.visible) {
                bottom = Math.max(bottom, root.topOf(child) + child.height);
            }
        }
        return bottom;
    }

    // A Row places its children along the line only; each child's top follows the text line.
    Row {
        id: row

        onChildrenChanged: {
            for (let i = 0; i < row.children.length; ++i) {
                const child = row.children[i];
                child.y = Qt.binding(() => root.topOf(child));
            }
        }
    }
}
