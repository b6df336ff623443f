// The QML modules every test of this executable loads, imported once: a second import of a plugin
// in one unity batch would define it twice.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)
Q_IMPORT_QML_PLUGIN(Quorla_SharePlugin)
