#include "designer/WindowReport.h"

#include "designer/DesignerWindow.h"
#include "designer/FieldTable.h"
#include "designer/HistogramChart.h"
#include "designer/InputsPanel.h"
#include "designer/RangeChart.h"
#include "designer/ScatterChart.h"
#include "designer/SchematicWidget.h"
#include "designer/SelectedPanel.h"

#include <QCoreApplication>
#include <QPainter>

namespace resivo {

namespace {

// Pictures are drawn at twice their size on screen, so they stay sharp on paper.
constexpr qreal PictureScale = 2;

// A plot on paper has a size of its own: on screen it may be squeezed, or on a tab not shown.
constexpr QSize PlotSize(640, 400);

// The widget drawn at `size` (its own when empty), and given its own size back.
QImage Picture(QWidget &widget, QSize size = {}) {
    const QSize shown = widget.size();
    if (size.isEmpty()) {
        size = shown.expandedTo(widget.sizeHint());
    }
    widget.resize(size);
    QImage image(size * PictureScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PictureScale);
    image.fill(widget.palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        widget.render(&painter, {}, QRect(QPoint(0, 0), size));
    }
    widget.resize(shown);
    return image;
}

QString Translated(const FieldWords &words) {
    return QCoreApplication::translate(FieldTextContext, words.text, words.disambiguation);
}

// A field's text as typed, or its choice's words.
QString TextOf(const FieldRow &row, const DesignTexts &texts) {
    if (row.kind != FieldKind::Choice) {
        return QString::fromStdString(row.text.read(texts));
    }
    const int value = row.choice.read(texts);
    for (const ChoiceItem &item : row.items) {
        if (item.value == value) {
            return item.words.text != nullptr
                       ? Translated(item.words)
                       : QString::fromUtf8(item.key.data(), qsizetype(item.key.size()));
        }
    }
    return {};
}

std::vector<ReportContents::Row> Inputs(const InputsPanel &panel) {
    const DesignTexts texts = panel.Texts();
    std::vector<ReportContents::Row> rows;
    for (const FieldRow &row : FieldRows()) {
        // a field the panel hides for the modes chosen is no input of the design
        const QWidget *control = panel.FieldWidget(row.field);
        if (control == nullptr || !control->isVisibleTo(&panel)) {
            continue;
        }
        const QString text = TextOf(row, texts);
        if (!text.trimmed().isEmpty()) {
            rows.emplace_back(panel.Label(row.field), text);
        }
    }
    return rows;
}

} // namespace

ReportContents ReportContentsOf(const DesignerWindow &window) {
    ReportContents contents;
    contents.title = DesignerWindow::tr("Resivo Designer report");
    contents.figuresTitle = DesignerWindow::tr("Figures");
    contents.inputsTitle = DesignerWindow::tr("Inputs");
    contents.commandTitle = DesignerWindow::tr("The resivo-cli command");
    const SelectedPanel &selected = window.Selected();
    contents.pair = selected.FigureText(SelectedPanel::Pair);
    for (int figure = 0; figure < SelectedPanel::FigureCount; ++figure) {
        const auto which = static_cast<SelectedPanel::Figure>(figure);
        contents.figures.emplace_back(SelectedPanel::FigureName(which), selected.FigureText(which));
    }
    contents.inputs = Inputs(window.Inputs());
    contents.command = window.CommandText();
    contents.pictures = {
        {DesignerWindow::tr("Schematic"), Picture(window.Inputs().Schematic())},
        {DesignerWindow::tr("Ranges"), Picture(selected.Ranges(), PlotSize)},
        {DesignerWindow::tr("Candidates"), Picture(selected.Scatter(), PlotSize)},
        {DesignerWindow::tr("Histogram"), Picture(selected.Histogram(), PlotSize)},
    };
    return contents;
}

} // namespace resivo
