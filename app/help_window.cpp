/*
 * Loads the HTML user guide into a text browser when the window is built, or shows a plain line
 * naming the path if the file cannot be opened. ShowIndex rewinds to the top, un-minimises, shows,
 * centres over the owner only on its first call, then raises.
 */
#include "app/help_window.h"

#include <QFile>
#include <QKeyEvent>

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

void THelpWindow::ShowIndex(const QRect& owner) {
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (!Placed) {
        // Placed once shown, when the size of the window's frame is known.
        QRect place = frameGeometry();
        place.moveCenter(owner.center());
        move(place.topLeft());
        Placed = true;
    }
    raise();
    activateWindow();
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc closes; Esc with a modifier and every other key go to QTextBrowser for
    // scrolling and links.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

}  // namespace zw
