import QtQuick
import QtQuick.Controls.Basic

// A scroll area's bar for the pointer. Assistive technology does not meet it: a screen reader
// moves through the content itself, and Qt 6.4 would expose the bar unnamed with its Increase and
// Decrease actions listed twice.
ScrollBar {
    Accessible.ignored: true
}
