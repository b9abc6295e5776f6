// A stand-in for the launcher, for the demo and the tests. It prints what it
// was given and then takes the blank-separated steps in TDW_SAMPLE_STEPS, by
// default just "confirm":
//
//   confirm            write the nonce into the ready file
//   confirm-wrong      write the nonce and a line end
//   spawn=FILE         start a child and a grandchild that keep running, and
//                      list all three process identifiers in FILE
//   hang               keep running
//   signal=NUMBER      end by that signal
//   exit=CODE          exit with that code (0 after the last step)
//   restart-once=FILE  unless FILE exists, create it and ask for a restart

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string Variable(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

void WriteReadyFile(const std::string& suffix) {
  std::ofstream(Variable("TDW_BOOT_READY"))
      << Variable("TDW_BOOT_NONCE") << suffix;
}

// Not forever, so that a failed test leaves nothing behind for long.
[[noreturn]] void Hang() {
  sleep(300);
  _exit(EXIT_FAILURE);
}

void Spawn(const std::string& list_path) {
  const pid_t launcher = getpid();
  if (fork() != 0) return;
  // A session of its own, out of reach of signals to the process group.
  setsid();
  if (const pid_t grandchild = fork(); grandchild != 0) {
    std::ofstream(list_path)
        << launcher << ' ' << getpid() << ' ' << grandchild << '\n';
  }
  Hang();
}

void Take(const std::string& step) {
  const size_t equals = step.find('=');
  const std::string name = step.substr(0, equals);
  const std::string value = step.substr(equals + 1);
  if (name == "confirm") {
    WriteReadyFile("");
  } else if (name == "confirm-wrong") {
    WriteReadyFile("\n");
  } else if (name == "spawn") {
    Spawn(value);
  } else if (name == "hang") {
    Hang();
  } else if (name == "signal") {
    std::raise(std::atoi(value.c_str()));
  } else if (name == "exit") {
    std::exit(std::atoi(value.c_str()));
  } else if (name == "restart-once") {
    if (std::filesystem::exists(value)) return;
    std::ofstream(value).close();
    std::exit(42);
  } else {
    std::cerr << "Unknown step: " << step << '\n';
    std::exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::cout << "program: " << argv[0] << '\n';
  for (int i = 1; i < argc; ++i) std::cout << "argument: [" << argv[i] << "]\n";
  std::cout << "directory: " << std::filesystem::current_path().string()
            << std::endl;

  std::istringstream steps(Variable("TDW_SAMPLE_STEPS", "confirm"));
  for (std::string step; steps >> step;) Take(step);
}
