#include "designer/InputsPanel.h"

#include "designer/FieldTable.h"
#include "designer/RegulatorPresets.h"
#include "designer/SchematicWidget.h"
#include "inputs/CountLimits.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace resivo {

namespace {

std::size_t At(Field field) {
    return static_cast<std::size_t>(field);
}

// A refused field's colours; decided by the field's state, never by its text.
const QString RefusedStyle = QStringLiteral("background-color: #ffd0d0; color: #600000;");

QString LegName(int leg) {
    return leg == 0 ? QStringLiteral("R1") : QStringLiteral("R2");
}

QString TranslatedText(const FieldWords &words) {
    return words.text == nullptr
               ? QString()
               : QCoreApplication::translate(FieldTextContext, words.text, words.disambiguation);
}

// The plain divider's wording where the row has one, the regulator's otherwise.
const FieldWords &Worded(const FieldWords &regulator, const FieldWords &plain, bool divider) {
    return divider && plain.text != nullptr ? plain : regulator;
}

} // namespace

InputsPanel::InputsPanel(QWidget *parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("inputsPanel"));
    QFormLayout *form = nullptr;
    for (const FieldRow &row : FieldRows()) {
        if (groups_.size() <= static_cast<std::size_t>(row.group)) {
            form = AddGroup(TranslatedText(GroupRows()[groups_.size()].title));
        }
        AddField(row, form);
    }
    layout_->addStretch(1);
    built_ = true;
    const std::vector<QWidget *> controls = Controls();
    for (std::size_t i = 1; i < controls.size(); ++i) {
        setTabOrder(controls[i - 1], controls[i]);
    }
    SetTexts(DesignTexts{});
}

// The groups stand in the table's order, each made when its first row comes.
QFormLayout *InputsPanel::AddGroup(const QString &title) {
    auto *group = new QGroupBox(title, this);
    layout_->addWidget(group);
    groups_.push_back(group);
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QString InputsPanel::RowText(const FieldWords &words, const FieldRow &row) const {
    const QString text = TranslatedText(words);
    return row.leg >= 0 ? text.arg(LegName(row.leg)) : text;
}

// What the field is called and does in the wording shown; the preset's adds its file's fault.
QString InputsPanel::Tip(Field field) const {
    if (field == Field::Regulator) {
        return presetTip_;
    }
    const FieldRow &row = RowOf(field);
    const QString tip = RowText(Worded(row.tip, row.plainTip, plain_), row);
    if (row.tipNumber != 0) {
        return tip.arg(row.tipNumber);
    }
    return row.tipArgument.text != nullptr ? tip.arg(TranslatedText(row.tipArgument)) : tip;
}

QString InputsPanel::Label(Field field) const {
    const FieldRow &row = RowOf(field);
    const FieldWords &label = row.name.text != nullptr ? row.name : row.label;
    return RowText(Worded(label, row.plainLabel, plain_), row);
}

void InputsPanel::AddField(const FieldRow &row, QFormLayout *form) {
    QWidget *parent = form->parentWidget();
    QWidget *control = nullptr;
    switch (row.kind) {
    case FieldKind::Text:
    case FieldKind::File:
        control = NewEdit(row, parent);
        break;
    case FieldKind::Choice:
        control = NewCombo(row, parent);
        break;
    case FieldKind::Preset:
        control = NewPreset(parent);
        break;
    }
    ShownField &shown = Shown(row.field);
    shown.control = control;
    shown.form = form;
    control->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(row.field)));
    control->setAccessibleName(Label(row.field));
    shown.caption = new QLabel(RowText(row.label, row) + QLatin1Char(':'), parent);
    shown.caption->setBuddy(control);
    shown.row = row.kind == FieldKind::File ? NewFileRow(row, control, parent) : nullptr;
    form->addRow(shown.caption, shown.row != nullptr ? shown.row : control);
    Describe(row);
    if (row.field == Field::Topology) {
        connect(Combo(Field::Topology), &QComboBox::currentIndexChanged, this,
                &InputsPanel::LeavePresetForPlainDivider);
        schematic_ = new SchematicWidget(parent);
        form->addRow(schematic_);
    }
}

QWidget *InputsPanel::NewEdit(const FieldRow &row, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setPlaceholderText(TranslatedText(row.placeholder));
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!filling_) {
            emit Edited();
        }
    });
    return edit;
}

