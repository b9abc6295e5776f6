/*
 * Runs one build of the launcher: unpacks it, starts it, waits for its confirmation and passes on
 * its exit code. Run, LaunchOrRollBack and Launch are nested, so that an error first kills the
 * launcher and rejects the update, and the ready file is deleted after that, whatever the outcome.
 * An empty result tells the caller to try again with the state that the rejection left.
 */
#include "bootstrap/launch_attempt.h"

#include <cstdlib>

#include "foundation/build_info.h"
#include "foundation/bundle.h"
#include "foundation/platform/environment.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/paths.h"
#include "foundation/safe_files.h"
#include "foundation/text/unicode.h"

namespace tdw {
namespace {

constexpr int kRestartRequest = 42;

// True for types derived from one of Kinds as well.
template <typename... Kinds>
bool IsOneOf(const Error& error) {
  return (dynamic_cast<const Kinds*>(&error) || ...);
}

bool FailsTheAttempt(const Error& error) {
  return IsOneOf<IoError, InvalidDataError, ProcessStartError, JsonError,
                 FormatError>(error);
}

}  // namespace

std::optional<int> LaunchAttempt::Run(const RunContext& context,
                                      const BootState& state) {
  LaunchAttempt attempt(context, state);
  std::optional<int> exit_code;
  // Not in a destructor, since a failure to delete has to end the run.
  try {
    exit_code = attempt.LaunchOrRollBack();
  } catch (...) {
    attempt.handshake_.DeleteReadyFile();
    throw;
  }
  attempt.handshake_.DeleteReadyFile();
  return exit_code;
}

LaunchAttempt::LaunchAttempt(const RunContext& context, const BootState& state)
    : context_(context), state_(state), handshake_(context.store.Root()) {}

std::optional<int> LaunchAttempt::LaunchOrRollBack() {
  try {
    return Launch();
  } catch (const Error& error) {
    if (!FailsTheAttempt(error)) throw;
    // Empty when the failure came before the launcher was started.
    if (launcher_) launcher_->KillTree();
    SafeFiles::AtomicWrite(
        Paths::Combine(context_.store.Root(), "startup-error.txt"),
        Unicode::Repair(error.what()));
    if (!state_.Current()) throw;
    context_.store.RejectCurrent();
    return std::nullopt;
  }
}

int LaunchAttempt::Launch() {
  StartLauncher();
  if (!handshake_.WaitForConfirmation(*launcher_, context_.limits)) {
    throw IoError("Новая версия не подтвердила успешный запуск.");
  }
  // Read afresh: the launcher may have written the state by now.
  context_.store.SaveState(
      context_.store.ReadState().WithBooting(std::nullopt));

  const int exit_code = launcher_->WaitForExit();
  if (exit_code != kRestartRequest) return exit_code;
  // The successor takes the same lock when it starts, so ours has to go first. If the start then
  // fails, the error still rejects a current update.
  context_.lock.Release();
  const ChildProcess successor(
      {.program = context_.host_path, .environment = Environment::Variables()});
  return EXIT_SUCCESS;
}

void LaunchAttempt::StartLauncher() {
  const UpdateStore& store = context_.store;
  const OptionalString& version = state_.Current();
  const ExtractedBundle build = Bundle::ExtractAsync(
      version ? store.ResolveAsync(*version, {}) : context_.host_path,
      Paths::Combine(store.Root(), "payloads"), BuildInfo::Platform(), {});
  // Marked after unpacking, so that a run which dies while unpacking leaves no mark, and before
  // the start, so that one which dies before the confirmation does.
  if (version) store.SaveState(state_.WithBooting(version));
  launcher_.emplace(ChildProcess::StartInfo{
      .program = SafeFiles::Join(build.Directory, build.Manifest.EntryPoint()),
      .arguments = context_.arguments,
      .environment = handshake_.LauncherEnvironment(context_.host_path),
      .working_directory = build.Directory});
}

}  // namespace tdw
