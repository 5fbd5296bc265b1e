#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Desktop {

// Glyph bitmaps rasterised with FreeType into one single-channel OpenGL texture, on first use. Needs
// a current OpenGL context. When it is full it starts over at the next BeginFrame; its generation
// then goes up, so whoever kept texture coordinates of its glyphs knows to look them up again.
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
    struct Face;

    GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The face of a font file, opened on first use; null (with one warning) when it cannot be loaded.
    Face* FaceFor(const std::string& fontFile);
    // Null when the glyph index is not in the face or the atlas is full.
    const Glyph* Find(Face& face, unsigned glyph);
    void BeginFrame();
    unsigned Texture() const { return texture_; }
    std::uint64_t Generation() const { return generation_; }
    // Bytes of pixels sent to the texture since the atlas was made.
    std::size_t BytesUploaded() const { return bytesUploaded_; }

private:
    void Clear();

    void* library_ = nullptr;
    unsigned texture_ = 0;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    // Shelf packing: the pen of the current shelf and its height.
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    std::uint64_t generation_ = 0;
    std::size_t bytesUploaded_ = 0;
};

}  // namespace Desktop
