// The values a subsystem's globals hold when the program starts, kept so that a new run in the
// same process (another set in the same window, the next input of a fuzz target) starts from them.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

class StartValues {
 public:
  // Keeps the values the globals hold now. Made at namespace scope, so it runs before main, when
  // every global with a constant initialiser already holds its start value, in any file.
  template <typename... T>
  explicit StartValues(T&... globals) {
    (Keep(globals), ...);
  }

  void Restore() const {
    for (const Kept& k : kept_) std::memcpy(k.address, k.bytes.data(), k.bytes.size());
  }

 private:
  struct Kept {
    void* address;
    std::vector<unsigned char> bytes;
  };

  template <typename T>
  void Keep(T& global) {
    static_assert(std::is_trivially_copyable_v<std::remove_cv_t<T>>, "kept by its bytes");
    // The program's own globals are plain data; volatile ones are only touched here, not raced.
    void* address = const_cast<std::remove_cv_t<T>*>(&global);
    const auto* bytes = static_cast<const unsigned char*>(address);
    kept_.push_back({address, std::vector<unsigned char>(bytes, bytes + sizeof(T))});
  }

  std::vector<Kept> kept_;
};
