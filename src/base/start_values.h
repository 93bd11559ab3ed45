// The values a subsystem's globals hold when the program starts, kept so that a new run in the
// same process (another set in the same window, the next input of a fuzz target) starts from them.
//
// Each subsystem has one StartValueList; every file with globals of that subsystem, its file-local
// ones too, keeps them in that list with one StartValues at namespace scope, and the subsystem's
// Reset<Subsystem>Globals restores the list.
#pragma once

#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

class StartValueList {
 public:
  void Keep(void* address, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(address);
    kept_.push_back({address, std::vector<unsigned char>(bytes, bytes + size)});
  }

  // A global that owns memory, so that its bytes cannot be kept: the reset gives it a fresh value.
  void KeepFresh(void* address, size_t size, std::function<void()> renew) {
    fresh_.push_back({address, size, std::move(renew)});
  }

  void Restore() const {
    for (const Kept& k : kept_) std::memcpy(k.address, k.bytes.data(), k.bytes.size());
    for (const Fresh& f : fresh_) f.renew();
  }

  // The StartValues objects that kept globals here, so that a look over all the program's
  // globals can tell them from globals that have no start value.
  void NoteKeeper(const void* keeper) { keepers_.push_back(keeper); }

  // Whether the bytes [address, address + size) are all kept here, or are one of its keepers.
  bool Covers(const void* address, size_t size) const {
    const auto* first = static_cast<const unsigned char*>(address);
    for (const void* keeper : keepers_)
      if (keeper == address) return true;
    for (const Kept& k : kept_) {
      const auto* start = static_cast<const unsigned char*>(k.address);
      if (first >= start && first + size <= start + k.bytes.size()) return true;
    }
    for (const Fresh& f : fresh_) {
      const auto* start = static_cast<const unsigned char*>(f.address);
      if (first >= start && first + size <= start + f.size) return true;
    }
    return false;
  }

 private:
  struct Kept {
    void* address;
    std::vector<unsigned char> bytes;
  };
  struct Fresh {
    void* address;
    size_t size;
    std::function<void()> renew;
  };
  std::vector<Kept> kept_;
  std::vector<Fresh> fresh_;
  std::vector<const void*> keepers_;
};

class StartValues {
 public:
  // Keeps the values the globals hold now in the list. Made at namespace scope, so it runs before
  // main, when every global with a constant initialiser already holds its start value, in any file.
  template <typename... T>
  StartValues(StartValueList& list, T&... globals) {
    list.NoteKeeper(this);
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

// The same for globals that own memory (a container, a string): the reset assigns each a value
// made afresh, as it was before main.
class StartFresh {
 public:
  template <typename... T>
  StartFresh(StartValueList& list, T&... globals) {
    list.NoteKeeper(this);
    (list.KeepFresh(&globals, sizeof(T), [&globals] { globals = T{}; }), ...);
  }
};
