// Writes the program's icon as PNG files in the folder layout of an icon theme:
// modavu-make-icon DIR SIZE... gives DIR/SIZExSIZE/apps/modavu.png for each size.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/sdl/app_icon.h"

namespace {

bool WriteRgbaPng(const std::string& path, const RgbaImage& image) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_IHDR(png, info, image.size, image.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.size; ++y)
      png_write_row(png, &image.rgba[static_cast<size_t>(y) * image.size * 4]);
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: modavu-make-icon DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "modavu-make-icon: %s is not a size from 16 to 1024\n", argv[i]);
      return 2;
    }
    std::string folder = std::string(argv[1]) + "/" + argv[i] + "x" + argv[i] + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string path = folder + "/modavu.png";
    if (!WriteRgbaPng(path, DrawAppIcon(size))) {
      std::fprintf(stderr, "modavu-make-icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
