#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <map>
#include <tuple>

namespace orbyx {

// The spheres one GL context draws, each tessellated once: the first draw of a sphere
// (radius, slices, stacks) records what gluSphere emits into a display list, later draws
// replay it, so every draw gives exactly gluSphere's pixels. Every call runs with the owning
// context current, on the GUI thread.
class SphereCache {
public:
    // TessellateEachDraw calls gluSphere every time: the baseline that measurements and tests
    // compare the cache with.
    enum class Mode { Cached, TessellateEachDraw };

    explicit SphereCache(Mode mode = Mode::Cached);
    SphereCache(const SphereCache&) = delete;
    SphereCache& operator=(const SphereCache&) = delete;
    ~SphereCache();

    void setMode(Mode mode) { mode_ = mode; }

    // A sphere centred at the origin of the current model-view matrix.
    void draw(double radius, int slices, int stacks);
    // Deletes every list; after the rendering settings changed, so that spheres of old
    // sizes do not pile up.
    void clear();
    // Forgets the lists without deleting them: the context that held them is gone.
    void forget() { lists_.clear(); }
    std::size_t size() const { return lists_.size(); }

private:
    using Key = std::tuple<double, int, int>;

    Mode mode_;
    GLUquadric* quadric_ = nullptr;
    std::map<Key, GLuint> lists_;
};

}  // namespace orbyx
