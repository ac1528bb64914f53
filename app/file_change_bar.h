#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace zw {

// The bar above the match windows that says a compared file changed on disk, with a Reload
// button. It asks nothing and blocks nothing: the comparison stays as it is until the user
// reloads, and the bar can be closed.
class FileChangeBar : public QFrame {
    Q_OBJECT
public:
    explicit FileChangeBar(QWidget* parent);

    // Shows the text; canReload offers the Reload button (not for a file that is gone).
    void Tell(const QString& text, bool canReload);
    QString Text() const;
    QPushButton* ReloadButton() const { return Reload; }

signals:
    void ReloadRequested();

private:
    QLabel* Message = nullptr;
    QPushButton* Reload = nullptr;
};

}  // namespace zw
