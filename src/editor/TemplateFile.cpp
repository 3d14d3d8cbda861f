/*
 * Reads and writes format templates as a small XML file. ToXml writes a root element with one
 * record element per template, each non-null field as an attribute converted from Windows-1252.
 * FromXml reads records back and keeps what parsed before any damage. Load and Save wrap these in
 * a size-limited read and an atomic write, creating the folder first. Control characters go
 * through Encoded and Decoded so they survive XML.
 */
#include "TemplateFile.h"

#include "CodePage.h"
#include "FileLayer.h"
#include "ProgramPaths.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// FromXml matches these names exactly.
constexpr char kRoot[] = "formatvorlagen";
constexpr char kRecord[] = "vorlage";

// XML cannot hold control characters other than tab and line ends; they travel as private-use
// characters, which Windows-1252 text never contains.
constexpr char16_t kControlBase = 0xE000;

// Character 0x01 becomes U+E001; tab, line feed and carriage return stay as they are.
QString Encoded(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = QChar(static_cast<char16_t>(kControlBase + c.unicode()));
    return out;
}

// Reverses Encoded: U+E000 to U+E01F become 0x00 to 0x1F, and other characters pass unchanged.
QString Decoded(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= kControlBase && c.unicode() < kControlBase + 0x20)
            c = QChar(static_cast<char16_t>(c.unicode() - kControlBase));
    return out;
}

} // namespace

namespace TemplateFile {

std::string ToXml(const std::vector<FormatTemplate>& records) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    // The version attribute is written but FromXml does not read it.
    xml.writeAttribute("version", "1");
    for (const FormatTemplate& record : records) {
        xml.writeStartElement(kRecord);
        // Null fields are left out, so reading the file back leaves them null.
        for (int field = 0; field < FormatTemplates::FieldCount; ++field)
            if (!FormatTemplates::IsNull(record, field))
                xml.writeAttribute(FormatTemplates::FieldName(field),
                                   Encoded(FromWindows1252(FormatTemplates::Text(record, field))));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

std::vector<FormatTemplate> FromXml(const std::string& bytes, bool* damaged) {
    std::vector<FormatTemplate> records;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    // depth counts open elements, with the root at 1 and records at 2. Deeper elements and records
    // under a root of another name are ignored.
    int depth = 0;
    bool inRoot = false, sawRoot = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                // A top element with another name turns inRoot off. sawRoot stays false unless a
                // root with the right name appears.
                inRoot = xml.name() == QLatin1String(kRoot);
                sawRoot = sawRoot || inRoot;
                continue;
            }
            if (depth != 2 || !inRoot || xml.name() != QLatin1String(kRecord))
                continue;
            FormatTemplate record;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const int field =
                    FormatTemplates::FieldNumber(attribute.name().toString().toStdString());
                // A value that does not parse leaves its field null.
                if (field >= 0 &&
                    !FormatTemplates::SetText(record, field,
                                              ToWindows1252(Decoded(attribute.value().toString()))))
                    FormatTemplates::SetText(record, field, "");
            }
            // Kept only when its end tag is read: a cut-off file gives what came before.
            xml.readNext();
            // Child elements of a record are skipped until the record's own end tag.
            while (!xml.atEnd() && !xml.hasError() && !xml.isEndElement()) {
                if (xml.isStartElement())
                    xml.skipCurrentElement();
                xml.readNext();
            }
            // The record's end tag was consumed in the inner loop, so depth is lowered here rather
            // than in the EndElement branch.
            --depth;
            if (!xml.hasError() && xml.isEndElement())
                records.push_back(std::move(record));
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (damaged)
        *damaged = xml.hasError() || !sawRoot;
    return records;
}

std::vector<FormatTemplate> Load(const std::string& path) {
    const auto bytes = ReadSmallFile(path, SizeLimit);
    // When ReadSmallFile yields nothing, the result is an empty list, the same as a file with no
    // records.
    return bytes ? FromXml(*bytes) : std::vector<FormatTemplate>{};
}

bool Save(const std::string& path, const std::vector<FormatTemplate>& records) {
    // The parent folder is created first; the result is whatever WriteFileAtomic reports.
    CreateFolders(ParentFolder(path));
    return WriteFileAtomic(path, ToXml(records));
}

} // namespace TemplateFile
