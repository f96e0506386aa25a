// Seeded random use of the designer window: typing and pasting into any field, choices,
// long yield searches and Stop, sorting, selecting rows, copying, resizing, and closing during
// a search. After every action it checks what a user relies on. A failure names its seed and
// action; RESIVO_RANDOM_SEED replays one seed, RESIVO_RANDOM_ACTIONS sets how many actions.
#include "DesignerFixture.h"

#include "designer/ResultsModel.h"
#include "designer/ResultsTable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <random>

using namespace resivo;

namespace {

constexpr int DefaultActions = 150;

enum class Action { Type, Paste, Choose, Long, Stop, Sort, Select, Copy, Resize, Wait, Close };

struct Weighted {
    Action action;
    const char *name;
    int weight;
};

constexpr std::array<Weighted, 11> Actions{{
    {Action::Type, "type", 20},
    {Action::Paste, "paste", 5},
    {Action::Choose, "choose", 10},
    {Action::Long, "long search", 3},
    {Action::Stop, "stop", 4},
    {Action::Sort, "sort", 4},
    {Action::Select, "select", 6},
    {Action::Copy, "copy", 3},
    {Action::Resize, "resize", 2},
    {Action::Wait, "wait", 8},
    {Action::Close, "close", 1},
}};

int EnvironmentNumber(const char *name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class TestDesignerRandomUse : public QObject {
    Q_OBJECT

private:
    std::mt19937 random_;
    std::unique_ptr<designer_test::Window> window_;

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    QString RandomText(bool pasted) {
        static const QString typed = QStringLiteral("0123456789.%kKmMuR VA-e.. ");
        static const QString extra = QStringLiteral("\n\tµΩ精\u2028'\"");
        const QString alphabet = pasted ? typed + extra : typed;
        QString text;
        const int length = 1 + Below(pasted ? 40 : 6);
        for (int i = 0; i < length; ++i) {
            text += alphabet.at(Below(static_cast<int>(alphabet.size())));
        }
        return text;
    }

    DesignerWindow &Window() { return **window_; }

    void Act(Action action) {
        InputsPanel &inputs = Window().Inputs();
        const auto controls = inputs.Controls();
        QWidget *control =
            controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
        switch (action) {
        case Action::Type:
        case Action::Paste:
            if (auto *edit = qobject_cast<QLineEdit *>(control); edit && edit->isEnabled()) {
                if (Below(2) == 0) {
                    edit->clear();
                }
                if (action == Action::Type) {
                    QTest::keyClicks(edit, RandomText(false));
                } else {
                    edit->insert(RandomText(true));
                }
            }
            break;
        case Action::Choose:
            if (auto *combo = qobject_cast<QComboBox *>(control)) {
                combo->setCurrentIndex(Below(combo->count()));
            }
            break;
        case Action::Long:
            inputs.SetTexts(designer_test::LongYieldSearch());
            break;
        case Action::Stop:
            if (Window().StopButton().isVisible()) {
                QTest::mouseClick(&Window().StopButton(), Qt::LeftButton);
            }
            break;
        case Action::Sort:
            Window().Table().sortByColumn(Below(ResultsModel::ColumnCount),
                                          Below(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
            break;
        case Action::Select:
            if (Window().Model().rowCount() > 0) {
                Window().Table().selectRow(Below(Window().Model().rowCount()));
            }
            break;
        case Action::Copy:
            (void)Window().ExportText(DesignerWindow::ExportFormat::Csv,
                                      Window().Table().SelectedRows());
            (void)Window().CommandText();
            break;
        case Action::Resize:
            Window().resize(600 + Below(900), 400 + Below(600));
            break;
        case Action::Wait:
            QTest::qWait(Below(300));
            break;
        case Action::Close:
            Window().close();
            window_ = std::make_unique<designer_test::Window>();
            break;
        }
        QTest::qWait(1);
    }

    // What holds after any action.
    QString Fault() {
        DesignerWindow &window = Window();
        InputsPanel &inputs = window.Inputs();
        for (std::size_t at = 0; at < FieldCount; ++at) {
            const auto field = static_cast<Field>(at);
            if (inputs.Refused(field) && inputs.FieldWidget(field)->toolTip().isEmpty()) {
                return QStringLiteral("a refused field without its message");
            }
        }
        if (window.Table().model()->rowCount() != window.Model().rowCount()) {
            return QStringLiteral("the table and its model disagree");
        }
        if (window.ShownGeneration() > window.Generation()) {
            return QStringLiteral("records of inputs never searched");
        }
        if (window.Searching() && window.ShownGeneration() == window.Generation()) {
            return QStringLiteral("searching the inputs already shown");
        }
        return {};
    }

private slots:
    void randomUse() {
        const int seed = EnvironmentNumber("RESIVO_RANDOM_SEED", 20261224);
        const int actions = EnvironmentNumber("RESIVO_RANDOM_ACTIONS", DefaultActions);
        random_.seed(static_cast<unsigned>(seed));
        window_ = std::make_unique<designer_test::Window>();
        int total = 0;
        for (const Weighted &weighted : Actions) {
            total += weighted.weight;
        }
        for (int step = 0; step < actions; ++step) {
            int pick = Below(total);
            const Weighted *chosen = &Actions.front();
            for (const Weighted &weighted : Actions) {
                if (pick < weighted.weight) {
                    chosen = &weighted;
                    break;
                }
                pick -= weighted.weight;
            }
            Act(chosen->action);
            const QString fault = Fault();
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, action %2 (%3): %4")
                                                     .arg(seed)
                                                     .arg(step)
                                                     .arg(QLatin1String(chosen->name), fault)));
        }
        // Whatever the last action left, valid inputs end in their own records.
        Window().Inputs().SetTexts(DesignTexts{});
        QVERIFY(window_->WaitForResults(Window().Generation()));
        QVERIFY(!Window().Model().Stale());
        window_.reset();
    }
};

QTEST_MAIN(TestDesignerRandomUse)
#include "tst_designer_random_use.moc"
