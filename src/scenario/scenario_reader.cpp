#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"
#include "platform/c_locale.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_messages.h"
#include "scenario/scenario_numbers.h"
#include "scenario/scenario_words.h"

namespace orbyx {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// One body line as read, before it becomes a Body.
struct StoredBody {
    int colourIndex = 0;
    double radius = 0, x = 0, y = 0, vx = 0, vy = 0, mass = 0;
    int lightId = 0;
    int isStar = 0;
};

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
    }

    bool read(const char* name, int& value) { return convert(name, value, parseInt); }
    bool read(const char* name, double& value) { return convert(name, value, parseDouble); }
    bool read(const char* name, float& value) { return convert(name, value, parseFloat); }

    // Reads a value straight into its Settings field.
    template <typename T>
    bool store(const char* name, RelaxedAtomic<T>& field) {
        T value{};
        if (!read(name, value)) {
            return false;
        }
        field = value;
        return true;
    }

    void setBodyCount(int bodyCount) { bodyCount_ = bodyCount; }
    bool readError() const { return readError_; }
    int line() const { return words_.wordLine(); }

    void showProblem(const std::string& path) const { showDamaged(path, problemLine_, problem_); }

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
                fail(recordLine_ != 0 ? recordLine_ : words_.wordLine() + 1,
                     "the file ends before all its values are given");
                return false;
            case WordStatus::Word:
                break;
        }
        if (recordLine_ == 0) {
            recordLine_ = words_.wordLine();
        }
        switch (parse(word, value)) {
            case NumberStatus::Ok:
                return true;
            case NumberStatus::NotANumber:
                fail(words_.wordLine(), std::string(name) + " is not a number");
                return false;
            case NumberStatus::NotFinite:
                fail(words_.wordLine(), std::string(name) + " is not a finite number");
                return false;
            case NumberStatus::OutOfRange:
                fail(words_.wordLine(), std::string(name) + " is out of range");
                return false;
        }
        return false;
    }

    std::string recordName() const {
        if (record_ == 0) {
            return "header";
        }
        return "body " + std::to_string(record_) + " of " + std::to_string(bodyCount_);
    }

    WordReader& words_;
    int recordLine_;
    int bodyCount_ = 0;
    int record_ = 0;
    bool readError_ = false;
    int problemLine_ = 0;
    std::string problem_;
};

// The header after the version word; each value goes into Settings as soon as it is read.
bool readHeader(ValueReader& values, int& bodyCount, int& bodyCountLine) {
    if (!values.store("time step", settings.timeStep) || !values.read("body count", bodyCount)) {
        return false;
    }
    bodyCountLine = values.line();
    return values.store("frame body", settings.frameBody) &&
           values.store("fixed origin x", settings.fixedOriginX) &&
           values.store("fixed origin y", settings.fixedOriginY) &&
           values.store("frame command", settings.frameCommand) &&
           values.store("camera translation", settings.cameraTranslate) &&
           values.store("camera rotation", settings.cameraRotate) &&
           values.store("field of view", settings.fieldOfView) &&
           values.store("near plane", settings.nearPlane) &&
           values.store("far plane", settings.farPlane) &&
           values.store("maximum radius", settings.maxRadius) &&
           values.store("slices", settings.slices) && values.store("stacks", settings.stacks) &&
           values.store("smooth shading", settings.smoothShading) &&
           values.store("stars light", settings.starsLight);
}

bool readBody(ValueReader& values, StoredBody& body) {
    return values.read("colour index", body.colourIndex) && values.read("radius", body.radius) &&
           values.read("x", body.x) && values.read("y", body.y) && values.read("vx", body.vx) &&
           values.read("vy", body.vy) && values.read("mass", body.mass) &&
           values.read("light id", body.lightId) && values.read("star flag", body.isStar);
}

// Replaces the BodyList with the bodies in file order, each read body becoming the new head.
void rebuildBodyList(const std::vector<StoredBody>& bodies) {
    clearBodies(bodyList);
    bodyList.starCount = 0;
    // An index outside the table keeps the colours of the body before it; White at first.
    const float* colour = colourTable[colourWhite].colour;
    const float* emission = colourTable[colourWhite].emission;
    for (const StoredBody& stored : bodies) {
        if (isColourIndex(stored.colourIndex)) {
            colour = colourTable[stored.colourIndex].colour;
            emission = colourTable[stored.colourIndex].emission;
        }
        Body* body = createBody(nullptr, stored.x, stored.y, stored.radius, colour,
                                stored.mass * inverseMassScale, stored.colourIndex);
        if (stored.isStar != 0) {
            bodyList.starCount = bodyList.starCount + 1;
        }
        makeStar(body, stored.isStar, emission, bodyList.starCount);
        body->vx = stored.vx;
        body->vy = stored.vy;
    }
}

}  // namespace

int readScenario() {
    const std::string path = scenarioPath;
    if (!scenarioPathFits(path)) {
        return 0;
    }
    const ScopedCLocale cLocale;
    FileHandle file(std::fopen(path.c_str(), "r"));
    if (!file) {
        showCouldNotOpen(path);
        return 0;
    }

    WordReader words(file.get());
    std::string version;
    switch (words.next(version)) {
        case WordStatus::ReadError:
            showCouldNotOpen(path);
            return 0;
        case WordStatus::End:
            showDamaged(path, 1, "header: the file is empty");
            return 0;
        case WordStatus::Word:
            break;
    }

    int bodyCount = 0;
    int bodyCountLine = 0;
    ValueReader values(words);
    const bool headerComplete = readHeader(values, bodyCount, bodyCountLine);
    if (values.readError()) {
        showCouldNotOpen(path);
        return 0;
    }
    if (version != scenarioVersion) {
        showWrongVersion(path);
        return 0;
    }
    if (!headerComplete) {
        values.showProblem(path);
        return 0;
    }
    if (bodyCount < 0) {
        showDamaged(path, bodyCountLine, "header: body count is negative");
        return 0;
    }

    // Every body line is read before the list changes, so a damaged file leaves it whole. The
    // vector grows with the lines actually present, not with the announced count.
    values.setBodyCount(bodyCount);
    std::vector<StoredBody> bodies;
    for (int i = 1; i <= bodyCount; ++i) {
        values.beginRecord(i);
        StoredBody body;
        if (!readBody(values, body)) {
            if (values.readError()) {
                showCouldNotOpen(path);
            } else {
                values.showProblem(path);
            }
            return 0;
        }
        bodies.push_back(body);
    }
    rebuildBodyList(bodies);
    return 1;
}

}  // namespace orbyx
