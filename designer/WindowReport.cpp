#include "designer/WindowReport.h"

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

// The window's texts, in its own translation context.
QString WindowText(const char *text) {
    return QCoreApplication::translate("resivo::DesignerWindow", text);
}

} // namespace

ReportContents ReportContentsOf(const InputsPanel &inputs, const SelectedPanel &selected,
                                const QString &command) {
    ReportContents contents;
    contents.title =
        WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Resivo Designer report"));
    contents.figuresTitle = WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Figures"));
    contents.inputsTitle = WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Inputs"));
    contents.commandTitle =
        WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "The resivo-cli command"));
    contents.pair = selected.FigureText(SelectedPanel::Pair);
    for (int figure = 0; figure < SelectedPanel::FigureCount; ++figure) {
        const auto which = static_cast<SelectedPanel::Figure>(figure);
        contents.figures.emplace_back(SelectedPanel::FigureName(which), selected.FigureText(which));
    }
    contents.inputs = Inputs(inputs);
    contents.command = command;
    contents.pictures = {
        {WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Schematic")),
         Picture(inputs.Schematic())},
        {WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Ranges")),
         Picture(selected.Ranges(), PlotSize)},
        {WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Candidates")),
         Picture(selected.Scatter(), PlotSize)},
        {WindowText(QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Histogram")),
         Picture(selected.Histogram(), PlotSize)},
    };
    return contents;
}

} // namespace resivo
