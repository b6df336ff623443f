import QtQuick
import Quorla.UI

// Without the bound pragma: the Apple button is a Loader's component, so that without Apple there
// is none at all.
// The provider buttons of every sign-in surface: Apple (when available), then Google, as wide as
// the column; the caller sets the spacing between them. `purpose` is a FederatedAuthButtonPurpose,
// `loadingProvider` "", "apple" or "google".
Column {
    id: root

    required property int purpose
    required property bool appleAvailable
    required property bool disabled
    property string loadingProvider: ""

    signal apple
    signal google

    Loader {
        width: root.width
        active: root.appleAvailable
        visible: root.appleAvailable
        sourceComponent: FederatedAuthButton {
            objectName: Identifiers.appShell.authApple
            provider: "apple"
            purpose: root.purpose
            disabled: root.disabled
            loading: root.loadingProvider === "apple"
            onClicked: root.apple()
        }
    }

    FederatedAuthButton {
        objectName: Identifiers.appShell.authGoogle
        width: root.width
        provider: "google"
        purpose: root.purpose
        disabled: root.disabled
        loading: root.loadingProvider === "google"
        onClicked: root.google()
    }
}
