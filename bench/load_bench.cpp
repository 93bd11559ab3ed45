// Loading a large set (thousands of cel lines over a few hundred cel files, tens of MB of pixels)
// with the scan, the counting pass and the load pass on a fresh machine, reported as a ratio to
// reading the same files' bytes with plain fread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "ems/ems_pager.h"
#include "kisswriter/kiss_writer.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// 64 MB of expanded memory: the set's pixels with room to spare.
constexpr uint16_t kEmsPages = 4096;

struct BenchSet {
  TempDir dir;
  kisswriter::LargeSetSummary summary;
  std::vector<std::filesystem::path> files;
};

const BenchSet& TheSet() {
  static std::unique_ptr<BenchSet> set = [] {
    auto made = std::make_unique<BenchSet>();
    kisswriter::LargeSetParams params;
    params.celLines = 2400;
    params.celFiles = 400;
    auto summary = kisswriter::WriteLargeSet(made->dir.path(), params);
    if (!summary) {
      std::fprintf(stderr, "the benchmark set could not be written\n");
      std::exit(1);
    }
    made->summary = *summary;
    for (const auto& entry : std::filesystem::directory_iterator(made->dir.path()))
      made->files.push_back(entry.path());
    return made;
  }();
  return *set;
}

// The floor: every file of the set read once into one buffer.
uint64_t ReadAllFiles(const BenchSet& set, std::vector<char>& buffer) {
  uint64_t total = 0;
  for (const auto& path : set.files) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) continue;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) total += got;
    std::fclose(f);
  }
  return total;
}

// A machine as the program has it before its configuration is read.
void StartMachine(const BenchSet& set) {
  Profile profile;
  profile.emsFreePages = kEmsPages;
  FreshMachine(profile);
  ForgetSetTables();
  WorkBufferCount = 0;
  ViewerFlags = kViewerFlagsAtStart;
  if (!StartPixelStore()) std::exit(1);
  std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", set.dir.path().c_str());
  std::snprintf(CnfFileName, sizeof CnfFileName, "%s", set.summary.cnfPath.filename().c_str());
}

int LoadTheSet() {
  if (ScanCelFiles() != 0 || CountPass() != 0 || WorkBuffersAcquire() != 0) return 1;
  return LoadPass();
}

void BM_ReadFloor(benchmark::State& state) {
  const BenchSet& set = TheSet();
  std::vector<char> buffer(1 << 16);
  uint64_t bytes = 0;
  for (auto _ : state) bytes += ReadAllFiles(set, buffer);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

// Each iteration measures the floor and the load one after the other, so that the ratio compares
// runs under the same conditions.
void BM_LoadSet(benchmark::State& state) {
  const BenchSet& set = TheSet();
  std::vector<char> buffer(1 << 16);
  double floorSeconds = 0, loadSeconds = 0;
  for (auto _ : state) {
    auto floorStart = Clock::now();
    benchmark::DoNotOptimize(ReadAllFiles(set, buffer));
    auto floorEnd = Clock::now();

    StartMachine(set);
    auto loadStart = Clock::now();
    int result = LoadTheSet();
    auto loadEnd = Clock::now();
    if (result != 0 || CelCount != set.summary.celLines + 1) {
      state.SkipWithError("the set did not load");
      break;
    }
    floorSeconds += std::chrono::duration<double>(floorEnd - floorStart).count();
    double seconds = std::chrono::duration<double>(loadEnd - loadStart).count();
    loadSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.summary.fileBytes));
  state.counters["ratio_to_read"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
  state.counters["pixel_MB"] = static_cast<double>(set.summary.pixelBytes) / 1e6;
  state.counters["cel_lines"] = set.summary.celLines;
  state.counters["cel_files"] = set.summary.celFiles;
}
BENCHMARK(BM_LoadSet)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
