#include "ui/sphere_cache.h"

namespace orbyx {

namespace {

// A scene of many distinct radii (bodies loaded from a file) keeps this many lists and draws
// the others directly, so the cache stays bounded.
constexpr std::size_t maxCachedSpheres = 1024;

}  // namespace

SphereCache::SphereCache(Mode mode) : mode_(mode), quadric_(gluNewQuadric()) {}

SphereCache::~SphereCache() {
    // The lists die with their context; the quadric is plain memory.
    gluDeleteQuadric(quadric_);
}

void SphereCache::draw(double radius, int slices, int stacks) {
    if (mode_ == Mode::TessellateEachDraw) {
        gluSphere(quadric_, radius, slices, stacks);
        return;
    }
    const Key key{radius, slices, stacks};
    if (const auto found = lists_.find(key); found != lists_.end()) {
        glCallList(found->second);
        return;
    }
    const GLuint list = lists_.size() < maxCachedSpheres ? glGenLists(1) : 0;
    if (list == 0) {
        gluSphere(quadric_, radius, slices, stacks);
        return;
    }
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    gluSphere(quadric_, radius, slices, stacks);
    glEndList();
    lists_.emplace(key, list);
}

void SphereCache::clear() {
    for (const auto& [key, list] : lists_) {
        glDeleteLists(list, 1);
    }
    lists_.clear();
}

}  // namespace orbyx
