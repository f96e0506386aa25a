#include "designer/SchematicWidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace resivo {

namespace {

// The drawing's own coordinates; it is scaled to the widget, so it stays sharp at any scale.
constexpr qreal Width = 220;
constexpr qreal Height = 150;
constexpr qreal Rail = 60;     // x of the divider
constexpr qreal Top = 14;      // the output
constexpr qreal Node = 75;     // the sense node
constexpr qreal Bottom = 136;  // ground
constexpr qreal BodyHalf = 18; // half the length of a resistor's body
constexpr qreal BodyWidth = 12;

// The name beside the body, and the chosen value under it where a design is selected; the
// value's font shrinks until it fits the room left of the rail ("150R+4K7" is the longest).
void Resistor(QPainter &painter, qreal top, qreal bottom, const QString &name,
              const QString &value) {
    const qreal middle = (top + bottom) / 2;
    painter.drawLine(QPointF(Rail, top), QPointF(Rail, middle - BodyHalf));
    painter.drawRect(QRectF(Rail - BodyWidth / 2, middle - BodyHalf, BodyWidth, 2 * BodyHalf));
    painter.drawLine(QPointF(Rail, middle + BodyHalf), QPointF(Rail, bottom));
    const QRectF room(0, middle - 10, Rail - BodyWidth, 20);
    if (value.isEmpty()) {
        painter.drawText(room, Qt::AlignCenter, name);
        return;
    }
    painter.drawText(room.translated(0, -6), Qt::AlignCenter, name);
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    for (qreal size = font.pointSizeF(); size > 4; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font).horizontalAdvance(value) <= room.width() - 2) {
            break;
        }
    }
    painter.setFont(font);
    painter.drawText(room.translated(0, 7), Qt::AlignCenter, value);
    painter.restore();
}

void Arrow(QPainter &painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    const qreal direction = to.x() > from.x() ? -1 : 1;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to + QPointF(6 * direction, -4));
    head.lineTo(to + QPointF(6 * direction, 4));
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

// A bracket beside the resistor the reference sits across.
void Reference(QPainter &painter, qreal top, qreal bottom) {
    const qreal x = Rail + 22;
    painter.drawLine(QPointF(x - 4, top + 4), QPointF(x, top + 4));
    painter.drawLine(QPointF(x, top + 4), QPointF(x, bottom - 4));
    painter.drawLine(QPointF(x - 4, bottom - 4), QPointF(x, bottom - 4));
    painter.drawText(QRectF(x + 2, (top + bottom) / 2 - 10, 50, 20),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vref"));
}

} // namespace

SchematicWidget::SchematicWidget(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("schematic"));
    setMinimumSize(static_cast<int>(Width * 0.8), static_cast<int>(Height * 0.8));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    UpdateDescription();
}

void SchematicWidget::SetTopology(Topology topology) {
    topology_ = topology;
    UpdateDescription();
    update();
}

void SchematicWidget::SetValues(const QString &r1, const QString &r2) {
    r1_ = r1;
    r2_ = r2;
    UpdateDescription();
    update();
}

QSize SchematicWidget::sizeHint() const {
    return {static_cast<int>(Width), static_cast<int>(Height)};
}

void SchematicWidget::UpdateDescription() {
    setAccessibleName(tr("Schematic"));
    switch (topology_) {
    case Topology::Feedback:
        setAccessibleDescription(
            tr("R1 from the output to the sense node, R2 from the node to ground; the "
               "reference lies across R2 and the pin current flows from the node into the pin"));
        break;
    case Topology::Adjust:
        setAccessibleDescription(
            tr("R1 from the output to the adjust node, R2 from the node to ground; the "
               "reference lies across R1 and the pin current flows from the pin into the node"));
        break;
    case Topology::Divider:
        setAccessibleDescription(
            tr("R1 from the input voltage to the junction, R2 from the junction to ground; the "
               "output is the junction, and the load current flows from it into the load"));
        break;
    }
    if (!r1_.isEmpty() || !r2_.isEmpty()) {
        setAccessibleDescription(accessibleDescription() +
                                 tr("; the selected design: R1 %1, R2 %2").arg(r1_, r2_));
    }
    setToolTip(accessibleDescription());
}

void SchematicWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = std::min(width() / Width, height() / Height);
    painter.translate((width() - Width * scale) / 2, (height() - Height * scale) / 2);
    painter.scale(scale, scale);
    QPen pen(palette().color(QPalette::WindowText), 1.4);
    painter.setPen(pen);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);

    const bool plain = topology_ == Topology::Divider;
    painter.drawText(QRectF(Rail + 8, Top - 10, 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     plain ? QStringLiteral("Vin") : QStringLiteral("Vout"));
    painter.drawEllipse(QPointF(Rail, Top), 2.5, 2.5);
    Resistor(painter, Top, Node, QStringLiteral("R1"), r1_);
    Resistor(painter, Node, Bottom, QStringLiteral("R2"), r2_);
    painter.drawEllipse(QPointF(Rail, Node), 2.5, 2.5);
    // ground
    painter.drawLine(QPointF(Rail - 10, Bottom), QPointF(Rail + 10, Bottom));
    painter.drawLine(QPointF(Rail - 6, Bottom + 4), QPointF(Rail + 6, Bottom + 4));
    painter.drawLine(QPointF(Rail - 2, Bottom + 8), QPointF(Rail + 2, Bottom + 8));

    // the pin the node feeds, or the plain divider's load at its output
    const bool feedback = topology_ == Topology::Feedback;
    const qreal pinX = plain ? Width - 40 : Width - 30;
    const qreal pinWidth = plain ? 36 : 26;
    painter.drawLine(QPointF(Rail, Node), QPointF(pinX, Node));
    painter.drawRect(QRectF(pinX, Node - 10, pinWidth, 20));
    const QString pinName = plain      ? QStringLiteral("Load")
                            : feedback ? QStringLiteral("FB")
                                       : QStringLiteral("ADJ");
    painter.drawText(QRectF(pinX, Node - 10, pinWidth, 20), Qt::AlignCenter, pinName);
    if (plain) {
        painter.drawText(QRectF(Rail + 8, Node + 2, 50, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Vout"));
    }
    const qreal arrowY = Node - 16;
    const QPointF nodeSide(Rail + 60, arrowY);
    const QPointF pinSide(pinX - 6, arrowY);
    QPen current(palette().color(QPalette::Highlight), 1.4);
    painter.setPen(current);
    const bool intoPin = feedback || plain;
    Arrow(painter, intoPin ? nodeSide : pinSide, intoPin ? pinSide : nodeSide);
    painter.drawText(QRectF(Rail + 60, arrowY - 20, pinX - Rail - 60, 16), Qt::AlignCenter,
                     plain ? QStringLiteral("Iload") : QStringLiteral("Ipin"));
    painter.setPen(pen);
    if (feedback) {
        Reference(painter, Node, Bottom);
    } else if (!plain) {
        Reference(painter, Top, Node);
    }
}

} // namespace resivo
