// The room asked for big buffers: never less than wanted, and on Linux whole large pages once the
// C library's bookkeeping is counted, so that the system places the buffer on a large page's
// boundary.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/files/large_pages.h"

namespace korvani {
namespace {

constexpr std::size_t large_page = 2 * 1024 * 1024;

TEST(LargeRoom, SmallBuffersGetWhatTheyAskFor) {
  for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, large_page - 1}) {
    EXPECT_EQ(large_room(bytes), bytes) << bytes;
  }
}

TEST(LargeRoom, BigBuffersGetAtLeastWhatTheyAskForInWholeLargePages) {
  const std::size_t sizes[] = {large_page, large_page + 1, 4000000, 2 * large_page - 32, 2 * large_page - 31,
                               36 * 1024 * 1024 + 7};
  for (const std::size_t bytes : sizes) {
    const std::size_t room = large_room(bytes);
    EXPECT_GE(room, bytes) << bytes;
    EXPECT_LT(room, bytes + large_page) << bytes << ": at most one large page more";
#if defined(__linux__)
    EXPECT_EQ((room + 32) % large_page, 0u) << bytes << ": with the 32 bytes of bookkeeping";
#endif
  }
}

TEST(ReserveLarge, GivesAtLeastTheRoomAskedAndKeepsWhatIsHeld) {
  std::vector<std::uint32_t> lines = {7, 8, 9};
  reserve_large(lines, 1000000);
  EXPECT_GE(lines.capacity(), 1000000u);
  EXPECT_EQ(lines, (std::vector<std::uint32_t>{7, 8, 9}));
  std::string text = "00.txt";
  reserve_large(text, 5000000);
  EXPECT_GE(text.capacity(), 5000000u);
  EXPECT_EQ(text, "00.txt");
  text.append(5000000 - text.size(), 'x');
  EXPECT_EQ(text.size(), 5000000u);
}

}  // namespace
}  // namespace korvani
