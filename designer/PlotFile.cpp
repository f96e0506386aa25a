#include "designer/PlotFile.h"

#include "designer/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace resivo {

namespace {

// The drawing made in memory first, so a file that cannot be written whole keeps its old bytes.
bool Svg(QWidget &plot, QBuffer &out) {
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setSize(plot.size());
    generator.setViewBox(QRect(QPoint(0, 0), plot.size()));
    generator.setTitle(plot.accessibleName());
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    plot.render(&painter);
    return painter.end();
}

} // namespace

bool PlotFile::Save(QWidget &plot, const QString &fileName) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const bool svg =
        QFileInfo(fileName).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    const bool drawn = svg ? Svg(plot, out) : plot.grab().save(&out, "PNG");
    out.close();
    return drawn && !WriteWhole(fileName, bytes);
}

} // namespace resivo
