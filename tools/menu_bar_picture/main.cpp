// modavu-menu-bar-picture SCREENSHOT.PNG PICTURE.PNG: the README's picture of the menu bar, from
// a screenshot of the viewer (scripts/make-menu-bar-picture.sh takes it).
#include <cstdio>

#include "menu_bar_picture/menu_bar_picture.h"
#include "menubar/menu_bar_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: modavu-menu-bar-picture SCREENSHOT.PNG PICTURE.PNG\n");
    return 2;
  }
  RgbImage screen;
  if (!ReadPng(argv[1], screen)) {
    std::fprintf(stderr, "modavu-menu-bar-picture: cannot read %s\n", argv[1]);
    return 1;
  }
  if (screen.width < kMenuBarWidth || screen.height < kMenuBarHeight) {
    std::fprintf(stderr, "modavu-menu-bar-picture: %s is smaller than the menu bar\n", argv[1]);
    return 1;
  }
  if (!WritePng(argv[2], MenuBarPicture(screen))) {
    std::fprintf(stderr, "modavu-menu-bar-picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
