// The pinger's module over the scripted network: how a host is read, what
// is sent, the Winsock messages, and that every start-up is given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/net/network.h"
#include "platform/net/winsock.h"
#include "fixtures/temp_machine.h"
#include "tuning/VLTmdlPing.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
using platform::net::EchoAnswer;
using platform::net::Network;

class PingModuleTest : public ::testing::Test {
 protected:
  PingModuleTest() {
    ResetFormsRuntime();
    platform::TheJournal().Clear();
    network().ScriptHost("www.x.y", {0x0900000A, 0x0800000A});
    network().ScriptEcho(0x0900000A, EchoAnswer{IP_SUCCESS, 20});
    network().ScriptEcho(0x04030201, EchoAnswer{IP_SUCCESS, 5});
    network().ScriptEcho(platform::net::kLoopback, EchoAnswer{IP_SUCCESS, 1});
  }
  ~PingModuleTest() override { ResetFormsRuntime(); }
  Network& network() { return machine_.machine().area<Network>(); }
  // The first argument of each IcmpSendEcho record is the destination in dotted text.
  std::vector<std::string> Echoed() {
    std::vector<std::string> sent;
    for (const auto& entry : platform::TheJournal().Of("IcmpSendEcho")) sent.push_back(entry.args[0]);
    return sent;
  }
  // The prompts of the message boxes recorded by Answers(), in order.
  std::vector<std::string> Boxes() {
    std::vector<std::string> prompts;
    for (const auto& record : Answers().records()) prompts.push_back(record.request.prompt);
    return prompts;
  }
  TempMachine machine_;
};

TEST_F(PingModuleTest, ClassifiesTheHostAndPingsTheRightAddress) {
  struct Case {
    const char* host;
    bool result;
    std::vector<std::string> echoed;
  } cases[] = {
      {"localhost", true, {"127.0.0.1"}},  // a name without a dot: looked up by AddressToLong
      {"1.2.3.4", true, {"1.2.3.4"}},      // an address: no look-up
      {"10.1.2", false, {}},               // three parts: address 0, nothing sent
      {"300.1.1.1", false, {}},            // a part beyond a byte: address 0, nothing sent
      {"0.0.0.0", false, {}},
      {"10.example.com", false, {}},    // a numeric first label is an address, and not one
      {"   ", false, {}},               // nothing to ping: no Winsock call
      {"www.x.y", true, {"10.0.0.9"}},  // a name: its first address
      {"nowhere.x.y", false, {}},       // an unknown name: nothing sent
      {"1.2.3.999", false, {}},         // a part beyond a byte gives address 0
      {"nowhere", false, {}},           // a name without a dot that no look-up knows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    platform::TheJournal().Clear();
    // The limit of 10000 is passed on as the echo's time-out.
    EXPECT_EQ(PingHost(c.host, 10000), c.result);
    EXPECT_EQ(Echoed(), c.echoed);
    // The start-up count drops back to zero after every case, including those that fail before
    // anything is sent.
    EXPECT_EQ(network().startups(), 0);  // every start-up given back
  }
  // No case, failing or not, shows a message box.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PingModuleTest, PingGivesTheRoundTripOrTheNegatedStatus) {
  network().ScriptEcho(0x0200000A, EchoAnswer{IP_REQ_TIMED_OUT, 0});
  network().ScriptEcho(0x0300000A, EchoAnswer{IP_DEST_HOST_UNREACHABLE, 0});
  struct Case {
    const char* address;
    std::int32_t result;
  } cases[] = {{"1.2.3.4", 5},        {"10.0.0.2", -11010}, {"10.0.0.3", -11003},
               {"10.0.0.77", -11050}, {"10.1.2", -11018},   {"300.1.1.1", -11018}};
  for (const auto& c : cases) {
    EchoReplyRecord reply{};
    EXPECT_EQ(Ping(c.address, reply, 10000), c.result) << c.address;
    // On success the reply status is 0. On failure it holds the status whose negation Ping
    // returned, so -11010 pairs with 11010.
    EXPECT_EQ(reply.reply.Status, c.result > 0 ? 0u : static_cast<ULONG>(-c.result));
  }
  // A timed-out echo makes PingHost report failure.
  EXPECT_EQ(PingHost("10.0.0.2", 10000), false);
}

