#include "foundation/instance_lock.h"

#include <system_error>

#include "foundation/program_texts.h"

namespace pz {

std::string fnAlreadyRunningText() { return fnReplaceProgramTitle("[Program] is already running."); }

bool fnTakeInstanceLock(GameContext& ctx, InstanceLock& lock) {
  std::error_code ec;
  std::filesystem::create_directories(ctx.paths.dataDir(), ec);
  lock = InstanceLock(ctx.paths.resolve(kInstanceLockFileName));
  if (lock.state() != InstanceLock::State::TakenByAnother) return true;
  ctx.svc.ui->info(fnAlreadyRunningText());
  return false;
}

}  // namespace pz
