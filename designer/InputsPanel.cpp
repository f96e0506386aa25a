#include "designer/InputsPanel.h"

#include "inputs/CountLimits.h"

#include "designer/RegulatorPresets.h"
#include "designer/SchematicWidget.h"

#include <QComboBox>
#include <QCompleter>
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

} // namespace

InputsPanel::InputsPanel(QWidget *parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("inputsPanel"));
    BuildPreset();
    BuildTopology();
    BuildTarget();
    BuildReference();
    BuildPinCurrent();
    BuildLeg(0);
    BuildLeg(1);
    BuildTemperature();
    BuildCriterion();
    BuildLimits();
    BuildRanking();
    layout_->addStretch(1);
    const std::vector<QWidget *> controls = Controls();
    for (std::size_t i = 1; i < controls.size(); ++i) {
        setTabOrder(controls[i - 1], controls[i]);
    }
    SetTexts(DesignTexts{});
}

QGroupBox *InputsPanel::AddGroup(const QString &title) {
    auto *group = new QGroupBox(title, this);
    layout_->addWidget(group);
    return group;
}

QFormLayout *InputsPanel::NewForm(QGroupBox *group) {
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QLineEdit *InputsPanel::AddEdit(Field field, QFormLayout *form, const QString &label,
                                const QString &description, const QString &placeholder) {
    auto *edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(field)));
    edit->setAccessibleName(label);
    edit->setAccessibleDescription(description);
    edit->setToolTip(description);
    edit->setPlaceholderText(placeholder);
    auto *caption = new QLabel(label + QLatin1Char(':'), form->parentWidget());
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    captions_[At(field)] = caption;
    wordings_[At(field)] = {Wording{label, description}, Wording{label, description}};
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!filling_) {
            emit Edited();
        }
    });
    fields_[At(field)] = edit;
    forms_[At(field)] = form;
    labels_[At(field)] = label;
    tips_[At(field)] = description;
    return edit;
}

QComboBox *InputsPanel::AddCombo(Field field, QFormLayout *form, const QString &label,
                                 const QString &description,
                                 const std::vector<std::pair<QString, int>> &items) {
    auto *combo = new QComboBox(form->parentWidget());
    combo->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(field)));
    for (const auto &[text, value] : items) {
        combo->addItem(text, value);
    }
    combo->setAccessibleName(label);
    combo->setAccessibleDescription(description);
    combo->setToolTip(description);
    auto *caption = new QLabel(label + QLatin1Char(':'), form->parentWidget());
    caption->setBuddy(combo);
    form->addRow(caption, combo);
    captions_[At(field)] = caption;
    wordings_[At(field)] = {Wording{label, description}, Wording{label, description}};
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        UpdateModes();
        if (!filling_) {
            emit Edited();
        }
    });
    fields_[At(field)] = combo;
    forms_[At(field)] = form;
    labels_[At(field)] = label;
    tips_[At(field)] = description;
    return combo;
}

// An editable list whose completer offers every name holding what is typed, so "431" finds
// the TL431s and AP431s; only a name of the list is ever chosen.
void InputsPanel::BuildPreset() {
    QFormLayout *form = NewForm(AddGroup(tr("Re&gulator")));
    auto *combo = new QComboBox(form->parentWidget());
    combo->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(Field::Regulator)));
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
    const QString label = tr("Preset");
    const QString description =
        tr("A regulator of the library or of your own file (resivo/regulators.json in your "
           "configuration folder); choosing one fills the topology, the reference and the pin "
           "current, which stay editable. Type part of a name to search.");
    // A broken file of the user's own leaves the built-in list; the field says why.
    const QString tip = presets.Problem().empty()
                            ? description
                            : description + QLatin1Char('\n') +
                                  tr("Your own regulators were not read: %1")
                                      .arg(QString::fromStdString(presets.Problem()));
    combo->setAccessibleName(tr("Regulator preset"));
    combo->setAccessibleDescription(tip);
    combo->setToolTip(tip);
    auto *caption = new QLabel(label + QLatin1Char(':'), form->parentWidget());
    caption->setBuddy(combo);
    form->addRow(caption, combo);
    connect(combo, &QComboBox::currentIndexChanged, this, &InputsPanel::ApplyPreset);
    fields_[At(Field::Regulator)] = combo;
    forms_[At(Field::Regulator)] = form;
    labels_[At(Field::Regulator)] = tr("Regulator preset");
    tips_[At(Field::Regulator)] = tip;
}

