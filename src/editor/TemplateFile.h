#pragma once
// The template table's file "intern\formatvorlage.xml": XML in UTF-8, one element per record,
// one attribute per field that has a value (a null field has none), so every field of every
// record survives a save and a load.
#include "FormatTemplates.h"

#include <cstddef>
#include <string>
#include <vector>

namespace TemplateFile {

// Far above any real table; a larger file is damaged and gives an empty table.
constexpr std::size_t SizeLimit = 16 * 1024 * 1024;

// The records of the file; empty when it is missing, unreadable or too large. Damaged XML
// gives the records read completely before the damage; a value that does not parse is null.
std::vector<FormatTemplate> Load(const std::string& path);
// Replaces the file atomically (missing folders are made); false when that failed.
bool Save(const std::string& path, const std::vector<FormatTemplate>& records);

std::string ToXml(const std::vector<FormatTemplate>& records);
// damaged (when given) is set when the XML is not well-formed or not a table of ours.
std::vector<FormatTemplate> FromXml(const std::string& bytes, bool* damaged = nullptr);

} // namespace TemplateFile
