import QtQuick
import Quorla.UI

// A confirmation over the window: title, message, then cancel and a destructive confirm. Either
// button, or Escape (as cancel), closes it; `closed` follows every way it closes.
UIAlert {
    required property string message

    messageText: message
    confirmDestructive: true
}
