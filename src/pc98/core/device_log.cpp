#include "pc98/core/device_log.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

bool CategoryEnabled(const char* category) {
  const char* setting = std::getenv("MODAVU_DEBUG");
  if (!setting) return false;
  std::stringstream names(setting);
  std::string name;
  while (std::getline(names, name, ','))
    if (name == "all" || name == category) return true;
  return false;
}

}  // namespace

void DeviceLog::Unexpected(const std::string& what) {
  if (!seen_.insert(what).second) return;
  if (CategoryEnabled(category_)) std::cerr << "modavu [" << category_ << "] " << what << '\n';
}
