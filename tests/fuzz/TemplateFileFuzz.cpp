// libFuzzer target: the template table "intern\formatvorlage.xml". Every record read must write
// and read back unchanged, and the table must take the records.
#include "editor/FormatTemplates.h"
#include "editor/TemplateFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool damaged = false;
    const auto records = TemplateFile::FromXml(bytes, &damaged);
    bool backDamaged = false;
    const auto back = TemplateFile::FromXml(TemplateFile::ToXml(records), &backDamaged);
    if (backDamaged || back != records)
        __builtin_trap();
    FormatTemplates table;
    table.Replace(records);
    for (int row = 0; row < table.Count(); ++row) {
        if (!table.MoveTo(row))
            __builtin_trap();
        for (int field = 0; field < FormatTemplates::FieldCount; ++field)
            (void)FormatTemplates::Text(table.Record(row), field);
    }
    return 0;
}
