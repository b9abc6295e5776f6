#include <algorithm>

#include "bootstrap/program.h"

int main(int argc, char** argv) {
  // A caller may pass no program name at all.
  return tdw::Program::Main({argv + std::min(argc, 1), argv + argc});
}
