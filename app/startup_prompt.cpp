/*
 * Answers the start-up prompts with modal Qt message boxes; each call blocks in exec until the
 * user closes the box.
 */
#include "app/startup_prompt.h"

#include <QMessageBox>

namespace zw {
namespace {

QMessageBox::StandardButton Show(const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zwilline"), text, buttons);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

// Any result but OK, including closing the box, counts as Cancel.
bool MessageBoxPrompt::AskOkCancel(const QString& text) {
    return Show(text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void MessageBoxPrompt::Tell(const QString& text) { Show(text, QMessageBox::Ok); }

}  // namespace zw