// A preset chosen by the user fills its figures once; an edit of them afterwards wins, and
// opening a design shows its name without filling anything.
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

void InputsPanel::BuildTopology() {
    QFormLayout *form = NewForm(AddGroup(tr("&Topology")));
    AddCombo(Field::Topology, form, tr("Topology"),
             tr("Where the reference sits: across R2 (feedback pin) or across R1 (adjust pin); "
                "or no regulator: an input voltage across R1 + R2, the output at their junction"),
             {{tr("Feedback: reference across R2"), static_cast<int>(Topology::Feedback)},
              {tr("Adjust: reference across R1"), static_cast<int>(Topology::Adjust)},
              {tr("Plain divider: input across R1 + R2"), static_cast<int>(Topology::Divider)}});
    connect(Combo(Field::Topology), &QComboBox::currentIndexChanged, this,
            &InputsPanel::LeavePresetForPlainDivider);
    schematic_ = new SchematicWidget(form->parentWidget());
    form->addRow(schematic_);
}

void InputsPanel::BuildTarget() {
    QFormLayout *form = NewForm(AddGroup(tr("Target &output")));
    AddEdit(Field::Target, form, tr("Output"), tr("The wanted output voltage (\"3.3\", \"5 V\")"));
    AddCombo(Field::WindowMode, form, tr("Window given as"),
             tr("The window around the output as a tolerance, or by its ends; or no window: "
                "every pair is accepted and ranked (worst-case criterion only)"),
             {{tr("± %"), static_cast<int>(RangeMode::Tolerance)},
              {tr("min..max"), static_cast<int>(RangeMode::MinMax)},
              {tr("No window: rank every pair"), static_cast<int>(RangeMode::None)}});
    AddEdit(Field::WindowTolerance, form, tr("Window ±"),
            tr("The window is the output × (1 ∓ this) (\"2%\" or \"2\")"));
    AddEdit(Field::WindowMin, form, tr("Window lowest"), tr("Lowest output the window allows"));
    AddEdit(Field::WindowMax, form, tr("Window highest"), tr("Highest output the window allows"));
}

void InputsPanel::BuildReference() {
    QGroupBox *group = AddGroup(tr("&Reference"));
    plainGroups_[0] = {group, {group->title(), tr("&Input voltage")}};
    QFormLayout *form = NewForm(group);
    AddEdit(Field::Reference, form, tr("Typical"),
            tr("Typical reference voltage (\"0.8\", \"1.25 V\")"));
    AddCombo(Field::ReferenceMode, form, tr("Range given as"),
             tr("The reference's range as a tolerance, or by its ends"),
             {{tr("± %"), static_cast<int>(RangeMode::Tolerance)},
              {tr("min..max"), static_cast<int>(RangeMode::MinMax)}});
    AddEdit(Field::ReferenceTolerance, form, tr("Tolerance ±"),
            tr("The range is the reference × (1 ∓ this) (\"1%\" or \"1\")"));
    AddEdit(Field::ReferenceMin, form, tr("Lowest"), tr("Lowest reference voltage"));
    AddEdit(Field::ReferenceMax, form, tr("Highest"), tr("Highest reference voltage"));
    SetPlainWording(Field::Reference, tr("Typical input"),
                    tr("Typical input voltage across R1 + R2 (\"12\", \"3.3 V\")"));
    SetPlainWording(Field::ReferenceMode, tr("Input range given as"),
                    tr("The input voltage's range as a tolerance, or by its ends"));
    SetPlainWording(Field::ReferenceTolerance, tr("Input tolerance ±"),
                    tr("The range is the input voltage × (1 ∓ this) (\"5%\" or \"5\")"));
    SetPlainWording(Field::ReferenceMin, tr("Lowest input"), tr("Lowest input voltage"));
    SetPlainWording(Field::ReferenceMax, tr("Highest input"), tr("Highest input voltage"));
}

