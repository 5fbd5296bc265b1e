#pragma once

#include <memory>
#include <stdexcept>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace Engine {

class ShapedPieces;
class ShapingCache;

// A font file could not be opened or read. The message names the file and the Debian package
// that ships the fonts, so a missing package is a clear start-up error, never a silent zero width.
class FontLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One font face, opened with FreeType and shaped with HarfBuzz (TextMeasure). Metrics are in em:
// multiply by the em size of the text (a UI label's font size in canvas pixels, a 3D label's font
// size x 0.1 in its local units). Faces are immutable once loaded; main thread only, like the rest
// of the engine.
class Font {
public:
    // DejaVu Sans and DejaVu Sans Bold from fonts-dejavu-core, loaded on first use and kept for the
    // process. Throws FontLoadError when the file is missing.
    static const Font& Default();
    static const Font& Bold();
    // Loads both now: the start-ups call it (the desktop host's, the first scene load), so a
    // missing package stops the program there rather than at its first label. Throws FontLoadError.
    static void LoadDefaults();
    // The folder the default faces are read from: fonts-dejavu-core's, or the one the environment
    // variable DATAVIZ_FONT_DIR names (there only for tests of a missing font).
    static std::string DefaultDirectory();
    // The package the default faces come from.
    static constexpr const char* Package = "fonts-dejavu-core";

    // Opens a face from a TrueType or OpenType file. Throws FontLoadError.
    static std::unique_ptr<Font> Load(const std::string& path);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& Path() const { return path_; }
    // The family and style names the file gives ("DejaVu Sans", "Bold").
    const std::string& FamilyName() const { return familyName_; }
    const std::string& StyleName() const { return styleName_; }

    // Font design units per em; glyph metrics of the raw face are in these units.
    int UnitsPerEm() const { return unitsPerEm_; }
    // From the baseline up to the top of a line, and down to its bottom (a positive number).
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    // Baseline to baseline: the face's own line spacing.
    float LineHeight() const { return lineHeight_; }

    // For the renderer, which draws glyph ids of the shaped text from the same face.
    FT_FaceRec_* FreeTypeFace() const { return face_; }
    // For TextMeasure: the HarfBuzz font over the face, scaled to units per em.
    hb_font_t* HarfBuzzFont() const { return hbFont_; }
    // The texts this face has shaped (TextMeasure's cache).
    ShapingCache& Cache() const { return *cache_; }
    // The pieces of text this face shaped, reused across texts (PreparedText).
    ShapedPieces& Pieces() const { return *pieces_; }

private:
    Font();

    std::string path_;
    std::string familyName_;
    std::string styleName_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    std::unique_ptr<ShapingCache> cache_;
    std::unique_ptr<ShapedPieces> pieces_;
    int unitsPerEm_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
};

}  // namespace Engine
