#include "scenario/scenario_words.h"

namespace orbyx {

namespace {

// The C library's white space in the "C" locale.
bool isSpace(int c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

WordStatus WordReader::next(std::string& word) {
    word.clear();
    int c = std::getc(file_);
    for (; isSpace(c); c = std::getc(file_)) {
        if (c == '\n') {
            ++line_;
        }
    }
    if (c == EOF) {
        return std::ferror(file_) ? WordStatus::ReadError : WordStatus::End;
    }
    wordLine_ = line_;
    for (; c != EOF && !isSpace(c); c = std::getc(file_)) {
        word.push_back(static_cast<char>(c));
    }
    if (c == '\n') {
        ++line_;
    }
    if (c == EOF && std::ferror(file_)) {
        return WordStatus::ReadError;
    }
    return WordStatus::Word;
}

}  // namespace orbyx
