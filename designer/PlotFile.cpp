#include "designer/PlotFile.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace resivo {

bool PlotFile::Save(QWidget &plot, const QString &fileName) {
    if (QFileInfo(fileName).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator generator;
        generator.setFileName(fileName);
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
    return plot.grab().save(fileName, "PNG");
}

} // namespace resivo