void InputsPanel::BuildPinCurrent() {
    QGroupBox *group = AddGroup(tr("&Pin current"));
    plainGroups_[1] = {group, {group->title(), tr("Loa&d current")}};
    QFormLayout *form = NewForm(group);
    AddEdit(Field::PinCurrent, form, tr("Typical"),
            tr("Typical current of the sense pin (\"50n\", \"-1 µA\")"));
    AddEdit(Field::PinCurrentMin, form, tr("Lowest"),
            tr("Lowest pin current; empty with the highest: the typical value alone"),
            tr("typical"));
    AddEdit(Field::PinCurrentMax, form, tr("Highest"),
            tr("Highest pin current; empty with the lowest: the typical value alone"),
            tr("typical"));
    SetPlainWording(Field::PinCurrent, tr("Typical load current"),
                    tr("Typical current the load draws from the junction (\"1u\"; below zero "
                       "it feeds the junction)"));
    SetPlainWording(Field::PinCurrentMin, tr("Lowest load current"),
                    tr("Lowest load current; empty with the highest: the typical value alone"));
    SetPlainWording(Field::PinCurrentMax, tr("Highest load current"),
                    tr("Highest load current; empty with the lowest: the typical value alone"));
}

void InputsPanel::SetPlainWording(Field field, const QString &label, const QString &description) {
    wordings_[At(field)][1] = {label, description};
    reworded_[At(field)] = true;
}