QWidget *InputsPanel::NewCombo(const FieldRow &row, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    for (const ChoiceItem &item : row.items) {
        const QString text =
            item.words.text != nullptr
                ? TranslatedText(item.words)
                : QString::fromUtf8(item.key.data(), static_cast<qsizetype>(item.key.size()));
        combo->addItem(text, item.value);
    }
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        UpdateModes();
        if (!filling_) {
            emit Edited();
        }
    });
    return combo;
}

// An editable list whose completer offers every name holding what is typed, so "431" finds
// the TL431s and AP431s; only a name of the list is ever chosen.
QWidget *InputsPanel::NewPreset(QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(tr("None: the figures below"), QString());
    const RegulatorPresets &presets = RegulatorPresets::Shared();
    for (const Regulator &regulator : presets.Library().Entries()) {
        combo->addItem(QString::fromStdString(regulator.name),
                       QString::fromStdString(regulator.name));
        combo->setItemData(
            combo->count() - 1,
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(regulator.source.title),
                                          QString::fromStdString(regulator.origin)),
            Qt::ToolTipRole);
    }
    combo->completer()->setFilterMode(Qt::MatchContains);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // A broken file of the user's own leaves the built-in list; the field says why.
    presetTip_ = RowText(RowOf(Field::Regulator).tip, RowOf(Field::Regulator));
    if (!presets.Problem().empty()) {
        presetTip_ += QLatin1Char('\n') + tr("Your own regulators were not read: %1")
                                              .arg(QString::fromStdString(presets.Problem()));
    }
    // The text field inside is what a screen reader meets when the box takes the focus.
    combo->lineEdit()->setAccessibleName(Label(Field::Regulator));
    presetEditTip_ = tr("Type part of a regulator's name: the list then offers every preset "
                        "whose name holds it");
    connect(combo, &QComboBox::currentIndexChanged, this, &InputsPanel::ApplyPreset);
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &InputsPanel::SettlePresetText);
    return combo;
}

