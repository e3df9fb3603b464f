#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin::test {

// A test-case name from readable text: letters and digits kept, every other run of characters
// one '_', then the case's index so names stay unique. CTest then lists what a case checks.
inline std::string caseName(std::string_view text, std::size_t index)
{
    std::string name;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) name += c;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    if (name.empty()) name = "empty";
    return name + '_' + std::to_string(index);
}

} // namespace tavrin::test
