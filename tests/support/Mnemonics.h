#pragma once

#include "text/Translation.h"

#include <map>
#include <string>
#include <vector>

// The letters that more than one of the captions underline, each with the captions that
// share it; empty when every caption has a letter of its own.
inline std::map<std::string, std::vector<std::string>> SharedMnemonics(const std::vector<std::string>& captions)
{
    std::map<std::string, std::vector<std::string>> byLetter;
    for (const std::string& caption : captions) {
        if (const std::string letter = MnemonicLetter(caption); !letter.empty())
            byLetter[letter].push_back(caption);
    }
    std::erase_if(byLetter, [](const auto& entry) { return entry.second.size() < 2; });
    return byLetter;
}

inline std::string Describe(const std::map<std::string, std::vector<std::string>>& shared)
{
    std::string text;
    for (const auto& [letter, captions] : shared) {
        text += letter + ":";
        for (const std::string& caption : captions)
            text += " \"" + caption + "\"";
        text += "; ";
    }
    return text;
}
