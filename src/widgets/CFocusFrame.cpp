#include "widgets/CFocusFrame.h"

#include "platform/CDirectGraphics8.h"
#include "platform/CSprite.h"

namespace {

constexpr uint32_t kDark = 0x140C04;   // near-black: pure black is transparent in pictures

} // namespace

CFocusFrame::CFocusFrame(uint32_t lightColour) : light(lightColour) {}
CFocusFrame::~CFocusFrame() = default;

void CFocusFrame::Fill(CDirectGraphics8 *graphics, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t rgb) {
  bar->left = static_cast<float>(l);
  bar->top = static_cast<float>(t);
  bar->right = static_cast<float>(r);
  bar->bottom = static_cast<float>(b);
  bar->SetColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
  graphics->DrawSprite(bar.get());
}

void CFocusFrame::Draw(CDirectGraphics8 *graphics, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!graphics) return;
  if (!bar || owner != graphics) {
    bar.reset(graphics->CreateSprite(0, 0, 1, 1, nullptr, 255, 255, 255, 255));
    owner = graphics;
  }
  // From the outside in: a dark band of the whole width, then the yellow inside it, leaving a dark
  // line on either side.
  const int32_t l = left - kGap - kWidth, t = top - kGap - kWidth;
  const int32_t r = right + kGap + kWidth, b = bottom + kGap + kWidth;
  const auto ring = [&](int32_t inset, int32_t width, uint32_t rgb) {
    Fill(graphics, l + inset, t + inset, r - inset, t + inset + width, rgb); // top
    Fill(graphics, l + inset, b - inset - width, r - inset, b - inset, rgb); // bottom
    Fill(graphics, l + inset, t + inset, l + inset + width, b - inset, rgb); // left
    Fill(graphics, r - inset - width, t + inset, r - inset, b - inset, rgb); // right
  };
  ring(0, kWidth, kDark);
  ring(1, kWidth - 2, light);
  // The corner studs: a yellow square edged in dark over each corner.
  const int32_t half = kStud / 2;
  const int32_t cornersX[2] = {l + kWidth / 2, r - kWidth / 2};
  const int32_t cornersY[2] = {t + kWidth / 2, b - kWidth / 2};
  for (int32_t x : cornersX)
    for (int32_t y : cornersY) {
      Fill(graphics, x - half, y - half, x + half, y + half, kDark);
      Fill(graphics, x - half + 1, y - half + 1, x + half - 1, y + half - 1, light);
    }
}
