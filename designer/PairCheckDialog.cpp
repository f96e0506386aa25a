#include "designer/PairCheckDialog.h"

#include "designer/HistogramChart.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace resivo {

namespace {

// The selected design's histogram has as many bins; the check draws the same run's picture.
constexpr int HistogramBins = 40;

bool Concerns(const InputError &error, InputKey key) {
    const std::vector<InputKey> &keys = error.Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Beside its own field a refusal of that field's text needs no subject, as in the panel.
QString BesideField(const InputError &error) {
    const bool ownSubject = error.Kind() == RefusalKind::Data && error.Keys().size() == 1;
    return QString::fromStdString(ownSubject ? error.Reason(OptionNamer)
                                             : error.Message(OptionNamer));
}

QLabel *ProblemLabel(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace

PairCheckDialog::PairCheckDialog(DesignSource design, PairSource selected, QWidget *parent)
    : QDialog(parent)
    , design_(std::move(design))
    , selected_(std::move(selected))
    , r1_(new QLineEdit(this))
    , r2_(new QLineEdit(this))
    , r1Problem_(ProblemLabel(this))
    , r2Problem_(ProblemLabel(this))
    , problem_(ProblemLabel(this))
    , figures_(new QPlainTextEdit(this))
    , histogram_(new HistogramChart(this))
    , take_(new QPushButton(tr("&Take the selected pair"), this))
    , check_(new QPushButton(tr("C&heck"), this)) {
    setObjectName(QStringLiteral("pairCheck"));
    setWindowTitle(tr("Check a pair"));
    r1_->setObjectName(QStringLiteral("checkR1"));
    r2_->setObjectName(QStringLiteral("checkR2"));
    r1_->setPlaceholderText(QStringLiteral("4K7"));
    r2_->setPlaceholderText(QStringLiteral("1K5"));
    r1_->setAccessibleName(tr("R1 to check"));
    r1_->setAccessibleDescription(tr("From the output to the sense node, as \"4K7\" or \"4.7k\""));
    r2_->setAccessibleName(tr("R2 to check"));
    r2_->setAccessibleDescription(tr("From the sense node to ground, as \"1K5\" or \"1.5k\""));
    figures_->setReadOnly(true);
    figures_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    figures_->setAccessibleName(tr("Figures of the pair"));
    figures_->setAccessibleDescription(
        tr("The pair's analysis as resivo-cli forward writes it, for the conditions, "
           "tolerances and draws on screen"));
    take_->setAccessibleDescription(tr("Checks the pair of the row selected in the results"));
    check_->setAccessibleDescription(tr("Checks the pair typed"));
    check_->setDefault(true);

    auto *fields = new QGridLayout;
    auto *r1Label = new QLabel(tr("R&1:"), this);
    auto *r2Label = new QLabel(tr("R&2:"), this);
    r1Label->setBuddy(r1_);
    r2Label->setBuddy(r2_);
    fields->addWidget(r1Label, 0, 0);
    fields->addWidget(r1_, 0, 1);
    fields->addWidget(r1Problem_, 0, 2);
    fields->addWidget(r2Label, 1, 0);
    fields->addWidget(r2_, 1, 1);
    fields->addWidget(r2Problem_, 1, 2);
    fields->setColumnStretch(2, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(check_, QDialogButtonBox::ActionRole);
    buttons->addButton(take_, QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(problem_);
    layout->addWidget(figures_, 1);
    layout->addWidget(histogram_, 1);
    layout->addWidget(buttons);
    setTabOrder(r1_, r2_);
    setTabOrder(r2_, check_);
    setTabOrder(check_, take_);
    connect(check_, &QPushButton::clicked, this, &PairCheckDialog::Check);
    connect(take_, &QPushButton::clicked, this, &PairCheckDialog::TakeSelected);
    connect(r1_, &QLineEdit::returnPressed, this, &PairCheckDialog::Check);
    connect(r2_, &QLineEdit::returnPressed, this, &PairCheckDialog::Check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 620);
    ShowRecord();
}

void PairCheckDialog::TakeSelected() {
    const auto pair = selected_();
    if (!pair) {
        problem_->setText(tr("No row is selected in the results"));
        return;
    }
    r1_->setText(pair->first);
    r2_->setText(pair->second);
    Check();
}

void PairCheckDialog::Check() {
    const Design design = design_();
    const InputTexts texts =
        PairCheck::Texts(design.texts, r1_->text().toStdString(), r2_->text().toStdString(),
                         design.window, HistogramBins);
    labels_ = design.labels;
    ++generation_;
    pending_ = true;
    figures_->setPlainText(QStringLiteral("…"));
    const quint64 generation = generation_;
    worker_.Start({[this, texts, generation](const LatestWorker::Context &context) {
                       auto check = std::make_shared<const PairCheck>(
                           PairCheck::Of(texts, context.Cancelled()));
                       context.Post([this, generation, check] { Show(generation, *check); });
                   },
                   [this, generation](const QString &message) {
                       ShowFailure(generation, message);
                   }});
}

void PairCheckDialog::Show(quint64 generation, const PairCheck &check) {
    if (generation != generation_) {
        return;
    }
    pending_ = false;
    shown_ = check;
    ShowRefusals();
    ShowRecord();
    emit CheckShown();
}

void PairCheckDialog::ShowFailure(quint64 generation, const QString &message) {
    if (generation != generation_) {
        return;
    }
    pending_ = false;
    shown_ = {};
    ShowRefusals();
    problem_->setText(message);
    ShowRecord();
    emit CheckShown();
}

void PairCheckDialog::ShowRefusals() {
    QStringList r1;
    QStringList r2;
    QStringList others;
    for (const InputError &error : shown_.Refusals()) {
        const bool ofR1 = Concerns(error, InputKey::R1);
        const bool ofR2 = Concerns(error, InputKey::R2);
        if (ofR1) {
            r1 << BesideField(error);
        }
        if (ofR2) {
            r2 << BesideField(error);
        }
        if (ofR1 || ofR2) {
            continue;
        }
        const std::vector<FieldError> fields = FieldErrorsOf(error, labels_);
        if (fields.empty() || !labels_) {
            others << QString::fromStdString(error.Message(OptionNamer));
        }
        for (const FieldError &field : fields) {
            if (labels_) {
                others << QString::fromStdString(labels_(field.field)) + QStringLiteral(": ") +
                              QString::fromStdString(field.message);
            }
        }
    }
    others.removeDuplicates();
    r1Problem_->setText(r1.join(QLatin1Char('\n')));
    r2Problem_->setText(r2.join(QLatin1Char('\n')));
    problem_->setText(others.join(QLatin1Char('\n')));
    r1_->setToolTip(r1Problem_->text());
    r2_->setToolTip(r2Problem_->text());
}

void PairCheckDialog::ShowRecord() {
    figures_->setPlainText(QString::fromStdString(shown_.Written(OutputFormat::Table)));
    const auto &record = shown_.Record();
    if (!record || !record->monteCarlo || !record->monteCarlo->histogram) {
        histogram_->Clear();
        histogram_->setVisible(record && record->monteCarlo);
        return;
    }
    histogram_->setVisible(true);
    histogram_->Show(*record->monteCarlo->histogram,
                     {shown_.Plan()->window, record->analysis.worst, record->analysis.rss});
}

QString PairCheckDialog::R1Problem() const {
    return r1Problem_->text();
}

QString PairCheckDialog::R2Problem() const {
    return r2Problem_->text();
}

QString PairCheckDialog::Problem() const {
    return problem_->text();
}

QString PairCheckDialog::Figures() const {
    return figures_->toPlainText();
}

} // namespace resivo
