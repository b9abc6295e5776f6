#ifndef TDW_BOOTSTRAP_PROGRAM_H_
#define TDW_BOOTSTRAP_PROGRAM_H_

#include <string>
#include <vector>

namespace tdw::Program {

// One run of the bootstrap; `arguments` are those after the program's name.
// Returns the process's exit code and never throws: a failure that ends the run
// becomes one line on standard error and exit code 1.
int Main(const std::vector<std::string>& arguments);

}  // namespace tdw::Program

#endif  // TDW_BOOTSTRAP_PROGRAM_H_
