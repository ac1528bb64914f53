#pragma once

#include <QDialog>

#include "engine/line_table.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace zw {

// Asks for a line number and the file it counts in. OK is refused, with the reason shown in
// the dialog, for a number that is not a line of the chosen file.
class TGoToLineDialog : public QDialog {
    Q_OBJECT
public:
    // oldLines and newLines: how many lines each file has; initial: the file chosen at first.
    TGoToLineDialog(QWidget* parent, LineNumber oldLines, LineNumber newLines, FileRole initial);

    FileLine Chosen() const;
    QLineEdit* NumberField() const { return Number; }
    QRadioButton* FileChoice(FileRole role) const { return role == FileRole::Old ? Old : New; }
    QString Problem() const;

    void accept() override;

private:
    LineNumber OldLines;
    LineNumber NewLines;
    QLineEdit* Number = nullptr;
    QRadioButton* Old = nullptr;
    QRadioButton* New = nullptr;
    QLabel* ProblemText = nullptr;
};

}  // namespace zw
