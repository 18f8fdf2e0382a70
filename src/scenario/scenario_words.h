#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace orbyx {

enum class WordStatus { Word, TooLong, End, ReadError };

// Longest word a scenario file may hold, in bytes.
inline constexpr std::size_t maxWordLength = 255;

// The C library's white space in the "C" locale.
inline bool isCSpace(int c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a text stream into whitespace-separated words and counts the lines they are on.
class WordReader {
public:
    explicit WordReader(std::FILE* file) : file_(file) {}

    // Reads the next word into word. A word longer than maxWordLength ends the reading with
    // TooLong, its first bytes in word: memory stays bounded whatever the file holds.
    WordStatus next(std::string& word);
    // Line of the word last read (0 before the first).
    int wordLine() const { return wordLine_; }

private:
    std::FILE* file_;
    int line_ = 1;
    int wordLine_ = 0;
};

}  // namespace orbyx
