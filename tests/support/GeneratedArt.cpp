/*
 * Links the build's Graphics and Sounds folders from the data folder into the working folder,
 * throwing before any link when either is missing.
 */
#include "GeneratedArt.h"

#include <filesystem>
#include <stdexcept>
#include <string>

void LinkGeneratedArt() {
  namespace fs = std::filesystem;
  const fs::path data(RAVELMARK_DATA_DIR);
  for (const char *name : {"Graphics", "Sounds"}) {
    if (!fs::is_directory(data / name))
      throw std::runtime_error(std::string("the generated art is missing: ") + (data / name).string());
    fs::create_directory_symlink(data / name, name);
  }
}
