// The network sub-driver's single-instance guard on its fixed port: these
// tests never run beside another that takes the port.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tcp_socket.h"
#include "tests/support/network_run.h"

namespace {

using testing_support::NetworkRun;

TEST(SkapethTest, ASecondCopyDoesNotRunUnlessTheMarkerFileSaysSo) {
  platform::TcpListener otherCopy;
  ASSERT_TRUE(otherCopy.listenLoopback(3493, 10));
  NetworkRun run({5}, {});
  ASSERT_EQ(run.drive({}), 0);  // the marker file is there
  ASSERT_TRUE(std::filesystem::remove(run.folder().file("skapeth_no_lock.txt")));
  EXPECT_EQ(run.drive({}), 1);
}

}  // namespace
