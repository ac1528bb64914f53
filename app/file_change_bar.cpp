/*
 * Implements a hidden-by-default notice bar: a label in the tooltip colours, a Reload button and a
 * close button. Tell sets the text, shows or hides Reload and shows the bar, and Reload clicks
 * come out as ReloadRequested.
 */
#include "app/file_change_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zw {

FileChangeBar::FileChangeBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FileChangeBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Painted with the tooltip palette roles so the bar stands out from the match windows.
    setBackgroundRole(QPalette::ToolTipBase);
    Message = new QLabel(this);
    Message->setForegroundRole(QPalette::ToolTipText);
    Reload = new QPushButton(QStringLiteral("&Reload"), this);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(QStringLiteral("Close this bar"));
    close->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(Message, 1);
    layout->addWidget(Reload);
    layout->addWidget(close);
    connect(Reload, &QPushButton::clicked, this, &FileChangeBar::ReloadRequested);
    // Closing only hides the bar; the next Tell shows it again.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    // Starts hidden until the first Tell.
    hide();
}

void FileChangeBar::Tell(const QString& text, bool canReload) {
    Message->setText(text);
    Reload->setVisible(canReload);
    show();
}

QString FileChangeBar::Text() const { return Message->text(); }

}  // namespace zw
