import QtQuick

// Tells the screen whether an on-screen keyboard covers it. The desktop has none: each time the
// observer is made or shown again it reports false, and it never reports true. No content and no
// size of its own.
//
//     TaskListKeyboardObserver { onChange: shown => model.keyboardVisible = shown }
Item {
    id: root

    signal change(bool keyboardVisible)

    width: 0
    height: 0

    Component.onCompleted: root.change(false)
    onVisibleChanged: {
        if (root.visible) {
            root.change(false);
        }
    }
}
