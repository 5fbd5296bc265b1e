#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace DataViz {

// The text form of an enumeration whose members run 0, 1, 2, ...: one table per enumeration, given
// by a constexpr function EnumNamesOf(E) beside it (found by argument-dependent lookup) that lists
// the names in the order of the values, and read both ways here, so the two never disagree.
//
//   enum class GlyphKind : std::int32_t { Cylinder = 0, Cube = 1, Sphere = 2 };
//   constexpr std::array<std::string_view, 3> EnumNamesOf(GlyphKind) { return {"Cylinder", "Cube", "Sphere"}; }
//   EnumName(GlyphKind::Cube);          // "Cube"
//   ParseEnum<GlyphKind>("Sphere");     // GlyphKind::Sphere

// The member's name; none for a value that names no member.
template <typename E>
constexpr std::optional<std::string_view> EnumName(E value) {
    static_assert(std::is_enum_v<E>, "EnumName names the members of an enumeration");
    constexpr auto names = EnumNamesOf(E{});
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return std::nullopt;
    return names[static_cast<std::size_t>(index)];
}

// The member whose name equals the text exactly (letter case included); none otherwise.
template <typename E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    static_assert(std::is_enum_v<E>, "ParseEnum reads the members of an enumeration");
    constexpr auto names = EnumNamesOf(E{});
    for (std::size_t index = 0; index < names.size(); ++index)
        if (names[index] == name) return static_cast<E>(index);
    return std::nullopt;
}

}  // namespace DataViz
