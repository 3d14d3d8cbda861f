#pragma once
// A format template with only its name, and its colour when one is given.
#include "editor/FormatTemplates.h"

#include <optional>
#include <string>

inline FormatTemplate NamedTemplate(const std::string& name, std::optional<int> bgr = {}) {
    FormatTemplate t;
    t.name = name;
    t.color = bgr;
    return t;
}
