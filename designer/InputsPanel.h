#pragma once

#include "designer/DesignReading.h"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace resivo {

class SchematicWidget;

struct FieldRow;
struct FieldWords;

// Every input of a design, grouped and built from the field table (FieldTable.h) row by row,
// so the Tab order is the table's, which is the order on screen. It holds texts and choices
// only; reading them is DesignReading's. A refused field turns red with the engine's words in
// its tooltip and its accessible description.
class InputsPanel : public QWidget {
    Q_OBJECT
public:
    explicit InputsPanel(QWidget *parent = nullptr);

    DesignTexts Texts() const;
    // Shows the texts; emits Edited once.
    void SetTexts(const DesignTexts &texts);

    // Marks exactly these fields as refused, each with its message.
    void ShowErrors(const std::vector<FieldError> &errors);
    bool Refused(Field field) const;

    QWidget *FieldWidget(Field field) const { return Shown(field).control; }
    // The input controls in Tab order.
    std::vector<QWidget *> Controls() const;
    // A field's label, for the status bar's message.
    QString Label(Field field) const;
    SchematicWidget &Schematic() const { return *schematic_; }

signals:
    void Edited();

private:
    // What the panel made of a field's row, and the field's refusal.
    struct ShownField {
        QWidget *control = nullptr;
        QFormLayout *form = nullptr;
        QLabel *caption = nullptr;
        QWidget *row = nullptr; // the field's row where it is not the control alone
        bool refused = false;
        QString message;
    };

    QFormLayout *AddGroup(const QString &title);
    void AddField(const FieldRow &row, QFormLayout *form);
    QWidget *NewEdit(const FieldRow &row, QWidget *parent);
    QWidget *NewCombo(const FieldRow &row, QWidget *parent);
    QWidget *NewPreset(QWidget *parent);
    QWidget *NewFileRow(const FieldRow &row, QWidget *edit, QWidget *parent);
    void Browse(std::size_t index);
    void ApplyPreset();
    void SettlePresetText();
    void UpdateModes();
    void ShowWording(bool plain);
    void Describe(const FieldRow &row);
    void LeavePresetForPlainDivider();
    // A row's words in the language shown, a leg's name put in.
    QString RowText(const FieldWords &words, const FieldRow &row) const;
    QString Tip(Field field) const;

    const ShownField &Shown(Field field) const;
    ShownField &Shown(Field field);
    QLineEdit *Edit(Field field) const;
    QComboBox *Combo(Field field) const;
    int Choice(Field field) const;
    void Choose(Field field, int value);

    QVBoxLayout *layout_;
    SchematicWidget *schematic_ = nullptr;
    std::array<ShownField, FieldCount> shown_{};
    // Each group, by FieldGroup, whose title the plain divider may change.
    std::vector<QGroupBox *> groups_;
    // The preset's tooltip, which says why the user's own regulators were not read.
    QString presetTip_;
    // What the preset box's text field is for, told while the preset is not refused.
    QString presetEditTip_;
    // Each leg's Browse… button, and the refusal of its stock list shown under the file.
    std::array<QPushButton *, 2> browse_{};
    std::array<QLabel *, 2> stockProblems_{};
    bool built_ = false; // every field is made
    bool plain_ = false; // the fields are worded for the plain divider
    bool filling_ = false;
};

} // namespace resivo
