import QtQuick
import Quorla.UI

// The row style every settings screen gives its rows: the form row's body font and its separator
// under the content's leading edge. A text that sets its own font keeps it.
UIFormRow {
}
