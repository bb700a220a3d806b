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

void SGraphicsDevice::DrawWaiting() {
  for (; commandsDone < commands.size(); ++commandsDone) {
    const SDrawCommand &command = commands[commandsDone];
    if (command.kind == SDrawCommand::Kind::Copy) {
      SDL_SetTextureColorMod(command.texture, command.colour.r, command.colour.g, command.colour.b);
      SDL_SetTextureAlphaMod(command.texture, command.colour.a);
      SDL_SetTextureBlendMode(command.texture, command.blend);
    }
    Carry(command, commandRects.data() + command.firstRect);
  }
}

void SGraphicsDevice::TexturesChanging() {
  if (!gathering) return;
  FlushSolids();
  DrawWaiting();
  texturesChanged = true;
  drawWhole = true;
}

bool SGraphicsDevice::FinishFrame() {
  if (!gathering) {
    ++framesDrawn;
    return true;
  }
  FlushSolids();
  if (windowChanges && *windowChanges != windowChangesSeen) {
    windowChangesSeen = *windowChanges;
    drawWhole = true;
  }
  const bool same = !drawWhole && commandsDone == 0 && commands == shownCommands &&
                    commandRects.size() == shownRects.size() &&
                    std::equal(commandRects.begin(), commandRects.end(), shownRects.begin(),
                               [](const SDL_FRect &a, const SDL_FRect &b) { return SameRect(a, b); });
  if (!same) DrawWaiting();
  // Calls on a picture that changed during the frame say nothing about the next one.
  drawWhole = texturesChanged;
  texturesChanged = false;
  commands.swap(shownCommands);
  commandRects.swap(shownRects);
  commands.clear();
  commandRects.clear();
  commandsDone = 0;
  if (!same) ++framesDrawn;
  return !same;
}
