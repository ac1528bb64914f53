#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace zw {

// The strip's buttons are drawn, not widgets, so assistive tools would see one blank area.
// For a TToolBar this gives a tool bar whose children are push buttons, each named after its
// command, described by its tooltip, greyed while disabled, and pressed through its Press
// action as a click would. Any other object gives nullptr. The strip installs it.
QAccessibleInterface* ToolBarAccessibleFactory(const QString& className, QObject* object);

}  // namespace zw
