#include "export/XmlWriter.h"

#include "export/ExportTable.h"
#include "export/ExportText.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

namespace vinta {
namespace {

QString XmlText(const std::string& text)
{
    return QString::fromStdString(MarkupSafeText(text));
}

} // namespace

std::string FormatXmlDocument(const TExportTable& table)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("table"));
    xml.writeStartElement(QStringLiteral("columns"));
    for (const TExportColumn& column : table.columns) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("type"),
                           column.amount ? QStringLiteral("amount") : QStringLiteral("text"));
        xml.writeCharacters(XmlText(column.caption));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("rows"));
    for (const auto& row : table.rows) {
        xml.writeStartElement(QStringLiteral("row"));
        for (std::size_t c = 0; c < row.size(); ++c) {
            xml.writeStartElement(QStringLiteral("cell"));
            if (c < table.columns.size() && table.columns[c].amount)
                xml.writeAttribute(QStringLiteral("value"),
                                   QString::fromStdString(row[c].amount.ToExactText()));
            xml.writeCharacters(XmlText(row[c].text));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace vinta
