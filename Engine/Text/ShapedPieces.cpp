#include "Engine/Text/ShapedPieces.h"

#include "Engine/Text/Font.h"
#include "Engine/Text/Text.h"

namespace Engine {

namespace {

// The script goes with the piece's bytes: shaping follows it.
std::string KeyOf(std::string_view piece, hb_script_t script) {
    std::string key(reinterpret_cast<const char*>(&script), sizeof(script));
    key.append(piece);
    return key;
}

}  // namespace

void ShapedPieces::ShapeNow(std::string_view piece, hb_script_t script, const Font& font, hb_buffer_t* buffer,
                            std::vector<Glyph>& out) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, piece.data(), static_cast<int>(piece.size()), 0, static_cast<int>(piece.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_shape(font.HarfBuzzFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.clear();
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].x_offset, positions[i].y_offset});
}

bool ShapedPieces::LearnApart(char32_t a, char32_t b, hb_script_t script, const Font& font, hb_buffer_t* buffer) {
    std::string first, second;
    Text::AppendUtf8(first, a);
    Text::AppendUtf8(second, b);
    std::vector<Glyph> together, alone, next;
    ShapeNow(first + second, script, font, buffer, together);
    ShapeNow(first, script, font, buffer, alone);
    ShapeNow(second, script, font, buffer, next);
    for (Glyph& glyph : next) glyph.cluster += static_cast<std::uint32_t>(first.size());
    alone.insert(alone.end(), next.begin(), next.end());
    return together == alone;
}

bool ShapedPieces::FindApart(char32_t a, char32_t b, hb_script_t script, const Font& font, hb_buffer_t* buffer) {
    if (a < Ascii && b < Ascii) {
        Known& known = asciiApart_[a * Ascii + b];
        if (known == Known::Unknown) known = LearnApart(a, b, script, font, buffer) ? Known::Apart : Known::Together;
        return known == Known::Apart;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    if (const auto found = apart_.find(key); found != apart_.end()) return found->second;
    const bool apart = LearnApart(a, b, script, font, buffer);
    apart_.emplace(key, apart);
    return apart;
}

const std::vector<ShapedPieces::Glyph>& ShapedPieces::FindPiece(std::string_view piece, hb_script_t script, const Font& font,
                                                                hb_buffer_t* buffer) {
    if (piece.size() == 1 && static_cast<unsigned char>(piece[0]) < Ascii && script == HB_SCRIPT_LATIN) {
        const auto c = static_cast<unsigned char>(piece[0]);
        if (!asciiShaped_[c]) ShapeNow(piece, script, font, buffer, asciiPieces_[c]);
        asciiShaped_[c] = true;
        return asciiPieces_[c];
    }
    if (piece.size() == 2 && static_cast<unsigned char>(piece[0]) < Ascii && static_cast<unsigned char>(piece[1]) < Ascii &&
        script == HB_SCRIPT_LATIN) {
        const auto key = static_cast<std::uint32_t>(static_cast<unsigned char>(piece[0]) * Ascii + static_cast<unsigned char>(piece[1]));
        auto [found, added] = asciiPairPieces_.try_emplace(key);
        if (added) ShapeNow(piece, script, font, buffer, found->second);
        return found->second;
    }
    std::string key = KeyOf(piece, script);
    if (const auto found = pieces_.find(key); found != pieces_.end()) return found->second;
    if (pieces_.size() >= MaxPieces) pieces_.clear();
    std::vector<Glyph> glyphs;
    ShapeNow(piece, script, font, buffer, glyphs);
    return pieces_.emplace(std::move(key), std::move(glyphs)).first->second;
}

void ShapedPieces::Clear() {
    asciiApart_.fill(Known::Unknown);
    asciiShaped_.fill(false);
    for (std::vector<Glyph>& glyphs : asciiPieces_) glyphs.clear();
    asciiPairPieces_.clear();
    apart_.clear();
    pieces_.clear();
}

}  // namespace Engine
