/*
 * Drawing calls either run at once through Carry or, while gathering, are recorded as
 * SDrawCommands. A fill's rectangles go into commandRects, and a copy records its texture's
 * modulation and blend mode. FinishFrame compares the recorded calls with those of the frame on
 * screen. It skips a frame that is identical, and otherwise draws only from the first differing
 * call onward when a kept copy of the frame up to there can be restored. TexturesChanging and
 * SetGathering draw whatever waits first, so calls always run in the order they were made.
 */
#include "platform/GraphicsDevice.h"

#include <algorithm>

namespace {

bool SameColour(const SDL_Color &a, const SDL_Color &b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_FRect &a, const SDL_FRect &b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

// firstRect is compared too, but when all earlier commands match, their rectCounts do as well, so
// matching prefixes have matching offsets. The rectangles themselves are compared in CallsAsShown.
bool SDrawCommand::operator==(const SDrawCommand &other) const {
  return kind == other.kind && blend == other.blend && flip == other.flip &&
         SameColour(colour, other.colour) && texture == other.texture && source.x == other.source.x &&
         source.y == other.source.y && source.w == other.source.w && source.h == other.source.h &&
         SameRect(target, other.target) && firstRect == other.firstRect && rectCount == other.rectCount;
}

void SGraphicsDevice::Carry(const SDrawCommand &command, const SDL_FRect *rects) {
  switch (command.kind) {
  case SDrawCommand::Kind::Clear:
    SDL_SetRenderDrawColor(renderer, command.colour.r, command.colour.g, command.colour.b, command.colour.a);
    SDL_RenderClear(renderer);
    break;
  case SDrawCommand::Kind::Fill:
    SDL_SetRenderDrawBlendMode(renderer, command.blend);
    SDL_SetRenderDrawColor(renderer, command.colour.r, command.colour.g, command.colour.b, command.colour.a);
    SDL_RenderFillRectsF(renderer, rects, command.rectCount);
    break;
  case SDrawCommand::Kind::Copy:
    // A flipped copy goes through the extended call with no rotation and no centre, only to mirror
    // the picture.
    if (command.flip != SDL_FLIP_NONE)
      SDL_RenderCopyExF(renderer, command.texture, &command.source, &command.target, 0.0, nullptr,
                        static_cast<SDL_RendererFlip>(command.flip));
    else
      SDL_RenderCopyF(renderer, command.texture, &command.source, &command.target);
    break;
  }
}

void SGraphicsDevice::Clear(SDL_Color colour) {
  SDrawCommand command;
  command.kind = SDrawCommand::Kind::Clear;
  command.colour = colour;
  if (gathering)
    commands.push_back(command);
  else
    Carry(command, nullptr);
}

void SGraphicsDevice::Fill(const SDL_FRect *rects, int count, SDL_Color colour, SDL_BlendMode blend) {
  // An empty fill records nothing, so it can never make a frame differ from the one shown.
  if (count <= 0) return;
  SDrawCommand command;
  command.kind = SDrawCommand::Kind::Fill;
  command.colour = colour;
  command.blend = blend;
  command.rectCount = count;
  if (!gathering) {
    Carry(command, rects);
    return;
  }
  // An offset rather than a pointer is stored, because the insert below may reallocate
  // commandRects.
  command.firstRect = static_cast<int>(commandRects.size());
  commandRects.insert(commandRects.end(), rects, rects + count);
  commands.push_back(command);
}

void SGraphicsDevice::Copy(SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &target, int flip) {
  SDrawCommand command;
  command.kind = SDrawCommand::Kind::Copy;
  command.texture = texture;
  command.source = source;
  command.target = target;
  command.flip = static_cast<Uint8>(flip);
  if (!gathering) {
    Carry(command, nullptr);
    return;
  }
  // The texture's settings may change again before the frame ends: they are kept with the call.
  SDL_GetTextureColorMod(texture, &command.colour.r, &command.colour.g, &command.colour.b);
  SDL_GetTextureAlphaMod(texture, &command.colour.a);
  SDL_GetTextureBlendMode(texture, &command.blend);
  commands.push_back(command);
}

// The loop resumes from commandsDone, so a mid-frame call from TexturesChanging followed by the
// end-of-frame call runs each command once. Just before command keepAt runs, the target holds
// exactly the first keepAt calls, which is where Keep snapshots it. If the snapshot fails, the
// previous copy is forgotten instead.
void SGraphicsDevice::DrawWaiting(size_t keepAt) {
  for (; commandsDone < commands.size(); ++commandsDone) {
    if (keepAt != 0 && commandsDone == keepAt && !Keep()) ForgetKept();
    const SDrawCommand &command = commands[commandsDone];
    ++callsCarried;
    if (command.kind == SDrawCommand::Kind::Copy) {
      // The settings recorded when the call was gathered are put back, since the texture may have
      // been changed since then. They stay set afterward.
      SDL_SetTextureColorMod(command.texture, command.colour.r, command.colour.g, command.colour.b);
      SDL_SetTextureAlphaMod(command.texture, command.colour.a);
      SDL_SetTextureBlendMode(command.texture, command.blend);
    }
    // Only fills read the rectangles. Other kinds have firstRect 0, so this is just the start of
    // the list.
    Carry(command, commandRects.data() + command.firstRect);
  }
}

// The waiting calls are drawn before the pixels change, so they use the old picture. Both this
// frame and the next are then drawn whole: FinishFrame carries texturesChanged over into
// drawWhole.
void SGraphicsDevice::TexturesChanging() {
  if (!gathering) return;
  FlushSolids();
  DrawWaiting();
  texturesChanged = true;
  drawWhole = true;
}

// Unlike ForgetKept, this also gives back the texture and the pixel storage. Swapping with an
// empty vector frees its capacity.
void SGraphicsDevice::ReleaseKept() {
  keptCommands = 0;
  std::vector<uint32_t>().swap(keptPixels);
  if (keptTexture) SDL_DestroyTexture(keptTexture);
  keptTexture = nullptr;
}

// Counts the longest common prefix. For example, shown [Clear, Copy A, Copy B] against now [Clear,
// Copy A, Copy C] gives 2. Equal commands have equal rectCount, so the two ranges of rectangles
// have the same length.
size_t SGraphicsDevice::CallsAsShown() const {
  size_t count = 0;
  for (; count < commands.size() && count < shownCommands.size(); ++count) {
    const SDrawCommand &now = commands[count], &shown = shownCommands[count];
    if (now != shown) break;
    if (now.kind == SDrawCommand::Kind::Fill &&
        !std::equal(commandRects.begin() + now.firstRect,
                    commandRects.begin() + now.firstRect + now.rectCount,
                    shownRects.begin() + shown.firstRect,
                    [](const SDL_FRect &a, const SDL_FRect &b) { return SameRect(a, b); }))
      break;
  }
  return count;
}

// On a window the canvas is copied into keptTexture, with blending off so every pixel, alpha
// included, is overwritten. The render target is then set back to the canvas. Headless, the
// renderer is flushed so pending draws reach the surface, and the pixels are copied at 4 bytes per
// pixel.
bool SGraphicsDevice::Keep() {
  if (canvas) {
    int width = 0, height = 0;
    if (SDL_QueryTexture(canvas, nullptr, nullptr, &width, &height) != 0) return false;
    // The texture is made once at the canvas's size and reused across frames. ForgetKept only
    // zeroes keptCommands.
    if (!keptTexture) {
      keptTexture =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
      if (!keptTexture) return false;
      SDL_SetTextureBlendMode(keptTexture, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer, keptTexture) != 0) return false;
    const bool copied = SDL_RenderCopy(renderer, canvas, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, canvas);
    if (!copied) return false;
  } else if (frame) {
    keptPixels.resize(static_cast<size_t>(frame->w) * frame->h);
    if (SDL_RenderFlush(renderer) != 0 ||
        SDL_ConvertPixels(frame->w, frame->h, frame->format->format, frame->pixels, frame->pitch,
                          frame->format->format, keptPixels.data(), frame->w * 4) != 0)
      return false;
  } else {
    return false;
  }
  keptCommands = commandsDone;
  return true;
}

// Headless, the kept pixels must match the frame's current size, so a copy from a frame of another
// size is refused.
bool SGraphicsDevice::RestoreKept() {
  if (canvas && keptTexture) return SDL_RenderCopy(renderer, keptTexture, nullptr, nullptr) == 0;
  return frame && keptPixels.size() == static_cast<size_t>(frame->w) * frame->h &&
         SDL_RenderFlush(renderer) == 0 &&
         SDL_ConvertPixels(frame->w, frame->h, frame->format->format, keptPixels.data(), frame->w * 4,
                           frame->format->format, frame->pixels, frame->pitch) == 0;
}

bool SGraphicsDevice::FinishFrame() {
  // Without gathering, every frame is drawn as it goes and always counts as presented.
  if (!gathering) {
    ++framesDrawn;
    return true;
  }
  FlushSolids();
  if (windowChanges && *windowChanges != windowChangesSeen) {
    windowChangesSeen = *windowChanges;
    drawWhole = true;
  }
  // A frame counts as trusted only when nothing was drawn mid-frame and the shown frame is
  // reliable. Otherwise the prefix comparison means nothing, and every call is drawn from the
  // start.
  const bool trusted = !drawWhole && commandsDone == 0;
  const size_t asShown = trusted ? CallsAsShown() : 0;
  // The frame is the same only when both lists match completely and have equal length. Then
  // nothing is drawn, and false leaves the shown frame on screen.
  const bool same = trusted && asShown == commands.size() && asShown == shownCommands.size();
  if (!trusted) ForgetKept();
  if (!same) {
    size_t keepAt = 0;
    if (trusted) {
      // Starts from the kept copy where this frame is the last one up to it, and keeps a new copy
      // where this frame begins to differ, unless that is where the kept one stands. A copy of no
      // more than the clear would save nothing.
      if (keptCommands > 1 && keptCommands <= asShown && RestoreKept())
        commandsDone = keptCommands;
      else
        ForgetKept();
      // Example with 10 shown calls, of which the first 7 are unchanged. With a copy kept at 7,
      // the frame restores it and draws from 7 without keeping again. With a copy at 4, it
      // restores that and keeps a new copy at 7. With a copy at 9, it forgets it, draws from 0 and
      // keeps at 7.
      if (asShown > 1 && asShown != keptCommands) keepAt = asShown;
    }
    DrawWaiting(keepAt);
  }
  // Calls on a picture that changed during the frame say nothing about the next one.
  drawWhole = texturesChanged;
  texturesChanged = false;
  // This frame's lists become the shown ones, and the old lists' capacity is reused for the next
  // frame after ForgetGathered empties them.
  commands.swap(shownCommands);
  commandRects.swap(shownRects);
  ForgetGathered();
  if (!same) ++framesDrawn;
  return !same;
}

void SGraphicsDevice::ForgetGathered() {
  commands.clear();
  commandRects.clear();
  commandsDone = 0;
}

// Switching either way draws what waits under the old mode and drops the shown lists and the kept
// copy, so the first frame afterward is drawn whole. The window's count is recorded as it stands
// now.
void SGraphicsDevice::SetGathering(bool on, const uint32_t *windowChangeCount) {
  if (on == gathering) return;
  FlushSolids();
  DrawWaiting();
  ForgetGathered();
  shownCommands.clear();
  shownRects.clear();
  ReleaseKept();
  drawWhole = true;
  gathering = on;
  windowChanges = on ? windowChangeCount : nullptr;
  if (windowChanges) windowChangesSeen = *windowChanges;
}
