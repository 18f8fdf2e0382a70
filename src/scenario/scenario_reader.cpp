#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "model/allocation.h"
#include "platform/c_locale.h"
#include "platform/message.h"
#include "scenario/file_open.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_lights.h"
#include "scenario/scenario_messages.h"
#include "scenario/scenario_numbers.h"
#include "scenario/scenario_words.h"

namespace orbyx {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads the values of one record (the header or a body line) after another and keeps the
// first problem met, with the line it is on.
class ValueReader {
public:
    // The header begins with the version word, which the caller has just read.
    explicit ValueReader(WordReader& words) : words_(words), recordLine_(words.wordLine()) {}

    // Starts a record: 0 the header, n the n-th body line.
    void beginRecord(int record) {
        record_ = record;
        recordLine_ = 0;
        wordsInRecord_ = 0;
    }

    bool read(const char* name, int& value) { return convert(name, value, parseInt); }
    bool read(const char* name, double& value) { return convert(name, value, parseDouble); }
    bool read(const char* name, float& value) { return convert(name, value, parseFloat); }

    // Reads a header value; it holds a value only once read.
    template <typename T>
    bool read(const char* name, std::optional<T>& field) {
        T value{};
        if (!read(name, value)) {
            return false;
        }
        field = value;
        return true;
    }

    void setBodyCount(int bodyCount) { bodyCount_ = bodyCount; }
    bool readError() const { return readError_; }
    // True when the file ended before the record's first value.
    bool endedBeforeRecord() const { return endedBeforeRecord_; }
    int line() const { return words_.wordLine(); }

    ScenarioError problem(const std::string& path) const {
        return damaged(path, problemLine_, problem_);
    }

private:
    void fail(int line, const std::string& reason) {
        if (problem_.empty()) {
            problemLine_ = line;
            problem_ = recordName() + ": " + reason;
        }
    }

    template <typename T, typename Parse>
    bool convert(const char* name, T& value, Parse parse) {
        std::string word;
        switch (words_.next(word)) {
            case WordStatus::ReadError:
                readError_ = true;
                return false;
            case WordStatus::End:
                // Name the line the record began on, or the line where it should have begun.
                endedBeforeRecord_ = wordsInRecord_ == 0;
                fail(recordLine_ != 0 ? recordLine_ : words_.wordLine() + 1,
                     translated(ORBYX_TRANSLATABLE(
                         "orbyx", "the file ends before all its values are given")));
                return false;
            case WordStatus::TooLong:
                fail(words_.wordLine(),
                     messageText({ORBYX_TRANSLATABLE("orbyx", "%1 is longer than %2 bytes"),
                                  {name, std::to_string(maxWordLength)}}));
                return false;
            case WordStatus::Word:
                break;
        }
        ++wordsInRecord_;
        if (recordLine_ == 0) {
            recordLine_ = words_.wordLine();
        }
        switch (parse(word, value)) {
            case NumberStatus::Ok:
                return true;
            case NumberStatus::NotANumber:
                fail(words_.wordLine(),
                     messageText({ORBYX_TRANSLATABLE("orbyx", "%1 is not a number"), {name}}));
                return false;
            case NumberStatus::NotFinite:
                fail(words_.wordLine(),
                     messageText(
                         {ORBYX_TRANSLATABLE("orbyx", "%1 is not a finite number"), {name}}));
                return false;
            case NumberStatus::OutOfRange:
                fail(words_.wordLine(),
                     messageText({ORBYX_TRANSLATABLE("orbyx", "%1 is out of range"), {name}}));
                return false;
        }
        return false;
    }

    std::string recordName() const {
        if (record_ == 0) {
            return translated(ORBYX_TRANSLATABLE("orbyx", "header"));
        }
        return messageText({ORBYX_TRANSLATABLE("orbyx", "body %1 of %2"),
                            {std::to_string(record_), std::to_string(bodyCount_)}});
    }

