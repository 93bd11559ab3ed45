// The values a subsystem's globals hold when the program starts, kept so that a new run in the
// same process (another set in the same window, the next input of a fuzz target) starts from them.
//
// Each subsystem has one StartValueList; every file with globals of that subsystem, its file-local
// ones too, keeps them in that list with one StartValues at namespace scope, and the subsystem's
// Reset<Subsystem>Globals restores the list.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

class StartValueList {
 public:
  void Keep(void* address, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(address);
    kept_.push_back({address, std::vector<unsigned char>(bytes, bytes + size)});
  }

  void Restore() const {
    for (const Kept& k : kept_) std::memcpy(k.address, k.bytes.data(), k.bytes.size());
  }

 private:
  struct Kept {
    void* address;
    std::vector<unsigned char> bytes;
  };
  std::vector<Kept> kept_;
};

class StartValues {
 public:
  // Keeps the values the globals hold now in the list. Made at namespace scope, so it runs before
  // main, when every global with a constant initialiser already holds its start value, in any file.
  template <typename... T>
  StartValues(StartValueList& list, T&... globals) {
    (Keep(list, globals), ...);
  }

 private:
  template <typename T>
  static void Keep(StartValueList& list, T& global) {
    static_assert(std::is_trivially_copyable_v<std::remove_cv_t<T>>, "kept by its bytes");
    // The program's own globals are plain data; volatile ones are only touched here, not raced.
    list.Keep(const_cast<std::remove_cv_t<T>*>(&global), sizeof(T));
  }
};
