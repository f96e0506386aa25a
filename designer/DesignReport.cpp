/*
 * Turns a report's contents into an HTML page or an A4 PDF and writes it to disk. Both formats
 * come from one HTML builder, which asks a callback for the address of each picture: the HTML file
 * embeds its pictures as data URLs and so stands alone, while the PDF refers to resources
 * registered in a text document. Both savers write through QSaveFile, so an existing file is
 * replaced only on commit and survives a failed save. A save returns no value on success,
 * otherwise a message that begins with the file name.
 */
#include "designer/DesignReport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <functional>

namespace resivo {

namespace {

// Resolution of the PDF's page; pictures are laid out at their size in points.
constexpr int PdfResolution = 300;

// Double quotes are escaped as well as <, > and &, so the result also fits inside a quoted
// attribute such as a picture's alt.
QString Escaped(const QString &text) {
    return text.toHtmlEscaped();
}

QString Table(const std::vector<ReportContents::Row> &rows) {
    QString html = QStringLiteral("<table>\n");
    for (const auto &[caption, text] : rows) {
        // One arg() call substitutes both texts in a single pass, so a caption holding "%2" stays
        // as it is; chained calls would put the second text into it.
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n")
                    .arg(Escaped(caption), Escaped(text));
    }
    return html + QStringLiteral("</table>\n");
}

QString PngData(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString Failed(const QString &fileName, const QString &why) {
    return fileName + QStringLiteral(": ") + why;
}

const QString Style = QStringLiteral(
    "body { font-family: sans-serif; }\n"
    "th { text-align: left; padding-right: 1em; font-weight: normal; color: #444; }\n"
    ".command { font-family: monospace; }\n");

// The HTML, each picture named by `source` (its index to its address).
QString HtmlWith(const ReportContents &contents,
                 const std::function<QString(std::size_t)> &source) {
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n<style>\n%2</style></head><body>\n")
                       .arg(Escaped(contents.title), Style);
    html += QStringLiteral("<h1>%1</h1>\n<h2>%2</h2>\n")
                .arg(Escaped(contents.title), Escaped(contents.pair));
    html += QStringLiteral("<h3>%1</h3>\n").arg(Escaped(contents.figuresTitle));
    html += Table(contents.figures);
    html += QStringLiteral("<h3>%1</h3>\n").arg(Escaped(contents.inputsTitle));
    html += Table(contents.inputs);
    // a paragraph, not <pre>: a long command wraps at its spaces on paper as on screen
    html += QStringLiteral("<h3>%1</h3>\n<p class=\"command\">%2</p>\n")
                .arg(Escaped(contents.commandTitle), Escaped(contents.command));
    for (std::size_t index = 0; index < contents.pictures.size(); ++index) {
        const auto &[caption, image] = contents.pictures[index];
        // The size is in device-independent pixels: an image 1200 pixels wide with a ratio of 2 is
        // shown 600 wide and keeps its finer detail.
        html += QStringLiteral("<h3>%1</h3>\n<p><img src=\"%2\" width=\"%3\" height=\"%4\" "
                               "alt=\"%1\"></p>\n")
                    .arg(Escaped(caption), source(index))
                    .arg(image.width() / image.devicePixelRatio())
                    .arg(image.height() / image.devicePixelRatio());
    }
    return html + QStringLiteral("</body></html>\n");
}

} // namespace

QString DesignReport::Html(const ReportContents &contents) {
    return HtmlWith(contents, [&contents](std::size_t index) {
        return PngData(contents.pictures[index].second);
    });
}

std::optional<QString> DesignReport::SaveHtml(const ReportContents &contents,
                                              const QString &fileName) {
    // UTF-8 matches the charset the page declares in its head.
    const QByteArray text = Html(contents).toUtf8();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failed(fileName, file.errorString());
    }
    // A failed write gives -1 and a partial one fewer bytes, so comparing with the size catches
    // both.
    if (file.write(text) != text.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Failed(fileName, why);
    }
    if (!file.commit()) {
        return Failed(fileName, file.errorString());
    }
    return std::nullopt;
}

std::optional<QString> DesignReport::SavePdf(const ReportContents &contents,
                                             const QString &fileName) {
    QTextDocument document;
    // The document takes its pictures as resources under names of its own.
    const auto name = [](std::size_t index) {
        // Names both the resource and the img address, so picture 0 is report-picture-0.png in
        // each; if they differed, the picture would not be found.
        return QStringLiteral("report-picture-%1.png").arg(index);
    };
    for (std::size_t index = 0; index < contents.pictures.size(); ++index) {
        document.addResource(QTextDocument::ImageResource, QUrl(name(index)),
                             contents.pictures[index].second);
    }
    document.setHtml(HtmlWith(contents, name));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failed(fileName, file.errorString());
    }
    {
        // The writer lives in its own block so that it is gone before the file it writes to is
        // checked and committed.
        QPdfWriter writer(&file);
        writer.setTitle(contents.title);
        writer.setCreator(QStringLiteral("Resivo Designer"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(PdfResolution);
        document.print(&writer);
    }
    // print() returns nothing, so a failed write shows only in the file's error state.
    if (file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Failed(fileName, why);
    }
    if (!file.commit()) {
        return Failed(fileName, file.errorString());
    }
    return std::nullopt;
}

std::optional<QString> DesignReport::Save(const ReportContents &contents, const QString &fileName) {
    // Only the last suffix counts, in any case: "a.v2.PDF" becomes a PDF, while "a.pdf.html" and a
    // name without a suffix become HTML.
    const bool pdf =
        QFileInfo(fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    return pdf ? SavePdf(contents, fileName) : SaveHtml(contents, fileName);
}

} // namespace resivo
