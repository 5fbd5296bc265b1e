#include "Engine/Text/Font.h"

#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "Engine/Text/ShapedPieces.h"
#include "Engine/Text/ShapingCache.h"

namespace Engine {

namespace {

// Ends in a slash because the file names are appended directly.
constexpr const char* FontDirectory = "/usr/share/fonts/truetype/dejavu/";

// One FreeType library for the process; faces are freed before it (function statics are destroyed
// in reverse order of construction, and the library is made before the first face).
FT_Library Library() {
    struct Holder {
        FT_Library library = nullptr;
        FT_Error error = 0;
        // The error is stored, not thrown: the static then counts as built, and later calls report
        // the same error without trying again.
        Holder() { error = FT_Init_FreeType(&library); }
        ~Holder() {
            if (library != nullptr) FT_Done_FreeType(library);
        }
    };
    static Holder holder;
    if (holder.error != 0) throw FontLoadError("FreeType could not be initialised (error " + std::to_string(holder.error) + ")");
    return holder.library;
}

}  // namespace

std::string Font::DefaultDirectory() {
    const char* overridden = std::getenv("DATAVIZ_FONT_DIR");
    // A variable that is set but empty counts as unset.
    return overridden != nullptr && *overridden != '\0' ? std::string(overridden) + "/" : FontDirectory;
}

const Font& Font::Default() {
    // If Load throws, the static stays unbuilt and the next call tries again.
    static const std::unique_ptr<Font> font = Load(DefaultDirectory() + "DejaVuSans.ttf");
    return *font;
}

const Font& Font::Bold() {
    static const std::unique_ptr<Font> font = Load(DefaultDirectory() + "DejaVuSans-Bold.ttf");
    return *font;
}

void Font::LoadDefaults() {
    Default();
    Bold();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face); error != 0) {
        throw FontLoadError("The font file '" + path + "' could not be opened (FreeType error " + std::to_string(error) +
                            "); install the Debian package " + Package + ".");
    }
    // From here the Font owns the face, so the throw below releases it through the destructor.
    std::unique_ptr<Font> font(new Font());
    font->face_ = face;
    font->path_ = path;
    // Zero units per em would divide by zero in the metrics below.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        throw FontLoadError("The font file '" + path + "' has no scalable outlines; install the Debian package " +
                            std::string(Package) + ".");
    font->familyName_ = face->family_name != nullptr ? face->family_name : "";
    font->styleName_ = face->style_name != nullptr ? face->style_name : "";
    font->unitsPerEm_ = face->units_per_EM;
    const float em = static_cast<float>(face->units_per_EM);
    font->ascender_ = static_cast<float>(face->ascender) / em;
    // FreeType gives the descender as negative below the baseline; the sign is turned to make it a
    // positive distance.
    font->descender_ = -static_cast<float>(face->descender) / em;
    font->lineHeight_ = static_cast<float>(face->height) / em;

    // HarfBuzz reads the face's tables through FreeType and positions with its own OpenType code,
    // unhinted, in font units: measurements scale exactly with the size.
    hb_face_t* hbFace = hb_ft_face_create_referenced(face);
    font->hbFont_ = hb_font_create(hbFace);
    // The HarfBuzz font holds its own reference to the face, so this one can go.
    hb_face_destroy(hbFace);
    hb_font_set_scale(font->hbFont_, font->unitsPerEm_, font->unitsPerEm_);
    return font;
}

Font::Font() : cache_(std::make_unique<ShapingCache>()), pieces_(std::make_unique<ShapedPieces>()) {}

Font::~Font() {
    if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
    if (face_ != nullptr) FT_Done_Face(face_);
}

}  // namespace Engine
