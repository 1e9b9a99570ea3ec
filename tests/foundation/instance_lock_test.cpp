#include "foundation/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace pz {
namespace {

// Two copies of the program on one DATA folder: the second is told the
// first is running and must end; once the first has ended, a copy starts.
TEST(InstanceLock, SecondCopyIsToldAndEnds) {
  test::TestContext first, second;
  second.ctx.paths = first.ctx.paths;

  InstanceLock held;
  ASSERT_TRUE(fnTakeInstanceLock(first.ctx, held));
  EXPECT_EQ(held.state(), InstanceLock::State::Held);
  EXPECT_TRUE(std::filesystem::exists(first.dir.data() / "PARVENZA.LCK"));

  {
    InstanceLock other;
    EXPECT_FALSE(fnTakeInstanceLock(second.ctx, other));
    EXPECT_EQ(other.state(), InstanceLock::State::TakenByAnother);
    ASSERT_EQ(second.ui.infos.size(), 1u);
    EXPECT_EQ(second.ui.infos[0], "Parvenza 2000 is already running.");
  }

  // Another process meets the same lock.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock lock(first.ctx.paths.resolve(kInstanceLockFileName));
    ::_exit(lock.state() == InstanceLock::State::TakenByAnother ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  held = InstanceLock();  // the first copy ends
  InstanceLock next;
  EXPECT_TRUE(fnTakeInstanceLock(second.ctx, next));
  EXPECT_EQ(next.state(), InstanceLock::State::Held);
  EXPECT_EQ(second.ui.infos.size(), 1u);
}

// A DATA folder where no lock file can be made does not keep the program
// from running.
TEST(InstanceLock, NoLockFileStillRuns) {
  test::TestContext t;
  InstanceLock lock(t.dir.path() / "no such folder" / "PARVENZA.LCK");
  EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
}

}  // namespace
}  // namespace pz
