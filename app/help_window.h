#pragma once

#include <QString>
#include <QTextBrowser>

namespace zw {

// The program's user guide in a window of its own. It reads the help file once, when it is
// made; a file that cannot be read leaves a line saying so instead.
class THelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpWindow(const QString& helpPath);

    // Shows the guide from its beginning and brings the window to the front. The first time
    // it opens centred over `owner` (the frame's area on the screen); afterwards it stays
    // where the user put it.
    void ShowIndex(const QRect& owner);

protected:
    // Esc closes the guide, as it closes the program's other secondary windows.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadGuide(const QString& helpPath);

    bool Placed = false;  // shown once: the user's placement is kept from then on
};

}  // namespace zw
