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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateDescription();

    Topology topology_ = Topology::Feedback;
};

} // namespace resivo
