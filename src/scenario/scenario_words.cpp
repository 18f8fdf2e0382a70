/*
 * Reads byte by byte, skipping white space before a word and consuming the one byte that ends it,
 * while keeping the line count.
 */
#include "scenario/scenario_words.h"

namespace orbyx {

WordStatus WordReader::next(std::string& word) {
    word.clear();
    int c = std::getc(file_);
    for (; isCSpace(c); c = std::getc(file_)) {
        if (c == '\n') {
            ++line_;
        }
    }
    if (c == EOF) {
        return std::ferror(file_) ? WordStatus::ReadError : WordStatus::End;
    }
    wordLine_ = line_;
    for (; c != EOF && !isCSpace(c); c = std::getc(file_)) {
        if (word.size() == maxWordLength) {
            return WordStatus::TooLong;
        }
        word.push_back(static_cast<char>(c));
    }
    // This newline is already consumed, so the next call could not count it; wordLine_ was taken
    // before it.
    if (c == '\n') {
        ++line_;
    }
    if (c == EOF && std::ferror(file_)) {
        return WordStatus::ReadError;
    }
    return WordStatus::Word;
}

}  // namespace orbyx
