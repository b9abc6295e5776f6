#ifndef TDW_TOOLS_PACKER_H_
#define TDW_TOOLS_PACKER_H_

#include <string>

namespace tdw::Packer {

struct Options {
  // The bare executable that is to carry the build.
  std::string bootstrap;
  // Regular files and directories only. A file is executable in the build when
  // its owner may execute it here.
  std::string build_directory;
  // Relative to the build directory.
  std::string entry_point;
  std::string version;
};

// The bytes of the bootstrap with the build and the trailer appended. Throws
// for any input that the bootstrap would refuse at start-up.
std::string Pack(const Options& options);

// Writes Pack's result as an executable file, whole or not at all.
void PackToFile(const Options& options, const std::string& output);

}  // namespace tdw::Packer

#endif  // TDW_TOOLS_PACKER_H_
