#include "Desktop/GlyphAtlas.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "Engine/Platform/Log.h"

namespace Desktop {

struct GlyphAtlas::Face {
    FT_Face face = nullptr;
    // Its glyphs in the atlas by index; null for one it does not have.
    std::unordered_map<unsigned, std::unique_ptr<Glyph>> glyphs;
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

namespace {
// A glyph's quad reaches this far beyond its bitmap: a stroke thinner than a pixel still covers the
// pixels it touches (1 pixel at 6 pixels to the em), which the quad of the bitmap alone would not.
constexpr int Margin = 8;
// Empty texels between bitmaps, so that neither the margins nor the samples a small glyph takes over a
// pixel's footprint (4 texels beyond them at 6 pixels to the em) reach a neighbour.
constexpr int Padding = 2 * Margin + 4;
}  // namespace

GlyphAtlas::GlyphAtlas() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_ = library;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

GlyphAtlas::~GlyphAtlas() {
    faces_.clear();
    if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
    glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Clear() {
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(Size) * Size, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Size, Size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    bytesUploaded_ += zeros.size();
    for (auto& [file, face] : faces_)
        if (face != nullptr) face->glyphs.clear();
    penX_ = penY_ = shelfHeight_ = 0;
    full_ = false;
    ++generation_;
}

void GlyphAtlas::BeginFrame() {
    if (full_) Clear();
}

GlyphAtlas::Face* GlyphAtlas::FaceFor(const std::string& fontFile) {
    auto found = faces_.find(fontFile);
    if (found != faces_.end()) return found->second.get();
    auto face = std::make_unique<Face>();
    if (library_ == nullptr ||
        FT_New_Face(static_cast<FT_Library>(library_), fontFile.c_str(), 0, &face->face) != 0 ||
        FT_Set_Pixel_Sizes(face->face, 0, EmPixels) != 0) {
        Engine::Log::Warning("Text in font '" + fontFile + "' is drawn as nothing: the font cannot be loaded");
        face.reset();
    }
    // A face that failed is remembered as null so it warns once.
    return faces_.emplace(fontFile, std::move(face)).first->second.get();
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(Face& face, unsigned glyph) {
    if (auto found = face.glyphs.find(glyph); found != face.glyphs.end()) return found->second.get();
    if (full_) return nullptr;
    if (glyph >= static_cast<unsigned>(face.face->num_glyphs) ||
        FT_Load_Glyph(face.face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return face.glyphs.emplace(glyph, nullptr).first->second.get();
    }
    const FT_Bitmap& bitmap = face.face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (penX_ + width + Padding > Size) {
        penX_ = 0;
        penY_ += shelfHeight_ + Padding;
        shelfHeight_ = 0;
    }
    if (penY_ + height + Padding > Size) {
        full_ = true;
        return nullptr;
    }
    auto entry = std::make_unique<Glyph>();
    const int x = penX_ + Padding, y = penY_ + Padding;
    const int margin = width > 0 && height > 0 ? Margin : 0;
    entry->left = face.face->glyph->bitmap_left - margin;
    entry->top = face.face->glyph->bitmap_top + margin;
    entry->width = width > 0 && height > 0 ? width + 2 * margin : 0;
    entry->height = width > 0 && height > 0 ? height + 2 * margin : 0;
    if (width > 0 && height > 0) {
        // Rows of the bitmap may be padded (pitch) and run either way; copy them tight, top first.
        std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            const unsigned char* source = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                            : bitmap.buffer + (height - 1 - row) * -bitmap.pitch;
            std::copy(source, source + width, rows.begin() + static_cast<std::ptrdiff_t>(row) * width);
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, rows.data());
        bytesUploaded_ += rows.size();
    }
    entry->u0 = static_cast<float>(x - margin) / Size;
    entry->v0 = static_cast<float>(y - margin) / Size;
    entry->u1 = static_cast<float>(x + width + margin) / Size;
    entry->v1 = static_cast<float>(y + height + margin) / Size;
    penX_ += width + Padding;
    if (height > shelfHeight_) shelfHeight_ = height;
    return face.glyphs.emplace(glyph, std::move(entry)).first->second.get();
}

}  // namespace Desktop