// The fields of the reference and the pin current are named for what they hold.
void InputsPanel::ShowWording(bool plain) {
    for (const GroupTitles &titles : plainGroups_) {
        titles.group->setTitle(titles.titles[plain ? 1 : 0]);
    }
    for (std::size_t at = 0; at < FieldCount; ++at) {
        if (!reworded_[at]) {
            continue;
        }
        const Wording &wording = wordings_[at][plain ? 1 : 0];
        labels_[at] = wording.label;
        tips_[at] = wording.description;
        captions_[at]->setText(wording.label + QLatin1Char(':'));
        fields_[at]->setAccessibleName(wording.label);
        fields_[at]->setAccessibleDescription(wording.description);
        if (!refused_[at]) {
            fields_[at]->setToolTip(wording.description);
        }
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

void InputsPanel::BuildLeg(std::size_t index) {
    const auto &fields = LegFields[index];
    const QString name = index == 0 ? QStringLiteral("R1") : QStringLiteral("R2");
    QFormLayout *form = NewForm(AddGroup(index == 0 ? tr("R&1") : tr("R&2")));
    std::vector<std::pair<QString, int>> series;
    for (const ESeries each : AllSeries) {
        series.emplace_back(
            QString::fromUtf8(NameOf(each).data(), static_cast<qsizetype>(NameOf(each).size())),
            static_cast<int>(each));
    }
    AddCombo(LegSourceFields[index][0], form, tr("%1 values from").arg(name),
             tr("Where %1's values come from: a standard series, or a stock list of the values "
                "you have")
                 .arg(name),
             {{tr("Series"), static_cast<int>(LegSource::Series)},
              {tr("Stock list file"), static_cast<int>(LegSource::Stock)}});
    AddCombo(fields[0], form, tr("%1 series").arg(name),
             tr("The standard series %1's values come from").arg(name), series);
    AddFileEdit(index, form);
    AddEdit(fields[1], form, tr("%1 lowest").arg(name),
            tr("Lowest value of %1 (\"1k\", \"4K7\")").arg(name));
    AddEdit(fields[2], form, tr("%1 highest").arg(name),
            tr("Highest value of %1 (\"1M\", \"97.6k\")").arg(name));
    AddEdit(fields[3], form, tr("%1 tolerance").arg(name),
            tr("Tolerance of %1's parts (\"1%\"); empty: the series' usual one").arg(name),
            tr("usual"));
    AddEdit(fields[4], form, tr("%1 TCR").arg(name),
            tr("Temperature coefficient of %1 in ppm/°C (\"100\" or \"100ppm\"), its sign "
               "unknown; empty: none")
                .arg(name),
            tr("none"));
    AddCombo(LegPartsFields[index], form, tr("%1 parts").arg(name),
             tr("What %1 may be made of: one of its values, or also two of them (the same one "
                "twice too) joined as Combine says")
                 .arg(name),
             {{tr("1"), 1}, {tr("Up to 2"), 2}});
    if (index == 1) {
        AddCombo(Field::Combine, form, tr("Combine"),
                 tr("How a leg of two parts is joined: in series, in parallel, or either"),
                 {{tr("Series", "joined"), static_cast<int>(Combination::Series)},
                  {tr("Parallel", "joined"), static_cast<int>(Combination::Parallel)},
                  {tr("Both", "joined"), static_cast<int>(Combination::Both)}});
    }
}

// A stock list's file beside its Browse… button, and under them the list's refusal, so a bad
// line's place shows where the file is named.
void InputsPanel::AddFileEdit(std::size_t index, QFormLayout *form) {
    const Field field = LegSourceFields[index][1];
    const QString name = index == 0 ? QStringLiteral("R1") : QStringLiteral("R2");
    auto *row = new QWidget(form->parentWidget());
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    rowLayout->addLayout(line);
    QLineEdit *edit = AddEdit(field, form, tr("%1 stock list").arg(name),
                              tr("The file of %1's values: one value a line (\"4K7\" or "
                                 "\"4K7, 1%\"; \"#\" comments) or a CSV with a \"value\" "
                                 "column (and \"tolerance\"); read again when it changes")
                                  .arg(name),
                              tr("file"));
    // AddEdit put the edit in a row of its own; it goes beside its button instead
    const QFormLayout::TakeRowResult taken = form->takeRow(form->rowCount() - 1);
    QWidget *caption = taken.labelItem->widget();
    delete taken.labelItem; // the layout's items only; the widgets stay
    delete taken.fieldItem;
    line->addWidget(edit, 1);
    auto *button = new QPushButton(tr("Browse…"), row);
    button->setAccessibleName(tr("Browse for %1's stock list").arg(name));
    button->setAccessibleDescription(tr("Chooses %1's stock list file in a dialog").arg(name));
    button->setToolTip(button->accessibleDescription());
    line->addWidget(button);
    auto *problem = new QLabel(row);
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #a00000;"));
    problem->setVisible(false);
    rowLayout->addWidget(problem);
    form->addRow(caption, row);
    connect(button, &QPushButton::clicked, this, [this, index] { Browse(index); });
    rows_[At(field)] = row;
    browse_[index] = button;
    stockProblems_[index] = problem;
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

void InputsPanel::BuildTemperature() {
    QFormLayout *form = NewForm(AddGroup(tr("T&emperature")));
    const QString drift = tr("the tolerances hold at 25 °C, and each TCR widens its band by its "
                             "drift over the range; both empty: no drift");
    AddEdit(Field::TemperatureMin, form, tr("Lowest °C"),
            tr("Lowest temperature the design must hold at (\"-40\"); %1").arg(drift), tr("none"));
    AddEdit(Field::TemperatureMax, form, tr("Highest °C"),
            tr("Highest temperature the design must hold at (\"85\"); %1").arg(drift), tr("none"));
}

void InputsPanel::BuildCriterion() {
    QFormLayout *form = NewForm(AddGroup(tr("&Criterion")));
    AddCombo(Field::Criterion, form, tr("Criterion"),
             tr("What must lie inside the window for a pair to be accepted"),
             {{tr("Worst case"), static_cast<int>(Criterion::WorstCase)},
              {tr("RSS"), static_cast<int>(Criterion::Rss)},
              {tr("Yield"), static_cast<int>(Criterion::Yield)}});
    AddEdit(Field::MinYield, form, tr("Minimum yield"),
            tr("With the yield criterion: the least share inside the window (\"0.999\", "
               "\"99.9%\")"));
    AddEdit(Field::Draws, form, tr("Draws"),
            tr("Monte Carlo draws per candidate, and for the selected design's figures"));
    AddCombo(Field::Distribution, form, tr("Distribution"),
             tr("Uniform over each band and range, or normal with the band's ends at ∓ σ "
                "standard deviations"),
             {{tr("Uniform"), static_cast<int>(Distribution::Uniform)},
              {tr("Normal"), static_cast<int>(Distribution::Normal)}});
    AddEdit(Field::Seed, form, tr("Seed"), tr("Seed of the Monte Carlo draws"));
    AddEdit(Field::Sigma, form, tr("σ per tolerance"),
            tr("How many standard deviations a tolerance or a range's half-width is"));
}

void InputsPanel::BuildLimits() {
    QFormLayout *form = NewForm(AddGroup(tr("&Limits")));
    AddEdit(Field::CurrentMin, form, tr("Current lowest"),
            tr("Least current through R2 (\"100u\"); both empty: no limit"), tr("none"));
    AddEdit(Field::CurrentMax, form, tr("Current highest"),
            tr("Most current through R2 (\"1m\"); both empty: no limit"), tr("none"));
    AddEdit(Field::TotalMin, form, tr("R1 + R2 lowest"),
            tr("Least total resistance; both empty: no limit"), tr("none"));
    AddEdit(Field::TotalMax, form, tr("R1 + R2 highest"),
            tr("Most total resistance; both empty: no limit"), tr("none"));
    AddEdit(Field::MinCurrentRatio, form, tr("Current ratio"),
            tr("Least current through R2 as a multiple of the pin current; empty: no limit"),
            tr("none"));
    SetPlainWording(Field::MinCurrentRatio, tr("Current ratio"),
                    tr("Least current through R2 as a multiple of the load current; empty: no "
                       "limit"));
}

void InputsPanel::BuildRanking() {
    QFormLayout *form = NewForm(AddGroup(tr("R&anking")));
    AddCombo(Field::Ranking, form, tr("Rank by"), tr("The order of the results"),
             {{tr("Pair order"), static_cast<int>(Ranking::Order)},
              {tr("Error"), static_cast<int>(Ranking::Error)},
              {tr("Spread"), static_cast<int>(Ranking::Spread)},
              {tr("Divider current"), static_cast<int>(Ranking::Current)},
              {tr("Yield"), static_cast<int>(Ranking::Yield)},
              {tr("Score: error and current"), static_cast<int>(Ranking::Score)}});
    AddEdit(Field::TargetCurrent, form, tr("Target current"),
            tr("The wanted current through R2 (\"100u\"): the score ranks by it, and ties of "
               "the other rankings go to the nearest; empty: none"),
            tr("none"));
    AddEdit(Field::Top, form, tr("Top"),
            tr("Keep only the first N; empty: every accepted pair, or 10 without a window"),
            tr("all"));
}

void InputsPanel::UpdateModes() {
    const auto show = [this](Field field, bool visible) {
        QWidget *row = rows_[At(field)] != nullptr ? rows_[At(field)] : fields_[At(field)];
        forms_[At(field)]->setRowVisible(row, visible);
    };
    if (Combo(Field::WindowMode) == nullptr || Combo(Field::Ranking) == nullptr) {
        return; // still being built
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
    Combo(Field::Combine)->setEnabled(Choice(Field::R1Parts) > 1 || Choice(Field::R2Parts) > 1);
    Edit(Field::MinYield)
        ->setEnabled(Choice(Field::Criterion) == static_cast<int>(Criterion::Yield));
    const auto topology = static_cast<Topology>(Choice(Field::Topology));
    schematic_->SetTopology(topology);
    if (plainGroups_[1].group != nullptr) {
        ShowWording(topology == Topology::Divider);
    }
}

QLineEdit *InputsPanel::Edit(Field field) const {
    return qobject_cast<QLineEdit *>(fields_[At(field)]);
}

QComboBox *InputsPanel::Combo(Field field) const {
    return qobject_cast<QComboBox *>(fields_[At(field)]);
}

int InputsPanel::Choice(Field field) const {
    return Combo(field)->currentData().toInt();
}

void InputsPanel::Choose(Field field, int value) {
    QComboBox *combo = Combo(field);
    combo->setCurrentIndex(combo->findData(value));
}

void InputsPanel::Put(Field field, const std::string &text) {
    Edit(field)->setText(QString::fromStdString(text));
}

std::string InputsPanel::Take(Field field) const {
    return Edit(field)->text().toStdString();
}

DesignTexts InputsPanel::Texts() const {
    DesignTexts texts;
    texts.regulator = Combo(Field::Regulator)->currentData().toString().toStdString();
    texts.topology = static_cast<Topology>(Choice(Field::Topology));
    texts.target = Take(Field::Target);
    texts.windowMode = static_cast<RangeMode>(Choice(Field::WindowMode));
    texts.windowTolerance = Take(Field::WindowTolerance);
    texts.windowMin = Take(Field::WindowMin);
    texts.windowMax = Take(Field::WindowMax);
    texts.referenceMode = static_cast<RangeMode>(Choice(Field::ReferenceMode));
    texts.reference = Take(Field::Reference);
    texts.referenceTolerance = Take(Field::ReferenceTolerance);
    texts.referenceMin = Take(Field::ReferenceMin);
    texts.referenceMax = Take(Field::ReferenceMax);
    texts.pinCurrent = Take(Field::PinCurrent);
    texts.pinCurrentMin = Take(Field::PinCurrentMin);
    texts.pinCurrentMax = Take(Field::PinCurrentMax);
    for (std::size_t index = 0; index < 2; ++index) {
        const auto &fields = LegFields[index];
        LegTexts &leg = texts.legs[index];
        leg.source = static_cast<LegSource>(Choice(LegSourceFields[index][0]));
        leg.valuesFile = Take(LegSourceFields[index][1]);
        leg.series = static_cast<ESeries>(Choice(fields[0]));
        leg.min = Take(fields[1]);
        leg.max = Take(fields[2]);
        leg.tolerance = Take(fields[3]);
        texts.tcr[index] = Take(fields[4]);
        leg.parts = static_cast<unsigned>(Choice(LegPartsFields[index]));
    }
    texts.combine = static_cast<Combination>(Choice(Field::Combine));
    texts.temperatureMin = Take(Field::TemperatureMin);
    texts.temperatureMax = Take(Field::TemperatureMax);
    texts.criterion = static_cast<Criterion>(Choice(Field::Criterion));
    texts.minYield = Take(Field::MinYield);
    texts.draws = Take(Field::Draws);
    texts.distribution = static_cast<Distribution>(Choice(Field::Distribution));
    texts.seed = Take(Field::Seed);
    texts.sigma = Take(Field::Sigma);
    texts.currentMin = Take(Field::CurrentMin);
    texts.currentMax = Take(Field::CurrentMax);
    texts.totalMin = Take(Field::TotalMin);
    texts.totalMax = Take(Field::TotalMax);
    texts.minCurrentRatio = Take(Field::MinCurrentRatio);
    texts.ranking = static_cast<Ranking>(Choice(Field::Ranking));
    texts.targetCurrent = Take(Field::TargetCurrent);
    texts.top = Take(Field::Top);
    return texts;
}

void InputsPanel::SetTexts(const DesignTexts &texts) {
    filling_ = true;
    QComboBox *preset = Combo(Field::Regulator);
    preset->setCurrentIndex(std::max(0, preset->findData(QString::fromStdString(texts.regulator))));
    Choose(Field::Topology, static_cast<int>(texts.topology));
    Put(Field::Target, texts.target);
    Choose(Field::WindowMode, static_cast<int>(texts.windowMode));
    Put(Field::WindowTolerance, texts.windowTolerance);
    Put(Field::WindowMin, texts.windowMin);
    Put(Field::WindowMax, texts.windowMax);
    Choose(Field::ReferenceMode, static_cast<int>(texts.referenceMode));
    Put(Field::Reference, texts.reference);
    Put(Field::ReferenceTolerance, texts.referenceTolerance);
    Put(Field::ReferenceMin, texts.referenceMin);
    Put(Field::ReferenceMax, texts.referenceMax);
    Put(Field::PinCurrent, texts.pinCurrent);
    Put(Field::PinCurrentMin, texts.pinCurrentMin);
    Put(Field::PinCurrentMax, texts.pinCurrentMax);
    for (std::size_t index = 0; index < 2; ++index) {
        const auto &fields = LegFields[index];
        const LegTexts &leg = texts.legs[index];
        Choose(LegSourceFields[index][0], static_cast<int>(leg.source));
        Put(LegSourceFields[index][1], leg.valuesFile);
        Choose(fields[0], static_cast<int>(leg.series));
        Put(fields[1], leg.min);
        Put(fields[2], leg.max);
        Put(fields[3], leg.tolerance);
        Put(fields[4], texts.tcr[index]);
        Choose(LegPartsFields[index], static_cast<int>(leg.parts));
    }
    Choose(Field::Combine, static_cast<int>(texts.combine));
    Put(Field::TemperatureMin, texts.temperatureMin);
    Put(Field::TemperatureMax, texts.temperatureMax);
    Choose(Field::Criterion, static_cast<int>(texts.criterion));
    Put(Field::MinYield, texts.minYield);
    Put(Field::Draws, texts.draws);
    Choose(Field::Distribution, static_cast<int>(texts.distribution));
    Put(Field::Seed, texts.seed);
    Put(Field::Sigma, texts.sigma);
    Put(Field::CurrentMin, texts.currentMin);
    Put(Field::CurrentMax, texts.currentMax);
    Put(Field::TotalMin, texts.totalMin);
    Put(Field::TotalMax, texts.totalMax);
    Put(Field::MinCurrentRatio, texts.minCurrentRatio);
    Choose(Field::Ranking, static_cast<int>(texts.ranking));
    Put(Field::TargetCurrent, texts.targetCurrent);
    Put(Field::Top, texts.top);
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
    for (std::size_t at = 0; at < FieldCount; ++at) {
        if (refused[at] == refused_[at] && messages[at] == messages_[at]) {
            continue;
        }
        fields_[at]->setStyleSheet(refused[at] ? RefusedStyle : QString());
        fields_[at]->setToolTip(refused[at] ? messages[at] : tips_[at]);
    }
    refused_ = refused;
    messages_ = messages;
    for (std::size_t index = 0; index < 2; ++index) {
        const std::size_t at = At(LegSourceFields[index][1]);
        stockProblems_[index]->setText(messages_[at]);
        stockProblems_[index]->setVisible(refused_[at]);
    }
}

bool InputsPanel::Refused(Field field) const {
    return refused_[At(field)];
}

std::vector<QWidget *> InputsPanel::Controls() const {
    std::vector<QWidget *> controls;
    for (std::size_t at = 0; at < FieldCount; ++at) {
        controls.push_back(fields_[at]);
        for (std::size_t index = 0; index < 2; ++index) {
            if (at == At(LegSourceFields[index][1])) {
                controls.push_back(browse_[index]);
            }
        }
    }
    return controls;
}

QString InputsPanel::Label(Field field) const {
    return labels_[At(field)];
}

} // namespace resivo
