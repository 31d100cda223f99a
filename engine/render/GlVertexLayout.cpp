/*
 * Records how attributes are read from a buffer. OpenGL stores this in the bound vertex array and
 * captures the bound array buffer, so both must be bound before either method runs.
 */
#include "engine/render/GlVertexLayout.h"

#include <epoxy/gl.h>

namespace engine {

void GlVertexLayout::Floats(unsigned int location, int components, std::size_t stride, std::size_t offset,
                            unsigned int divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

void GlVertexLayout::Columns(unsigned int firstLocation, int count, int components, std::size_t stride,
                             std::size_t offset, std::size_t step, unsigned int divisor) {
    // Location firstLocation + i reads from offset + i * step; with step 16 and offset 0, column 2
    // starts at byte 32.
    for (int i = 0; i < count; ++i)
        Floats(firstLocation + static_cast<unsigned int>(i), components, stride,
               offset + static_cast<std::size_t>(i) * step, divisor);
}

}  // namespace engine
