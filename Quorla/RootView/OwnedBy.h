// Objects a root model makes for QML and hands over to an owner.
#pragma once

class QObject;

namespace quorla::app {

// `made`, now a child of `owner` and owned by C++, whatever QML's collector thinks of an object a
// call returned.
QObject* ownedBy(QObject* made, QObject* owner);

}  // namespace quorla::app
