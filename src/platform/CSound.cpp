/*
 * Keeps a sound's file name and bytes and counts the live instances. Load detaches the sound from
 * its device before it replaces the bytes. A file that cannot be opened, is empty, is over the
 * size cap or fails to read leaves the bytes empty.
 */
#include "platform/CSound.h"

#include "platform/CDirectAudio8.h"

#include <fstream>
#include <iterator>

namespace {

// Sound effects are short; a file larger than this is not one.
constexpr std::streamoff kMaxSoundBytes = 64 * 1024 * 1024;

} // namespace

int CSound::liveCount = 0;

CSound::CSound() { ++liveCount; }

CSound::~CSound() {
  if (performance) performance->Detach(this);
  --liveCount;
}

bool CSound::Load(const char *path) {
  if (performance) performance->Detach(this);
  data.clear();
  file = path ? path : "";
  if (!path) return true;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return true;
  stream.seekg(0, std::ios::end);
  std::streamoff size = stream.tellg();
  // tellg gives -1 when it fails, so that case joins the empty and oversized files: the data stays
  // empty, and Load still returns true.
  if (size <= 0 || size > kMaxSoundBytes) return true;
  stream.seekg(0, std::ios::beg);
  data.resize(static_cast<size_t>(size));
  if (!stream.read(reinterpret_cast<char *>(data.data()), size)) data.clear();
  return true;
}
