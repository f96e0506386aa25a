// The field table: one row for every field, in groups that follow each other as on screen, each
// row's place in the texts its own, the ends of a range next to each other under one option,
// and the panel showing and giving back every field's text through its row.
#include "DesignerFixture.h"

#include "designer/FieldTable.h"

#include <QComboBox>
#include <QLineEdit>

#include <set>

using namespace resivo;
using designer_test::Window;

namespace {

// A text no field holds by default, different for every row.
std::string MarkerOf(const FieldRow &row) {
    return "typed " + std::string(row.key);
}

// An entry of the choice other than the default one.
int OtherChoice(const FieldRow &row) {
    const int usual = row.choice.read(DesignTexts{});
    return row.items.back().value != usual ? row.items.back().value : row.items.front().value;
}

// Every row's text or choice changed from the defaults, each to its own.
DesignTexts EveryFieldChanged() {
    DesignTexts texts;
    for (const FieldRow &row : FieldRows()) {
        if (row.kind == FieldKind::Choice) {
            row.choice.write(texts, OtherChoice(row));
        } else if (row.kind != FieldKind::Preset) {
            row.text.write(texts) = MarkerOf(row);
        }
    }
    return texts;
}

} // namespace

class TestDesignerFields : public QObject {
    Q_OBJECT

private slots:
    void everyFieldHasOneRowAndOneKey() {
        std::set<Field> fields;
        std::set<std::string_view> keys;
        for (const FieldRow &row : FieldRows()) {
            QVERIFY2(fields.insert(row.field).second, row.key.data());
            QVERIFY(!row.key.empty());
            QVERIFY2(keys.insert(row.key).second, row.key.data());
            QVERIFY2(row.label.text != nullptr && row.tip.text != nullptr, row.key.data());
            QCOMPARE(row.kind == FieldKind::Choice, !row.items.empty());
            QCOMPARE(row.kind == FieldKind::Choice, row.choice.read != nullptr);
            QCOMPARE(row.kind != FieldKind::Choice, row.text.read != nullptr);
        }
        QCOMPARE(fields.size(), FieldCount);
    }

    // The panel makes a group when its first row comes: a group's rows must stand together,
    // and the groups in their order.
    void theGroupsFollowEachOther() {
        int last = 0;
        for (const FieldRow &row : FieldRows()) {
            const int group = static_cast<int>(row.group);
            QVERIFY2(group == last || group == last + 1, row.key.data());
            last = group;
        }
        QCOMPARE(static_cast<std::size_t>(last) + 1, GroupRows().size());
        for (std::size_t at = 0; at < GroupRows().size(); ++at) {
            QCOMPARE(static_cast<std::size_t>(GroupRows()[at].group), at);
        }
    }

    // "--r1-range MIN..MAX": the lowest field gives MIN, the highest after it MAX.
    void aRangesEndsShareTheirOption() {
        const auto rows = FieldRows();
        for (std::size_t at = 0; at < rows.size(); ++at) {
            if (rows[at].part != OptionPart::Min) {
                continue;
            }
            QVERIFY(at + 1 < rows.size());
            const FieldRow &max = rows[at + 1];
            QCOMPARE(max.part, OptionPart::Max);
            QCOMPARE(QString::fromUtf8(max.option), QString::fromUtf8(rows[at].option));
            QVERIFY(max.plainOption == nullptr && rows[at].plainOption == nullptr);
        }
    }

    // A leg's range limits each of its parts, not the leg: two 1M in series are 2M; the window's
    // tooltips say so, in the language shown, for both legs.
    void theLegRangesSayTheyLimitEachPart() {
        Window window;
        for (const Field field : {Field::R1Min, Field::R1Max, Field::R2Min, Field::R2Max}) {
            const QString tip = window->Inputs().FieldWidget(field)->toolTip();
            QVERIFY2(tip.contains(QStringLiteral("each part")), qPrintable(tip));
        }
    }

    // No two rows keep their text or choice in the same place.
    void eachRowHasAPlaceOfItsOwn() {
        const DesignTexts defaults;
        for (const FieldRow &changed : FieldRows()) {
            DesignTexts texts;
            if (changed.kind == FieldKind::Choice) {
                changed.choice.write(texts, OtherChoice(changed));
            } else {
                changed.text.write(texts) = MarkerOf(changed);
            }
            QVERIFY2(!(texts == defaults), changed.key.data());
            for (const FieldRow &other : FieldRows()) {
                if (other.field == changed.field) {
                    continue;
                }
                const bool same = other.kind == FieldKind::Choice
                                      ? other.choice.read(texts) == other.choice.read(defaults)
                                      : other.text.read(texts) == other.text.read(defaults);
                QVERIFY2(same,
                         (std::string(changed.key) + " moved " + std::string(other.key)).c_str());
            }
        }
    }

    // Each field's widget shows its own row's text, and the panel gives back what it shows.
    void thePanelShowsAndGivesBackEveryField() {
        Window window;
        const DesignTexts texts = EveryFieldChanged();
        window->Inputs().SetTexts(texts);
        for (const FieldRow &row : FieldRows()) {
            QWidget *widget = window->Inputs().FieldWidget(row.field);
            if (row.kind == FieldKind::Choice) {
                auto *combo = qobject_cast<QComboBox *>(widget);
                QVERIFY2(combo != nullptr, row.key.data());
                QCOMPARE(combo->currentData().toInt(), OtherChoice(row));
            } else if (row.kind != FieldKind::Preset) {
                auto *edit = qobject_cast<QLineEdit *>(widget);
                QVERIFY2(edit != nullptr, row.key.data());
                QCOMPARE(edit->text().toStdString(), MarkerOf(row));
            }
        }
        QVERIFY(window->Inputs().Texts() == texts);
    }
};

QTEST_MAIN(TestDesignerFields)
#include "tst_designer_fields.moc"
