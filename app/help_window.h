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

    // Shows the guide from its beginning and brings the window to the front.
    void ShowIndex();

private:
    void LoadGuide(const QString& helpPath);
};

}  // namespace zw