// A stock list's file beside its Browse… button, and under them the list's refusal, so a bad
// line's place shows where the file is named.
QWidget *InputsPanel::NewFileRow(const FieldRow &row, QWidget *edit, QWidget *parent) {
    const auto index = static_cast<std::size_t>(row.leg);
    const QString name = LegName(row.leg);
    auto *fileRow = new QWidget(parent);
    auto *rowLayout = new QVBoxLayout(fileRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    rowLayout->addLayout(line);
    edit->setParent(fileRow);
    line->addWidget(edit, 1);
    auto *button = new QPushButton(tr("Browse…"), fileRow);
    button->setAccessibleName(tr("Browse for %1's stock list").arg(name));
    button->setAccessibleDescription(tr("Chooses %1's stock list file in a dialog").arg(name));
    button->setToolTip(button->accessibleDescription());
    line->addWidget(button);
    auto *problem = new QLabel(fileRow);
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #a00000;"));
    problem->setVisible(false);
    rowLayout->addWidget(problem);
    connect(button, &QPushButton::clicked, this, [this, index] { Browse(index); });
    browse_[index] = button;
    stockProblems_[index] = problem;
    return fileRow;
}

void InputsPanel::Browse(std::size_t index) {
    QLineEdit *edit = Edit(LegSourceFields[index][1]);
    const QString chosen = QFileDialog::getOpenFileName(
        this, index == 0 ? tr("R1's stock list") : tr("R2's stock list"),
        QFileInfo(edit->text()).absolutePath(), tr("Stock lists (*.txt *.csv);;All files (*)"));
    if (!chosen.isEmpty()) {
        edit->setText(chosen);
    }
}

// A preset chosen by the user fills its figures once; an edit of them afterwards wins, and
// opening a design shows its name without filling anything.
// A name typed into the preset box chooses the preset it names, whatever its case; a name of no
// preset gives way to the preset in effect, so the box never shows one the figures are not of.
void InputsPanel::SettlePresetText() {
    QComboBox *combo = Combo(Field::Regulator);
    const int named = combo->findText(combo->currentText().trimmed(), Qt::MatchFixedString);
    if (named >= 0 && named != combo->currentIndex()) {
        combo->setCurrentIndex(named);
    } else if (named < 0) {
        combo->setEditText(combo->itemText(combo->currentIndex()));
    }
}

void InputsPanel::ApplyPreset() {
    if (filling_) {
        return;
    }
    DesignTexts texts = Texts();
    if (const Regulator *regulator = RegulatorPresets::Shared().Find(texts.regulator)) {
        RegulatorPresets::Fill(*regulator, texts);
    }
    SetTexts(texts);
}

// A red field says why, to the eye in its tooltip and to a screen reader in its description,
// until it is mended; then both say again what the field is. Qt tells assistive technology of
// each new description (a DescriptionChanged event), so a refusal is announced as it comes.
void InputsPanel::Describe(const FieldRow &row) {
    const ShownField &shown = Shown(row.field);
    const QString text = shown.refused ? shown.message : Tip(row.field);
    shown.control->setToolTip(text);
    shown.control->setAccessibleDescription(text);
    // the preset box's own text field is what has the focus while the box has it
    if (row.kind == FieldKind::Preset) {
        Combo(row.field)->lineEdit()->setAccessibleDescription(shown.refused ? shown.message
                                                                             : presetEditTip_);
    }
}

// The fields of the reference and the pin current are named for what they hold.
void InputsPanel::ShowWording(bool plain) {
    if (plain == plain_) {
        return;
    }
    plain_ = plain;
    for (const GroupRow &group : GroupRows()) {
        if (group.plainTitle.text != nullptr) {
            groups_[static_cast<std::size_t>(group.group)]->setTitle(
                TranslatedText(Worded(group.title, group.plainTitle, plain)));
        }
    }
    for (const FieldRow &row : FieldRows()) {
        if (row.plainLabel.text == nullptr && row.plainTip.text == nullptr) {
            continue;
        }
        ShownField &shown = Shown(row.field);
        shown.caption->setText(RowText(Worded(row.label, row.plainLabel, plain), row) +
                               QLatin1Char(':'));
        shown.control->setAccessibleName(Label(row.field));
        Describe(row);
    }
}

// As resivo-cli refuses --regulator with --topology divider: a preset has a reference, which a
// plain divider has not, so choosing the divider leaves the preset; choosing a preset again
// sets its own topology.
void InputsPanel::LeavePresetForPlainDivider() {
    if (filling_ || Choice(Field::Topology) != static_cast<int>(Topology::Divider) ||
        Combo(Field::Regulator)->currentIndex() == 0) {
        return;
    }
    filling_ = true;
    Combo(Field::Regulator)->setCurrentIndex(0);
    filling_ = false;
    emit Edited();
}

void InputsPanel::UpdateModes() {
    const auto show = [this](Field field, bool visible) {
        const ShownField &shown = Shown(field);
        shown.form->setRowVisible(shown.row != nullptr ? shown.row : shown.control, visible);
    };
    if (!built_) {
        return;
    }
    const auto windowMode = static_cast<RangeMode>(Choice(Field::WindowMode));
    show(Field::WindowTolerance, windowMode == RangeMode::Tolerance);
    show(Field::WindowMin, windowMode == RangeMode::MinMax);
    show(Field::WindowMax, windowMode == RangeMode::MinMax);
    // what an empty top keeps, as resivo-cli keeps it
    Edit(Field::Top)
        ->setPlaceholderText(windowMode == RangeMode::None ? QString::number(TopWithoutWindow)
                                                           : tr("all"));
    const bool referenceByEnds =
        Choice(Field::ReferenceMode) == static_cast<int>(RangeMode::MinMax);
    show(Field::ReferenceTolerance, !referenceByEnds);
    show(Field::ReferenceMin, referenceByEnds);
    show(Field::ReferenceMax, referenceByEnds);
    for (std::size_t index = 0; index < 2; ++index) {
        const auto &fields = LegFields[index];
        const bool stocked =
            Choice(LegSourceFields[index][0]) == static_cast<int>(LegSource::Stock);
        show(fields[0], !stocked);
        show(LegSourceFields[index][1], stocked);
        Edit(fields[1])->setPlaceholderText(stocked ? tr("whole list") : QString());
        Edit(fields[2])->setPlaceholderText(stocked ? tr("whole list") : QString());
        Edit(fields[3])->setPlaceholderText(stocked ? tr("each value's own") : tr("usual"));
    }
    // how legs of two parts are joined and whether one way of each value is kept mean nothing
    // while every leg is one value
    const bool twoParts = Choice(Field::R1Parts) > 1 || Choice(Field::R2Parts) > 1;
    Combo(Field::Combine)->setEnabled(twoParts);
    Combo(Field::OneWayPerValue)->setEnabled(twoParts);
    Edit(Field::MinYield)
        ->setEnabled(Choice(Field::Criterion) == static_cast<int>(Criterion::Yield));
    const auto topology = static_cast<Topology>(Choice(Field::Topology));
    schematic_->SetTopology(topology);
    ShowWording(topology == Topology::Divider);
}

const InputsPanel::ShownField &InputsPanel::Shown(Field field) const {
    return shown_[At(field)];
}

InputsPanel::ShownField &InputsPanel::Shown(Field field) {
    return shown_[At(field)];
}

QLineEdit *InputsPanel::Edit(Field field) const {
    return qobject_cast<QLineEdit *>(Shown(field).control);
}

QComboBox *InputsPanel::Combo(Field field) const {
    return qobject_cast<QComboBox *>(Shown(field).control);
}

int InputsPanel::Choice(Field field) const {
    return Combo(field)->currentData().toInt();
}

void InputsPanel::Choose(Field field, int value) {
    QComboBox *combo = Combo(field);
    combo->setCurrentIndex(combo->findData(value));
}

DesignTexts InputsPanel::Texts() const {
    DesignTexts texts;
    for (const FieldRow &row : FieldRows()) {
        switch (row.kind) {
        case FieldKind::Text:
        case FieldKind::File:
            row.text.write(texts) = Edit(row.field)->text().toStdString();
            break;
        case FieldKind::Choice:
            row.choice.write(texts, Choice(row.field));
            break;
        case FieldKind::Preset:
            row.text.write(texts) = Combo(row.field)->currentData().toString().toStdString();
            break;
        }
    }
    return texts;
}

void InputsPanel::SetTexts(const DesignTexts &texts) {
    filling_ = true;
    for (const FieldRow &row : FieldRows()) {
        switch (row.kind) {
        case FieldKind::Text:
        case FieldKind::File:
            Edit(row.field)->setText(QString::fromStdString(row.text.read(texts)));
            break;
        case FieldKind::Choice:
            Choose(row.field, row.choice.read(texts));
            break;
        case FieldKind::Preset: {
            QComboBox *preset = Combo(row.field);
            const QString name = QString::fromStdString(row.text.read(texts));
            preset->setCurrentIndex(std::max(0, preset->findData(name)));
            break;
        }
        }
    }
    filling_ = false;
    UpdateModes();
    emit Edited();
}

void InputsPanel::ShowErrors(const std::vector<FieldError> &errors) {
    std::array<QString, FieldCount> messages{};
    std::array<bool, FieldCount> refused{};
    for (const FieldError &error : errors) {
        const std::size_t at = At(error.field);
        if (!refused[at]) {
            messages[at] = QString::fromStdString(error.message);
        }
        refused[at] = true;
    }
    for (const FieldRow &row : FieldRows()) {
        ShownField &shown = Shown(row.field);
        const std::size_t at = At(row.field);
        if (refused[at] == shown.refused && messages[at] == shown.message) {
            continue;
        }
        shown.refused = refused[at];
        shown.message = messages[at];
        shown.control->setStyleSheet(shown.refused ? RefusedStyle : QString());
        Describe(row);
    }
    for (std::size_t index = 0; index < 2; ++index) {
        const ShownField &file = Shown(LegSourceFields[index][1]);
        stockProblems_[index]->setText(file.message);
        stockProblems_[index]->setVisible(file.refused);
    }
}

bool InputsPanel::Refused(Field field) const {
    return Shown(field).refused;
}

// The table's order, each Browse… button after its file.
std::vector<QWidget *> InputsPanel::Controls() const {
    std::vector<QWidget *> controls;
    for (const FieldRow &row : FieldRows()) {
        controls.push_back(Shown(row.field).control);
        if (row.kind == FieldKind::File) {
            controls.push_back(browse_[static_cast<std::size_t>(row.leg)]);
        }
    }
    return controls;
}

} // namespace resivo
