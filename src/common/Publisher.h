#pragma once
// Who publishes the program and how to reach them: the title banner and the foot of printed
// pages both show PublisherLine.
#include <string>
#include <string_view>

constexpr std::string_view PublisherName = "Q.K. Lernsoftware";
constexpr std::string_view PublisherContact = "kontakt@qk-lernsoftware.example";

inline std::string PublisherLine() {
    std::string line(PublisherName);
    line += "  \x95  ";
    line += PublisherContact;
    return line;
}
