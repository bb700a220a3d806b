/*
 * Reads the headless frame back as 32-bit pixels, copies it row by row into a Cairo RGB24 image
 * surface and writes that surface as a PNG. It returns false on a failed read-back, a pixel count
 * other than width × height, a failed surface or a failed write.
 */
#include "FramePng.h"

#include "platform/CDirectGraphics8.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <vector>

bool SaveFramePng(CDirectGraphics8 &graphics, const std::string &pngFile) {
  std::vector<uint32_t> pixels;
  if (!graphics.ReadFrame(pixels)) return false;
  const int width = static_cast<int>(graphics.Width());
  const int height = static_cast<int>(graphics.Height());
  // The size check keeps each row's copy inside the vector: an 800×600 frame must hold exactly
  // 480000 words.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return false;
  cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  bool ok = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    // Cairo's RGB24 holds each pixel as 0x00RRGGBB in a 32-bit word, as the frame is read back.
    cairo_surface_flush(image);
    unsigned char *data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Cairo rows can be longer than width * 4 bytes, so each row is copied to its own stride
    // rather than in one block.
    for (int y = 0; y < height; ++y)
      std::memcpy(data + static_cast<size_t>(y) * stride, &pixels[static_cast<size_t>(y) * width],
                  static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(image);
    ok = cairo_surface_write_to_png(image, pngFile.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(image);
  return ok;
}
