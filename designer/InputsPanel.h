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

// Every input of a design, grouped and in Tab order from top to bottom. It holds texts and
// choices only; reading them is DesignReading's. A refused field turns red with the engine's
// words in its tooltip.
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

    QWidget *FieldWidget(Field field) const { return fields_[static_cast<std::size_t>(field)]; }
    // The input controls in Tab order.
    std::vector<QWidget *> Controls() const;
    // A field's label, for the status bar's message.
    QString Label(Field field) const;

signals:
    void Edited();

private:
    QGroupBox *AddGroup(const QString &title);
    QLineEdit *AddEdit(Field field, QFormLayout *form, const QString &label,
                       const QString &description, const QString &placeholder = {});
    QComboBox *AddCombo(Field field, QFormLayout *form, const QString &label,
                        const QString &description,
                        const std::vector<std::pair<QString, int>> &items);
    QFormLayout *NewForm(QGroupBox *group);
    void AddFileEdit(std::size_t index, QFormLayout *form);
    void Browse(std::size_t index);
    void BuildPreset();
    void ApplyPreset();
    void BuildTopology();
    void BuildTarget();
    void BuildReference();
    void BuildPinCurrent();
    void BuildLeg(std::size_t index);
    void BuildTemperature();
    void BuildCriterion();
    void BuildLimits();
    void BuildRanking();
    void UpdateModes();
    void SetPlainWording(Field field, const QString &label, const QString &description);
    void ShowWording(bool plain);
    void LeavePresetForPlainDivider();

    QLineEdit *Edit(Field field) const;
    QComboBox *Combo(Field field) const;
    int Choice(Field field) const;
    void Choose(Field field, int value);
    void Put(Field field, const std::string &text);
    std::string Take(Field field) const;

    QVBoxLayout *layout_;
    SchematicWidget *schematic_ = nullptr;
    std::array<QWidget *, FieldCount> fields_{};
    std::array<QFormLayout *, FieldCount> forms_{};
    std::array<QString, FieldCount> labels_{};
    std::array<QString, FieldCount> tips_{};
    // What a field is called and does, for a regulator [0] and for the plain divider [1], whose
    // input voltage and load current take the reference's and the pin current's fields.
    struct Wording {
        QString label;
        QString description;
    };
    std::array<std::array<Wording, 2>, FieldCount> wordings_{};
    std::array<bool, FieldCount> reworded_{};
    std::array<QLabel *, FieldCount> captions_{};
    struct GroupTitles {
        QGroupBox *group = nullptr;
        std::array<QString, 2> titles;
    };
    std::array<GroupTitles, 2> plainGroups_{};
    std::array<bool, FieldCount> refused_{};
    std::array<QString, FieldCount> messages_{};
    // A field's row, where it is not the field alone (a file beside its Browse… button).
    std::array<QWidget *, FieldCount> rows_{};
    // Each leg's Browse… button, and the refusal of its stock list shown under the file.
    std::array<QPushButton *, 2> browse_{};
    std::array<QLabel *, 2> stockProblems_{};
    bool filling_ = false;
};

} // namespace resivo
