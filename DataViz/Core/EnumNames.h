#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace DataViz {

// The names of an enumeration whose members run 0, 1, 2, ... in the order of the table: the one
// table both names a value and reads a name back, so the two directions never disagree.
//
//   constexpr EnumNames<GlyphKind, 3> Names{{"Cylinder", "Cube", "Sphere"}};
//   Names.Find(GlyphKind::Cube);   // "Cube"
//   Names.Parse("Sphere");         // GlyphKind::Sphere
template <typename E, std::size_t N>
class EnumNames {
    static_assert(std::is_enum_v<E>, "EnumNames names the members of an enumeration");

public:
    constexpr explicit EnumNames(const std::array<std::string_view, N>& names) : names_(names) {}

    // The member's name; none for a value that names no member.
    constexpr std::optional<std::string_view> Find(E value) const {
        const auto index = static_cast<std::underlying_type_t<E>>(value);
        if (index < 0 || static_cast<std::size_t>(index) >= N) return std::nullopt;
        return names_[static_cast<std::size_t>(index)];
    }

    // The member whose name equals the text exactly (letter case included); none otherwise.
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (std::size_t index = 0; index < N; ++index)
            if (names_[index] == name) return static_cast<E>(index);
        return std::nullopt;
    }

private:
    std::array<std::string_view, N> names_;
};

}  // namespace DataViz
