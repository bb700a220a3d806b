/*
 * Opens a headless window with a graphics device at the display's size in 32-bit ARGB for tests,
 * and saves a device's current frame as a PNG. Relative file names are placed under the build
 * folder's frames directory, which is created on demand; absolute names are used as given.
 */
#include "CHeadlessGraphics.h"

#include "FramePng.h"

#include <filesystem>
#include <system_error>

#ifndef TESTS_BINARY_DIR
#error "TESTS_BINARY_DIR must name the tests' build folder"
#endif

CHeadlessGraphics::CHeadlessGraphics()
    : window(CDisplayWindow::OpenHeadless()), graphics(std::make_unique<CDirectGraphics8>(window.get())) {
  graphics->CreateFullScreenDisplayMode(false, CDisplayWindow::kWidth, CDisplayWindow::kHeight,
                                        D3DFMT_A8R8G8B8);
}

bool CHeadlessGraphics::Ready() const { return graphics && graphics->HasDevice(); }

std::string FramesFolder() { return std::string(TESTS_BINARY_DIR) + "/frames"; }

bool SaveFrameForLooking(CDirectGraphics8 *graphics, const std::string &pngFile) {
  if (!graphics) return false;
  std::filesystem::path path(pngFile);
  if (path.is_relative()) {
    std::error_code ignored;
    // A failure to create the folder is ignored here; only the result of SaveFramePng is returned.
    std::filesystem::create_directories(FramesFolder(), ignored);
    path = std::filesystem::path(FramesFolder()) / path;
  }
  return SaveFramePng(*graphics, path.string());
}
