// Keeps most of the machine's free memory in use while another program runs,
// as a busy machine does: takes PERCENT of MemAvailable in 64 MiB chunks,
// writes every page, then frees and takes back a few chunks again and again,
// so that the free memory swings by hundreds of megabytes, until killed.
// For bench/recover_under_memory_pressure.sh.
//
// Usage: fill_memory PERCENT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kChunk = 64 << 20;

std::size_t AvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  std::size_t kib = 0;
  std::string unit;
  while (meminfo >> name >> kib >> unit) {
    if (name == "MemAvailable:") return kib << 10;
  }
  return 0;
}

std::unique_ptr<char[]> TouchedChunk() {
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  std::memset(chunk.get(), 1, kChunk);
  return chunk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fill_memory PERCENT\n");
    return 2;
  }
  const std::size_t chunks = AvailableBytes() / 100 * std::strtoul(argv[1], nullptr, 10) / kChunk;
  std::vector<std::unique_ptr<char[]>> held;
  for (std::size_t i = 0; i < chunks; ++i) held.push_back(TouchedChunk());
  std::printf("holding %zu MiB\n", chunks * (kChunk >> 20));
  std::fflush(stdout);
  for (std::size_t round = 0;; ++round) {
    const std::size_t swing = std::min<std::size_t>(held.size(), 4 + round % 5);
    held.resize(held.size() - swing);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (std::size_t i = 0; i < swing; ++i) held.push_back(TouchedChunk());
  }
}
