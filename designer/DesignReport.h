#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace resivo {

// A printable report of the selected design: its inputs, its figures, the schematic and the
// plots as pictures, and the resivo-cli command that searches it; as a self-contained HTML file
// (its pictures embedded as data: addresses) or as PDF laid out from the same HTML.
struct ReportContents {
    using Row = std::pair<QString, QString>; // a caption and its text
    QString title;
    QString pair; // the design reported, "4K7, 1K5"
    // The headings, in the window's language.
    QString figuresTitle;
    QString inputsTitle;
    QString commandTitle;
    std::vector<Row> figures;
    std::vector<Row> inputs;
    QString command;
    std::vector<std::pair<QString, QImage>> pictures; // each with its caption
};

class DesignReport {
public:
    // The HTML with every picture embedded as a data: address.
    static QString Html(const ReportContents &contents);

    // Written atomically: nothing when done, otherwise the message naming the file and why.
    static std::optional<QString> SaveHtml(const ReportContents &contents, const QString &fileName);
    static std::optional<QString> SavePdf(const ReportContents &contents, const QString &fileName);
    // By the name's suffix: ".pdf" is PDF, anything else HTML.
    static std::optional<QString> Save(const ReportContents &contents, const QString &fileName);
};

} // namespace resivo
