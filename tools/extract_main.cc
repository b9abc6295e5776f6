// Runs one extraction for scripts/benchmark.sh and prints its peak memory in
// KiB.

#include <sys/resource.h>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "foundation/build_info.h"
#include "foundation/bundle.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: tdw-extract SOURCE ROOT\n";
    return 2;
  }
  try {
    tdw::Bundle::ExtractAsync(argv[1], argv[2], tdw::BuildInfo::Platform(), {});
  } catch (const std::exception& failure) {
    std::cerr << "tdw-extract: " << failure.what() << '\n';
    return EXIT_FAILURE;
  }
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::cout << usage.ru_maxrss << '\n';
}
