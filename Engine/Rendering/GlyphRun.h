#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/Math/Vector2.h"

namespace Engine {

// One shaped glyph: its index in the face, its origin (the pen on its line's baseline) and the share
// of its text's em size it is drawn at ("<size=75%>").
struct GlyphPlacement {
    unsigned glyph = 0;
    Vector2 position;
    float scale = 1;
};

// Shaped glyphs of one face, such as a label's lines, made once and unchanged from then on: a label
// makes a new run only when its text, its size, its font or its layout change, and every frame's
// draw list refers to it, so a renderer may keep what it made of it (by its id) from frame to frame.
// Positions are in the text's plane (x right, y up) in units where the em is emSize.
class GlyphRun {
public:
    GlyphRun(std::string fontFile, float emSize, std::vector<GlyphPlacement> glyphs);
    GlyphRun(const GlyphRun&) = delete;
    GlyphRun& operator=(const GlyphRun&) = delete;

    const std::string& FontFile() const { return fontFile_; }
    float EmSize() const { return emSize_; }
    std::span<const GlyphPlacement> Glyphs() const { return glyphs_; }
    // Never the same for two runs of one process.
    std::uint64_t Id() const { return id_; }

private:
    std::string fontFile_;
    float emSize_;
    std::vector<GlyphPlacement> glyphs_;
    std::uint64_t id_;
};

}  // namespace Engine
