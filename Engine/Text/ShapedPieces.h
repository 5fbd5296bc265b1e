#pragma once

#include <hb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Font;

// Shaping reused across texts, for one face: where shaping two characters together gives what
// shaping each alone gives (no kerning, ligature or other contextual rule of the face joins them),
// a text may be shaped piece by piece, each piece between such places shaped once and kept. So a
// chart's thousands of labels ("Region 1", "Region 2", ...) share a few shaped pieces. Whether two
// characters stand apart is learnt per pair by shaping them both ways. Left to right only. Main
// thread only, like the face.
class ShapedPieces {
public:
    // A piece's glyph in font units; cluster is a byte offset in the piece.
    struct Glyph {
        std::uint32_t glyph = 0;
        std::uint32_t cluster = 0;
        hb_position_t xAdvance = 0;
        hb_position_t xOffset = 0;
        hb_position_t yOffset = 0;
        bool operator==(const Glyph&) const = default;
    };
    // Pieces kept at most; beyond, they are all dropped and shaped anew as they come.
    static constexpr std::size_t MaxPieces = std::size_t{1} << 16;

    // Whether a and b, one after the other in the script, shape as they do apart.
    bool StandApart(char32_t a, char32_t b, hb_script_t script, const Font& font, hb_buffer_t* buffer) {
        if (a < Ascii && b < Ascii && asciiApart_[a * Ascii + b] != Known::Unknown)
            return asciiApart_[a * Ascii + b] == Known::Apart;
        return FindApart(a, b, script, font, buffer);
    }
    // The glyphs of the piece shaped left to right in the script.
    const std::vector<Glyph>& Shape(std::string_view piece, hb_script_t script, const Font& font, hb_buffer_t* buffer) {
        if (piece.size() == 1 && script == HB_SCRIPT_LATIN && static_cast<unsigned char>(piece[0]) < Ascii &&
            asciiShaped_[static_cast<unsigned char>(piece[0])])
            return asciiPieces_[static_cast<unsigned char>(piece[0])];
        return FindPiece(piece, script, font, buffer);
    }
    void Clear();

private:
    // What is learnt of an ASCII pair or an ASCII character shaped alone.
    enum class Known : std::uint8_t { Unknown, Apart, Together };
    static constexpr std::size_t Ascii = 128;

    static void ShapeNow(std::string_view piece, hb_script_t script, const Font& font, hb_buffer_t* buffer,
                         std::vector<Glyph>& out);
    bool LearnApart(char32_t a, char32_t b, hb_script_t script, const Font& font, hb_buffer_t* buffer);
    // StandApart and Shape beyond what the flat tables know already.
    bool FindApart(char32_t a, char32_t b, hb_script_t script, const Font& font, hb_buffer_t* buffer);
    const std::vector<Glyph>& FindPiece(std::string_view piece, hb_script_t script, const Font& font, hb_buffer_t* buffer);

    // ASCII pairs and single Latin ASCII characters, the bulk of every label, in flat tables; Latin
    // ASCII pairs shaped together by their bytes; the rest by their text.
    std::array<Known, Ascii * Ascii> asciiApart_{};
    std::array<bool, Ascii> asciiShaped_{};
    std::array<std::vector<Glyph>, Ascii> asciiPieces_;
    // Latin ASCII pairs that do not stand apart (a kerned "Re"), by their two bytes.
    std::unordered_map<std::uint32_t, std::vector<Glyph>> asciiPairPieces_;
    std::unordered_map<std::uint64_t, bool> apart_;
    std::unordered_map<std::string, std::vector<Glyph>> pieces_;
};

}  // namespace Engine
