#pragma once

#include <QDialog>
#include <QString>

namespace zw {

// The program's icon in the resources.
inline const QString kProgramIcon = QStringLiteral(":/pictures/ZWILIN_ICON.png");

// The About box: the program's icon, "Zwilline (tm)" and "Version 1.01b" above a black line
// across the box, and an OK button. OK, Enter, Escape and the window's close button end it.
// Without the icon the box shows the texts alone.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr, const QString& icon = kProgramIcon);
};

// The About command: runs the About box modally over parent.
void RunAboutBox(QWidget* parent);

}  // namespace zw
