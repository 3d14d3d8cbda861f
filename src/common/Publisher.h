#pragma once
// Who publishes the program and how to reach them; shown on the title line.
#include <string_view>

constexpr std::string_view PublisherName = "Q.K. Lernsoftware";
constexpr std::string_view PublisherContact = "kontakt@qk-lernsoftware.example";
