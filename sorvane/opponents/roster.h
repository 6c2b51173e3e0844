#pragma once
// The fourteen computer characters: names and descriptions, indexed by the
// `character` setting, as zero-terminated code page 1252 texts.
#include <array>
#include <cstddef>

inline constexpr int character_count = 14;
inline constexpr std::size_t character_name_size = 20;
inline constexpr std::size_t character_description_size = 128;

// "%s a gagné!" uses the full name, "%s réfléchit..." the short name.
extern const std::array<std::array<char, character_name_size>, character_count> character_full_names;
extern const std::array<std::array<char, character_name_size>, character_count> character_short_names;
// Shown by the character dialog; "\n" breaks a line.
extern const std::array<std::array<char, character_description_size>, character_count> character_descriptions;