    WordReader& words_;
    int recordLine_;
    int bodyCount_ = 0;
    int record_ = 0;
    int wordsInRecord_ = 0;
    bool readError_ = false;
    bool endedBeforeRecord_ = false;
    int problemLine_ = 0;
    std::string problem_;
};

// The header after the version word; each value is kept as soon as it is read.
bool readHeader(ValueReader& values, ScenarioHeader& header, int& bodyCount, int& bodyCountLine) {
    if (!values.read("time step", header.timeStep) || !values.read("body count", bodyCount)) {
        return false;
    }
    bodyCountLine = values.line();
    return values.read("frame body", header.frameBody) &&
           values.read("fixed origin x", header.fixedOriginX) &&
           values.read("fixed origin y", header.fixedOriginY) &&
           values.read("frame command", header.frameCommand) &&
           values.read("camera translation", header.cameraTranslate) &&
           values.read("camera rotation", header.cameraRotate) &&
           values.read("field of view", header.fieldOfView) &&
           values.read("near plane", header.nearPlane) &&
           values.read("far plane", header.farPlane) &&
           values.read("maximum radius", header.maxRadius) &&
           values.read("slices", header.slices) && values.read("stacks", header.stacks) &&
           values.read("smooth shading", header.smoothShading) &&
           values.read("stars light", header.starsLight);
}

bool readBody(ValueReader& values, ScenarioBody& body) {
    int lightId = 0;
    if (!(values.read("colour index", body.colourIndex) && values.read("radius", body.radius) &&
          values.read("x", body.x) && values.read("y", body.y) && values.read("vx", body.vx) &&
          values.read("vy", body.vy) && values.read("mass", body.mass) &&
          values.read("light id", lightId) && values.read("star flag", body.isStar))) {
        return false;
    }
    body.lightNumber = lightNumberFromFile(lightId);
    return true;
}

// True when the file holds only the start of the version word: it was cut inside it.
bool cutInsideTheVersion(const std::string& version, const ValueReader& values) {
    const std::string whole = scenarioVersion;
    return values.endedBeforeRecord() && version.size() < whole.size() &&
           whole.compare(0, version.size(), version) == 0;
}

// Reads the file behind an open stream into read.
void readStream(std::FILE* file, const std::string& path, ScenarioRead& read) {
    WordReader words(file);
    std::string version;
    switch (words.next(version)) {
        case WordStatus::ReadError:
            read.error = couldNotOpen(path);
            return;
        case WordStatus::End:
            read.error = damaged(
                path, 1, translated(ORBYX_TRANSLATABLE("orbyx", "header: the file is empty")));
            return;
        case WordStatus::TooLong:
            read.error = damaged(
                path, words.wordLine(),
                messageText({ORBYX_TRANSLATABLE("orbyx",
                                                "header: the version word is longer than %1 bytes"),
                             {std::to_string(maxWordLength)}}));
            return;
        case WordStatus::Word:
            break;
    }

    int bodyCount = 0;
    int bodyCountLine = 0;
    ValueReader values(words);
    const bool headerComplete = readHeader(values, read.header, bodyCount, bodyCountLine);
    if (values.readError()) {
        read.error = couldNotOpen(path);
        return;
    }
    if (version != scenarioVersion && !cutInsideTheVersion(version, values)) {
        read.error = wrongVersion(path);
        return;
    }
    if (!headerComplete) {
        read.error = values.problem(path);
        return;
    }
    if (bodyCount < 0) {
        read.error =
            damaged(path, bodyCountLine,
                    translated(ORBYX_TRANSLATABLE("orbyx", "header: body count is negative")));
        return;
    }

    // The vector grows with the lines actually present, not with the announced count.
    values.setBodyCount(bodyCount);
    for (int i = 1; i <= bodyCount; ++i) {
        values.beginRecord(i);
        ScenarioBody body;
        if (!readBody(values, body)) {
            read.error = values.readError() ? couldNotOpen(path) : values.problem(path);
            read.bodies.clear();
            return;
        }
        read.bodies.push_back(body);
    }
}

// Opens path as a regular file without blocking; fills read's error when it cannot.
FileHandle openScenario(const std::string& path, ScenarioRead& read) {
    const OpenedFile opened = openFileForReading(path);
    if (opened.result == OpenResult::NotRegularFile) {
        read.error = notARegularFile(path);
        return nullptr;
    }
    FileHandle file(opened.result == OpenResult::Opened ? ::fdopen(opened.fd, "r") : nullptr);
    if (!file) {
        if (opened.result == OpenResult::Opened) {
            ::close(opened.fd);
        }
        read.error = couldNotOpen(path);
    }
    return file;
}

}  // namespace

ScenarioRead readScenario(const std::string& path) {
    // A word holds at most maxWordLength bytes and the records grow with the lines present,
    // so memory is bounded by the file's size; running out of it is the usual fatal error.
    try {
        ScenarioRead read;
        if (std::optional<ScenarioError> refused = checkScenarioPath(path)) {
            read.error = std::move(refused);
            return read;
        }
        const ScopedCLocale cLocale;
        if (const FileHandle file = openScenario(path, read)) {
            readStream(file.get(), path, read);
        }
        return read;
    } catch (const std::bad_alloc&) {
        allocationFailed();
    }
}

}  // namespace orbyx
