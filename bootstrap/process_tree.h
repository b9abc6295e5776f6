#ifndef TDW_BOOTSTRAP_PROCESS_TREE_H_
#define TDW_BOOTSTRAP_PROCESS_TREE_H_

#include <sys/types.h>

namespace tdw::ProcessTree {

// Kills `root` and its descendants, depth first. Each process is stopped before
// its children are collected, so that it cannot start one that is missed. A
// process that is already gone is no failure; all others are thrown together,
// as one Error, after the whole tree.
void Kill(pid_t root);

}  // namespace tdw::ProcessTree

#endif  // TDW_BOOTSTRAP_PROCESS_TREE_H_
