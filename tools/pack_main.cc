#include <cstdlib>
#include <exception>
#include <iostream>

#include "tools/packer.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr
        << "Usage: tdw-pack BOOTSTRAP BUILD-DIRECTORY ENTRY-POINT VERSION "
           "OUTPUT\n";
    return 2;
  }
  try {
    tdw::Packer::PackToFile({argv[1], argv[2], argv[3], argv[4]}, argv[5]);
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    std::cerr << "tdw-pack: " << failure.what() << '\n';
    return EXIT_FAILURE;
  }
}
