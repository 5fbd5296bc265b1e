#include "Engine/Rendering/GlyphRun.h"

#include <atomic>
#include <utility>

namespace Engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}  // namespace

GlyphRun::GlyphRun(std::string fontFile, float emSize, std::vector<GlyphPlacement> glyphs)
    : fontFile_(std::move(fontFile)),
      emSize_(emSize),
      glyphs_(std::move(glyphs)),
      id_(nextId.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace Engine
