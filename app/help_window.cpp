#include "app/help_window.h"

#include <QFile>

namespace zw {

THelpWindow::THelpWindow(const QString& helpPath) {
    setWindowTitle(QStringLiteral("Zwilline Help"));
    resize(620, 560);
    LoadGuide(helpPath);
}

void THelpWindow::LoadGuide(const QString& helpPath) {
    QFile file(helpPath);
    if (!file.open(QIODevice::ReadOnly)) {
        setPlainText(QStringLiteral("The help file %1 could not be opened.").arg(helpPath));
        return;
    }
    setHtml(QString::fromUtf8(file.readAll()));
}

void THelpWindow::ShowIndex() {
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

}  // namespace zw
