#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace zw {

struct SessionState;
struct Settings;

// The modal Options dialog of the Configure command: edits all nine fields of `settings`.
// OK applies what the controls show and sets `state.OptionsApplied` and
// `state.SettingsChanged`, but only when every number field holds a number the settings file
// keeps unchanged; otherwise it names the field and its range and stays open. Cancel changes
// nothing.
class TOptionsDialog : public QDialog {
    Q_OBJECT

public:
    TOptionsDialog(QWidget* parent, Settings& settings, SessionState& state);

    void accept() override;

private:
    // A number field, the name it is reported by, and the numbers that the settings file
    // stores and reads back unchanged.
    struct NumberField {
        QLineEdit* Edit = nullptr;
        QString Name;
        int Max = 0;
    };
    enum FieldIndex { TabSizeField, MinSyncField, MaxCompareField, FieldCount };

    QFrame* createFrame(QBoxLayout* column);
    QCheckBox* createCheckBox(QBoxLayout* frame, const QString& text, const char* name);
    QLineEdit* createNumberRow(QBoxLayout* frame, FieldIndex index, const QString& caption,
                               const QString& name, int max, Qt::Alignment alignment);
    void createViewFrame(QBoxLayout* column);
    void createCompareFrame(QBoxLayout* column);
    void createSyncFrame(QBoxLayout* column);
    void createButtons(QBoxLayout* row);
    void createProblemLine(QBoxLayout* column);
    void fillControls();

    std::optional<int> ReadField(const NumberField& field);
    void Apply(int tabSize, int minSync, int maxCompare);

    Settings& TheSettings;
    SessionState& State;

    QCheckBox* CompositeBox = nullptr;
    QCheckBox* FullListBox = nullptr;
    QCheckBox* BoldForAddBox = nullptr;
    QCheckBox* IgnoreCaseBox = nullptr;
    QCheckBox* IgnoreWSpaceBox = nullptr;
    QCheckBox* AnchoredBox = nullptr;
    std::array<NumberField, FieldCount> Fields;
    QDialogButtonBox* Buttons = nullptr;
    QLabel* ProblemLine = nullptr;
};

}  // namespace zw
