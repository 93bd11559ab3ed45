#include "host/sdl/dropped_file.h"

#include <SDL.h>

#include <cstdio>

#include "host/run/set_words.h"

std::string TakeDroppedSet(char* file) {
  if (!file) return "";
  const std::string path = file;
  SDL_free(file);
  if (IsSetFile(path)) return path;
  std::fprintf(stderr, "modavu: %s is neither a configuration (.cnf) nor an archive (.lzh); not opened\n",
               path.c_str());
  return "";
}
