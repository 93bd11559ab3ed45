// Extracting a 20 MB -lh5- archive with the built-in LHA.EXE, reported as a ratio to Debian's
// lha (lhasa) extracting the same archive in the same run. Skipped when lha is not installed.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "kisswriter/kiss_writer.h"
#include "kisswriter/lzh_writer.h"
#include "pc98/programs/dos_exec.h"
#include "support/program_harness.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace kw = kisswriter;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kArchiveOriginalBytes = 20'000'000;
constexpr char kLha[] = "/usr/bin/lha";

struct BenchArchive {
  TempDir dir;
  std::string path;
  uint64_t originalBytes = 0;
  uint64_t packedBytes = 0;
};

// The large benchmark set's cel files, as they are, packed -lh5- until they hold 20 MB.
const BenchArchive& TheArchive() {
  static std::unique_ptr<BenchArchive> archive = [] {
    auto made = std::make_unique<BenchArchive>();
    TempDir set;
    if (!kw::WriteLargeSet(set.path(), {})) std::exit(1);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(set.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<kw::LzhMember> members;
    for (const fs::path& file : files) {
      if (made->originalBytes >= kArchiveOriginalBytes) break;
      std::string data = ReadWholeFile(file.string());
      made->originalBytes += data.size();
      members.push_back({.name = file.filename().string(), .data = kw::Bytes(data.begin(), data.end()), .method = "-lh5-"});
    }
    kw::Bytes bytes = kw::EncodeLzh(members);
    made->packedBytes = bytes.size();
    made->path = made->dir.File("BENCH.LZH");
    if (!kw::WriteBytes(made->path, bytes)) std::exit(1);
    return made;
  }();
  return *archive;
}

bool RunLha(const std::string& archive, const std::string& into) {
  std::string command = "xfqw=" + into;
  std::vector<char*> argv = {const_cast<char*>(kLha), command.data(), const_cast<char*>(archive.c_str()), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, kLha, nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Empty(const std::string& dir) {
  fs::remove_all(dir);
  fs::create_directory(dir);
}

// Each iteration extracts with lha and then with LHA.EXE, so that the ratio compares runs under
// the same conditions; removing the extracted files is not timed.
void BM_ExtractLh5(benchmark::State& state) {
  if (access(kLha, X_OK) != 0) {
    state.SkipWithError("lha (Debian lhasa) is not installed");
    return;
  }
  const BenchArchive& archive = TheArchive();
  FreshMachine().console.echo = false;
  TempDir out;
  std::string theirs = out.File("lha"), ours = out.File("builtin");
  double floorSeconds = 0, ourSeconds = 0;
  for (auto _ : state) {
    Empty(theirs);
    Empty(ours);
    auto floorStart = Clock::now();
    bool floorDone = RunLha(archive.path, theirs);
    auto floorEnd = Clock::now();
    int status = DosExec("Z:\\LHA.EXE", {"Z:\\LHA.EXE", "e", "-mn2", archive.path, ours + "\\"});
    auto ourEnd = Clock::now();
    if (!floorDone || status != 0) {
      state.SkipWithError("an extraction failed");
      break;
    }
    floorSeconds += std::chrono::duration<double>(floorEnd - floorStart).count();
    double seconds = std::chrono::duration<double>(ourEnd - floorEnd).count();
    ourSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * archive.originalBytes));
  state.counters["ratio_to_lha"] = floorSeconds > 0 ? ourSeconds / floorSeconds : 0;
  state.counters["original_MB"] = static_cast<double>(archive.originalBytes) / 1e6;
  state.counters["packed_MB"] = static_cast<double>(archive.packedBytes) / 1e6;
}
BENCHMARK(BM_ExtractLh5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
