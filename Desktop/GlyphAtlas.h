#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Desktop {

// Glyph bitmaps rasterised with FreeType into one single-channel OpenGL texture, on first use. Needs
// a current OpenGL context.
class GlyphAtlas {
public:
    // Glyphs are rasterised at this em size, then scaled to the size drawn.
    static constexpr int EmPixels = 48;
    static constexpr int Size = 2048;

    struct Glyph {
        // Texture coordinates of the bitmap and its margin, v growing downward.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // Offset from the pen (left, up) and size, in atlas pixels, of the bitmap with an empty margin.
        int left = 0, top = 0, width = 0, height = 0;
    };

    GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // Null when the face cannot be loaded, the glyph index is not in it, or the atlas is full
    // (it starts over at the next BeginFrame).
    const Glyph* Find(const std::string& fontFile, unsigned glyph);
    void BeginFrame();
    unsigned Texture() const { return texture_; }

private:
    struct Face;
    Face* FaceFor(const std::string& fontFile);
    void Clear();

    void* library_ = nullptr;
    unsigned texture_ = 0;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::map<std::pair<std::string, unsigned>, std::unique_ptr<Glyph>> glyphs_;
    // Shelf packing: the pen of the current shelf and its height.
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace Desktop
