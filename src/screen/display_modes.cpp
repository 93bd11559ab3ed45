#include "screen/display_modes.h"

const DisplayModeRecord DisplayModeTable[kDisplayModeCount] = {
    {640, 480, 60, 1, 0x00},  {640, 480, 72, 2, 0x01},  {640, 480, 48, 4, 0x02},
    {640, 480, 52, 4, 0x03},  {640, 480, 51, 4, 0x04},  {640, 400, 56, 1, 0x0A},
    {800, 600, 60, 1, 0x10},  {800, 600, 56, 1, 0x11},  {800, 600, 72, 2, 0x12},
    {1024, 768, 60, 1, 0x20}, {1024, 768, 56, 1, 0x21}, {1024, 768, 72, 2, 0x22},
    {1024, 768, 87, 0, 0x30}, {800, 500, 51, 4, 0x40},  {768, 512, 56, 1, 0x43},
    {1280, 1024, 87, 0, 0x50},
};

const char* const MonitorLabels[kMonitorLabelCount] = {"i     ", "Ni    ", "Niff  ", "NEC-i ", "NDHD-2"};

uint16_t ScreenWidth = 0;
uint16_t ScreenHeight = 0;
int16_t CurrentMode = 0;
