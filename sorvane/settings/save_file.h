#pragma once
// The save file: 1,142 bytes of settings, statistics and name, each byte 0x0A
// stored as 0x0D 0x0A.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* save_file_name = "Fichier de sauvegarde";
inline constexpr std::size_t save_file_record_size = 1142;

// Reads the save file of the game's data folder (data_folder.h) into the live state (silently
// keeps the initial values when there is none).
void load_save_file();

// Writes the live state to the save file of the game's data folder. Gives false
// when the file could not be written; an earlier file is then left untouched.
bool store_save_file();

// "Troujours carré" as the save file gave it (word 10 of the record), for the
// first OK of the home dialog: a damaged value gives the initial 1.
std::int32_t keep_square_from_record();

// The same two operations on a file named by the caller.
void load_save_file_from(const std::string& path);
bool store_save_file_to(const std::string& path);

// Loads the content of a save file as it was read from disk (line breaks as
// stored), exactly as load_save_file_from() does with the file's bytes.
void load_save_file_bytes(const std::vector<std::uint8_t>& file_bytes);

// The record's bytes as they stand in memory, and the line-break translation
// of the file, exposed for tests and tools.
std::vector<std::uint8_t> encode_save_record();
std::vector<std::uint8_t> translate_line_breaks_for_file(const std::vector<std::uint8_t>& record);
std::vector<std::uint8_t> translate_line_breaks_from_file(const std::vector<std::uint8_t>& file_bytes);