// A failed ICMP handle gives the same -11050 as an unanswered echo. Nothing is sent, and the
// start-up is still given back.
TEST_F(PingModuleTest, AFailedEchoNeverReadsAsSuccess) {
  network().ScriptIcmpCreateFailure(true);
  EchoReplyRecord reply{};
  EXPECT_EQ(Ping("1.2.3.4", reply, 10000), -11050);
  EXPECT_FALSE(PingHost("1.2.3.4", 10000));
  EXPECT_TRUE(Echoed().empty());
  EXPECT_EQ(network().startups(), 0);
}

TEST_F(PingModuleTest, AddressToLongTakesFourBytesOrLooksTheNameUp) {
  struct Case {
    const char* host;
    std::int32_t address;
  } cases[] = {
      {"1.2.3.4", 0x04030201},   {"255.255.255.255", -1}, {"0.0.0.0", 0},
      {"10.0.0.1", 0x0100000A},  {"1.2.3.256", 0},        {"1.2.-3.4", 0},
      {"1.2.3.4x", 0},           {"a.b.c.d", 0},          {"1.2.3", 0},
      {"1.2.3.4.5", 0},          {"1..3.4", 0},           {" 1.2.3.4", 0},
      {"localhost", 0x0100007F}, {"nowhere", 0},
  };
  // The name look-ups need Winsock started. The start-up is paired with the cleanup so the count
  // returns to zero.
  ASSERT_TRUE(SocketsInitialize());
  for (const auto& c : cases) EXPECT_EQ(AddressToLong(c.host), c.address) << c.host;
  SocketsCleanup();
  EXPECT_EQ(network().startups(), 0);
}

TEST_F(PingModuleTest, GetIPsFromHostListsEveryAddressInOrder) {
  // The addresses come in the order the script gave them.
  EXPECT_EQ(GetIPsFromHost("www.x.y"), (std::vector<std::string>{"10.0.0.9", "10.0.0.8"}));
  EXPECT_TRUE(GetIPsFromHost("nowhere.x.y").empty());
  EXPECT_EQ(network().startups(), 0);
  // HiByte takes bits 8 to 15 and LoByte bits 0 to 7, so 0x0201 splits into 2 and 1.
  EXPECT_EQ(HiByte(0x0201), 2);
  EXPECT_EQ(LoByte(0x0201), 1);
}

// The message text shows the version's low byte as the major number and its high byte as the minor
// one, so 0x0001 reads 1.0 and 0x0100 reads 0.1. 0x0202 is accepted silently. A failing cleanup
// still shows its box, but PingHost keeps its true result.
TEST_F(PingModuleTest, WinsockFailuresShowTheirMessages) {
  struct Case {
    platform::net::StartupScript startup;
    bool cleanupFails;
    bool result;
    std::vector<std::string> boxes;
  } cases[] = {
      {{10091, {}, 32767},
       false,
       false,
       {"Windows Sockets for 32 bit Windows environments is not successfully responding."}},
      {{0, 0x0001, 32767},
       false,
       false,
       {"Windows Sockets Version 1.0 is not supported by Windows Sockets for 32 bit Windows environments."}},
      {{0, 0x0100, 32767},
       false,
       false,
       {"Windows Sockets Version 0.1 is not supported by Windows Sockets for 32 bit Windows environments."}},
      {{0, 0x0202, 32767}, false, true, {}},
      {{0, {}, 0}, false, false, {"This application requires a minimum of 1 supported sockets."}},
      {{0, {}, 32767}, true, true, {"Windows Sockets error -1 occurred in Cleanup."}},
  };
  for (const auto& c : cases) {
    Answers().ClearRecords();
    network().ScriptStartup(c.startup);
    network().ScriptCleanupFailure(c.cleanupFails);
    EXPECT_EQ(PingHost("1.2.3.4", 10000), c.result);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(network().startups(), 0);
  }
  // ClearRecords runs before each case, so only the cleanup failure's box is left here.
  const auto& records = Answers().records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].request.style, vbExclamation);
}

TEST_F(PingModuleTest, TheStepsYieldToTheMessageLoop) {
  std::uint64_t before = YieldCount();
  EXPECT_TRUE(PingHost("www.x.y", 10000));
  // Three yields around each step of a ping by name: eight in all.
  EXPECT_EQ(YieldCount() - before, 3u * 8);
}

}  // namespace
}  // namespace tessaly::testing
