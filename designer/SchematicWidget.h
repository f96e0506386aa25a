#pragma once

#include "design/DesignTypes.h"

#include <QWidget>

namespace resivo {

// The divider of the chosen topology as a small schematic: which resistor is R1 and which R2,
// which one the reference sits across, and where the pin current flows.
class SchematicWidget : public QWidget {
    Q_OBJECT
public:
    explicit SchematicWidget(QWidget *parent = nullptr);

    void SetTopology(Topology topology);
    Topology ShownTopology() const { return topology_; }
    // The selected design's resistors as RKM texts ("4K7", "10K||10K") beside R1 and R2; empty
    // texts when no design is selected.
    void SetValues(const QString &r1, const QString &r2);
    QString ShownR1() const { return r1_; }
    QString ShownR2() const { return r2_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateDescription();

    Topology topology_ = Topology::Feedback;
    QString r1_;
    QString r2_;
};

} // namespace resivo
